// The second ghost, the spider, the golem and the farmhouse's family as the levels place them: each model
// stands where its origin says (on the floor, or floating just above it for the
// wraith), is the size the level is laid out for, carries the clips the level's
// components play with the wrap each needs, and keeps its node names out of the
// game's vocabulary.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/anim/animation_player.h"
#include "platform/render/model.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "support/harness.h"

namespace hm {
namespace {

using test::TestWorld;

struct ClipWrap {
  const char* name;
  WrapMode wrap;
};

struct FigureCase {
  const char* file;
  const char* prefix;  // every node's name starts with it
  float lowMin, lowMax;    // the lowest point at rest (the floor is 0)
  float highMin, highMax;  // the highest
  std::vector<ClipWrap> clips;
};

const FigureCase kFigures[] = {
    {"models/wraith.glb", "Wraith", 0.0f, 0.2f, 1.8f, 2.1f,
     {{"idle", WrapMode::Loop}, {"walk", WrapMode::Loop}}},
    {"models/spider.glb", "Spider", -0.03f, 0.05f, 0.4f, 0.75f,
     {{"walk", WrapMode::Loop}, {"SpiderMove", WrapMode::Loop}, {"SpiderWalk2", WrapMode::Once}}},
    {"models/golem.glb", "Golem", -0.05f, 0.08f, 1.9f, 2.2f, {{"idle", WrapMode::Loop}, {"loom", WrapMode::Once}}},
    {"models/family_father.glb", "FamilyFather", -0.05f, 0.06f, 1.78f, 1.95f,
     {{"idle", WrapMode::Loop}, {"stare", WrapMode::Once}}},
    {"models/family_mother.glb", "FamilyMother", -0.05f, 0.06f, 1.64f, 1.8f,
     {{"idle", WrapMode::Loop}, {"stare", WrapMode::Once}}},
    {"models/family_child.glb", "FamilyChild", -0.05f, 0.06f, 1.04f, 1.2f,
     {{"idle", WrapMode::Loop}, {"stare", WrapMode::Once}}},
};

TEST(FigureModelsTest, EachStandsWhereItsOriginSaysAndCarriesItsClips) {
  for (const FigureCase& c : kFigures) {
    SCOPED_TRACE(c.file);
    TestWorld w{test::shippedContent()};
    ASSERT_TRUE(w.loadScene("FigureRoom", std::string(R"({"objects": [{"name": "Figure", "model": ")") + c.file +
                                              R"(", "components": [{"type": "Animation", "playAutomatically": false}]}]})"))
        << (w.problemLines().empty() ? "" : w.problemLines()[0]);
    SceneObject* figure = w.engine().findAny("Figure");
    ASSERT_NE(figure, nullptr);
    w.step();
    Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (auto* skin : figure->getComponentsInChildren<SkinnedMeshRenderer>(true)) {
      EXPECT_EQ(skin->problem(), "");
      Vec3 a, b;
      skin->worldBounds(a, b);
      lo = glm::min(lo, a);
      hi = glm::max(hi, b);
    }
    EXPECT_GE(lo.y, c.lowMin);
    EXPECT_LE(lo.y, c.lowMax);
    EXPECT_GE(hi.y, c.highMin);
    EXPECT_LE(hi.y, c.highMax);
    // Centred over its origin: the level places it by that point.
    EXPECT_NEAR((lo.x + hi.x) / 2, 0.0f, 0.1f);

    auto* anim = figure->getComponent<Animation>();
    for (const ClipWrap& clip : c.clips) {
      ASSERT_NE(anim->state(clip.name), nullptr) << clip.name;
      EXPECT_EQ(anim->state(clip.name)->wrapMode(), clip.wrap) << clip.name;
    }
    std::string error;
    const Model* m = w.engine().assets().load<Model>(c.file, error);
    ASSERT_NE(m, nullptr) << error;
    for (const ModelNode& n : m->nodes) EXPECT_EQ(n.name.rfind(c.prefix, 0), 0u) << n.name;
    for (const ModelSkin& s : m->skins) EXPECT_LE(s.joints.size(), static_cast<std::size_t>(Model::kMaxJoints));
  }
}

// A loop keeps the figure moving with nothing but a play call (the spider's
// components only play and set speeds); the pose comes round to where it began
// after whole loops (a loop keyed off whole frames would not).
TEST(FigureModelsTest, LoopsComeRoundToTheirFirstPose) {
  std::vector<std::pair<std::string, std::string>> loops = {{"models/hunter_body.glb", "walk"},
                                                            {"models/hunter_body.glb", "idle"},
                                                            {"models/hunter_head.glb", "MonsterHeadLook"},
                                                            {"models/baby_bed.glb", "Idle"},
                                                            {"models/hanging_girl.glb", "Gunga"},
                                                            {"models/crawl_man.glb", "Crawl"},
                                                            {"models/ghost_man_sit.glb", "Sit"},
                                                            {"models/spider_mom.glb", "walk"}};
  for (const FigureCase& c : kFigures)
    for (const ClipWrap& clip : c.clips)
      if (clip.wrap == WrapMode::Loop) loops.emplace_back(c.file, clip.name);
  for (const auto& [file, clip] : loops) {
    SCOPED_TRACE(file + " " + clip);
    TestWorld w{test::shippedContent()};
    ASSERT_TRUE(w.loadScene("FigureRoom", R"({"objects": [{"name": "Figure", "model": ")" + file +
                                              R"(", "components": [{"type": "Animation", "playAutomatically": false}]}]})"));
    SceneObject* figure = w.engine().findAny("Figure");
    auto* anim = figure->getComponent<Animation>();
    ASSERT_TRUE(anim->play(clip));
    w.step();
    auto* skin = figure->getComponentInChildren<SkinnedMeshRenderer>(true);
    ASSERT_NE(skin, nullptr);
    std::vector<glm::mat4> first, later, midway;
    ASSERT_TRUE(skin->jointMatrices(first));
    // Whole frames: a loop of n frames at 60 Hz.
    const int n = static_cast<int>(std::lround(anim->state(clip)->length() / test::kFrame));
    w.step(n / 4);
    ASSERT_TRUE(skin->jointMatrices(midway));
    w.step(3 * n - n / 4);  // three whole loops after the first frame
    EXPECT_TRUE(anim->isPlaying(clip));
    ASSERT_TRUE(skin->jointMatrices(later));
    // The largest change of any joint matrix entry (turns and moves alike).
    auto change = [](const std::vector<glm::mat4>& a, const std::vector<glm::mat4>& b) {
      float most = 0;
      for (std::size_t j = 0; j < a.size(); ++j)
        for (int c = 0; c < 4; ++c)
          for (int r = 0; r < 4; ++r) most = std::max(most, std::abs(a[j][c][r] - b[j][c][r]));
      return most;
    };
    const float moved = change(first, midway), drift = change(first, later);
    EXPECT_GT(moved, 0.02f);  // it does move
    EXPECT_LT(drift, 1e-3f);  // and comes back
  }
}

}  // namespace
}  // namespace hm
