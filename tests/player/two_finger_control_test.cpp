// The two-finger scheme: the thumb area walks, a second finger turns and tilts, a
// tap walks to the tapped floor point.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/engine.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/colliders.h"
#include "platform/render/camera.h"
#include "player/two_finger_control.h"
#include "support/harness.h"

namespace hm {
namespace {

using test::TestWorld;

// A floor on layer 8 and a body looking along +Z; the screen is 1280x720, so the
// thumb area is x 25.6..281.6, y 14.4..158.4.
struct TwoFingers {
  TestWorld w;
  SceneObject& floor = w.object("Floor");
  SceneObject& body = w.object("Body");
  SceneObject& eye = w.object("Main Camera", &body);
  TwoFingerControl* control = nullptr;
  static constexpr Vec2 kThumb{100, 80};
  static constexpr Vec2 kGround{640, 200};  // a floor point about 6 m ahead

  TwoFingers() {
    floor.setStatic(true);
    floor.setLayer(TwoFingerControl::kGroundLayer);
    floor.addComponent<BoxCollider>().size = {200, 1, 200};
    floor.setPosition({0, -0.5f, 0});
    body.setPosition({0, 1, 0});
    auto& cc = body.addComponent<CharacterController>();
    cc.height = 1.8f;
    cc.radius = 0.4f;
    eye.setLocalPosition({0, 0.6f, 0});
    eye.addComponent<Camera>();
    control = &body.addComponent<TwoFingerControl>();
    w.step(30);  // settled on the floor
  }
  Vec3 flat() const { return {body.position().x, 0, body.position().z}; }
  float pitch() const {
    const float x = eye.localEulerAngles().x;
    return x > 180 ? x - 360 : x;
  }
  // A finger dragged from `from` by `by` in `frames` even steps, then held.
  void drag(int finger, Vec2 from, Vec2 by, int frames) {
    w.press(finger, from);
    w.step();
    for (int i = 1; i <= frames; ++i) {
      w.move(finger, from + by * (static_cast<float>(i) / static_cast<float>(frames)));
      w.step();
    }
  }
};

TEST(TwoFingerControlTest, TheThumbWalksByItsTravelUpToTenPixels) {
  struct Case {
    Vec2 travel;
    float speed;
  };
  for (const Case c : {Case{{0, 10}, 5}, Case{{0, 50}, 5}, Case{{4, 0}, 2}, Case{{-30, 0}, 5}}) {
    SCOPED_TRACE(testing::Message() << c.travel.x << "," << c.travel.y);
    TwoFingers t;
    t.drag(0, TwoFingers::kThumb, c.travel, 2);
    const Vec3 from = t.flat();
    t.w.step(60);
    const Vec3 moved = t.flat() - from;
    EXPECT_NEAR(length(moved), c.speed, 0.1f);
    EXPECT_NEAR(normalizedOrZero(moved).z, normalizedOrZero(c.travel).y, 0.02f);
    EXPECT_FALSE(t.control->isRotating);
  }
}

TEST(TwoFingerControlTest, ATapWalksToTheFloorPointAndADragOnlyTurns) {
  TwoFingers tap;
  tap.w.press(1, TwoFingers::kGround);
  tap.w.step();
  tap.w.move(1, TwoFingers::kGround + Vec2(1, 1));  // within the slop
  tap.w.step();
  tap.w.release(1);
  tap.w.step();
  ASSERT_TRUE(tap.control->isMovingToTarget);
  const Vec3 target = tap.control->targetPoint;
  EXPECT_NEAR(target.z, 6.2f, 0.3f);
  tap.w.step(90);
  EXPECT_FALSE(tap.control->isMovingToTarget);
  EXPECT_LT(distance(tap.flat(), Vec3(target.x, 0, target.z)), TwoFingerControl::kArrive);

  TwoFingers turn;
  turn.drag(1, TwoFingers::kGround, {40, 0}, 4);
  turn.w.release(1);
  turn.w.step(30);
  EXPECT_FALSE(turn.control->isMovingToTarget);
  EXPECT_LT(length(turn.flat()), 0.01f);
  // Dragged right, the body turns left (the view follows the finger like a map).
  EXPECT_LT(deltaAngle(0, turn.body.eulerAngles().y), -2);
}

// The text reads a walk to the target as ending only on arrival: with a wall in the
// way it would push against it for ever.
TEST(TwoFingerControlTest, AWalkToATappedPointEndsWhenAWallStopsIt) {
  TwoFingers t;
  SceneObject& wall = t.w.object("Wall");
  wall.setStatic(true);
  wall.addComponent<BoxCollider>().size = {20, 0.4f, 0.5f};  // low: the camera sees the floor beyond it
  wall.setPosition({0, 0.2f, 3});
  t.w.step();
  t.w.tap(1, TwoFingers::kGround);
  t.w.step();
  ASSERT_TRUE(t.control->isMovingToTarget);
  t.w.step(60);
  EXPECT_FALSE(t.control->isMovingToTarget) << "still pushing against the wall";
  EXPECT_LT(t.flat().z, 3);
}

// Each finger's moves and lift act on its own role only; the text's version let any
// lift release both the thumb and the turning finger.
TEST(TwoFingerControlTest, AThirdFingerIsIgnoredAndReleasesNothing) {
  TwoFingers t;
  t.drag(0, TwoFingers::kThumb, {0, 20}, 2);
  t.drag(1, {900, 400}, {0, 0}, 1);
  ASSERT_EQ(t.control->leftFingerId, 0);
  ASSERT_EQ(t.control->rightFingerId, 1);
  t.drag(2, {700, 500}, {200, 0}, 3);
  t.w.release(2);
  t.w.step();
  EXPECT_EQ(t.control->leftFingerId, 0);
  EXPECT_EQ(t.control->rightFingerId, 1);
  EXPECT_FALSE(t.control->isRotating) << "the third finger's drag turned nothing";
  EXPECT_EQ(t.control->leftFingerCurrentPoint, TwoFingers::kThumb + Vec2(0, 20));
  const Vec3 from = t.flat();
  t.w.step(30);
  EXPECT_NEAR(length(t.flat() - from), 2.5f, 0.1f) << "the thumb still walks";
}

// Strokes up and down tilt the camera; the text leaves the tilt unbounded, so the
// view could turn over. It stops at the look control's 80 degrees.
TEST(TwoFingerControlTest, TheTiltStopsAtEightyDegrees) {
  for (float dir : {1.0f, -1.0f}) {
    SCOPED_TRACE(dir > 0 ? "strokes up" : "strokes down");
    TwoFingers t;
    float reached = 0;
    for (int stroke = 0; stroke < 4; ++stroke) {
      t.drag(1, {900, dir > 0 ? 60.0f : 660.0f}, {0, dir * 600}, 20);
      t.w.release(1);
      t.w.step();
      reached = std::max(reached, std::fabs(t.pitch()));
      EXPECT_LE(std::fabs(t.pitch()), TwoFingerControl::kMaxPitch + 0.01f);
    }
    EXPECT_GT(reached, 79) << "the strokes reach the limit";
    EXPECT_NEAR(std::fabs(deltaAngle(0, t.eye.localEulerAngles().y)), 0, 0.01f) << "the camera only tilts";
  }
}

}  // namespace
}  // namespace hm
