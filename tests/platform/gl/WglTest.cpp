// Current contexts: per thread, one thread at a time, released by a thread
// that ends, by wglMakeCurrent with no context and by failed calls.
#include "platform/gl/Wgl.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "platform/win/CodePage.h"
#include "platform/win/WinConst.h"
#include "support/GlWindow.h"

namespace {

using qztest::GlWindow;

// The promises act as a barrier: each thread announces its context as current and waits for the
// other, so both are held at once while they draw. Without the wait one thread could finish before
// the other starts, and the test would pass without any overlap.
TEST(Wgl, ContextsAreCurrentPerThreadAndDrawAtTheSameTime) {
  GlWindow a(32, 32), b(32, 32);
  std::promise<void> aCurrent, bCurrent;
  std::shared_future<void> both[2] = {aCurrent.get_future().share(), bCurrent.get_future().share()};
  auto draw = [&](const GlWindow& w, std::promise<void>& mine, std::shared_future<void> other, float red) {
    // EXPECT, not ASSERT: leaving before set_value would keep the other thread waiting for ever.
    EXPECT_TRUE(w.MakeCurrent());
    mine.set_value();
    other.wait();  // both threads hold their context now
    EXPECT_EQ(w.rc, wglGetCurrentContext());
    EXPECT_EQ(w.dc, wglGetCurrentDC());
    for (int frame = 0; frame < 20; ++frame) {
      glClearColor(red, 0, 1 - red, 1);
      glClear(GL_COLOR_BUFFER_BIT);
      SwapBuffers(w.dc);
    }
    wglMakeCurrent(nullptr, nullptr);
  };
  // std::thread copies its arguments and a promise cannot be copied, hence std::ref. The futures
  // are crossed: a's thread waits for both[1], which is b's.
  std::thread ta(draw, std::cref(a), std::ref(aCurrent), both[1], 1.0f);
  std::thread tb(draw, std::cref(b), std::ref(bCurrent), both[0], 0.0f);
  ta.join();
  tb.join();
  EXPECT_EQ(nullptr, wglGetCurrentContext());
  qz::gl::Frame fa, fb;
  ASSERT_TRUE(qz::gl::GetPublishedFrame(a.dc, &fa));
  ASSERT_TRUE(qz::gl::GetPublishedFrame(b.dc, &fb));
  // One serial per SwapBuffers, so 20 frames give 20. With red = 1 the clear colour is (1, 0, 0),
  // with red = 0 it is (0, 0, 1).
  EXPECT_EQ(20u, fa.serial);
  EXPECT_EQ(RGB(255, 0, 0), fa.Pixel(16, 16));
  EXPECT_EQ(RGB(0, 0, 255), fb.Pixel(16, 16));
}

TEST(Wgl, AContextCurrentElsewhereIsBusyUntilItsThreadEnds) {
  GlWindow a(8, 8), other(8, 8);
  std::promise<void> current, checked;
  std::thread holder([&] {
    EXPECT_TRUE(a.MakeCurrent());
    current.set_value();
    checked.get_future().wait();
    // Ends with the context still current.
  });
  current.get_future().wait();
  // Each refused call is followed at once by GetLastError, before another call can change the
  // error value.
  EXPECT_FALSE(a.MakeCurrent());
  EXPECT_EQ(static_cast<DWORD>(ERROR_BUSY), GetLastError());
  EXPECT_FALSE(wglDeleteContext(a.rc));
  EXPECT_EQ(static_cast<DWORD>(ERROR_BUSY), GetLastError());
  EXPECT_FALSE(wglShareLists(other.rc, a.rc));
  EXPECT_EQ(static_cast<DWORD>(ERROR_BUSY), GetLastError());
  checked.set_value();
  // The join must come before the next MakeCurrent, because it is the end of the thread that frees
  // the context.
  holder.join();
  EXPECT_TRUE(a.MakeCurrent());
  EXPECT_EQ(a.rc, wglGetCurrentContext());
}

TEST(Wgl, MakeCurrentWithoutAContextReleasesWhateverIsCurrent) {
  GlWindow a(8, 8), b(8, 8);
  ASSERT_TRUE(a.MakeCurrent());
  EXPECT_TRUE(wglMakeCurrent(b.dc, nullptr));  // another window's DC
  EXPECT_EQ(nullptr, wglGetCurrentContext());
  EXPECT_EQ(nullptr, wglGetCurrentDC());
  EXPECT_TRUE(wglMakeCurrent(nullptr, nullptr));  // nothing current: still fine
  // Switching contexts releases the previous one, which another thread may then take.
  ASSERT_TRUE(a.MakeCurrent());
  ASSERT_TRUE(b.MakeCurrent());
  std::thread([&] { EXPECT_TRUE(a.MakeCurrent()); }).join();
}

TEST(Wgl, AFailedMakeCurrentLeavesNoContextCurrent) {
  GlWindow plain(8, 8), accum(8, 8, 32);
  struct Case {
    HDC dc;
    HGLRC rc;
    DWORD error;
  } cases[] = {
      {accum.dc, plain.rc, ERROR_INVALID_PIXEL_FORMAT},  // the DC's format is not the context's
      {nullptr, plain.rc, ERROR_INVALID_HANDLE},
      {plain.dc, reinterpret_cast<HGLRC>(0x4), ERROR_INVALID_HANDLE},
  };
  for (const Case& c : cases) {
    // Made current again in each round, so that the null context below results from the failed
    // call and not from the round before.
    ASSERT_TRUE(plain.MakeCurrent());
    EXPECT_FALSE(wglMakeCurrent(c.dc, c.rc));
    EXPECT_EQ(c.error, GetLastError());
    EXPECT_EQ(nullptr, wglGetCurrentContext());
  }
}

TEST(Wgl, DeletingTheCurrentContextReleasesItFirst) {
  GlWindow w(8, 8);
  HGLRC extra = wglCreateContext(w.dc);
  ASSERT_TRUE(wglMakeCurrent(w.dc, extra));
  EXPECT_TRUE(wglDeleteContext(extra));
  EXPECT_EQ(nullptr, wglGetCurrentContext());
  // The handle is dead after the delete: making it current and deleting it again both fail.
  EXPECT_FALSE(wglMakeCurrent(w.dc, extra));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_HANDLE), GetLastError());
  EXPECT_FALSE(wglDeleteContext(extra));
}

}  // namespace
