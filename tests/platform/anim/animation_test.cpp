// Animation players: playing, ending, cross-fades, queues, speeds, events, the door
// shorthands, frozen time and curves on component fields.
#include <gtest/gtest.h>

#include "platform/anim/animation_module.h"
#include "platform/anim/animation_player.h"
#include "platform/core/engine.h"
#include "support/harness.h"

namespace hm {
namespace {

using test::TestWorld;

// Parses a clip and hands it to the world's assets, so the returned reference lasts as long as
// they keep the clip and players may hold the pointer. JSON that fails to parse marks the test
// failed, and a plain 1 s clip takes its place because a reference cannot be null.
AnimationClip& makeClip(TestWorld& w, const std::string& json) {
  std::string error;
  auto clip = AnimationClip::parse(json, "test clip", error);
  EXPECT_TRUE(clip) << error;
  if (!clip) clip = AnimationClip::parse(R"({"length": 1})", "broken", error);
  // Taken before the move: afterwards `clip` is empty, and the key built from the name still needs
  // the object.
  auto* raw = clip.get();
  w.engine().assets().adopt(AnimationClip::kAssetKind, "test:" + raw->name(), std::move(clip));
  return *raw;
}

// A clip moving the player's own object along x from `from` to `to`.
std::string slideX(const std::string& name, float length, const std::string& wrap, float from = 0, float to = 1) {
  return "{\"name\": \"" + name + "\", \"length\": " + std::to_string(length) + ", \"wrap\": \"" + wrap +
         "\", \"slide\": {\"from\": [" + std::to_string(from) + ", 0, 0], \"to\": [" + std::to_string(to) +
         ", 0, 0]}}";
}

// Logs every animation event it receives: "mark <arg>".
struct AnimMarker : Component {
  void mark(std::string what) { log("mark " + what); }
  static void describe(Describe<AnimMarker>& d) { d.op("mark", &AnimMarker::mark); }
};

// Offers one field of each kind the curve tests drive: a number, a colour, a flag, a whole number
// and a vector. The names given in describe are the ones a property such as "AnimGlow.tint.a"
// uses.
struct AnimGlow : Component {
  float intensity = 0;
  Color tint;
  bool lit = false;
  int level = 0;
  Vec3 offset{0, 0, 0};
  static void describe(Describe<AnimGlow>& d) {
    d.field("intensity", &AnimGlow::intensity)
        .field("tint", &AnimGlow::tint)
        .field("lit", &AnimGlow::lit)
        .field("level", &AnimGlow::level)
        .field("offset", &AnimGlow::offset);
  }
};

// Bundles a world, one object in it and that object's player. The members are references, so a
// Player must not outlive its world. The order of the members matters: `anim` is made from `o`,
// and members are initialised in the order they are declared.
struct Player {
  TestWorld& w;
  SceneObject& o;
  Animation& anim;
  explicit Player(TestWorld& world, const char* name = "Thing")
      : w(world), o(world.object(name)), anim(world.add<Animation>(o)) {
    anim.playAutomatically = false;
  }
  Animation& with(std::initializer_list<AnimationClip*> clips) {
    for (AnimationClip* c : clips) anim.clips.push_back(c);
    return anim;
  }
};

TEST(AnimPlayerTest, PlayingIsTrueAtOnceAndFalseAfterAOnceClipEnds) {
  TestWorld w;
  Player p(w);
  p.with({&makeClip(w, slideX("Open", 0.5f, "once"))});
  EXPECT_FALSE(p.anim.isPlaying());
  ASSERT_TRUE(p.anim.play("Open"));
  EXPECT_TRUE(p.anim.isPlaying("Open"));
  EXPECT_TRUE(p.anim.isPlaying());
  w.step(15);  // 0.25 s
  EXPECT_NEAR(p.o.localPosition().x, 0.5f, 1e-3);
  EXPECT_TRUE(p.anim.isPlaying("Open"));
  // Frame 31 lies just past the 0.5 s end. Stopping at exactly 30 frames would leave the result to
  // rounding of the summed frame times.
  w.step(16);
  EXPECT_FALSE(p.anim.isPlaying("Open"));
  EXPECT_FALSE(p.anim.isPlaying());
  EXPECT_FLOAT_EQ(p.o.localPosition().x, 1.0f);  // holds the last pose
  // Ending rewinds the state's time to 0 but leaves the object at its last pose, so time and pose
  // no longer match.
  EXPECT_EQ(p.anim.state("Open")->time(), 0.0f);
  auto* module = w.engine().module<AnimationModule>();
  EXPECT_EQ(module->activeCount(), 0u);  // a stopped player costs nothing
  p.anim.play("Open");                   // plays again from the start
  EXPECT_EQ(module->activeCount(), 1u);
  w.step(1);
  // One frame of a 0.5 s clip moves x by about 0.033, so a small x shows that the clip began anew
  // and did not go on from 1.
  EXPECT_LT(p.o.localPosition().x, 0.1f);
}

TEST(AnimPlayerTest, PlayKeepsTheSameClipGoingAndStopsTheOthers) {
  TestWorld w;
  Player p(w);
  p.with({&makeClip(w, slideX("A", 1, "loop")), &makeClip(w, slideX("B", 1, "loop"))});
  p.anim.play("A");
  w.step(30);
  p.anim.play("A");  // already playing: goes on
  // Read before another step, so 0.5 s means that the second play did not rewind the clip.
  EXPECT_NEAR(p.anim.state("A")->time(), 0.5f, 1e-3);
  p.anim.play("B");
  EXPECT_FALSE(p.anim.isPlaying("A"));
  EXPECT_TRUE(p.anim.isPlaying("B"));
  EXPECT_EQ(p.anim.state("A")->time(), 0.0f);
}

TEST(AnimPlayerTest, UnknownClipWarnsWithObjectAndClip) {
  TestWorld w;
  Player p(w, "Door7");
  p.with({&makeClip(w, slideX("Open", 1, "once"))});
  EXPECT_FALSE(p.anim.play("Shut"));
  EXPECT_FALSE(p.anim.crossFade("Shut"));
  EXPECT_TRUE(w.logged("warning: Animation on \"Door7\": play \"Shut\": the player has no clip of that name"));
  EXPECT_EQ(w.logLines().size(), 1u);  // once per name
  EXPECT_FALSE(p.anim.isPlaying("Shut"));
}

TEST(AnimPlayerTest, CrossFadeBlendsWeightsAndStopsTheFadedClip) {
  TestWorld w;
  Player p(w);
  // Both clips hold a constant x, -1 and 1, so the position shows the weights directly: at half
  // the fade 0.5 * -1 + 0.5 * 1 = 0.
  p.with({&makeClip(w, slideX("Left", 1, "loop", -1, -1)), &makeClip(w, slideX("Right", 1, "loop", 1, 1))});
  p.anim.play("Left");
  w.step(1);
  EXPECT_FLOAT_EQ(p.o.localPosition().x, -1);
  ASSERT_TRUE(p.anim.crossFade("Right", 0.5f));
  EXPECT_TRUE(p.anim.isPlaying("Right"));
  EXPECT_FLOAT_EQ(p.anim.state("Right")->weight(), 0);
  w.step(15);  // half the fade
  // One frame changes the weight by 1/30, about 0.033, so the tolerance of 0.02 catches a fade
  // that is a frame off.
  EXPECT_NEAR(p.anim.state("Left")->weight(), 0.5f, 0.02f);
  EXPECT_NEAR(p.anim.state("Right")->weight(), 0.5f, 0.02f);
  EXPECT_NEAR(p.o.localPosition().x, 0.0f, 0.05f);
  EXPECT_TRUE(p.anim.isPlaying("Left"));
  w.step(16);
  EXPECT_FALSE(p.anim.isPlaying("Left"));
  EXPECT_TRUE(p.anim.isPlaying("Right"));
  EXPECT_FLOAT_EQ(p.anim.state("Right")->weight(), 1);
  EXPECT_FLOAT_EQ(p.o.localPosition().x, 1);
}

TEST(AnimPlayerTest, QueuedClipsPlayInOrderAfterTheCurrentOneEnds) {
  TestWorld w;
  Player p(w);
  w.add<AnimMarker>(p.o);
  // An event at time 0 marks the moment a clip starts, so the log shows the order of the clips.
  // Three clips of 0.2 s end well within the 1 s step below.
  auto clip = [&](const char* name) {
    return &makeClip(w, std::string("{\"name\": \"") + name +
                            "\", \"length\": 0.2, \"events\": [{\"time\": 0, \"call\": \"mark\", \"arg\": \"" + name +
                            "\"}]}");
  };
  p.with({clip("A"), clip("B"), clip("C")});
  p.anim.play("A");
  p.anim.queue("B");
  p.anim.queue("C");
  EXPECT_TRUE(p.anim.isPlaying("A"));
  EXPECT_FALSE(p.anim.isPlaying("B"));
  w.stepSeconds(1);
  EXPECT_EQ(w.logLines(), (std::vector<std::string>{"mark A", "mark B", "mark C"}));
  EXPECT_FALSE(p.anim.isPlaying());
  p.anim.queue("B");  // nothing plays: at once
  EXPECT_TRUE(p.anim.isPlaying("B"));
}

TEST(AnimPlayerTest, SpeedScalesHowLongAClipTakes) {
  struct Case {
    float speed;
    float seconds;  // when a 1 s clip ends
  };
  // The time a clip takes is 1 s divided by the size of the speed. Speed -1 plays from the end to
  // the start, so x runs from 1 to 0 and must stop at 0.
  for (Case c : {Case{1, 1}, Case{2, 0.5f}, Case{0.5f, 2}, Case{-1, 1}}) {
    SCOPED_TRACE(c.speed);
    TestWorld w;
    Player p(w);
    p.with({&makeClip(w, slideX("Go", 1, "once"))});
    p.anim.setSpeed("Go", c.speed);
    p.anim.play("Go");
    const int frames = static_cast<int>(c.seconds * 60 + 0.5f);
    w.step(frames / 2);
    EXPECT_NEAR(p.o.localPosition().x, 0.5f, 0.02f);  // half way, both directions
    // Stops two frames short of the end and then goes one beyond it: for speed 2 that is 15 + 13 =
    // 28 frames, still playing, and then 31 where the clip takes 30, so it has ended.
    w.step(frames / 2 - 2);
    EXPECT_TRUE(p.anim.isPlaying("Go"));
    w.step(3);
    EXPECT_FALSE(p.anim.isPlaying("Go"));
    EXPECT_FLOAT_EQ(p.o.localPosition().x, c.speed < 0 ? 0.0f : 1.0f);
  }
}

TEST(AnimPlayerTest, EventsFireOncePerPass) {
  struct Case {
    const char* wrap;
    float speed;
    int frames;
    float dt;
    std::vector<std::string> expected;
  };
  // A pass has marks at 0.25, 0.75 and 1 s. At speed 10 a frame of 1/3 s covers 3.33 passes: three
  // full ones and a fourth up to 0.33, which reaches "a" but not "b". Ping-pong runs 2 s, meeting
  // b again at 1.25 s and a at 1.75 s, while the end fires once at the turn.
  const std::vector<Case> cases = {
      // Three passes through a looping clip at 60 frames a second.
      {"loop", 1, 180, 1.0f / 60, {"mark a", "mark b", "mark a", "mark b", "mark a", "mark b"}},
      // One frame jumping over three and a third passes.
      {"loop", 10, 1, 1.0f / 3, {"mark a", "mark b", "mark a", "mark b", "mark a", "mark b", "mark a"}},
      // A once clip jumped over in one frame: each event once, the one at the end too.
      {"once", 10, 3, 1.0f / 3, {"mark a", "mark b", "mark end"}},
      // Ping-pong passes the events forwards, then backwards.
      {"pingpong", 1, 120, 1.0f / 60, {"mark a", "mark b", "mark end", "mark b", "mark a"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.wrap) + " x" + std::to_string(c.speed));
    TestWorld w;
    Player p(w);
    w.add<AnimMarker>(p.o);
    p.with({&makeClip(w, std::string("{\"name\": \"E\", \"length\": 1, \"wrap\": \"") + c.wrap +
                             "\", \"events\": [{\"time\": 0.25, \"call\": \"mark\", \"arg\": \"a\"},"
                             "{\"time\": 0.75, \"call\": \"mark\", \"arg\": \"b\"},"
                             "{\"time\": 1, \"call\": \"mark\", \"arg\": \"end\"}]}")});
    p.anim.setSpeed("E", c.speed);
    p.anim.play("E");
    w.step(c.frames, c.dt);
    std::vector<std::string> lines = w.logLines();
    // In the first case the run stops right at 3 s, where rounding could decide whether the last
    // end mark is logged.
    if (std::string(c.wrap) == "loop") std::erase(lines, "mark end");  // the end is the next pass's start
    EXPECT_EQ(lines, c.expected);
  }
}

TEST(AnimPlayerTest, EventWithoutReceiverWarnsOnce) {
  TestWorld w;
  Player p(w, "Clock");
  p.with({&makeClip(w, R"({"name": "Tick", "length": 0.1, "wrap": "loop", "events": [{"time": 0.05, "call": "tick"}]})")});
  p.anim.play("Tick");
  w.stepSeconds(0.5);
  EXPECT_EQ(w.logLines(), (std::vector<std::string>{
                              "warning: Animation on \"Clock\": clip \"Tick\" calls \"tick\" but no component of the "
                              "object has that operation"}));
}

TEST(AnimPlayerTest, DoorShorthandsSampleHalfWay) {
  TestWorld w;
  auto& door = w.object("Door");
  auto& leaf = w.object("Leaf", &door);
  auto& drawer = w.object("Drawer", &door);
  auto& anim = w.add<Animation>(door);
  anim.clips.push_back(&makeClip(w, R"({"name": "DoorOpen", "length": 3,
      "hinge": {"path": "Leaf", "axis": "y", "from": 0, "to": -90}})"));
  anim.clips.push_back(&makeClip(w, R"({"name": "DrawerOpen", "length": 1,
      "slide": {"path": "Drawer", "from": [0, 0, 0], "to": [0, 0, 0.4]}})"));
  anim.play("DoorOpen");
  w.stepSeconds(1.5);
  EXPECT_NEAR(leaf.localEulerAngles().y, 315, 0.1);  // -45 degrees
  w.stepSeconds(2);
  EXPECT_NEAR(leaf.localEulerAngles().y, 270, 0.1);
  anim.play("DrawerOpen");
  w.stepSeconds(0.5);
  EXPECT_NEAR(drawer.localPosition().z, 0.2f, 1e-3);
  EXPECT_NEAR(leaf.localEulerAngles().y, 270, 0.1);  // the other clip's pose stays
}

TEST(AnimPlayerTest, TimeScaleZeroFreezesPlayers) {
  TestWorld w;
  Player p(w);
  p.with({&makeClip(w, slideX("Go", 2, "loop"))});
  p.anim.play("Go");
  w.step(30);
  const float x = p.o.localPosition().x;
  w.engine().time().setTimeScale(0);
  w.step(60);
  EXPECT_TRUE(p.anim.isPlaying("Go"));
  // Still playing, but without progress: 60 frames at scale 0 add nothing, and the 30 frames
  // afterwards bring the time to 1.0 s, so the frozen second is not made up later.
  EXPECT_FLOAT_EQ(p.anim.state("Go")->time(), 0.5f);
  EXPECT_FLOAT_EQ(p.o.localPosition().x, x);
  w.engine().time().setTimeScale(1);
  w.step(30);
  EXPECT_NEAR(p.anim.state("Go")->time(), 1.0f, 1e-4);
}

TEST(AnimPlayerTest, CurvesDriveComponentFieldsAndChildren) {
  TestWorld w;
  Player p(w);
  auto& glow = w.add<AnimGlow>(p.o);
  auto& lamp = w.object("Lamp", &p.o);
  p.with({&makeClip(w, R"({"name": "Flicker", "length": 1, "curves": [
      {"property": "AnimGlow.intensity", "keys": [[0, 0], [1, 2]]},
      {"property": "AnimGlow.tint.a", "keys": [[0, 1], [1, 0]]},
      {"property": "AnimGlow.lit", "keys": [[0, false], [0.4, true]]},
      {"property": "AnimGlow.level", "keys": [[0, 0], [1, 10]]},
      {"property": "AnimGlow.offset", "keys": [[0, [0, 0, 0]], [1, [2, 4, 6]]]},
      {"path": "Lamp", "property": "active", "keys": [[0, true], [0.4, false]]},
      {"path": "Lamp", "property": "scale.y", "keys": [[0, 1], [1, 3]]}]})")});
  p.anim.play("Flicker");
  // Samples at 0.5 s. The flags have a key at 0.4 s, so they have already flipped, while the
  // numbers are half way between their two keys.
  w.step(30);
  EXPECT_NEAR(glow.intensity, 1.0f, 1e-3);
  EXPECT_NEAR(glow.tint.a, 0.5f, 1e-3);
  EXPECT_FLOAT_EQ(glow.tint.r, 1);  // only alpha is animated
  EXPECT_TRUE(glow.lit);
  EXPECT_EQ(glow.level, 5);
  EXPECT_NEAR(glow.offset.y, 2.0f, 1e-3);
  EXPECT_FALSE(lamp.activeSelf());
  // The curve turned Lamp off at 0.4 s, yet its scale keeps following the clip.
  EXPECT_NEAR(lamp.localScale().y, 2.0f, 1e-3);
  EXPECT_FLOAT_EQ(lamp.localScale().x, 1);
}

TEST(AnimPlayerTest, MissingTargetsWarnOnceAndTheRestStillPlays) {
  TestWorld w;
  Player p(w, "Cupboard");
  w.add<AnimGlow>(p.o);
  p.with({&makeClip(w, R"({"name": "Open", "length": 1, "curves": [
      {"path": "Handle", "property": "position", "keys": [[0, [0, 0, 0]], [1, [1, 0, 0]]]},
      {"property": "AnimGlow.brightness", "keys": [[0, 0], [1, 1]]},
      {"property": "AnimGlow.offset.z", "keys": [[0, [0, 0]], [1, [1, 1]]]},
      {"property": "position.x", "keys": [[0, 0], [1, 1]]}]})")});
  // Targets are looked up when play is called: the warnings are in the log before a single step.
  // Stopping and playing again adds no repeats. In the offset curve, z is element 2 counting from
  // 0, and two numbers from there would need four elements where a Vec3 has three.
  p.anim.play("Open");
  p.anim.stop("Open");
  p.anim.play("Open");
  EXPECT_EQ(w.logLines(), (std::vector<std::string>{
      "warning: Animation on \"Cupboard\": clip \"Open\" curve Handle:position: no child \"Handle\"",
      "warning: Animation on \"Cupboard\": clip \"Open\" curve AnimGlow.brightness: AnimGlow has no field \"brightness\"",
      "warning: Animation on \"Cupboard\": clip \"Open\" curve AnimGlow.offset: AnimGlow.offset has 3 numbers; "
      "the curve animates 2 from element 2"}));
  w.step(30);
  EXPECT_NEAR(p.o.localPosition().x, 0.5f, 1e-3);
}

TEST(AnimPlayerTest, PlaysTheDefaultClipOnTheFirstFrame) {
  TestWorld w;
  auto& o = w.object("Fan");
  auto& anim = w.add<Animation>(o);
  anim.clip = &makeClip(w, slideX("Spin", 1, "loop"));
  EXPECT_FALSE(anim.isPlaying());
  w.step();
  // The player answers for its default clip by name even though `clips` was left empty, and x has
  // moved within the same frame.
  EXPECT_TRUE(anim.isPlaying("Spin"));
  EXPECT_GT(o.localPosition().x, 0);
}

TEST(AnimPlayerTest, DeactivatedPlayersPauseAndGoOn) {
  TestWorld w;
  Player p(w);
  p.with({&makeClip(w, slideX("Go", 1, "loop"))});
  p.anim.play("Go");
  w.step(15);
  p.o.setActive(false);
  w.step(15);
  EXPECT_EQ(w.engine().module<AnimationModule>()->activeCount(), 0u);
  p.o.setActive(true);
  w.step(15);
  // 15 active frames before and 15 after the pause make 0.5 s. Running on while inactive would
  // give 0.75, starting over 0.25.
  EXPECT_NEAR(p.anim.state("Go")->time(), 0.5f, 1e-3);
}

}  // namespace
}  // namespace hm

HM_COMPONENT(hm::AnimMarker);
HM_COMPONENT(hm::AnimGlow);
