// A store serving its content from memory (the fuzz programs' way in) reads only its
// table: files on disk are not there, paths are checked as on disk, and a scene
// with its prefab and sounds loads from the table alone.
#include <gtest/gtest.h>

#include "platform/audio/audio_clip.h"
#include "support/harness.h"

namespace hm {
namespace {

TEST(AssetMemory, ReadsOnlyItsFilesAndChecksPathsAsOnDisk) {
  test::TestWorld w;  // the fixture folder holds scenes.json and prefabs on disk
  AssetStore& store = w.engine().assets();
  std::string text, error;
  ASSERT_TRUE(store.read("scenes.json", text, error)) << error;
  store.serveFromMemory({{"scenes.json", R"({"scenes": ["Only"]})"}, {"sounds/a.json", "{}"}});

  EXPECT_TRUE(store.read("./scenes.json", text, error)) << error;
  EXPECT_EQ(text, R"({"scenes": ["Only"]})");
  EXPECT_FALSE(store.read("prefabs/door.json", text, error));  // on disk, not in the table
  EXPECT_EQ(error, "cannot open 'prefabs/door.json': no such content file");
  EXPECT_TRUE(store.exists("sounds/a.json"));
  EXPECT_FALSE(store.exists("prefabs/door.json"));
  for (const char* outside : {"../scenes.json", "/etc/passwd", "sounds/../../x.json"}) {
    EXPECT_FALSE(store.read(outside, text, error)) << outside;
    EXPECT_NE(error.find("asset path"), std::string::npos) << error;
  }
}

TEST(AssetMemory, ASceneLoadsFromTheTableAlone) {
  test::TestWorld w;
  w.engine().assets().serveFromMemory({
      {"scenes.json", R"({"scenes": ["Room"]})"},
      {"scenes/Room.json", R"({"objects": [{"prefab": "box", "name": "Box"}]})"},
      {"prefabs/box.json", R"({"name": "Box", "children": [{"name": "Lid"}]})"},
  });
  EXPECT_EQ(w.loadListed("Room"), "");
  EXPECT_NE(w.engine().findAny("Box/Lid"), nullptr);
  // A sound missing from the table is missing, whatever the disk holds.
  std::string error;
  auto* clip = w.engine().assets().load<AudioClip>("sounds/heartbeat.json", error);
  ASSERT_NE(clip, nullptr) << error;
  EXPECT_TRUE(clip->placeholder());
}

}  // namespace
}  // namespace hm
