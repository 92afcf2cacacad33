// The face towards the views: its display lists and lit triangles, moves and
// single-point edits, picking, window and fence selection and the snaps, in
// a view whose pixels are drawing units (the view's centre subtracted).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "frame/manager/QzEttManage.h"
#include "frame/manager/QzIterator.h"
#include "frame/plate/QzEttFace.h"
#include "support/LineFeedback.h"
#include "support/MeshTriangle.h"
#include "support/ModelViews.h"

namespace {

const int kWidth = 64;
const int kHeight = 64;  // powers of two: pixels and drawing units convert exactly
// The view's centre: drawing coordinates are model coordinates less this.
const CVector kCentre(100, 200, 0);

::testing::AssertionResult Near(const CVector& a, const CVector& b, double tol = 1e-9) {
  if (std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol && std::fabs(a.z - b.z) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x << ", " << b.y
                                       << ", " << b.z << ")";
}

// Feedback reports window x and y (and a depth that is not compared here).
void ExpectAtPixel(const CVector& fed, double x, double y) {
  EXPECT_NEAR(fed.x, x, 1e-3);
  EXPECT_NEAR(fed.y, y, 1e-3);
}

using qztest::NewTriangle;

// A model with one view of kWidth x kHeight whose matrices map drawing
// coordinates onto window pixels (y up in OpenGL, down in window pixels),
// its context current for the life of the fixture.
class FaceViewTest : public ::testing::Test {
 protected:
  FaceViewTest() : views(1, kWidth, kHeight), m(views.model) {
    m.m_nCurView = 0;
    m.m_View[0].m_rangeModel.Apply(kCentre - CVector(10, 10, 1));
    m.m_View[0].m_rangeModel.Apply(kCentre + CVector(10, 10, 1));
    m.OpenGLRenderStart(0, 0);
    qztest::GlWindow::UsePixelProjection(kWidth, kHeight);
  }
  ~FaceViewTest() override { m.OpenGLRenderEnd(0, 0); }

  // A square face of the model from drawing-coordinate corners (a fan mesh).
  void Square(CQzEttFace& f, double x0, double y0, double x1, double y1) {
    CVectorArray outline;
    for (const CVector& p : {CVector(x0, y0, 0), CVector(x1, y0, 0), CVector(x1, y1, 0), CVector(x0, y1, 0)})
      outline.Add(p + kCentre);
    f.SetBoundaryArray(outline);
  }

  // A window pixel (y down) of a drawing point.
  static CPoint Pixel(double x, double y) { return CPoint(static_cast<int>(x), kHeight - static_cast<int>(y)); }

  qztest::ModelViews views;
  CQzEttManage& m;
};

// One triangle that feedback reports, with each vertex's colour.
struct FedTriangle {
  CVector p[3];
  GLfloat rgba[3][4];
};

template <class F>
std::vector<FedTriangle> TriangleFeedback(F&& draw) {
  std::vector<GLfloat> buffer(1 << 16);
  glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR, buffer.data());
  glRenderMode(GL_FEEDBACK);
  draw();
  const GLint n = glRenderMode(GL_RENDER);
  std::vector<FedTriangle> out;
  for (GLint i = 0; i < n;) {
    EXPECT_EQ(static_cast<GLint>(buffer[i]), GL_POLYGON_TOKEN);
    EXPECT_EQ(static_cast<GLint>(buffer[i + 1]), 3);
    if (static_cast<GLint>(buffer[i]) != GL_POLYGON_TOKEN || static_cast<GLint>(buffer[i + 1]) != 3) return {};
    FedTriangle t;
    for (int k = 0; k < 3; ++k) {
      const GLfloat* v = &buffer[i + 2 + 7 * k];
      t.p[k] = CVector(v[0], v[1], v[2]);
      for (int c = 0; c < 4; ++c) t.rgba[k][c] = v[3 + c];
    }
    out.push_back(t);
    i += 2 + 21;
  }
  return out;
}

// One white directional light from towards `toLight`, no ambient light and
// a white diffuse material: a vertex's lit red is max(0, normal · toLight).
void OneDirectionalLight(const CVector& toLight) {
  const GLfloat none[4] = {0, 0, 0, 1};
  const GLfloat white[4] = {1, 1, 1, 1};
  const GLfloat position[4] = {static_cast<GLfloat>(toLight.x), static_cast<GLfloat>(toLight.y),
                               static_cast<GLfloat>(toLight.z), 0};
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, none);
  glLightfv(GL_LIGHT0, GL_AMBIENT, none);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
  glLightfv(GL_LIGHT0, GL_SPECULAR, none);
  glLightfv(GL_LIGHT0, GL_POSITION, position);
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, none);
  glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, white);
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, none);
  glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, none);
  glDisable(GL_COLOR_MATERIAL);
  glEnable(GL_LIGHT0);
  glEnable(GL_LIGHTING);
}

