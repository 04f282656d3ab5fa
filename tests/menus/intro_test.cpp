// The intro: the opening delay, the 22 s flight with the controls hidden and the
// spider's 9 s, the skip (at once, and for good), a rate that would never end the
// delay, and the view pulse with the walking speed it takes and gives back.
#include <gtest/gtest.h>

#include <cmath>

#include "menus/click_skip_button.h"
#include "menus/start_camera_animation.h"
#include "platform/scene/scene_check.h"
#include "player/fps_controller.h"
#include "world/world_kit.h"

namespace hm {
namespace {

using test::TestWorld;

struct IntroRig {
  TestWorld w;
  SceneObject& camera = test::mainCamera(w);
  SceneObject& controller = w.object("GameController");
  SceneObject& flight = w.object("IntroCamera");
  SceneObject& spider = w.object("Spider");
  SceneObject& player = w.object("Player");
  SceneObject& skip = w.object("SkipButton");
  SceneObject& blackStart = w.object("BlackStart");
  std::vector<SceneObject*> controls;
  StartCameraAnimation* intro = nullptr;
  FPSControllerNEW* mover = nullptr;

  explicit IntroRig(float fadeBlackSpeed = 0.5f) {
    test::playerWith(w, flight, {StartCameraAnimation::kClip}, 22);
    mover = &player.addComponent<FPSControllerNEW>();
    mover->setEnabled(false);  // only its speed is of interest here
    mover->forwardSpeed = 3;
    intro = &controller.addComponent<StartCameraAnimation>();
    intro->fadeBlackSpeed = fadeBlackSpeed;
    intro->cameraAnim = &flight;
    intro->spider = &spider;
    intro->player = &player;
    intro->skipButton = &skip;
    for (const char* name : {"optionButton", "keyPlate", "healthMeter", "joystick", "joystickRing", "keyCounter"}) {
      SceneObject& o = w.object(name);
      o.setActive(false);  // the scene starts with the controls hidden
      controls.push_back(&o);
    }
    intro->optionButton = controls[0];
    intro->keyPlate = controls[1];
    intro->healthMeter = controls[2];
    intro->joystick = controls[3];
    intro->joystickRing = controls[4];
    intro->keyCounter = controls[5];
    auto& skipper = skip.addComponent<ClickSkipButton>();
    skipper.gameController = &controller;
    skipper.blackScreenStart = &blackStart;
    skipper.skipButton = &skip;
    skip.setActive(false);
    spider.setActive(false);
  }
  bool controlsShown() const {
    for (SceneObject* c : controls)
      if (!c->activeSelf()) return false;
    return true;
  }
  bool controlsHidden() const {
    for (SceneObject* c : controls)
      if (c->activeSelf()) return false;
    return true;
  }
  bool flying() { return flight.getComponent<Animation>()->isPlaying(StartCameraAnimation::kClip); }
  Ref<SceneObject> spiderLeft{&spider};  // empty once the spider is destroyed
  bool spiderThere() const { return static_cast<bool>(spiderLeft); }
};

TEST(IntroTest, TheFlightBeginsAfterTheDelayAndGivesTheControlsBack22SecondsLater) {
  IntroRig r;  // rate 0.5: a delay of 2 s
  const struct {
    double at;
    bool skipShown, flying, spiderShown, spiderThere, controls;
  } steps[] = {
      {1.9, false, false, false, true, false},  {2.1, true, true, true, true, false},
      {10.9, true, true, true, true, false},    {11.3, true, true, false, false, false},
      {23.9, true, true, false, false, false},  {24.2, false, false, false, false, true},
  };
  double now = 0;
  for (const auto& s : steps) {
    SCOPED_TRACE(s.at);
    r.w.stepSeconds(s.at - now);
    now = s.at;
    EXPECT_EQ(r.skip.activeSelf(), s.skipShown);
    EXPECT_EQ(r.spiderThere(), s.spiderThere);
    if (r.spiderThere()) EXPECT_EQ(r.spiderLeft->activeSelf(), s.spiderShown);
    if (s.controls) {
      EXPECT_TRUE(r.controlsShown());
      EXPECT_FALSE(r.flight.activeSelf());
    } else {
      EXPECT_TRUE(r.controlsHidden());
      EXPECT_TRUE(r.flight.activeSelf());
      EXPECT_EQ(r.flying(), s.flying);
    }
  }
  EXPECT_TRUE(r.w.problemLines().empty()) << r.w.problemLines().front();
}

TEST(IntroTest, ATouchWhileTheSkipShowsEndsTheIntroAtOnceAndForGood) {
  IntroRig r;
  r.w.stepSeconds(5);
  ASSERT_TRUE(r.skip.activeSelf());
  r.w.tap(0, {1000, 100});  // anywhere on the screen
  EXPECT_TRUE(r.intro->skipButtonPressed);
  EXPECT_TRUE(r.controlsShown());
  EXPECT_FALSE(r.flight.activeSelf());
  EXPECT_FALSE(r.skip.activeSelf());
  EXPECT_FALSE(r.blackStart.activeSelf());
  r.w.step();
  EXPECT_FALSE(r.spiderThere());
  EXPECT_FALSE(r.intro->introRunning());

  // Something later takes the controls away again (a death does); the flight's end,
  // due at 24 s, must not bring them back.
  r.w.stepSeconds(3);
  for (SceneObject* c : r.controls) c->setActive(false);
  r.w.stepSeconds(20);
  EXPECT_TRUE(r.controlsHidden());
  EXPECT_FALSE(r.flight.activeSelf());
  EXPECT_TRUE(r.w.problemLines().empty()) << r.w.problemLines().front();
}

TEST(IntroTest, NoTouchSkipsBeforeTheSkipShows) {
  IntroRig r;
  r.w.tap(0, {640, 360});
  r.w.stepSeconds(1);
  EXPECT_FALSE(r.intro->skipButtonPressed);
  EXPECT_TRUE(r.controlsHidden());
}

TEST(IntroTest, ARateOfZeroOrLessStartsTheFlightAtOnceAndIsASceneError) {
  for (float rate : {0.0f, -1.0f}) {
    SCOPED_TRACE(rate);
    IntroRig r(rate);
    r.w.step(2);
    EXPECT_TRUE(r.skip.activeSelf());
    EXPECT_TRUE(r.flying());
    std::vector<std::string> lines;
    runStaticSceneChecks(r.w.engine(), [&](const std::string& p) {
      if (p.find("fadeBlackSpeed") != std::string::npos) lines.push_back(p);
    });
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("must be above 0"), std::string::npos) << lines[0];
  }
}

// The pulse, with both rates 10 degrees per second, from the normal 60 degrees.
struct PulseRig : IntroRig {
  Camera* cam = camera.getComponent<Camera>();
  PulseRig() {
    intro->viewSpeed = intro->viewSpeed2 = 10;
    w.step();
    intro->SkipIntro();  // the intro's own clock is not what these cases are about
    w.step();
  }
};

TEST(IntroTest, AViewPulseWidensTo90SlowingThePlayerThenNarrowsTo60AndGivesHim3Point2) {
  PulseRig r;
  r.mover->forwardSpeed = 3.2f;
  r.intro->changTheCameraView = true;
  r.w.stepSeconds(2.9);
  EXPECT_TRUE(r.intro->changTheCameraView);
  EXPECT_NEAR(r.cam->fieldOfView, 89, 0.3);
  EXPECT_NEAR(r.mover->forwardSpeed, 0.3f, 0.05f);
  r.w.stepSeconds(0.2);
  EXPECT_FALSE(r.intro->changTheCameraView);
  EXPECT_TRUE(r.intro->changTheCameraViewBack);
  r.w.stepSeconds(2.9);
  EXPECT_TRUE(r.intro->changTheCameraViewBack);
  r.w.stepSeconds(0.5);
  EXPECT_FALSE(r.intro->changTheCameraViewBack);
  EXPECT_EQ(r.cam->fieldOfView, 60) << "the pulse ends at the normal view, not below it";
  EXPECT_FLOAT_EQ(r.mover->forwardSpeed, 3.2f);
}

TEST(IntroTest, APulseNeverMakesThePlayerWalkBackwardsNorHoldsHisSpeedOnceOver) {
  PulseRig r;
  r.mover->forwardSpeed = 1;  // slower than the 3 s of widening take away
  r.intro->changTheCameraView = true;
  r.w.stepSeconds(2);
  EXPECT_EQ(r.mover->forwardSpeed, 0);
  r.w.stepSeconds(1.2);
  EXPECT_GE(r.mover->forwardSpeed, 0);
  r.w.stepSeconds(4);
  ASSERT_FALSE(r.intro->changTheCameraViewBack);
  EXPECT_FLOAT_EQ(r.mover->forwardSpeed, 3.2f);
  // Once it is over, another component's speed stands (the stair ending stops him).
  r.mover->forwardSpeed = 0;
  r.w.stepSeconds(1);
  EXPECT_EQ(r.mover->forwardSpeed, 0);
  // And a narrower view the scene sets is no pulse.
  r.cam->fieldOfView = 50;
  r.w.stepSeconds(1);
  EXPECT_EQ(r.mover->forwardSpeed, 0);
  EXPECT_EQ(r.cam->fieldOfView, 50);
}

}  // namespace
}  // namespace hm
