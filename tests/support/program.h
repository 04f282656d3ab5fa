#pragma once
// Running a shell command (usually the hollowmay program) from a test and keeping
// what it printed and how it exited.
#include <string>

namespace hm::test {

struct ProgramResult {
  int code = -1;    // the exit code; -1 when it did not exit normally
  std::string out;  // what the command printed (standard error too, if it redirects it)
};

ProgramResult runCommand(const std::string& command);

}  // namespace hm::test
