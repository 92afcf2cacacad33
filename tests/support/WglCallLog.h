// Records the wglMakeCurrent calls that the libraries make, for the tests
// of the context bracket. The test program defines wglMakeCurrent itself
// (WglCallLog.cpp), which the libraries' calls reach before the OpenGL
// layer's own definition; it logs and forwards to that one.
#pragma once

#include <vector>

#include "platform/win/WinTypes.h"

namespace qztest {

struct WglCall {
  HDC dc;
  HGLRC rc;  // null: a release
  bool operator==(const WglCall& o) const { return dc == o.dc && rc == o.rc; }
};

// Logs while it lives.
class WglCallLog {
 public:
  WglCallLog();
  ~WglCallLog();
  WglCallLog(const WglCallLog&) = delete;
  WglCallLog& operator=(const WglCallLog&) = delete;

  // The calls so far, and forgets them.
  std::vector<WglCall> Take();
};

}  // namespace qztest