TEST_F(FaceViewTest, FlatTrianglesAreLitByTheNormalOppositeGetNormal) {
  // Two triangles in different planes; the second's indexes out of point order.
  CQzEttFace f(&m);
  for (const CVector& p : {CVector(10, 10, 0), CVector(30, 10, 0), CVector(10, 30, 0), CVector(40, 10, 0.5),
                           CVector(50, 30, -0.5), CVector(40, 30, 0.5)})
    f.m_arrVector.Add(p + kCentre);
  f.m_arrTriangle.Add(NewTriangle(0, 1, 2));
  f.m_arrTriangle.Add(NewTriangle(5, 3, 4));
  // Point normals unlike either flat normal, to tell the two modes apart.
  const CVector pointNormals[6] = {{0, 0, 1},       {0.6, 0, -0.8}, {0, -0.6, -0.8},
                                   {-0.6, 0, -0.8}, {0, 0, 1},      {0, -0.8, -0.6}};
  for (const CVector& n : pointNormals) f.m_arrVectorNormal.Add(n);
  const CVector toLight = CVector(0.3, 0.2, -0.9).Unit();
  OneDirectionalLight(toLight);

  f.m_bSmooth = 0;
  std::vector<FedTriangle> fed = TriangleFeedback([&] { f.ExcuteMain(CALL_LIST_FACE, 0, 0); });
  ASSERT_EQ(fed.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const double lit = std::max(0.0, (-f.GetNormal(i)).Dot(toLight));
    EXPECT_GT(lit, 0.1) << "the normal opposite to GetNormal's faces the light";
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(fed[i].rgba[k][0], lit, 2e-3) << k;
  }
  // Vertices less the view's centre, in the triangle's index order.
  ExpectAtPixel(fed[1].p[0], 40, 30);
  ExpectAtPixel(fed[1].p[1], 40, 10);

  f.m_bSmooth = 1;
  fed = TriangleFeedback([&] { f.ExcuteMain(CALL_LIST_FACE, 0, 0); });
  ASSERT_EQ(fed.size(), 2u);
  const int order[2][3] = {{0, 1, 2}, {5, 3, 4}};
  for (int i = 0; i < 2; ++i) {
    for (int k = 0; k < 3; ++k) {
      const double lit = std::max(0.0, pointNormals[order[i][k]].Dot(toLight));
      EXPECT_NEAR(fed[i].rgba[k][0], lit, 2e-3) << i << "," << k << ": each vertex its own normal";
    }
  }
}

