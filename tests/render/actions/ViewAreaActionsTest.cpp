// The zoom, rotation-centre and area-selection actions through the action
// fixture, on a model of two members only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/actions/QzActionPickPivot.h"
#include "render/actions/QzActionSelectArea.h"
#include "render/actions/QzActionZoom.h"
#include "tests/support/ActionFixture.h"

namespace {

// The float literal is widened to double and not written as a double. The two differ from about
// the eighth digit on, which the near-exact comparisons in ExpectOrtho would notice. It is about
// 1/300, so a drag of 30 pixels gives a ratio of 0.1.
constexpr double kRatioPerPixel = static_cast<double>(0.0033333334f);

// A copy of the view's parallel-projection bounds and its model length per pixel, for comparing
// and restoring.
struct Ortho {
  double left, right, bottom, top, pixel;
};

class ViewAreaActions : public qztest::ActionFixture {
 protected:
  // The small model's two members, drawn.
  void AddMembers() {
    AddTwoMembers();
    view->CreateAllDataCallList(0, -1, 0);
    SetCamera();
  }
  // Offsets are in model units from the centre. The pixel depends on the current camera, so a
  // value taken before a zoom or pan is not valid after it.
  CPoint Px(double dx, double dy) { return PixelOf(Centre() + CVector(dx, dy, 0)); }
  bool Selected(CQzEntityObj* e) const {
    void* value = nullptr;
    return model->m_mapSelection.Lookup(e, value) != FALSE;
  }
  bool Highlighted(CQzEntityObj* e) const {
    void* value = nullptr;
    return model->m_mapHighlight.Lookup(e, value) != FALSE;
  }
  // Selects directly, without any action. The map entry and the entity's own flag are set together
  // so that the two agree.
  void Select(CQzEntityObj* e) {
    model->m_mapSelection.SetAt(e, e);
    e->SetSelection(TRUE);
  }
  Ortho Save() const {
    return {view->m_dOrthoLeft, view->m_dOrthoRight, view->m_dOrthoBottom, view->m_dOrthoTop, view->m_dPixelLength};
  }
  // The camera is set again at the end because changing the bounds alone would leave the
  // projection as it was.
  void Restore(const Ortho& o) {
    view->m_dOrthoLeft = o.left;
    view->m_dOrthoRight = o.right;
    view->m_dOrthoBottom = o.bottom;
    view->m_dOrthoTop = o.top;
    view->m_dPixelLength = o.pixel;
    SetCamera();
  }
  // The pixel length is left out, as Zoomed does not compute it and returns 0 there.
  static void ExpectOrtho(const Ortho& want, const Ortho& got) {
    EXPECT_DOUBLE_EQ(want.left, got.left);
    EXPECT_DOUBLE_EQ(want.right, got.right);
    EXPECT_DOUBLE_EQ(want.bottom, got.bottom);
    EXPECT_DOUBLE_EQ(want.top, got.top);
  }
  // The view after ZoomRatio (ratio) from o, computed here.
  static Ortho Zoomed(const Ortho& o, double ratio) {
    // A positive ratio narrows the bounds about their centre, that is, zooms in: 0 to 10 with
    // ratio 0.1 becomes 0.5 to 9.5. A negative ratio widens them.
    const double c = 1.0 - ratio;
    const double cx = (o.left + o.right) / 2.0;
    const double cy = (o.top + o.bottom) / 2.0;
    return {cx + (o.left - cx) * c, cx + (o.right - cx) * c, cy + (o.bottom - cy) * c, cy + (o.top - cy) * c, 0.0};
  }
  // Sends the press alone, with no move to the point before it. The drag zoom depends on the
  // cursor position held before the press, so a move would change its result.
  void Press(const CPoint& p, UINT flags = 0) { host.SendMessage(WM_LBUTTONDOWN, flags | MK_LBUTTON, At(p)); }
};

TEST_F(ViewAreaActions, AWindowZoomZoomsToTheNormalisedRectangleAndReturnsToThePreviousAction) {
  const CPoint first(150, 120);
  const CPoint second(60, 30);  // dragged up and to the left
  const Ortho before = Save();
  view->OpenGLRenderStart();
  // The expected bounds come from the view's own Zoom on the ordered rectangle. Restore then puts
  // the old bounds back, so the action starts from the same view.
  view->Zoom(CRect(60, 30, 150, 120));
  view->OpenGLRenderEnd();
  const Ortho want = Save();
  Restore(before);

  // The pan is set first so that there is a previous action other than 0 to return to.
  ASSERT_TRUE(view->SetAction(3, -1, 1));
  ASSERT_TRUE(view->SetAction(2, 0, 1));
  LButtonDown(first);
  EXPECT_EQ(1, view->GetAction(2)->m_nStep);
  LButtonUp(first);
  MoveTo(CPoint(100, 80), MK_LBUTTON);
  // During the drag the corners stay in the order they were picked, here with left greater than
  // right. Only the zoom itself orders them.
  EXPECT_EQ(CRect(150, 120, 100, 80), view->m_rcZoomWindow);
  ExpectOrtho(before, Save());
  // The second press does the zoom, and the release after it only ends the action.
  LButtonDown(second);
  ExpectOrtho(want, Save());
  EXPECT_EQ(4, view->GetAction(2)->m_nStep);
  EXPECT_EQ(2, view->GetActionTypeCur()) << "not before the release";
  LButtonUp(second);
  EXPECT_EQ(3, view->GetActionTypeCur());
}

TEST_F(ViewAreaActions, TheDragZoomMeasuresFromThePressThenTheCursorBeforeItThenTwoEventsBack) {
  ASSERT_TRUE(view->SetAction(2, 2, 1));
  const CPoint before(100, 90);
  const CPoint press(100, 100);
  MoveTo(before);
  Press(press);  // no move to the press point: the held cursor stays at before
  EXPECT_EQ(1, CQzActionBase::m_bCapture);
  Ortho want = Save();
  const std::vector<CPoint> moves{{100, 70}, {100, 85}, {100, 75}};
  // The y each move is measured from: 100 - 70 = 30 zooms in by 0.1, 90 - 85 = 5 zooms in by about
  // 0.017, and 70 - 75 = -5 zooms out by as much.
  const std::vector<int> references{press.y, before.y, moves[0].y};
  for (size_t i = 0; i < moves.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "event " << i);
    MoveTo(moves[i], MK_LBUTTON);
    // Each expected view is built on the one before it, so an error in one event would carry into
    // the next.
    want = Zoomed(want, (references[i] - moves[i].y) * kRatioPerPixel);
    ExpectOrtho(want, Save());
  }
  // The wheel message carries screen coordinates, unlike the button and move messages, so the
  // window's origin is added.
  const CPoint screen(kScreenX + moves.back().x, kScreenY + moves.back().y);
  host.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), At(screen));  // no move first: that would zoom
  // The wheel must not change the view while the drag zoom holds the mouse.
  ExpectOrtho(want, Save());
  // The drag zoom ends with a second press, which frees the mouse. The release after it returns to
  // action 0.
  Press(moves.back());
  EXPECT_EQ(0, CQzActionBase::m_bCapture);
  EXPECT_EQ(5, view->GetAction(2)->m_nStep);
  LButtonUp(moves.back());
  EXPECT_EQ(0, view->GetActionTypeCur());
}

