/*
 * Plays the painting ending as one timed sequence that start() launches and that finishes by
 * loading the menu. The steps share the scene objects named in describe(), and two small helpers
 * look up the sound bank and run a painting's clip.
 */
#include "menus/end_text_fade.h"

#include "audio/effect_banks.h"
#include "platform/anim/animation_player.h"
#include "platform/core/engine.h"
#include "platform/scene/scene_manager.h"
#include "shell/lookup.h"
#include "shell/vocabulary.h"

namespace hm {

Sequence endTextFade::ending() {
  // Each wait counts from the step before it, so the steps fall at 14, 17, 20 and 26 s.
  co_await wait(kEndCameraAfter);
  headCamera->setActive(false);
  // The black screen is taken away for the end camera's view and comes back together with the end
  // text.
  blackScreen->setActive(false);
  endCamera->setActive(true);
  baby->setActive(true);
  co_await wait(kPaintingsAfter);
  fall(hollowmayTavla, "hollowmayTavla", kPaintingClip);
  fall(hollowmayMomTavla, "hollowmayMomTavla", kMomPaintingClip);
  sounds().tavlorFallSound();
  co_await wait(kEndTextAfter);
  sounds().theEndSound();
  blackScreen->setActive(true);
  theEndText->setActive(true);
  co_await wait(kMenuAfter);
  engine().scenes().load(vocab::scene::menu);
}

soundEffectCam2& endTextFade::sounds() {
  return componentOn<soundEffectCam2>(tavlorSoundHolder, *this, "tavlorSoundHolder");
}

void endTextFade::fall(const Ref<SceneObject>& painting, const char* field, const char* clip) {
  Animation& anim = componentOn<Animation>(painting, *this, field);
  // The speed is set before the clip starts; at 0.6 a 3 s clip takes 5 s.
  anim.setSpeed(clip, kPaintingSpeed);
  anim.play(clip);
}

void endTextFade::describe(Describe<endTextFade>& d) {
  d.field("headCamera", &endTextFade::headCamera).field("endCamera", &endTextFade::endCamera);
  d.field("blackScreen", &endTextFade::blackScreen).field("baby", &endTextFade::baby);
  d.field("hollowmayTavla", &endTextFade::hollowmayTavla).field("hollowmayMomTavla", &endTextFade::hollowmayMomTavla);
  d.field("tavlorSoundHolder", &endTextFade::tavlorSoundHolder).field("theEndText", &endTextFade::theEndText);
}

HM_COMPONENT(endTextFade);

}  // namespace hm
