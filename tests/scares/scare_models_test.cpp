// The figures and props of the house's scares as the level places them: each model
// loads without a problem, keeps every node name under its own prefix (so no part
// answers a scene lookup), stays light enough for a phone, stands where its origin
// says, carries the clips the scare components play with the wrap each needs, and
// its clips end where the level is laid out for.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/anim/animation_player.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/model.h"
#include "support/harness.h"

namespace hm {
namespace {

using test::TestWorld;

struct ClipWrap {
  const char* name;
  WrapMode wrap;
};

struct ModelCase {
  const char* file;
  const char* prefix;      // every node's name starts with it
  std::size_t triangles;   // at most
  float lowMin, lowMax;    // the lowest point at rest (the origin's floor is 0)
  float highMin, highMax;  // the highest
  std::vector<ClipWrap> clips;
};

const ModelCase kModels[] = {
    {"models/baby_bed.glb", "BabyBed", 3500, -0.02f, 0.02f, 1.1f, 1.3f,
     {{"Idle", WrapMode::Loop}, {"Jumpleft", WrapMode::Once}, {"Jumpright", WrapMode::Once},
      {"Jumpforward", WrapMode::Once}}},
    {"models/head.glb", "SeveredHead", 2500, -0.05f, 0.02f, 0.2f, 0.35f, {}},
    {"models/mom_head.glb", "MomHead", 3000, -1.2f, -0.5f, -0.4f, 0.0f, {{"HeadAnim2", WrapMode::Once}}},
    {"models/cellar_head.glb", "CellarHead", 3500, -0.3f, 0.3f, 1.6f, 2.1f,
     {{"HollowmayHeadCellar", WrapMode::Once}}},
    {"models/painting_head.glb", "PaintingHead", 1500, -0.45f, -0.35f, 0.35f, 0.45f, {{"HeadTavla", WrapMode::Once}}},
    {"models/cockroach.glb", "Cockroach", 600, -0.01f, 0.01f, 0.01f, 0.05f,
     {{"KackerlackaAnim", WrapMode::Once}, {"KackerlackaAnim2", WrapMode::Once}, {"KackerlackaAnim3", WrapMode::Once},
      {"KackerlackaAnim4", WrapMode::Once}}},
    // hung from the origin (the ceiling), her toes ~2 m below it
    {"models/hanging_girl.glb", "HangingGirl", 4000, -2.15f, -1.9f, -0.02f, 0.02f,
     {{"Gunga", WrapMode::Loop}, {"GirlSee", WrapMode::Once}}},
    {"models/crawl_man.glb", "CrawlMan", 3000, -0.05f, 0.02f, 0.5f, 0.65f, {{"Crawl", WrapMode::Loop}}},
    {"models/ghost_man_sit.glb", "GhostManSit", 3000, -0.02f, 0.02f, 1.1f, 1.3f, {{"Sit", WrapMode::Loop}}},
    {"models/spider_mom.glb", "SpiderMom", 12500, -0.08f, 0.13f, 1.0f, 1.95f, {{"walk", WrapMode::Loop}}},
    {"models/bookcase.glb", "Bookcase", 2000, -0.02f, 0.02f, 1.95f, 2.05f,
     {{"BokhyllaFalls", WrapMode::Once}, {"BokhyllaFalls2", WrapMode::Once}}},
    // "Screen" is the one node of these two not under their prefix: the scares name it
    {"models/tv.glb", "TV", 1000, -0.02f, 0.02f, 1.2f, 1.4f, {}},
    {"models/computer.glb", "Computer", 1500, -0.02f, 0.02f, 0.45f, 0.55f, {}},
};

std::string sceneWith(const std::string& file) {
  return R"({"objects": [{"name": "Prop", "model": ")" + file +
         R"(", "components": [{"type": "Animation", "playAutomatically": false}]}]})";
}

void bounds(SceneObject& root, Vec3& lo, Vec3& hi) {
  lo = Vec3{1e9f, 1e9f, 1e9f};
  hi = Vec3{-1e9f, -1e9f, -1e9f};
  for (auto* r : root.getComponentsInChildren<MeshRenderer>(true)) {
    Vec3 a, b;
    r->worldBounds(a, b);
    lo = glm::min(lo, a);
    hi = glm::max(hi, b);
  }
}

