/*
 * Plays a scripted ending when the player's collider enters the trigger. On the first frame the
 * main camera and its look control are looked up; the entry then takes the controls away, starts
 * the first clips and hands over to stairSequence, which runs on across frames by its waits. That
 * sequence starts fadeToBlack beside itself instead of waiting for it, and ends by calling
 * toMainMenu.
 */
#include "world/trigger_end_stair.h"

#include <algorithm>

#include "ads/play_ads.h"
#include "audio/effect_banks.h"
#include "platform/ads/advertising_agent.h"
#include "platform/anim/animation_player.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_check_registry.h"
#include "platform/ui/graphic.h"
#include "player/camera_follow.h"
#include "player/footsteps.h"
#include "player/fps_controller.h"
#include "player/new_joystick.h"
#include "shell/lookup.h"
#include "shell/vocabulary.h"

namespace hm {

void triggerEndStair::start() {
  SceneObject* camera = find(vocab::object::mainCamera);
  playerStop = camera;
  playerStopscript = camera ? camera->getComponent<CameraFollowExample>() : nullptr;
}

void triggerEndStair::onTriggerEnter(Collider& other) {
  if (!other.object().compareTag(vocab::tag::player)) return;
  componentOn<playSoundEffects>(soundEffectsHolder, *this, "soundEffectsHolder").PlayerFall();
  stopWalk->setRotation(kIdentity);
  playerHead->setRotation(kIdentity);
  componentOn<NewJoystickScript>(joystickReset, *this, "joystickReset").resetJoystick();
  componentOn<Footsteps>(footsteps, *this, "footsteps").stopwalk();
  FPSControllerNEW& mover = componentOn<FPSControllerNEW>(stopWalk, *this, "stopWalk");
  // With all three speeds at zero the player cannot walk on during the ending, and nothing in this
  // class sets them back.
  mover.forwardSpeed = mover.backwardSpeed = mover.sidestepSpeed = 0;
  playerStopscript->setEnabled(false);
  componentOn<Animation>(fallAnimation, *this, "fallAnimation").play("PlayerFallStair");
  componentOn<Animation>(photoAnimation, *this, "photoAnimation").play("PhotoAnimation");
  // Hollowmay and HollowmayStair are separate objects: the first goes off here with the controls,
  // the second comes on 3 s later in the sequence.
  for (const Ref<SceneObject>* o : {&Hollowmay, &joystick, &swipeMovement, &OptionButton, &keyCounter, &healthBar})
    (*o)->setActive(false);
  startSequence(stairSequence());
  triggerInStairActivated = true;
}

// 3 + 11 + 4 + 6 + 3.5 + 4 = 31.5 s from the fall to the advertising flow.
Sequence triggerEndStair::stairSequence() {
  co_await wait(3);
  HollowmayStair->setActive(true);
  co_await wait(11);
  componentOn<Animation>(photoAnimation, *this, "photoAnimation").play("PhotoAnimation2");
  co_await wait(4);
  HollowmayStair->setActive(false);
  co_await wait(6);
  startSequence(fadeToBlack(4));  // fades on while the ending goes on
  co_await wait(3.5);
  // The fade began 3.5 s ago and takes 4 s, so it is about 3.5 / 4 = 0.875 of the way when this
  // object comes on.
  blackScreenEndLast->setActive(true);
  // The load is asked for 4 s ahead of toMainMenu, which gives it that long to finish.
  advertising(engine()).loadInterstitial();
  co_await wait(4);
  componentOn<PlayAds>(gameController, *this, "gameController").toMainMenu();
}

// The black image's alpha goes to 1 over `seconds` of scaled time.
Sequence triggerEndStair::fadeToBlack(float seconds) {
  // Starting from the alpha the image already has avoids a jump: from 0.2, halfway through gives
  // 0.2 + 0.8 * 0.5 = 0.6.
  const float from = blackScreenEnd->color.a;
  for (float t = 0; t < seconds;) {
    co_await nextFrame();
    t += time().deltaTime();
    // The last frame can overshoot, for instance t = 4.02 of 4; the cap makes the alpha end on
    // exactly 1.
    blackScreenEnd->color.a = from + (1 - from) * std::min(t / seconds, 1.0f);
  }
}

void triggerEndStair::describe(Describe<triggerEndStair>& d) {
  // Both found on the first frame: "Main Camera" and its look control.
  d.field("playerStop", &triggerEndStair::playerStop).optional();
  d.field("playerStopscript", &triggerEndStair::playerStopscript).optional();
  d.field("stopWalk", &triggerEndStair::stopWalk).field("playerHead", &triggerEndStair::playerHead);
  d.field("footsteps", &triggerEndStair::footsteps).field("joystickReset", &triggerEndStair::joystickReset);
  d.field("joystick", &triggerEndStair::joystick).field("swipeMovement", &triggerEndStair::swipeMovement);
  d.field("OptionButton", &triggerEndStair::OptionButton).field("keyCounter", &triggerEndStair::keyCounter);
  d.field("healthBar", &triggerEndStair::healthBar).field("Hollowmay", &triggerEndStair::Hollowmay);
  d.field("fallAnimation", &triggerEndStair::fallAnimation).field("photoAnimation", &triggerEndStair::photoAnimation);
  d.field("HollowmayStair", &triggerEndStair::HollowmayStair).field("blackScreenEnd", &triggerEndStair::blackScreenEnd);
  d.field("blackScreenEndLast", &triggerEndStair::blackScreenEndLast);
  d.field("soundEffectsHolder", &triggerEndStair::soundEffectsHolder);
  d.field("gameController", &triggerEndStair::gameController);
  d.field("triggerInStairActivated", &triggerEndStair::triggerInStairActivated);
}

HM_COMPONENT(triggerEndStair);
// start() finds the camera by its name and onTriggerEnter compares the tag, so a scene with this
// component needs both.
HM_SCENE_NEEDS(triggerEndStair, needObject(vocab::object::mainCamera), needTag(vocab::tag::player));

}  // namespace hm