TEST_F(ViewAreaActions, ThePivotIsTheMemberAxisPointNearestTheRayAndEmptySpaceChangesNothing) {
  AddMembers();
  ASSERT_TRUE(view->SetAction(25, -1, 1));
  // Nothing lies at (6, 6), so no pivot is set and the action stays current at step 0, ready for
  // another click.
  Click(Px(6, 6));
  EXPECT_EQ(0, view->m_bPivot);
  EXPECT_EQ(25, view->GetActionTypeCur());
  EXPECT_EQ(0, view->GetAction(25)->m_nStep);

  const CPoint onMember = Px(2, 1);
  // The pixel is a rounded position, so the height along the member is compared with the point the
  // pixel really stands for and not with 1.
  const CVector clicked = ModelAt(onMember);
  Click(onMember);
  ASSERT_EQ(1, view->m_bPivot);
  // Across the member the pivot snaps to the axis at x = 2, so the tolerance can be far smaller
  // than a pixel.
  EXPECT_NEAR(Centre().x + 2, view->m_vPivot.x, 1e-9) << "on the axis";
  EXPECT_NEAR(clicked.y, view->m_vPivot.y, 1e-6);
  EXPECT_NEAR(0.0, view->m_vPivot.z, 1e-9);
  EXPECT_EQ(0, view->GetActionTypeCur()) << "the release returns to the action before";
}