TEST(ScareModelsTest, EachLoadsLightUnderItsOwnNamesWithItsClips) {
  for (const ModelCase& c : kModels) {
    SCOPED_TRACE(c.file);
    TestWorld w{test::shippedContent()};
    ASSERT_TRUE(w.loadScene("PropRoom", sceneWith(c.file)));
    EXPECT_EQ(w.problemLines(), std::vector<std::string>{});
    SceneObject* prop = w.engine().findAny("Prop");
    ASSERT_NE(prop, nullptr);
    w.step();
    Vec3 lo, hi;
    bounds(*prop, lo, hi);
    EXPECT_GE(lo.y, c.lowMin);
    EXPECT_LE(lo.y, c.lowMax);
    EXPECT_GE(hi.y, c.highMin);
    EXPECT_LE(hi.y, c.highMax);
    EXPECT_NEAR((lo.x + hi.x) / 2, 0.0f, 0.1f);  // centred on its origin from side to side

    auto* anim = prop->getComponent<Animation>();
    for (const ClipWrap& clip : c.clips) {
      ASSERT_NE(anim, nullptr);
      ASSERT_NE(anim->state(clip.name), nullptr) << clip.name;
      EXPECT_EQ(anim->state(clip.name)->wrapMode(), clip.wrap) << clip.name;
    }
    std::string error;
    const Model* m = w.engine().assets().load<Model>(c.file, error);
    ASSERT_NE(m, nullptr) << error;
    EXPECT_FALSE(m->failed);
    if (c.clips.empty()) EXPECT_TRUE(m->clips.empty());
    for (const ModelNode& n : m->nodes)
      if (n.name != "Screen") EXPECT_EQ(n.name.rfind(c.prefix, 0), 0u) << n.name;
    for (const ModelSkin& s : m->skins) EXPECT_LE(s.joints.size(), static_cast<std::size_t>(Model::kMaxJoints));
    std::size_t triangles = 0;
    for (const ModelMesh& mesh : m->meshes)
      for (const ModelPrimitive& p : mesh.primitives) triangles += p.mesh->triangleCount();
    EXPECT_LE(triangles, c.triangles);
    EXPECT_GT(triangles, c.triangles / 10);  // not a stand-in box
  }
}

// Where a joint of the model is when a once-clip has run out (and a second later:
// it holds there). World space; the prop's object at the origin, unturned.
struct ClipEnd {
  const char* file;
  const char* clip;
  const char* joint;
  Vec3 at;
  float within;
};

const ClipEnd kEnds[] = {
    // the baby lands crouched on the floor beside the cot (its left is the world's -x)
    {"models/baby_bed.glb", "Jumpleft", "BabyBedHips", {-1.4f, 0.3f, 0.16f}, 0.12f},
    {"models/baby_bed.glb", "Jumpright", "BabyBedHips", {1.4f, 0.3f, 0.16f}, 0.12f},
    {"models/baby_bed.glb", "Jumpforward", "BabyBedHips", {0.0f, 0.3f, 1.2f}, 0.12f},
    // the mother's head ends up above the edge it rises over, the cellar head at its origin
    {"models/mom_head.glb", "HeadAnim2", "MomHeadSkull", {0.0f, -0.04f, 0.0f}, 0.05f},
    {"models/cellar_head.glb", "HollowmayHeadCellar", "CellarHeadSkull", {0.0f, 0.8f, 0.0f}, 0.05f},
    // the bookcase tips about its front edge (0.16 m in front of the origin): leaning 28 deg, then flat
    {"models/bookcase.glb", "BokhyllaFalls", "BookcaseTop", {0.0f, 1.77f, 1.1f}, 0.06f},
    {"models/bookcase.glb", "BokhyllaFalls2", "BookcaseTop", {0.0f, 0.0f, 2.16f}, 0.06f},
    // the spider that runs off ends ~2.8 m behind where it stood
    {"models/spider.glb", "SpiderWalk2", "SpiderBody", {0.0f, 0.31f, -2.85f}, 0.25f},
};

Vec3 jointAt(TestWorld& w, const char* joint) {
  SceneObject* j = w.engine().findAny(joint);
  return j ? j->position() : Vec3{1e9f, 1e9f, 1e9f};
}

TEST(ScareModelsTest, OnceClipsEndWhereTheLevelExpectsAndHoldThere) {
  for (const ClipEnd& c : kEnds) {
    SCOPED_TRACE(std::string(c.file) + " " + c.clip);
    TestWorld w{test::shippedContent()};
    ASSERT_TRUE(w.loadScene("PropRoom", sceneWith(c.file)));
    auto* anim = w.engine().findAny("Prop")->getComponent<Animation>();
    ASSERT_TRUE(anim->play(c.clip));
    w.stepSeconds(anim->state(c.clip)->length() + 0.1);
    EXPECT_FALSE(anim->isPlaying(c.clip));
    const Vec3 end = jointAt(w, c.joint);
    EXPECT_LT(glm::length(end - c.at), c.within) << end.x << " " << end.y << " " << end.z;
    w.stepSeconds(1.0);
    EXPECT_LT(glm::length(jointAt(w, c.joint) - end), 1e-4f);
  }
}

