#include "support/WglCallLog.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/gl/Wgl.h"

namespace {

std::vector<qztest::WglCall>* g_calls = nullptr;

using MakeCurrent = BOOL (*)(HDC, HGLRC);

// The OpenGL layer's definition: the next one after this program's in the
// lookup order, found under this definition's own (mangled) name.
MakeCurrent LayerMakeCurrent() {
  static const MakeCurrent layer = [] {
    // dlsym deals in object pointers; POSIX lets them hold functions.
    MakeCurrent own = &wglMakeCurrent;
    void* address = nullptr;
    std::memcpy(&address, &own, sizeof address);
    Dl_info self{};
    void* next = nullptr;
    if (dladdr(address, &self) != 0 && self.dli_sname != nullptr) next = dlsym(RTLD_NEXT, self.dli_sname);
    if (next == nullptr) {
      std::fprintf(stderr, "WglCallLog: the OpenGL layer's wglMakeCurrent is not found\n");
      std::abort();
    }
    MakeCurrent found = nullptr;
    std::memcpy(&found, &next, sizeof found);
    return found;
  }();
  return layer;
}

}  // namespace

BOOL wglMakeCurrent(HDC dc, HGLRC rc) {
  if (g_calls != nullptr) g_calls->push_back({dc, rc});
  return LayerMakeCurrent()(dc, rc);
}

namespace qztest {

WglCallLog::WglCallLog() { g_calls = new std::vector<WglCall>(); }

WglCallLog::~WglCallLog() {
  delete g_calls;
  g_calls = nullptr;
}

std::vector<WglCall> WglCallLog::Take() { return std::exchange(*g_calls, {}); }

}  // namespace qztest
