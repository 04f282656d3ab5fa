// Clip files: parsing, the errors a broken clip gives, and clips reaching players
// through scene files.
#include <gtest/gtest.h>

#include <cmath>
#include "platform/anim/animation_player.h"
#include "platform/core/engine.h"
#include "support/harness.h"

namespace hm {
namespace {

using test::TestWorld;

TEST(AnimClipTest, ParsesCurvesEventsAndShorthands) {
  std::string error;
  auto clip = AnimationClip::parse(R"({"name": "Wardrobe", "length": 2, "wrap": "pingpong",
      "hinge": [{"path": "L", "axis": "y", "to": 100}, {"path": "R", "axis": "y", "to": -100, "start": 1}],
      "curves": [{"property": "quaternion", "keys": [{"time": 0, "value": [0, 0, 0, 1]}]}],
      "events": [{"time": 1.5, "call": "b", "arg": 2.5}, {"time": 0.5, "call": "a", "arg": true}]})",
                                   "clips/wardrobe.json", error);
  ASSERT_TRUE(clip) << error;
  EXPECT_EQ(clip->name(), "Wardrobe");
  EXPECT_EQ(clip->wrapMode, WrapMode::PingPong);
  ASSERT_EQ(clip->curves.size(), 3u);
  // A sampled rotation comes out as x, y, z, w, while Quat takes w first, so v[3] leads the
  // argument list. Passing the array in its own order would read a different rotation.
  auto yaw = [](const AnimationCurve& c, float t) {
    float v[4];
    c.sample(t, v);
    return toEuler(Quat(v[3], v[0], v[1], v[2])).y;
  };
  EXPECT_NEAR(yaw(clip->curves[1], 1.5f), 310, 1e-3);  // the second leaf starts at 1 s
  EXPECT_NEAR(yaw(clip->curves[1], 0.5f), 0, 1e-3);
  ASSERT_EQ(clip->events.size(), 2u);
  EXPECT_EQ(clip->events[0].operation, "a");  // sorted by time
  // std::get throws when the variant holds another type, so this also proves that a JSON true
  // stays a bool and 2.5 arrives as a float.
  EXPECT_EQ(std::get<bool>(clip->events[0].arg), true);
  EXPECT_EQ(std::get<float>(clip->events[1].arg), 2.5f);

  // Without a name the file names the clip; without a length the last key sets it.
  auto bare = AnimationClip::parse(R"({"curves": [{"property": "scale", "keys": [[0, [1, 1, 1]], [0.7, [2, 2, 2]]]}]})",
                                   "clips/grow.json", error);
  ASSERT_TRUE(bare) << error;
  EXPECT_EQ(bare->name(), "grow");
  EXPECT_FLOAT_EQ(bare->length, 0.7f);
  EXPECT_EQ(bare->wrapMode, WrapMode::Once);
}

// Samples are compared as rotations through angleBetween, not number by number, because one
// rotation can be written as several Euler triples: -22.5 and 337.5 degrees are the same yaw.
TEST(AnimClipTest, RotationKeysBlendSphericallyTheLongWayRoundWhenAsked) {
  struct Case {
    const char* keys;
    float t;
    Vec3 euler;
  };
  // Euler keys keep the turn they spell out. From 0 to 270 the middle is 135, where the shortest
  // way between the two end rotations would pass 315. From 0 to 360 both ends are the same
  // rotation, so a blend of the ends alone would not move at all; the expected quarter is 90.
  const Case cases[] = {
      {R"([[0, [0, 0, 0]], [1, [0, 270, 0]]])", 0.5f, {0, 135, 0}},   // Euler keys: more than half a turn
      {R"([[0, [0, 0, 0]], [1, [0, -90, 0]]])", 0.25f, {0, 337.5f, 0}},
      {R"([[0, [30, 0, 0]], [2, [30, 90, 0]]])", 1, {30, 45, 0}},
      {R"([[0, [0, 0, 0]], [1, [0, 360, 0]]])", 0.25f, {0, 90, 0}},   // a full spin
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    std::string error;
    auto clip = AnimationClip::parse(std::string(R"({"curves": [{"property": "rotation", "keys": )") + c.keys + "}]}",
                                     "r", error);
    ASSERT_TRUE(clip) << error;
    float v[4];
    clip->curves[0].sample(c.t, v);
    Quat q(v[3], v[0], v[1], v[2]);
    EXPECT_LT(angleBetween(q, fromEuler(c.euler)), 0.01f);
  }
  std::string error;
  auto quat = AnimationClip::parse(
      R"({"curves": [{"property": "quaternion", "keys": [[0, [0, 0, 0, 1]], [1, [0, 0.7071068, 0, 0.7071068]]]}]})",
      "q", error);
  ASSERT_TRUE(quat) << error;
  float v[4];
  quat->curves[0].sample(0.5f, v);
  EXPECT_LT(angleBetween(Quat(v[3], v[0], v[1], v[2]), fromEuler({0, 45, 0})), 0.01f);
}

