// glTF models: the test bar (tools/make_test_model.py) read from .gltf and .glb,
// the mirror into the left-handed world, instances in scenes, clips played by the
// animation player on the joints, the joint matrices, and one clear line for each
// kind of broken file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "platform/anim/animation_player.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/model.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/render/texture.h"
#include "platform/base/text.h"
#include "support/harness.h"

namespace hm {
namespace {

using test::TestWorld;
namespace fs = std::filesystem;

constexpr float kTol = 1e-4f;

void expectNear(Vec3 got, Vec3 want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
  EXPECT_NEAR(got.z, want.z, 1e-3f) << what;
}

const Model& loadModel(TestWorld& w, const std::string& source) {
  std::string error;
  const Model* m = w.engine().assets().load<Model>(source, error);
  EXPECT_NE(m, nullptr) << error;
  return *m;
}

int nodeNamed(const Model& m, const std::string& name) {
  for (std::size_t i = 0; i < m.nodes.size(); ++i)
    if (m.nodes[i].name == name) return static_cast<int>(i);
  return -1;
}

class ModelFileTest : public ::testing::TestWithParam<const char*> {};

// Both files hold the same model: the node tree, the skinned bar with its colours,
// texture and flipped v, the marker on the model's left mirrored to the world's
// left (-X), windings that still face out, and the bind poses.
TEST_P(ModelFileTest, ReadsTheBarIntoTheLeftHandedWorld) {
  TestWorld w;
  const Model& m = loadModel(w, GetParam());
  EXPECT_TRUE(w.problemLines().empty()) << w.problemLines().front();
  ASSERT_FALSE(m.failed);
  ASSERT_EQ(m.nodes.size(), 5u);
  ASSERT_EQ(m.roots.size(), 3u);
  const int root = nodeNamed(m, "Root"), tip = nodeNamed(m, "Tip"), bar = nodeNamed(m, "Bar"),
            left = nodeNamed(m, "LeftMarker");
  ASSERT_TRUE(root >= 0 && tip >= 0 && bar >= 0 && left >= 0);
  EXPECT_EQ(m.nodes[static_cast<std::size_t>(tip)].parent, root);
  expectNear(m.nodes[static_cast<std::size_t>(tip)].position, {0, 1, 0}, "Tip");
  // The model's left is glTF +X; in the world, facing +Z, the left is -X.
  expectNear(m.nodes[static_cast<std::size_t>(left)].position, {-0.5f, 0.1f, 0}, "LeftMarker");

  ASSERT_EQ(m.skins.size(), 1u);
  EXPECT_EQ(m.skins[0].joints, (std::vector<int>{root, tip}));
  const ModelNode& barNode = m.nodes[static_cast<std::size_t>(bar)];
  ASSERT_EQ(barNode.skin, 0);
  const Mesh& mesh = *m.meshes[static_cast<std::size_t>(barNode.mesh)].primitives[0].mesh;
  ASSERT_TRUE(mesh.skinned());
  ASSERT_EQ(mesh.bindPoses.size(), 2u);
  expectNear(Vec3(mesh.bindPoses[1] * glm::vec4(0, 1, 0, 1)), {0, 0, 0}, "Tip's inverse bind pose");
  ASSERT_EQ(mesh.colors.size(), mesh.vertexCount());
  ASSERT_EQ(mesh.weights.size(), mesh.vertexCount());
  for (std::size_t i = 0; i < mesh.vertexCount(); ++i) {
    const Vec3 p = mesh.positions[i];
    const Vec4 wt = mesh.weights[i];
    EXPECT_NEAR(wt.x + wt.y + wt.z + wt.w, 1.0f, kTol);
    // Colour runs red to yellow with height; v runs bottom-up after the flip.
    EXPECT_NEAR(mesh.colors[i].g, p.y / 2, kTol);
    EXPECT_NEAR(mesh.uvs[i].y, p.y / 2, kTol) << "vertex " << i;
    if (p.y < 0.25f) EXPECT_EQ(wt.x, 1.0f);
    if (p.y > 1.75f) EXPECT_EQ(wt.y, 1.0f);
  }
  for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
    const auto a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
    const Vec3 face = cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
    ASSERT_GT(dot(normalizedOrZero(face), mesh.normals[a]), 0.9f) << "triangle " << t / 3 << " faces in";
  }

