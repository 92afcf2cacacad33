// Display-list sharing: the second context joins the first one's name space,
// which works both ways, only while its own name space holds no lists.
#include <gtest/gtest.h>

#include "platform/win/CodePage.h"
#include "platform/win/WinConst.h"
#include "support/GlWindow.h"

namespace {

using qztest::GlWindow;

const COLORREF kRed = RGB(255, 0, 0);

// A list that fills the window red.
GLuint CompileRedFill() {
  GLuint list = glGenLists(1);
  glNewList(list, GL_COMPILE);
  glColor3f(1, 0, 0);
  glRectf(-1, -1, 1, 1);
  glEndList();
  return list;
}

COLORREF DrawList(GLuint list) {
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glCallList(list);
  return GlWindow::ReadPixel(4, 4);
}

TEST(ShareLists, TheSecondContextSeesTheFirstsListsAndAddsToThem) {
  GlWindow a(8, 8), b(8, 8);
  ASSERT_TRUE(a.MakeCurrent());
  GLuint fromA = CompileRedFill();
  ASSERT_TRUE(wglShareLists(a.rc, b.rc));
  ASSERT_TRUE(b.MakeCurrent());
  EXPECT_TRUE(glIsList(fromA));
  EXPECT_EQ(kRed, DrawList(fromA));
  GLuint fromB = CompileRedFill();
  EXPECT_NE(fromA, fromB);
  ASSERT_TRUE(a.MakeCurrent());
  EXPECT_EQ(kRed, DrawList(fromB));
}

TEST(ShareLists, RefusedOnceTheSecondHasLists) {
  GlWindow a(8, 8), c(8, 8);
  ASSERT_TRUE(c.MakeCurrent());
  GLuint own = CompileRedFill();
  ASSERT_TRUE(a.MakeCurrent());
  EXPECT_FALSE(wglShareLists(a.rc, c.rc));
  EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_OPERATION), GetLastError());
  // The look-up left a current (c's list is not in its name space) and c as it was.
  EXPECT_EQ(a.rc, wglGetCurrentContext());
  EXPECT_FALSE(glIsList(own));
  ASSERT_TRUE(c.MakeCurrent());
  EXPECT_EQ(kRed, DrawList(own));
}

TEST(ShareLists, AUsedContextWithoutListsIsMadeAnewAndStaysCurrent) {
  GlWindow a(8, 8), d(8, 8);
  ASSERT_TRUE(a.MakeCurrent());
  GLuint fromA = CompileRedFill();
  ASSERT_TRUE(d.MakeCurrent());
  glClearColor(0, 1, 0, 1);  // state only, no lists
  ASSERT_TRUE(wglShareLists(a.rc, d.rc));
  EXPECT_EQ(d.rc, wglGetCurrentContext());
  EXPECT_EQ(d.dc, wglGetCurrentDC());
  // The new context has the first state of any new context.
  GLfloat clear[4];
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
  EXPECT_EQ(0.0f, clear[1]);
  EXPECT_TRUE(glIsList(fromA));
  EXPECT_EQ(kRed, DrawList(fromA));
  EXPECT_TRUE(SwapBuffers(d.dc));
  qz::gl::Frame f;
  ASSERT_TRUE(qz::gl::GetPublishedFrame(d.dc, &f));
  EXPECT_EQ(kRed, f.Pixel(4, 4));
}

}  // namespace
