// The windowed program from the outside, drawing offscreen: the lit fixture room
// and its UI in a screenshot, placeholders for missing files, and the exit codes
// when there is no graphics or the screenshot cannot be written.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include "support/program.h"
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

using Result = hm::test::ProgramResult;  // standard output and error

// Runs the program windowed with the offscreen video driver and no sound device.
// Leak checking is off in the child: Mesa's driver keeps allocations to exit.
Result run(const std::string& args, const std::string& videoDriver = "offscreen", const std::string& sound = "null") {
  const std::string cmd = "SDL_VIDEODRIVER=" + videoDriver + " ALSOFT_DRIVERS=" + sound + " ASAN_OPTIONS=detect_leaks=0 " +
                          std::string(HM_BINARY_PATH) + " " + args + " 2>&1";
  return hm::test::runCommand(cmd);
}

fs::path tempDir(const char* tag) {
  auto dir = fs::temp_directory_path() / ("hm_desktop_" + std::string(tag) + "_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  return dir;
}

struct Png {
  int w = 0, h = 0;
  std::unique_ptr<unsigned char, void (*)(void*)> px{nullptr, stbi_image_free};
  bool load(const fs::path& path) {
    int n = 0;
    px.reset(stbi_load(path.c_str(), &w, &h, &n, 4));
    return px != nullptr;
  }
  // x, y from the top-left, as the PNG stores rows.
  const unsigned char* at(int x, int y) const { return px.get() + (static_cast<std::size_t>(y) * w + x) * 4; }
  float luminance(int x, int y) const {
    const unsigned char* p = at(x, y);
    return 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2];
  }
  float meanLuminance(int x0, int y0, int x1, int y1) const {
    double sum = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) sum += luminance(x, y);
    return static_cast<float>(sum / ((x1 - x0) * (y1 - y0)));
  }
  int countBright(int x0, int y0, int x1, int y1, float above) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += luminance(x, y) > above;
    return n;
  }
};

#define SKIP_WITHOUT_GL(r)                                                                     \
  if ((r).code == 4) GTEST_SKIP() << "no OpenGL ES context on this machine: " << (r).out;

TEST(DesktopProgramTest, ScreenshotShowsTheFlashlightPoolTheDarkAroundItAndTheUi) {
  const auto dir = tempDir("shot");
  const fs::path shot = dir / "room.png";
  const Result r = run("--content " HM_TEST_FIXTURES " --scene DesktopRoom --window 640x360 --frames 3 --prefs " +
                       (dir / "prefs.json").string() + " --screenshot " + shot.string());
  SKIP_WITHOUT_GL(r);
  ASSERT_EQ(r.code, 0) << r.out;
  Png png;
  ASSERT_TRUE(png.load(shot)) << "no PNG at " << shot;
  ASSERT_EQ(png.w, 640);
  ASSERT_EQ(png.h, 360);

  // The spot light on the camera lights the back wall in the middle of the view...
  EXPECT_GT(png.meanLuminance(300, 160, 340, 200), 90) << shot;
  // ...with a soft edge (between the bright middle and the dark outside)...
  const float edge = png.luminance(320 + 100, 180);
  EXPECT_GT(edge, 3);
  EXPECT_LT(edge, png.luminance(320, 180));
  // ...and the walls outside its cone stay in the dark of the ambient light.
  for (auto [x, y] : {std::pair{560, 120}, std::pair{600, 250}, std::pair{40, 100}})
    EXPECT_LT(png.luminance(x, y), 20) << "at " << x << "," << y;

  // The title text: white glyph pixels in the top band, with gaps between them.
  const int white = png.countBright(200, 5, 440, 50, 200);
  EXPECT_GT(white, 150);
  EXPECT_LT(white, 200 * 35 / 2);
  // The red marker image in the bottom-left corner (the canvas scales with the screen).
  const unsigned char* m = png.at(40, 320);
  EXPECT_GT(m[0], 180);
  EXPECT_LT(m[1], 60);
  fs::remove_all(dir);
}

// The test bar facing the camera: at the start it stands straight (its red top
// above the middle); half-way through "bend" the vertex shader has leant the top
// to the bar's right, the screen's left, and the green marker on its left stays on
// the screen's right.
TEST(DesktopProgramTest, TheSkinnedBarBendsOnTheGpu) {
  const auto dir = tempDir("bar");
  auto shoot = [&](int frames, Png& png) {
    const fs::path shot = dir / ("bar" + std::to_string(frames) + ".png");
    const Result r = run("--content " HM_TEST_FIXTURES " --scene ModelRoom --window 640x360 --frames " +
                         std::to_string(frames) + " --prefs " + (dir / "prefs.json").string() + " --screenshot " +
                         shot.string());
    if (r.code == 4) return false;
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_TRUE(png.load(shot)) << "no PNG at " << shot;
    return true;
  };
  auto red = [](const Png& png, int x, int y) {
    const unsigned char* p = png.at(x, y);
    return p[0] > 120 && p[1] < 30 && p[2] < 30;
  };
  Png straight, bent;
  if (!shoot(1, straight)) GTEST_SKIP() << "no OpenGL ES context on this machine";
  ASSERT_TRUE(shoot(30, bent));
  EXPECT_TRUE(red(straight, 320, 120));
  EXPECT_FALSE(red(straight, 265, 135));
  EXPECT_TRUE(red(bent, 265, 135));
  EXPECT_FALSE(red(bent, 320, 120));
  EXPECT_FALSE(red(bent, 375, 135));
  for (const Png* png : {&straight, &bent}) {
    const unsigned char* m = png->at(370, 281);
    EXPECT_GT(m[1], 100);
    EXPECT_LT(m[0], 60);
  }
  fs::remove_all(dir);
}

