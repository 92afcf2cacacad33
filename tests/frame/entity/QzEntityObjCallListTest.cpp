// Entity display lists per view on real contexts, and the colours that the
// lists put into the pixels: the drawing colour, the selection tint, the
// filter colour, the boundary colour and the opacity.
#include <gtest/gtest.h>

#include <cstdlib>

#include "support/ModelViews.h"
#include "support/SpotEntity.h"
#include "support/TokenFeedback.h"

namespace {

using qztest::ModelViews;
using qztest::SpotEntity;

const int kWidth = 64;
const int kHeight = 48;

bool IsListIn(const ModelViews& views, LONG view, LONG id) {
  views.windows[view]->MakeCurrent();
  const bool is = id != -1 && glIsList(static_cast<GLuint>(id)) == GL_TRUE;
  wglMakeCurrent(nullptr, nullptr);
  return is;
}

TEST(EntityCallLists, ListsPerViewInUse) {
  ModelViews views(2, kWidth, kHeight);  // views 0 and 1 in use, 2 and 3 free
  CQzEttManage& m = views.model;
  auto* e = new SpotEntity(&m, CVector(1, 2, 3));
  m.AddEtt(e, 0, 0);
  e->m_nCallList[2][0] = 77;  // a list of a free view is left alone
  m.m_nCurView = 3;

  e->CreateCallList(-1);
  EXPECT_EQ(e->calls, (std::vector<std::pair<LONG, LONG>>{{0, 0}, {0, 0}, {1, 1}, {1, 1}}))
      << "each view's lists are built with that view current";
  EXPECT_EQ(m.m_nCurView, 3) << "the current view comes back";
  for (LONG v : {0, 1}) {
    EXPECT_TRUE(e->IsCreateCallList(v));
    for (LONG id : e->m_nCallList[v]) EXPECT_TRUE(IsListIn(views, v, id)) << v;
  }
  EXPECT_EQ(e->m_nCallList[3][0], -1);
  EXPECT_EQ(wglGetCurrentContext(), nullptr) << "the bracket is closed";

  // Built lists are not built again; a rebuild of view 1 leaves view 0's.
  e->calls.clear();
  const LONG view0Faces = e->m_nCallList[0][0];
  e->CreateCallList(0);
  e->RecreateCallList(1);
  EXPECT_EQ(e->calls, (std::vector<std::pair<LONG, LONG>>{{0, 0}, {0, 0}, {1, 1}, {1, 1}}));
  EXPECT_EQ(e->m_nCallList[0][0], view0Faces);
  EXPECT_TRUE(IsListIn(views, 0, view0Faces));
  for (LONG id : e->m_nCallList[1]) EXPECT_TRUE(IsListIn(views, 1, id));

  const LONG built[2][2] = {{e->m_nCallList[0][0], e->m_nCallList[0][1]}, {e->m_nCallList[1][0], e->m_nCallList[1][1]}};
  e->DeleteCallList(-1);
  for (LONG v : {0, 1}) {
    EXPECT_FALSE(e->IsCreateCallList(v));
    for (LONG id : built[v]) EXPECT_FALSE(IsListIn(views, v, id)) << v;
  }
  EXPECT_EQ(e->m_nCallList[2][0], 77);
  e->m_nCallList[2][0] = -1;

  // The model deletes an entity's lists with it.
  e->CreateCallList(-1);
  const LONG faces1 = e->m_nCallList[1][0];
  m.DeleteEtt(e, 1, 0, 1);
  EXPECT_FALSE(IsListIn(views, 1, faces1));
}

TEST(EntityCallLists, ImmediateDrawingKeepsNoList) {
  ModelViews views(1, kWidth, kHeight);
  CQzEttManage& m = views.model;
  auto* e = new SpotEntity(&m, CVector(20, 20, 0), CVector(20, 0, 0));
  m.AddEtt(e, 0, 0);
  m.OpenGLRenderStart(0, 0);
  qztest::GlWindow::UsePixelProjection(kWidth, kHeight);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  m.SetOption(1, qz::OPTION_IMMEDIATE_DRAWING);
  // Drawn into a list of the caller's, which stays open.
  const GLuint outer = glGenLists(1);
  glNewList(outer, GL_COMPILE_AND_EXECUTE);
  e->CreateCallList(0);  // nested in the open bracket
  GLint open = 0;
  glGetIntegerv(GL_LIST_INDEX, &open);
  EXPECT_EQ(open, static_cast<GLint>(outer));
  glEndList();
  EXPECT_FALSE(e->IsCreateCallList(0));
  EXPECT_EQ(qztest::GlWindow::ReadPixel(20, 20), RGB(0, 255, 0)) << "faces drawn at once";
  EXPECT_EQ(qztest::GlWindow::ReadPixel(40, 20), RGB(0, 128, 0)) << "lines drawn at once";
  glClear(GL_COLOR_BUFFER_BIT);
  glCallList(outer);
  EXPECT_EQ(qztest::GlWindow::ReadPixel(20, 20), RGB(0, 255, 0)) << "and into the caller's list";
  m.OpenGLRenderEnd(0, 0);
}

// An entity drawn while another list is being compiled draws into that
// list, once, and keeps no list of its own for it; drawn alone afterwards
// it builds its own list, which shows it.
TEST(EntityCallLists, DrawnInsideAnotherListItDrawsIntoThatOne) {
  ModelViews views(1, kWidth, kHeight);
  CQzEttManage& m = views.model;
  auto* e = new SpotEntity(&m, CVector(20, 20, 0));
  m.AddEtt(e, 0, 0);
  m.OpenGLRenderStart(0, 0);
  qztest::GlWindow::UsePixelProjection(kWidth, kHeight);
  glClearColor(0, 0, 0, 1);
  auto compileAround = [&] {
    const GLuint outer = glGenLists(1);
    glNewList(outer, GL_COMPILE);
    e->ExcuteCallList(CALL_LIST_FACE, 0, 0);
    GLint open = 0;
    glGetIntegerv(GL_LIST_INDEX, &open);
    EXPECT_EQ(open, static_cast<GLint>(outer)) << "the caller's list stays open";
    glEndList();
    return outer;
  };
  auto points = [](GLuint list) {
    int n = 0;
    for (const qztest::FedToken& t : qztest::TokenFeedback([&] { glCallList(list); }))
      n += t.token == GL_POINT_TOKEN ? 1 : 0;
    return n;
  };
  while (glGetError() != GL_NO_ERROR) {
  }
  const GLuint outer = compileAround();
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "no list opened inside the open one";
  EXPECT_EQ(e->m_nCallList[0][CALL_LIST_FACE], -1);
  EXPECT_EQ(points(outer), 1);

  glClear(GL_COLOR_BUFFER_BIT);
  e->ExcuteCallList(CALL_LIST_FACE, 0, 0);
  const LONG own = e->m_nCallList[0][CALL_LIST_FACE];
  ASSERT_NE(own, -1);
  glCallList(static_cast<GLuint>(own));
  EXPECT_EQ(qztest::GlWindow::ReadPixel(20, 20), RGB(0, 255, 0)) << "its own list shows it";

  // With its own list built, another list being compiled still gets it once.
  const GLuint again = compileAround();
  EXPECT_EQ(points(again), 1);
  EXPECT_EQ(e->m_nCallList[0][CALL_LIST_FACE], own);
  m.OpenGLRenderEnd(0, 0);
}

// The colour the faces list of e puts at e's pixel, and the colour its
// lines list puts at the pixel of the line point, in view 0.
struct Drawn {
  BYTE faces[4];
  BYTE lines[4];
};

Drawn DrawLists(CQzEttManage& m, SpotEntity& e) {
  e.RecreateCallList(0);
  m.OpenGLRenderStart(0, 0);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  Drawn d{};
  for (CALL_LIST_TYPE type : {CALL_LIST_FACE, CALL_LIST_LINE}) {
    glCallList(static_cast<GLuint>(e.m_nCallList[0][type]));
    const CPoint p = m.ExtToClient(type == CALL_LIST_FACE ? e.m_vAt : e.m_vAt + e.m_vLineOffset, 0);
    glReadPixels(p.x, kHeight - p.y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, type == CALL_LIST_FACE ? d.faces : d.lines);
  }
  m.OpenGLRenderEnd(0, 0);
  return d;
}

::testing::AssertionResult Near(const BYTE* got, int r, int g, int b, int a) {
  const int want[4] = {r, g, b, a};
  for (int i = 0; i < 4; ++i) {
    if (std::abs(got[i] - want[i]) > 1) {
      return ::testing::AssertionFailure() << "got " << int(got[0]) << "," << int(got[1]) << "," << int(got[2])
                                           << "," << int(got[3]);
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(EntityCallLists, ColoursReachThePixels) {
  ModelViews views(1, kWidth, kHeight);
  CQzEttManage& m = views.model;
  m.OpenGLRenderStart(0, 0);
  glViewport(0, 0, kWidth, kHeight);
  glMatrixMode(GL_PROJECTION);
  gluPerspective(60.0, static_cast<double>(kWidth) / kHeight, 0.5, 50.0);
  glMatrixMode(GL_MODELVIEW);
  gluLookAt(6, -8, 5, 0, 0, 0, 0, 0, 1);
  m.OpenGLRenderEnd(0, 0);

  auto* e = new SpotEntity(&m, CVector(1, 0.5, 0.3), CVector(-1.5, 0, 1));
  m.AddEtt(e, 0, 0);
  e->SetDrawColor(1, 0, 0);
  Drawn d = DrawLists(m, *e);
  EXPECT_TRUE(Near(d.faces, 255, 0, 0, 255));
  EXPECT_TRUE(Near(d.lines, 128, 0, 0, 255)) << "boundary: the colour times 0.5";

  ASSERT_TRUE(e->SetSelection(1));
  d = DrawLists(m, *e);
  EXPECT_TRUE(Near(d.faces, 217, 179, 179, 255)) << "(0.85, 0.7, 0.7)";
  EXPECT_TRUE(Near(d.lines, 204, 204, 204, 255));

  e->m_bFilterPass = FALSE;  // the filter colour wins over the selection
  d = DrawLists(m, *e);
  EXPECT_TRUE(Near(d.faces, 160, 227, 239, 255)) << "(0.629, 0.891, 0.938)";
  EXPECT_TRUE(Near(d.lines, 160, 227, 239, 255));

  e->SetSelection(0);
  e->m_bFilterPass = TRUE;
  e->SetTrans(0.5);
  EXPECT_EQ(m.GetTransCount(), 1);
  d = DrawLists(m, *e);
  EXPECT_TRUE(Near(d.faces, 255, 0, 0, 128)) << "the opacity as alpha";
  e->SetTrans(0.7);
  EXPECT_EQ(m.GetTransCount(), 1);
  e->SetTrans(1.0);
  EXPECT_EQ(m.GetTransCount(), 0);
}

}  // namespace
