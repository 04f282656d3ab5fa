/*
 * Reads the output to its end before pclose waits, so a full pipe cannot block the command.
 */
#include "support/program.h"

#include <array>
#include <cstdio>
#include <sys/wait.h>

namespace hm::test {

ProgramResult runCommand(const std::string& command) {
  ProgramResult r;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  while (std::size_t n = fread(buf.data(), 1, buf.size(), p)) r.out.append(buf.data(), n);
  const int status = pclose(p);
  // A shell killed by a signal has no exit code.
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

}  // namespace hm::test
