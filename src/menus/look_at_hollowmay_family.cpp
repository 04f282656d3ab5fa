/*
 * Drives the end screen's overlays and sound from two flags that are polled each frame. start()
 * fixes the overlay renderers and the starting health, and update() then lowers the health and
 * turns what remains into opacity.
 */
#include "menus/look_at_hollowmay_family.h"

#include "audio/play_music.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/render/mesh_renderer.h"
#include "shell/lookup.h"
#include "shell/vocabulary.h"

namespace hm {

void LookAtHollowmayFamily::start() {
  // Taken before any countdown, so it replaces whatever value the scene gave startingHealth.
  startingHealth = health;
  if (SceneObject* blood = find(vocab::object::endScreenEffectBlood)) staticRenderer = blood->getComponent<MeshRenderer>();
  if (SceneObject* noise = find(vocab::object::endScreenEffectBrus)) staticRenderer2 = noise->getComponent<MeshRenderer>();
  staticRenderer->color.a = 0;
}

// A starting value of 0 (or less) has nothing to count down from: fully opaque.
float LookAtHollowmayFamily::overlayAlpha() const { return startingHealth > 0 ? 1 - health / startingHealth : 1; }

void LookAtHollowmayFamily::update() {
  if (ifEnd) {
    // Scaled by the frame time, so the rate is per second: from 100 at a rate of 20, health is 80
    // after 1 s (alpha 0.2) and 0 after 5 s (alpha 1).
    health -= healthDecayRate * time().deltaTime();
    componentOn<PlayMusic>(screenSoundHolder, *this, "screenSoundHolder").fadeUp();
    const float alpha = overlayAlpha();
    staticRenderer->color.a = alpha;
    staticRenderer2->color.a = alpha;
  }
  // Tested apart from ifEnd, so with both flags set fadeUp and fadeDown are both called in the
  // same frame.
  if (ifEndfadeDown) componentOn<PlayMusic>(screenSoundHolder, *this, "screenSoundHolder").fadeDown();
}

void LookAtHollowmayFamily::describe(Describe<LookAtHollowmayFamily>& d) {
  using L = LookAtHollowmayFamily;
  // Both replaced on the first frame by the named overlays when the scene has them.
  d.field("staticRenderer", &L::staticRenderer).optional();
  d.field("staticRenderer2", &L::staticRenderer2).optional();
  d.field("health", &L::health).field("startingHealth", &L::startingHealth);
  d.field("healthDecayRate", &L::healthDecayRate).field("screenSoundHolder", &L::screenSoundHolder);
  d.field("ifEnd", &L::ifEnd).field("ifEndfadeDown", &L::ifEndfadeDown);
}

HM_COMPONENT(LookAtHollowmayFamily);

}  // namespace hm
