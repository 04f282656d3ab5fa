// The scene checker on hiding places and breakable doors: holders that lack what is
// called on them, volumes nothing can enter, a door control shown from the start and
// health objects that hold their own doors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/ai_follow.h"
#include "platform/nav/nav_mesh_obstacle.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene_check.h"
#include "world/door_break.h"
#include "world/door_health.h"
#include "world/hiding_volumes.h"
#include "world/hiding_wardrobe.h"
#include "world_kit.h"

namespace hm {
namespace {

using test::joined;
using test::TestWorld;

// The checker's lines about the components of this family (other components of the
// fixture, such as the hunter's own references, are not what these tests are about).
std::vector<std::string> problems(TestWorld& w) {
  // Only lines that begin with one of these component names are kept. A new component of this
  // family must be added here, or its problems would be dropped and the tests would pass without
  // seeing them.
  static const char* const mine[] = {"HidingTrigger", "gardeTriggerScript", "klickGardeCloseButton", "gardeOpenClosed",
                                     "DoorHealth",    "gardeDoorHealth",    "MonsterHandHitDoor",    "monsterHandHitGardeDoor",
                                     "breakDoorTrigger", "destroyDoor",     "DoorSmash"};
  std::vector<std::string> out;
  runStaticSceneChecks(w.engine(), [&](const std::string& p) {
    // rfind with position 0 tests for a prefix. The added space makes the whole name count, so
    // \"DoorHealth \" does not match a longer name that merely starts the same way. The return
    // leaves the callback once a line is kept, so no line is stored twice.
    for (const char* m : mine)
      if (p.rfind(std::string(m) + " ", 0) == 0) {
        out.push_back(p);
        return;
      }
  });
  return out;
}

// Every volume gets the same place and size, since these tests are about how the objects are wired
// and not about who walks into them.
SceneObject& trigger(TestWorld& w, const std::string& name, SceneObject* parent = nullptr) {
  return test::triggerVolume(w, name, {0, 0, 0}, {1, 1, 1}, parent);
}

SceneObject& tagged(TestWorld& w, const std::string& name, const char* tag) {
  SceneObject& o = w.object(name);
  o.setTag(tag);
  return o;
}

// A room door and a wardrobe set up as a level should: every check passes.
struct GoodLevel {
  TestWorld w;
  SceneObject& monster = tagged(w, "Monster", "Enemy");
  SceneObject& wardrobe = w.object("Wardrobe");
  SceneObject& control = w.object("CloseGardeDoors");
  // The room door's health sits on a plain object, while the wardrobe's below sits on a trigger
  // volume. The checker asks for a trigger collider on gardeDoorHealth and accepts DoorHealth
  // without one.
  SceneObject& roomHealth = w.object("RoomDoorHealth");
  SceneObject& gardeHealth = trigger(w, "WardrobeHealth");
  DoorHealth* room = nullptr;
  gardeDoorHealth* garde = nullptr;
  klickGardeCloseButton* button = nullptr;
  gardeTriggerScript* inside = nullptr;

