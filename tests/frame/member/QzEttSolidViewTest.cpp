// The solid in the views: its display lists through the faces, picking,
// window and fence selection and the end snap, and the snapping worker
// reading the solid's corners.
#include <BRepPrimAPI_MakeBox.hxx>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "frame/manager/QzEttManage.h"
#include "frame/manager/QzMagnetThread.h"
#include "frame/member/QzEttSolid.h"
#include "platform/afx/Wnd.h"
#include "platform/win/Message.h"
#include "support/LineFeedback.h"
#include "support/ModelViews.h"

namespace {

const int kWidth = 64;
const int kHeight = 64;
const CVector kCentre(100, 200, 0);

// Corners run counter-clockwise seen from +z and are moved by kCentre, so Square(10, 10, 30, 20,
// 0) starts at (110, 210, 0). Once the view takes its centre off again, the drawing coordinates
// are the numbers passed in.
CVectorArray Square(double x0, double y0, double x1, double y1, double z) {
  CVectorArray out;
  for (const CVector& p : {CVector(x0, y0, z), CVector(x1, y0, z), CVector(x1, y1, z), CVector(x0, y1, z)})
    out.Add(p + kCentre);
  return out;
}

// The number of triangles feedback reports for some drawing.
template <class F>
int FedTriangles(F&& draw) {
  std::vector<GLfloat> buffer(1 << 16);
  // The buffer has to be set before the switch to GL_FEEDBACK; OpenGL raises an error for the
  // other order.
  glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
  glRenderMode(GL_FEEDBACK);
  draw();
  const GLint n = glRenderMode(GL_RENDER);
  int triangles = 0;
  // A GL_3D triangle record is the polygon token, the vertex count and three vertices of x, y, z:
  // 2 + 3 * 3 = 11 floats. A record with another token, such as a line, makes the result -1, since
  // the stride would no longer fit.
  for (GLint i = 0; i < n; i += 2 + 3 * 3) {
    if (static_cast<GLint>(buffer[i]) != GL_POLYGON_TOKEN) return -1;
    ++triangles;
  }
  return triangles;
}

// Keeps view 0 rendering for the whole of a test: the constructor starts it and the destructor
// ends it. The model range reaches equally far either side of kCentre, which makes that point the
// view's centre. Member order matters, because m is bound to the model inside views and views must
// be built first.
class SolidViewTest : public ::testing::Test {
 protected:
  SolidViewTest() : views(1, kWidth, kHeight), m(views.model) {
    m.m_nCurView = 0;
    m.m_View[0].m_rangeModel.Apply(kCentre - CVector(10, 10, 1));
    m.m_View[0].m_rangeModel.Apply(kCentre + CVector(10, 10, 1));
    m.OpenGLRenderStart(0, 0);
    qztest::GlWindow::UsePixelProjection(kWidth, kHeight);
  }
  ~SolidViewTest() override { m.OpenGLRenderEnd(0, 0); }

  // Two squares of drawing coordinates (10, 10) to (30, 20), at z 0 and -0.5.
  void TwoSquares(CQzEttSolid& s) {
    s.AddFace(Square(10, 10, 30, 20, 0));
    s.AddFace(Square(10, 10, 30, 20, -0.5));
  }

  // Window y runs down from the top, drawing y up from the bottom: (29, 19) becomes pixel (29,
  // 45).
  static CPoint Pixel(double x, double y) { return CPoint(static_cast<int>(x), kHeight - static_cast<int>(y)); }

