// Scene files: every field kind, prefabs with overrides, references, and the errors
// that keep a bad file from replacing the running scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/core/engine.h"
#include "platform/scene/scene_manager.h"
#include "support/harness.h"

namespace hm {
namespace {

using test::TestWorld;

// Stands in for a component's own enum. Slow is 0, the value a number wrapped from 2^32 would land
// on, so the bad-scene table can tell a refused 4294967296 from one read as slow.
enum class Mode { Slow, Fast };

// Has no fields, because its only use is as the target of a typed reference. Naming an object that
// lacks it must refuse the scene.
struct LoaderCounter : Component {};

// Holds one member for each kind of field the loader tests read. Most defaults differ from what
// the LoaderRoom test expects, so a field the loader skipped shows up as a failed comparison.
struct LoaderProbe : Component {
  bool flag = false;
  int count = 0;
  float speed = 0;
  std::string label;
  Vec2 offset{0, 0};
  Vec3 axis{0, 0, 0};
  Color tint;
  LayerMask mask;
  Mode mode = Mode::Slow;
  Ref<SceneObject> target;
  Ref<LoaderCounter> counter;
  std::vector<Ref<SceneObject>> points;
  std::vector<float> speeds;
  // Must still be empty after the load; it is the counterpart to target, which must be filled.
  Ref<SceneObject> empty;
  // Scene indexes start at 0, so -1 shows that onSceneLoaded has not run. A default of 0 would
  // look like a call for the first scene.
  int loadedIndex = -1;
  void onSceneLoaded(int index) override { loadedIndex = index; }
  static void describe(Describe<LoaderProbe>& d) {
    d.field("flag", &LoaderProbe::flag).field("count", &LoaderProbe::count).field("speed", &LoaderProbe::speed);
    d.field("label", &LoaderProbe::label).field("offset", &LoaderProbe::offset).field("axis", &LoaderProbe::axis);
    d.field("tint", &LoaderProbe::tint).field("mask", &LoaderProbe::mask);
    // The table is the full set of words a scene file may use here. Another word, or a number, is
    // refused with "expected one of slow, fast", which lists them in table order.
    d.field("mode", &LoaderProbe::mode, {{"slow", Mode::Slow}, {"fast", Mode::Fast}});
    d.field("target", &LoaderProbe::target).field("counter", &LoaderProbe::counter);
    d.field("points", &LoaderProbe::points).field("speeds", &LoaderProbe::speeds).field("empty", &LoaderProbe::empty);
  }
};

// Its leaf refers to a part of the same prefab, which shows whether each instance is wired to its
// own child or to another instance's.
struct LoaderDoor : Component {
  Ref<SceneObject> leaf;
  float openTime = 0;
  static void describe(Describe<LoaderDoor>& d) {
    d.field("leaf", &LoaderDoor::leaf).field("openTime", &LoaderDoor::openTime);
  }
};

// Marked to survive scene loads at creation.
struct LoaderKeeper : Component {
  // Tells copies of the same object apart: the test writes 3 into the first one, and later copies
  // keep the 0 they start with.
  int value = 0;
  void awake() override { object().keepAcrossLoads(); }
  static void describe(Describe<LoaderKeeper>& d) { d.field("value", &LoaderKeeper::value); }
};

// Names an object that its own scene file does not contain, so the reference can only be met by a
// keeper carried over from an earlier scene.
struct LoaderReader : Component {
  Ref<LoaderKeeper> keeper;
  static void describe(Describe<LoaderReader>& d) { d.field("keeper", &LoaderReader::keeper); }
};

// Registration ties each class to the name that scene files give as "type". A type nobody
// registered is refused as an unknown component type.
HM_COMPONENT(LoaderCounter);
HM_COMPONENT(LoaderProbe);
HM_COMPONENT(LoaderDoor);
HM_COMPONENT(LoaderKeeper);
HM_COMPONENT(LoaderReader);

TEST(SceneLoaderTest, FillsEveryFieldKindAndBuildsTheHierarchy) {
  TestWorld w;
  ASSERT_TRUE(w.loadFixture("LoaderRoom")) << w.engine().scenes().lastError();
  Engine& e = w.engine();
  SceneObject* hall = e.findAny("House/Hall");
  // ASSERT rather than EXPECT, since the lines below dereference the pointer.
  ASSERT_NE(hall, nullptr);
  EXPECT_EQ(hall->layer(), 2);
  EXPECT_TRUE(e.findAny("House")->isStatic());
  EXPECT_NEAR(hall->eulerAngles().y, 90, 1e-3);
  SceneObject* lamp = e.findAny("Lamp");
  ASSERT_NE(lamp, nullptr);
  EXPECT_EQ(lamp->parent(), hall);
  // Lamp is switched off, yet findAny returned it above, so that lookup reaches inactive objects
  // and nested ones by their bare name.
  EXPECT_FALSE(lamp->activeSelf());

  auto* p = e.findAny("Probe")->getComponent<LoaderProbe>();
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->flag);
  EXPECT_EQ(p->count, 7);
  EXPECT_FLOAT_EQ(p->speed, 2.5f);
  EXPECT_EQ(p->label, "hi");
  EXPECT_EQ(p->offset, Vec2(1, 2));
  EXPECT_EQ(p->axis, Vec3(0, 1, 0));
  EXPECT_FLOAT_EQ(p->tint.r, 1);
  // An alpha byte of 128 becomes 128 / 255, about 0.502, and not exactly one half.
  EXPECT_NEAR(p->tint.a, 128 / 255.0f, 1e-6);
  // Layers 0 and 4 give bits 1 and 16, so the mask is 17.
  EXPECT_EQ(p->mask.bits, (1u << 0) | (1u << 4));
  EXPECT_EQ(p->mode, Mode::Fast);
  EXPECT_EQ(p->target.get(), hall);
  // A reference to a component type is written as an object's name and resolves to that object's
  // component, so the component's address is compared here.
  EXPECT_EQ(p->counter.get(), e.findAny("Door2/Leaf")->getComponent<LoaderCounter>());
  ASSERT_EQ(p->points.size(), 2u);
  EXPECT_EQ(p->points[0].get(), lamp);
  EXPECT_EQ(p->speeds, (std::vector<float>{1, 2, 3}));
  EXPECT_FALSE(p->empty);
  EXPECT_EQ(p->loadedIndex, e.scenes().indexOf("LoaderRoom"));
}

TEST(SceneLoaderTest, PrefabInstancesReferenceTheirOwnPartsAndTakeOverrides) {
  TestWorld w;
  ASSERT_TRUE(w.loadFixture("LoaderRoom")) << w.engine().scenes().lastError();
  Engine& e = w.engine();
  SceneObject* d1 = e.findAny("Door1");
  SceneObject* d2 = e.findAny("Door2");
  ASSERT_TRUE(d1 && d2);
  EXPECT_EQ(d1->tag(), "Door");
  EXPECT_EQ(d2->tag(), "Locked");
  // Both doors have a child called Leaf. Looking the name up across the whole scene would give
  // both doors the same one, so each is compared with its own child.
  EXPECT_EQ(d1->getComponent<LoaderDoor>()->leaf.get(), d1->findChild("Leaf"));
  EXPECT_EQ(d2->getComponent<LoaderDoor>()->leaf.get(), d2->findChild("Leaf"));
  EXPECT_FLOAT_EQ(d1->getComponent<LoaderDoor>()->openTime, 3);
  EXPECT_FLOAT_EQ(d2->getComponent<LoaderDoor>()->openTime, 1.5f);
  EXPECT_FALSE(d2->findChild("Leaf")->activeSelf());
  EXPECT_NEAR(d2->findChild("Leaf")->position().x, 9.5f, 1e-5);
}

// Each bad scene: one error line naming the file, object and field; the running
// scene stays.
TEST(SceneLoaderTest, BadScenesAreRefusedWithOneClearLine) {
  struct Case {
    const char* json;
    const char* expected;  // a part of the error line
  };
  const Case cases[] = {
      {"{\"objects\": [\n  {\"name\": \"A\",}\n]}", "scene 'Bad': line 2, column 16: "},
      {R"({"objects": [{"name": "A", "components": [{"type": "NoSuchThing"}]}]})",
       "object \"A\": NoSuchThing: unknown component type"},
      {R"({"objects": [{"name": "A", "components": [{"type": "LoaderProbe", "sped": 1}]}]})",
       "object \"A\": LoaderProbe.sped: unknown field"},
      {R"({"objects": [{"name": "A", "components": [{"type": "LoaderProbe", "count": "many"}]}]})",
       "object \"A\": LoaderProbe.count: expected a whole number, got a string \"many\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "LoaderProbe", "count": 1.5}]}]})",
       "LoaderProbe.count: expected a whole number"},
      {R"({"objects": [{"name": "A", "components": [{"type": "LoaderProbe", "target": "Nobody"}]}]})",
       "object \"A\": LoaderProbe.target: no object named \"Nobody\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "LoaderProbe", "counter": "A"}]}]})",
       "LoaderProbe.counter: object \"A\" has no LoaderCounter"},
      {R"({"objects": [{"name": "A", "components": [{"type": "LoaderProbe", "points": ["A", "B"]}]}]})",
       "LoaderProbe.points[1]: no object named \"B\""},
      {R"({"objects": [{"name": "A", "components": [{"type": "LoaderProbe", "mode": "medium"}]}]})",
       "LoaderProbe.mode: expected one of slow, fast"},
      {R"({"objects": [{"name": "A", "components": [{"type": "LoaderProbe", "axis": [1, 2]}]}]})",
       "LoaderProbe.axis: expected a list of 3 numbers, got a list [1,2]"},
      {R"({"objects": [{"name": "A", "colour": 1}]})", "unknown object key \"colour\""},
      {R"({"objects": [{"name": "A", "layer": 40}]})", "object \"A\": layer 40 is outside 0..31"},
      // Whole numbers beyond int range once wrapped silently into range (layer 0, mode 0).
      {R"({"objects": [{"name": "A", "layer": 4294967296}]})", "object \"A\": layer 4294967296 is outside 0..31"},
      {R"({"objects": [{"name": "A", "layer": 18446744073709551615}]})", "object \"A\": layer"},
      {R"({"objects": [{"name": "A", "components": [{"type": "LoaderProbe", "count": 4294967296}]}]})",
       "LoaderProbe.count: expected a whole number"},
      {R"({"objects": [{"name": "A", "components": [{"type": "LoaderProbe", "mask": 4294967296}]}]})",
       "LoaderProbe.mask: mask: expected a whole number 0..4294967295"},
      {R"({"objects": [{"name": "A", "components": [{"type": "LoaderProbe", "mask": -1}]}]})",
       "LoaderProbe.mask: mask: expected a whole number 0..4294967295"},
      {R"({"objects": [{"name": "A", "components": [{"type": "LoaderProbe", "mode": 4294967296}]}]})",
       "LoaderProbe.mode: expected one of slow, fast"},
      {R"({"objects": [{"name": "A", "parent": "B"}]})", "object \"A\": \"parent\": no object named \"B\""},
      {R"({"objects": [{"prefab": "nowhere"}]})", "prefab \"nowhere\": "},
      {R"({"objects": [{"prefab": "loop"}]})", "prefabs nest too deep"},
      {R"({"objects": [{"prefab": "door", "overrides": {"Hinge:active": false}}]})", "no child \"Hinge\""},
      {R"({"objects": [{"name": "A"}], "weather": 1})", "unknown section \"weather\""},
      {R"([1, 2])", "a scene file holds an object"},
  };
  // Every case gets a new world, so neither objects nor log lines from one row can affect the
  // next.
  for (const Case& c : cases) {
    TestWorld w;
    // A good scene has to be running first, or there would be nothing to show that the refused one
    // left it alone. The log is then cleared so that the count below covers the bad load only.
    ASSERT_TRUE(w.loadScene("Good", R"({"objects": [{"name": "Survivor"}]})"));
    w.log().clearCaptured();
    EXPECT_FALSE(w.loadScene("Bad", c.json)) << c.json;
    ASSERT_EQ(w.logLines().size(), 1u) << c.json;
    const std::string& line = w.logLines()[0];
    // rfind with a start of 0 can match only at the beginning, so this checks a prefix.
    EXPECT_EQ(line.rfind("error: ", 0), 0u) << line;
    EXPECT_NE(line.find(c.expected), std::string::npos) << "got: " << line << "\nwanted: " << c.expected;
    EXPECT_NE(w.engine().findAny("Survivor"), nullptr) << c.json;
    EXPECT_EQ(w.engine().scenes().activeName(), "Good");
  }
}

// An object with `levels` levels of children below it, one child each.
std::string childChain(int levels) {
  // Built from the inside out: it starts with the deepest object and wraps it once per level.
  // childChain(2) gives N holding N holding Leaf, so the top object is not counted as a level.
  std::string o = R"({"name": "Leaf"})";
  // Each level adds two levels of JSON nesting, an object and a list. With 65 levels that makes
  // 133 in all, under the parser's 256, so the loader's own limit on children is the one that
  // answers.
  for (int i = 0; i < levels; ++i) o = R"({"name": "N", "children": [)" + o + "]}";
  return R"({"objects": [)" + o + "]}";
}

// Hostile scenes: one error line each, never a crash, and the running scene stays.
TEST(SceneLoaderTest, HostileScenesAreRefusedWithOneLine) {
  struct Case {
    const char* name;
    std::string json;
    const char* expected;  // a part of the error line; empty: the scene loads
  };
  // The value opens at column 76, already five levels deep. The 252nd bracket is therefore level
  // 257, at column 75 + 252 = 327, where the parser gives up.
  const std::string wrongDeep = std::string(20000, '[') + std::string(20000, ']');
  // Two limits are at work. For 5000 children the parser stops first: 13 characters of opening,
  // 127 levels of 27 characters each, and the next brace is level 257 at column 3443. The numbers
  // differ likewise: 1e400 overflows a double while parsing, but 1e300 parses and is refused later
  // because a float cannot hold it.
  const Case cases[] = {
      {"children 64 deep", childChain(64), ""},
      {"children 65 deep", childChain(65), "\"children\" nest deeper than 64 levels"},
      {"children 5000 deep", childChain(5000), "scene 'Bad': line 1, column 3443: nested deeper than 256 levels"},
      {"wrong-typed value 20000 deep",
       R"({"objects": [{"name": "A", "components": [{"type": "LoaderProbe", "count": )" + wrongDeep + "}]}]}",
       "scene 'Bad': line 1, column 327: nested deeper than 256 levels"},
      {"number beyond double range", R"({"objects": [{"name": "A", "scale": [1, 1e400, 1]}]})",
       "scene 'Bad': line 1, column 41: number overflow parsing '1e400'"},
      {"number beyond float range", R"({"objects": [{"name": "A", "scale": [1, 1e300, 1]}]})",
       "object \"A\": scale: expected a list of 3 numbers, got a list [1,1e+300,1]"},
  };
  for (const Case& c : cases) {
    TestWorld w;
    ASSERT_TRUE(w.loadScene("Good", R"({"objects": [{"name": "Survivor"}]})"));
    w.log().clearCaptured();
    const bool loaded = w.loadScene("Bad", c.json);
    EXPECT_EQ(loaded, *c.expected == '\0') << c.name;
    // The one case that loads has replaced the Good scene, so the checks for a refusal do not
    // apply to it.
    if (loaded) continue;
    ASSERT_EQ(w.logLines().size(), 1u) << c.name;
    const std::string& line = w.logLines()[0];
    EXPECT_NE(line.find(c.expected), std::string::npos) << c.name << "\ngot: " << line.substr(0, 400);
    // Some of these files run to tens of thousands of characters, so the message has to stay short
    // and not repeat the input.
    EXPECT_LT(line.size(), 600u) << c.name;
    EXPECT_EQ(w.engine().scenes().activeName(), "Good") << c.name;
  }
}

TEST(SceneLoaderTest, LoadsHappenAtTheEndOfTheFrameAndBadRequestsAreRefused) {
  TestWorld w;
  // Sources are numbered in the order they are added: One is 0 and Two is 1. The index checks
  // below depend on it.
  w.engine().scenes().addSource("One", R"({"objects": [{"name": "First"}]})");
  w.engine().scenes().addSource("Two", R"({"objects": [{"name": "Second"}]})");
  ASSERT_TRUE(w.engine().scenes().loadNow("One"));
  // loadNow switches at once, while load only records the request. True means it was accepted, not
  // that the scene is there; the switch comes with the next step.
  EXPECT_TRUE(w.engine().scenes().load("Two"));
  EXPECT_NE(w.engine().findAny("First"), nullptr);  // not yet
  w.step();
  EXPECT_EQ(w.engine().findAny("First"), nullptr);
  EXPECT_NE(w.engine().findAny("Second"), nullptr);
  EXPECT_EQ(w.engine().scenes().activeIndex(), 1);

  // A refused request returns false and logs its reason. It leaves the scene as it is, whether
  // asked for by name or by index.
  EXPECT_FALSE(w.engine().scenes().load("Three"));
  EXPECT_FALSE(w.engine().scenes().load(7));
  EXPECT_TRUE(w.logged("error: no scene named 'Three' in the scene list"));
  EXPECT_TRUE(w.logged("error: scene index 7 is outside the scene list (2 scenes)"));
  EXPECT_TRUE(w.engine().scenes().load(0));
  w.step();
  // Only accepted load requests are listed, in order. The loadNow call and the two refused
  // requests do not appear.
  EXPECT_EQ(w.requestedScenes(), (std::vector<std::string>{"Two", "One"}));
  EXPECT_EQ(w.engine().scenes().activeName(), "One");
}

// Going through Menu twice creates two Carriers, since each marks itself as kept when it awakes.
// The Reader made by the second Play then has two objects of that name to choose from.
TEST(SceneLoaderTest, KeptObjectsAccumulateAndNamesReachTheOldest) {
  TestWorld w;
  w.engine().scenes().addSource(
      "Menu", R"({"objects": [{"name": "Carrier", "components": [{"type": "LoaderKeeper"}]}]})");
  w.engine().scenes().addSource(
      "Play", R"({"objects": [{"name": "Reader", "components": [{"type": "LoaderReader", "keeper": "Carrier"}]}]})");
  ASSERT_TRUE(w.engine().scenes().loadNow("Menu"));
  // Marks the first copy before any other exists, so the value read at the end shows which one the
  // reference reached.
  w.engine().findAny("Carrier")->getComponent<LoaderKeeper>()->value = 3;
  ASSERT_TRUE(w.engine().scenes().loadNow("Play"));
  ASSERT_TRUE(w.engine().scenes().loadNow("Menu"));  // a second copy
  ASSERT_TRUE(w.engine().scenes().loadNow("Play"));
  // No object here sets a tag, so all carry the default one and the search returns the Reader as
  // well. That is why names are compared below.
  auto carriers = w.engine().findAllWithTag("Untagged");
  int copies = 0;
  for (auto* o : carriers) copies += o->name() == "Carrier";
  EXPECT_EQ(copies, 2);
  auto* reader = w.engine().findAny("Reader")->getComponent<LoaderReader>();
  EXPECT_EQ(reader->keeper->value, 3);  // the oldest copy
}

TEST(SceneLoaderTest, PrefabsThatMultiplyWithoutEndAreRefused) {
  // 30 prefabs, each holding two of the next: 2^30 objects, once built until memory
  // ran out. Made in a folder of its own.
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("hm_prefab_bomb_" + std::to_string(::getpid()));
  fs::create_directories(dir / "prefabs");
  // Writes b0 to b29, each with two children made from the next prefab, so the number of objects
  // doubles at every level.
  for (int k = 0; k < 30; ++k) {
    const std::string next = "{\"prefab\": \"b" + std::to_string(k + 1) + "\"}";
    std::ofstream(dir / "prefabs" / ("b" + std::to_string(k) + ".json"))
        << "{\"name\": \"b" << k << "\", \"children\": [" << next << ", " << next << "]}";
  }
  // The last prefab has no children, so the chain does end. It is the number of objects that must
  // stop the load, unlike the prefab that loops and meets the nesting limit.
  std::ofstream(dir / "prefabs" / "b30.json") << R"({"name": "b30"})";
  EngineOptions o;
  o.contentDir = dir.string();
  TestWorld w(o);
  EXPECT_FALSE(w.loadScene("Bomb", R"({"objects": [{"prefab": "b0"}]})"));
  ASSERT_EQ(w.logLines().size(), 1u);
  // The line names the prefab file where the limit was met.
  EXPECT_NE(w.logLines()[0].find("/prefabs/b"), std::string::npos) << w.logLines()[0];
  EXPECT_NE(w.logLines()[0].find("more than 50000 objects in one load"), std::string::npos) << w.logLines()[0];
  // The limit is met with tens of thousands of objects counted, and none of them may be left in
  // the world.
  EXPECT_TRUE(w.engine().objects().empty());
  // Twelve levels (8,191 objects) is a big scene, but not too big.
  std::ofstream(dir / "prefabs" / "b12.json") << R"({"name": "b12"})";
  // b12 now has no children, so b0 to b12 make 2^13 - 1 = 8191 objects, under the 50000 limit. The
  // same world loads them, so the rewritten file has to be read again after the refused load.
  EXPECT_TRUE(w.loadScene("Big", R"({"objects": [{"prefab": "b0"}]})")) << w.logLines().back();
  fs::remove_all(dir);
}

TEST(SceneLoaderTest, TheShippedSceneListLoads) {
  // Uses the game's own content folder instead of the test fixtures, so a broken scene list or
  // first scene fails here.
  TestWorld w(EngineOptions{HM_CONTENT_DIR});
  std::string error;
  ASSERT_TRUE(w.engine().scenes().loadSceneList(error)) << error;
  // An empty list would leave no scene 0 to load below.
  ASSERT_GT(w.engine().scenes().sceneCount(), 0);
  EXPECT_TRUE(w.engine().scenes().loadNow(0)) << w.engine().scenes().lastError();
}

}  // namespace
}  // namespace hm

namespace hm {
namespace {

TEST(SceneLoaderTest, EmptyListElementsNameTheirFieldWhenUsed) {
  struct UsesList : Component {
    std::vector<Ref<SceneObject>> points;
    // Using an empty Ref raises a scene error that the engine catches and logs, so the frame goes
    // on.
    void update() override { points[0]->setActive(false); }
    static void describe(Describe<UsesList>& d) { d.field("points", &UsesList::points); }
  };
  // The type is local to this test, so it is registered here by asking for its description. This
  // has to come before the load, which looks "UsesList" up by name.
  static const ComponentType& type = componentType<UsesList>();
  (void)type;
  test::TestWorld w;
  // A null element is allowed in a list: the scene loads, and the trouble is reported only when
  // update uses it. The message names the field without the element's index.
  ASSERT_TRUE(w.loadScene("Lists", R"({"objects": [{"name": "A", "components": [{"type": "UsesList", "points": [null]}]}]})"))
      << w.engine().scenes().lastError();
  w.step();
  EXPECT_TRUE(w.logged("error: scene error: UsesList on \"A\": reference 'points' is not set (update)"));
}

}  // namespace
}  // namespace hm