  // The picture's top row is red: in the texture (rows bottom first) that is the last row.
  const MaterialValues& checker = m.materials[static_cast<std::size_t>(
      m.meshes[static_cast<std::size_t>(barNode.mesh)].primitives[0].material)];
  ASSERT_NE(checker.mainTexture, nullptr);
  const Texture& t = *checker.mainTexture;
  EXPECT_EQ(t.pixel(0, t.height() - 1), (Color{1, 0, 0, 1}));
  EXPECT_EQ(t.pixel(0, 0), (Color{170 / 255.0f, 190 / 255.0f, 1, 1}));
  EXPECT_EQ(t.wrap, TextureWrap::Clamp);
  EXPECT_EQ(t.filter, TextureFilter::Point);

  ASSERT_EQ(m.clips.size(), 2u);
  ASSERT_NE(m.clip("bend"), nullptr);
  EXPECT_FLOAT_EQ(m.clip("bend")->length, 1.0f);
  EXPECT_EQ(m.clip("bend")->curves.at(0).path, "Armature/Root/Tip");
  EXPECT_TRUE(m.clip("hop")->curves.at(0).step);
  ASSERT_EQ(m.clip("hop")->events.size(), 1u);
  EXPECT_EQ(m.clip("hop")->events[0].operation, "landed");
  EXPECT_FLOAT_EQ(m.clip("hop")->events[0].time, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(BothForms, ModelFileTest, ::testing::Values("models/bar.gltf", "models/bar.glb"));

// Takes the bar's "hop" event.
struct LandingProbe : Component {
  std::vector<int> args;
  void landed(int arg) { args.push_back(arg); }
  static void describe(Describe<LandingProbe>& d) { d.op("landed", &LandingProbe::landed); }
};
HM_COMPONENT(LandingProbe);

const char* kBarScene = R"({"objects": [
  {"name": "Figure", "model": "models/bar.glb", "position": [2, 0, 0], "components": [{"type": "LandingProbe"}],
   "overrides": {"LeftMarker:MeshRenderer.color": [1, 0, 1]}}]})";

TEST(ModelInstanceTest, ASceneObjectGetsTheNodesRenderersAndClips) {
  TestWorld w;
  ASSERT_TRUE(w.loadScene("Bar", kBarScene)) << w.problemLines().front();
  SceneObject* figure = w.engine().findAny("Figure");
  ASSERT_NE(figure, nullptr);
  SceneObject* root = figure->findChild("Armature/Root");
  SceneObject* tip = figure->findChild("Armature/Root/Tip");
  ASSERT_TRUE(root && tip);
  expectNear(tip->position(), {2, 1, 0}, "Tip in the world");
  auto* skin = figure->findChild("Bar")->getComponent<SkinnedMeshRenderer>();
  ASSERT_NE(skin, nullptr);
  ASSERT_EQ(skin->joints.size(), 2u);
  EXPECT_EQ(skin->joints[0].get(), root);
  EXPECT_EQ(skin->joints[1].get(), tip);
  EXPECT_EQ(skin->problem(), "");
  auto* marker = figure->findChild("LeftMarker")->getComponent<MeshRenderer>();
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->color, (Color{1, 0, 1, 1}));  // the override
  EXPECT_EQ(figure->findChild("LeftMarker")->getComponent<SkinnedMeshRenderer>(), nullptr);
  auto* player = figure->getComponent<Animation>();
  ASSERT_NE(player, nullptr);
  EXPECT_NE(player->state("bend"), nullptr);
  EXPECT_NE(player->state("hop"), nullptr);
}