// The scare's four cockroaches start together and must scatter: every run covers
// ground, stays on the floor, and ends away from the others; the second veers to
// the roach's left (world -x), the third to its right.
TEST(ScareModelsTest, TheCockroachesScatterAlongTheFloor) {
  const char* runs[] = {"KackerlackaAnim", "KackerlackaAnim2", "KackerlackaAnim3", "KackerlackaAnim4"};
  std::vector<Vec3> ends;
  for (const char* run : runs) {
    SCOPED_TRACE(run);
    TestWorld w{test::shippedContent()};
    ASSERT_TRUE(w.loadScene("PropRoom", sceneWith("models/cockroach.glb")));
    auto* anim = w.engine().findAny("Prop")->getComponent<Animation>();
    ASSERT_TRUE(anim->play(run));
    const Vec3 start = jointAt(w, "CockroachBody");
    float highest = 0;
    for (double t = 0; t < anim->state(run)->length() + 0.1; t += 0.1) {
      w.stepSeconds(0.1);
      highest = std::max(highest, jointAt(w, "CockroachBody").y);
    }
    EXPECT_LT(highest, 0.04f);
    ends.push_back(jointAt(w, "CockroachBody"));
    EXPECT_GT(glm::length(ends.back() - start), 1.0f);
  }
  for (std::size_t a = 0; a < ends.size(); ++a)
    for (std::size_t b = a + 1; b < ends.size(); ++b) EXPECT_GT(glm::length(ends[a] - ends[b]), 0.3f) << a << b;
  EXPECT_LT(ends[1].x, -0.5f);
  EXPECT_GT(ends[2].x, 0.5f);
}

// The second bookcase clip starts where the first one ends: the level plays them
// one after the other on two triggers, and a jump between them would show.
TEST(ScareModelsTest, TheBookcaseFallsOnFromWhereItHangs) {
  TestWorld w{test::shippedContent()};
  ASSERT_TRUE(w.loadScene("PropRoom", sceneWith("models/bookcase.glb")));
  auto* anim = w.engine().findAny("Prop")->getComponent<Animation>();
  ASSERT_TRUE(anim->play("BokhyllaFalls"));
  w.stepSeconds(anim->state("BokhyllaFalls")->length() + 0.5);
  const Vec3 leaning = jointAt(w, "BookcaseTop");
  ASSERT_TRUE(anim->play("BokhyllaFalls2"));
  w.step();
  EXPECT_LT(glm::length(jointAt(w, "BookcaseTop") - leaning), 0.03f);
}

// The screens a scare swaps a picture onto: a node "Screen" of its own with the
// model's dead picture, mapped the right way up and not mirrored as seen from in
// front (the viewer at +z looking back sees the world's -x on his right).
TEST(ScareModelsTest, TheScreensTakeAPictureTheRightWayRound) {
  for (const char* file : {"models/tv.glb", "models/computer.glb"}) {
    SCOPED_TRACE(file);
    TestWorld w{test::shippedContent()};
    ASSERT_TRUE(w.loadScene("PropRoom", sceneWith(file)));
    w.step();
    SceneObject* screen = w.engine().findAny("Screen");
    ASSERT_NE(screen, nullptr);
    auto* r = screen->getComponent<MeshRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_NE(r->mainTexture.get(), nullptr);
    for (auto* other : w.engine().findAny("Prop")->getComponentsInChildren<MeshRenderer>(true))
      if (other != r) EXPECT_NE(other->mainTexture.get(), r->mainTexture.get());
    const Mesh* m = r->mesh.get();
    ASSERT_NE(m, nullptr);
    std::size_t right = 0, top = 0;
    for (std::size_t i = 0; i < m->uvs.size(); ++i) {
      if (m->uvs[i].x > m->uvs[right].x + 1e-4f) right = i;
      if (m->uvs[i].y > m->uvs[top].y + 1e-4f) top = i;
    }
    Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (const Vec3& p : m->positions) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    EXPECT_NEAR(m->positions[right].x, lo.x, 1e-3f);
    EXPECT_NEAR(m->positions[top].y, hi.y, 1e-3f);
  }
}

// The painting's head is turned aside until its clip plays, then faces the room.
TEST(ScareModelsTest, ThePaintedHeadTurnsToTheRoom) {
  TestWorld w{test::shippedContent()};
  ASSERT_TRUE(w.loadScene("PropRoom", sceneWith("models/painting_head.glb")));
  w.step();
  SceneObject* face = w.engine().findAny("PaintingHeadFace");
  ASSERT_NE(face, nullptr);
  auto flat = [](Vec3 v) { return glm::normalize(Vec3{v.x, 0, v.z}); };
  const Vec3 rest = flat(face->forward());
  auto* anim = w.engine().findAny("Prop")->getComponent<Animation>();
  ASSERT_TRUE(anim->play("HeadTavla"));
  w.stepSeconds(anim->state("HeadTavla")->length() + 0.1);
  const float turned = std::acos(std::clamp(glm::dot(rest, flat(face->forward())), -1.0f, 1.0f));
  EXPECT_NEAR(turned * 180 / 3.14159265f, 72.0f, 12.0f);
}

}  // namespace
}  // namespace hm
