// The scene checker on small fixture scenes: references a scene leaves empty, names
// and tags the components look up, missing and silent assets, registered checks, and
// a good scene that passes.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/engine.h"
#include "platform/render/texture.h"
#include "platform/scene/scene_check.h"
#include "platform/scene/scene_check_registry.h"
#include "support/harness.h"

namespace hm {
namespace {

struct CheckProbe : Component {
  Ref<SceneObject> needed;
  Ref<SceneObject> spare;
  std::vector<Ref<SceneObject>> points;
  Ref<SceneObject> forKeys;  // only scenes with a "checkkey" object need it
  Ref<AudioClip> sound;
  void update() override { (void)needed->name(); }
  static void describe(Describe<CheckProbe>& d) {
    d.field("needed", &CheckProbe::needed).field("spare", &CheckProbe::spare).optional();
    d.field("points", &CheckProbe::points).field("forKeys", &CheckProbe::forKeys).neededWithTag("checkkey");
    d.field("sound", &CheckProbe::sound);
  }
};
HM_COMPONENT(CheckProbe);
HM_SCENE_NEEDS(CheckProbe, needObject("CheckTarget"), needTag("checkneeded"));

// Pictures a component keeps to show later (as a switch swaps its look).
struct CheckPictures : Component {
  std::vector<Ref<Texture>> pictures;
  static void describe(Describe<CheckPictures>& d) { d.field("pictures", &CheckPictures::pictures); }
};
HM_COMPONENT(CheckPictures);

// Registered checks run on every loaded scene; these act only on their own fixtures.
HM_SCENE_CHECK("probe: counted", [](Engine& e, const SceneReport& report) {
  if (e.findAny("CheckCounted")) report("the counted object is here");
});
HM_SCENE_CHECK("probe: throws", [](Engine& e, const SceneReport&) {
  if (e.findAny("CheckThrows")) throw std::runtime_error("cannot look");
});

std::vector<std::string> check(const std::string& scene) {
  return checkScenes(HM_TEST_FIXTURES, {scene}).problems;
}

int countOf(const std::vector<std::string>& lines, const std::string& part) {
  return static_cast<int>(
      std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; }));
}

using test::joined;

TEST(SceneCheckTest, AGoodScenePasses) {
  SceneCheckResult r = checkScenes(HM_TEST_FIXTURES, {"CheckGood"});
  EXPECT_EQ(r.scenesChecked, 1);
  EXPECT_TRUE(r.problems.empty()) << joined(r.problems);
}

TEST(SceneCheckTest, EmptyReferencesAreFoundBeforeTheRunOnActiveAndInactiveObjects) {
  std::vector<std::string> p = check("CheckRefs");
  const std::vector<std::string> expected = {
      "CheckRefs: CheckProbe on \"Probe\": reference 'points[1]' is not set",
      "CheckRefs: CheckProbe on \"Probe\": reference 'forKeys' is not set (objects tagged \"checkkey\" need it)",
      "CheckRefs: CheckProbe on \"Hidden\": reference 'forKeys' is not set (objects tagged \"checkkey\" need it)",
      // Met while running too: one line, the run's, which says when.
      "CheckRefs: error: scene error: CheckProbe on \"Probe\": reference 'needed' is not set (update)",
  };
  EXPECT_EQ(p, expected) << joined(p);
  EXPECT_EQ(countOf(p, "'spare'"), 0) << "optional";
}

TEST(SceneCheckTest, NamesAndTagsTheComponentsNeedAreFound) {
  std::vector<std::string> p = check("CheckNeeds");
  const std::vector<std::string> expected = {
      "CheckNeeds: CheckProbe needs an object named \"CheckTarget\"; the scene has none",
      "CheckNeeds: CheckProbe needs an object tagged \"checkneeded\"; the scene has none",
  };
  EXPECT_EQ(p, expected) << joined(p);  // no "checkkey" object: forKeys is not needed here
}

TEST(SceneCheckTest, EachMissingAssetIsReportedOnceAndSilentSoundsToo) {
  std::vector<std::string> p = check("CheckAssets");
  EXPECT_EQ(countOf(p, "sound file 'sounds/check_missing.wav' is missing"), 1) << joined(p);
  EXPECT_EQ(countOf(p, "mesh 'meshes/check_missing.obj'"), 1) << joined(p);
  EXPECT_EQ(countOf(p, "texture 'textures/check_missing.png'"), 1) << joined(p);
  EXPECT_EQ(countOf(p, "CheckAssets: sound 'sounds/check_silent.json' is silent"), 1) << joined(p);
  EXPECT_EQ(countOf(p, "CheckAssets: sound '{\"seconds\":0.2,\"synth\":\"noise\""), 1) << joined(p);
  EXPECT_EQ(countOf(p, "is silent"), 2) << "a stand-in for a missing file is not called silent\n" << joined(p);
  EXPECT_EQ(countOf(p, "CheckAssets: MeshRenderer.mainTexture on \"CheckTarget\" draws the missing-texture "
                       "placeholder for 'textures/check_missing.png' (and 1 more)"), 1) << joined(p);
  EXPECT_EQ(p.size(), 6u) << joined(p);
}