TEST_F(FaceViewTest, ListsPerTypeAndViewDepthBandAndDirectDrawing) {
  CQzEttFace f(&m);
  Square(f, 10, 10, 30, 20);
  qztest::DarkLighting();
  EXPECT_EQ(f.ExcuteCallList(CALL_LIST_FACE, 0, 0), TRUE);
  EXPECT_EQ(f.ExcuteCallList(CALL_LIST_LINE, 0, 0), TRUE);
  const LONG shaded = f.m_nCallList[0][0];
  const LONG lines = f.m_nCallList[0][1];
  ASSERT_NE(shaded, -1);
  ASSERT_NE(lines, -1);
  EXPECT_NE(shaded, lines) << "one list per type";
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
  EXPECT_EQ(f.ExcuteCallList(CALL_LIST_LINE, 0, 0), TRUE);
  EXPECT_EQ(f.m_nCallList[0][1], lines) << "built once";
  EXPECT_EQ(TriangleFeedback([&] { glCallList(static_cast<GLuint>(shaded)); }).size(), 2u);
  // The line list: the four sides, unlit, less the view's centre.
  const std::vector<qztest::FedLine> fed = qztest::LineFeedback([&] { glCallList(static_cast<GLuint>(lines)); });
  ASSERT_EQ(fed.size(), 4u);
  ExpectAtPixel(fed[0].a, 10, 10);
  ExpectAtPixel(fed[0].b, 30, 10);
  EXPECT_FLOAT_EQ(fed[0].rgba[0], 1.0f) << "drawn unlit";

  // A face without triangles draws its lines for either type.
  CQzEttFace bare(&m);
  bare.GetBoundaryArray().Add(CQzEttEdge(CVector(5, 5, 0) + kCentre, CVector(25, 5, 0) + kCentre, 0));
  const std::vector<qztest::FedLine> bareLines = qztest::LineFeedback([&] { bare.ExcuteMain(CALL_LIST_FACE, 0, 0); });
  ASSERT_EQ(bareLines.size(), 1u);
  ExpectAtPixel(bareLines[0].b, 25, 5);
  EXPECT_EQ(f.ExcuteCallList(static_cast<CALL_LIST_TYPE>(2), 0, 0), TRUE) << "other types draw nothing";

  // The depth band of the view record rejects a face above it.
  CQzEttFace banded(&m);
  Square(banded, 10, 10, 30, 20);
  QZ_3DVIEW_OPTION& record = m.m_View[0];
  record.m_nDepthState = 0;
  record.m_dDepth1 = 8.0;
  record.m_dDepth2 = 1.0;
  record.m_dDepth3 = 1.0;
  record.m_nDepthValue = 0;
  EXPECT_EQ(banded.ExcuteCallList(CALL_LIST_FACE, 0, 0), FALSE);
  EXPECT_EQ(banded.m_nCallList[0][0], -1);
  record.m_dDepth1 = 0.5;
  EXPECT_EQ(banded.ExcuteCallList(CALL_LIST_FACE, 0, 0), TRUE);
  record.m_nDepthState = 2;

  // Drawing directly keeps no list.
  m.SetOption(1, 20);
  CQzEttFace direct(&m);
  Square(direct, 10, 10, 30, 20);
  EXPECT_EQ(TriangleFeedback([&] { EXPECT_EQ(direct.ExcuteCallList(CALL_LIST_FACE, 0, 0), TRUE); }).size(), 2u);
  EXPECT_EQ(qztest::LineFeedback([&] { direct.ExcuteCallList(CALL_LIST_LINE, 0, 0); }).size(), 4u);
  EXPECT_EQ(direct.m_nCallList[0][0], -1);
  EXPECT_EQ(direct.m_nCallList[0][1], -1);
  m.SetOption(0, 20);
}

TEST_F(FaceViewTest, WindowAndFenceSelection) {
  CQzEttFace none(&m);
  EXPECT_EQ(none.IsInRect(CRect(0, 0, 1, 1)), TRUE) << "a face without edges";
  EXPECT_EQ(CQzEttFace().IsInRect(CRect(0, 0, 1, 1)), TRUE) << "also without a model";

  CQzEttFace f(&m);
  Square(f, 10, 10, 30, 20);  // window pixels x 10 to 30, y 44 to 54
  EXPECT_EQ(f.IsInRect(CRect(5, 40, 40, 60)), TRUE);
  EXPECT_EQ(f.IsInRect(CRect(5, 40, 25, 60)), FALSE) << "a corner outside";
  EXPECT_EQ(f.IsFence(CPoint(20, 0), CPoint(20, 63)), TRUE) << "across two sides";
  EXPECT_EQ(f.IsFence(CPoint(35, 0), CPoint(35, 63)), FALSE) << "beside the face";
  EXPECT_EQ(f.IsFence(CPoint(15, 46), CPoint(25, 52)), FALSE) << "inside, crossing no side";
}

