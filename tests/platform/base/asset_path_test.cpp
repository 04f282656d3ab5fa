// Content paths stay inside the content folder: absolute paths, ".." escapes, NUL
// bytes and symbolic links leading out are refused by every loader, with one line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/anim/animation_clip.h"
#include "platform/audio/audio_clip.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"
#include "support/harness.h"

namespace hm {
namespace {

namespace fs = std::filesystem;

// Each test gets its own tree under the temp folder: root_/content plays the content folder, and
// root_/outside holds files that exist and can be read but that no content path may reach.
class AssetPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep test programs running side by side out of each other's
    // folders. Clearing the folder first removes what a crashed run with the same id may have
    // left.
    root_ = fs::temp_directory_path() / ("hm_asset_path_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(content() / "sounds");
    fs::create_directories(root_ / "outside");
    // Valid files of each kind outside the content folder: before, these loaded
    // silently through "../" or an absolute path.
    for (const auto& [name, text] : secrets()) std::ofstream(root_ / "outside" / name) << text;
    fs::copy_file(fs::path(HM_TEST_FIXTURES) / "textures/corners.png", root_ / "outside/secret.png");
    std::ofstream(content() / "sounds/inside.json") << R"({"synth": "tone", "seconds": 0.1, "frequency": 440})";
  }
  void TearDown() override { fs::remove_all(root_); }

  // Pairs of file name and text. EveryLoaderRefusesAPathOutside uses the same names, so its
  // refusals cannot come from a missing file.
  static std::vector<std::pair<std::string, std::string>> secrets() {
    return {{"secret_sound.json", R"({"synth": "tone", "seconds": 0.1, "frequency": 440})"},
            {"secret_clip.json", R"({"length": 1})"},
            {"secret.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n"},
            {"secret_material.json", R"({"color": [1, 1, 1, 1]})"}};
  }
  // Built from root_ on every call, so it is only meaningful once SetUp has set root_.
  fs::path content() const { return root_ / "content"; }
  fs::path root_;
};

TEST_F(AssetPathTest, PathsInsideResolveAndPathsOutsideAreRefused) {
  fs::create_symlink(root_ / "outside", content() / "sounds/out");         // a folder link leading out
  fs::create_symlink(root_ / "outside/secret_sound.json", content() / "sounds/link.json");
  fs::create_symlink(content() / "sounds/inside.json", content() / "sounds/alias.json");  // stays in
  Log log;
  AssetStore store(content().string(), log);
  // These paths pass although one steps up and back down again and another names a file that does
  // not exist: resolve judges where a path leads, not whether something is there.
  for (const char* inside : {"sounds/inside.json", "sounds/./inside.json", "sounds/../sounds/inside.json",
                             "sounds/alias.json", "sounds/not_there_yet.json"}) {
    std::string path, error;
    EXPECT_TRUE(store.resolve(inside, path, error)) << inside << ": " << error;
    // lexically_normal tidies the text without following links, so alias.json must come back under
    // its own name and not as inside.json.
    EXPECT_EQ(fs::path(path).lexically_normal(), (content() / inside).lexically_normal());
  }
  const struct {
    // A std::string, because the NUL case needs a length of its own; a plain C string would end at
    // the NUL and look like the valid sounds/inside.json.
    std::string source;
    const char* says;
  } refused[] = {
      {"/etc/passwd", "is absolute"},
      {(root_ / "outside/secret_sound.json").string(), "is absolute"},
      {"../outside/secret_sound.json", "leads outside the content folder"},
      {"sounds/../../outside/secret_sound.json", "leads outside the content folder"},
      {"..", "leads outside the content folder"},
      {"sounds/link.json", "through a link"},
      {"sounds/out/secret_sound.json", "through a link"},
      {std::string("sounds/inside.json\0../../etc/passwd", 34), "NUL byte"},
      {"", "is empty"},
  };
  for (const auto& c : refused) {
    // The marker text shows that a refused resolve leaves the caller's path as it was.
    std::string path = "untouched", error, text;
    EXPECT_FALSE(store.resolve(c.source, path, error)) << c.source;
    EXPECT_EQ(path, "untouched");
    EXPECT_NE(error.find(c.says), std::string::npos) << c.source << ": " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_FALSE(store.read(c.source, text, error)) << c.source;
  }
}

TEST_F(AssetPathTest, EveryLoaderRefusesAPathOutside) {
  const std::string out = (root_ / "outside").string();
  const struct {
    std::string_view kind;
    std::string file;
  } kinds[] = {{AudioClip::kAssetKind, "secret_sound.json"}, {AnimationClip::kAssetKind, "secret_clip.json"},
               {Texture::kAssetKind, "secret.png"},           {Mesh::kAssetKind, "secret.obj"},
               {Material::kAssetKind, "secret_material.json"}};
  for (const auto& k : kinds) {
    // Five kinds with a relative and an absolute path each make ten loads. Every load gets a new
    // world, so problem lines from one case cannot satisfy the check of the next.
    for (const std::string& source : {"../outside/" + k.file, out + "/" + k.file}) {
      SCOPED_TRACE(std::string(k.kind) + " " + source);
      EngineOptions o;
      o.contentDir = content().string();
      test::TestWorld w(o);
      std::string error;
      w.engine().assets().load(k.kind, source, error);
      // The reason may arrive in error or in the world's problem lines, so both are joined before
      // searching.
      std::string said = error;
      for (const std::string& l : w.problemLines()) said += "\n" + l;
      EXPECT_TRUE(said.find("leads outside the content folder") != std::string::npos ||
                  said.find("is absolute") != std::string::npos)
          << said;
    }
  }
  // A texture description naming its image outside, and a material naming such a texture.
  std::ofstream(content() / "sounds/tex.json") << R"({"file": "../outside/secret.png"})";
  // The two raw strings close around the folder name, giving {"mainTexture":
  // "<root_>/outside/secret.png"}.
  std::ofstream(content() / "sounds/mat.json") << R"({"mainTexture": ")" + out + R"(/secret.png"})";
  // Both sources are legal paths inside the content folder, so the refusal has to come from the
  // path written in the file.
  for (auto [kind, source] : {std::pair{Texture::kAssetKind, "sounds/tex.json"},
                              std::pair{Material::kAssetKind, "sounds/mat.json"}}) {
    EngineOptions o;
    o.contentDir = content().string();
    test::TestWorld w(o);
    std::string error;
    w.engine().assets().load(kind, source, error);
    std::string said = error;
    for (const std::string& l : w.problemLines()) said += "\n" + l;
    EXPECT_TRUE(said.find("leads outside") != std::string::npos || said.find("is absolute") != std::string::npos)
        << source << ": " << said;
  }
}

TEST_F(AssetPathTest, TheSceneListMayNotNameAFileOutside) {
  fs::create_directories(content() / "scenes");
  std::ofstream(root_ / "outside/Escape.json") << R"({"objects": []})";
  // Seen from content/scenes, the second entry leads to root_/outside/Escape.json, which was just
  // written, so it is refused for its place and not for being absent.
  std::ofstream(content() / "scenes.json") << R"({"scenes": ["Menu", "../../outside/Escape"]})";
  EngineOptions o;
  o.contentDir = content().string();
  test::TestWorld w(o);
  std::string error;
  EXPECT_FALSE(w.engine().scenes().loadSceneList(error));
  EXPECT_NE(error.find("scene \"../../outside/Escape\""), std::string::npos) << error;
  EXPECT_NE(error.find("leads outside the content folder"), std::string::npos) << error;
}

}  // namespace
}  // namespace hm
