// Breakable doors: each entry of the hunter's hand is one blow, at zero the door
// breaks once (broken model, stops and volumes gone, the hunter told), the health
// object goes shortly after; the attack volumes, the door remover and the smash log.
#include <gtest/gtest.h>

#include "enemies/ai_follow.h"
#include "platform/core/errors.h"
#include "platform/render/mesh_renderer.h"
#include "world/door_break.h"
#include "world/door_health.h"
#include "world_kit.h"

namespace hm {
namespace {

using test::TestWorld;

AIfollow& hunter(TestWorld& w) {
  auto& ai = w.object("Monster").addComponent<AIfollow>();
  ai.setEnabled(false);  // only its flags matter here
  return ai;
}

SceneObject& leaf(TestWorld& w, const std::string& name) {
  SceneObject& o = w.object(name);
  o.addComponent<MeshRenderer>();
  o.addComponent<BoxCollider>().size = {1, 2, 0.1f};
  return o;
}

SceneObject& hidden(TestWorld& w, const std::string& name) {
  SceneObject& o = w.object(name);
  o.setActive(false);
  return o;
}

bool standing(SceneObject& door) {
  return door.getComponent<MeshRenderer>()->enabled() && door.getComponent<BoxCollider>()->enabled();
}

// A room door or a wardrobe with its health on an object of its own, and a hit volume
// at the origin that the hand swings into.
struct DoorRig {
  TestWorld w;
  AIfollow& ai = hunter(w);
  SceneObject& holder = w.object("DoorHealth");
  SceneObject& volume = w.object("HitVolume");
  SceneObject& hand = w.object("Hand");
  SceneObject& control = w.object("CloseGardeDoors");
  std::vector<SceneObject*> doors, broken, stops;
  SceneObject* attackVolume = nullptr;
  BreakableDoor* health = nullptr;
  const BreakableRow& row;

  explicit DoorRig(Breakable kind) : row(breakableRow(kind)) {
    holder.setPosition({3, 0, 0});
    volume.setPosition({0, 1, 0});
    volume.addComponent<BoxCollider>().isTrigger = true;
    attackVolume = &w.object("Trigger");
    AudioClip& smash = test::soundClip(w, "doorSmash");
    if (kind == Breakable::RoomDoor) {
      auto& h = holder.addComponent<DoorHealth>();
      h.door = &leaf(w, "Door");
      h.brokenDoor = &hidden(w, "BrokenDoor");
      h.DoorStop = &w.object("DoorStop");
      h.Trigger = attackVolume;
      doors = {h.door.get()};
      broken = {h.brokenDoor.get()};
      stops = {h.DoorStop.get()};
      health = &h;
      auto& hit = volume.addComponent<MonsterHandHitDoor>();
      hit.doorHealthHolder = &holder;
      hit.doorSmashLjud = &smash;
    } else {
      auto& h = holder.addComponent<gardeDoorHealth>();
      h.door1 = &leaf(w, "Door1");
      h.door2 = &leaf(w, "Door2");
      h.brokenDoor1 = &hidden(w, "BrokenDoor1");
      h.brokenDoor2 = &hidden(w, "BrokenDoor2");
      h.DoorStop1 = &w.object("DoorStop1");
      h.DoorStop2 = &w.object("DoorStop2");
      h.Trigger = attackVolume;
      h.closeGardeDoors = &control;
      doors = {h.door1.get(), h.door2.get()};
      broken = {h.brokenDoor1.get(), h.brokenDoor2.get()};
      stops = {h.DoorStop1.get(), h.DoorStop2.get()};
      health = &h;
      auto& hit = volume.addComponent<monsterHandHitGardeDoor>();
      hit.doorHealthHolder = &holder;
      hit.doorSmashLjud = &smash;
    }
    health->doorSmashLjud = &smash;
    health->monster = &ai.object();
    hand.setTag(row.handTag);
    hand.setPosition({0, 1, -3});
    w.step();
  }

