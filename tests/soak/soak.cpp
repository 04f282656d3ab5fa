// The soak: whole automatic runs of the shipped game, one after another in this one
// process, under the sanitizers of the test build. Each run plays from the menu
// through the house (difficulties in turn, a new seed each), with a fresh preference
// file, and must end with an outcome line and no "error: " line in the engine's log.
// Memory must stay flat: the resident size after each run is compared with the one
// after the first (the allocator warmed up by then); a run that leaves memory behind
// shows as growth however the heap is laid out. Leaks of lost memory are reported by
// LeakSanitizer when the program ends.
//
//   hm_soak                       three runs (the CI form)
//   HM_SOAK_SECONDS=3600 hm_soak  runs until an hour has passed (at least two)
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>
#include "platform/base/text.h"
#include "platform/run/app.h"

// A small quarantine: freed memory is reused soon, so the resident size measures
// what the game holds rather than how full the sanitizer's quarantine is.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16:detect_leaks=1"; }

namespace {

namespace fs = std::filesystem;

// Growth allowed from the first run to any later one.
constexpr double kGrowthFraction = 0.10;
constexpr long kGrowthFloorKb = 32 * 1024;

long residentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return -1;
}

struct Run {
  int code = 0;
  std::string output;  // the engine's log and the closing lines
};

// One headless automatic run with its standard output caught in `logFile`.
Run play(const hm::AppOptions& options, const std::string& logFile) {
  std::fflush(stdout);
  const int saved = ::dup(1);
  std::FILE* f = std::fopen(logFile.c_str(), "w");
  if (saved < 0 || !f) {
    std::perror("hm_soak: cannot catch the run's output");
    std::exit(2);
  }
  ::dup2(::fileno(f), 1);
  std::fclose(f);
  Run run;
  run.code = hm::runHeadless(options);
  std::fflush(stdout);
  std::cout.flush();
  ::dup2(saved, 1);
  ::close(saved);
  std::string error;
  if (!hm::readFile(logFile, run.output, error)) run.output = "(" + error + ")";
  return run;
}

}  // namespace

int main() {
  const char* secondsEnv = std::getenv("HM_SOAK_SECONDS");
  const double seconds = secondsEnv && *secondsEnv ? std::atof(secondsEnv) : 0;
  const int fixedRuns = 3;

  char pattern[] = "/tmp/hm_soak_XXXXXX";
  const char* dir = ::mkdtemp(pattern);
  if (!dir) {
    std::perror("hm_soak: cannot make a scratch folder");
    return 2;
  }

  const char* difficulties[] = {"EASY", "MEDIUM", "HARD", "EXTREME"};
  const auto start = std::chrono::steady_clock::now();
  auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
  long firstKb = -1, peakKb = 0;
  int failures = 0;
  int n = 0;
  for (;; ++n) {
    if (seconds > 0 ? (n >= 2 && elapsed() >= seconds) : n >= fixedRuns) break;
    hm::AppOptions o;
    o.headless = true;
    o.autoplay = true;
    o.difficulty = difficulties[n % 4];
    o.seed = static_cast<std::uint64_t>(n + 1);
    o.logToStdout = true;
    o.contentDir = HM_CONTENT_DIR;
    o.prefsFile = std::string(dir) + "/prefs_" + std::to_string(n) + ".json";
    const double began = elapsed();
    const Run run = play(o, std::string(dir) + "/run.log");

    std::istringstream lines(run.output);
    std::string line, outcome;
    std::vector<std::string> errors;
    while (std::getline(lines, line)) {
      if (line.rfind("error: ", 0) == 0) errors.push_back(line);
      if (line.rfind("outcome=", 0) == 0) outcome = line;
    }
    const long kb = residentKb();
    if (firstKb < 0) firstKb = kb;
    peakKb = std::max(peakKb, kb);
    std::printf("soak: run %d %s seed %d: %s, %.0f s, resident %ld MB\n", n + 1, o.difficulty.c_str(), n + 1,
                outcome.empty() ? "no outcome line" : outcome.c_str(), elapsed() - began, kb / 1024);
    bool bad = run.code != 0 || outcome.empty() || !errors.empty();
    for (const std::string& e : errors) std::printf("soak:   %s\n", e.c_str());
    if (run.code != 0) std::printf("soak:   exit code %d\n", run.code);
    if (bad) {
      ++failures;
      std::printf("soak:   its output:\n%s\n", run.output.c_str());
    }
    const long allowed = firstKb + std::max(kGrowthFloorKb, static_cast<long>(firstKb * kGrowthFraction));
    if (kb > allowed) {
      ++failures;
      std::printf("soak:   memory grew from %ld MB after the first run to %ld MB (allowed %ld MB)\n",
                  firstKb / 1024, kb / 1024, allowed / 1024);
    }
    std::fflush(stdout);
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
  std::printf("soak: %d runs in %.0f s, resident after the first %ld MB, at most %ld MB; %s\n", n, elapsed(),
              firstKb / 1024, peakKb / 1024, failures ? "FAILED" : "clean");
  return failures ? 1 : 0;
}