  qztest::ModelViews views;
  CQzEttManage& m;
};

TEST_F(SolidViewTest, ListsDrawEveryFaceOncePerTypeAndView) {
  CQzEttSolid s(&m);
  TwoSquares(s);
  qztest::DarkLighting();
  // Culled polygons never reach feedback, so culling is off to keep the triangle count independent
  // of the faces' winding.
  glDisable(GL_CULL_FACE);
  EXPECT_EQ(s.ExcuteCallList(CALL_LIST_FACE, 0, 0), TRUE);
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING)) << "the shaded list's enable bits are restored";
  EXPECT_EQ(s.ExcuteCallList(CALL_LIST_LINE, 0, 0), TRUE);
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING)) << "lighting on again after the unlit lines";
  const LONG shaded = s.m_nCallList[0][0];
  const LONG lines = s.m_nCallList[0][1];
  ASSERT_NE(shaded, -1);
  ASSERT_NE(lines, -1);
  EXPECT_EQ(s.ExcuteCallList(CALL_LIST_FACE, 0, 0), TRUE);
  EXPECT_EQ(s.m_nCallList[0][0], shaded) << "built once";
  EXPECT_EQ(s.GetFace(0)->m_pManage, &m) << "the faces draw with the solid's model";
  // Two squares of two triangles each.
  EXPECT_EQ(FedTriangles([&] { glCallList(static_cast<GLuint>(shaded)); }), 4);
  const std::vector<qztest::FedLine> fed = qztest::LineFeedback([&] { glCallList(static_cast<GLuint>(lines)); });
  // Two outlines of four edges each.
  ASSERT_EQ(fed.size(), 8u);
  EXPECT_NEAR(fed[0].a.x, 10, 1e-3) << "less the view's centre";
  EXPECT_NEAR(fed[0].a.y, 10, 1e-3);
  EXPECT_FLOAT_EQ(fed[0].rgba[0], 1.0f) << "drawn unlit";
  EXPECT_EQ(s.ExcuteCallList(static_cast<CALL_LIST_TYPE>(2), 0, 0), TRUE) << "other types draw nothing";

  // The depth band rejects a solid outside it and builds nothing.
  CQzEttSolid banded(&m);
  TwoSquares(banded);
  QZ_3DVIEW_OPTION& record = m.m_View[0];
  record.m_nDepthState = 0;
  record.m_dDepth1 = 8.0;
  record.m_dDepth2 = 1.0;
  record.m_dDepth3 = 1.0;
  record.m_nDepthValue = 0;
  EXPECT_EQ(banded.ExcuteCallList(CALL_LIST_FACE, 0, 0), FALSE);
  EXPECT_EQ(banded.m_nCallList[0][0], -1);
  // The direct draws below use the same view and expect output, so the band must not reject the
  // solid any more.
  record.m_nDepthState = 2;

  // Drawing directly keeps no list.
  m.SetOption(1, 20);
  CQzEttSolid direct(&m);
  TwoSquares(direct);
  EXPECT_EQ(FedTriangles([&] { direct.ExcuteCallList(CALL_LIST_FACE, 0, 0); }), 4);
  EXPECT_EQ(qztest::LineFeedback([&] { direct.ExcuteCallList(CALL_LIST_LINE, 0, 0); }).size(), 8u);
  EXPECT_EQ(direct.m_nCallList[0][0], -1);
  EXPECT_EQ(direct.m_nCallList[0][1], -1);
  m.SetOption(0, 20);
}

TEST_F(SolidViewTest, PickingSelectionSnapsAndPolygons) {
  // The far face first: the nearer hit replaces it.
  CQzEttSolid s(&m);
  s.AddFace(Square(10, 10, 30, 20, -3));
  // The ray starts at z 10 and goes down, so this face is hit after 8 units and the one at z -3
  // after 13. The third square, at z 5, would be nearer still if its outline were ignored.
  s.AddFace(Square(10, 10, 30, 20, 2));
  s.AddFace(Square(40, 50, 50, 60, 5));  // not on the line
  CVector pick;
  ASSERT_EQ(s.GetPickPoint(kCentre + CVector(15, 15, 10), CVector(0, 0, -1), pick), TRUE);
  EXPECT_NEAR(pick.z, 2, 1e-9);
  EXPECT_EQ(CQzEttSolid(&m).GetPickPoint(kCentre, CVector(0, 0, -1), pick), FALSE);

  CQzEttSolid none(&m);
  EXPECT_EQ(none.IsInRect(CRect(0, 0, 1, 1)), TRUE) << "a solid without faces is in every rectangle";
  CQzEttSolid two(&m);
  TwoSquares(two);  // window pixels x 10 to 30, y 44 to 54
  EXPECT_EQ(two.IsInRect(CRect(5, 40, 40, 60)), TRUE);
  // The right side at 25 cuts through the solid, which reaches 30: partly inside does not count.
  EXPECT_EQ(two.IsInRect(CRect(5, 40, 25, 60)), FALSE);
  EXPECT_EQ(two.IsFence(CPoint(20, 0), CPoint(20, 63)), TRUE);
  EXPECT_EQ(two.IsFence(CPoint(35, 0), CPoint(35, 63)), FALSE);

  CVector out;
  int first = 1;
  // The cursor is one pixel off the corner (30, 20) in both directions. The point comes back less
  // the view's centre, as (30, 20) and not the stored (130, 220).
  ASSERT_EQ(two.GetOsnapEndPoint(m.ClientToExt(Pixel(29, 19), 0, -1), out, first), TRUE);
  EXPECT_EQ(first, 0);
  EXPECT_NEAR(out.x, 30, 1e-9);
  EXPECT_NEAR(out.y, 20, 1e-9);
  EXPECT_EQ(none.GetOsnapEndPoint(CVector(), out, first), FALSE);

  QzPolygonArray polygons;
  EXPECT_EQ(two.GetPolygonArray(polygons, 0), TRUE);
  EXPECT_EQ(polygons.size(), 4u) << "one triangle per polygon";
  // No faces still counts as success here, whereas picking and the end snap return FALSE for such
  // a solid.
  EXPECT_EQ(none.GetPolygonArray(polygons, 0), TRUE);
}

