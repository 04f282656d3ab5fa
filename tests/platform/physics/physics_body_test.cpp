// Rigid bodies: falling onto ground and the collision calls, ignored pairs,
// teleports, velocities and forces, and steps that do not depend on the frame rate.
#include <gtest/gtest.h>

#include <cmath>
#include "platform/physics/physics_scene.h"

namespace hm {
namespace {

using test::phys::ball;
using test::phys::box;
using test::phys::ContactLog;
using test::phys::physics;
using test::TestWorld;

// Both objects carry a ContactLog, because each side logs its calls under its own name and the
// test checks that the two sides hear of the same contact.
TEST(PhysicsBodyTest, AFallingBodyTouchesTheGroundAndLeavesIt) {
  TestWorld w;
  auto& ground = box(w, "Ground", {0, -0.5f, 0}, {20, 1, 20});
  ground.object().setTag("Terrain");
  w.add<ContactLog>(ground.object());
  auto& rb = ball(w, "Ball", {0, 3, 0});
  auto& log = w.add<ContactLog>(rb.object());

  // The centre drops 2.5 m, from 3 to 0.5, which takes about 0.71 s. The rest of the 1.5 s is
  // spent lying on the ground, long enough for stay calls to follow the one enter call.
  w.stepSeconds(1.5);
  EXPECT_EQ(w.loggedCount("Ball collision-enter Ground"), 1);
  EXPECT_EQ(w.loggedCount("Ground collision-enter Ball"), 1);
  EXPECT_GT(w.loggedCount("Ball collision-stay Ground"), 0);
  EXPECT_NEAR(rb.object().position().y, 0.5f, 0.02f);  // resting on it
  ASSERT_NE(log.last.object, nullptr);
  EXPECT_TRUE(log.last.object->compareTag("Terrain"));
  EXPECT_EQ(log.last.collider, &ground);
  EXPECT_NEAR(log.last.normal.y, 1, 1e-3f);  // points from the ground to the ball
  EXPECT_NEAR(log.last.point.y, 0, 0.02f);

  // The speed of the landing is in the enter call.
  TestWorld w2;
  box(w2, "Ground", {0, -0.5f, 0}, {20, 1, 20});
  auto& rb2 = ball(w2, "Ball", {0, 3, 0});
  struct Impact : Component {
    Vec3 v{0, 0, 0};
    void onCollisionEnter(const Collision& c) override { v = c.relativeVelocity; }
  };
  auto& impact = w2.add<Impact>(rb2.object());
  w2.stepSeconds(1.5);
  // A fall of 2.5 m ends at sqrt(2 * 9.81 * 2.5), about 7 m/s downwards. The expected value is
  // positive, so relativeVelocity is the other object's velocity minus that of the receiver: 0 -
  // (-7) = 7.
  EXPECT_NEAR(impact.v.y, std::sqrt(2 * 9.81f * 2.5f), 0.5f);  // the ground comes up at the ball

  // Lifted away by code: the contact ends.
  rb.object().setPosition({0, 5, 0});
  rb.setVelocity({0, 0, 0});
  // In 0.1 s from rest the ball falls only about 5 cm from y = 5, so it can't land again and add a
  // second contact to the counts.
  w.stepSeconds(0.1);
  EXPECT_EQ(w.loggedCount("Ball collision-exit Ground"), 1);
  EXPECT_EQ(w.loggedCount("Ground collision-exit Ball"), 1);
}

TEST(PhysicsBodyTest, SwitchingTheGroundOffEndsTheContactAndTheBodyFalls) {
  TestWorld w;
  auto& ground = box(w, "Ground", {0, -0.5f, 0}, {20, 1, 20});
  box(w, "Basement", {0, -5.5f, 0}, {20, 1, 20});
  auto& rb = ball(w, "Ball", {0, 1, 0});
  w.add<ContactLog>(rb.object());
  // A sleeping body is the hard case: taking its support away has to wake it, or it would hang in
  // the air at 0.5.
  w.stepSeconds(4);  // long enough to fall asleep on it
  EXPECT_TRUE(rb.isSleeping());
  ground.object().setActive(false);
  // No step runs between switching the ground off and this check, so the exit call has to come
  // from setActive itself.
  EXPECT_EQ(w.loggedCount("Ball collision-exit Ground"), 1);
  w.stepSeconds(2);
  // The basement's top is at -5.5 + 0.5 = -5, and the ball's radius of 0.5 puts its centre at
  // -4.5. That drop of 5 m takes about 1 s of the 2.
  EXPECT_NEAR(rb.object().position().y, -4.5f, 0.05f);
  EXPECT_EQ(w.loggedCount("Ball collision-enter Basement"), 1);
}

TEST(PhysicsBodyTest, IgnoredPairsPassThroughUntilUndone) {
  TestWorld w;
  auto& ground = box(w, "Ground", {0, -0.5f, 0}, {20, 1, 20});
  box(w, "Basement", {0, -10.5f, 0}, {20, 1, 20});
  auto& rb = ball(w, "Ball", {0, 2, 0});
  auto& own = *rb.getComponent<Collider>();
  w.add<ContactLog>(rb.object());
  // The rule is held for a pair of colliders, not of bodies. The check below names the two in the
  // other order, because the pair must count the same either way round.
  physics(w).ignoreCollision(own, ground);
  EXPECT_TRUE(physics(w).isIgnoringCollision(ground, own));
  // 0.8 s of free fall is about 3.1 m, from y = 2 to about -1.1: below the ground's slab and still
  // far above the basement, so no other contact can disturb the counts.
  w.stepSeconds(0.8);
  EXPECT_LT(rb.object().position().y, -0.5f);  // fell through
  EXPECT_EQ(w.loggedCount("Ball collision-enter Ground"), 0);

  physics(w).ignoreCollision(own, ground, false);
  rb.object().setPosition({0, 2, 0});
  // The ball was falling at nearly 8 m/s when it was put back. Clearing that makes the second drop
  // start from rest, like the first.
  rb.setVelocity({0, 0, 0});
  w.stepSeconds(1.5);
  EXPECT_NEAR(rb.object().position().y, 0.5f, 0.02f);
  EXPECT_EQ(w.loggedCount("Ball collision-enter Ground"), 1);
}

TEST(PhysicsBodyTest, ChildCollidersMoveWithTheirBody) {
  TestWorld w;
  box(w, "Ground", {0, -0.5f, 0}, {20, 1, 20});
  auto& cart = w.object("Cart");
  // The cart is inactive while it is put together, so the body and its four wheels become active
  // in one go rather than part by part.
  cart.setActive(false);
  cart.setPosition({0, 2, 0});
  auto& rb = w.add<Rigidbody>(cart);
  w.add<ContactLog>(cart);
  std::vector<SphereCollider*> wheels;
  const Vec3 at[] = {{-1, 0, -1}, {1, 0, -1}, {-1, 0, 1}, {1, 0, 1}};
  for (int i = 0; i < 4; ++i) {
    auto& wheel = w.object("Wheel" + std::to_string(i), &cart);
    wheel.setLocalPosition(at[i]);
    wheels.push_back(&w.add<SphereCollider>(wheel));
    wheels.back()->radius = 0.5f;
  }
  cart.setActive(true);
  // Wheels 1 to 3 remain, at three corners of a square. They don't lie on one line, so they can
  // hold the cart level, as the angle check below expects.
  wheels[0]->setEnabled(false);  // the others stay on the body, whatever their order inside it
  w.stepSeconds(2);
  EXPECT_NEAR(cart.position().y, 0.5f, 0.03f);  // stands on its three wheels
  EXPECT_NEAR(cart.position().x, 0, 0.05f);
  EXPECT_NEAR(angleBetween(cart.rotation(), kIdentity), 0, 1);
  // The wheels have no ContactLog of their own. These three lines come from the cart's log, one
  // for each wheel that touches.
  EXPECT_EQ(w.loggedCount("Cart collision-enter Ground"), 3);  // the body's object hears for each part
  for (int i = 1; i < 4; ++i) {
    // Each ray drops from 5 m above where a wheel began. The hit names the wheel as the object but
    // the cart's body as the rigidbody, so callers can tell the part from the whole.
    auto hit = physics(w).raycast(at[i] + Vec3(0, 5, 0), {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "Wheel" + std::to_string(i));
    EXPECT_EQ(hit->rigidbody, &rb);
  }
  // With wheel 0 switched off, the same kind of ray passes through its place and reaches the
  // ground.
  EXPECT_EQ(physics(w).raycast(at[0] + Vec3(0, 5, 0), {0, -1, 0})->object->name(), "Ground");
}

TEST(PhysicsBodyTest, SettingThePositionTeleportsWithoutASweep) {
  TestWorld w;
  box(w, "Wall", {0, 0, 5}, {10, 10, 0.2f});
  auto& rb = ball(w, "Ball", {0, 0, 0}, 0.25f);
  // Without gravity the set velocity alone moves the ball, so its z can be worked out: 10 + 1 m/s
  // * 1 s = 11.
  rb.useGravity = false;
  w.add<ContactLog>(rb.object());
  rb.setVelocity({0, 0, 1});
  rb.setPosition({0, 0, 10});  // past the wall
  w.stepSeconds(1);
  EXPECT_NEAR(rb.object().position().z, 11, 0.05f);  // went on from there at its speed
  // An empty log means no contact with the wall was reported on the way, and no warning either.
  EXPECT_TRUE(w.logLines().empty());
}

TEST(PhysicsBodyTest, VelocityForcesAndSettings) {
  TestWorld w;
  auto& rb = ball(w, "Ball", {0, 10, 0}, 0.25f);
  rb.useGravity = false;
  rb.mass = 2;
  // The step lets the body take up the new mass before the impulse is divided by it.
  w.step();
  rb.addForce({0, 0, 4}, ForceMode::Impulse);  // 4 N s on 2 kg: 2 m/s
  EXPECT_NEAR(rb.velocity().z, 2, 1e-4f);
  // VelocityChange leaves mass out: 2 in gives 2 m/s, where an impulse of 2 would give 1. Both
  // changes can be read back without a step.
  rb.addForce({2, 0, 0}, ForceMode::VelocityChange);
  EXPECT_NEAR(rb.velocity().x, 2, 1e-4f);
  rb.setVelocity({0, 0, 0});
  // A force lasts for one step and has to be added again each frame. Each adds 4 / 2 * 0.02 = 0.04
  // m/s, so 50 of them make 2. If they piled up instead, the speed would reach about 51.
  for (int i = 0; i < 50; ++i) {  // 1 s of 4 N on 2 kg: 2 m/s
    rb.addForce({0, 4, 0});
    w.stepSeconds(0.02, 0.02f);
  }
  EXPECT_NEAR(rb.velocity().y, 2, 0.05f);

  rb.setVelocity({0, 0, 0});
  rb.setAngularVelocity({0, 3, 0});
  // Left free, 3 rad/s would turn the ball by about 86 degrees in half a second. The freeze has to
  // hold against a spin that was already set.
  rb.freezeRotation = true;
  w.stepSeconds(0.5);
  EXPECT_NEAR(angleBetween(rb.object().rotation(), kIdentity), 0, 1e-3f);

  rb.drag = 10;
  rb.setVelocity({5, 0, 0});
  w.stepSeconds(1);
  EXPECT_LT(length(rb.velocity()), 0.1f);

  rb.isKinematic = true;  // code moves it now
  rb.object().setPosition({0, 0, 0});
  w.stepSeconds(0.5);
  // The comparison is exact, since physics must not write even a rounding error into the position
  // that code gave to a kinematic body.
  EXPECT_EQ(rb.object().position(), Vec3(0, 0, 0));

  rb.mass = 0;
  rb.isKinematic = false;
  // Two steps and one warning: a bad mass is reported once, not at every step.
  w.step(2);
  EXPECT_EQ(w.loggedCount("warning: Rigidbody on \"Ball\": mass 0 is not above zero; 1 is used"), 1);
}

TEST(PhysicsBodyTest, ValuesThatAreNotFiniteAreRefused) {
  TestWorld w;
  auto& rb = ball(w, "Ball", {0, 10, 0});
  rb.useGravity = false;
  rb.setVelocity({1, 0, 0});
  rb.setVelocity({NAN, 0, 0});
  rb.addForce({0, INFINITY, 0});
  // A refused value leaves the last good velocity whole. The bad component isn't replaced by zero,
  // and the good ones beside it aren't taken over.
  EXPECT_EQ(rb.velocity(), Vec3(1, 0, 0));
  EXPECT_TRUE(w.logged("warning: Rigidbody on \"Ball\": velocity (nan, 0, 0) is not finite; ignored"));
  EXPECT_TRUE(w.logged("warning: Rigidbody on \"Ball\": force (0, inf, 0) is not finite; ignored"));

  w.step(2);
  rb.object().setPosition({NAN, 0, 0});  // the body stays and puts its object back
  w.step(2);
  // The ball still drifts along x at 1 m/s, so x is checked only for being finite, while y, which
  // nothing moves, must still be 10.
  EXPECT_TRUE(std::isfinite(rb.object().position().x));
  EXPECT_NEAR(rb.object().position().y, 10, 1e-3f);
  EXPECT_TRUE(w.logged("warning: Rigidbody on \"Ball\": moved to a position that is not finite; it stays where it was"));

  auto& wall = box(w, "Wall", {0, 0, 5}, {1, 1, 1}, false, false);
  wall.object().setPosition({0, NAN, 5});
  w.step(2);
  EXPECT_FALSE(wall.inWorld());
  EXPECT_TRUE(w.logged("warning: BoxCollider on \"Wall\": the object is not at a finite position; left out of physics"));
  // A good position is enough to bring the collider back. It needn't be added or enabled again.
  wall.object().setPosition({0, 0, 5});
  w.step(2);
  EXPECT_TRUE(wall.inWorld());
}

TEST(PhysicsBodyTest, AKinematicBodyPushesDynamicOnes) {
  TestWorld w;
  box(w, "Ground", {0, -0.5f, 0}, {40, 1, 40});
  auto& crate = ball(w, "Crate", {0, 0.5f, 0});
  auto& pusher = w.object("Pusher");
  pusher.setActive(false);
  pusher.setPosition({-3, 1, 0});
  w.add<BoxCollider>(pusher).size = {1, 2, 3};
  w.add<Rigidbody>(pusher).isKinematic = true;
  pusher.setActive(true);
  w.stepSeconds(0.5);
  // The pusher goes 120 * 0.05 = 6 m, from x = -3 to 3, with its front face ending at 3.5. The
  // ball starts at 0 and gets past 2.5 only by being pushed ahead of that face.
  for (int i = 0; i < 120; ++i) {
    pusher.setPosition(pusher.position() + Vec3(0.05f, 0, 0));
    w.step();
  }
  EXPECT_GT(crate.object().position().x, 2.5f);
}

// The same fall at two frame rates ends in the same place.
TEST(PhysicsBodyTest, StepsDoNotDependOnTheFrameRate) {
  auto run = [](float dt) {
    TestWorld w;
    // Turning the ramp by 20 degrees about Z lifts its +x side, so the ball rolls towards -x.
    box(w, "Ramp", {0, 0, 0}, {10, 1, 10}).object().setEulerAngles({0, 0, 20});
    auto& rb = ball(w, "Ball", {0, 3, 0}, 0.3f);
    w.stepSeconds(2, dt);
    return rb.object().position();
  };
  // Both runs cover 2 s, one in 60 frames and the other in 120. The ends agree only if physics
  // advances by steps of its own rather than by the length of the frame.
  Vec3 a = run(1.0f / 30), b = run(1.0f / 60);
  EXPECT_LT(distance(a, b), 0.01f);
  EXPECT_LT(a.x, -0.5f);  // it did roll down

  TestWorld w;
  auto& rb = ball(w, "Ball", {0, 3, 0});
  // At time scale 0 frames go by but no game time does, so the ball must stay exactly where it was
  // put.
  w.engine().time().setTimeScale(0);
  w.stepSeconds(1);
  EXPECT_EQ(rb.object().position(), Vec3(0, 3, 0));
}

}  // namespace
}  // namespace hm
