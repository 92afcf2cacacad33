// The view's settings without OpenGL: view positions, invalidation,
// segment rejection, the clip and orthographic reset, the recolouring
// setters, the snap modes, and the defaults the later parts rely on.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/win/Message.h"
#include "platform/win/Window.h"
#include "tests/render/support/ViewHost.h"

namespace {

using qztest::CountedModel;
using qztest::HostWindow;

// Opens the protected parts the tests look at.
class ExposedView : public CQzRenderWnd {
 public:
  using CQzRenderWnd::CheckDraw;
  using CQzRenderWnd::GetAxisNearPoint;
  using CQzRenderWnd::GetBoundCross;
  using CQzRenderWnd::GetCenPoint;
  using CQzRenderWnd::GetCrossPoint;
  using CQzRenderWnd::GetEndPoint;
  using CQzRenderWnd::GetEndPointBound;
  using CQzRenderWnd::GetLineAndFace;
  using CQzRenderWnd::GetMidPoint;
  using CQzRenderWnd::GetNearBoundPoint;
  using CQzRenderWnd::GetNearPoint;
  using CQzRenderWnd::GetNodePoint;
  using CQzRenderWnd::GetPerPoint;
  using CQzRenderWnd::GetRefCross;
};

TEST(ViewSettings, ViewPositionsSetTheAnglesAndTheTrackball) {
  const struct {
    // Kept as a plain int and cast at the call, the same way as the values 7 and -1 that name no
    // position.
    int pos;
    double x, y, z;
    // The trackball preset that the row's position must match, called on a fresh trackball to get
    // the expected quaternion.
    void (CTrackBall::*preset)();
  } table[] = {
      {0, 0, 0, 0, &CTrackBall::TopView},       {1, 0, 0, 90, &CTrackBall::BottomView},
      {2, -90, 0, -90, &CTrackBall::FrontView}, {3, -90, 0, 90, &CTrackBall::BackView},
      {4, -90, 0, 0, &CTrackBall::LeftView},    {5, 90, 180, 0, &CTrackBall::RightView},
      {6, -45, 0, -45, &CTrackBall::IsoView},
  };
  // This window has a window object behind it, so an invalidation shows up as an update region.
  // The next test covers a bare handle.
  HostWindow window;
  CQzRenderWnd view;
  view.SetWnd(window.m_hWnd);
  for (const auto& row : table) {
    // Turned to an arbitrary orientation first, so that a position which left the trackball alone
    // would be noticed.
    view.m_TrackBall.SetRotateDeg(1, 2, 3);
    // Empties the update region. What is found at the end of the row can then come only from
    // SetViewPos.
    ValidateRect(window.m_hWnd, nullptr);
    view.SetViewPos(static_cast<VIEW_POS>(row.pos));
    EXPECT_EQ(row.x, view.m_dRotateX) << row.pos;
    EXPECT_EQ(row.y, view.m_dRotateY) << row.pos;
    EXPECT_EQ(row.z, view.m_dRotateZ) << row.pos;
    CTrackBall expected;
    (expected.*row.preset)();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(expected.m_dQuat[i], view.m_TrackBall.m_dQuat[i]) << row.pos;
    // GetUpdateRect answers nonzero only for a region that is not empty, and with FALSE it does
    // not ask for the background to be erased.
    RECT update{};
    EXPECT_TRUE(GetUpdateRect(window.m_hWnd, &update, FALSE)) << row.pos << ": invalidated";
  }
  // Any other value only invalidates.
  for (int pos : {7, -1}) {
    ValidateRect(window.m_hWnd, nullptr);
    view.SetViewPos(static_cast<VIEW_POS>(pos));
    // The last row of the table was the iso view, and its angles of -45, 0, -45 must still stand.
    EXPECT_EQ(-45.0, view.m_dRotateX);
    EXPECT_EQ(-45.0, view.m_dRotateZ);
    CTrackBall iso;
    iso.IsoView();
    EXPECT_EQ(iso.m_dQuat[2], view.m_TrackBall.m_dQuat[2]);
    RECT update{};
    EXPECT_TRUE(GetUpdateRect(window.m_hWnd, &update, FALSE));
  }
  // None of the nine invalidations led to a background erase.
  EXPECT_EQ(0, window.Count(WM_ERASEBKGND));
}

TEST(ViewSettings, AWindowWithoutWindowObjectGetsWMPaintPosted) {
  // A bare handle with the default window procedure and no window object attached.
  HWND raw = qz::CreateWindowObject(&DefWindowProcA, "View", "", 0, 0, RECT{0, 0, 20, 20}, nullptr);
  CQzRenderWnd view;
  view.SetWnd(raw);
  // Creating the window may leave messages in the queue. They are drained so that the next one
  // found is the one InvalidateWnd posts.
  while (qz::PumpMessages() > 0) {
  }
  view.InvalidateWnd();
  MSG msg{};
  ASSERT_TRUE(PeekMessage(&msg, raw, 0, 0, PM_REMOVE));
  EXPECT_EQ(static_cast<UINT>(WM_PAINT), msg.message);
  EXPECT_EQ(0u, msg.wParam);
  EXPECT_EQ(0, msg.lParam);
  DestroyWindow(raw);
  // Without a window nothing is posted to the thread.
  view.SetWnd(nullptr);
  view.InvalidateWnd();
  // The handle value -1 makes PeekMessage look only at messages posted to the thread itself, which
  // is where a post to a null window would end up.
  EXPECT_FALSE(PeekMessage(&msg, reinterpret_cast<HWND>(-1), 0, 0, PM_REMOVE));
}

// A segment is dropped only when both its ends lie beyond the same side. The test is cheap and may
// keep a segment that misses the window, but it must not drop a visible one.
TEST(ViewSettings, CheckDrawRejectsOnlySegmentsBeyondOneSide) {
  ExposedView view;
  // The size is set by hand because this view has no window. Both limits belong to the window: x =
  // 100 is still inside and x = 101 is to the right of it.
  view.m_nClientWidth = 100;
  view.m_nClientHeight = 80;
  const struct {
    int x1, y1, x2, y2;
    BOOL draw;
  } cases[] = {
      {-5, 10, -1, 20, FALSE},   // both left
      {-5, 10, 5, 10, TRUE},     // into the window
      {-5, -5, 120, 90, TRUE},   // across it
      {10, 10, 90, 70, TRUE},    // inside
      {0, 0, 100, 80, TRUE},     // on the edges
      {101, 5, 150, 60, FALSE},  // both right
      {5, 81, 60, 200, FALSE},   // both below
      {5, -1, 60, -20, FALSE},   // both above
      {-5, 90, 110, 85, FALSE},  // left-below to right-below: below
      {-5, 90, 110, -3, TRUE},   // corner to corner outside: may cross
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.draw, view.CheckDraw(c.x1, c.y1, c.x2, c.y2)) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
  }
}