// The player drives the joints headless: linear rotation keys blend on the sphere,
// step keys hold, speed and cross-fade and queue work as on any clip; the joint
// matrices then move the bar's top where the joints put it.
TEST(ModelInstanceTest, ClipsPlayOnTheJointsHeadless) {
  TestWorld w;
  ASSERT_TRUE(w.loadScene("Bar", kBarScene));
  SceneObject* figure = w.engine().findAny("Figure");
  SceneObject* tip = figure->findChild("Armature/Root/Tip");
  SceneObject* root = figure->findChild("Armature/Root");
  auto* player = figure->getComponent<Animation>();
  auto* skin = figure->findChild("Bar")->getComponent<SkinnedMeshRenderer>();
  const Vec3 top{0, 1, 0};  // the bar's top, in Tip's space

  ASSERT_TRUE(player->play("bend"));
  w.stepSeconds(0.5);
  // glTF turns +45 degrees about its Z; mirrored, the top leans to the world's +X,
  // the model's right.
  const float s = std::sqrt(0.5f);
  expectNear(tip->transformPoint(top), {2 + s, 1 + s, 0}, "bend at 0.5 s");
  w.stepSeconds(0.25);
  const float a = 67.5f * kDeg2Rad;
  expectNear(tip->transformPoint(top), {2 + std::sin(a), 1 + std::cos(a), 0}, "bend at 0.75 s (slerp)");
  w.stepSeconds(0.5);
  expectNear(tip->transformPoint(top), {3, 1, 0}, "bend held at its end");

  std::vector<glm::mat4> joints;
  ASSERT_TRUE(skin->jointMatrices(joints));
  ASSERT_EQ(joints.size(), 2u);
  // A bind-pose vertex at the top of the bar (mesh space y = 2) follows Tip.
  expectNear(Vec3(joints[1] * glm::vec4(0, 2, 0, 1)), {3, 1, 0}, "skinned top");
  expectNear(Vec3(joints[0] * glm::vec4(0, 0.5f, 0, 1)), {2, 0.5f, 0}, "skinned foot");
  Vec3 lo, hi;
  skin->worldBounds(lo, hi);
  EXPECT_GE(hi.x, 3.0f);
  EXPECT_LE(lo.y, 0.0f);

  // Step keys hold until the next key; speed 2 reaches 0.5 s of the clip in 0.25 s.
  player->stop();
  ASSERT_TRUE(player->play("hop"));
  ASSERT_TRUE(player->setSpeed("hop", 2));
  w.stepSeconds(0.2);
  EXPECT_NEAR(root->localPosition().y, 0.0f, kTol);
  w.stepSeconds(0.1);
  EXPECT_NEAR(root->localPosition().y, 0.5f, kTol);

  // The event in the animation's extras fires once, with its argument, at 0.5 s.
  EXPECT_EQ(figure->getComponent<LandingProbe>()->args, (std::vector<int>{2}));

  // Fading back to "bend" and queueing "hop" behind it.
  ASSERT_TRUE(player->crossFade("bend", 0.2f));
  ASSERT_TRUE(player->queue("hop"));
  w.stepSeconds(0.3);
  EXPECT_FALSE(player->isPlaying("hop"));
  EXPECT_TRUE(player->isPlaying("bend"));
  w.stepSeconds(1.0);
  EXPECT_TRUE(player->isPlaying("hop"));
}

// A copy made while the game runs has its own joints: its skin and its player move
// the copy's, and the original stays as it was.
TEST(ModelInstanceTest, ACopyOfAnInstanceSkinsAndAnimatesItsOwnJoints) {
  TestWorld w;
  ASSERT_TRUE(w.loadScene("Bar", kBarScene));
  SceneObject* figure = w.engine().findAny("Figure");
  SceneObject& copy = w.engine().instantiate(*figure, {-2, 0, 0}, kIdentity);
  w.step();
  SceneObject* tip = copy.findChild("Armature/Root/Tip");
  auto* skin = copy.findChild("Bar")->getComponent<SkinnedMeshRenderer>();
  ASSERT_TRUE(tip && skin);
  ASSERT_EQ(skin->joints.size(), 2u);
  EXPECT_EQ(skin->joints[1].get(), tip);
  ASSERT_TRUE(copy.getComponent<Animation>()->play("bend"));
  w.stepSeconds(1.1);
  expectNear(tip->transformPoint({0, 1, 0}), {-1, 1, 0}, "the copy's top");
  expectNear(figure->findChild("Armature/Root/Tip")->transformPoint({0, 1, 0}), {2, 2, 0}, "the original's top");
}

// A scene may name a model's clip for a player of its own: the clip is the one
// the instance's player holds, and a name the model lacks is refused in one line.
TEST(ModelInstanceTest, ScenesNameModelClipsByFileAndName) {
  TestWorld w;
  ASSERT_TRUE(w.loadScene("Bar", R"({"objects": [
    {"name": "Figure", "model": "models/bar.glb", "components": [
      {"type": "Animation", "clip": "models/bar.glb#hop", "playAutomatically": true}]}]})"));
  SceneObject* figure = w.engine().findAny("Figure");
  EXPECT_EQ(figure->getComponents<Animation>().size(), 1u);  // the model's clips joined the declared player
  w.stepSeconds(0.6);
  EXPECT_NEAR(figure->findChild("Armature/Root")->localPosition().y, 0.5f, kTol);
  EXPECT_EQ(figure->getComponent<Animation>()->states().size(), 2u);

  TestWorld bad;
  EXPECT_FALSE(bad.loadScene("Bar", R"({"objects": [
    {"name": "Figure", "components": [{"type": "Animation", "clips": ["models/bar.glb#fly"]}]}]})"));
  ASSERT_EQ(bad.problemLines().size(), 1u);
  EXPECT_NE(bad.problemLines()[0].find("model 'models/bar.glb' has no clip \"fly\" (it has: bend, hop)"),
            std::string::npos)
      << bad.problemLines()[0];
}