TEST_F(ViewAreaActions, PickingThePivotInAParallelViewKeepsThePictureAndPansByTheDistanceBetweenTheCentres) {
  AddMembers();
  const CVector fixed = Centre() + CVector(-3, -2, 0);  // an end of member 0
  const CPoint fixedPixel = PixelOf(fixed);
  ASSERT_TRUE(view->SetAction(25, -1, 1));
  Click(Px(2, 1));
  ASSERT_EQ(1, view->m_bPivot);
  // The new pivot takes effect in the projection only with the camera set again. A fixed point
  // must then still fall on the same pixel.
  SetCamera();
  EXPECT_EQ(fixedPixel, PixelOf(fixed)) << "the picture keeps its place";
  const CVector first = view->m_vPivot;
  const CPoint from = PixelOf(first);
  const CPoint target = Px(-1, -2);  // on member 0's axis: the new centre's pixel
  ASSERT_TRUE(view->SetAction(25, -1, 1));
  const Ortho before = Save();
  Click(target);
  ASSERT_NEAR(Centre().y - 2, view->m_vPivot.y, 1e-9);
  const Ortho after = Save();
  // The target lies about three units to the left of the first pivot and three below it. As pixel
  // y grows downwards, left and top both grow by about three units. The tolerance is a little over
  // one pixel, since both positions are rounded.
  EXPECT_NEAR(before.left - (target.x - from.x) * before.pixel, after.left, before.pixel * 1.01);
  EXPECT_NEAR(before.top + (target.y - from.y) * before.pixel, after.top, before.pixel * 1.01);
  SetCamera();
  const CPoint now = PixelOf(fixed);
  EXPECT_NEAR(fixedPixel.x, now.x, 1);
  EXPECT_NEAR(fixedPixel.y, now.y, 1);
}

// One area selection: the starting step picks the kind (0 fence, 2 crossing, 4 window), and from
// and to are offsets from the centre in model units.
struct AreaCase {
  const char* name;
  int step;
  double from[2], to[2];
  int picked;  // the member the band takes
};

TEST_F(ViewAreaActions, CrossingWindowAndFenceSelectWithoutAndWithControl) {
  AddMembers();
  const AreaCase cases[] = {
      {"crossing", 2, {-1, -3}, {1, -1}, 0},
      {"crossing right to left", 2, {1, -1}, {-1, -3}, 0},
      {"window", 4, {-4, -3}, {4, -1.5}, 0},
      {"fence", 0, {1.5, 0}, {2.5, 0.5}, 1},
  };
  // Member 0 runs along y = -2 and member 1 along x = 2. The first two cases cut across member 0
  // in both directions, the window holds it whole, and the fence line crosses member 1. Here,
  // unlike in action 0, the step decides between window and crossing, not the drag's direction.
  for (const AreaCase& c : cases) {
    for (UINT control : {0u, static_cast<UINT>(MK_CONTROL)}) {
      SCOPED_TRACE(std::string(c.name) + (control != 0 ? " with control" : ""));
      view->ResetSelection(1, 1, 1);
      CQzEttElement* other = members[1 - c.picked];
      // Without control the pick replaces what was selected, with control it toggles.
      Select(other);
      // The picked member must already be selected for the toggle to show: the pick with control
      // then takes it out.
      if (control != 0) Select(members[c.picked]);
      ASSERT_TRUE(view->SetAction(5, c.step, 1));
      LButtonDown(Px(c.from[0], c.from[1]));
      // The press moves on to the next step, for example from 2 to 3 for a crossing.
      EXPECT_EQ(c.step + 1, view->GetAction(5)->m_nStep);
      EXPECT_EQ(1, CQzActionBase::m_bCapture);
      MoveTo(Px(c.to[0], c.to[1]), MK_LBUTTON);
      LButtonUp(Px(c.to[0], c.to[1]), control);
      // The two results swap with control. Without it the picked member is selected and the other
      // dropped; with it the picked one is dropped and the other kept.
      EXPECT_EQ(control == 0, Selected(members[c.picked]));
      EXPECT_EQ(control != 0, Selected(other));
      EXPECT_EQ(0, view->GetActionTypeCur());
      EXPECT_EQ(0, CQzActionBase::m_bCapture);
    }
  }
}

