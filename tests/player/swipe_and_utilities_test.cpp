// The vertical-swipe recogniser and the small control utilities.
#include <gtest/gtest.h>

#include "platform/anim/animation_player.h"
#include "platform/core/engine.h"
#include "player/control_utilities.h"
#include "player/swipe_detector.h"
#include "support/clips.h"
#include "support/harness.h"

namespace hm {
namespace {

using test::TestWorld;

// Drives small player components with simulated fingers in a fresh test world and judges them by
// their public fields, transforms, animation state and log lines. A pointer change takes effect
// only when the world steps, so the tests step before they read a result, and a lifted or canceled
// finger gets at least one step more. A stroke is spread over frames at 60 per second, because its
// duration matters as much as its shape.
TEST(SwipeDetectorTest, QuickStraightVerticalStrokesAreSwipes) {
  struct Case {
    Vec2 stroke;  // from (400, 300)
    float seconds;
    SwipeDirection found;
  };
  const Case cases[] = {
      {{20, 100}, 0.3f, SwipeDirection::Up},   {{-20, -100}, 0.3f, SwipeDirection::Down},
      {{0, 100}, 0.6f, SwipeDirection::None},  // too slow
      {{0, 10}, 0.1f, SwipeDirection::None},   // too short
      {{80, 100}, 0.3f, SwipeDirection::None},  // strayed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stroke.x << "," << c.stroke.y << " in " << c.seconds << " s");
    TestWorld w;
    auto& swipe = w.object("Swipe").addComponent<SwipeDetector>();
    const Vec2 from{400, 300};
    w.press(0, from);
    w.step();
    // At 60 steps a second 0.3 s gives 18 moves, 0.6 s gives 36 and 0.1 s gives 6. A time under
    // one frame would give no moves at all.
    const int frames = static_cast<int>(c.seconds * 60);
    for (int i = 1; i <= frames; ++i) {
      // Each point is worked out from the start instead of added to the last, so the final move (i
      // == frames) lands on from + stroke without summed rounding.
      w.move(0, from + c.stroke * (static_cast<float>(i) / static_cast<float>(frames)));
      w.step();
    }
    w.release(0);
    w.step();
    EXPECT_EQ(swipe.lastSwipe, c.found);
    const char* name = c.found == SwipeDirection::Up ? "Up" : "Down";
    EXPECT_EQ(w.loggedCount(std::string("Found a swipe!  Direction: ") + name), c.found == SwipeDirection::None ? 0 : 1);
  }
}

// The text logs the rejection on every frame the finger moves outside the zone; a
// stroke is rejected once.
TEST(SwipeDetectorTest, AStrayStrokeSaysSoOnceAndACanceledOneIsNoSwipe) {
  TestWorld w;
  w.object("Swipe").addComponent<SwipeDetector>();
  w.press(0, {400, 300});
  w.step();
  // Measured from x = 400 the finger strays 30, 80, 90.5, 120 and 200 px. The second move is the
  // first outside the zone; the later ones must add no further line.
  for (float x : {430.0f, 480.0f, 490.5f, 520.0f, 600.0f}) {
    w.move(0, {x, 320});
    w.step();
  }
  w.release(0);
  w.step();
  // 480 - 400 = 80 px, and 10 px outside puts the comfort zone at 70 px.
  EXPECT_EQ(w.loggedCount("Not a swipe. Swipe strayed 80px which is 10px outside the comfort zone."), 1);
  int rejections = 0;
  // rfind with position 0 matches only at the start of the line, and the comparison adds 1 or 0.
  // This counts rejections whatever distance they name.
  for (const std::string& l : w.logLines()) rejections += l.rfind("Not a swipe.", 0) == 0;
  EXPECT_EQ(rejections, 1);
  // A stroke the system cancels is no swipe.
  w.press(0, {400, 300});
  w.step();
  w.move(0, {400, 400});
  w.step();
  w.cancel(0);
  w.step(2);  // canceled, then gone
  EXPECT_EQ(w.loggedCount("Found a swipe!  Direction: Up"), 0);
  // The next stroke starts afresh.
  w.press(0, {400, 300});
  w.step();
  w.move(0, {500, 300});
  w.step();
  // 100 px strayed less the 70 px zone is 30. The text differs from the first stroke's, so a count
  // of 1 can only come from this stroke.
  EXPECT_EQ(w.loggedCount("Not a swipe. Swipe strayed 100px which is 30px outside the comfort zone."), 1);
}

TEST(ControlUtilitiesTest, FollowHandsAndFingerIds) {
  TestWorld w;
  SceneObject& target = w.object("Target");
  target.setPosition({1, 2, 3});
  // A yaw of 90 degrees turns forward from +Z to +X, which lets the checks below tell a follower
  // that copies the facing from one that keeps its own.
  target.setEulerAngles({0, 90, 0});
  auto& follow = w.object("Follower").addComponent<FollowTransform>();
  follow.targetTransform = &target;
  auto& facing = w.object("Facer").addComponent<FollowTransform>();
  facing.targetTransform = &target;
  facing.faceForward = true;

  SceneObject& hands = w.object("Hands");
  Animation& anim = hands.addComponent<Animation>();
  anim.addClip(test::loopClip("BabyHands"));
  // With automatic play off, a running clip below must have been started by
  // PlayHandAnimationSlower.
  anim.playAutomatically = false;
  w.object("Slower").addComponent<PlayHandAnimationSlower>().animationHolder = &hands;
  w.object("Probe").addComponent<TestFingerTouches>();

  w.press(0, {10, 10});
  w.press(1, {20, 20});
  w.step();
  EXPECT_EQ(follow.object().position(), Vec3(1, 2, 3));
  EXPECT_NEAR(dot(follow.object().forward(), Vec3(0, 0, 1)), 1, 1e-5f) << "keeps its own facing";
  EXPECT_NEAR(dot(facing.object().forward(), Vec3(1, 0, 0)), 1, 1e-5f);
  EXPECT_TRUE(anim.isPlaying("BabyHands"));
  EXPECT_FLOAT_EQ(anim.state("BabyHands")->speed(), 0.3f);
  EXPECT_EQ(w.loggedCount(" 0 1"), 1);
  w.press(2, {30, 30});
  w.press(3, {40, 40});
  w.step();
  EXPECT_EQ(w.loggedCount(" 0 1 2 3"), 0) << "four fingers are not logged";
}

}  // namespace
}  // namespace hm
