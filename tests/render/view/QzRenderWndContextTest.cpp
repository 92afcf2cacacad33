// The view's life on real OSMesa contexts in hidden windows: the records it
// takes, the model it deletes, the refused fifth view, destruction without
// a model, the entity lists of a destroyed view, and the bitmap fonts.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "tests/render/support/ViewHost.h"

namespace {

using qztest::CountedModel;
using qztest::DotEntity;
using qztest::HostWindow;
using qztest::OpenView;

const int kWidth = 64;
const int kHeight = 48;

TEST(ViewLifecycle, TheLastNonFixedViewDeletesTheModel) {
  CountedModel::Destroyed() = 0;
  auto* model = new CountedModel;
  HostWindow w1(kWidth, kHeight), w2(kWidth, kHeight);
  auto first = OpenView(model, w1);
  auto second = OpenView(model, w2);
  EXPECT_EQ(0, first->m_nViewIndex);
  EXPECT_EQ(1, second->m_nViewIndex);
  EXPECT_EQ(2, model->m_nViewCount);
  const QZ_3DVIEW_OPTION& r1 = model->m_View[1];
  EXPECT_EQ(second.get(), r1.m_pRenderWnd);
  EXPECT_EQ(second->GetWindowDC()->m_hDC, r1.m_hDC) << "the device context the host handed over";
  EXPECT_NE(nullptr, r1.m_hRC);
  EXPECT_NE(nullptr, r1.m_pTess);
  EXPECT_EQ(second->GetTessObj(), r1.m_pTess);
  EXPECT_EQ(w2.m_hWnd, second->GetWnd());
  EXPECT_EQ(&second->m_dPixelLength, model->m_pRenderWndData);
  EXPECT_EQ(289, second->m_SkyDome.m_nVertexCount);
  EXPECT_EQ(1000.0f, second->m_SkyDome.m_fInnerRadius);
  EXPECT_EQ(0, r1.m_nGLCount) << "the bracket is closed";
  EXPECT_EQ(nullptr, wglGetCurrentContext());

  first.reset();
  EXPECT_EQ(0, CountedModel::Destroyed());
  EXPECT_EQ(1, model->m_nViewCount);
  EXPECT_EQ(nullptr, model->m_View[0].m_pRenderWnd) << "the record is free again";
  EXPECT_EQ(nullptr, model->m_View[0].m_hRC);
  EXPECT_EQ(&second->m_dPixelLength, model->m_pRenderWndData) << "the pointer of the view that lives";

  // The window whose device context the view deleted is usable again.
  auto again = OpenView(model, w1);
  ASSERT_EQ(0, again->m_nViewIndex);
  again->OpenGLRenderStart();
  glClearColor(1, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  EXPECT_TRUE(SwapBuffers(model->m_View[0].m_hDC));
  again->OpenGLRenderEnd();
  qz::gl::Frame frame;
  ASSERT_TRUE(qz::gl::GetPublishedFrame(w1.m_hWnd, &frame));
  EXPECT_EQ(RGB(255, 0, 0), frame.Pixel(3, 3));
  again.reset();
  EXPECT_EQ(nullptr, model->m_pRenderWndData) << "no pointer into a view that is gone";
  second.reset();
  EXPECT_EQ(1, CountedModel::Destroyed());
}

TEST(ViewLifecycle, AFixedViewTakesRecordZeroAndNeverDeletesTheModel) {
  CountedModel::Destroyed() = 0;
  auto model = std::make_unique<CountedModel>();
  HostWindow window(kWidth, kHeight);
  auto fixed = OpenView(model.get(), window, 1);
  EXPECT_EQ(0, fixed->m_nViewIndex);
  EXPECT_EQ(1, model->m_nViewCount);
  EXPECT_EQ(fixed.get(), model->m_View[0].m_pRenderWnd);
  fixed->Destroy();
  EXPECT_EQ(-1, fixed->m_nViewIndex);
  fixed.reset();  // a second Destroy does nothing more
  EXPECT_EQ(0, CountedModel::Destroyed()) << "a fixed view never deletes its model";
  EXPECT_EQ(1, model->m_nViewCount) << "and still counts";
  EXPECT_NE(nullptr, model->m_View[0].m_pRenderWnd) << "nor gives its record back";
  model.reset();  // its owner deletes it
  EXPECT_EQ(1, CountedModel::Destroyed());
}

TEST(ViewLifecycle, AFifthViewIsRefusedAndTakesNothing) {
  CountedModel::Destroyed() = 0;
  auto* model = new CountedModel;
  HostWindow windows[5];
  std::unique_ptr<CQzRenderWnd> views[4];
  for (int v = 0; v < 4; ++v) views[v] = OpenView(model, windows[v]);
  EXPECT_EQ(4, model->m_nViewCount);
  void* owners[4];
  for (int v = 0; v < 4; ++v) owners[v] = model->m_View[v].m_pRenderWnd;

  auto fifth = std::make_unique<CQzRenderWnd>();
  fifth->m_pManage = model;
  CClientDC dc(&windows[4]);  // stays ours: a refused view does not take it
  EXPECT_FALSE(fifth->InitializeOpenGL(windows[4].m_hWnd, &dc));
  EXPECT_EQ(-1, fifth->m_nViewIndex);
  EXPECT_EQ(nullptr, fifth->GetWindowDC());
  EXPECT_EQ(nullptr, fifth->GetTessObj());
  EXPECT_EQ(4, model->m_nViewCount);
  for (int v = 0; v < 4; ++v) EXPECT_EQ(owners[v], model->m_View[v].m_pRenderWnd);
  EXPECT_EQ(1, model->m_nFontBaseBold) << "no fonts made";
  EXPECT_EQ(1 + CQzRenderWnd::FONT_LIST_COUNT, model->m_nFontBase);
  // It draws nothing: its bracket makes no context current.
  fifth->OpenGLRenderStart();
  EXPECT_EQ(nullptr, wglGetCurrentContext());
  fifth->OpenGLRenderEnd();
  EXPECT_TRUE(fifth->SetAction(3, -1, 0));

  fifth.reset();
  EXPECT_EQ(0, CountedModel::Destroyed());
  EXPECT_EQ(4, model->m_nViewCount);
  for (auto& v : views) v.reset();
  EXPECT_EQ(1, CountedModel::Destroyed());
}

TEST(ViewLifecycle, DestroyWithoutAModelReleasesBuffersAndActions) {
  CQzRenderWnd view;
  EXPECT_EQ(35, view.m_mapAction.GetCount());
  EXPECT_EQ(30u, view.m_arrZoomStack.size());
  EXPECT_EQ(262144u, view.m_arrSelectBuffer.size());
  view.Destroy();
  EXPECT_EQ(0, view.m_mapAction.GetCount());
  EXPECT_EQ(nullptr, view.GetAction(0));
  EXPECT_TRUE(view.m_arrZoomStack.empty());
  EXPECT_TRUE(view.m_arrSelectBuffer.empty());
  view.Destroy();  // again, and once more from the destructor
}

// Entities keep their list ids per view record. A view destroyed while the
// model lives deletes them, so that the next view on that record builds its
// own lists instead of calling ids that name nothing in its context.
TEST(ViewLifecycle, ANewViewOnAFreedRecordBuildsTheEntityListsAgain) {
  auto* model = new CountedModel;
  HostWindow w1(kWidth, kHeight), w2(kWidth, kHeight), w3(kWidth, kHeight);
  auto first = OpenView(model, w1);
  auto keeper = OpenView(model, w2);  // keeps the model alive
  auto* dot = new DotEntity(model, CVector(20, 30, 0));
  model->AddEtt(dot, 0, 0);
  dot->CreateCallList(-1);
  const LONG built = dot->m_nCallList[0][CALL_LIST_FACE];
  ASSERT_NE(-1, built);
  EXPECT_GT(built, 2 * CQzRenderWnd::FONT_LIST_COUNT) << "after the two fonts";

  first.reset();
  EXPECT_EQ(-1, dot->m_nCallList[0][CALL_LIST_FACE]);
  EXPECT_EQ(-1, dot->m_nCallList[0][CALL_LIST_LINE]);
  EXPECT_NE(-1, dot->m_nCallList[1][CALL_LIST_FACE]) << "the other view's lists stay";

  auto third = OpenView(model, w3);
  ASSERT_EQ(0, third->m_nViewIndex);
  dot->CreateCallList(0);
  const LONG rebuilt = dot->m_nCallList[0][CALL_LIST_FACE];
  ASSERT_NE(-1, rebuilt);
  third->OpenGLRenderStart();
  EXPECT_TRUE(glIsList(static_cast<GLuint>(rebuilt)));
  qztest::PixelProjection(kWidth, kHeight);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glCallList(static_cast<GLuint>(rebuilt));
  EXPECT_EQ(RGB(255, 255, 255), qztest::GlWindow::ReadPixel(20, 30));
  third->OpenGLRenderEnd();
  third.reset();
  keeper.reset();  // deletes the model, and the entity with it
}

class ViewFonts : public ::testing::Test {
 protected:
  void SetUp() override {
    model = new CountedModel;
    view = OpenView(model, window);
  }
  void TearDown() override { view.reset(); }

  // White text at (10, 20) into a black window; the lit pixels and their columns.
  int DrawText(CQzRenderWnd& v, int base, const char* text, int* minX = nullptr, int* maxX = nullptr) {
    v.OpenGLRenderStart();
    qztest::PixelProjection(kWidth, kHeight);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor3f(1, 1, 1);
    glRasterPos2i(10, 20);
    v.FontPuts(base, text);
    const int lit = qztest::LitPixels(kWidth, kHeight, minX, maxX);
    v.OpenGLRenderEnd();
    return lit;
  }

  HostWindow window{kWidth, kHeight};
  CountedModel* model = nullptr;
  std::unique_ptr<CQzRenderWnd> view;
};

TEST_F(ViewFonts, TheModelHoldsBothBasesAndTheViewTheRealisedFonts) {
  EXPECT_EQ(1, model->m_nFontBaseBold) << "the bold font's lists come first in a new context";
  EXPECT_EQ(1 + CQzRenderWnd::FONT_LIST_COUNT, model->m_nFontBase);
  LOGFONT bold{}, normal{};
  view->GetFont(bold, 1);
  view->GetFont(normal, 0);
  EXPECT_STREQ("MS Sans Serif", bold.lfFaceName);
  EXPECT_EQ(12, bold.lfHeight);
  EXPECT_EQ(FW_BOLD, bold.lfWeight);
  EXPECT_EQ(FW_NORMAL, normal.lfWeight);
  EXPECT_EQ(12, normal.lfHeight);

  // A font of another height: the realised height comes back.
  view->OpenGLRenderStart();
  const GLuint old = static_cast<GLuint>(model->m_nFontBase);
  LOGFONT big = normal;
  big.lfHeight = 16;
  view->SetFont(big, 0);
  EXPECT_EQ(15, big.lfHeight);
  view->GetFont(normal, 0);
  EXPECT_EQ(15, normal.lfHeight);
  ASSERT_NE(old, static_cast<GLuint>(model->m_nFontBase));
  EXPECT_FALSE(glIsList(old)) << "the old normal lists are gone";
  EXPECT_TRUE(glIsList(static_cast<GLuint>(model->m_nFontBase)));
  view->OpenGLRenderEnd();
}

TEST_F(ViewFonts, TextGoesRightOfTheRasterPosition) {
  int minX = 0, maxX = 0;
  EXPECT_GT(DrawText(*view, model->m_nFontBase, "AB", &minX, &maxX), 10);
  EXPECT_GE(minX, 10);
  EXPECT_LT(maxX, 10 + 2 * 6);
  EXPECT_GE(maxX, 10 + 6) << "the second letter follows the first";
  EXPECT_GT(DrawText(*view, model->m_nFontBaseBold, "AB"), DrawText(*view, model->m_nFontBase, "AB"));
  EXPECT_EQ(0, DrawText(*view, 0, "AB"));
  EXPECT_EQ(0, DrawText(*view, model->m_nFontBase, nullptr));
}

TEST_F(ViewFonts, TwoViewsOfOneModelBothDrawText) {
  HostWindow other(kWidth, kHeight);
  auto second = OpenView(model, other);
  EXPECT_EQ(1, model->m_nFontBaseBold) << "each context makes its fonts first: the same bases";
  EXPECT_EQ(1 + CQzRenderWnd::FONT_LIST_COUNT, model->m_nFontBase);
  const int inFirst = DrawText(*view, model->m_nFontBase, "AB");
  const int inSecond = DrawText(*second, model->m_nFontBase, "AB");
  EXPECT_GT(inFirst, 10);
  EXPECT_EQ(inFirst, inSecond);
  second.reset();
}

TEST_F(ViewFonts, CreateBitmapFontRefusesWithoutListsOrDeviceContext) {
  LOGFONT lf{};
  lf.lfHeight = 12;
  // No context current: no lists.
  EXPECT_EQ(0, view->CreateBitmapFont(lf));
  // A context current, but a view whose record holds no device context.
  // (Its SetFont, outside any context, leaves the model's bases at 0, as a
  // later SetFont of one view leaves the others' bases wrong.)
  HostWindow bare(kWidth, kHeight);
  auto noDc = std::make_unique<CQzRenderWnd>();
  noDc->m_pManage = model;
  ASSERT_TRUE(noDc->InitializeOpenGL(bare.m_hWnd, nullptr));
  EXPECT_EQ(nullptr, model->m_View[noDc->m_nViewIndex].m_hDC);
  view->OpenGLRenderStart();
  const GLuint highest = glGenLists(1);
  EXPECT_EQ(0, noDc->CreateBitmapFont(lf));
  for (GLuint n = highest + 1; n <= highest + CQzRenderWnd::FONT_LIST_COUNT; ++n) {
    ASSERT_FALSE(glIsList(n)) << n << ": no list is left behind";
  }
  glDeleteLists(highest, 1);
  view->OpenGLRenderEnd();
  noDc.reset();
}

}  // namespace