// ---------------------------------------------------------------------------
// The snapping worker over a model with one box solid

class ViewWnd : public CWnd {
 public:
  // The pointers are kept as received, not the points they lead to, so that the test can compare
  // addresses with the solid's own data.
  std::vector<const CVector*> reports;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_MAGNET_POINT) {
      reports.push_back(reinterpret_cast<const CVector*>(lParam));
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

TEST(QzEttSolidSnap, WorkerReadsTheBoxCorners) {
  // A 256 x 256 view: one model unit per pixel about the centre of the
  // model range, (100, 50, 7).
  const int size = 256;
  const int viewport[4] = {0, 0, size, size};
  const double modelView[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  // Column by column, with -1 offsets that put the view's centre at the lower left of the window.
  // The corner (140, 60) less (100, 50) is (40, 10): clip x is 80 / 256 - 1 = -0.6875, which is
  // window x 40, and y 10 from the bottom is 246 from the top.
  const double projection[16] = {2.0 / size, 0, 0, 0, 0, 2.0 / size, 0, 0, 0, 0, -0.001, 0, -1, -1, 0, 1};
  ViewWnd view;
  ASSERT_TRUE(view.Create("View", "", WS_VISIBLE, RECT{0, 0, size, size}, nullptr, 0));
  CQzEttManage model(0, 0);
  model.m_View[0].m_rangeModel.Apply(CVector(0, 0, 0));
  model.m_View[0].m_rangeModel.Apply(CVector(200, 100, 14));
  model.m_ptMagnet.Set(CPoint(-1, -1));
  // The box from (140, 60, 0) to (180, 90, 10): its corner (140, 60) shows
  // at screen (40, 246).
  auto* solid = new CQzEttSolid(BRepPrimAPI_MakeBox(gp_Pnt(140, 60, 0), 40, 30, 10).Shape(), 0);
  model.AddEtt(solid, 0, 0);

  // The cursor is 3 pixels from the corner's screen position in x and in y.
  CQzMagnetThread worker(&view, CPoint(43, 243), &model, view.m_hWnd, viewport, modelView, projection);
  while (worker.m_pThread.load() != nullptr) {
    // A message sent from another thread is delivered only while the window's thread lets it in,
    // so a plain wait could leave both threads stuck. The 1 ms timeout lets the loop look at
    // m_pThread again when nothing arrives.
    if (MsgWaitForMultipleObjects(0, nullptr, FALSE, 1, QS_SENDMESSAGE) == WAIT_OBJECT_0) {
      MSG msg;
      // The peek is what hands waiting sent messages to WindowProc; PM_NOREMOVE leaves posted ones
      // in the queue.
      PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
    }
  }
  EXPECT_EQ(worker.m_nResult, 0u);
  ASSERT_EQ(view.reports.size(), 1u);
  const CVector* found = view.reports[0];
  EXPECT_NEAR(found->x, 140, 1e-9);
  EXPECT_NEAR(found->y, 60, 1e-9);
  // The view looks along z, so the bottom and top corners fall on the same pixel and either may be
  // found.
  EXPECT_TRUE(found->z == 0 || found->z == 10);
  // A stored boundary point of one of the solid's faces.
  bool stored = false;
  for (int f = 0; f < solid->GetFaceSize(); ++f) {
    const CQzEttEdgeArray& edges = solid->GetFaceBoundaryArray(f);
    for (INT_PTR k = 0; k < edges.GetSize(); ++k) {
      // Must stay a reference: a copied curve would have other addresses and the comparison below
      // would fail.
      const CQzGeoCurve& c = edges.ElementAt(k)->m_Curve;
      stored = stored || found == &c.m_vStt || found == &c.m_vEnd;
    }
  }
  EXPECT_TRUE(stored);
}

}  // namespace
