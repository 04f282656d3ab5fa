// Every JSON file the game reads goes through one parser: the same broken text gives
// the same place (line and column of the offending character) from each reader, and
// a hostile text (a number beyond double range, nesting far too deep) is one clear
// line from each, never an abort or a crash.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include "platform/anim/animation_clip.h"
#include "platform/audio/synth.h"
#include "platform/base/preferences.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/texture.h"
#include "platform/run/input_script.h"
#include "support/harness.h"

namespace hm {
namespace {

namespace fs = std::filesystem;

// A content folder of its own, removed afterwards.
struct Content {
  fs::path dir;
  Content() {
    dir = fs::temp_directory_path() / ("hm_json_readers_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "scenes");
    fs::create_directories(dir / "prefabs");
  }
  ~Content() { fs::remove_all(dir); }
  std::string write(const std::string& relative, const std::string& text) const {
    std::ofstream(dir / relative) << text;
    return (dir / relative).string();
  }
  EngineOptions options() const {
    EngineOptions o;
    o.contentDir = dir.string();
    return o;
  }
};

// One reader: given a whole document, the one line it reports (empty: none).
struct Reader {
  const char* name;
  std::function<std::string(const Content&, const std::string& text)> read;
};

std::string lastProblem(test::TestWorld& w) {
  auto lines = w.problemLines();
  return lines.empty() ? std::string() : lines.back();
}

// A scene given as text: the error its load gives.
std::string sceneError(const Content& c, const std::string& text) {
  test::TestWorld w(c.options());
  w.engine().scenes().addSource("S", text);
  w.engine().scenes().loadNow("S");
  return w.engine().scenes().lastError();
}

// An asset file of kind T: the warning its loader gives.
template <class T>
std::string assetProblem(const Content& c, const std::string& file, const std::string& text) {
  c.write(file, text);
  test::TestWorld w(c.options());
  std::string error;
  w.engine().assets().load<T>(file, error);
  return lastProblem(w);
}

const Reader kReaders[] = {
    {"scene", [](const Content& c, const std::string& text) { return sceneError(c, text); }},
    {"prefab",
     [](const Content& c, const std::string& text) {
       c.write("prefabs/p.json", text);
       return sceneError(c, R"({"objects": [{"prefab": "p"}]})");
     }},
    {"scene list",
     [](const Content& c, const std::string& text) {
       c.write("scenes.json", text);
       test::TestWorld w(c.options());
       std::string error;
       w.engine().scenes().loadSceneList(error);
       return error;
     }},
    {"texture", [](const Content& c, const std::string& text) { return assetProblem<Texture>(c, "t.json", text); }},
    {"material",
     [](const Content& c, const std::string& text) { return assetProblem<Material>(c, "m.material", text); }},
    {"sound",
     [](const Content&, const std::string& text) {
       std::string error;
       synthesize(text, error, "s");
       return error;
     }},
    {"clip",
     [](const Content&, const std::string& text) {
       std::string error;
       AnimationClip::parse(text, "c.json", error);
       return error;
     }},
    {"input script",
     [](const Content&, const std::string& text) {
       std::string error;
       InputScript::parse(text, "in.json", error);
       return error;
     }},
    {"preferences",
     [](const Content& c, const std::string& text) {
       const std::string path = c.write("prefs.json", text);
       Log log;
       log.setCapture(true);
       FilePreferences prefs(path, log);
       const bool movedAside = !fs::exists(path) && fs::exists(path + ".damaged");
       fs::remove(path + ".damaged");
       if (log.lines().size() != 1) return std::string("expected one warning, got ") + std::to_string(log.lines().size());
       return movedAside ? log.lines()[0] : "not moved aside: " + log.lines()[0];
     }},
};

std::string nested(int depth, const std::string& inner = "1") {
  return std::string(static_cast<std::size_t>(depth), '[') + inner + std::string(static_cast<std::size_t>(depth), ']');
}

TEST(JsonReadersTest, EveryReaderNamesTheSameLineAndColumn) {
  struct Case {
    const char* name;
    std::string text;
    const char* place;  // in each reader's one line
  };
  const Case cases[] = {
      // The offending character ends its line: a raw line break inside a string.
      {"line end", "{\n  \"a\": \"abc\n\"}", "line 2, column 12: "},
      {"mid line", "{\n  \"a\": 1,}", "line 2, column 10: "},
      {"end of text", "{\"a\": [1,\n", "line 2, column 1: "},
      {"number beyond double range", "{\n  \"a\": 1e400}", "line 2, column 8: number overflow parsing '1e400'"},
      {"nested too deep", "{\"a\": " + nested(100000) + "}", "line 1, column 262: nested deeper than 256 levels"},
  };
  Content content;
  for (const Case& c : cases)
    for (const Reader& r : kReaders) {
      const std::string line = r.read(content, c.text);
      EXPECT_NE(line.find(c.place), std::string::npos) << r.name << ", " << c.name << ": " << line;
      EXPECT_EQ(line.find('\n'), std::string::npos) << r.name << ", " << c.name << ": " << line;
    }
}

}  // namespace
}  // namespace hm
