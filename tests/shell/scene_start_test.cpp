// Scene-start resets and the holders that survive scene loads.
#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "shell/holders.h"
#include "shell/scene_start.h"
#include "shell/vocabulary.h"
#include "support/harness.h"

namespace hm {
namespace {

using test::TestWorld;

// Builds the JSON of a scene with one object, Shell. A component name gives it that single
// component; null leaves the list empty, which is the control case with nothing to reset anything.
std::string sceneWith(const char* component) {
  return std::string(R"({"objects": [{"name": "Shell", "components": [)") +
         (component ? std::string("{\"type\": \"") + component + "\"}" : std::string()) + "]}]}";
}

// A pause (time scale 0, sound paused, volume 0.3) still in force when a scene loads.
TEST(SceneStartTest, ResetsUndoAPauseLeftBehindOnlyWhereTheSceneSaysSo) {
  struct Case {
    const char* component;
    bool sceneIsIndex0;
    float timeScale;
    bool paused;
    float volume;
  };
  // Each row gives the state expected one frame after the load. StartScript, for example, restores
  // the time scale and the sound but leaves the volume at 0.3, and LevelLoad acts only in the
  // scene at index 0.
  const Case cases[] = {
      {nullptr, false, 0, true, 0.3f},
      {"StartScript", false, 1, false, 0.3f},
      {"PlayVideoAds", false, 1, true, 1},
      {"LoadVideos", false, 0, false, 1},
      {"LevelLoad", false, 0, true, 0.3f},
      {"LevelLoad", true, 1, false, 1},
  };
  for (const Case& c : cases) {
    TestWorld w;
    w.engine().scenes().addSource(c.sceneIsIndex0 ? "First" : "Zero", sceneWith(nullptr));
    w.engine().scenes().addSource(c.sceneIsIndex0 ? "Zero" : "Other", sceneWith(c.component));
    if (c.sceneIsIndex0) {
      auto names = w.engine().scenes().sceneNames();
      // Zero was added second, after First, so swapping the two entries puts it at the front. In
      // the other rows Zero is an empty scene that merely occupies index 0.
      std::swap(names[0], names[1]);  // the scene under test becomes index 0
      w.engine().scenes().setSceneList(names);
    }
    w.engine().time().setTimeScale(0);
    w.engine().audio() = {true, 0.3f};
    ASSERT_TRUE(w.engine().scenes().loadNow(c.sceneIsIndex0 ? "Zero" : "Other"));
    // The components do their resets within this first frame after the load.
    w.step();
    std::string what = c.component ? c.component : "no component";
    EXPECT_EQ(w.engine().time().timeScale(), c.timeScale) << what;
    EXPECT_EQ(w.engine().audio().paused, c.paused) << what;
    EXPECT_FLOAT_EQ(w.engine().audio().volume, c.volume) << what;
  }
}

TEST(SceneStartTest, FramePacingFollowsTheScreen) {
  TestWorld w;
  w.engine().display().refreshRate = 90;
  w.add<SetTargetFramerate>(w.object("Pacing"));
  w.step();
  EXPECT_EQ(w.engine().display().targetFrameRate, 90);
  EXPECT_EQ(w.engine().display().vSyncCount, 0);
}

TEST(SceneStartTest, TestLoadDataKeepsItsValueWhenNothingIsStored) {
  TestWorld w;
  auto& a = w.add<TestLoadData>(w.object("A"));
  // Set before the first frame, so a load that fell back to 0 when nothing is stored would
  // overwrite it.
  a.data = 12;
  w.step();
  EXPECT_EQ(a.data, 12);
  w.prefs().setInt(vocab::key::bestScoreLevel2, 40);
  // A new holder, since the value is now in the store when its first frame comes.
  auto& b = w.add<TestLoadData>(w.object("B"));
  w.step();
  EXPECT_EQ(b.data, 40);
}

TEST(SceneStartTest, HoldersSurviveAndEveryLoadAddsACopy) {
  TestWorld w;
  w.engine().scenes().addSource("Menu", R"({"objects": [
      {"name": "Sens2", "components": [{"type": "SaveSensitivityData"}]},
      {"name": "Mission", "components": [{"type": "missionCompleteHolder"}]},
      {"name": "Plain"}]})");
  w.engine().scenes().addSource("Play", R"({"objects": []})");
  // Each Menu load creates both holders afresh and Play then clears away what does not survive, so
  // two rounds leave two of each and no Plain.
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(w.engine().scenes().loadNow("Menu"));
    ASSERT_TRUE(w.engine().scenes().loadNow("Play"));
  }
  int sens = 0, mission = 0, plain = 0;
  for (auto& o : w.engine().objects()) {
    // A comparison adds 1 or 0, so each sum is a count by name.
    sens += o->name() == "Sens2";
    mission += o->name() == "Mission";
    plain += o->name() == "Plain";
  }
  EXPECT_EQ(sens, 2);
  EXPECT_EQ(mission, 2);
  EXPECT_EQ(plain, 0);
}

}  // namespace
}  // namespace hm