TEST(ViewSettings, InitRectEmptiesTheClipVolumeAndResetsTheOrthographicWindow) {
  CQzRenderWnd view;
  // Clip box and orthographic window first get values unlike the reset ones, so that a reset that
  // skipped a field would fail.
  view.SetClipVolumn(CVector(-1, -2, -3), CVector(4, 5, 6));
  EXPECT_TRUE(view.GetClipVolumn().m_vMax == CVector(4, 5, 6));
  view.m_dOrthoLeft = -3;
  view.m_dOrthoTop = 2;
  view.m_dOrthoRight = 7;
  view.m_dOrthoBottom = -9;
  view.InitRect();
  // Both corners fall on the same point, which leaves a box without extent.
  EXPECT_TRUE(view.GetClipVolumn().m_vMin == CVector());
  EXPECT_TRUE(view.GetClipVolumn().m_vMax == CVector());
  EXPECT_EQ(-1000.0, view.m_dOrthoLeft);
  EXPECT_EQ(1000.0, view.m_dOrthoTop);
  EXPECT_EQ(1000.0, view.m_dOrthoRight);
  EXPECT_EQ(-1000.0, view.m_dOrthoBottom);
}

class TestEntity : public CQzEntityObj {
 public:
  // The kind is set in the constructor, so it is already in place when the entity is added to the
  // model.
  TestEntity(CQzEttManage* model, TYPE_ENTITY_OBJ kind) : CQzEntityObj(model) { m_nEttType = kind; }
  void GetRange(CCubeRange&) override {}
};

