// Doors, drawers and cupboard doors: the running clip becomes the busy tag and, after
// the kind's wait, the final tag; the ordinary door's walk-through rule; the one-way
// watchers; the cellar trigger and the wardrobe opener.
#include <gtest/gtest.h>

#include <optional>

#include "platform/nav/nav_mesh_obstacle.h"
#include "platform/physics/character_controller.h"
#include "world/door_cellar_closed.h"
#include "world/door_family.h"
#include "world/one_way_doors.h"
#include "world/open_garde_doors.h"
#include "world_kit.h"

namespace hm {
namespace {

using test::TestWorld;

// What a scene sees of one kind of door: its component, the bool that says it is open, the two
// clips, the two resting tags and the waits in seconds. The tests below run each row through the
// same steps.
struct DoorCase {
  const char* type;
  const char* flag;
  const char* openClip;
  const char* closeClip;
  const char* openTag;
  const char* closedTag;
  // Each wait counts from the frame that first sees the clip running to the frame that writes the
  // final tag.
  float openWait;
  float closeWait;
};

// Spelling and case matter. In the last row the clip is "dooropen" and the tag "doorOpen", while
// "dooropen" is also the open tag of the row above. The school door is the one kind whose two
// waits differ: 3 s to open and 1 s to close.
const DoorCase kDoors[] = {
    {"openCloseLodor", "lodaOpen", "LodaNyOpen", "LodaNyClose", "Lodaopen", "lodaclosed", 0.6f, 0.6f},
    {"openCloseHurtsLodor", "hurtsLodaOpen", "HurtsLodaOpen", "HurtsLodaClose", "hurtslodaopen", "hurtslodaclosed", 0.6f, 0.6f},
    {"openCloseBigHurtsLodor", "hurtsLodaOpen", "HurtsBigLodaOpen", "HurtsBigLodaClose", "hurtslodabigopen", "hurtslodabigclosed", 0.6f, 0.6f},
    {"openCloseDeskDoors", "deskDoorOpen", "DeskDoorOpenH", "DeskDoorCloseH", "deskdoorhopen", "deskdoorhclosed", 0.6f, 0.6f},
    {"openCloseDeskDoorsV", "deskDoorOpen", "DeskDoorOpenV", "DeskDoorCloseV", "deskdoorvopen", "deskdoorvclosed", 0.6f, 0.6f},
    {"openCloseMedicinDoorH", "medicinDoorOpen", "MedicinDoorOpenH", "MedicinDoorCloseH", "medicindoorhopen", "medicindoorhclosed", 0.6f, 0.6f},
    {"openCloseMedicinDoorV", "medicinDoorOpen", "MedicinDoorOpenV", "MedicinDoorCloseV", "medicindoorvopen", "medicindoorvclosed", 0.6f, 0.6f},
    {"openCloseKitchenDoor", "kitchenDoorOpen", "KitchenDoorOpen", "KitchenDoorClose", "kitchendooropen", "kitchendoorclosed", 0.6f, 0.6f},
    {"openCloseSchoolDoors", "schoolDoorOpen", "schoolDoor", "schoolDoorClose", "dooropen", "doorclosed", 3.0f, 1.0f},
    {"DoorOpenClosed", "doorOpen", "dooropen", "doorclosed", "doorOpen", "doorClosed", 1.0f, 1.0f},
};

// Reads a flag by its field name, so one test body can serve kinds whose flags are named
// differently. The cast holds only for bool fields. An unknown name fails the test and reads as
// false.
bool flagOf(Component& c, const char* name) {
  const FieldInfo* f = c.type().findField(name);
  EXPECT_NE(f, nullptr) << c.typeName() << " has no field " << name;
  return f && *static_cast<bool*>(f->address(c));
}

// Made by its scene name, as a scene file would.
Component& addByName(SceneObject& o, const char* type) {
  const ComponentType* t = ComponentRegistry::global().find(type);
  EXPECT_NE(t, nullptr) << type;
  return o.addComponent(*t);
}

// A shut door of the case's kind with both its clips.
struct ShutDoor {
  // The members refer to objects owned by the test world, so they must not be used after that
  // world is gone.
  SceneObject& door;
  Animation& anim;
  Component& comp;
};

// The tag is set by hand because the door component does not write one until a clip runs. The flag
// keeps its default, which stands for shut.
ShutDoor shutDoor(TestWorld& w, const DoorCase& c) {
  SceneObject& door = w.object("Door");
  door.setTag(c.closedTag);
  Animation& anim = test::playerWith(w, door, {c.openClip, c.closeClip}, 0.3f);
  return {door, anim, addByName(door, c.type)};
}

TEST(DoorFamilyTest, EveryKindIsBusyForItsWaitThenTakesItsTag) {
  for (const DoorCase& c : kDoors) {
    SCOPED_TRACE(c.type);
    // A fresh world for each kind keeps the tags, clips and running waits of one door away from
    // the next.
    TestWorld w;
    auto [door, anim, comp] = shutDoor(w, c);
    w.step();
    EXPECT_EQ(door.tag(), c.closedTag);  // nothing is written before a clip runs
    EXPECT_FALSE(flagOf(comp, c.flag));

    anim.play(c.openClip);
    // One frame is enough for the door to notice the clip: the busy tag and the flag change
    // together, well before the final tag.
    w.step();
    EXPECT_EQ(door.tag(), "Untagged");
    EXPECT_TRUE(flagOf(comp, c.flag));
    // The two steps bracket the wait. For a drawer with 0.6 s the tag is still busy after 0.5 s
    // and final after 0.65 s; for the opening school door the two moments are 2.9 s and 3.05 s.
    w.stepSeconds(c.openWait - 0.1);
    EXPECT_EQ(door.tag(), "Untagged");
    w.stepSeconds(0.15);
    EXPECT_EQ(door.tag(), c.openTag);

    anim.play(c.closeClip);
    w.step();
    // The flag drops as soon as closing starts, while the closed tag has to wait. In between, the
    // flag already says shut although the door is still busy.
    EXPECT_EQ(door.tag(), "Untagged");
    EXPECT_FALSE(flagOf(comp, c.flag));
    w.stepSeconds(c.closeWait - 0.1);
    EXPECT_EQ(door.tag(), "Untagged");
    w.stepSeconds(0.15);
    EXPECT_EQ(door.tag(), c.closedTag);
    w.stepSeconds(2);
    EXPECT_EQ(door.tag(), c.closedTag);  // one final tag per clip start
  }
}

// A door's stops hold agents back while it is shut: carved from the start, not from
// the moment a clip opens it, and again only once it has closed.
TEST(DoorFamilyTest, TheStopsAreCarvedWhileTheDoorIsShutAndAtRest) {
  for (const DoorCase& c : kDoors) {
    SCOPED_TRACE(c.type);
    TestWorld w;
    // The stop is made a child of the door, since the door is given no reference to it and has to
    // find it below itself.
    auto [door, anim, comp] = shutDoor(w, c);
    SceneObject& stopObject = w.object("DoorStop");
    stopObject.setParent(&door);
    NavMeshObstacle& stop = w.add<NavMeshObstacle>(stopObject);
    // With carving off beforehand, a carved stop after the first step can only be the door's
    // doing.
    stop.carving = false;  // the door decides
    w.step();
    EXPECT_TRUE(stop.isCarved());

    anim.play(c.openClip);
    w.step();
    EXPECT_FALSE(stop.isCarved());
    // This runs past the end of the opening wait, to show that an open door at rest leaves the way
    // free too, not just a moving one.
    w.stepSeconds(c.openWait + 0.1);
    EXPECT_FALSE(stop.isCarved());

    anim.play(c.closeClip);
    w.step();
    EXPECT_FALSE(stop.isCarved());
    // The stop returns with the closed tag, not with the flag, which is already false by now.
    // Agents can therefore still path through until the closing wait is over.
    w.stepSeconds(c.closeWait - 0.1);
    EXPECT_FALSE(stop.isCarved());
    w.stepSeconds(0.15);
    EXPECT_TRUE(stop.isCarved());
  }
  {
    TestWorld w;  // a door the scene leaves open
    SceneObject& drawer = w.object("Drawer");
    drawer.setTag("Lodaopen");
    test::playerWith(w, drawer, {"LodaNyOpen", "LodaNyClose"});
    // The open flag set by the scene decides here, as no clip has run. The obstacle sits on the
    // drawer itself this time, so the door must cover its own object as well as its children.
    w.add<openCloseLodor>(drawer).lodaOpen = true;
    NavMeshObstacle& stop = w.add<NavMeshObstacle>(drawer);
    w.step();
    EXPECT_FALSE(stop.isCarved());
  }
  TestWorld w;  // a stop hidden while its door opens is not carved when shown again
  auto [door, anim, comp] = shutDoor(w, kDoors[0]);
  SceneObject& stopObject = w.object("DoorStop");
  stopObject.setParent(&door);
  NavMeshObstacle& stop = w.add<NavMeshObstacle>(stopObject);
  w.step();
  // The stop is inactive for the whole opening, and 1 s is longer than the drawer's 0.6 s wait.
  // The door must reach stops that are switched off at the time, or this one would come back
  // carved and block an open door.
  stopObject.setActive(false);
  anim.play(kDoors[0].openClip);
  w.stepSeconds(1);
  stopObject.setActive(true);
  w.step();
  EXPECT_FALSE(stop.isCarved());
}

// The door table is what the tap, the scene checker and the automatic player read a
// tag by: each kind's own tags lead back to its row, and its component runs on it.
TEST(DoorTableTest, EveryStateTagOfEveryKindLooksUpToItsRowAndState) {
  for (const DoorRow& row : doorRows()) {
    SCOPED_TRACE(row.type().name);
    // Addresses are compared, so the lookup must return the very row in the table and not an equal
    // copy.
    EXPECT_EQ(&doorRow(row.kind), &row);
    const struct {
      const char* tag;
      DoorState state;
      const DoorRow* row;  // a busy tag names no kind
    } cases[] = {{row.closedTag, DoorState::Closed, &row},
                 {row.openTag, DoorState::Open, &row},
                 {row.busyTag, DoorState::Busy, nullptr},
                 {row.lockedTag, DoorState::Locked, &row}};
    for (const auto& c : cases) {
      if (!c.tag) continue;  // no locked door of this kind
      SCOPED_TRACE(c.tag);
      const std::optional<DoorTag> found = doorTagOf(c.tag);
      // The result is read on the next lines, so a tag without an entry has to end the test here.
      ASSERT_TRUE(found.has_value());
      EXPECT_EQ(found->state, c.state);
      EXPECT_EQ(found->row, c.row);
    }
    TestWorld w;
    SceneObject& door = w.object("Door");
    // The cast proves that the component type named in the row really is a two-way door, and the
    // check after it that the component works from this same row.
    auto* twoWay = dynamic_cast<TwoWayDoor*>(&door.addComponent(row.type()));
    ASSERT_NE(twoWay, nullptr);
    EXPECT_EQ(&twoWay->row(), &row);
  }
  // Tags that are no door's state, and the right words in the wrong case.
  for (const char* tag : {"garderob", "steeldoor", "steeldoorlocked", "benchlock", "lodaopen", "DoorClosed"})
    EXPECT_FALSE(doorTagOf(tag).has_value()) << tag;
}

TEST(DoorFamilyTest, AClipPlayingFromTheFirstFrameOpensAtOnce) {
  TestWorld w;
  SceneObject& drawer = w.object("Drawer");
  drawer.setTag("lodaclosed");
  Animation& anim = test::playerWith(w, drawer, {"LodaNyClose"});
  // The opening clip is the player's default and starts by itself, with no call to play. The door
  // must pick it up on its very first frame and must not take it for the state it was left in.
  anim.clip = &test::animClip(w, "LodaNyOpen");
  anim.playAutomatically = true;
  auto& d = drawer.addComponent<openCloseLodor>();
  w.step();
  EXPECT_TRUE(d.lodaOpen);
  EXPECT_EQ(drawer.tag(), "Untagged");
  // 0.7 s is just past the drawer's wait of 0.6 s, so the automatic start leads to the same final
  // tag as a tap would.
  w.stepSeconds(0.7);
  EXPECT_EQ(drawer.tag(), "Lodaopen");
}

TEST(DoorFamilyTest, ADoorSwitchedOffMidwayKeepsItsBusyTag) {
  TestWorld w;
  SceneObject& drawer = w.object("Drawer");
  drawer.setTag("lodaclosed");
  test::playerWith(w, drawer, {"LodaNyOpen", "LodaNyClose"}).play("LodaNyOpen");
  drawer.addComponent<openCloseLodor>();
  // This one frame starts the wait; the drawer is then switched off with most of its 0.6 s still
  // to run.
  w.step();
  drawer.setActive(false);
  w.stepSeconds(1);
  drawer.setActive(true);
  // Both the second spent switched off and the second after it are longer than the wait. The tag
  // stays busy, so switching off drops the wait for good: it neither runs on in the background nor
  // resumes.
  w.stepSeconds(1);
  EXPECT_EQ(drawer.tag(), "Untagged");
}

TEST(DoorFamilyTest, ADoorWithoutAnimationPlayerIsASceneErrorEveryFrame) {
  TestWorld w;
  SceneObject& door = w.object("Door");
  door.setTag("doorclosed");
  door.addComponent<openCloseSchoolDoors>();
  // Each frame reports the missing player again and the scene keeps running, so three steps give
  // three errors. The tag is left as the scene set it.
  w.step(3);
  EXPECT_EQ(door.tag(), "doorclosed");
  int errors = 0;
  // A line counts only if it names both the object and the missing component, which is what
  // someone needs to find the mistake in a scene.
  for (const std::string& l : w.logLines())
    if (l.find("Door") != std::string::npos && l.find("Animation") != std::string::npos) ++errors;
  EXPECT_EQ(errors, 3);
}

// While the ordinary door swings the player passes through it; at rest, whoever
// enters next collides with it again.
TEST(SchoolDoorTest, MovingDoorsLetOnlyThePlayerThroughAndRestingDoorsBlockAgain) {
  TestWorld w;
  SceneObject& door = w.object("Door");
  door.setTag("doorclosed");
  Animation& anim = test::playerWith(w, door, {"schoolDoor", "schoolDoorClose"});
  // The door carries two colliders: the thin solid leaf that blocks, and a trigger volume around
  // it that notices who enters. Collisions are switched off between the leaf and the player's
  // body, so the volume keeps working.
  auto& leaf = door.addComponent<BoxCollider>();
  leaf.size = {1, 2, 0.1f};
  auto& volume = door.addComponent<BoxCollider>();
  volume.isTrigger = true;
  volume.size = {2, 2, 2};
  auto& d = door.addComponent<openCloseSchoolDoors>();
  SceneObject& player = w.object("Player");
  player.setTag("Player");
  player.setPosition({0, 0, -5});
  auto& body = player.addComponent<CharacterController>();
  SceneObject& monster = w.object("Monster");
  monster.setTag("Enemy");
  monster.setPosition({0, 0, 5});
  auto& monsterBody = monster.addComponent<SphereCollider>();
  PhysicsWorld& physics = PhysicsWorld::of(w.engine());
  w.step();

  anim.play("schoolDoor");
  w.step();
  ASSERT_TRUE(d.DoorMoving);
  // The monster enters while the door is moving, which is the moment that would let the player
  // through, and still collides with the leaf.
  test::walkTo(w, monster, {0, 0, 0.5f});
  EXPECT_FALSE(physics.isIgnoringCollision(leaf, monsterBody));
  // The volume reaches from z = -1 to z = 1, so -0.5 is inside it and the start at -5 well
  // outside. The entry itself is what makes the pair ignore each other.
  test::walkTo(w, player, {0, 0, -0.5f});
  EXPECT_TRUE(physics.isIgnoringCollision(leaf, body));

  w.stepSeconds(3);
  EXPECT_FALSE(d.DoorMoving);
  EXPECT_EQ(door.tag(), "dooropen");
  EXPECT_TRUE(physics.isIgnoringCollision(leaf, body));  // until someone enters again
  // Walking out and back in gives a new entry. With the door at rest, that entry turns the
  // collision on again; coming to rest alone did not.
  test::walkTo(w, player, {0, 0, -5});
  test::walkTo(w, player, {0, 0, -0.5f});
  EXPECT_FALSE(physics.isIgnoringCollision(leaf, body));
}

TEST(OneWayDoorTest, TheFirstSightOfTheClipTakesTheTagForGood) {
  struct Case {
    const char* type;
    const char* clip;
  };
  // GardeDoorOpen appears twice because it watches for two clips, one for each leaf, and either
  // one must be enough.
  const Case cases[] = {{"DoorOpenClosedSkop", "OpenDoor"}, {"DrawerOpen", "openDrawer"},
                        {"GardeDoorOpen", "openH"}, {"GardeDoorOpen", "openV"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.clip);
    TestWorld w;
    SceneObject& door = w.object("Door");
    door.setTag("doorClosed");
    Animation& anim = test::playerWith(w, door, {c.clip});
    addByName(door, c.type);
    // Three frames without a clip must change nothing, so the busy tag below is known to come from
    // the clip.
    w.step(3);
    EXPECT_EQ(door.tag(), "doorClosed");
    anim.play(c.clip);
    w.step();
    EXPECT_EQ(door.tag(), "Untagged");
    // The component was added last, so it is at the back of the list. All three types use the same
    // field name for their flag.
    EXPECT_TRUE(flagOf(*door.components().back(), "doorOpen"));
    // A tag given later stays, whatever runs.
    door.setTag("garderob");
    anim.play(c.clip);
    w.step(3);
    EXPECT_EQ(door.tag(), "garderob");
  }
}

TEST(OneWayDoorTest, TheWardrobeClipClearsBothLeavesOnce) {
  TestWorld w;
  SceneObject& wardrobe = w.object("Wardrobe");
  SceneObject& left = w.object("LeafV");
  SceneObject& right = w.object("LeafH");
  left.setTag("garderob");
  right.setTag("garderob");
  // The clip plays on the wardrobe while the tags belong to two other objects, so the component
  // watches one object and writes to the leaves it refers to.
  Animation& anim = test::playerWith(w, wardrobe, {"openDoor"});
  auto& g = wardrobe.addComponent<GarderobOpen>();
  g.doorV = &left;
  g.doorH = &right;
  anim.play("openDoor");
  w.step();
  EXPECT_EQ(left.tag(), "Untagged");
  EXPECT_EQ(right.tag(), "Untagged");
  EXPECT_TRUE(g.doorVopen && g.doorHopen);
  // A new tag and a second run of the clip show that the clearing is done once: with both flags
  // set, the leaf keeps what it is given.
  left.setTag("garderob");
  anim.play("openDoor");
  w.step();
  EXPECT_EQ(left.tag(), "garderob");
}

TEST(DoorCellarTest, OnlyThePlayersFirstEntrySlamsTheDoor) {
  TestWorld w;
  SceneObject& cellarDoor = w.object("CellarDoor");
  Animation& anim = test::playerWith(w, cellarDoor, {"DoorCloseCellar"});
  SceneObject& trigger = w.object("CellarTrigger");
  trigger.setPosition({3, 0, 0});
  trigger.addComponent<BoxCollider>().isTrigger = true;
  auto& c = trigger.addComponent<DoorCellarClosed>();
  c.animationHolder = &cellarDoor;
  c.doorClosedLjud = &test::soundClip(w, "slam");
  SceneObject& monster = w.object("Monster");
  monster.setTag("Enemy");
  SceneObject& player = w.object("Player");
  player.setTag("Player");
  player.setPosition({-5, 0, 0});
  w.step();

  // The monster reaches the same spot first. It must neither slam the door nor use up the trigger,
  // or the player's entry below would do nothing.
  test::walkTo(w, monster, {3, 0, 0});
  EXPECT_FALSE(anim.isPlaying("DoorCloseCellar"));
  EXPECT_EQ(test::soundCount(w, "slam"), 0);

  test::walkTo(w, player, {3, 0, 0});
  EXPECT_TRUE(anim.isPlaying("DoorCloseCellar"));
  // Exactly one sound must exist before the last one is read. It plays at the trigger, (3, 0, 0),
  // and not at the door that moves.
  ASSERT_EQ(test::soundCount(w, "slam"), 1);
  EXPECT_EQ(test::started(w).back().position, Vec3(3, 0, 0));
  // The trigger object is removed by the first entry, so there is nothing left for a second one to
  // set off.
  EXPECT_EQ(w.engine().findAny("CellarTrigger"), nullptr);
}

// The component sits on a separate control object and plays the clip on the wardrobe through its
// reference. The operation is called by name, as a scene binding would, and the clip is running at
// once, without a step.
TEST(OpenGardeDoorsTest, TheBoundOperationPlaysTheWardrobeClip) {
  TestWorld w;
  SceneObject& wardrobe = w.object("Wardrobe");
  Animation& anim = test::playerWith(w, wardrobe, {"gardeOpen"});
  SceneObject& control = w.object("Control");
  auto& o = control.addComponent<OpenGardeDoors>();
  o.animationHolder = &wardrobe;
  EXPECT_TRUE(o.callOperation("openDoors"));
  EXPECT_TRUE(anim.isPlaying("gardeOpen"));
}

}  // namespace
}  // namespace hm
