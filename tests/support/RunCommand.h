// Runs a shell command for the tests that check our output with an outside
// tool: its standard output and standard error together.
#pragma once

#include <cstdio>
#include <string>

namespace qztest {

// The command's output; *status (when given) gets pclose's status, or -1
// when the command could not be started.
inline std::string RunCommand(const std::string& command, int* status = nullptr) {
  std::string out;
  int rc = -1;
  if (std::FILE* pipe = popen((command + " 2>&1").c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    rc = pclose(pipe);
  }
  if (status != nullptr) *status = rc;
  return out;
}

}  // namespace qztest
