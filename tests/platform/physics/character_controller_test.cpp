// The character mover: standing, sliding along walls, steps and slopes, fast moves
// into thin walls, triggers and the hit calls, and switching it off.
#include <gtest/gtest.h>

#include <cmath>
#include "platform/physics/physics_scene.h"

namespace hm {
namespace {

using test::phys::box;
using test::phys::ContactLog;
using test::phys::mover;
using test::phys::physics;
using test::TestWorld;

struct Walker : Component {
  Vec3 velocity{0, 0, 0};
  CharacterController* cc = nullptr;
  void update() override { cc->simpleMove(velocity); }
};

Walker& walk(TestWorld& w, CharacterController& cc, Vec3 velocity) {
  auto& walker = w.add<Walker>(cc.object());
  walker.cc = &cc;
  walker.velocity = velocity;
  return walker;
}

void floor(TestWorld& w, float size = 40) { box(w, "Floor", {0, -0.5f, 0}, {size, 1, size}); }

TEST(PhysicsCharacterTest, StandsStillOnTheGroundWithoutJitter) {
  TestWorld w;
  floor(w);
  auto& cc = mover(w, "Player", {0, 0.5f, 0});
  walk(w, cc, {0, 0, 0});
  w.stepSeconds(1);  // falls the half metre and lands
  EXPECT_TRUE(cc.isGrounded());
  EXPECT_EQ(cc.collisionFlags(), CollisionFlags::Below);
  float y = cc.object().position().y;
  EXPECT_NEAR(y, 0, 0.005f);
  for (int i = 0; i < 300; ++i) {
    w.step();
    ASSERT_NEAR(cc.object().position().y, y, 1e-5f) << "frame " << i;
    ASSERT_TRUE(cc.isGrounded());
  }
  EXPECT_NEAR(cc.object().position().x, 0, 1e-5f);
  EXPECT_NEAR(length(cc.velocity()), 0, 1e-3f);
}

TEST(PhysicsCharacterTest, SlidesAlongAWall) {
  TestWorld w;
  floor(w);
  box(w, "Wall", {2, 1, 0}, {0.2f, 2, 20});  // its face at x = 1.9
  auto& cc = mover(w, "Player", {0, 0, 0});
  walk(w, cc, {3, 0, 3});
  w.stepSeconds(2);
  Vec3 p = cc.object().position();
  EXPECT_NEAR(p.x, 1.9f - 0.4f - cc.skinWidth, 0.01f);  // against it, skin apart
  EXPECT_GT(p.z, 5.5f);                                  // and on along it
  EXPECT_TRUE(cc.collisionFlags() & CollisionFlags::Sides);
  EXPECT_TRUE(cc.isGrounded());
}

TEST(PhysicsCharacterTest, ClimbsStepsUpToTheStepOffset) {
  TestWorld w;
  floor(w);
  for (int i = 0; i < 5; ++i)  // 0.2 m high, 0.3 m deep, the last one a landing
    box(w, "Step" + std::to_string(i), {0, 0.1f * (i + 1), 2 + 0.3f * i + (i == 4 ? 1.5f : 0)},
        {3, 0.2f * (i + 1), i == 4 ? 3.3f : 0.3f});
  auto& cc = mover(w, "Player", {0, 0, 0});
  walk(w, cc, {0, 0, 2});
  w.stepSeconds(2.5);
  EXPECT_NEAR(cc.object().position().y, 1.0f, 0.02f);  // on the landing after the fourth step
  EXPECT_GT(cc.object().position().z, 4);
  EXPECT_TRUE(cc.isGrounded());

  // A step higher than the offset is a wall.
  TestWorld w2;
  floor(w2);
  box(w2, "Ledge", {0, 0.25f, 3}, {3, 0.5f, 2});
  auto& cc2 = mover(w2, "Player", {0, 0, 0});
  walk(w2, cc2, {0, 0, 2});
  w2.stepSeconds(3);
  EXPECT_NEAR(cc2.object().position().y, 0, 0.005f);
  EXPECT_NEAR(cc2.object().position().z, 2 - 0.4f - cc2.skinWidth, 0.02f);
}

TEST(PhysicsCharacterTest, WalksUpGentleSlopesButNotSteepOnes) {
  struct Case {
    float degrees;
    bool climbs;
  };
  for (Case c : {Case{25, true}, Case{60, false}}) {
    TestWorld w;
    floor(w);
    // A ramp rising along +Z from z = 2.
    auto& ramp = box(w, "Ramp", {0, 0, 0}, {4, 0.2f, 20});
    float s = std::sin(c.degrees * kDeg2Rad), k = std::cos(c.degrees * kDeg2Rad);
    ramp.object().setPosition({0, 10 * s - 0.1f * k, 2 + 10 * k + 0.1f * s});
    ramp.object().setEulerAngles({-c.degrees, 0, 0});
    auto& cc = mover(w, "Player", {0, 0, 0});
    walk(w, cc, {0, 0, 2});
    w.stepSeconds(4);
    if (c.climbs) EXPECT_GT(cc.object().position().y, 1.5f) << c.degrees;
    else EXPECT_LT(cc.object().position().y, 0.35f) << c.degrees;
  }
}

TEST(PhysicsCharacterTest, DoesNotPassThroughAThinWallAtSpeed) {
  TestWorld w;
  floor(w, 100);
  box(w, "Wall", {0, 1, 5}, {10, 2, 0.1f});
  auto& cc = mover(w, "Player", {0, 0, 0});
  walk(w, cc, {0, 0, 10});    // 0.5 m a frame at 20 frames a second
  w.stepSeconds(2, 1.0f / 20);
  EXPECT_NEAR(cc.object().position().z, 4.95f - 0.4f - cc.skinWidth, 0.02f);
  EXPECT_TRUE(cc.collisionFlags() & CollisionFlags::Sides);

  // One big move in one go stops there too.
  cc.object().setPosition({0, 0, 0});
  cc.move({0, 0, 30});
  EXPECT_LT(cc.object().position().z, 4.95f);
}

TEST(PhysicsCharacterTest, EntersTriggersAndReportsWhatItTouches) {
  struct Hits : Component {
    std::vector<std::string> names;
    void onCharacterHit(const CharacterHit& h) override {
      if (std::find(names.begin(), names.end(), h.object->name()) == names.end()) names.push_back(h.object->name());
    }
  };
  TestWorld w;
  floor(w);
  auto& zone = box(w, "Zone", {0, 1, 3}, {2, 2, 1}, true);
  w.add<ContactLog>(zone.object());
  box(w, "Wall", {0, 1, 6}, {4, 2, 0.2f});
  auto& cc = mover(w, "Player", {0, 0, 0});
  auto& hits = w.add<Hits>(cc.object());
  auto& reach = w.object("Reach", &cc.object());  // a trigger the player carries
  reach.setLocalPosition({0, 1, 0});
  w.add<ContactLog>(reach);
  auto& body = w.object("Body", &cc.object());     // and a solid part of it
  body.setLocalPosition({0, 1, 0.2f});
  w.add<BoxCollider>(body).size = Vec3(0.3f);
  w.add<SphereCollider>(reach).isTrigger = true;
  walk(w, cc, {0, 0, 3});
  w.stepSeconds(1.1);  // inside the zone now
  EXPECT_EQ(w.loggedCount("Zone trigger-enter Player"), 1);
  w.stepSeconds(2);
  EXPECT_EQ(w.loggedCount("Zone trigger-exit Player"), 1);
  EXPECT_EQ(hits.names, (std::vector<std::string>{"Floor", "Wall"}));  // never the zone
  EXPECT_EQ(w.loggedCount("Reach trigger-enter Zone"), 1);
  EXPECT_EQ(w.loggedCount("Reach trigger-enter Player"), 0);  // its own mover is no visitor
  // Rays see the mover as a collider.
  auto hit = physics(w).raycast({0, 1, 10}, {0, 0, -1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->name(), "Wall");
  Vec3 p = cc.object().position();
  EXPECT_EQ(physics(w).raycast({3, 1, p.z}, {-1, 0, 0}, 10, LayerMask::everything(), QueryTriggers::Ignore)->collider,
            &cc);
}

TEST(PhysicsCharacterTest, PassesThroughIgnoredCollidersAndStopsWhenSwitchedOff) {
  TestWorld w;
  floor(w);
  auto& door = box(w, "Door", {0, 1, 2}, {2, 2, 0.1f}, false, false);
  auto& cc = mover(w, "Player", {0, 0, 0});
  physics(w).ignoreCollision(door, cc);
  auto& walker = walk(w, cc, {0, 0, 2});
  w.stepSeconds(2);
  EXPECT_GT(cc.object().position().z, 3.5f);  // through the door

  cc.setEnabled(false);
  Vec3 at = cc.object().position();
  w.stepSeconds(1);
  EXPECT_EQ(cc.object().position(), at);
  EXPECT_EQ(cc.move({0, 0, 1}), CollisionFlags::None);
  EXPECT_EQ(cc.object().position(), at);
  EXPECT_FALSE(physics(w).raycast(at + Vec3(0, 1, 2), {0, 0, -1}, 3));  // no collider either
  walker.setEnabled(false);
  cc.setEnabled(true);
  EXPECT_TRUE(physics(w).raycast(at + Vec3(0, 1, 2), {0, 0, -1}, 3));

  EXPECT_EQ(cc.move({NAN, 0, 0}), cc.collisionFlags());
  EXPECT_TRUE(w.logged("warning: CharacterController on \"Player\": a move that is not finite is ignored"));
  EXPECT_EQ(cc.object().position(), at);
}

}  // namespace
}  // namespace hm
