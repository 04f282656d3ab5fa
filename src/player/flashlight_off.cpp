/*
 * Runs a scripted scare from one trigger entry. onTriggerEnter() takes control away from the
 * player and hides the light, then hands over to the lightsOut() coroutine, which steps through
 * ambient colours, sounds and the face on fixed waits. What the entry switched off is given back
 * at the end of the coroutine, so a step that ends it early would leave the player frozen.
 */
#include "player/flashlight_off.h"

#include "audio/effect_banks.h"
#include "platform/anim/animation_player.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/render/light.h"
#include "platform/scene/scene_check_registry.h"
#include "player/fps_controller.h"
#include "shell/lookup.h"
#include "shell/vocabulary.h"

namespace hm {

namespace {
constexpr const char* kHeadBob = "HeadBobAnimation";
constexpr float kDim[] = {0.29f, 0.33f, 0.38f};
constexpr float kBright[] = {0.74f, 0.87f, 1.0f};
}  // namespace

void FlashlightOff::onTriggerEnter(Collider& other) {
  if (running_ || !other.object().compareTag(vocab::tag::player)) return;
  // Set before the sequence starts and not cleared again, because the object is destroyed when the
  // sequence ends.
  running_ = true;
  componentOn<Animation>(animationHolder, *this, "animationHolder").stop(kHeadBob);
  componentOn<AudioSource>(soundHolder, *this, "soundHolder").stop();
  // The mover is switched off as a whole, so the head bob and the footstep source are stopped
  // separately above.
  componentOn<FPSControllerNEW>(stopMovement, *this, "stopMovement").setEnabled(false);
  touchArea->setActive(false);
  directionalLight->setActive(false);
  startSequence(lightsOut());
}

// Only the colour changes; the ambient light keeps its alpha.
void FlashlightOff::setAmbient(float red, float green, float blue) {
  RenderSettings& settings = RenderSettings::of(engine());
  // Starts from the current colour so that alpha survives the three writes below.
  Color c = settings.ambientLight();
  c.r = red;
  c.g = green;
  c.b = blue;
  settings.setAmbientLight(c);
}

PlaySounds& FlashlightOff::sounds() { return componentOn<PlaySounds>(soundHolder, *this, "soundHolder"); }

Sequence FlashlightOff::lightsOut() {
  sounds().flickerLight();
  setAmbient(kDim[0], kDim[1], kDim[2]);
  co_await wait(0.1);
  setAmbient(kBright[0], kBright[1], kBright[2]);
  co_await wait(0.1);
  setAmbient(kDim[0], kDim[1], kDim[2]);
  co_await wait(0.1);
  // Black is reached 0.3 s after entry; the click follows at 1.3 s, the bright ambient light at
  // 4.0 s and the face at 5.5 s.
  setAmbient(0, 0, 0);
  co_await wait(1);
  sounds().lightButton();
  co_await wait(2.7);
  setAmbient(kBright[0], kBright[1], kBright[2]);
  co_await wait(1.5);
  face->setActive(true);
  sounds().hollowmayFace();
  co_await wait(3);
  face->setActive(false);
  directionalLight->setActive(true);
  componentOn<FPSControllerNEW>(stopMovement, *this, "stopMovement").setEnabled(true);
  touchArea->setActive(true);
  // Has to stay last: the steps above still use this component's references.
  engine().destroy(object());
}

void FlashlightOff::describe(Describe<FlashlightOff>& d) {
  d.field("soundHolder", &FlashlightOff::soundHolder)
      .field("stopMovement", &FlashlightOff::stopMovement)
      .field("touchArea", &FlashlightOff::touchArea)
      .field("animationHolder", &FlashlightOff::animationHolder)
      .field("directionalLight", &FlashlightOff::directionalLight)
      .field("face", &FlashlightOff::face)
      .field("r", &FlashlightOff::r)
      .field("g", &FlashlightOff::g)
      .field("b", &FlashlightOff::b);
}

HM_COMPONENT(FlashlightOff);
HM_SCENE_NEEDS(FlashlightOff, needTag(vocab::tag::player));

}  // namespace hm