// ---- broken files ----

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeAll(const fs::path& p, const std::string& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
}

// A content folder of its own with the bar's files, for broken copies of them.
struct BrokenContent {
  fs::path dir;
  BrokenContent() {
    dir = fs::temp_directory_path() / ("hm_models_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                       "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "content" / "models");
    for (const char* f : {"bar.gltf", "bar.bin", "bar.png", "bar.glb"})
      fs::copy_file(test::fixturePath(std::string("models/") + f), dir / "content" / "models" / f);
    writeAll(dir / "outside.bin", readAll(dir / "content" / "models" / "bar.bin"));
  }
  ~BrokenContent() { fs::remove_all(dir); }
  std::string content() const { return (dir / "content").string(); }
};

using Json = nlohmann::json;
using MakeFile = std::function<std::string(const std::string& gltf, const std::string& glb, const std::string& bin)>;

// A broken copy of bar.gltf: its JSON with `change` made.
MakeFile edit(void (*change)(Json&)) {
  return [change](const std::string& gltf, const std::string&, const std::string&) {
    Json j = Json::parse(gltf);
    change(j);
    return j.dump();
  };
}

TEST(ModelErrorTest, EachBrokenFileIsOneLineNamingIt) {
  const struct Case {
    const char* name;
    const char* file;  // written under models/
    MakeFile make;
    const char* expect;
  } cases[] = {
      {"truncated", "cut.glb", [](auto&, auto& glb, auto&) { return glb.substr(0, 200); },
       "the file is cut short (200 of "},
      {"bad JSON", "bad.gltf", [](auto& gltf, auto&, auto&) { return gltf.substr(0, gltf.size() / 2); },
       "model 'models/bad.gltf': "},
      {"missing buffer", "nobuf.gltf",
       edit([](Json& j) { j["buffers"][0]["uri"] = "gone.bin"; }),
       "gone.bin"},
      {"accessor out of range", "acc.gltf",
       edit([](Json& j) { j["meshes"][0]["primitives"][0]["indices"] = 99; }),
       "indices accessor out of bounds"},
      {"index out of range", "idx.gltf",
       edit([](Json& j) { j["buffers"][0]["uri"] = "idx.bin"; }),
       "mesh 0 'Bar' primitive 0: index 65535 is out of range (48 positions)"},
      {"node out of range", "node.gltf",
       edit([](Json& j) { j["nodes"][2]["children"] = {7}; }),
       "node 2: child node 7 is out of range"},
      {"nodes nested too deep", "deep.gltf",
       edit([](Json& j) {
         for (int i = 0; i < 300; ++i) {
           const int next = static_cast<int>(j["nodes"].size());
           j["nodes"][next - (i ? 1 : 3)]["children"] = {next};
           j["nodes"].push_back({{"name", "Link"}});
         }
       }),
       "nodes nest deeper than 256 levels"},
      {"event past the clip's end", "event.gltf",
       edit([](Json& j) { j["animations"][1]["extras"]["events"][0]["time"] = 3; }),
       "animation 1 'hop': event \"landed\" at 3 s is past the clip's length"},
      {"unknown wrap mode", "wrap.gltf",
       edit([](Json& j) { j["animations"][0]["extras"]["wrap"] = "forever"; }),
       "\"wrap\" is \"once\", \"loop\", \"pingpong\" or \"clampforever\""},
      {"too many joints", "joints.gltf",
       edit([](Json& j) {
         Json joints = Json::array();
         for (int i = 0; i < 65; ++i) joints.push_back(i % 2 ? 2 : 1);
         j["skins"][0]["joints"] = joints;
       }),
       "skin 0 'BarSkin' has 65 joints; at most 64 are drawn"},
      {"buffer outside content", "out.gltf",
       edit([](Json& j) { j["buffers"][0]["uri"] = "../../outside.bin"; }),
       "asset path 'models/../../outside.bin' leads outside the content folder"},
      {"absolute buffer path", "abs.gltf",
       edit([](Json& j) { j["buffers"][0]["uri"] = "/etc/hostname"; }),
       "content/models/etc/hostname': No such file"},  // looked for inside the content folder
  };
  BrokenContent content;
  const fs::path models = content.dir / "content" / "models";
  const std::string gltf = readAll(models / "bar.gltf"), glb = readAll(models / "bar.glb"),
                    bin = readAll(models / "bar.bin");
  {
    // bar.bin with the bar's first index set past its vertices.
    const Json j = Json::parse(gltf);
    const int accessor = j["meshes"][0]["primitives"][0]["indices"];
    const int view = j["accessors"][accessor]["bufferView"];
    const std::size_t at = j["bufferViews"][view]["byteOffset"];
    std::string broken = bin;
    broken[at] = '\xff';
    broken[at + 1] = '\xff';
    writeAll(models / "idx.bin", broken);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    writeAll(models / c.file, c.make(gltf, glb, bin));
    EngineOptions o;
    o.contentDir = content.content();
    TestWorld w(o);
    std::string error;
    const std::string source = std::string("models/") + c.file;
    const Model* m = w.engine().assets().load<Model>(source, error);
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->failed);
    EXPECT_TRUE(m->nodes.empty() && m->clips.empty());
    const auto lines = w.problemLines();
    ASSERT_EQ(lines.size(), 1u);
    const std::string& line = lines[0];
    EXPECT_EQ(line.rfind("warning: model '" + source + "': ", 0), 0u) << line;
    EXPECT_NE(line.find(c.expect), std::string::npos) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    EXPECT_NE(line.find("; leaving it empty"), std::string::npos) << line;
  }
}

