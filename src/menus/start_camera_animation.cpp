/*
 * Runs two separate things: the intro, as timed sequences begun in start(), and the view pulse,
 * stepped by update() while one of its two flags is set. The intro's normal end and SkipIntro()
 * both go through showControls(), which activates the player whose speed the pulse changes.
 */
#include "menus/start_camera_animation.h"

#include <algorithm>

#include "platform/anim/animation_player.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "player/fps_controller.h"
#include "shell/lookup.h"

namespace hm {

// The id is kept so that SkipIntro() can stop this sequence and introRunning() can ask about it.
void StartCameraAnimation::start() { intro_ = startSequence(introSequence()); }

Sequence StartCameraAnimation::introSequence() {
  // With a speed of 0.5, frames of 0.02 s add 0.01 each, so the delay lasts about 100 frames or 2
  // s.
  if (fadeBlackSpeed > 0)
    for (float counter = 0; counter < 1;) {
      co_await nextFrame();
      counter += time().deltaTime() * fadeBlackSpeed;
    }
  skipButton->setActive(true);
  // Started as a sequence of its own so that its 9 s run alongside the 22 s flight instead of
  // adding to them.
  startSequence(spiderWalk());
  componentOn<Animation>(cameraAnim, *this, "cameraAnim").play(kClip);
  co_await wait(kFlightSeconds);
  showControls();
  skipButton->setActive(false);
}

Sequence StartCameraAnimation::spiderWalk() {
  if (skipButtonPressed) co_return;
  spider->setActive(true);
  co_await wait(kSpiderSeconds);
  removeSpider();
}

// The skip ends the intro's sequence too: were it left running, its end would bring
// the controls back 22 s after the flight began, whatever had happened since (a
// death sequence hides them for good).
void StartCameraAnimation::SkipIntro() {
  skipButtonPressed = true;
  stopSequence(intro_);
  showControls();
  removeSpider();
}

// All seven references are followed without a test, so each must be set in the scene.
void StartCameraAnimation::showControls() {
  cameraAnim->setActive(false);
  for (const Ref<SceneObject>* o : {&player, &optionButton, &keyPlate, &healthMeter, &joystick, &joystickRing, &keyCounter})
    (*o)->setActive(true);
}

void StartCameraAnimation::removeSpider() {
  // A skip while the spider is out leaves spiderWalk() running, so this is reached a second time
  // when its wait ends; hence the test for an empty reference.
  if (SceneObject* s = spider.get()) engine().destroy(*s);
}

void StartCameraAnimation::update() {
  if (changTheCameraView || changTheCameraViewBack) viewPulse();
}

// Widening slows the player by 1 per second, never below standing still; narrowing
// gives it back; the pulse ends at 60 degrees exactly, setting the speed once.
void StartCameraAnimation::viewPulse() {
  Camera* camera = Camera::main(engine());
  if (!camera) return;
  FPSControllerNEW& mover = componentOn<FPSControllerNEW>(player, *this, "player");
  const float dt = time().deltaTime();
  if (changTheCameraView) {
    camera->fieldOfView += dt * viewSpeed;
    mover.forwardSpeed = std::max(0.0f, mover.forwardSpeed - dt);
  }
  if (changTheCameraViewBack) {
    camera->fieldOfView -= dt * viewSpeed2;
    mover.forwardSpeed += dt;
  }
  // This comes after the narrowing step, so narrowing begins on the next frame. If the view is
  // still at 90 or more after that step, the same flags are set again, which changes nothing.
  if (camera->fieldOfView >= kWideFov) {
    changTheCameraView = false;
    changTheCameraViewBack = true;
  }
  // The fixed speed removes what the clamp at 0 distorts. Starting at 3.2, a widening of 4 s stops
  // at 0, and a narrowing of 4 s would then give back 4.
  if (changTheCameraViewBack && camera->fieldOfView <= kNormalFov) {
    camera->fieldOfView = kNormalFov;
    changTheCameraViewBack = false;
    mover.forwardSpeed = kSpeedAfterPulse;
  }
}

void StartCameraAnimation::describe(Describe<StartCameraAnimation>& d) {
  using S = StartCameraAnimation;
  d.field("fadeBlackSpeed", &S::fadeBlackSpeed).field("cameraAnim", &S::cameraAnim).field("spider", &S::spider);
  d.field("player", &S::player).field("optionButton", &S::optionButton).field("keyPlate", &S::keyPlate);
  d.field("healthMeter", &S::healthMeter).field("joystick", &S::joystick).field("joystickRing", &S::joystickRing);
  d.field("keyCounter", &S::keyCounter).field("skipButton", &S::skipButton);
  d.field("skipButtonPressed", &S::skipButtonPressed).field("changTheCameraView", &S::changTheCameraView);
  d.field("changTheCameraViewBack", &S::changTheCameraViewBack);
  d.field("viewSpeed", &S::viewSpeed).field("viewSpeed2", &S::viewSpeed2);
  d.op("SkipIntro", &S::SkipIntro);
}

HM_COMPONENT(StartCameraAnimation);

}  // namespace hm
