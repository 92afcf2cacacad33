// The view's camera on real OSMesa contexts in hidden windows: resizing,
// fitting rectangles and boxes with their animation, the two view types,
// clip planes, the user coordinate system from the selection, conversions
// against OpenGL's own projection, the vector helpers, and zoom-all.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "frame/member/QzEttElement.h"
#include "frame/plate/QzEttPlate.h"
#include "tests/render/support/FrameHost.h"

namespace {

using qztest::ExposedView;
using qztest::FramePixel;
using qztest::FrameSerial;
using qztest::HostWindow;
using qztest::NewPlainModel;
using qztest::OpenExposed;
using qztest::PatchEntity;
using qztest::PixelCamera;

// Checks the view's camera by setting its public state, calling one camera method and comparing
// the orthographic limits, rotation, lights or drawn pixels with values worked out by hand. Each
// test builds its own window, model and exposed view through this struct, whose window is declared
// first and therefore outlives the view. Calls that reach OpenGL directly sit between
// OpenGLRenderStart and OpenGLRenderEnd, which make the view's context current and release it.
// Framing tests read the limits afterwards, drawing tests read pixels or the frame counter of the
// window, and the conversion test takes OpenGL's own matrices as the reference.
struct Camera {
  explicit Camera(int width = 64, int height = 48) : window(width, height) {
    model = NewPlainModel();
    view = OpenExposed(model, window);
  }
  HostWindow window;
  CQzEttManage* model;
  std::unique_ptr<ExposedView> view;
};

// The tolerance is absolute and applies to each coordinate separately.
void ExpectNear(const CVector& want, const CVector& got, double tolerance = 1e-9) {
  EXPECT_NEAR(want.x, got.x, tolerance);
  EXPECT_NEAR(want.y, got.y, tolerance);
  EXPECT_NEAR(want.z, got.z, tolerance);
}

CCube Box(CVector min, CVector max) {
  CCube box;
  box.m_vMin = min;
  box.m_vMax = max;
  return box;
}

TEST(Camera, ResizingKeepsTheCentreAndThePixelSize) {
  Camera c;
  // Sets the starting size before the limits are written by hand: 40 x 30 units on 400 x 300
  // pixels, which is 0.1 a pixel. Doubling the window should then give -10 to 70 across and -25 to
  // 35 up.
  c.view->SetSize(400, 300);
  c.view->m_dOrthoLeft = 10;
  c.view->m_dOrthoRight = 50;  // 0.1 a pixel, centre (30, 5)
  c.view->m_dOrthoBottom = -10;
  c.view->m_dOrthoTop = 20;
  c.view->m_dPixelLength = 0.1;
  c.view->SetSize(800, 600);
  EXPECT_DOUBLE_EQ(30.0, (c.view->m_dOrthoLeft + c.view->m_dOrthoRight) / 2);
  EXPECT_DOUBLE_EQ(5.0, (c.view->m_dOrthoBottom + c.view->m_dOrthoTop) / 2);
  EXPECT_NEAR(80.0, c.view->m_dOrthoRight - c.view->m_dOrthoLeft, 1e-9) << "twice the area shown";
  EXPECT_NEAR(0.1, c.view->m_dPixelLength, 1e-12);
  EXPECT_EQ(800, c.view->GetWidth());
  // Sizes below 1 are ignored.
  c.view->SetSize(0, 600);
  c.view->SetSize(800, -1);
  EXPECT_EQ(800, c.view->GetWidth());
  EXPECT_EQ(600, c.view->GetHeight());
}

TEST(Camera, ARectangleIsFittedToTheWindowsAspect) {
  Camera c(100, 100);
  // One unit per pixel to begin with. The arguments below are left, right, bottom, top: 50 units
  // over 100 pixels make 0.5 a pixel, and the height of 25 grows to 50 about its centre, 25 to 75.
  PixelCamera(*c.view, 100, 100, 1.0);
  c.view->OpenGLRenderStart();
  // 50 wide and 25 tall, centred on pixel (50, 50), in a square window.
  ASSERT_TRUE(c.view->CalcClippingVolume(25, 75, 37.5, 62.5, 1.0, 0, 1));
  EXPECT_DOUBLE_EQ(25.0, c.view->m_dOrthoLeft);
  EXPECT_DOUBLE_EQ(75.0, c.view->m_dOrthoRight) << "the width fits";
  EXPECT_DOUBLE_EQ(25.0, c.view->m_dOrthoBottom) << "the height follows the window";
  EXPECT_DOUBLE_EQ(75.0, c.view->m_dOrthoTop);
  EXPECT_DOUBLE_EQ(0.5, c.view->m_dPixelLength);
  // A rectangle without size changes nothing; neither does a window without one.
  EXPECT_FALSE(c.view->CalcClippingVolume(40, 40, 60, 60, 1.1, 0, 1));
  EXPECT_DOUBLE_EQ(25.0, c.view->m_dOrthoLeft);
  EXPECT_DOUBLE_EQ(0.5, c.view->m_dPixelLength);
  c.view->OpenGLRenderEnd();
  // This view was never given a window or a size, so there is no aspect to fit to.
  ExposedView sizeless;
  EXPECT_FALSE(sizeless.CalcClippingVolume(0, 10, 0, 10, 1.0, 0, 1));
}

TEST(Camera, FramingIsAnimatedForSmallModelsOnly) {
  struct Case {
    int entities;
    DWORD frames;
  };
  // Ten frames are asked for in both cases. The large model gets a single one, so that framing
  // does not redraw it ten times.
  for (const Case& k : {Case{1, 10}, Case{10001, 1}}) {
    SCOPED_TRACE(k.entities);
    Camera c;
    c.view->SetSize(64, 48);
    for (int i = 0; i < k.entities; ++i) c.model->AddEtt(new PatchEntity(c.model, ENT_FACE, "e"), 0, 0);
    // Read after SetSize, so that frames drawn by resizing are not counted.
    const DWORD before = FrameSerial(c.window.m_hWnd);
    c.view->OpenGLRenderStart();
    c.view->SetOrtho(Box(CVector(-1, -1, -1), CVector(1, 1, 1)), 1, 10);
    c.view->OpenGLRenderEnd();
    EXPECT_EQ(before + k.frames, FrameSerial(c.window.m_hWnd));
  }
}

TEST(Camera, SetOrthoFramesTheBoxWithAMargin) {
  Camera c;
  c.view->SetSize(64, 48);
  c.view->OpenGLRenderStart();
  const CCube box = Box(CVector(-2, -1, -1), CVector(2, 1, 1));
  // Without rotation the view looks along z, so the box's x and y extents are what the screen
  // shows.
  c.view->m_dRotateX = c.view->m_dRotateY = c.view->m_dRotateZ = 0;
  c.view->SetOrtho(box, 1, 1);
  c.view->OpenGLRenderEnd();
  // Seen from above the box is 4 x 2; the window keeps its 4 : 3 aspect.
  EXPECT_NEAR(4.4, c.view->m_dOrthoRight - c.view->m_dOrthoLeft, 1e-9);
  EXPECT_NEAR(3.3, c.view->m_dOrthoTop - c.view->m_dOrthoBottom, 1e-9);
  EXPECT_NEAR(0.0, c.view->m_dOrthoLeft + c.view->m_dOrthoRight, 1e-9);
  // The depth covers the full diagonal of the box, here 2 x sqrt(6) or about 4.9, so the box stays
  // inside it however it is turned.
  EXPECT_NEAR(2.0 * (box.m_vMax - box.GetCenter()).GetLength(), c.view->m_dDepthRange, 1e-9);
}

TEST(Camera, ViewTypesMoveTheLightsAndFrameTheRange) {
  Camera c;
  c.view->SetSize(64, 48);
  QZ_3DVIEW_OPTION& record = c.model->m_View[c.view->m_nViewIndex];
  record.m_rangeModel.Clear();
  record.m_rangeModel.Apply(CVector(10, 20, 30));
  record.m_rangeModel.Apply(CVector(14, 22, 31));
  const CCube framed = record.m_rangeModel.GetCubeGen();
  c.view->SetViewType(VIEW_PERSPECTIVE);
  // Between the two view types the lights' y and z parts change places, because the perspective
  // view treats y as up and the parallel view z.
  ExpectNear(CVector(1, -0.25, 1).Unit(), c.view->m_vLight[0]);
  ExpectNear(CVector(-1, -0.25, -1).Unit(), c.view->m_vLight[1]);
  ExpectNear(framed.m_vMax, c.view->GetClipVolumn().m_vMax);
  EXPECT_TRUE(std::isfinite(c.view->m_vEyePos.x));
  // Emptied so that the parallel view has to set the volume itself and cannot pass on what the
  // perspective view left.
  c.view->SetClipVolumn(CVector(), CVector());
  c.view->SetViewType(VIEW_PARALLEL);
  ExpectNear(CVector(1, 1, -0.25).Unit(), c.view->m_vLight[0]);
  ExpectNear(CVector(-1, -1, -0.25).Unit(), c.view->m_vLight[1]);
  ExpectNear(framed.m_vMin, c.view->GetClipVolumn().m_vMin);
  c.view->OpenGLRenderStart();
  GLfloat position[4];
  glMatrixMode(GL_MODELVIEW);
  glGetLightfv(GL_LIGHT1, GL_POSITION, position);
  // In OpenGL a light position with w = 0 is a direction, not a place.
  EXPECT_EQ(0.0f, position[3]) << "a directional light";
  c.view->OpenGLRenderEnd();
}

TEST(Camera, AnEmptyClipVolumeKeepsThePerspectiveScale) {
  Camera c;
  c.view->SetSize(64, 48);
  c.view->m_nViewType = VIEW_PERSPECTIVE;
  c.view->OpenGLRenderStart();
  c.view->SetClippingVolume(1);
  // The scale is 1 / the diagonal, which an empty volume would turn into a division by zero.
  EXPECT_DOUBLE_EQ(0.001, c.view->m_dViewScale) << "not infinite";
  c.view->SetOrtho(Box(CVector(0, 0, 0), CVector(3, 4, 0)), 1, 1);
  EXPECT_TRUE(std::isfinite(c.view->m_vEyePos.x) && std::isfinite(c.view->m_vViewDir.x));
  // The diagonal of a 3 x 4 x 0 box is 5, and 1 / 5 = 0.2.
  EXPECT_DOUBLE_EQ(0.2, c.view->m_dViewScale) << "1 / the diagonal once the volume has one";
  c.view->OpenGLRenderEnd();
}

TEST(Camera, AClipPlaneKeepsWhatLiesOnItsSide) {
  Camera c;
  // At 0.01 units a pixel the first face covers columns 5 to 25 and the second 35 to 55, so the
  // samples at 15 and 45 fall in their middles. Row 20 is inside both, whichever end rows are
  // counted from.
  PixelCamera(*c.view, 64, 48, 0.01);
  PatchEntity* above = new PatchEntity(c.model, ENT_FACE, "above");
  above->Face(0.05, 0.1, 0.25, 0.3, 6.0);
  PatchEntity* below = new PatchEntity(c.model, ENT_FACE, "below");
  below->Face(0.35, 0.1, 0.55, 0.3, 4.0);
  c.model->AddEtt(above, 0, 0);
  c.model->AddEtt(below, 0, 0);
  c.view->CreateAllDataCallList(0, -1, 0);
  c.view->m_bClipPlane[2] = 1;
  // The plane lies at z = 5 with its normal upward, between the faces at 6 and 4, so only the
  // upper one should remain.
  c.view->m_vClipNormal[2] = CVector(0, 0, 1);
  c.view->m_vClipPoint[2] = CVector(0, 0, 5);
  c.view->Render();
  EXPECT_EQ(RGB(255, 255, 255), FramePixel(c.window.m_hWnd, 15, 20));
  EXPECT_EQ(c.view->GetBackColor(1), FramePixel(c.window.m_hWnd, 45, 20));
  // Drawing again without the plane proves that the lower face was there and that clipping alone
  // had hidden it.
  c.view->m_bClipPlane[2] = 0;
  c.view->Render();
  EXPECT_EQ(RGB(255, 255, 255), FramePixel(c.window.m_hWnd, 45, 20));
}

CQzEttPlate* AddPlate(CQzEttManage* m, std::initializer_list<CVector> points) {
  auto* plate = new CQzEttPlate(m);
  for (const CVector& p : points) plate->m_arrBase.Add(p);
  m->AddEtt(plate, 0, 0);
  return plate;
}

TEST(Camera, TheUserSystemComesFromTheSelectedMemberOrPlate) {
  Camera c;
  QZ_3DVIEW_OPTION& record = c.model->m_View[c.view->m_nViewIndex];
  // All corners are at z = 3. Such a plate gives no user system; the record becomes a plan at
  // height 3 instead.
  CQzEttPlate* flat = AddPlate(c.model, {CVector(0, 0, 3), CVector(1, 0, 3), CVector(1, 1, 3), CVector(0, 1, 3)});
  c.model->m_mapSelection.SetAt(flat, flat);
  // Set beforehand, so that the check below sees the flag being cleared and not just left at its
  // default.
  record.m_bUCS = TRUE;
  EXPECT_FALSE(c.view->SetUcsOnSelectedElement()) << "a horizontal plate alone";
  EXPECT_FALSE(record.m_bUCS);
  EXPECT_EQ(0, record.m_nDepthState);
  EXPECT_DOUBLE_EQ(3.0, record.m_dDepth1);
  EXPECT_EQ(1, record.m_nViewSetting2);

  c.model->m_mapSelection.RemoveAll();
  CQzEttPlate* inclined =
      AddPlate(c.model, {CVector(0, 0, 0), CVector(1, 0, 0), CVector(1, 1, 1), CVector(0, 1, 1)});
  auto* member = new CQzEttElement(-1, CVector(5, 0, 0), CVector(5, 4, 0));
  // The member was built without a model, so it is linked by hand before it is added.
  member->m_pManage = c.model;
  c.model->AddEtt(member, 0, 0);
  // With both selected the member decides: the expected origin and axes are its own, and its x
  // axis runs from (5, 0, 0) to (5, 4, 0), which is (0, 1, 0).
  c.model->m_mapSelection.SetAt(inclined, inclined);
  c.model->m_mapSelection.SetAt(member, member);
  EXPECT_TRUE(c.view->SetUcsOnSelectedElement());
  EXPECT_TRUE(record.m_bUCS);
  ExpectNear(member->GetPosStt(FALSE, FALSE), record.m_vUCSOrigin);
  ExpectNear(member->GetLocalAxisX(), record.m_vUCSAxisX);
  ExpectNear(member->GetLocalAxisY(), record.m_vUCSAxisY);
  ExpectNear(CVector(0, 1, 0), record.m_vUCSAxisX);
}

TEST(Camera, ConversionsAgreeWithOpenGLsProjection) {
  for (VIEW_TYPE type : {VIEW_PARALLEL, VIEW_PERSPECTIVE}) {
    SCOPED_TRACE(type);
    Camera c;
    c.view->SetSize(64, 48);
    // Gives SetViewType a range to frame, so that the three test points lie in view.
    c.model->m_View[c.view->m_nViewIndex].m_rangeModel.Apply(CVector(-3, -3, -3));
    c.model->m_View[c.view->m_nViewIndex].m_rangeModel.Apply(CVector(3, 3, 3));
    c.view->SetViewType(type);
    c.view->OpenGLRenderStart();
    // Puts the view's own transform into the modelview matrix, so that the matrices read back are
    // the ones ExtToClient and ClientToExt have to agree with.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    c.view->RenderRotateAndTrans();
    GLint viewport[4];
    GLdouble model[16], projection[16];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    for (const CVector& p : {CVector(0, 0, 0), CVector(1, -2, 0.5), CVector(-2, 1, 2)}) {
      GLdouble x, y, z;
      gluProject(p.x, p.y, p.z, model, projection, viewport, &x, &y, &z);
      const CPoint pixel = c.view->ExtToClient(p);
      // A pixel holds whole numbers, so a difference of up to one is allowed.
      EXPECT_NEAR(x, pixel.x, 1.0);
      EXPECT_NEAR(viewport[3] - y, pixel.y, 1.0) << "window rows count down";
      // The near and far points under the pixel bracket the ray through it.
      GLdouble nx, ny, nz;
      // A window depth of 0 is the near plane, the end of the ray that ClientToExt is asked for
      // with 0.
      gluUnProject(pixel.x, viewport[3] - pixel.y, 0.0, model, projection, viewport, &nx, &ny, &nz);
      // The tolerance grows with the size of z: 0.001 at nz = 0 and 0.011 at nz = 10.
      ExpectNear(CVector(nx, ny, nz), c.view->ClientToExt(pixel, 0), 1e-3 * (1 + std::fabs(nz)));
    }
    c.view->OpenGLRenderEnd();
  }
}

TEST(Camera, VectorHelpers) {
  // No window is needed for the plain vector arithmetic; one is made further down for
  // VectorRotate, which changes the current modelview matrix.
  ExposedView v;
  CVector x(1, 0, 0);
  struct Case {
    char axis, mode;
    CVector want;
  };
  // For the vector (1, 0, 0) about Z, y gives the perpendicular in the plane, z the axis and x the
  // vector itself. Capital Y works like y, while an unknown mode, or axis X with this vector,
  // gives zero.
  const Case cases[] = {
      {'Z', 'y', CVector(0, 1, 0)}, {'Z', 'z', CVector(0, 0, 1)}, {'Z', 'x', CVector(1, 0, 0)},
      {'Z', 'Y', CVector(0, 1, 0)}, {'Z', 'q', CVector(0, 0, 0)}, {'X', 'y', CVector(0, 0, 0)},
  };
  for (const Case& k : cases) ExpectNear(k.want, v.GetUnitVector(&x, k.axis, k.mode));
  CVector long_(3, 0, 0);
  ExpectNear(CVector(0, 1, 0), v.GetUnitVector(&long_, 'Z', 'y'));  // made a unit vector
  ExpectNear(CVector(0, 0, 1), v.GetAxisVector('z'));
  ExpectNear(CVector(0, 0, 0), v.GetAxisVector('w'));
  ExpectNear(CVector(0, 1, 0), v.GetRotatePos(CVector(1, 0, 0), CVector(0, 0, 1), M_PI / 2));
  // A zero axis defines no rotation, so the point comes back unchanged.
  ExpectNear(CVector(2, 3, 4), v.GetRotatePos(CVector(2, 3, 4), CVector(), 1.0));
  // At a second angle of 90 degrees the vector points straight up, whatever the first angle is.
  ExpectNear(CVector(0, 0, 1), v.GetVectorFromAngle(0.3, M_PI / 2));

  // VectorRotate turns b onto a; equal directions turn nothing.
  qztest::GlWindow w(8, 8);
  ASSERT_TRUE(w.MakeCurrent());
  struct Turn {
    CVector a, b;
  };
  // The pairs include equal directions, which have no rotation axis of their own, and vectors that
  // are not of unit length.
  for (const Turn& t : {Turn{CVector(0, 0, 1), CVector(0, 0, 1)}, Turn{CVector(0, 1, 0), CVector(1, 0, 0)},
                        Turn{CVector(0, 0, 2), CVector(1, 0, 1)}, Turn{CVector(-1, 0, 0), CVector(0, 1, 0)}}) {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    v.VectorRotate(t.a, t.b);
    GLdouble m[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    const CVector b = t.b.Unit();
    // OpenGL stores matrices by column, so elements 0, 4 and 8 form the first row.
    const CVector turned(m[0] * b.x + m[4] * b.y + m[8] * b.z, m[1] * b.x + m[5] * b.y + m[9] * b.z,
                         m[2] * b.x + m[6] * b.y + m[10] * b.z);
    ExpectNear(t.a.Unit(), turned, 1e-6);
  }
  wglMakeCurrent(nullptr, nullptr);

  // The first value of an axis sets both ends; later ones widen.
  CCube box = Box(CVector(-9, -9, -9), CVector(9, 9, 9));
  // The first value, 4, replaces both y ends and drops the old -9 to 9. Then 2 lowers the minimum,
  // and 3 lies inside and changes nothing.
  v.MaxMinChange(box, 1, 4);
  EXPECT_EQ(4, box.m_vMin.y);
  EXPECT_EQ(4, box.m_vMax.y);
  v.MaxMinChange(box, 1, 2);
  v.MaxMinChange(box, 1, 3);
  EXPECT_EQ(2, box.m_vMin.y);
  EXPECT_EQ(4, box.m_vMax.y);
  EXPECT_EQ(-9, box.m_vMin.x) << "other axes untouched";
}

TEST(Camera, ZoomAllOrientsPlanAndElevationRecordsBeforeFraming) {
  Camera c;
  c.view->SetSize(64, 48);
  QZ_3DVIEW_OPTION& record = c.model->m_View[c.view->m_nViewIndex];
  record.m_nDepthState = 1;  // elevation
  record.m_nDepthMode = 1;
  record.m_rangeModel.Clear();
  record.m_rangeModel.Apply(CVector(0, 0, 0));
  record.m_rangeModel.Apply(CVector(4, 2, 2));
  // The elevation record has to turn the view before it is framed, since the rotation decides
  // which extents of the range face the screen.
  c.view->ZoomAll(1);
  EXPECT_EQ(-90, c.view->m_dRotateX);
  EXPECT_EQ(0, c.view->m_dRotateY);
  EXPECT_EQ(-90, c.view->m_dRotateZ);
  ExpectNear(CVector(2, 1, 1), c.view->GetClipVolumn().m_vMax);  // the range, centred
  // From the front the screen shows the model's y across and z up: 2 x 2,
  // framed by its height with the margin.
  EXPECT_NEAR(2.2, c.view->m_dOrthoTop - c.view->m_dOrthoBottom, 1e-6);

  // A range without extent: oriented, not framed.
  record.m_nDepthState = 0;
  record.m_rangeModel.Clear();
  // A recognisable volume that must still be there afterwards, while the rotations go from -90
  // back to 0 for the plan.
  c.view->SetClipVolumn(CVector(7, 7, 7), CVector(8, 8, 8));
  c.view->ZoomAll(1);
  EXPECT_EQ(0, c.view->m_dRotateX);
  EXPECT_EQ(0, c.view->m_dRotateZ);
  ExpectNear(CVector(8, 8, 8), c.view->GetClipVolumn().m_vMax);
}

}  // namespace