// Whatever would draw a texture that failed to load is named, once per texture: two
// walls sharing one, a UI image, a picture kept to be swapped in. Generated textures
// and an image without a texture are fine.
TEST(SceneCheckTest, WhatDrawsAMissingTextureIsNamedOncePerTexture) {
  std::vector<std::string> p = check("CheckPlaceholders");
  EXPECT_EQ(countOf(p, "warning: texture '"), 3) << "the loader names each file\n" << joined(p);
  const std::string draws = " draws the missing-texture placeholder for ";
  const std::vector<std::string> users = {
      "CheckPlaceholders: MeshRenderer.mainTexture on \"Wall\"" + draws + "'textures/check_missing_wall.png' (and 1 more)",
      "CheckPlaceholders: Image.texture on \"HUD/Icon\"" + draws + "'textures/check_missing_icon.png'",
      "CheckPlaceholders: CheckPictures.pictures on \"Switch\"" + draws + "'textures/check_missing_off.png'",
  };
  for (const std::string& u : users) EXPECT_EQ(countOf(p, u), 1) << u << "\n" << joined(p);
  EXPECT_EQ(countOf(p, draws), 3) << joined(p);
  EXPECT_EQ(p.size(), 6u) << joined(p);
}

TEST(SceneCheckTest, AMissingClipFileRefusesTheSceneInOneLine) {
  std::vector<std::string> p = check("CheckMissingClip");
  ASSERT_EQ(p.size(), 1u) << joined(p);
  EXPECT_NE(p[0].find("clips/check_missing.json"), std::string::npos) << p[0];
  EXPECT_EQ(p[0].rfind("CheckMissingClip: error: ", 0), 0u) << p[0];
}

TEST(SceneCheckTest, AssetPathsOutsideTheContentFolderAreReported) {
  // Before, these loaded the files they named (a real image) and nothing was said.
  std::vector<std::string> p = check("CheckOutside");
  EXPECT_EQ(countOf(p, "asset path '../fixtures/textures/corners.png' leads outside the content folder"), 1)
      << joined(p);
  EXPECT_EQ(countOf(p, "asset path '../fixtures/../../content/meshes/none.obj' leads outside"), 1) << joined(p);
}

// A model that cannot be read, a skinned mesh short of joints, and a player naming a
// clip its model lacks: each one line; the whole model next to them passes.
TEST(SceneCheckTest, ModelsThatFailAndSkinnedMeshesMissingJointsAreReported) {
  std::vector<std::string> p = check("CheckModels");
  EXPECT_EQ(countOf(p, "CheckModels: warning: model 'models/broken.glb': "), 1) << joined(p);
  EXPECT_EQ(countOf(p, "CheckModels: SkinnedMeshRenderer on \"Torn/Bar\": it has 1 joints for a mesh bound to 2"), 1)
      << joined(p);
  EXPECT_EQ(p.size(), 2u) << joined(p);

  p = check("CheckModelClip");
  ASSERT_EQ(p.size(), 1u) << joined(p);
  EXPECT_EQ(p[0].rfind("CheckModelClip: error: ", 0), 0u) << p[0];
  EXPECT_NE(p[0].find("model 'models/bar.glb' has no clip \"fly\""), std::string::npos) << p[0];
}

// A joint destroyed while the scene runs leaves the skinned mesh undrawable: the
// renderer says which joint is gone.
TEST(SceneCheckTest, ASkinnedMeshSaysWhichJointIsGone) {
  test::TestWorld w;
  ASSERT_TRUE(w.loadScene("Bar", R"({"objects": [{"name": "Figure", "model": "models/bar.glb"}]})"));
  SceneObject* figure = w.engine().findAny("Figure");
  w.engine().destroy(*figure->findChild("Armature/Root/Tip"));
  w.step();
  std::vector<std::string> p;
  runStaticSceneChecks(w.engine(), [&](const std::string& line) { p.push_back(line); });
  EXPECT_EQ(countOf(p, "SkinnedMeshRenderer on \"Figure/Bar\": joint 1 is missing"), 1) << joined(p);
}

TEST(SceneCheckTest, RegisteredChecksReportAndOneThatFailsIsNamed) {
  test::TestWorld w;
  ASSERT_TRUE(w.loadScene("CheckCounted", R"({"objects": [{"name": "CheckCounted"}, {"name": "CheckThrows"}]})"));
  std::vector<std::string> p;
  runStaticSceneChecks(w.engine(), [&](const std::string& line) { p.push_back(line); });
  const std::vector<std::string> expected = {"the counted object is here", "check 'probe: throws' failed: cannot look"};
  EXPECT_EQ(p, expected) << joined(p);
}

}  // namespace
}  // namespace hm