TEST_F(FaceViewTest, EndPointSnap) {
  CQzEttFace f(&m);
  Square(f, 10, 10, 40, 30);
  // The cursor lies in the near plane, where the snaps compare.
  const CVector cursor = m.ClientToExt(Pixel(38, 29), 0, -1);
  CVector out(-1, -1, -1);
  int first = 1;
  ASSERT_EQ(f.GetOsnapEndPoint(cursor, out, first), TRUE);
  EXPECT_EQ(first, 0) << "first is cleared";
  EXPECT_TRUE(Near(out, CVector(40, 30, 0))) << "the nearest corner, in drawing coordinates";

  // With first set the first edge's start is taken, however far.
  CQzEttFace one(&m);
  one.GetBoundaryArray().Add(CQzEttEdge(CVector(2, 2, 0) + kCentre, CVector(60, 40, 0) + kCentre, 0));
  first = 1;
  const CVector nearEnd = m.ClientToExt(Pixel(59, 39), 0, -1);
  ASSERT_EQ(one.GetOsnapEndPoint(nearEnd, out, first), TRUE);
  EXPECT_TRUE(Near(out, CVector(60, 40, 0))) << "then the nearer end replaces it";
  first = 1;
  CQzEttFace startOnly(&m);
  startOnly.GetBoundaryArray().Add(CQzEttEdge(CVector(2, 2, 0) + kCentre, CVector(2, 2, 0) + kCentre, 0));
  ASSERT_EQ(startOnly.GetOsnapEndPoint(nearEnd, out, first), TRUE);
  EXPECT_TRUE(Near(out, CVector(2, 2, 0))) << "the far start, which its equal end does not replace";
  EXPECT_EQ(first, 0);

  // Without first, a held point that is nearer stays (FALSE); of two
  // candidates at the same distance the earlier stays.
  out = CVector(59, 39, 0);
  EXPECT_EQ(f.GetOsnapEndPoint(nearEnd, out, first), FALSE);
  EXPECT_TRUE(Near(out, CVector(59, 39, 0)));
  out = CVector(0, 0, 0);
  const CVector between = m.ClientToExt(Pixel(25, 10), 0, -1);  // 15 from (10, 10) and from (40, 10)
  ASSERT_EQ(f.GetOsnapEndPoint(between, out, first), TRUE);
  EXPECT_TRUE(Near(out, CVector(10, 10, 0)));
}