  // The hand swings into the hit volume and back out.
  void blow() {
    test::walkTo(w, hand, volume.position());
    test::walkTo(w, hand, {0, 1, -3});
  }
  bool intact() {
    for (SceneObject* d : doors)
      if (!standing(*d)) return false;
    for (SceneObject* b : broken)
      if (b->activeSelf()) return false;
    for (SceneObject* s : stops)
      if (!s->activeSelf()) return false;
    return attackVolume->activeSelf();
  }
  bool broke() {
    for (SceneObject* d : doors)
      if (d->getComponent<MeshRenderer>()->enabled() || d->getComponent<BoxCollider>()->enabled()) return false;
    for (SceneObject* b : broken)
      if (!b->activeSelf()) return false;
    for (SceneObject* s : stops)
      if (s->activeSelf()) return false;
    return !attackVolume->activeSelf();
  }
};

// A room door takes 5 blows of 18, a wardrobe 6 of 15, each with the smash at the hit
// volume; one blow short leaves the door standing on one blow's health.
TEST(DoorHealthTest, TheLastBlowBreaksTheDoorOnceAndItsHealthObjectGoesAfterItsWait) {
  const struct {
    Breakable kind;
    int blows;
    bool breakDoorClearedAtOnce;
  } cases[] = {{Breakable::RoomDoor, 5, true}, {Breakable::Wardrobe, 6, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.blows);
    DoorRig r(c.kind);
    EXPECT_EQ(r.health->doorHealth, 90);
    for (int i = 1; i < c.blows; ++i) r.blow();
    EXPECT_EQ(r.health->doorHealth, r.row.blow);
    EXPECT_TRUE(r.intact());
    EXPECT_EQ(test::soundCount(r.w, "doorSmash"), c.blows - 1);
    for (const StartedSound& s : test::started(r.w)) EXPECT_EQ(s.position, r.volume.position());

    r.control.setActive(true);  // the player is in the wardrobe
    r.ai.breakDoor = true;      // the hunter stands at the door
    test::walkTo(r.w, r.hand, r.volume.position());
    EXPECT_EQ(r.health->doorHealth, 0);
    EXPECT_TRUE(r.health->doorDead);
    EXPECT_TRUE(r.broke());
    EXPECT_EQ(test::soundCount(r.w, "doorSmash"), c.blows + 1) << "the blow's and the break's";
    EXPECT_EQ(test::started(r.w).back().position, r.holder.position()) << "the break sounds at the health object";
    EXPECT_EQ(r.ai.breakDoor, !c.breakDoorClearedAtOnce);
    if (c.kind == Breakable::Wardrobe) EXPECT_FALSE(r.control.activeSelf()) << "the door control goes with it";

    // Still there until its wait is over; blows meanwhile only count and sound.
    test::walkTo(r.w, r.hand, {0, 1, -3});
    r.blow();
    EXPECT_EQ(r.health->doorHealth, -r.row.blow);
    EXPECT_EQ(test::soundCount(r.w, "doorSmash"), c.blows + 2);
    r.w.stepSeconds(r.row.goneAfter - 0.5);
    EXPECT_NE(r.w.engine().findAny("DoorHealth"), nullptr);
    if (c.kind == Breakable::Wardrobe) EXPECT_TRUE(r.ai.breakDoor);
    r.w.stepSeconds(0.6);
    EXPECT_FALSE(r.ai.breakDoor);
    EXPECT_EQ(r.w.engine().findAny("DoorHealth"), nullptr);
    EXPECT_TRUE(r.broke()) << "the broken door stays";
    EXPECT_EQ(test::soundCount(r.w, "doorSmash"), c.blows + 2) << "no second break";
  }
}

TEST(DoorHealthTest, AHandOfTheOtherKindOrAnyOtherObjectIsNoBlow) {
  for (Breakable kind : {Breakable::RoomDoor, Breakable::Wardrobe}) {
    DoorRig r(kind);
    const char* other = kind == Breakable::RoomDoor ? "monsterHand" : "monsterHandDoor";
    for (const char* tag : {other, "Enemy", "Player"}) {
      SCOPED_TRACE(tag);
      r.hand.setTag(tag);
      r.blow();
    }
    EXPECT_EQ(r.health->doorHealth, 90);
    EXPECT_EQ(test::soundCount(r.w, "doorSmash"), 0);
  }
}

// A door the scene gives as already broken, or one set to 0 after it broke, does not
// break again.
TEST(DoorHealthTest, ADeadDoorDoesNotBreakAgain) {
  DoorRig r(Breakable::RoomDoor);
  r.health->doorHealth = 0;
  r.health->doorDead = true;
  r.w.stepSeconds(3);
  EXPECT_TRUE(r.intact());
  EXPECT_EQ(test::soundCount(r.w, "doorSmash"), 0);
}

// The breaking wardrobe's own volume is its attack volume.
TEST(AttackVolumeTest, TheHunterEnteringSetsBreakDoorAndLeavingAnyVolumeClearsIt) {
  TestWorld w;
  AIfollow& ai = hunter(w);
  for (float x : {0.0f, 1.5f})
    test::triggerVolume(w, "DoorZone", {x, 0, 0}).addComponent<breakDoorTrigger>().monster = &ai.object();
  auto& garde = test::triggerVolume(w, "WardrobeZone", {0, 0, 10}).addComponent<gardeDoorHealth>();
  garde.monster = &ai.object();
  SceneObject& body = w.object("Body");
  body.setTag("Enemy");
  body.setPosition({0, 0, -10});
  SceneObject& p = w.object("Player");
  p.setTag("Player");
  p.setPosition({0, 0, -10});
  w.step();

  test::walkTo(w, p, {0, 0, 0});
  EXPECT_FALSE(ai.breakDoor) << "only the hunter strikes doors";
  test::walkTo(w, body, {0, 0, 0});
  EXPECT_TRUE(ai.breakDoor);
  test::walkTo(w, body, {0.75f, 0, 0});  // in both
  test::walkTo(w, body, {2, 0, 0});      // left the first, still in the second
  EXPECT_FALSE(ai.breakDoor);
  test::walkTo(w, body, {0, 0, 10});
  EXPECT_TRUE(ai.breakDoor);
  test::walkTo(w, body, {0, 0, -10});
  EXPECT_FALSE(ai.breakDoor);
}

TEST(DestroyDoorTest, TheFirstCallRemovesTheDoorAndLaterCallsAreSilent) {
  TestWorld w;
  SceneObject& parent = w.object("DoorParent");
  w.object("Leaf", &parent);
  auto& remover = w.object("Remover").addComponent<destroyDoor>();
  remover.doorParent = &parent;
  w.step();
  ASSERT_TRUE(remover.callOperation("doorTimer"));
  remover.callOperation("doorTimer");  // the same frame: already on its way out
  w.step();
  EXPECT_EQ(w.engine().findAny("DoorParent"), nullptr);
  EXPECT_EQ(w.engine().findAny("Leaf"), nullptr);
  remover.callOperation("doorTimer");  // long gone
  w.step();
  EXPECT_TRUE(w.problemLines().empty()) << w.problemLines().front();

  auto& unset = w.object("Unset").addComponent<destroyDoor>();
  EXPECT_THROW(unset.callOperation("doorTimer"), SceneError) << "a reference never set stays a scene error";
}

TEST(DoorSmashTest, LogsOnlyForTheSmashTag) {
  TestWorld w;
  test::triggerVolume(w, "Smash").addComponent<DoorSmash>();
  SceneObject& a = w.object("Debris");
  a.setTag("doorSmash");
  a.setPosition({0, 0, -5});
  SceneObject& b = w.object("Hand");
  b.setTag("monsterHandDoor");
  b.setPosition({0, 0, -5});
  w.step();
  test::walkTo(w, b, {0, 0, 0});
  EXPECT_EQ(w.loggedCount("Smash Door!!"), 0);
  test::walkTo(w, a, {0, 0, 0});
  EXPECT_EQ(w.loggedCount("Smash Door!!"), 1);
}

}  // namespace
}  // namespace hm
