// The culling-plane dialog, modeless over the action fixture's view: the
// axis planes and their sliders, the reverse box, the free plane and the
// picked points written into its texts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "geometry/Cube.h"
#include "platform/gl/OpenGL.h"
#include "platform/win/Controls.h"
#include "platform/win/ScrollControls.h"
#include "render/actions/QzActionPickLine.h"
#include "render/actions/QzActionPickPoint.h"
#include "render/actions/dialogs/3DCutFaceDlg.h"
#include "tests/support/ActionFixture.h"
#include "tests/support/ExpectVector.h"

namespace {

// Works the culling-plane dialog by sending it the notifications a user's clicks and slider moves
// would cause, then checks the four clip planes kept in the view: indices 0 to 2 are the axis
// planes and 3 is the free one. Data also runs the other way: a Get button starts a pick action in
// the view, the action notifies the dialog, and the dialog writes the picked values into its
// texts. The last test checks the effect of a plane in the rendered picture. The dialog is taken
// down before the fixture whose view it uses.
class CutFaceDlg : public qztest::ActionFixture {
 protected:
  void SetUp() override {
    ActionFixture::SetUp();
    dlg = std::make_unique<C3DCutFaceDlg>(view.get(), &main);
    ASSERT_TRUE(dlg->Create(C3DCutFaceDlg::IDD, &main));
  }
  void TearDown() override {
    dlg->DestroyWindow();
    dlg.reset();
    ActionFixture::TearDown();
  }
  // CheckDlgButton changes the box without notifying the dialog, so the click is sent separately.
  // The state has to be set first for the handler to find it.
  void Check(int id, bool on) {
    dlg->CheckDlgButton(id, on ? 1 : 0);
    dlg->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
  }
  void Slide(int id, int position) {
    CWnd* slider = dlg->GetDlgItem(id);
    ASSERT_NE(nullptr, slider);
    slider->SendMessage(TBM_SETPOS, TRUE, position);
    // Setting the position by message does not notify the parent either. The high word of wParam
    // stays 0 here, so the dialog has to ask the slider itself for its position.
    dlg->SendMessage(WM_HSCROLL, TB_THUMBPOSITION, reinterpret_cast<LPARAM>(slider->m_hWnd));
  }
  std::string Text(int id) const {
    CString s;
    dlg->GetDlgItemText(id, s);
    return std::string(static_cast<const char*>(s));
  }
  void SetText(int id, const char* text) { dlg->GetDlgItem(id)->SetWindowText(text); }

  std::unique_ptr<C3DCutFaceDlg> dlg;
};

TEST_F(CutFaceDlg, SlidersMoveTheirPlaneAcrossOnePointTwoTimesTheClipVolume) {
  const CCube clip = view->GetClipVolumn();
  const CVector centre = clip.GetCenter();
  const CVector size = clip.m_vMax - clip.m_vMin;
  struct Plane {
    int box, slider;
    CVector normal;
    // The box order is not x, y, z: plane 0 is normal to z, plane 1 to x and plane 2 to y.
    double extent;
  } planes[] = {{1000, 1003, CVector(0, 0, -1), size.z}, {1001, 1004, CVector(-1, 0, 0), size.x},
                {1002, 1005, CVector(0, -1, 0), size.y}};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    const Plane& p = planes[k];
    EXPECT_FALSE(dlg->GetDlgItem(p.slider)->IsWindowEnabled());
    Check(p.box, true);
    EXPECT_EQ(1, view->m_bClipPlane[k]);
    EXPECT_TRUE(dlg->GetDlgItem(p.slider)->IsWindowEnabled());
    qztest::ExpectNear(p.normal, view->m_vClipNormal[k], 0.0);
    for (int position : {0, 50, 100}) {
      SCOPED_TRACE(position);
      Slide(p.slider, position);
      // Position 50 is the centre, and the ends lie 0.6 of the extent to either side, 1.2 in
      // total. With an extent of 4, position 0 gives -2.4 along the normal, which for the z
      // plane's downward normal is 2.4 above the centre.
      qztest::ExpectNear(centre + p.normal * (0.6 * p.extent * (position - 50) / 50), view->m_vClipPoint[k], 1e-12);
    }
    // The plane is left off centre before its box is cleared, so that the last check can tell a
    // reset from a kept position.
    Slide(p.slider, 10);
    Check(p.box, false);
    EXPECT_EQ(0, view->m_bClipPlane[k]);
    EXPECT_FALSE(dlg->GetDlgItem(p.slider)->IsWindowEnabled());
    Check(p.box, true);
    qztest::ExpectNear(centre, view->m_vClipPoint[k], 1e-12);  // back through the centre
  }
}

