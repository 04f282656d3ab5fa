/*
 * Checks that a Log stores whole prefixed lines while capture is on, whatever its sink, and that
 * the sink alone decides which standard stream receives them.
 */
#include "platform/base/log.h"

#include <gtest/gtest.h>

namespace hm {
namespace {

TEST(LogTest, CaptureKeepsPrefixedLines) {
  Log log;
  // No sink, so the test prints nothing, yet capture still works.
  log.setSink(Log::Sink::None);
  log.line("not captured yet");
  log.setCapture(true);
  log.line("Door opened");
  log.warning("missing sound");
  log.error("bad level");
  log.line("Door opened");

  EXPECT_EQ(log.lines(), (std::vector<std::string>{"Door opened", "warning: missing sound",
                                                   "error: bad level", "Door opened"}));
  EXPECT_TRUE(log.contains("warning: missing sound"));
  EXPECT_FALSE(log.contains("missing sound"));  // exact lines only
  EXPECT_TRUE(log.containsSubstring("missing sound"));
  EXPECT_EQ(log.count("Door opened"), 2);
  EXPECT_EQ(log.count("not captured yet"), 0);
  log.clearCaptured();
  EXPECT_TRUE(log.lines().empty());
}

TEST(LogTest, SinksWriteWholeLines) {
  // Warnings go to the same stream as plain lines; the sink picks one for both.
  const struct {
    Log::Sink sink;
    const char* out;
    const char* err;
  } cases[] = {
      {Log::Sink::StandardOutput, "hello\nwarning: w\n", ""},
      {Log::Sink::StandardError, "", "hello\nwarning: w\n"},
      {Log::Sink::None, "", ""},
  };
  for (const auto& c : cases) {
    Log log;
    log.setSink(c.sink);
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    log.line("hello");
    log.warning("w");
    // Both captures end before the checks, so a failure message reaches the real output.
    const std::string err = ::testing::internal::GetCapturedStderr();
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, c.out);
    EXPECT_EQ(err, c.err);
  }
}

}  // namespace
}  // namespace hm