  GoodLevel() {
    // The component has to be present, because the monster references are checked for it, but it
    // can be switched off. That keeps the hunter still when a test steps the world.
    monster.addComponent<AIfollow>().setEnabled(false);
    tagged(w, "Player", "Player");
    tagged(w, "Hand", "monsterHand");
    tagged(w, "HandDoor", "monsterHandDoor");
    AudioClip& sound = test::soundClip(w, "sound");

    // Both clips are needed: a wardrobe whose Animation lacks \"gardeClosed\" is reported through
    // the button that refers to it.
    test::playerWith(w, wardrobe, {"gardeOpen", "gardeClosed"});
    auto& tags = wardrobe.addComponent<gardeOpenClosed>();
    tags.doorH = &w.object("DoorH", &wardrobe);
    tags.doorV = &w.object("DoorV", &wardrobe);
    tags.gardeDoorOpen = tags.gardeDoorClosed = &sound;
    button = &control.addComponent<klickGardeCloseButton>();
    button->gardeDoors = &wardrobe;
    // Must be off in a correct level, as the checker reports a close button that is active from
    // the start.
    control.setActive(false);
    inside = &trigger(w, "Inside", &wardrobe).addComponent<gardeTriggerScript>();
    inside->closeGardeDoors = &control;
    inside->monster = &monster;
    // The holder must carry both gardeOpenClosed and an Animation, and the wardrobe was given the
    // two above.
    inside->triggerHolder = &wardrobe;
    trigger(w, "Curtain").addComponent<HidingTrigger>().monster = &monster;

    room = &roomHealth.addComponent<DoorHealth>();
    room->doorSmashLjud = &sound;
    room->monster = &monster;
    // The door and the broken door are made without a parent, so they stay when the health object
    // destroys itself.
    room->door = &w.object("Door");
    room->brokenDoor = &w.object("BrokenDoor");
    room->DoorStop = &stop("DoorStop");
    room->Trigger = &trigger(w, "DoorZone");
    room->Trigger->addComponent<breakDoorTrigger>().monster = &monster;
    auto& hit = trigger(w, "DoorHit").addComponent<MonsterHandHitDoor>();
    hit.doorSmashLjud = &sound;
    hit.doorHealthHolder = &roomHealth;

    garde = &gardeHealth.addComponent<gardeDoorHealth>();
    garde->doorSmashLjud = &sound;
    garde->monster = &monster;
    // The same two doors that the wardrobe's own script uses. They are children of the wardrobe
    // and not of the health object, which keeps them clear of the check on doors held under it.
    garde->door1 = tags.doorH.get();
    garde->door2 = tags.doorV.get();
    garde->brokenDoor1 = &w.object("BrokenDoorH");
    garde->brokenDoor2 = &w.object("BrokenDoorV");
    garde->DoorStop1 = &stop("WardrobeStop1");
    garde->DoorStop2 = &stop("WardrobeStop2");
    garde->Trigger = &w.object("WardrobeZone");
    garde->closeGardeDoors = &control;
    auto& gardeHit = trigger(w, "WardrobeHit").addComponent<monsterHandHitGardeDoor>();
    gardeHit.doorSmashLjud = &sound;
    gardeHit.doorHealthHolder = &gardeHealth;
    trigger(w, "Smash").addComponent<DoorSmash>();
    w.object("Remover").addComponent<destroyDoor>().doorParent = &w.object("Old Door");
  }
  // A door stop: the box that keeps the hunter out of the doorway sits on a child.
  SceneObject& stop(const std::string& name) {
    SceneObject& o = w.object(name);
    // With the obstacle on a child, the good level also shows that the checker looks below the
    // stop itself and not only at its own components.
    w.object("Box", &o).addComponent<NavMeshObstacle>();
    return o;
  }
};

// The baseline for the tests below: since the untouched level gives no lines, whatever they see
// comes from the one thing they changed.
TEST(HidingSceneChecksTest, ALevelSetUpAsItShouldPasses) {
  GoodLevel l;
  EXPECT_EQ(problems(l.w), std::vector<std::string>{}) << joined(problems(l.w));
}

// Six references are pointed at the wrong objects, and seven lines come back, because a
// triggerHolder without gardeOpenClosed and without an Animation is named once for each.
TEST(HidingSceneChecksTest, HoldersWithoutWhatIsCalledOnThemAreNamed) {
  GoodLevel l;
  SceneObject& bare = l.w.object("Bare");
  l.inside->monster = &bare;
  l.inside->closeGardeDoors = &bare;
  l.inside->triggerHolder = &bare;
  l.button->gardeDoors = &l.w.object("No Clips");
  auto& noClips = l.button->gardeDoors->addComponent<gardeOpenClosed>();
  // Doors and sounds are filled in so that the missing clip is the only thing wrong with this
  // wardrobe.
  noClips.doorH = noClips.doorV = &bare;
  noClips.gardeDoorOpen = noClips.gardeDoorClosed = &test::soundClip(l.w, "sound");
  test::playerWith(l.w, *l.button->gardeDoors, {"gardeOpen"});
  l.room->monster = &bare;
  for (MonsterHandHitDoor* h : l.w.engine().findAny("DoorHit")->getComponents<MonsterHandHitDoor>())
    h->doorHealthHolder = &l.gardeHealth;  // the wardrobe's health, not a room door's
  const std::vector<std::string> expected = {
      "gardeTriggerScript on \"Wardrobe/Inside\": 'monster' names \"Bare\", which has no AIfollow",
      "gardeTriggerScript on \"Wardrobe/Inside\": 'closeGardeDoors' names \"Bare\", which has no klickGardeCloseButton",
      "gardeTriggerScript on \"Wardrobe/Inside\": 'triggerHolder' names \"Bare\", which has no gardeOpenClosed",
      "gardeTriggerScript on \"Wardrobe/Inside\": 'triggerHolder' names \"Bare\", which has no Animation for the "
      "wardrobe's doors",
      "DoorHealth on \"RoomDoorHealth\": 'monster' names \"Bare\", which has no AIfollow",
      "klickGardeCloseButton on \"CloseGardeDoors\": 'gardeDoors' names \"No Clips\", whose Animation has no clip "
      "\"gardeClosed\"",
      "MonsterHandHitDoor on \"DoorHit\": 'doorHealthHolder' names \"WardrobeHealth\", which has no DoorHealth",
  };
  std::vector<std::string> p = problems(l.w);
  // Both lists are sorted, so the order in which the checker visits components does not matter,
  // while a missing, extra or doubled line still fails the comparison.
  std::sort(p.begin(), p.end());
  std::vector<std::string> want = expected;
  std::sort(want.begin(), want.end());
  EXPECT_EQ(p, want) << joined(p);
}

TEST(HidingSceneChecksTest, VolumesWithoutATriggerAndAControlShownFromTheStartAreNamed) {
  GoodLevel l;
  // Two ways to lose a trigger, with the same message expected: here the collider stays but turns
  // solid, and on the wardrobe's health object it is removed altogether.
  l.w.engine().findAny("Curtain")->getComponent<BoxCollider>()->isTrigger = false;
  l.w.engine().destroy(*l.gardeHealth.getComponent<BoxCollider>());
  // Lets the removal of the collider take effect before the checker runs. The control is switched
  // on only after this step, so its script gets no frame in which to act.
  l.w.step();
  l.control.setActive(true);
  const std::vector<std::string> expected = {
      "HidingTrigger on \"Curtain\" has no trigger collider, so nothing ever enters it",
      "gardeDoorHealth on \"WardrobeHealth\" has no trigger collider, so nothing ever enters it",
      "klickGardeCloseButton on \"CloseGardeDoors\" is active at the start; it must be shown only while the player "
      "is in the wardrobe, or every touch anywhere works the wardrobe's doors",
  };
  EXPECT_EQ(problems(l.w), expected) << joined(problems(l.w));
}

TEST(HidingSceneChecksTest, ADoorStopWithoutANavigationObstacleIsNamed) {
  GoodLevel l;
  // One stop is replaced by an object that never had an obstacle, the other loses the child that
  // carried it. The wardrobe's first stop is left whole and must not be named.
  l.room->DoorStop = &l.w.object("Bare Stop");
  l.w.engine().destroy(*l.garde->DoorStop2->findChild("Box"));
  l.w.step();
  const std::vector<std::string> expected = {
      "DoorHealth on \"RoomDoorHealth\": 'DoorStop' names \"Bare Stop\", which has no NavMeshObstacle: nothing keeps "
      "the hunter out of the doorway, so it walks through the shut door instead of breaking it",
      "gardeDoorHealth on \"WardrobeHealth\": 'DoorStop2' names \"WardrobeStop2\", which has no NavMeshObstacle: "
      "nothing keeps the hunter out of the doorway, so it walks through the shut door instead of breaking it",
  };
  EXPECT_EQ(problems(l.w), expected) << joined(problems(l.w));
}

// The health object destroys itself shortly after the break; doors under it would go.
TEST(HidingSceneChecksTest, AHealthObjectAboveItsOwnDoorsIsNamedWithTheReason) {
  // The room's door is put directly under its health object and the broken door under that door,
  // so the second case is two levels deep and proves that the checker follows the whole chain of
  // parents. For the wardrobe only brokenDoor2 is moved, and its other three doors must draw no
  // line.
  GoodLevel l;
  l.room->door->setParent(&l.roomHealth);
  l.room->brokenDoor->setParent(l.room->door.get());
  l.garde->brokenDoor2->setParent(&l.gardeHealth);
  // The reason differs with the field: a whole door would be lost along with the health object, a
  // broken one would leave the doorway empty. The delay differs too, 2 s for a room door and 1.7 s
  // for a wardrobe.
  const std::vector<std::string> expected = {
      "DoorHealth on \"RoomDoorHealth\" holds 'door' \"RoomDoorHealth/Door\" under it: the health object destroys "
      "itself and everything under it 2 s after the door breaks, and the door would go with it; put the door "
      "beside the health object, not under it",
      "DoorHealth on \"RoomDoorHealth\" holds 'brokenDoor' \"RoomDoorHealth/Door/BrokenDoor\" under it: the health "
      "object destroys itself and everything under it 2 s after the door breaks, so the broken door would vanish "
      "and leave the doorway empty; put the door beside the health object, not under it",
      "gardeDoorHealth on \"WardrobeHealth\" holds 'brokenDoor2' \"WardrobeHealth/BrokenDoorV\" under it: the "
      "health object destroys itself and everything under it 1.7 s after the door breaks, so the broken door would "
      "vanish and leave the doorway empty; put the door beside the health object, not under it",
  };
  EXPECT_EQ(problems(l.w), expected) << joined(problems(l.w));
}

}  // namespace
}  // namespace hm
