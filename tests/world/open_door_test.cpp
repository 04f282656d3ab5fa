// The general tap: which clip and sound each tag calls for, the busy doors, keys on
// locked doors, the steel door and bench lock going inert, and which touches count.
#include <gtest/gtest.h>

#include "platform/scene/scene_check_registry.h"
#include "platform/ui/graphic.h"
#include "world/counters.h"
#include "world/door_family.h"
#include "world/open_door.h"
#include "world_kit.h"

namespace hm {
namespace {

using test::TestWorld;

// Every sound field of OpenDoor gets a clip named after the field, so a wrong field
// shows up as a wrong name.
const char* const kSoundFields[] = {
    "schoolDoorOpen", "schoolDoorClose", "schoolDoorLocked", "schoolDoorUnlocked", "steelDoorOpen",
    "steelDoorLocked", "benchLockOpen", "lodaOpen", "lodaClose", "deskDoorOpen", "deskDoorClose",
    "hurtsLodaOpen", "hurtsLodaClose", "medicinDoorOpen", "medicinDoorClose", "kitchenDoorOpen",
    "kitchenDoorClose"};

// A tapper with all its sounds, a key counter and three notices. The OpenDoor sits on an object of
// its own, apart from the camera and from the things that are tapped.
struct TapRig {
  TestWorld w;
  SceneObject& camera = test::mainCamera(w);
  SceneObject& tapper = w.object("Tapper");
  SceneObject& keyHolder = w.object("Keys");
  SceneObject& oneKeyUsed = w.object("OneKeyUsed");
  SceneObject& doorLocked = w.object("DoorLocked");
  SceneObject& sparkle = w.object("TeddySparkle");
  OpenDoor* tap = nullptr;
  CountKeys* keys = nullptr;

