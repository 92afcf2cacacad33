// The measuring action and the point and line picking actions for the host,
// driven through the action fixture with typed points, the fallback plane,
// scripted dialogs and a recording notify window.
#include <gtest/gtest.h>

#include <string>

#include "render/actions/QzActionMeasure.h"
#include "render/actions/QzActionPickLine.h"
#include "render/actions/QzActionPickPoint.h"
#include "render/actions/QzActionPickPointOffset.h"
#include "render/actions/dialogs/InputDistanceXYZDlg.h"
#include "tests/support/ActionFixture.h"

namespace {

// Tests four view actions by number: 1 measures and reports in a message box, 20 picks a point, 21
// a line, 23 a point followed by an offset dialog. Clicks arrive with a typed point, on a plate
// corner that snaps, or on open ground, where a host plane may supply the point. Picked points
// land in the view's base and current points, are announced to the notify window, and the view
// then falls back to action 0. Press and release are sent separately where a test must tell which
// of the two causes a change.
constexpr UINT kTyped = 0xFFFF;  // a click from the command line
// Both the plain pick (20) and the offset pick (23) send this message, so a count covers whichever
// action holds the notify window.
constexpr UINT kPointPicked = WM_USER + 101;
constexpr UINT kLinePicked = WM_USER + 301;

class PointPickActions : public qztest::ActionFixture {
 protected:
  // A click of the command line at the typed model point.
  void TypedClick(LONG id, const CVector& modelPoint) {
    // The point must be stored before the click, because with the typed flag the action takes it
    // from here; the pixel passed below has no influence on the result.
    view->GetAction(id)->m_vLastPoint = modelPoint;
    Click(PixelOf(Centre()), kTyped);
  }
  // The view point at height 0 under a pixel.
  CVector OnGround(const CPoint& pixel) {
    // Starts from the pixel rather than the model point, so the expected value comes from the same
    // whole pixel the click uses.
    CVector p = ViewPoint(ModelAt(pixel));
    p.z = 0.0;
    return p;
  }
  // Compares by distance, not per coordinate. Points found by crossing a ray with a plane are
  // checked with the looser 1e-4.
  static bool Near(const CVector& a, const CVector& b, double tolerance = 1e-6) {
    return (a - b).GetLength() <= tolerance;
  }
  qztest::ActionMainWnd notify;  // the host's notify window
};

TEST_F(PointPickActions, MeasuringReportsDistanceAndPlanAngleAndReturns) {
  struct Case {
    const char* name;
    CVector start, end;
    const char* text;
  };
  // The angle is measured in plan and runs from 0 to 360 degrees, while the distance includes
  // height. From (100, 200, 0) to (97, 196, 0) the step is (-3, -4), so 180 + 53.1 = 233.1 degrees
  // and 5 m; the step (-1, 1, 0.5) gives 135 degrees and the square root of 2.25, 1.5 m.
  const Case cases[] = {
      {"vertical", CVector(100, 200, 0), CVector(100, 200, 3),
       "Start Point : x=100.000, y=200.000, z=0.000\nEnd Point   : x=100.000, y=200.000, z=3.000\n"
       "Angle       : 0.0\xA1\xC6\n\nPoint Distance : 3.000 m"},
      {"towards -y", CVector(101, 202, 0), CVector(101, 197, 0),
       "Start Point : x=101.000, y=202.000, z=0.000\nEnd Point   : x=101.000, y=197.000, z=0.000\n"
       "Angle       : 270.0\xA1\xC6\n\nPoint Distance : 5.000 m"},
      {"second quadrant", CVector(100, 200, 0), CVector(99, 201, 0.5),
       "Start Point : x=100.000, y=200.000, z=0.000\nEnd Point   : x=99.000, y=201.000, z=0.500\n"
       "Angle       : 135.0\xA1\xC6\n\nPoint Distance : 1.500 m"},
      {"towards -x -y", CVector(100, 200, 0), CVector(97, 196, 0),
       "Start Point : x=100.000, y=200.000, z=0.000\nEnd Point   : x=97.000, y=196.000, z=0.000\n"
       "Angle       : 233.1\xA1\xC6\n\nPoint Distance : 5.000 m"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new script for each case, so the count of one box below belongs to this case alone.
    qz::MessageBoxScript shown;
    main.prompts.clear();
    ASSERT_TRUE(view->SetAction(1, -1, 1));
    TypedClick(1, c.start);
    EXPECT_EQ(1, view->GetAction(1)->m_nStep);
    EXPECT_EQ("Pick end point", main.prompts.back());
    TypedClick(1, c.end);
    EXPECT_EQ(0, view->GetActionTypeCur()) << "the default action is current before the box";
    ASSERT_EQ(1u, shown.Shown().size());
    EXPECT_EQ(std::string(c.text), shown.Shown()[0].text);
    EXPECT_EQ(static_cast<UINT>(MB_ICONINFORMATION), shown.Shown()[0].type & MB_ICONMASK);
  }
  // A vertical direction has no plan part, and its angle is defined as 0.
  EXPECT_EQ(0.0, CQzActionMeasure::PlanAngle(CVector(0, 0, 7)));
}

// Clicks a few pixels off a plate's corners snap to them (the plate's snap
// points lie half its thickness up).
TEST_F(PointPickActions, SnappedPlateCornersAreMeasuredAndPicked) {
  AddSmallModel();
  const CPoint nearStart = PixelOf(Centre() + CVector(-2, 0, 0)) + CPoint(2, -2);
  const CPoint nearEnd = PixelOf(Centre() + CVector(0, 2, 0)) + CPoint(-2, 1);
  qz::MessageBoxScript shown;
  ASSERT_TRUE(view->SetAction(1, -1, 1));
  Click(nearStart);
  Click(nearEnd);
  ASSERT_EQ(1u, shown.Shown().size());
  EXPECT_EQ(std::string("Start Point : x=98.000, y=200.000, z=0.005\nEnd Point   : x=100.000, y=202.000, z=0.005\n"
                        "Angle       : 45.0\xA1\xC6\n\nPoint Distance : 2.828 m"),
            shown.Shown()[0].text);

  auto* pick = Action<CQzActionPickPoint>(20);
  pick->m_pNotifyWnd = &notify;
  pick->m_vPlaneNormal = CVector(0, 0, 0);  // no fallback plane: the snap alone
  ASSERT_TRUE(view->SetAction(20, -1, 1));
  Click(nearEnd);
  // The report gives model coordinates, but the base point is relative to the centre: (100, 202,
  // 0.005) becomes (0, 2, 0.005).
  EXPECT_TRUE(Near(CVector(0, 2, 0.005), view->m_vBasePoint));
  EXPECT_EQ(1, notify.Count(kPointPicked));
  EXPECT_EQ(0, view->GetActionTypeCur());
}

TEST_F(PointPickActions, PickPointWithoutSnapOrPlaneChangesNothing) {
  auto* pick = Action<CQzActionPickPoint>(20);
  pick->m_pNotifyWnd = &notify;
  ASSERT_TRUE(view->SetAction(20, -1, 1));
  EXPECT_EQ("Pick One Point", main.prompts.back());
  // A recognisable value, so that a click writing anything to the base point would show.
  view->m_vBasePoint = CVector(0.25, 0.5, 0.75);
  Click(PixelOf(Centre() + CVector(1, 1, 0)));
  EXPECT_TRUE(Near(CVector(0.25, 0.5, 0.75), view->m_vBasePoint));
  EXPECT_EQ(0, pick->m_bDone);
  EXPECT_EQ(0, notify.Count(kPointPicked));
  EXPECT_EQ(20, view->GetActionTypeCur());
}

TEST_F(PointPickActions, PickPointCrossesTheClickRayWithTheHostPlane) {
  auto* pick = Action<CQzActionPickPoint>(20);
  pick->m_pNotifyWnd = &notify;
  pick->m_vPlanePoint = CVector(0, 0, 2);
  pick->m_vPlaneNormal = CVector(0, 0, 1);
  ASSERT_TRUE(view->SetAction(20, -1, 1));
  const CVector target = Centre() + CVector(1, -1.5, 0);
  // Only the press: the point, the message and the done flag are all set here, while the action
  // stays current until the release.
  LButtonDown(PixelOf(target));
  EXPECT_TRUE(Near(ViewPoint(target) + CVector(0, 0, 2), view->m_vBasePoint, 1e-4));
  EXPECT_EQ(1, notify.Count(kPointPicked));
  EXPECT_EQ(1, pick->m_bDone);
  EXPECT_EQ("", main.prompts.back());
  EXPECT_EQ(20, view->GetActionTypeCur());
  LButtonUp(PixelOf(target));
  EXPECT_EQ(0, view->GetActionTypeCur());

  // Made current again it waits for a new pick; no message without the flag.
  pick->m_bNotify = 0;
  ASSERT_TRUE(view->SetAction(20, -1, 1));
  // Activation clears the done flag; left set, it would carry over from the previous pick.
  EXPECT_EQ(0, pick->m_bDone);
  Click(PixelOf(target));
  EXPECT_EQ(1, notify.Count(kPointPicked));
  EXPECT_EQ(0, view->GetActionTypeCur());
}

TEST_F(PointPickActions, OffsetDialogAfterEveryClick) {
  auto* pick = Action<CQzActionPickPointOffset>(23);
  pick->m_pNotifyWnd = &notify;
  const CVector target = Centre() + CVector(-1, 1, 0);
  const CVector ground = OnGround(PixelOf(target));

  // OK: the offsets once, the default action at once, one message.
  pick->m_vPlaneNormal = CVector(0, 0, 1);
  ASSERT_TRUE(view->SetAction(23, -1, 1));
  // Field 3013 is the x offset, 3012 the y and 3014 the z, as the expected shift of (1, 2, 0.5)
  // shows.
  dialogs.Then(qz::DialogScript::Type({{3013, "1"}, {3012, "2"}, {3014, "0.5"}}, IDOK));
  LButtonDown(PixelOf(target));
  EXPECT_TRUE(Near(ground + CVector(1, 2, 0.5), view->m_vBasePoint, 1e-4));
  // Unlike the plain pick, an accepted dialog switches to the default action during the press, so
  // the release below finds action 0 current.
  EXPECT_EQ(0, view->GetActionTypeCur());
  EXPECT_EQ(1, notify.Count(kPointPicked));
  LButtonUp(PixelOf(target));

  // Cancel: no offset and no message; the picked point's release still returns.
  ASSERT_TRUE(view->SetAction(23, -1, 1));
  dialogs.Then(qz::DialogScript::Press(IDCANCEL));
  LButtonDown(PixelOf(target));
  EXPECT_TRUE(Near(ground, view->m_vBasePoint, 1e-4));
  EXPECT_EQ(1, notify.Count(kPointPicked));
  EXPECT_EQ(23, view->GetActionTypeCur());
  LButtonUp(PixelOf(target));
  EXPECT_EQ(0, view->GetActionTypeCur());

  // Nothing picked: the dialog still opens and shifts the unchanged base point.
  pick->m_vPlaneNormal = CVector(0, 0, 0);
  ASSERT_TRUE(view->SetAction(23, -1, 1));
  view->m_vBasePoint = CVector(1, 1, 1);
  dialogs.Then(qz::DialogScript::Type({{3013, "0"}, {3012, "0"}, {3014, "-1"}}, IDOK));
  Click(PixelOf(target));
  EXPECT_TRUE(Near(CVector(1, 1, 0), view->m_vBasePoint));
  // One message from the first round and one from this round; the cancelled round added none.
  EXPECT_EQ(2, notify.Count(kPointPicked));
  EXPECT_EQ(3u, dialogs.ShownDialogs().size());
  EXPECT_EQ(static_cast<UINT>(CInputDistanceXYZDlg::IDD), dialogs.ShownDialogs()[2].templateId);
}

TEST_F(PointPickActions, PickLineReportsBothPoints) {
  auto* pick = Action<CQzActionPickLine>(21);
  pick->m_pNotifyWnd = &notify;
  ASSERT_TRUE(view->SetAction(21, -1, 1));
  EXPECT_EQ("Pick start point", main.prompts.back());
  TypedClick(21, Centre() + CVector(1, 2, 3));
  EXPECT_EQ(1, pick->m_nStep);
  EXPECT_EQ(0, notify.Count(kLinePicked));
  EXPECT_EQ(21, view->GetActionTypeCur());
  // The second point is set by hand instead of through TypedClick, so that the state between press
  // and release can be checked.
  view->GetAction(21)->m_vLastPoint = Centre() + CVector(-2, 0, 1);
  LButtonDown(PixelOf(Centre()), kTyped);
  EXPECT_EQ(1, notify.Count(kLinePicked));
  // The start goes to the base point and the end to the current point, both relative to the
  // centre.
  EXPECT_TRUE(Near(CVector(1, 2, 3), view->m_vBasePoint));
  EXPECT_TRUE(Near(CVector(-2, 0, 1), view->m_vCurPoint));
  // The step does not advance on the second press; the done flag marks the line as complete, and
  // the release then returns to the default action.
  EXPECT_EQ(1, pick->m_nStep);
  EXPECT_EQ(1, pick->m_bDone);
  LButtonUp(PixelOf(Centre()), kTyped);
  EXPECT_EQ(0, view->GetActionTypeCur());
}

}  // namespace
