// Item placement: the rotating layouts remembered in the difficulty carrier across
// runs of one app session, what a carrier that is missing or holds a stranger value
// does, and the unremembered choices with their logged draw.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "shell/difficulty_carrier.h"
#include "platform/core/engine.h"
#include "platform/scene/scene_manager.h"
#include "support/harness.h"
#include "world/placement_choice.h"
#include "world/placement_rotating.h"

namespace hm {
namespace {

using test::TestWorld;
using Names = std::vector<std::string>;

EngineOptions seeded(std::uint64_t seed) {
  EngineOptions o;
  o.seed = seed;
  return o;
}

// ---------------------------------------------------------------- rotating

struct Rotating {
  const char* type;
  float BetweenScenesValues::*memory;
  std::vector<Names> layouts;  // field names, which are also the objects' names
};

const Rotating kRotating[] = {
    {"RandomPropparPlace",
     &BetweenScenesValues::randomPropp,
     {{"propparPlace1", "singleProppPlace1_1", "singleProppPlace1_2"},
      {"propparPlace2", "singleProppPlace2_1"},
      {"propparPlace3"},
      {"propparPlace4", "singleProppPlace4_1"}}},
    {"RandomKeyPlace",
     &BetweenScenesValues::randomKey,
     {{"keyPlace1"}, {"keyPlace2", "singlekeyPlace2_1", "singlekeyPlace2_2"}, {"keyPlace3", "singlekeyPlace3_1"}}},
    {"randomTeddyplace", &BetweenScenesValues::randomTeddy, {{"teddyPlace1"}, {"teddyPlace2"}, {"teddyPlace3"}, {"teddyPlace4"}}},
    {"RandomPotionPlace", &BetweenScenesValues::randomMedKit, {{"medkitPlace1"}, {"medkitPlace2"}, {"medkitPlace3", "singlemedkitPlace3_1"}}},
};

const char* kMenu = R"({"objects": [{"name": "DifficultyHolder", "components": [{"type": "BetweenScenesValues"}]}]})";

// A play scene with every layout of `r` inactive and the placer; `saver` is the JSON
// value of its randomSaver field.
std::string playScene(const Rotating& r, const std::string& saver = "\"DifficultyHolder\"") {
  std::string objects, fields;
  for (const Names& layout : r.layouts)
    for (const std::string& n : layout) {
      objects += R"({"name": ")" + n + R"(", "active": false}, )";
      fields += R"(, ")" + n + R"(": ")" + n + "\"";
    }
  return R"({"objects": [)" + objects + R"({"name": "Placer", "components": [{"type": ")" + r.type +
         R"(", "randomSaver": )" + saver + fields + "}]}]}";
}

struct Session {
  TestWorld w;
  explicit Session(const Rotating& r, std::uint64_t seed = 1, const std::string& saver = "\"DifficultyHolder\"")
      : w(seeded(seed)) {
    w.engine().scenes().addSource("Menu", kMenu);
    w.engine().scenes().addSource("Scene1", playScene(r, saver));
  }
  // Menu, then the play scene and its first frame: one run.
  void run() {
    ASSERT_TRUE(w.engine().scenes().loadNow("Menu")) << w.engine().scenes().lastError();
    ASSERT_TRUE(w.engine().scenes().loadNow("Scene1")) << w.engine().scenes().lastError();
    w.step();
  }
  BetweenScenesValues& carrier() {  // the oldest copy, the one every scene reaches
    return *w.engine().findAny("DifficultyHolder")->getComponent<BetweenScenesValues>();
  }
  RotatingPlacement& placer() {
    return *w.engine().find("Placer")->getComponent<RotatingPlacement>();
  }
  // The layouts whose objects are all on; every object of the others is off.
  std::vector<int> activeLayouts(const Rotating& r) {
    std::vector<int> on;
    for (std::size_t i = 0; i < r.layouts.size(); ++i) {
      int active = 0;
      for (const std::string& n : r.layouts[i]) active += w.engine().findAny(n)->activeSelf();
      if (active == static_cast<int>(r.layouts[i].size())) on.push_back(static_cast<int>(i) + 1);
      else EXPECT_EQ(active, 0) << r.type << " layout " << i + 1 << " half on";
    }
    return on;
  }
};

// Runs one app session after another, each from a fresh start: the first run draws,
// each later one takes the next layout (1 after the last), and the carrier holds the
// layout after the one in use. Over the sessions every layout comes up first.
TEST(RotatingPlacementTest, FirstRunDrawsAndLaterRunsTakeTheNextLayout) {
  for (const Rotating& r : kRotating) {
    const int n = static_cast<int>(r.layouts.size());
    std::set<int> firsts;
    for (std::uint64_t seed = 1; seed <= 60 && static_cast<int>(firsts.size()) < n; ++seed) {
      SCOPED_TRACE(testing::Message() << r.type << ", seed " << seed);
      Session s(r, seed);
      int first = 0;
      for (int run = 0; run <= n; ++run) {  // once round and one more
        s.run();
        const int used = s.placer().number;
        if (run == 0) first = used;
        EXPECT_EQ(used, (first - 1 + run) % n + 1) << "run " << run;
        EXPECT_EQ(s.activeLayouts(r), std::vector<int>{used}) << "run " << run;
        EXPECT_EQ(s.carrier().*r.memory, static_cast<float>(used % n + 1)) << "run " << run;
      }
      firsts.insert(first);
    }
    EXPECT_EQ(static_cast<int>(firsts.size()), n) << r.type << ": every layout can be drawn first";
  }
}