  TapRig() {
    // A place that no camera or door in these tests is given, so a sound's position shows that it
    // was started at the tapper.
    tapper.setPosition({1, 2, 3});
    tap = &tapper.addComponent<OpenDoor>();
    // Fills the fields by name through the type description. The cast is unchecked, so every name
    // in kSoundFields must be an AudioClip reference of OpenDoor.
    for (const char* f : kSoundFields)
      *static_cast<Ref<AudioClip>*>(tap->type().findField(f)->address(*tap)) = &test::soundClip(w, f);
    keys = &keyHolder.addComponent<CountKeys>();
    keys->keyText = &keyHolder.addComponent<Text>();
    tap->keyCounter = &keyHolder;
    tap->oneKeyUsedSkylt = &oneKeyUsed;
    tap->doorLockedSkylt = &doorLocked;
    tap->teddySparkle = &sparkle;
    // All three start hidden, so a notice found active later was shown by the tap.
    for (SceneObject* n : {&oneKeyUsed, &doorLocked, &sparkle}) n->setActive(false);
  }
  // A tappable object holding the clips, `distance` ahead.
  SceneObject& thing(const std::string& tag, std::initializer_list<std::string> clips, float distance = 2,
                     const std::string& name = "Thing") {
    // The object gets clips but no door component. Its clip will play, yet an ordinary door or
    // drawer keeps its tag unless the test adds the component that changes it.
    SceneObject& o = test::tappable(w, name, tag, distance);
    test::playerWith(w, o, clips);
    return o;
  }
  Animation& anim(SceneObject& o) { return *o.getComponent<Animation>(); }
  // The names of all sounds since the rig was built, in the order they started. The list is not
  // emptied between taps, so a size that stays the same means that the last tap was silent.
  std::vector<std::string> sounds() {
    std::vector<std::string> out;
    for (const StartedSound& s : test::started(w)) out.push_back(s.clip);
    return out;
  }
};

// The left and right doors share one sound, and so do the small and big "hurts" drawers, so the
// clip and the sound are both checked. Tags are matched with their exact case: "Lodaopen" has a
// capital where "lodaclosed" has none.
TEST(OpenDoorTest, EachTagPlaysItsClipAndSoundAtTheTapper) {
  struct Case {
    const char* tag;
    const char* clip;
    const char* sound;
  };
  const Case cases[] = {
      {"doorclosed", "schoolDoor", "schoolDoorOpen"},
      {"dooropen", "schoolDoorClose", "schoolDoorClose"},
      {"lodaclosed", "LodaNyOpen", "lodaOpen"},
      {"Lodaopen", "LodaNyClose", "lodaClose"},
      {"deskdoorhclosed", "DeskDoorOpenH", "deskDoorOpen"},
      {"deskdoorhopen", "DeskDoorCloseH", "deskDoorClose"},
      {"deskdoorvclosed", "DeskDoorOpenV", "deskDoorOpen"},
      {"deskdoorvopen", "DeskDoorCloseV", "deskDoorClose"},
      {"hurtslodaclosed", "HurtsLodaOpen", "hurtsLodaOpen"},
      {"hurtslodaopen", "HurtsLodaClose", "hurtsLodaClose"},
      {"hurtslodabigclosed", "HurtsBigLodaOpen", "hurtsLodaOpen"},
      {"hurtslodabigopen", "HurtsBigLodaClose", "hurtsLodaClose"},
      {"medicindoorhclosed", "MedicinDoorOpenH", "medicinDoorOpen"},
      {"medicindoorhopen", "MedicinDoorCloseH", "medicinDoorClose"},
      {"medicindoorvclosed", "MedicinDoorOpenV", "medicinDoorOpen"},
      {"medicindoorvopen", "MedicinDoorCloseV", "medicinDoorClose"},
      {"kitchendoorclosed", "KitchenDoorOpen", "kitchenDoorOpen"},
      {"kitchendooropen", "KitchenDoorClose", "kitchenDoorClose"},
      {"steeldoor", "openSteelDoor", "steelDoorOpen"},
      {"benchlock", "OpenBenchLock", "benchLockOpen"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    TapRig r;
    SceneObject& o = r.thing(c.tag, {c.clip});
    test::tapAhead(r.w);
    EXPECT_TRUE(r.anim(o).isPlaying(c.clip));
    // Comparing the whole list also rules out a second sound, and as an ASSERT it guards the
    // front() calls that follow.
    ASSERT_EQ(r.sounds(), std::vector<std::string>{c.sound});
    EXPECT_EQ(test::started(r.w).front().kind, StartedSound::Kind::AtPoint);
    EXPECT_EQ(test::started(r.w).front().position, Vec3(1, 2, 3));
  }
}

// A tappable object of this tag whose animation player holds the clips as a scene
// gives them (the scene checker reads the scene's list).
SceneObject& sceneDoor(TapRig& r, const char* tag, const DoorRow& row) {
  SceneObject& o = test::tappable(r.w, "Door", tag);
  auto& anim = o.addComponent<Animation>();
  // Nothing may play by itself, or a running clip would prove nothing about the tap.
  anim.playAutomatically = false;
  anim.clips = {&test::animClip(r.w, row.openClip), &test::animClip(r.w, row.closeClip)};
  return o;
}

// The problems the scene checker's tap check finds on this world.
std::vector<std::string> tapCheckProblems(Engine& e) {
  // Picks the check by its registered name. If no check had that name the list would be empty, and
  // the door table test would notice, since it expects one problem for each tapped row before the
  // component is added.
  std::vector<std::string> out;
  for (const SceneCheck& c : SceneCheckRegistry::global().checks())
    if (c.name == "tapped objects") c.run(e, [&](const std::string& p) { out.push_back(p); });
  return out;
}

// For every row of the door table: a tap on its closed tag starts the clip that the
// row's component turns into the open tag, and the scene checker asks for that same
// component on an object of the tag. The hunter's route doors are left alone by both.
TEST(DoorTableTest, ATapOnEachClosedTagMovesTheComponentTheCheckerAsksFor) {
  for (const DoorRow& row : doorRows()) {
    SCOPED_TRACE(row.type().name);
    // False for the hunter's route doors. For those the expectations turn round: no problem
    // reported, no clip started, no clip known for either tag, and the tag left as it was.
    const bool tapped = tapMoves(row.kind);
    {
      TapRig r;
      SceneObject& door = sceneDoor(r, row.closedTag, row);
      // Asked before the component is added, so a row that taps can move must bring exactly one
      // complaint, naming the missing type.
      const std::vector<std::string> problems = tapCheckProblems(r.w.engine());
      const std::string missing = std::string("has no ") + row.type().name + " to turn its clips";
      ASSERT_EQ(problems.size(), tapped ? 1u : 0u) << ::testing::PrintToString(problems);
      if (tapped) EXPECT_NE(problems[0].find(missing), std::string::npos) << problems[0];

      // Adding the type that the message named must silence the checker and also make the tap
      // work. That ties the checker, the tap and the component to the same row.
      door.addComponent(row.type());
      EXPECT_TRUE(tapCheckProblems(r.w.engine()).empty());
      test::tapAhead(r.w);
      EXPECT_EQ(r.anim(door).isPlaying(row.openClip), tapped);
      // tapClip is asked by tag alone, without an object, and gives null for a tag that taps do
      // not work.
      EXPECT_EQ(tapClip(row.closedTag), tapped ? row.openClip : nullptr);
      EXPECT_EQ(tapClip(row.openTag), tapped ? row.closeClip : nullptr);
      // The continue leaves the whole row, so a route door is not tried with a key further down
      // either.
      if (!tapped) {
        EXPECT_EQ(door.tag(), row.closedTag);
        continue;
      }
      // The busy tag is there as soon as the tap has been handled. The open tag comes only after
      // the row's wait, and the extra 0.1 s lets that wait run out. Closing then takes the door
      // back to the tag it began with.
      EXPECT_EQ(door.tag(), row.busyTag);
      r.w.stepSeconds(row.openWait + 0.1);
      EXPECT_EQ(door.tag(), row.openTag);
      test::tapAhead(r.w);
      EXPECT_TRUE(r.anim(door).isPlaying(row.closeClip));
      r.w.stepSeconds(row.closeWait + 0.1);
      EXPECT_EQ(door.tag(), row.closedTag);
    }
    // The rig is a new one because the door above has already been opened and shut. One key is
    // just enough, and after the wait the door must carry the same open tag as one that was never
    // locked.
    if (row.lockedTag) {  // a key opens it with the row's own open clip
      TapRig r;
      r.keys->keys = 1;
      SceneObject& door = sceneDoor(r, row.lockedTag, row);
      door.addComponent(row.type());
      EXPECT_TRUE(tapCheckProblems(r.w.engine()).empty());
      test::tapAhead(r.w);
      EXPECT_TRUE(r.anim(door).isPlaying(row.openClip));
      r.w.stepSeconds(row.openWait + 0.1);
      EXPECT_EQ(door.tag(), row.openTag);
    }
  }
}

// Most of these differ from a working tag only in case. The object holds clips of both a door and
// a drawer, so a loose match would have something to play and would be seen.
TEST(OpenDoorTest, UnknownAndBusyTagsAndOtherCaseDoNothing) {
  for (const char* tag : {"Untagged", "doorOpen", "doorClosed", "garderob", "DoorClosed", "lodaopen"}) {
    SCOPED_TRACE(tag);
    TapRig r;
    SceneObject& o = r.thing(tag, {"schoolDoor", "LodaNyOpen", "LodaNyClose"});
    test::tapAhead(r.w);
    EXPECT_FALSE(r.anim(o).isPlaying());
    EXPECT_TRUE(r.sounds().empty());
  }
}

// The times fix the opening wait between two points: the drawer is still busy when tapped 0.3 s
// after the first tap, and carries its open tag after 0.3 s more.
TEST(OpenDoorTest, ADrawerIsBusyForItsWaitAndATapThenDoesNothing) {
  TapRig r;
  SceneObject& drawer = r.thing("lodaclosed", {"LodaNyOpen", "LodaNyClose"});
  auto& d = drawer.addComponent<openCloseLodor>();
  test::tapAhead(r.w);
  EXPECT_EQ(drawer.tag(), "Untagged");
  // The flag turns at the start of the movement, while the tag follows at its end.
  EXPECT_TRUE(d.lodaOpen);
  r.w.stepSeconds(0.3);
  test::tapAhead(r.w);  // busy: no close clip, no sound
  EXPECT_FALSE(r.anim(drawer).isPlaying("LodaNyClose"));
  // Still the one sound of the opening tap.
  EXPECT_EQ(r.sounds().size(), 1u);
  r.w.stepSeconds(0.3);
  EXPECT_EQ(drawer.tag(), "Lodaopen");
  test::tapAhead(r.w);
  EXPECT_TRUE(r.anim(drawer).isPlaying("LodaNyClose"));
  EXPECT_EQ(r.sounds().back(), "lodaClose");
  r.w.stepSeconds(0.7);
  EXPECT_EQ(drawer.tag(), "lodaclosed");
}

// A count of -1 must behave like 0: the door stays locked and the count is not lowered further.
// With 2 keys, one tap takes one and leaves 1. Exactly one of the two notices is shown in each
// case.
TEST(OpenDoorTest, ALockedDoorTakesAKeyWhenThereIsOne) {
  struct Case {
    int keys;
    int keysAfter;
    bool opens;
    const char* sound;
    bool keyUsedShown, lockedShown;
  };
  const Case cases[] = {{0, 0, false, "schoolDoorLocked", false, true},
                        {-1, -1, false, "schoolDoorLocked", false, true},
                        {1, 0, true, "schoolDoorUnlocked", true, false},
                        {2, 1, true, "schoolDoorUnlocked", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    TapRig r;
    r.keys->keys = c.keys;
    SceneObject& door = r.thing("doorlocked", {"schoolDoor", "schoolDoorClose"});
    // Without this component the clip would play but the tag would stay as it was, and the check
    // after the wait would fail.
    door.addComponent<openCloseSchoolDoors>();
    test::tapAhead(r.w);
    EXPECT_EQ(r.keys->keys, c.keysAfter);
    EXPECT_EQ(r.sounds(), std::vector<std::string>{c.sound});
    EXPECT_EQ(r.oneKeyUsed.activeSelf(), c.keyUsedShown);
    EXPECT_EQ(r.doorLocked.activeSelf(), c.lockedShown);
    EXPECT_EQ(r.anim(door).isPlaying("schoolDoor"), c.opens);
    // Long enough for the opening to finish; the door that stayed locked must not have changed in
    // that time either.
    r.w.stepSeconds(3.1);
    // Unlocked, it is an ordinary door from then on.
    EXPECT_EQ(door.tag(), c.opens ? "dooropen" : "doorlocked");
  }
}

// No door component is added here, so the change to "Untagged" comes from the tap itself. That tag
// calls for nothing, which is why the door cannot be worked again.
TEST(OpenDoorTest, TheSteelDoorIsLockedUntilRetaggedThenOpensForGood) {
  TapRig r;
  SceneObject& door = r.thing("steeldoorlocked", {"openSteelDoor"});
  test::tapAhead(r.w);
  EXPECT_EQ(r.sounds(), std::vector<std::string>{"steelDoorLocked"});
  EXPECT_TRUE(r.doorLocked.activeSelf());
  EXPECT_EQ(door.tag(), "steeldoorlocked");
  EXPECT_FALSE(r.anim(door).isPlaying());

  door.setTag("steeldoor");  // the fuse box's doing
  test::tapAhead(r.w);
  EXPECT_TRUE(r.anim(door).isPlaying("openSteelDoor"));
  EXPECT_EQ(door.tag(), "Untagged");
  // The count stays at two, one locked sound and one opening sound, so this third tap did nothing.
  test::tapAhead(r.w);
  EXPECT_EQ(r.sounds().size(), 2u);
}

TEST(OpenDoorTest, TheBenchLockOpensOnceAndShowsTheSparkle) {
  TapRig r;
  SceneObject& bench = r.thing("benchlock", {"OpenBenchLock"});
  test::tapAhead(r.w);
  EXPECT_TRUE(r.sparkle.activeSelf());
  EXPECT_EQ(bench.tag(), "Untagged");
  // Hidden by hand so that a second showing could be told from the first.
  r.sparkle.setActive(false);
  test::tapAhead(r.w);
  EXPECT_FALSE(r.sparkle.activeSelf());
  EXPECT_EQ(r.sounds().size(), 1u);
}

TEST(OpenDoorTest, OnlyTouchesThatBeginThisFrameCastAndEachOfThemDoes) {
  TapRig r;
  SceneObject& left = r.thing("lodaclosed", {"LodaNyOpen"}, 2, "Left");
  // Moved apart to either side, so that each drawer has a screen point of its own and one finger
  // cannot hit both.
  left.setPosition({-0.6f, 0, 2});
  SceneObject& right = r.thing("hurtslodaclosed", {"HurtsLodaOpen"}, 2, "Right");
  right.setPosition({0.6f, 0, 2});
  Camera& cam = *r.camera.getComponent<Camera>();
  const Vec3 l = cam.worldToScreenPoint(left.position());
  const Vec3 rr = cam.worldToScreenPoint(right.position());
  // The objects were moved after their colliders were made, so the physics world is given the new
  // places before a tap casts its ray.
  PhysicsWorld::of(r.w.engine()).syncTransforms();

  // A finger that goes down beside them and slides onto a drawer does nothing.
  r.w.press(0, {100, 100});
  // The touch has its beginning in this frame, over nothing. Later frames only move or hold it, so
  // arriving on the drawer does not count as a tap.
  r.w.step();
  r.w.move(0, {l.x, l.y});
  r.w.step(3);
  // Finger 0 has to be lifted first, or the press below would not be a new touch.
  r.w.release(0);
  r.w.step();
  EXPECT_FALSE(r.anim(left).isPlaying());
  EXPECT_TRUE(r.sounds().empty());

  // Two fingers down in one frame open both.
  r.w.press(0, {l.x, l.y});
  r.w.press(1, {rr.x, rr.y});
  r.w.step();
  EXPECT_TRUE(r.anim(left).isPlaying("LodaNyOpen"));
  EXPECT_TRUE(r.anim(right).isPlaying("HurtsLodaOpen"));
  // The sounds come in finger order: finger 0 is on the left drawer and finger 1 on the right.
  EXPECT_EQ(r.sounds(), (std::vector<std::string>{"lodaOpen", "hurtsLodaOpen"}));
}

// The first two blocks put the limit of reach between 3.5 and 4.3: the same drawer opens at the
// one distance and not at the other.
TEST(OpenDoorTest, FarObjectsAndIgnoredLayersAreOutOfReach) {
  {
    TapRig r;
    SceneObject& far = r.thing("lodaclosed", {"LodaNyOpen"}, 4.3f);
    test::tapAhead(r.w);
    EXPECT_FALSE(r.anim(far).isPlaying());
  }
  {
    TapRig r;
    SceneObject& near = r.thing("lodaclosed", {"LodaNyOpen"}, 3.5f);
    test::tapAhead(r.w);
    EXPECT_TRUE(r.anim(near).isPlaying());
  }
  {
    TapRig r;
    r.tap->layerMask = LayerMask::of(8);  // the scene names the layers to ignore
    SceneObject& ignored = r.thing("lodaclosed", {"LodaNyOpen"}, 2);
    ignored.setLayer(8);
    // Straight behind the first drawer, so only a ray that passes through layer 8 can start this
    // clip.
    SceneObject& behind = r.thing("hurtslodaclosed", {"HurtsLodaOpen"}, 3, "Behind");
    test::tapAhead(r.w);
    EXPECT_FALSE(r.anim(ignored).isPlaying());
    EXPECT_TRUE(r.anim(behind).isPlaying());  // the ray goes through the ignored layer
  }
}

// The locked sound starts before the missing notice is needed, so it is still heard. After that
// the tap is dropped and the log names the empty field.
TEST(OpenDoorTest, AMissingNoticeAbandonsThatTapAfterItsSoundOnly) {
  TapRig r;
  r.tap->doorLockedSkylt = nullptr;
  SceneObject& locked = r.thing("doorlocked", {"schoolDoor"}, 2, "Locked");
  locked.setPosition({-0.6f, 0, 2});
  SceneObject& drawer = r.thing("lodaclosed", {"LodaNyOpen"}, 2, "Drawer");
  drawer.setPosition({0.6f, 0, 2});
  Camera& cam = *r.camera.getComponent<Camera>();
  const Vec3 a = cam.worldToScreenPoint(locked.position());
  const Vec3 b = cam.worldToScreenPoint(drawer.position());
  PhysicsWorld::of(r.w.engine()).syncTransforms();
  // The failing tap belongs to finger 0, which is handled first. The drawer under finger 1 can
  // open only if the failure ends that one tap and not the whole frame's work.
  r.w.press(0, {a.x, a.y});
  r.w.press(1, {b.x, b.y});
  r.w.step();
  EXPECT_EQ(r.sounds(), (std::vector<std::string>{"schoolDoorLocked", "lodaOpen"}));
  EXPECT_TRUE(r.anim(drawer).isPlaying("LodaNyOpen"));
  EXPECT_TRUE(test::anyLogContains(r.w, "doorLockedSkylt"));
}

TEST(OpenDoorTest, NoMainCameraIsOneLinePerTapNotACrash) {
  TapRig r;
  // The ray is cast from the main camera, and an inactive one does not count. The drawer is within
  // easy reach, so the silence comes from the missing camera and not from having nothing to hit.
  r.camera.setActive(false);
  r.thing("lodaclosed", {"LodaNyOpen"});
  test::tapAhead(r.w);
  EXPECT_TRUE(test::anyLogContains(r.w, "no main camera"));
  EXPECT_TRUE(r.sounds().empty());
}

}  // namespace
}  // namespace hm
