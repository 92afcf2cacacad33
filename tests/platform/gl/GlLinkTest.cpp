// GLU and the drawing calls reach OSMesa, and a process in which another
// OpenGL library comes first is refused loudly instead of drawing nothing.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "platform/win/CodePage.h"
#include "platform/win/WinConst.h"
#include "support/GlWindow.h"

namespace {

TEST(GlLink, GluSphereCoversItsDisc) {
  int lit = qztest::GluSpherePixels();
  // A 24-sided outline of radius 16 px covers 795 px, the full disc 804.
  EXPECT_GT(lit, 760);
  EXPECT_LT(lit, 810);
}

TEST(GlLink, OpenGLCallsReachOSMesa) { EXPECT_TRUE(qz::gl::GlCallsReachOSMesa()); }

// Only in the run that preloads glvnd's libOpenGL (tests/CMakeLists.txt);
// without it there is no foreign library to refuse.
TEST(ForeignGlFirst, ContextsAreRefused) {
  if (dlopen("libOpenGL.so.0", RTLD_LAZY | RTLD_NOLOAD) == nullptr) {
    GTEST_SKIP() << "libOpenGL.so.0 is not preloaded";
  }
  EXPECT_FALSE(qz::gl::GlCallsReachOSMesa());
  HWND window = qz::CreateWindowObject(&DefWindowProcA, "GlWindow", "", 0, 0, RECT{0, 0, 8, 8}, nullptr);
  HDC dc = GetDC(window);
  ASSERT_TRUE(SetPixelFormat(dc, 1, nullptr));
  EXPECT_EQ(nullptr, wglCreateContext(dc));
  EXPECT_EQ(static_cast<DWORD>(ERROR_NOT_SUPPORTED), GetLastError());
  DestroyWindow(window);
}

}  // namespace