// A straight line from 0 to 1 would stand at 0.1 after a tenth of the time; the eased curve must
// be under half of that, yet still cross 0.5 in the middle.
TEST(AnimClipTest, SmoothEaseStartsAndEndsSlowly) {
  std::string error;
  auto clip = AnimationClip::parse(R"({"length": 1, "slide": {"from": [0, 0, 0], "to": [1, 0, 0], "ease": "smooth"}})",
                                   "s", error);
  ASSERT_TRUE(clip) << error;
  float early[3], mid[3];
  clip->curves[0].sample(0.1f, early);
  clip->curves[0].sample(0.5f, mid);
  EXPECT_LT(early[0], 0.05f);
  EXPECT_NEAR(mid[0], 0.5f, 1e-4);
}

// parse returns null and puts the reason in `error`. The text is compared whole, with the source
// name in front, so a reworded message has to be changed here too.
TEST(AnimClipTest, BrokenClipsAreRefusedWithTheirProblem) {
  struct Case {
    const char* json;
    // Null means that only the start of the message is checked.
    const char* error;
  };
  // Entries are counted from 1 in the messages, so "key 2" is the second key. The key estimate can
  // be followed by hand: 4294967296 / 90 is 47721858.8, rounded up to 47721859 steps, and one more
  // key closes the last step, giving 47721860.
  const Case cases[] = {
      {R"({"length": 1, "wrap": "sometimes"})",
       "c.json: \"wrap\" is \"once\", \"loop\", \"pingpong\" or \"clampforever\""},
      {R"({"length": 1, "speed": 2})", "c.json: clip: unknown key \"speed\""},
      {R"({"hinge": {"to": 90}})", "c.json: \"hinge\" and \"slide\" need the clip's \"length\""},
      {R"({"length": 1, "hinge": {"axis": "q", "to": 90}})", "c.json: \"hinge\": \"axis\" is \"x\", \"y\" or \"z\""},
      {R"({"length": 1, "slide": {"to": [0, 0, 1]}})", "c.json: \"slide\": needs \"from\" and \"to\" positions"},
      {R"({"curves": [{"property": "position", "keys": [[1, [0, 0, 0]], [0.5, [1, 1, 1]]]}]})",
       "c.json: curve 1: key 2: keys must be in time order"},
      {R"({"curves": [{"property": "position", "keys": [[0, 1]]}]})",
       "c.json: curve 1: key 1: expected 3 numbers for position"},
      {R"({"curves": [{"property": "rotation.y", "keys": [[0, 1]]}]})", "c.json: curve 1: bad property \"rotation.y\""},
      {R"({"curves": [{"property": "Light", "keys": [[0, 1]]}]})",
       "c.json: curve 1: property \"Light\" is not position, rotation, quaternion, scale, active or Component.field"},
      {R"({"curves": [{"property": "Light.color.q", "keys": [[0, 1]]}]})",
       "c.json: curve 1: \"q\" is not x, y, z, w, r, g, b or a"},
      {R"({"length": 1, "events": [{"time": 2, "call": "x"}]})", "c.json: event \"x\" at 2 s is past the clip's length"},
      {R"({"length": 1, "events": [{"time": 0.5}]})", "c.json: event 1: \"call\" names an operation"},
      {R"({"wrap": "loop"})", "c.json: a clip needs a \"length\", curves or events"},
      {"{\"length\": 1,\n \"curves\": [}", nullptr},  // the parser's message, with the line
      {R"({"length": 1, "events": [{"time": 0.5, "call": "x", "arg": 4294967296}]})",
       "c.json: event 1 \"arg\": expected a whole number, got an integer 4294967296"},
      // Turns that once became tens of millions of in-between keys (or bad_alloc).
      {R"({"length": 1, "hinge": {"to": 4294967296}})",
       "c.json: \"hinge\": \"to\" turns 4294967296 degrees from \"from\"; at most 36000"},
      {R"({"length": 1, "hinge": [{"to": 90}, {"from": -1.9e11, "to": 0}]})",
       "c.json: \"hinge\" 2: \"to\" turns 1.9e+11 degrees from \"from\"; at most 36000"},
      {R"({"curves": [{"property": "rotation", "keys": [[0, [0, 0, 0]], [1, [0, 4294967296, 0]]]}]})",
       "c.json: curve 1 (rotation) would need 47721860 keys; at most 100000 (turns of more than 90 degrees "
       "between keys get in-between keys)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    std::string error;
    EXPECT_FALSE(AnimationClip::parse(c.json, "c.json", error));
    // rfind with position 0 matches only at the beginning of the string. Column 13 of the second
    // line is the stray }, after one space, "curves", a colon, a space and the [.
    if (c.error) EXPECT_EQ(error, c.error);
    else EXPECT_EQ(error.rfind("c.json: line 2, column 13: ", 0), 0u) << error;
  }
}

TEST(AnimClipTest, LongCurvesWithinTheLimitLoad) {
  // A curve of 50,000 keys, and a hinge of a hundred full turns.
  std::string keys;
  // The times are 0 to 49,999 s, so the keys are in order, and the count is half the limit of
  // 100,000.
  for (int i = 0; i < 50'000; ++i) keys += (i ? ",[" : "[") + std::to_string(i) + ", [0, 0, 0]]";
  std::string error;
  EXPECT_TRUE(AnimationClip::parse(R"({"curves": [{"property": "position", "keys": [)" + keys + "]}]}", "c.json", error))
      << error;
  // 36000 degrees is the largest turn accepted. In steps of 90 degrees it needs some 400 keys, far
  // from the key limit.
  EXPECT_TRUE(AnimationClip::parse(R"({"length": 1, "hinge": {"to": 36000}})", "c.json", error)) << error;
}

TEST(AnimClipTest, ScenesNameClipFilesAndPlayThemByClipName) {
  TestWorld w;
  ASSERT_TRUE(w.loadScene("Doors", R"({"objects": [
      {"name": "Door1", "components": [{"type": "Animation",
         "clips": ["clips/door_open.json", "clips/door_close.json"],
         "clip": "clips/door_open.json", "playAutomatically": false}],
       "children": [{"name": "Leaf"}]},
      {"name": "Door2", "components": [{"type": "Animation", "clip": "clips/door_open.json"}],
       "children": [{"name": "Leaf"}]},
      {"name": "Lid", "components": [{"type": "Animation",
         "clip": {"name": "LidUp", "length": 1, "slide": {"from": [0, 0, 0], "to": [0, 1, 0]}}}]}]})"))
      << w.logLines().back();
  auto* door1 = w.engine().find("Door1")->getComponent<Animation>();
  auto* door2 = w.engine().find("Door2")->getComponent<Animation>();
  auto* lid = w.engine().find("Lid")->getComponent<Animation>();
  EXPECT_EQ(door1->states().size(), 2u);  // the default clip is one of the list
  // Automatic play starts with a frame, so Door2 and Lid are asked about only after this step.
  w.step();
  EXPECT_FALSE(door1->isPlaying());
  EXPECT_TRUE(door2->isPlaying("DoorOpen"));  // plays automatically
  EXPECT_TRUE(lid->isPlaying("LidUp"));
  EXPECT_TRUE(door1->play("DoorClose"));
  EXPECT_FALSE(door1->play("door_close"));  // the file name is not the clip's name
  // Long enough for the 1 s lid clip to end; its last pose, y = 1, stays in place.
  w.stepSeconds(1.1);
  EXPECT_FALSE(door1->isPlaying());
  EXPECT_NEAR(w.engine().find("Door1/Leaf")->localEulerAngles().y, 0, 1e-3);
  EXPECT_NEAR(w.engine().find("Lid")->localPosition().y, 1, 1e-3);
}

TEST(AnimClipTest, SceneWithABrokenClipIsRefusedInOneLine) {
  TestWorld w;
  EXPECT_FALSE(w.loadScene("Bad", R"({"objects": [{"name": "Door", "components": [
      {"type": "Animation", "clips": ["clips/no_such_clip.json"]}]}]})"));
  // back() on an empty log is undefined, so this has to stop the test first.
  ASSERT_FALSE(w.logLines().empty());
  const std::string& line = w.logLines().back();
  EXPECT_NE(line.find("object \"Door\": Animation.clips[0]"), std::string::npos) << line;
  EXPECT_NE(line.find("no_such_clip.json"), std::string::npos) << line;
}

TEST(AnimClipTest, HeadBobFixtureLoopsWithStepEvents) {
  // Events reach a component through the operation name it registers in describe, here "step".
  struct AnimSteps : Component {
    int steps = 0;
    void step() { ++steps; }
    static void describe(Describe<AnimSteps>& d) { d.op("step", &AnimSteps::step); }
  };
  TestWorld w;
  auto& head = w.object("Head");
  auto& steps = w.add<AnimSteps>(head);
  auto& anim = w.add<Animation>(head);
  std::string error;
  anim.clips.push_back(w.engine().assets().load<AnimationClip>("clips/head_bob.json", error));
  ASSERT_TRUE(anim.clips[0]) << error;
  anim.playAutomatically = false;
  anim.play("HeadBobNy");
  w.stepSeconds(2.4);  // three loops
  // Three loops in 2.4 s are 0.8 s each, with two steps in each. The run ends on a loop boundary,
  // where the head is back at height 0.
  EXPECT_EQ(steps.steps, 6);
  EXPECT_NEAR(head.localPosition().y, 0, 1e-3);
}

}  // namespace
}  // namespace hm
