// A file nobody may change, not even its owner or root: the immutable
// attribute of the Linux file systems that keep one. Setting it takes
// privilege; where it cannot be set the callers skip their test.
#pragma once

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <string>

namespace qztest {

// Sets or clears the attribute; false where the process or the file system
// cannot.
inline bool SetImmutable(const std::string& osPath, bool on) {
  const int fd = ::open(osPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  int flags = 0;
  bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (ok) {
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  ::close(fd);
  return ok;
}

// Holds a file immutable for its lifetime, so that the test folder can be
// removed afterwards.
class ImmutableFile {
 public:
  explicit ImmutableFile(std::string osPath) : m_path(std::move(osPath)), m_on(SetImmutable(m_path, true)) {}
  ~ImmutableFile() {
    if (m_on) SetImmutable(m_path, false);
  }
  ImmutableFile(const ImmutableFile&) = delete;
  ImmutableFile& operator=(const ImmutableFile&) = delete;
  bool IsOn() const { return m_on; }

 private:
  std::string m_path;
  bool m_on;
};

}  // namespace qztest