TEST_F(FaceViewTest, NearPointSnap) {
  CQzEttFace f(&m);
  f.GetBoundaryArray().Add(CQzEttEdge(CVector(10, 20, 0) + kCentre, CVector(40, 20, 0) + kCentre, 0));
  f.GetBoundaryArray().Add(CQzEttEdge(CVector(10, 22, 0) + kCentre, CVector(40, 22, 0) + kCentre, 0));
  const HWND wnd = views.windows[0]->hwnd;
  struct Case {
    const char* what;
    int x, y;
    BOOL found;
    CVector want;
  };
  const Case cases[] = {
      {"4 pixels below the first edge", 25, 16, TRUE, {25, 20, 0}},
      {"5 pixels below it: skipped", 25, 15, FALSE, {}},
      {"nearer the second edge, which wins", 25, 23, TRUE, {25, 22, 0}},
      {"between the two: the earlier stays", 25, 21, TRUE, {25, 20, 0}},
      {"beyond the edges' ends", 43, 21, FALSE, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CVector cursor = m.ClientToExt(Pixel(c.x, c.y), 0, -1);
    CVector out(-7, -7, -7);
    int first = 1;
    EXPECT_EQ(f.GetOsnapNearPoint(cursor, out, first, wnd), c.found);
    if (c.found) {
      EXPECT_TRUE(Near(out, c.want, 1e-6));
      EXPECT_EQ(first, 0);
    } else {
      EXPECT_TRUE(Near(out, CVector(-7, -7, -7)));
      EXPECT_EQ(first, 1);
    }
  }
}

// The edge lies beyond the int range of window pixels: its nearest point
// projects to INT_MIN, which is no pixel distance to subtract in int.
TEST_F(FaceViewTest, NearPointSnapOnAnEdgeBeyondThePixelRangeDoesNotOverflow) {
  CQzEttFace f(&m);
  f.GetBoundaryArray().Add(CQzEttEdge(CVector(3e9, 0, 0) + kCentre, CVector(3e9, 40, 0) + kCentre, 0));
  const CVector cursor = m.ClientToExt(Pixel(25, 16), 0, -1);
  CVector out(-7, -7, -7);
  int first = 1;
  EXPECT_EQ(f.GetOsnapNearPoint(cursor, out, first, views.windows[0]->hwnd), FALSE);
  EXPECT_TRUE(Near(out, CVector(-7, -7, -7)));
  EXPECT_EQ(first, 1);
}

// A face that is not flat: each triangle is picked in its own plane.
TEST_F(FaceViewTest, ABentFaceIsPickedOnItsSecondTriangle) {
  CQzEttFace f(&m);
  for (const CVector& p : {CVector(0, 0, 0), CVector(10, 0, 0), CVector(0, 10, 0), CVector(10, 10, 5)})
    f.m_arrVector.Add(p);
  f.m_arrTriangle.Add(NewTriangle(0, 1, 2));
  f.m_arrTriangle.Add(NewTriangle(1, 3, 2));
  CVector out;
  ASSERT_EQ(f.GetPickPoint(CVector(8, 8, 10), CVector(0, 0, -1), out), TRUE);
  EXPECT_TRUE(Near(out, CVector(8, 8, 3))) << out.x << " " << out.y << " " << out.z;
  ASSERT_EQ(f.GetPickPoint(CVector(2, 3, 10), CVector(0, 0, -1), out), TRUE);
  EXPECT_TRUE(Near(out, CVector(2, 3, 0)));
  EXPECT_EQ(f.GetPickPoint(CVector(12, 5, 10), CVector(0, 0, -1), out), FALSE);
}

TEST_F(FaceViewTest, PickingByLineOfSight) {
  CQzEttFace f(&m);
  f.SetTriangle(CVector(10, 10, 0), CVector(20, 10, 0), CVector(10, 20, 0));
  CVector out(-1, -1, -1);
  EXPECT_EQ(f.GetPickPoint(CVector(12, 12, 5), CVector(0, 0, -1), out), TRUE);
  EXPECT_TRUE(Near(out, CVector(12, 12, 0)));
  EXPECT_EQ(f.GetPickPoint(CVector(30, 30, 5), CVector(0, 0, -2), out), FALSE);
  EXPECT_TRUE(Near(out, CVector(30, 30, 0))) << "the last plane crossing stays in out";
  out = CVector(-1, -1, -1);
  EXPECT_EQ(f.GetPickPoint(CVector(30, 30, 5), CVector(1, 0, 0), out), FALSE);
  EXPECT_TRUE(Near(out, CVector(-1, -1, -1))) << "no crossing, out untouched";
  CQzEttFace bare;
  bare.GetBoundaryArray().Add(CQzEttEdge(CVector(0, 0, 0), CVector(1, 0, 0), 0));
  EXPECT_EQ(bare.GetPickPoint(CVector(0.5, 0, 1), CVector(0, 0, -1), out), FALSE) << "no triangles";
  QzPolygonArray polygons;
  EXPECT_EQ(bare.GetPolygonArray(polygons, 0), TRUE);
  EXPECT_TRUE(polygons.empty());
  EXPECT_EQ(f.GetPolygonArray(polygons, 0), TRUE);
  ASSERT_EQ(polygons.size(), 1u);
  ASSERT_EQ(polygons[0].GetSize(), 3);
  EXPECT_TRUE(Near(polygons[0].GetAt(2), CVector(10, 20, 0)));
}

TEST_F(FaceViewTest, MoveOnePointMovesSharedCornerAndRemeshes) {
  CQzEttFace f(&m);
  Square(f, 10, 10, 30, 20);
  f.CreateCallList(-1);
  const CVector corner = CVector(30, 20, 0) + kCentre;
  // Within the plant tolerance of the corner.
  CVector to = CVector(40, 30, 0) + kCentre;
  f.MoveOnePoint(corner + CVector(0.00005, 0, 0), to, 0);
  const CQzEttEdgeArray& b = f.GetBoundaryArray();
  EXPECT_TRUE(Near(b.GetAt(1).m_Curve.m_vEnd, to));
  EXPECT_TRUE(Near(b.GetAt(2).m_Curve.m_vStt, to));
  EXPECT_TRUE(Near(b.GetAt(0).m_Curve.m_vEnd, CVector(30, 10, 0) + kCentre)) << "other corners stay";
  ASSERT_EQ(f.m_arrTriangle.GetSize(), 2);
  bool meshed = false;
  for (INT_PTR i = 0; i < f.m_arrVector.GetSize(); ++i)
    meshed = meshed || (f.m_arrVector.GetAt(i) - to).GetLength() < 1e-9;
  EXPECT_TRUE(meshed) << "the mesh holds the moved corner";
  // The lists were built again from the new boundary.
  ASSERT_NE(f.m_nCallList[0][1], -1);
  const std::vector<qztest::FedLine> fed =
      qztest::LineFeedback([&] { glCallList(static_cast<GLuint>(f.m_nCallList[0][1])); });
  ASSERT_EQ(fed.size(), 4u);
  ExpectAtPixel(fed[1].b, 40, 30);

  // MoveEdgeNode and MoveEdgeNodeOnZ change the boundary only.
  const CVectorArray mesh = f.m_arrVector;
  f.MoveEdgeNode(to + CVector(0, 0.00009, 0), to + CVector(0, 0, 1));
  EXPECT_TRUE(Near(b.GetAt(1).m_Curve.m_vEnd, to + CVector(0, 0, 1)));
  EXPECT_TRUE(Near(b.GetAt(2).m_Curve.m_vStt, to + CVector(0, 0, 1)));
  f.MoveEdgeNodeOnZ(CVector(10.00009, 10, 7) + kCentre);
  EXPECT_EQ(b.GetAt(0).m_Curve.m_vStt.z, 7.0);
  EXPECT_EQ(b.GetAt(3).m_Curve.m_vEnd.z, 7.0);
  EXPECT_EQ(b.GetAt(0).m_Curve.m_vEnd.z, 0.0);
  ASSERT_EQ(f.m_arrVector.GetSize(), mesh.GetSize());
  for (INT_PTR i = 0; i < mesh.GetSize(); ++i)
    EXPECT_TRUE(f.m_arrVector.GetAt(i) == mesh.GetAt(i)) << "not meshed again";
  CVectorArray starts;
  f.GetSnapMovePointArray(starts);
  ASSERT_EQ(starts.GetSize(), 4);
  EXPECT_EQ(starts.GetAt(0).z, 7.0);
}

TEST(QzEttFaceEdit, IteratorAddressesTheStoredEdges) {
  CQzEttFace f;
  f.SetTriangle(CVector(0, 0, 0), CVector(1, 0, 0), CVector(0, 1, 0));
  CQzIterator it;
  CVector stray;
  it.m_list.AddTail(&stray);
  f.GetIterator(it, 0);
  ASSERT_EQ(it.m_list.GetCount(), 6) << "emptied first, then start and end of each edge";
  it.start(0, 0);
  auto* p = static_cast<CVector*>(it.get());
  EXPECT_TRUE(*p == CVector(0, 0, 0));
  *p = CVector(5, 5, 5);
  EXPECT_TRUE(f.GetBoundaryArray().GetAt(0).m_Curve.m_vStt == CVector(5, 5, 5));
  it.step(1, 0);
  static_cast<CVector*>(it.get())->x = 9;
  EXPECT_EQ(f.GetBoundaryArray().GetAt(0).m_Curve.m_vEnd.x, 9.0);
  f.GetIterator(it, 1);
  EXPECT_EQ(it.m_list.GetCount(), 6) << "other modes do nothing";
}

TEST(QzEttFaceEdit, MoveAndRotate) {
  CQzEttFace f;
  f.SetRectangle(CVector(0, 0, 0), CVector(2, 0, 0), CVector(2, 1, 0), CVector(0, 1, 0));
  f.GetBoundaryArray().Add(CQzEttEdge(CVector(2, 0, 0), CVector(2, 1, 0), CVector(2, 0.5, 0), CVector(0, 0, 1), 0));
  f.m_arrVectorNormal.SetAt(0, CVector(1, 0, 0));  // a normal Move must leave alone
  f.Move(CVector(1, 2, 3));
  EXPECT_TRUE(Near(f.m_arrVector.GetAt(2), CVector(3, 3, 3)));
  EXPECT_TRUE(Near(f.GetBoundaryArray().GetAt(4).m_Curve.m_vCen, CVector(3, 2.5, 3)));
  EXPECT_TRUE(Near(f.m_arrVectorNormal.GetAt(0), CVector(1, 0, 0)));

  // A quarter turn about the x axis through (1, 2, 3): the mesh, the curves
  // and the arc's normal turn; the point normals are computed again.
  f.Rotate(CVector(1, 2, 3), CVector(1, 0, 0), CDPoint(0, 1));
  EXPECT_TRUE(Near(f.m_arrVector.GetAt(2), CVector(3, 2, 4)));
  EXPECT_TRUE(Near(f.GetBoundaryArray().GetAt(4).m_Curve.m_vNormal, CVector(0, -1, 0)));
  EXPECT_TRUE(Near(f.GetBoundaryArray().GetAt(1).m_Curve.m_vEnd, CVector(3, 2, 4)));
  ASSERT_EQ(f.m_arrVectorNormal.GetSize(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(Near(f.m_arrVectorNormal.GetAt(i), CVector(0, -1, 0)));
}

}  // namespace