TEST_F(CutFaceDlg, ReverseFlipsEveryEnabledPlaneAndTheFreePlaneIsTheDirectionsCross) {
  Check(1000, true);
  Check(1002, true);
  // The first three texts are direction 1, the next three direction 2 and the last three the base
  // point. They are filled before box 1007 is checked because the plane is expected right after
  // that click. (1, 0, 0) cross (0, 1, 0) gives the normal (0, 0, 1).
  SetText(3032, "1");
  SetText(3033, "0");
  SetText(3034, "0");
  SetText(3036, "0");
  SetText(3037, "1");
  SetText(3038, "0");
  SetText(3040, "1.5");
  SetText(3041, "-2");
  SetText(3042, "0.25");
  Check(1007, true);
  EXPECT_EQ(1, view->m_bClipPlane[3]);
  qztest::ExpectNear(CVector(0, 0, 1), view->m_vClipNormal[3], 0.0);
  qztest::ExpectNear(CVector(1.5, -2, 0.25), view->m_vClipPoint[3], 0.0);
  Check(1006, true);
  qztest::ExpectNear(CVector(0, 0, 1), view->m_vClipNormal[0], 0.0);
  qztest::ExpectNear(CVector(0, 1, 0), view->m_vClipNormal[2], 0.0);
  qztest::ExpectNear(CVector(0, 0, -1), view->m_vClipNormal[3], 0.0);
  EXPECT_EQ(0, view->m_bClipPlane[1]) << "a plane that is off stays off";

  SetText(3036, "-2");  // parallel to direction 1
  SetText(3037, "0");
  // Button 3044 takes the changed texts over while the box stays checked. (1, 0, 0) cross (-2, 0,
  // 0) is zero, and that zero vector is stored as the normal.
  dlg->SendMessage(WM_COMMAND, MAKEWPARAM(3044, BN_CLICKED), 0);
  qztest::ExpectNear(CVector(0, 0, 0), view->m_vClipNormal[3], 0.0);
}

TEST_F(CutFaceDlg, PickedPointsAndLinesAreWrittenRounded) {
  view->m_vBasePoint = CVector(1.234567, -0.00006, 12.0);
  // The dialog reads the point from the view's base point, so the message carries no data. Points
  // are written with up to four decimals and without trailing zeros: 1.234567 becomes 1.2346 and
  // 12.0 becomes 12.
  dlg->SendMessage(C3DCutFaceDlg::WM_POINT_PICKED, 0, 0);
  EXPECT_EQ("1.2346", Text(3040));
  EXPECT_EQ("-0.0001", Text(3041));
  EXPECT_EQ("12", Text(3042));
  // The button pressed last decides which direction the next picked line fills; the line message
  // itself does not say.
  dlg->SendMessage(WM_COMMAND, MAKEWPARAM(3039, BN_CLICKED), 0);  // direction 2 is picked
  EXPECT_EQ(21, view->GetActionTypeCur());
  EXPECT_EQ(dlg.get(), static_cast<CQzActionPickLine*>(view->GetAction(21))->m_pNotifyWnd) << "the pick tells the dialog";
  view->m_vBasePoint = CVector(0, 0, 0);  // the line the pick then leaves in the view
  // The line from the base point to the current point has length 3, so its unit direction is (1/3,
  // 2/3, 2/3), written with three decimals.
  view->m_vCurPoint = CVector(1, 2, 2);
  dlg->SendMessage(C3DCutFaceDlg::WM_LINE_PICKED, 0, 0);
  EXPECT_EQ("0.333", Text(3036));
  EXPECT_EQ("0.667", Text(3037));
  EXPECT_EQ("0.667", Text(3038));
  EXPECT_EQ("", Text(3032)) << "direction 1 untouched";
  dlg->SendMessage(WM_COMMAND, MAKEWPARAM(3043, BN_CLICKED), 0);
  EXPECT_EQ(20, view->GetActionTypeCur());
  EXPECT_EQ(dlg.get(), static_cast<CQzActionPickPoint*>(view->GetAction(20))->m_pNotifyWnd);
}