TEST(ViewSettings, RecolouringSettersTakeTheirKindAndSelectionState) {
  CountedModel model;
  // Adds an entity of the given kind and selects it after it has joined the model. A refused
  // selection fails here and not later as a puzzling colour mismatch.
  auto add = [&](TYPE_ENTITY_OBJ kind, bool selected) {
    auto* e = new TestEntity(&model, kind);
    model.AddEtt(e, 0, 0);
    if (selected) {
      EXPECT_TRUE(e->SetSelection(1));
    }
    return e;
  };
  TestEntity* joint = add(ENT_JOINT, false);
  TestEntity* selectedJoint = add(ENT_JOINT, true);
  TestEntity* member = add(ENT_ELEMENT, false);
  TestEntity* selectedMember = add(ENT_ELEMENT, true);
  TestEntity* grid = add(ENT_GRIDINFO, false);
  TestEntity* selectedGrid = add(ENT_GRIDINFO, true);
  TestEntity* plate = add(ENT_PLATE, false);
  TestEntity* selectedPlate = add(ENT_PLATE, true);
  const std::vector<TestEntity*> all = {joint, selectedJoint, member, selectedMember,
                                        grid,  selectedGrid,  plate,  selectedPlate};

  CQzRenderWnd view;
  // The model is handed over directly, with no window or OpenGL context. The setters need only the
  // entities.
  view.m_pManage = &model;
  const CVector c(0.1, 0.2, 0.3);
  const struct {
    std::function<void()> set;
    std::function<CVector()> get;
    // The entities that must take the new colour; all others must keep theirs. The grid colour
    // ignores the selection, the merge colour touches no entity, and plates appear in no row.
    std::vector<TestEntity*> recoloured;
  } cases[] = {
      {[&] { view.SetColorNode(c); }, [&] { return view.GetColorNode(); }, {joint}},
      {[&] { view.SetColorSelectedNode(c); }, [&] { return view.GetColorSelectedNode(); }, {selectedJoint}},
      {[&] { view.SetColorElement(c); }, [&] { return view.GetColorElement(); }, {member}},
      {[&] { view.SetColorSelectedElement(c); }, [&] { return view.GetColorSelectedElement(); }, {selectedMember}},
      {[&] { view.SetColorGrid(c); }, [&] { return view.GetColorGrid(); }, {grid, selectedGrid}},
      {[&] { view.SetColorMergeElement(c); }, [&] { return view.GetColorMergeElement(); }, {}},
  };
  int row = 0;
  for (const auto& test : cases) {
    for (TestEntity* e : all) {
      // A colour that no setter uses, and a cleared modify flag, so that each row starts afresh
      // and cannot pass on the results of the row before.
      e->m_vDrawColor = CVector(9, 9, 9);
      e->m_bModify = FALSE;
    }
    test.set();
    EXPECT_TRUE(test.get() == c) << row;
    for (TestEntity* e : all) {
      bool expected = false;
      for (TestEntity* r : test.recoloured) expected = expected || r == e;
      EXPECT_EQ(expected, e->m_vDrawColor == c) << row << " " << e->m_nEttType << " " << e->IsSelection();
      // The modify flag must be raised on the recoloured entities and on no others.
      EXPECT_EQ(expected, e->m_bModify == TRUE) << row;
    }
    ++row;
  }
  // Without a model only the colour is kept.
  CQzRenderWnd alone;
  // No model is set here, so the setter has to cope with a null m_pManage.
  alone.SetColorNode(c);
  EXPECT_TRUE(alone.GetColorNode() == c);
}

