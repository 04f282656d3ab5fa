// Objects and components: the order of the lifecycle calls, activation in the
// hierarchy, destruction at the end of the frame, copies and lookups.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/errors.h"
#include "support/harness.h"

namespace hm {
namespace {

using test::TestWorld;

// Records every hook into the log as "<name>.<hook>".
struct Recorder : Component {
  // Read each time a hook runs, so changing it renames only the lines logged afterwards.
  std::string label = "r";
  void awake() override { note("awake"); }
  void onEnable() override { note("enable"); }
  void start() override { note("start"); }
  void update() override { note("update"); }
  void lateUpdate() override { note("late"); }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }
  void onSceneLoaded(int i) override { note("loaded" + std::to_string(i)); }
  // Logs through the component's own log, which the tests read back with drain().
  void note(const std::string& hook) { log(label + "." + hook); }
};

// Overrides no hook, so its type should report none of the frame calls.
struct Quiet : Component {};

struct Counter : Component {
  int updates = 0;
  void update() override { ++updates; }
};

// Returns the captured lines and empties the capture, so each expectation covers only what was
// logged since the previous drain. The lines are copied out before the clear.
std::vector<std::string> drain(TestWorld& w) {
  auto lines = w.logLines();
  w.log().clearCaptured();
  return lines;
}

// The first drain comes before any step: awake and onEnable run while the component is being
// added, and start waits for the first frame. A destroyed object still gets update and lateUpdate
// in the frame that follows, then onDisable and onDestroy at its end.
TEST(LifecycleTest, CallsComeInOrderAcrossFrames) {
  TestWorld w;
  auto& o = w.object("A");
  w.add<Recorder>(o);
  EXPECT_EQ(drain(w), (std::vector<std::string>{"r.awake", "r.enable"}));
  w.step();
  EXPECT_EQ(drain(w), (std::vector<std::string>{"r.start", "r.update", "r.late"}));
  w.step();
  EXPECT_EQ(drain(w), (std::vector<std::string>{"r.update", "r.late"}));
  w.engine().destroy(o);
  EXPECT_TRUE(o.destroyed());
  EXPECT_EQ(w.engine().findAny("A"), nullptr);  // gone from lookups at once
  w.step();
  EXPECT_EQ(drain(w), (std::vector<std::string>{"r.update", "r.late", "r.disable", "r.destroy"}));
  EXPECT_TRUE(w.engine().objects().empty());
}

// A component added below an inactive parent gets no hook at all, although its own object still
// counts as active by itself. The hooks it missed come once the parent is switched on.
TEST(LifecycleTest, InactiveObjectsWaitToWake) {
  TestWorld w;
  auto& parent = w.object("P");
  parent.setActive(false);
  auto& child = w.object("C", &parent);
  w.add<Recorder>(child);
  w.step();
  EXPECT_TRUE(drain(w).empty());
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(child.activeSelf());
  parent.setActive(true);
  EXPECT_TRUE(child.activeInHierarchy());
  w.step();
  EXPECT_EQ(drain(w), (std::vector<std::string>{"r.awake", "r.enable", "r.start", "r.update", "r.late"}));
  // No step lies between this call and the drain, so onDisable has to run inside setActive.
  parent.setActive(false);
  EXPECT_EQ(drain(w), (std::vector<std::string>{"r.disable"}));
  parent.setActive(true);  // awake and start happen once
  w.step();
  EXPECT_EQ(drain(w), (std::vector<std::string>{"r.enable", "r.update", "r.late"}));
}

// The three frames spent disabled are not made up for: two more frames after enabling give exactly
// 2 updates.
TEST(LifecycleTest, DisabledComponentsAreLeftOutOfTheFrame) {
  TestWorld w;
  auto& o = w.object("A");
  auto& c = w.add<Counter>(o);
  c.setEnabled(false);
  w.step(3);
  EXPECT_EQ(c.updates, 0);
  c.setEnabled(true);
  w.step(2);
  EXPECT_EQ(c.updates, 2);
}

TEST(LifecycleTest, ComponentsAddedDuringUpdateStartNextPass) {
  struct Spawner : Component {
    void update() override {
      // The label is set on the reference that addComponent returns, so hooks that run inside that
      // call still log under the default "r".
      if (!spawned) object().addComponent<Recorder>().label = "late";
      spawned = true;
    }
    bool spawned = false;
  };
  TestWorld w;
  auto& o = w.object("A");
  w.add<Spawner>(o);
  w.step();
  // awake and onEnable run inside addComponent, before the label is set.
  EXPECT_EQ(drain(w), (std::vector<std::string>{"r.awake", "r.enable"}));
  // Only now does the new component join the frame. The step that created it ran neither its start
  // nor its lateUpdate, even though lateUpdate comes after the update that added it.
  w.step();
  EXPECT_EQ(drain(w), (std::vector<std::string>{"late.start", "late.update", "late.late"}));
}

// The flags follow from which hooks a type overrides: Counter has update alone, Quiet has nothing.
TEST(LifecycleTest, OnlyOverridingComponentsAreInTheFrameLists) {
  EXPECT_TRUE(componentType<Counter>().hasUpdate);
  EXPECT_FALSE(componentType<Counter>().hasLateUpdate);
  EXPECT_FALSE(componentType<Quiet>().hasUpdate);
  EXPECT_FALSE(componentType<Quiet>().hasFixedUpdate);
}

TEST(LifecycleTest, DestroyingAComponentLeavesTheObject) {
  TestWorld w;
  auto& o = w.object("A");
  auto& r = w.add<Recorder>(o);
  w.add<Counter>(o);
  w.step();
  drain(w);
  // Destroying the component hides it from getComponent at once, yet it stays through one more
  // frame and gets its closing hooks there. The object and its Counter remain.
  w.engine().destroy(r);
  EXPECT_EQ(o.getComponent<Recorder>(), nullptr);
  w.step();
  EXPECT_EQ(drain(w), (std::vector<std::string>{"r.update", "r.late", "r.disable", "r.destroy"}));
  EXPECT_EQ(o.components().size(), 1u);
  EXPECT_NE(o.getComponent<Counter>(), nullptr);
}

// Destroying the root marks the child destroyed as well. A Ref to the child holds until the frame
// ends. After that it tests false, get() gives null, and access through -> throws a SceneError
// instead of touching a dead object.
TEST(LifecycleTest, DestroyTakesChildrenAndRefsSeeIt) {
  TestWorld w;
  auto& root = w.object("Root");
  auto& kid = w.object("Kid", &root);
  Ref<SceneObject> ref = &kid;
  EXPECT_TRUE(ref);
  w.engine().destroy(root);
  EXPECT_TRUE(kid.destroyed());
  EXPECT_TRUE(ref);  // still there until the frame ends
  w.step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_THROW(ref->name(), SceneError);
}

// Two objects share the name and the tag, so each lookup has a choice to make. While both are
// active, the door inside the house is the one expected.
TEST(LifecycleTest, LookupsByNamePathAndTagSeeActiveObjectsOnly) {
  TestWorld w;
  auto& house = w.object("House");
  auto& door = w.object("Door", &house);
  door.setTag("Lodaopen");
  auto& other = w.object("Door");
  other.setTag("Lodaopen");
  EXPECT_EQ(w.engine().find("Door"), &door);
  EXPECT_EQ(w.engine().find("House/Door"), &door);
  EXPECT_EQ(w.engine().findWithTag("Lodaopen"), &door);
  EXPECT_EQ(w.engine().findAllWithTag("Lodaopen").size(), 2u);
  // This makes the inner door inactive through its parent. The plain name lookup then moves on to
  // the other door and the path lookup finds nothing, while findAny and findChild still reach
  // inactive objects.
  house.setActive(false);
  EXPECT_EQ(w.engine().find("Door"), &other);
  EXPECT_EQ(w.engine().find("House/Door"), nullptr);
  EXPECT_EQ(w.engine().findAny("House/Door"), &door);
  EXPECT_EQ(house.findChild("Door"), &door);
  EXPECT_EQ(door.tag(), "Lodaopen");
  door.setTag("");
  EXPECT_EQ(door.tag(), "Untagged");
}

// Both bad values, 32 just above the range and -1 just below it, leave the layer at 5.
TEST(LifecycleTest, LayersOutsideTheRangeAreRefused) {
  TestWorld w;
  auto& o = w.object("A");
  o.setLayer(5);
  o.setLayer(32);
  o.setLayer(-1);
  EXPECT_EQ(o.layer(), 5);
  EXPECT_EQ(w.loggedCount("warning: layer 32 of \"A\" is outside 0..31; kept 5"), 1);
}

// Holds references of two types, a plain value and a list of references, so that one copy
// exercises each kind of field.
struct Linked : Component {
  Ref<SceneObject> target;
  Ref<Counter> counter;
  float speed = 1;
  std::vector<Ref<SceneObject>> list;
  static void describe(Describe<Linked>& d) {
    d.field("target", &Linked::target).field("counter", &Linked::counter).field("speed", &Linked::speed);
    d.field("list", &Linked::list);
  }
};

TEST(LifecycleTest, CopiesRepointInternalReferences) {
  TestWorld w;
  auto& outside = w.object("Outside");
  auto& door = w.object("Door");
  door.setTag("Door");
  door.setLocalScale({2, 2, 2});
  auto& leaf = w.object("Leaf", &door);
  leaf.setLocalPosition({1, 0, 0});
  auto& counter = w.add<Counter>(leaf);
  auto& link = w.add<Linked>(door);
  link.target = &leaf;
  link.counter = &counter;
  link.speed = 4;
  // One entry points outside the copied tree and one inside it. The copy must keep the first and
  // redirect the second to its own leaf.
  link.list = {Ref<SceneObject>(&outside), Ref<SceneObject>(&leaf)};

  // The given pose replaces the door's, but its scale of 2 stays. The leaf's offset (1,0,0)
  // becomes (2,0,0) by the scale and (0,0,-2) by the yaw, and is then added to (10,0,0).
  auto& copy = w.engine().instantiate(door, {10, 0, 0}, fromEuler({0, 90, 0}));
  EXPECT_EQ(copy.name(), "Door(Clone)");
  EXPECT_EQ(copy.tag(), "Door");
  ASSERT_EQ(copy.childCount(), 1);
  SceneObject* copiedLeaf = copy.child(0);
  auto* copiedLink = copy.getComponent<Linked>();
  ASSERT_NE(copiedLink, nullptr);
  EXPECT_EQ(copiedLink->target.get(), copiedLeaf);
  EXPECT_EQ(copiedLink->counter.get(), copiedLeaf->getComponent<Counter>());
  EXPECT_EQ(copiedLink->list[0].get(), &outside);
  EXPECT_EQ(copiedLink->list[1].get(), copiedLeaf);
  EXPECT_FLOAT_EQ(copiedLink->speed, 4);
  // Child at local (1,0,0) with scale 2 under a 90° yaw: world (10,0,-2).
  Vec3 p = copiedLeaf->position();
  EXPECT_NEAR(p.x, 10, 1e-4);
  EXPECT_NEAR(p.z, -2, 1e-4);
  // The original is untouched.
  EXPECT_EQ(link.target.get(), &leaf);
}

// With A at (1,2,3) turned to face +X, B's local (0,0,1) lands at world (2,2,3).
TEST(LifecycleTest, WorldAndLocalTransformsAgree) {
  TestWorld w;
  auto& a = w.object("A");
  a.setPosition({1, 2, 3});
  a.setEulerAngles({0, 90, 0});
  auto& b = w.object("B", &a);
  b.setLocalPosition({0, 0, 1});  // one metre ahead of A, which faces +X
  Vec3 p = b.position();
  EXPECT_NEAR(p.x, 2, 1e-5);
  EXPECT_NEAR(p.y, 2, 1e-5);
  EXPECT_NEAR(p.z, 3, 1e-5);
  // The offset from A is (0,0,2) in the world. Along A's right, which is -Z, that is -2, and along
  // A's forward it is 0.
  b.setPosition({1, 2, 5});
  Vec3 l = b.localPosition();
  EXPECT_NEAR(l.x, -2, 1e-5);  // A's right is world -Z
  EXPECT_NEAR(l.z, 0, 1e-5);
  // Reparenting keeps the world pose.
  b.setParent(nullptr);
  EXPECT_NEAR(b.position().z, 5, 1e-5);
  // B was never turned itself; the 90 degrees came from A and must move into B's own rotation when
  // it loses its parent.
  EXPECT_NEAR(b.eulerAngles().y, 90, 1e-3);
  Vec3 f = a.forward();
  EXPECT_NEAR(f.x, 1, 1e-5);
  a.lookAt({1, 2, 10});
  EXPECT_NEAR(a.forward().z, 1, 1e-5);
}

TEST(LifecycleTest, AFailingHookIsLoggedAndTheFrameGoesOn) {
  struct Broken : Component {
    Ref<SceneObject> joystick;
    bool after = false;
    void update() override {
      // The reference is never set, so this access throws and the line after it is not reached.
      joystick->setActive(false);
      after = true;
    }
    // The name given here is the one the expected error message quotes.
    static void describe(Describe<Broken>& d) { d.field("joystick", &Broken::joystick); }
  };
  TestWorld w;
  auto& player = w.object("Player");
  auto& b = w.add<Broken>(player);
  auto& c = w.add<Counter>(w.object("Other"));
  // The failing update is tried again in the second frame, hence two log lines, and the Counter on
  // the other object still gets both of its updates.
  w.step(2);
  EXPECT_FALSE(b.after);
  EXPECT_EQ(c.updates, 2);
  EXPECT_EQ(w.loggedCount("error: scene error: Broken on \"Player\": reference 'joystick' is not set (update)"), 2);
}

}  // namespace
}  // namespace hm