TEST_F(CutFaceDlg, GetPicksClickedInTheViewAreWrittenIntoTheDialog) {
  AddSmallModel();
  // The texts checked below hold the offset from Centre(), not the model coordinates.
  const CVector node = Centre() + CVector(1.25, -0.5, 0);
  model->AddOsnapNode(-1, node);
  view->CreateAllDataCallList(0, -1, 0);
  SetCamera();
  dlg->SendMessage(WM_COMMAND, MAKEWPARAM(3043, BN_CLICKED), 0);
  ASSERT_EQ(20, view->GetActionTypeCur());
  Click(node);  // snaps to the node
  EXPECT_EQ("1.25", Text(3040));
  EXPECT_EQ("-0.5", Text(3041));
  EXPECT_EQ("0", Text(3042));

  // Direction 1 from member 0's start to member 1's end, both snapped.
  dlg->SendMessage(WM_COMMAND, MAKEWPARAM(3035, BN_CLICKED), 0);
  ASSERT_EQ(21, view->GetActionTypeCur());
  Click(members[0]->GetPosStt(FALSE, FALSE));
  EXPECT_EQ("", Text(3032)) << "not before the second click";
  Click(members[1]->GetPosEnd(FALSE, FALSE));
  // The picked line runs at 45 degrees in the xy plane, and 1 / sqrt(2) rounds to 0.707.
  EXPECT_EQ("0.707", Text(3032));
  EXPECT_EQ("0.707", Text(3033));
  EXPECT_EQ("0", Text(3034));
  EXPECT_EQ("", Text(3036)) << "direction 2 untouched";
  EXPECT_EQ("1.25", Text(3040)) << "the base point stays";
}

// The colour at a pixel of the view's picture after a frame.
struct Rgb {
  int r, g, b;
};
// The pixel is read between OpenGLRenderStart and OpenGLRenderEnd because glReadPixels needs a
// current context. With a height of 200, window row 0 is GL row 199.
Rgb PixelAfterFrame(qztest::ActionView& v, const CPoint& at, int height) {
  v.Render();
  unsigned char rgba[4] = {0, 0, 0, 0};
  v.OpenGLRenderStart();
  glReadBuffer(GL_FRONT);
  glReadPixels(at.x, height - 1 - at.y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);  // rows from the bottom
  v.OpenGLRenderEnd();
  return {rgba[0], rgba[1], rgba[2]};
}

TEST_F(CutFaceDlg, TheXYPlaneAtTheMiddleLeavesOnlyThePlateBelowTheClipVolumesCentre) {
  // Two plates over each other, red at height 0, green at height 2; the clip
  // volume centred between them.
  for (double z : {0.0, 2.0}) {
    CVectorArray outline;
    for (const CVector& d : {CVector(-2, -2, z), CVector(2, -2, z), CVector(2, 2, z), CVector(-2, 2, z)}) {
      outline.Add(Centre() + d);
    }
    ASSERT_NE(nullptr, model->AddPlate(-1, 0, outline, 0, 0.01, z == 0.0 ? CVector(1, 0, 0) : CVector(0, 1, 0), 1.0,
                                       "", 0, "", 0, 0));  // opaque
  }
  // The volume is given relative to Centre(), unlike the outlines above. Its z range of -1 to 3
  // has its middle at 1, between the plates at 0 and 2.
  view->SetClipVolumn(CVector(-5, -4, -1), CVector(5, 4, 3));
  view->CreateAllDataCallList(0, -1, 0);
  SetCamera();
  const CPoint inside = PixelOf(Centre() + CVector(0.5, 0.5, 0));
  const Rgb open = PixelAfterFrame(*view, inside, kHeight);
  EXPECT_TRUE(open.g > 2 * open.r && open.g > 2 * open.b) << "the upper plate covers the lower one: " << open.r << ","
                                                          << open.g << "," << open.b;
  // The plane starts at the middle with normal (0, 0, -1) and keeps the side the normal points to,
  // so the green plate at 2 is cut away and the red one at 0 remains.
  Check(1000, true);
  ASSERT_EQ(50, static_cast<int>(dlg->GetDlgItem(1003)->SendMessage(TBM_GETPOS, 0, 0)));
  const Rgb cut = PixelAfterFrame(*view, inside, kHeight);
  EXPECT_TRUE(cut.r > 2 * cut.g && cut.r > 2 * cut.b) << "only the lower plate is drawn: " << cut.r << "," << cut.g
                                                      << "," << cut.b;
}

}  // namespace
