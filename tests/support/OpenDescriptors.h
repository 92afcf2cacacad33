// How many descriptors of this process are open on a file, read from
// /proc/self/fd: a look-up that closes its database leaves none.
#pragma once

#include <limits.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace qztest {

inline int OpenDescriptors(const std::string& file) {
  const std::string wanted = std::filesystem::canonical(file).string();
  int n = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    char target[PATH_MAX];
    const ssize_t len = readlink(entry.path().c_str(), target, sizeof target - 1);
    if (len <= 0) continue;
    target[len] = '\0';
    if (wanted == target) ++n;
  }
  return n;
}

}  // namespace qztest