TEST(ViewSettings, SnapModes) {
  ExposedView view;
  // Of the bits in the table below, the default has 0x0001, 0x0002, 0x0004, 0x0008, 0x0040, 0x0080
  // and 0x2000 on. Both near kinds, 0x0010 and 0x0020, are off.
  EXPECT_EQ(0xE0CF, view.GetOsnapMode());
  // A saved mode is planted by hand. Setting a mode outright must discard it, or a later restore
  // would overwrite the new mode.
  view.m_nOsnapModeSaved = 0x0002;
  view.SetOsnapMode(0x0011);
  EXPECT_EQ(0x0011, view.GetOsnapMode());
  EXPECT_EQ(0, view.m_nOsnapModeSaved);
  view.SetOsnapOnlyMode(0x0002);
  EXPECT_EQ(0x0002, view.GetOsnapOnlyMode());

  // The snap table in its search order, each search answering no point yet.
  const struct {
    // The order of the rows matters, because at equal distance the lower index wins. GetBoundCross
    // stands in two rows, one for 0x0400 and one for 0x0200.
    LONG bit;
    CQzRenderWnd::OSNAP_FUNC search;
  } table[] = {
      {0x0001, &ExposedView::GetEndPoint},   {0x0100, &ExposedView::GetEndPointBound}, {0x0008, &ExposedView::GetPerPoint},
      {0x0010, &ExposedView::GetNearPoint},  {0x0020, &ExposedView::GetNearBoundPoint}, {0x0002, &ExposedView::GetMidPoint},
      {0x0004, &ExposedView::GetCenPoint},   {0x0080, &ExposedView::GetNodePoint},     {0x0040, &ExposedView::GetCrossPoint},
      {0x0400, &ExposedView::GetBoundCross}, {0x0200, &ExposedView::GetBoundCross},    {0x0800, &ExposedView::GetLineAndFace},
      {0x1000, &ExposedView::GetAxisNearPoint}, {0x2000, &ExposedView::GetRefCross},
  };
  CMapPtrToPtr none;
  // The loop runs to the view's own table size, so a row added there needs one here too, or the
  // read goes past the end.
  for (int i = 0; i < CQzRenderWnd::OSNAP_TABLE_SIZE; ++i) {
    EXPECT_EQ(table[i].bit, view.m_OsnapTable[i].m_nBit) << i;
    EXPECT_TRUE(table[i].search == view.m_OsnapTable[i].m_pfnSnap) << i;
    // With no candidates every search must answer 0. The point itself is not checked.
    CVector result(1, 2, 3);
    EXPECT_EQ(0, (view.*view.m_OsnapTable[i].m_pfnSnap)(&none, CVector(), &result)) << i;
  }
}

TEST(ViewSettings, DefaultsOfTheFieldsTheActionsRead) {
  const CQzRenderWnd view;
  // No view of a model is attached yet, which is why the option below is null.
  EXPECT_EQ(-1, view.m_nViewIndex);
  EXPECT_EQ(nullptr, view.GetCurViewOption());
  EXPECT_EQ(2, view.GetCurViewKind());
  EXPECT_TRUE(view.IsViewType(VIEW_PARALLEL));
  EXPECT_EQ(RGB(104, 151, 202), view.GetBackColor(1));
  EXPECT_EQ(RGB(200, 217, 236), view.GetBackColor(0));
  EXPECT_EQ(RGB(255, 0, 0), view.GetElementTextColor());
  EXPECT_TRUE(CSize(10, 10) == view.GetSlectionSize());
  EXPECT_EQ(10, view.GetSelectionRectSize());
  EXPECT_EQ(0xFFFF, view.m_nPickSnapMask);
  EXPECT_EQ(1, view.GetInsertSteelType());
  EXPECT_EQ(-1, view.m_nHoverMarker[0]);
  EXPECT_EQ(-1, view.m_nHoverMarker[1]);
  EXPECT_EQ(-1, view.m_nOsnapMarkerKind);
  EXPECT_EQ(-1, view.m_nEraseBackList);
  // The cross snaps divide 0.4 by this to size their pick box, so it must not be zero. The default
  // would give 0.4 / 0.05 = 8 pixels.
  EXPECT_EQ(0.05, view.m_dPixelLength);
  // The light direction is normalised, and the tolerance leaves room for the rounding of the
  // square root.
  EXPECT_NEAR(1.0, view.m_vLight[0].GetLength(), 1e-15);
  EXPECT_EQ(0.8, view.GetElementAlpha());
  EXPECT_EQ(-45.0, view.m_dRotateX);
}

}  // namespace