TEST(DesktopProgramTest, MissingFilesGivePlaceholdersAndOneWarningEach) {
  const auto dir = tempDir("missing");
  fs::create_directories(dir / "scenes");
  std::ofstream(dir / "scenes.json") << R"({"scenes": ["Broken"]})";
  std::ofstream(dir / "scenes" / "Broken.json") << R"({"objects": [
    {"name": "Main Camera", "components": [{"type": "Camera"}]},
    {"name": "Radio", "components": [{"type": "AudioSource", "clip": "sounds/desktop_missing.wav", "loop": true}]},
    {"name": "HUD", "components": [{"type": "Canvas"}], "children": [
      {"name": "Poster", "components": [
        {"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Image", "texture": "textures/desktop_missing.png"}]}]}]})";
  const fs::path shot = dir / "broken.png";
  const Result r = run("--content " + dir.string() + " --window 320x240 --frames 2 --prefs " +
                       (dir / "prefs.json").string() + " --screenshot " + shot.string());
  SKIP_WITHOUT_GL(r);
  ASSERT_EQ(r.code, 0) << r.out;
  for (const char* file : {"desktop_missing.png", "desktop_missing.wav"}) {
    int lines = 0;
    std::istringstream in(r.out);
    for (std::string line; std::getline(in, line);) lines += line.find(file) != std::string::npos;
    EXPECT_EQ(lines, 1) << file << " in:\n" << r.out;
  }
  Png png;
  ASSERT_TRUE(png.load(shot));
  const unsigned char* p = png.at(160, 120);
  EXPECT_GT(p[0], 200);
  EXPECT_LT(p[1], 50);
  EXPECT_GT(p[2], 200);
  fs::remove_all(dir);
}

// Cameras drawn one above the other: one that a later camera only partly covers, or
// covers clearing depth alone, still shows where it is not drawn over.
TEST(DesktopProgramTest, ACameraShowsWhereNoLaterCameraClearsOverIt) {
  const auto dir = tempDir("cameras");
  fs::create_directories(dir / "scenes");
  std::ofstream(dir / "scenes.json") << R"({"scenes": ["Stack"]})";
  std::ofstream(dir / "scenes" / "Stack.json") << R"({"objects": [
    {"name": "Below", "components": [{"type": "Camera", "depth": 0, "clearColor": [1, 0, 0, 1]}]},
    {"name": "Right Half", "components": [{"type": "Camera", "depth": 1, "viewportRect": [0.5, 0, 0.5, 1],
                                           "clearColor": [0, 0, 1, 1]}]},
    {"name": "Depth Only", "components": [{"type": "Camera", "depth": 2, "clearFlags": "depthOnly"}]}]})";
  const fs::path shot = dir / "stack.png";
  const Result r = run("--content " + dir.string() + " --window 320x240 --frames 2 --prefs " +
                       (dir / "prefs.json").string() + " --screenshot " + shot.string());
  SKIP_WITHOUT_GL(r);
  ASSERT_EQ(r.code, 0) << r.out;
  Png png;
  ASSERT_TRUE(png.load(shot));
  const unsigned char* left = png.at(80, 120);
  const unsigned char* right = png.at(240, 120);
  EXPECT_GT(left[0], 200) << "the lowest camera's clear shows on the left";
  EXPECT_LT(left[2], 50);
  EXPECT_LT(right[0], 50);
  EXPECT_GT(right[2], 200);
  fs::remove_all(dir);
}

TEST(DesktopProgramTest, WithoutASoundDeviceTheGameRunsSilentAfterOneWarning) {
  const auto dir = tempDir("silent");
  const Result r = run("--content " HM_TEST_FIXTURES " --scene DesktopRoom --window 160x120 --frames 3 --prefs " +
                           (dir / "prefs.json").string(),
                       "offscreen", "no_such_sound_backend");
  SKIP_WITHOUT_GL(r);
  EXPECT_EQ(r.code, 0) << r.out;
  int warnings = 0;
  std::istringstream in(r.out);
  for (std::string line; std::getline(in, line);) warnings += line == "warning: no sound device; the game runs silent";
  EXPECT_EQ(warnings, 1) << r.out;
  fs::remove_all(dir);
}

TEST(DesktopProgramTest, NoGraphicsAndUnwritableScreenshotsExitWithOneLine) {
  struct Case {
    std::string args, driver;
    int code;
    std::string says;
  };
  const auto dir = tempDir("codes");
  const std::string base = "--content " HM_TEST_FIXTURES " --scene DesktopRoom --window 160x120 --prefs " +
                           (dir / "prefs.json").string();
  const Case cases[] = {
      {base + " --frames 2", "no_such_video_driver", 4, "hollowmay: "},
      {base + " --frames 1 --screenshot " + (dir / "none" / "x.png").string(), "offscreen", 2, "x.png"},
      {"--headless --frames 1 --screenshot " + (dir / "y.png").string(), "offscreen", 2, "--screenshot needs a window"},
      {base + " --frames 3", "offscreen", 0, ""},
  };
  for (const Case& c : cases) {
    const Result r = run(c.args, c.driver);
    if (c.driver == "offscreen" && r.code == 4) GTEST_SKIP() << "no OpenGL ES context: " << r.out;
    EXPECT_EQ(r.code, c.code) << c.args << "\n" << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
    if (c.code != 0) {
      EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
    }
  }
  fs::remove_all(dir);
}

}  // namespace
