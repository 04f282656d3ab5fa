// The hollowmay program from the outside: exit codes, headless runs, the component list.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace {

struct Result {
  int code = -1;
  std::string out;
};

// Runs the program with `args`; standard error goes to the output when `withErr`.
Result run(const std::string& args, bool withErr = true) {
  std::string cmd = std::string(HM_BINARY_PATH) + " " + args + (withErr ? " 2>&1" : " 2>/dev/null");
  Result r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  while (std::size_t n = fread(buf.data(), 1, buf.size(), p)) r.out.append(buf.data(), n);
  int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

std::filesystem::path tempDir() {
  auto dir = std::filesystem::temp_directory_path() / ("hm_cli_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  return dir;
}

TEST(CliTest, HeadlessRunsTheFirstSceneAndExitsZero) {
  auto dir = tempDir();
  Result r = run("--headless --frames 30 --log --prefs " + (dir / "prefs.json").string());
  EXPECT_EQ(r.code, 0) << r.out;
  std::filesystem::remove_all(dir);
}

TEST(CliTest, BadArgumentsAndBadFilesGiveTheirExitCodes) {
  auto dir = tempDir();
  std::ofstream(dir / "bad_input.json") << "{\"frames\": [ {\"frame\": 0} ]}";
  std::string prefs = " --prefs " + (dir / "prefs.json").string();
  struct Case {
    std::string args;
    int code;
    std::string says;
  };
  const Case cases[] = {
      {"--frames", 2, "--frames"},
      {"--no-such-flag", 2, "no-such-flag"},
      {"--headless", 2, "--headless needs --frames N"},
      {"--headless --frames 5 --screen big", 2, "--screen takes WxH"},
      {"--headless --frames 5 --scene Nowhere" + prefs, 3, "no scene named 'Nowhere'"},
      {"--headless --frames 5 --input " + (dir / "bad_input.json").string() + prefs, 2, "bad_input.json"},
  };
  for (const Case& c : cases) {
    Result r = run(c.args);
    EXPECT_EQ(r.code, c.code) << c.args << "\n" << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
    // One line of reason.
    EXPECT_LE(std::count(r.out.begin(), r.out.end(), '\n'), 1) << c.args << "\n" << r.out;
  }
  std::filesystem::remove_all(dir);
}

TEST(CliTest, ComponentsAreListedWithFieldsAndOperations) {
  Result r = run("--components", false);
  EXPECT_EQ(r.code, 0);
  // Every line: a name, a tab, then fields and operations.
  std::size_t lines = 0, start = 0;
  while (start < r.out.size()) {
    std::size_t end = r.out.find('\n', start);
    std::string line = r.out.substr(start, end - start);
    EXPECT_NE(line.find('\t'), std::string::npos) << line;
    ++lines;
    start = end == std::string::npos ? r.out.size() : end + 1;
  }
  EXPECT_GT(lines, 0u);
}

TEST(CliTest, TheCheckerPassesTheShippedScenesAndNamesWhatIsWrong) {
  Result shipped = run("--check", false);
  EXPECT_EQ(shipped.code, 0) << shipped.out;
  EXPECT_NE(shipped.out.find(" problems\n"), std::string::npos) << shipped.out;

  Result broken = run(std::string("--content ") + HM_TEST_FIXTURES + " --check CheckBroken", false);
  EXPECT_EQ(broken.code, 1) << broken.out;
  EXPECT_NE(broken.out.find("CheckBroken: error: scene error: FPSControllerNEW on \"Player\": reference 'joystick' "
                            "is not set (update)\n"),
            std::string::npos)
      << broken.out;
  EXPECT_NE(broken.out.find("CheckBroken: warning: texture 'textures/nowhere.png'"), std::string::npos) << broken.out;
  EXPECT_NE(broken.out.find("checked 1 scene: 2 problems"), std::string::npos) << broken.out;

  EXPECT_EQ(run("Menu").code, 2);  // scene names belong to --check
}

TEST(CliTest, HelpDocumentsTheOptions) {
  Result r = run("--help");
  EXPECT_EQ(r.code, 0);
  for (const char* opt :
       {"--headless", "--frames", "--scene", "--seed", "--input", "--prefs", "--log", "--components", "--check"})
    EXPECT_NE(r.out.find(opt), std::string::npos) << opt;
}

}  // namespace