TEST_F(ViewAreaActions, APlateIsTakenByCrossingWindowAndFence) {
  AddSmallModel();  // the plate from (-2, 0) to (0, 2)
  const AreaCase cases[] = {
      {"crossing inside the plate", 2, {-1, 1}, {-0.5, 1.5}, 0},
      {"window round the plate", 4, {0.5, 2.5}, {-2.5, -0.5}, 0},
      {"fence over its edge", 0, {-1, 1}, {-1, 3}, 0},
  };
  // The crossing box lies wholly inside the plate and touches none of its edges, so the plate's
  // area must count. The window is dragged from right to left and still works as a window. The
  // fence starts inside and leaves through the top edge at y = 2.
  for (const AreaCase& c : cases) {
    for (UINT control : {0u, static_cast<UINT>(MK_CONTROL)}) {
      SCOPED_TRACE(std::string(c.name) + (control != 0 ? " with control" : ""));
      view->ResetSelection(1, 1, 1);
      // Member 0 is the one selected beforehand: it is dropped without control and kept with it.
      Select(members[0]);
      if (control != 0) Select(plate);
      ASSERT_TRUE(view->SetAction(5, c.step, 1));
      LButtonDown(Px(c.from[0], c.from[1]));
      MoveTo(Px(c.to[0], c.to[1]), MK_LBUTTON);
      LButtonUp(Px(c.to[0], c.to[1]), control);
      EXPECT_EQ(control == 0, Selected(plate));
      EXPECT_EQ(control != 0, Selected(members[0]));
      EXPECT_FALSE(Selected(members[1]));
      EXPECT_EQ(0, view->GetActionTypeCur());
    }
  }
}

TEST_F(ViewAreaActions, EmptyBandsAndReleasesWithoutABandSelectNothing) {
  AddMembers();
  ASSERT_TRUE(view->SetAction(5, 2, 1));
  Drag(Px(0, -3), Px(0, -1));  // zero width across member 0
  EXPECT_EQ(0, model->m_mapSelection.GetCount());
  for (int step : {0, 2, 4}) {
    SCOPED_TRACE(step);
    ASSERT_TRUE(view->SetAction(5, step, 1));
    // A band over both members is put in place by hand, but there was no press. The release must
    // not use it, and it still ends the action.
    view->m_rcZoomWindow = CRect(Px(-4, -3), Px(4, 3));
    LButtonUp(Px(4, 3));
    EXPECT_EQ(0, model->m_mapSelection.GetCount());
    EXPECT_EQ(0, view->GetActionTypeCur());
  }
}

TEST_F(ViewAreaActions, ThePreviewHighlightsWhatTheReleaseSelects) {
  AddMembers();
  ASSERT_TRUE(view->SetAction(5, 2, 1));
  // The box runs from (1.5, 0) to (2.5, 1) and so crosses member 1 at x = 2.
  LButtonDown(Px(1.5, 0));
  MoveTo(Px(2.5, 1), MK_LBUTTON);
  // The highlight is checked after a tick at the resting cursor. At that point the selection
  // itself must still be empty.
  Tick(Px(2.5, 1));
  EXPECT_TRUE(Highlighted(members[1]));
  EXPECT_FALSE(Highlighted(members[0]));
  EXPECT_EQ(0, model->m_mapSelection.GetCount()) << "only highlighted";
  LButtonUp(Px(2.5, 1));
  EXPECT_TRUE(Selected(members[1]));
  EXPECT_FALSE(Selected(members[0]));
}

}  // namespace