TEST(RotatingPlacementTest, KeysAfterAFirstDrawOfThreeGoThreeOneTwo) {
  const Rotating& keys = kRotating[1];
  for (std::uint64_t seed = 1; seed <= 32; ++seed) {
    Session s(keys, seed);
    s.run();
    if (s.placer().number != 3) continue;
    s.run();
    EXPECT_EQ(s.activeLayouts(keys), std::vector<int>{1});
    s.run();
    EXPECT_EQ(s.activeLayouts(keys), std::vector<int>{2});
    EXPECT_EQ(s.carrier().randomKey, 3.0f);
    return;
  }
  FAIL() << "no seed drew key layout 3 first";
}

TEST(RotatingPlacementTest, AStoredValueThatNamesNoLayoutLeavesEveryLayoutOff) {
  const Rotating& fuses = kRotating[0];
  for (float stored : {5.0f, -1.0f, 2.5f, 0.001f}) {
    SCOPED_TRACE(stored);
    Session s(fuses);
    ASSERT_TRUE(s.w.engine().scenes().loadNow("Menu"));
    s.carrier().randomPropp = stored;
    ASSERT_TRUE(s.w.engine().scenes().loadNow("Scene1"));
    s.w.step();
    EXPECT_TRUE(s.activeLayouts(fuses).empty());
    EXPECT_EQ(s.carrier().randomPropp, stored) << "nothing written";
    EXPECT_TRUE(s.w.logLines().empty()) << "without message";
  }
  // The last layout itself is one of ours: used, then round to the first.
  Session s(fuses);
  ASSERT_TRUE(s.w.engine().scenes().loadNow("Menu"));
  s.carrier().randomPropp = 4;
  ASSERT_TRUE(s.w.engine().scenes().loadNow("Scene1"));
  s.w.step();
  EXPECT_EQ(s.activeLayouts(fuses), std::vector<int>{4});
  EXPECT_EQ(s.carrier().randomPropp, 1.0f);
}

TEST(RotatingPlacementTest, WithoutACarrierNothingIsPlacedAndTheSceneErrorNamesTheField) {
  const Rotating& potions = kRotating[3];
  for (const std::string saver : {"null", "\"medkitPlace1\""}) {  // unset; an object with no carrier
    SCOPED_TRACE(saver);
    Session s(potions, 1, saver);
    s.run();
    EXPECT_TRUE(s.activeLayouts(potions).empty());
    bool named = false;
    for (const std::string& line : s.w.logLines())
      named |= line.find("RandomPotionPlace") != std::string::npos && line.find("randomSaver") != std::string::npos;
    EXPECT_TRUE(named) << "one scene error line naming the component and the field";
  }
}

// ---------------------------------------------------------------- choices

struct Choice {
  const char* type;
  Names alternatives;
  bool hidesOthers;
};

const Choice kChoices[] = {
    {"RandomCrowBarPlace",
     {"crowBarPlace1", "crowBarPlace2", "crowBarPlace3", "crowBarPlace4", "crowBarPlace5", "crowBarPlace6"},
     false},
    {"RandomFaceScare", {"face1", "face2", "face3"}, true},
    {"RandomHollowmayFly", {"object1", "object2", "object3"}, true},
    {"RandomTriggerPlace", {"trigger1", "trigger2", "trigger3"}, true},
};

// Alternatives start alternately on and off, so both showing and hiding show up.
std::string choiceScene(const Choice& c) {
  std::string objects, fields;
  for (std::size_t i = 0; i < c.alternatives.size(); ++i) {
    const std::string& n = c.alternatives[i];
    objects += R"({"name": ")" + n + R"(", "active": )" + (i % 2 == 0 ? "true" : "false") + "}, ";
    fields += R"(, ")" + n + R"(": ")" + n + "\"";
  }
  return R"({"objects": [)" + objects + R"({"name": "Chooser", "components": [{"type": ")" + c.type + "\"" + fields +
         R"(}, {"type": "RandomHealthPlace"}]}]})";
}

TEST(RandomChoiceTest, OneAlternativeIsDrawnLoggedAndShown) {
  for (const Choice& c : kChoices) {
    const int n = static_cast<int>(c.alternatives.size());
    std::set<int> drawn;
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
      SCOPED_TRACE(testing::Message() << c.type << ", seed " << seed);
      TestWorld w(seeded(seed));
      ASSERT_TRUE(w.loadScene("Scene1", choiceScene(c))) << w.engine().scenes().lastError();
      w.step(3);
      auto& chooser = *w.engine().find("Chooser")->getComponent<RandomChoice>();
      const int number = chooser.number;
      ASSERT_GE(number, 1);
      ASSERT_LE(number, n);
      drawn.insert(number);
      EXPECT_EQ(w.logLines(), std::vector<std::string>{std::to_string(number)}) << "logged once";
      for (int i = 1; i <= n; ++i) {
        const bool wasOn = (i - 1) % 2 == 0;
        const bool want = i == number || (!c.hidesOthers && wasOn);
        EXPECT_EQ(w.engine().findAny(c.alternatives[i - 1])->activeSelf(), want) << c.alternatives[i - 1];
      }
    }
    EXPECT_EQ(static_cast<int>(drawn.size()), n) << c.type << ": every alternative can come up";
  }
}

}  // namespace
}  // namespace hm
