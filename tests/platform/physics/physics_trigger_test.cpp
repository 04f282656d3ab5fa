// Trigger volumes: enter, stay and exit to both sides, what counts as a pair, and
// the exit when either side is switched off or destroyed.
#include <gtest/gtest.h>

#include "platform/physics/physics_scene.h"

namespace hm {
namespace {

using test::phys::ball;
using test::phys::box;
using test::phys::ContactLog;
using test::TestWorld;

int count(TestWorld& w, const std::string& line) { return w.loggedCount(line); }

TEST(PhysicsTriggerTest, AFallingBodyEntersStaysAndLeavesBothSidesHear) {
  TestWorld w;
  auto& zone = box(w, "Zone", {0, 5, 0}, {4, 1, 4}, true);
  auto& zoneLog = w.add<ContactLog>(zone.object());
  zoneLog.setEnabled(false);  // trigger calls reach disabled components too
  auto& rb = ball(w, "Ball", {0, 7, 0}, 0.25f);
  w.add<ContactLog>(rb.object());

  w.stepSeconds(0.6);  // falls about 1.8 m: into the zone
  EXPECT_EQ(count(w, "Zone trigger-enter Ball"), 1);
  EXPECT_EQ(count(w, "Ball trigger-enter Zone"), 1);
  EXPECT_GT(count(w, "Zone trigger-stay Ball"), 0);
  EXPECT_EQ(count(w, "Zone trigger-exit Ball"), 0);

  w.stepSeconds(1);  // through it and out below
  EXPECT_EQ(count(w, "Zone trigger-enter Ball"), 1);
  EXPECT_EQ(count(w, "Zone trigger-exit Ball"), 1);
  EXPECT_EQ(count(w, "Ball trigger-exit Zone"), 1);
  EXPECT_EQ(count(w, "Ball collision-enter Zone"), 0);  // a trigger is no obstacle
}

TEST(PhysicsTriggerTest, OnlyPairsWithSomethingThatMovesCount) {
  TestWorld w;
  auto& zone = box(w, "Zone", {0, 0, 0}, {2, 2, 2}, true);
  w.add<ContactLog>(zone.object());
  box(w, "Shelf", {0.5f, 0, 0}, {1, 1, 1});                    // level geometry inside the zone
  auto& door = box(w, "Door", {5, 0, 0}, {1, 1, 1}, false, false);  // not static: code may move it
  w.step(5);
  EXPECT_TRUE(w.logLines().empty());

  door.object().setPosition({0, 0, 0.5f});  // moved by code (or animation) into the zone
  w.step(2);
  EXPECT_EQ(count(w, "Zone trigger-enter Door"), 1);
  EXPECT_EQ(count(w, "Zone trigger-enter Shelf"), 0);
  door.object().setPosition({5, 0, 0});
  w.step();
  EXPECT_EQ(count(w, "Zone trigger-exit Door"), 1);
}

TEST(PhysicsTriggerTest, SwitchingOffOrDestroyingEitherSideEndsThePairAtOnce) {
  enum class Off { ZoneObject, VisitorObject, ZoneCollider, VisitorCollider, DestroyVisitor, DestroyZone };
  const Off cases[] = {Off::ZoneObject,      Off::VisitorObject,  Off::ZoneCollider,
                       Off::VisitorCollider, Off::DestroyVisitor, Off::DestroyZone};
  for (Off off : cases) {
    TestWorld w;
    auto& zone = box(w, "Zone", {0, 0, 0}, {2, 2, 2}, true);
    w.add<ContactLog>(zone.object());
    auto& visitor = box(w, "Visitor", {5, 0, 0}, {0.5f, 0.5f, 0.5f}, false, false);
    w.add<ContactLog>(visitor.object());
    visitor.object().setPosition({0, 0, 0});
    w.step(2);
    ASSERT_EQ(count(w, "Zone trigger-enter Visitor"), 1);
    w.log().clearCaptured();

    switch (off) {
      case Off::ZoneObject: zone.object().setActive(false); break;
      case Off::VisitorObject: visitor.object().setActive(false); break;
      case Off::ZoneCollider: zone.setEnabled(false); break;
      case Off::VisitorCollider: visitor.setEnabled(false); break;
      case Off::DestroyVisitor: w.engine().destroy(visitor.object()); break;
      case Off::DestroyZone: w.engine().destroy(zone.object()); break;
    }
    bool destroyed = off == Off::DestroyVisitor || off == Off::DestroyZone;
    if (!destroyed) {  // at once, before the next step
      EXPECT_EQ(count(w, "Zone trigger-exit Visitor"), 1) << static_cast<int>(off);
      EXPECT_EQ(count(w, "Visitor trigger-exit Zone"), 1) << static_cast<int>(off);
    }
    w.step(3);  // a destroyed object goes at the end of the frame, and says so then
    EXPECT_EQ(count(w, "Zone trigger-exit Visitor"), 1) << static_cast<int>(off);
    EXPECT_EQ(count(w, "Visitor trigger-exit Zone"), 1) << static_cast<int>(off);
    EXPECT_EQ(count(w, "Zone trigger-enter Visitor"), 0) << static_cast<int>(off);
  }
}

TEST(PhysicsTriggerTest, AChildColliderOfABodyTellsTheBodyObjectToo) {
  TestWorld w;
  box(w, "Zone", {0, 0, 0}, {4, 4, 4}, true);
  auto& body = w.object("Body");
  body.setActive(false);
  body.setPosition({0, 10, 0});
  auto& rb = w.add<Rigidbody>(body);
  rb.useGravity = false;
  w.add<ContactLog>(body);
  auto& hand = w.object("Hand", &body);
  hand.setLocalPosition({0, 0, 1});
  w.add<SphereCollider>(hand).radius = 0.2f;
  w.add<ContactLog>(hand);
  body.setActive(true);
  EXPECT_EQ(hand.getComponent<Collider>()->attachedRigidbody(), &rb);

  body.setPosition({0, 0, 0});  // a teleport into the zone
  w.step(2);
  EXPECT_EQ(count(w, "Hand trigger-enter Zone"), 1);
  EXPECT_EQ(count(w, "Body trigger-enter Zone"), 1);
}

TEST(PhysicsTriggerTest, IgnoredPairsDoNotTrigger) {
  TestWorld w;
  auto& zone = box(w, "Zone", {0, 0, 0}, {2, 2, 2}, true);
  w.add<ContactLog>(zone.object());
  auto& visitor = box(w, "Visitor", {5, 0, 0}, {0.5f, 0.5f, 0.5f}, false, false);
  test::phys::physics(w).ignoreCollision(zone, visitor);
  visitor.object().setPosition({0, 0, 0});
  w.step(3);
  EXPECT_EQ(count(w, "Zone trigger-enter Visitor"), 0);
  test::phys::physics(w).ignoreCollision(zone, visitor, false);
  w.step();
  EXPECT_EQ(count(w, "Zone trigger-enter Visitor"), 1);
}

}  // namespace
}  // namespace hm