// A clip's wrap mode comes from its animation's extras: a walk marked "loop" goes
// round on its own (a player that only fades to it keeps it moving), clips not
// marked still play once and hold, and events beside the mode still fire.
TEST(ModelInstanceTest, AClipLoopsWhenItsExtrasSaySo) {
  BrokenContent content;
  Json j = Json::parse(readAll(content.dir / "content" / "models" / "bar.gltf"));
  j["animations"][0]["extras"]["wrap"] = "loop";
  writeAll(content.dir / "content" / "models" / "loop.gltf", j.dump());
  EngineOptions o;
  o.contentDir = content.content();
  TestWorld w(o);
  ASSERT_TRUE(w.loadScene("Bar", R"({"objects": [
    {"name": "Figure", "model": "models/loop.gltf", "components": [{"type": "LandingProbe"}]}]})"))
      << w.problemLines().front();
  SceneObject* figure = w.engine().findAny("Figure");
  auto* player = figure->getComponent<Animation>();
  SceneObject* tip = figure->findChild("Armature/Root/Tip");
  ASSERT_EQ(player->state("bend")->wrapMode(), WrapMode::Loop);
  EXPECT_EQ(player->state("hop")->wrapMode(), WrapMode::Once);

  ASSERT_TRUE(player->crossFade("bend", 0.01f));
  w.stepSeconds(1.5);
  // Half way round the second pass: 45 degrees, not the 90 it ends at.
  const float s = std::sqrt(0.5f);
  expectNear(tip->transformPoint({0, 1, 0}), {s, 1 + s, 0}, "bend at 1.5 s, looping");
  EXPECT_TRUE(player->isPlaying("bend"));

  player->stop();
  ASSERT_TRUE(player->play("hop"));
  w.stepSeconds(3);
  EXPECT_FALSE(player->isPlaying("hop"));
  EXPECT_EQ(figure->getComponent<LandingProbe>()->args, (std::vector<int>{2}));
}

// A picture that does not decode leaves the model usable, drawn magenta, with one
// warning naming the file and the image.
TEST(ModelErrorTest, ABrokenPictureIsAPlaceholder) {
  BrokenContent content;
  writeAll(content.dir / "content" / "models" / "bar.png", "not a picture");
  EngineOptions o;
  o.contentDir = content.content();
  TestWorld w(o);
  std::string error;
  const Model* m = w.engine().assets().load<Model>("models/bar.gltf", error);
  ASSERT_NE(m, nullptr);
  EXPECT_FALSE(m->failed);
  ASSERT_EQ(w.problemLines().size(), 1u);
  EXPECT_NE(w.problemLines()[0].find("model 'models/bar.gltf': image 0 'checker' cannot be decoded"),
            std::string::npos)
      << w.problemLines()[0];
  EXPECT_TRUE(m->materials.at(0).mainTexture->isPlaceholder());
}

}  // namespace
}  // namespace hm
