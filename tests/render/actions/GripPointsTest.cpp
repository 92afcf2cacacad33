// The grips of the selected entities: the sets a rebuild makes, the squares
// drawn through everything, a drag from a first click to a target, several
// grips under one click, the copy mode and the point dialog of a double click.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "frame/auxiliary/QzEttDimension.h"
#include "platform/afx/MapEntries.h"
#include "platform/win/Message.h"
#include "render/actions/QzActionSelect.h"
#include "render/actions/SnapPointManage.h"
#include "render/actions/dialogs/AxisInputDlg.h"
#include "render/actions/dialogs/SetEdgeTypeDlg.h"
#include "tests/support/ActionFixture.h"

namespace {

constexpr UINT kSelectionChanged = WM_USER + 110;

class GripPoints : public qztest::ActionFixture {
 protected:
  void SetUp() override {
    ActionFixture::SetUp();
    section = model->AddSection("H-200x100", SECTION_HB, 0.2, 0.1, 0.008, 0.0055);
    grips = Action<CQzActionSelect>(0)->m_pSnapManage;
    model->SetOption(1, 32);
  }
  CQzEttElement* Member(const CVector& a, const CVector& b) {
    CQzEttElement* e = AddMember(section, Centre() + a, Centre() + b);
    view->CreateAllDataCallList(0, -1, 0);
    SetCamera();
    return e;
  }
  int SelectionNotices() {
    while (qz::PumpMessages() > 0) {
    }
    return host.Count(kSelectionChanged);
  }
  static bool Near(const CVector& a, const CVector& b) { return (a - b).GetLength() < 1e-6; }

  CQzSection* section = nullptr;
  CSnapPointManage* grips = nullptr;
};

TEST_F(GripPoints, AMemberHasThreeGripsAndAPlateOneACorner) {
  CQzEttElement* member = Member(CVector(-2, -1, 0), CVector(2, -1, 0));
  CVectorArray outline;
  for (const CVector& d : {CVector(-1, 1, 0), CVector(1, 1, 0), CVector(1, 2, 0), CVector(-1, 2, 0)}) {
    outline.Add(Centre() + d);
  }
  CQzEttPlate* plate = model->AddPlate(-1, 0, outline, 0, 0.01, CVector(0.5, 0.5, 1.0), 0.0, "", 0, "", 0, 0);
  member->SetSelection(1);
  plate->SetSelection(1);
  ASSERT_EQ(1, grips->OnChangeSelectedMember(view.get()));
  ASSERT_EQ(8u, grips->m_arrSnapData.size());
  for (const CSnapPointData& data : grips->m_arrSnapData) {
    const bool isMember = data.m_nHandle == member->m_nHandle;
    SCOPED_TRACE(testing::Message() << (isMember ? "member" : "plate") << " kind " << data.m_nKind);
    const INT_PTR expected = isMember ? (data.m_nKind == 1 ? 0 : 1) : (data.m_nKind == 1 ? 4 : 0);
    EXPECT_EQ(expected, data.m_arrPoint.GetSize());
    if (isMember && data.m_nKind == 4) {
      EXPECT_TRUE(Near(Centre() + CVector(0, -1, 0), data.m_arrPoint.GetAt(0)));
    }
  }
  CSnapPointData copy;
  for (const CSnapPointData& data : grips->m_arrSnapData) {
    if (data.m_nHandle == plate->m_nHandle && data.m_nKind == 1) copy = data;
  }
  grips->RemoveAllSnapData();
  ASSERT_EQ(4, copy.m_arrPoint.GetSize()) << "a copy owns its points";
  EXPECT_TRUE(Near(Centre() + CVector(-1, 1, 0), copy.m_arrPoint.GetAt(0)));

  // More than ten objects: no grips at all.
  for (int i = 0; i < 10; ++i) Member(CVector(-3, -3 + 0.5 * i, 0), CVector(-2.5, -3 + 0.5 * i, 0))->SetSelection(1);
  EXPECT_EQ(0, grips->OnChangeSelectedMember(view.get()));
  EXPECT_TRUE(grips->m_arrSnapData.empty());
}

// A frame of the view with the grips on (the squares are drawn before the
// swap); the colour of a model point's pixel read back from it.
TEST_F(GripPoints, TheSquaresShowTheKindColoursOverAPlate) {
  CVectorArray outline;
  for (const CVector& d : {CVector(-2, -2, 0), CVector(2, -2, 0), CVector(2, 2, 0), CVector(-2, 2, 0)}) {
    outline.Add(Centre() + d);
  }
  CQzEttPlate* plate = model->AddPlate(-1, 0, outline, 0, 0.01, CVector(0.5, 0.5, 1.0), 0.0, "", 0, "", 0, 0);
  // Lies on the plate: its squares, at the far depth, are behind the plate's faces.
  CQzEttElement* member = Member(CVector(-1, 0, 0.2), CVector(1, 0, 0.2));
  member->SetSelection(1);
  plate->SetSelection(1);
  ASSERT_EQ(1, grips->OnChangeSelectedMember(view.get()));
  struct Case {
    CVector at;
    COLORREF colour;
  } cases[] = {{CVector(-1, 0, 0.2), RGB(255, 0, 0)},   {CVector(1, 0, 0.2), RGB(0, 255, 0)},
               {CVector(0, 0, 0.2), RGB(255, 0, 255)},  {CVector(-2, -2, 0), RGB(0, 0, 255)},
               {CVector(2, -2, 0), RGB(0, 0, 255)},     {CVector(2, 2, 0), RGB(0, 0, 255)},
               {CVector(-2, 2, 0), RGB(0, 0, 255)}};
  auto frameColour = [&](const CVector& at) {
    const CPoint p = PixelOf(Centre() + at);
    unsigned char rgba[4] = {};
    view->OpenGLRenderStart();
    glReadBuffer(GL_FRONT);
    glReadPixels(p.x, kHeight - 1 - p.y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    view->OpenGLRenderEnd();
    return RGB(rgba[0], rgba[1], rgba[2]);
  };
  for (int lighting : {0, 1}) {  // the squares keep their colours in a lit frame too
    model->SetOption(lighting, 13);
    view->Render();
    for (const Case& c : cases) {
      EXPECT_EQ(c.colour, frameColour(c.at)) << c.at.x << "," << c.at.y << " lighting " << lighting;
    }
  }
  model->SetOption(0, 13);
  // The same frame without the grip option has none of these colours there.
  model->SetOption(0, 32);
  view->Render();
  for (const Case& c : cases) EXPECT_NE(c.colour, frameColour(c.at)) << c.at.x << "," << c.at.y;
  // A hidden entity and one that may not be picked show no squares.
  model->SetOption(1, 32);
  plate->m_bVisible = FALSE;
  member->m_bSelectEnable = FALSE;
  view->Render();
  for (const Case& c : cases) EXPECT_NE(c.colour, frameColour(c.at)) << c.at.x << "," << c.at.y;
}

TEST_F(GripPoints, TwoGripsUnderOneClickMoveTogetherAndStaySelected) {
  CQzEttElement* a = Member(CVector(-3, 0, 0), CVector(0, 0, 0));
  CQzEttElement* b = Member(CVector(0, 0, 0), CVector(0, 3, 0));
  CQzEttElement* other = Member(CVector(2, -3, 0), CVector(3, -3, 0));
  for (CQzEttElement* e : {a, b, other}) e->SetSelection(1);
  ASSERT_EQ(1, grips->OnChangeSelectedMember(view.get()));
  model->ClearHistory();
  host.messages.clear();
  Click(PixelOf(Centre()));
  ASSERT_EQ(1, grips->m_bDragging);
  EXPECT_EQ(2, grips->m_arrPickHandle.GetSize());
  // In a plan view Shift asks for the target, shown on the base point's plane.
  ASSERT_EQ(2, view->GetCurViewKind());
  const CPoint target = PixelOf(Centre() + CVector(-1, 2, 0));
  Click(target);
  EXPECT_EQ(1, grips->m_bDragging) << "without Shift a plan view's click has no target";
  dialogs.Then(qz::DialogScript::Press(2002));
  Click(target, MK_SHIFT);
  EXPECT_EQ(0, grips->m_bDragging);
  EXPECT_EQ(2, grips->m_arrPickHandle.GetSize());
  const CVector moved = ModelAt(target);
  EXPECT_NEAR(moved.x, a->GetPosEnd(FALSE, FALSE).x, 1e-6);
  EXPECT_NEAR(moved.y, a->GetPosEnd(FALSE, FALSE).y, 1e-6);
  EXPECT_TRUE(Near(a->GetPosEnd(FALSE, FALSE), b->GetPosStt(FALSE, FALSE)));
  EXPECT_EQ(2, SelectionNotices()) << "once after each move";
  ASSERT_EQ(1, grips->OnChangeSelectedMember(view.get()));
  EXPECT_TRUE(a->IsSelection());
  EXPECT_TRUE(b->IsSelection());
  EXPECT_FALSE(other->IsSelection()) << "only the moved entities are selected again";

  // One undo step takes both back and clears the grips.
  ASSERT_FALSE(grips->m_arrSnapData.empty());
  view->OnUnDo(0);
  EXPECT_TRUE(grips->m_arrSnapData.empty());
  EXPECT_TRUE(Near(Centre(), a->GetPosEnd(FALSE, FALSE)));
  EXPECT_TRUE(Near(Centre(), b->GetPosStt(FALSE, FALSE)));
  EXPECT_TRUE(model->IsEmptyUndo());
}

TEST_F(GripPoints, ControlOnTheMiddleGripMovesANewCopy) {
  CQzEttElement* a = Member(CVector(-2, 0, 0), CVector(0, 0, 0));
  a->SetSelection(1);
  ASSERT_EQ(1, grips->OnChangeSelectedMember(view.get()));
  const int before = model->m_mapEtt.GetCount();
  Click(PixelOf(Centre() + CVector(-1, 0, 0)), MK_CONTROL);
  ASSERT_EQ(1, grips->m_bCopyMode);
  dialogs.Then(qz::DialogScript::Press(2002));
  const CPoint target = PixelOf(Centre() + CVector(-1, 2, 0));
  Click(target, MK_SHIFT);
  EXPECT_EQ(0, grips->m_bDragging);
  EXPECT_EQ(before + 1, model->m_mapEtt.GetCount());
  EXPECT_TRUE(Near(Centre() + CVector(-2, 0, 0), a->GetPosStt(FALSE, FALSE))) << "the original stays";
  EXPECT_TRUE(Near(Centre(), a->GetPosEnd(FALSE, FALSE)));
  CQzEttElement* copy = nullptr;
  for (auto [key, value] : qz::Entries(model->m_mapEtt)) {
    auto* e = static_cast<CQzEntityObj*>(value);
    if (e != a && e->is(ENT_ELEMENT)) copy = static_cast<CQzEttElement*>(e);
  }
  ASSERT_NE(nullptr, copy);
  // The copy's middle is at the target, on the plane of the grip.
  const CVector middle = (copy->GetPosStt(FALSE, FALSE) + copy->GetPosEnd(FALSE, FALSE)) * 0.5;
  const CVector at = ModelAt(target);
  EXPECT_TRUE(Near(CVector(at.x, at.y, 0), middle));
  EXPECT_NEAR(2.0, (copy->GetPosEnd(FALSE, FALSE) - copy->GetPosStt(FALSE, FALSE)).GetLength(), 1e-9);

  // One undo step takes the copy away again.
  const DWORD copied = copy->m_nHandle;
  view->OnUnDo(0);
  EXPECT_EQ(nullptr, model->GetEtt(copied));
  EXPECT_EQ(before, model->m_mapEtt.GetCount());
  EXPECT_TRUE(model->IsEmptyUndo());
}

TEST_F(GripPoints, TheMiddleGripMovesTheMemberInOneUndoStep) {
  CQzEttElement* earlier = Member(CVector(-3, -3, 0), CVector(-2, -3, 0));
  CQzEttElement* a = Member(CVector(-2, 0, 0), CVector(0, 0, 0));
  model->ClearHistory();
  model->AddHistory_ActionMove(earlier->m_nHandle, CVector());  // a step before the grip move
  a->SetSelection(1);
  ASSERT_EQ(1, grips->OnChangeSelectedMember(view.get()));
  Click(PixelOf(Centre() + CVector(-1, 0, 0)));
  dialogs.Then(qz::DialogScript::Type({{2001, "99.5,201,0"}}, 2002));
  Click(PixelOf(Centre() + CVector(-1, 2, 0)), MK_SHIFT);
  EXPECT_TRUE(Near(Centre() + CVector(-1.5, 1, 0), a->GetPosStt(FALSE, FALSE)));
  EXPECT_TRUE(Near(Centre() + CVector(0.5, 1, 0), a->GetPosEnd(FALSE, FALSE)));
  view->OnUnDo(0);
  EXPECT_TRUE(Near(Centre() + CVector(-2, 0, 0), a->GetPosStt(FALSE, FALSE)));
  EXPECT_TRUE(Near(Centre(), a->GetPosEnd(FALSE, FALSE)));
  EXPECT_FALSE(model->IsEmptyUndo()) << "the step before is still there";
}

// A dimension's whole grip sets its offset: one undo gives the old offset
// back and leaves the step before; a redo sets the dragged one again.
TEST_F(GripPoints, TheWholeGripOfADimensionSetsItsOffsetInOneUndoStep) {
  CQzEttElement* earlier = Member(CVector(-3, -3, 0), CVector(-2, -3, 0));
  auto* dimension = new CQzEttDimension(model);
  dimension->m_vecStart = Centre() + CVector(-2, 0, 0);
  dimension->m_vecEnd = Centre();
  dimension->m_vecOffsetDir = CVector(0, 1, 0);
  model->AddEtt(dimension, 0, 0);
  view->CreateAllDataCallList(0, -1, 0);
  model->ClearHistory();
  model->AddHistory_ActionMove(earlier->m_nHandle, CVector());  // a step before the drag
  const double had = dimension->m_dOffset;
  dimension->SetSelection(1);
  ASSERT_EQ(1, grips->OnChangeSelectedMember(view.get()));
  // The grip: the middle of the dimension line, gap and offset above the points.
  Click(PixelOf(Centre() + CVector(-1, dimension->m_dGap + had, 0)));
  ASSERT_EQ(1, grips->m_bDragging);
  dialogs.Then(qz::DialogScript::Type({{2001, "100,202,0"}}, 2002));  // Centre() + (-1, 2, 0)
  Click(PixelOf(Centre() + CVector(-1, 2, 0)), MK_SHIFT);
  const double dragged = 2.0 - dimension->m_dGap;
  EXPECT_NEAR(dimension->m_dOffset, dragged, 1e-9);
  view->OnUnDo(0);
  EXPECT_EQ(dimension->m_dOffset, had);
  EXPECT_FALSE(model->IsEmptyUndo()) << "the step before is still there";
  view->OnReDo(0);
  EXPECT_NEAR(dimension->m_dOffset, dragged, 1e-9);
  EXPECT_TRUE(model->IsEmptyRedo());
}

TEST_F(GripPoints, ControlAtTheSecondClickChangesTheCutbackByTheTypedDistance) {
  view->m_dRotateX = -40.0;  // tilted: looking straight down, no click lies along a member's axis
  CQzEttElement* a = Member(CVector(-2, 0, 0), CVector(0, 0, 0));
  a->SetSelection(1);
  ASSERT_EQ(1, grips->OnChangeSelectedMember(view.get()));
  Click(PixelOf(Centre()));
  ASSERT_EQ(1, grips->m_bDragging);
  dialogs.Then(qz::DialogScript::Type({{3011, "1500"}}, IDOK));
  Click(PixelOf(Centre() + CVector(-1, 0.5, 0)), MK_CONTROL);
  EXPECT_EQ(1, grips->m_bCutbackMode);
  EXPECT_EQ(0, grips->m_bDragging);
  EXPECT_TRUE(Near(Centre(), a->GetPosEnd(FALSE, FALSE))) << "the end point stays";
  EXPECT_NEAR(1.5, a->GetLengthCutback(FALSE), 1e-6) << "1500 mm typed";
  EXPECT_NEAR(0.0, a->GetLengthCutback(TRUE), 1e-12);
}

// While dragging, the band's free end follows the cursor, or with Ctrl on
// one member grip stays on the member's axis.
TEST_F(GripPoints, TheBandEndFollowsTheCursorOrTheMemberAxis) {
  view->m_dRotateX = -40.0;  // tilted: a ray straight down finds no point on an axis
  CQzEttElement* a = Member(CVector(-2, 0, 0), CVector(0, 0, 0));
  a->SetSelection(1);
  ASSERT_EQ(1, grips->OnChangeSelectedMember(view.get()));
  Click(PixelOf(Centre()));
  ASSERT_EQ(1, grips->m_bDragging);
  const CPoint cursor = PixelOf(Centre() + CVector(-1, 0.5, 0));
  MoveTo(cursor);
  EXPECT_EQ(cursor, grips->m_ptLast);
  MoveTo(cursor, MK_CONTROL);
  EXPECT_EQ(PixelOf(Centre() + CVector(-1, 0, 0)), grips->m_ptLast);
}

// Ortho on: the second click gives the axis direction nearest the cursor and
// the distance dialog the length (millimetres, five decimals); the typed
// length moves the grip.
TEST_F(GripPoints, OrthoSecondClickAsksTheDistanceAlongTheNearestAxis) {
  CQzEttElement* a = Member(CVector(-2, 0, 0), CVector(0, 0, 0));
  a->SetSelection(1);
  ASSERT_EQ(1, grips->OnChangeSelectedMember(view.get()));
  view->m_nVHDraw = 1;
  Click(PixelOf(Centre()));
  ASSERT_EQ(1, grips->m_bDragging);
  dialogs.Then(qz::DialogScript::Press(IDCANCEL));
  dialogs.Then(qz::DialogScript::Type({{3011, "500"}}, IDOK));
  const CPoint target = PixelOf(Centre() + CVector(0.3, 1, 0));  // nearest the y axis
  Click(target);
  EXPECT_EQ(1, grips->m_bDragging) << "cancelled: the drag goes on";
  Click(target);
  EXPECT_EQ(0, grips->m_bDragging);
  EXPECT_TRUE(Near(Centre() + CVector(0, 0.5, 0), a->GetPosEnd(FALSE, FALSE)));
  ASSERT_EQ(2u, dialogs.ShownDialogs().size());
  const std::string shown = dialogs.ShownDialogs()[0].texts[3011];
  EXPECT_NEAR(1000.0, std::stod(shown), 50.0) << shown;  // within a pixel
  EXPECT_EQ(5u, shown.size() - shown.find('.') - 1) << shown;
}

// A level view (not the 3D kind): a click without a snap moves the grip to
// the click on the level's plane.
TEST_F(GripPoints, ALevelViewMovesTheGripOntoTheLevelPlane) {
  CQzEttElement* a = Member(CVector(-2, 0, 0), CVector(0, 0, 0));
  a->SetSelection(1);
  ASSERT_EQ(1, grips->OnChangeSelectedMember(view.get()));
  QZ_3DVIEW_OPTION& record = model->m_View[view->m_nViewIndex];
  record.m_nDepthState = 0;
  record.m_dDepth1 = 0.5;
  ASSERT_NE(2, view->GetCurViewKind());
  Click(PixelOf(Centre()));
  ASSERT_EQ(1, grips->m_bDragging);
  const CPoint target = PixelOf(Centre() + CVector(1.5, 2, 0));
  Click(target);
  EXPECT_EQ(0, grips->m_bDragging);
  const CVector at = ModelAt(target);
  EXPECT_TRUE(Near(CVector(at.x, at.y, 0.5), a->GetPosEnd(FALSE, FALSE)));
  EXPECT_TRUE(dialogs.ShownDialogs().empty());
}

TEST_F(GripPoints, TheSecondClickSnapsToAnotherMembersEnd) {
  CQzEttElement* a = Member(CVector(-2, 0, 0), CVector(0, 0, 0));
  Member(CVector(1, 1, 0), CVector(3, 1, 0));
  a->SetSelection(1);
  ASSERT_EQ(1, grips->OnChangeSelectedMember(view.get()));
  Click(PixelOf(Centre()));
  Click(PixelOf(Centre() + CVector(1, 1, 0)) + CPoint(2, -2));
  EXPECT_EQ(0, grips->m_bDragging);
  EXPECT_TRUE(Near(Centre() + CVector(1, 1, 0), a->GetPosEnd(FALSE, FALSE)));
  EXPECT_TRUE(dialogs.ShownDialogs().empty());
}

TEST_F(GripPoints, DoubleClickTypesTheTargetPoint) {
  CQzEttElement* a = Member(CVector(-2, 0, 0), CVector(0, 0, 0));
  a->SetSelection(1);
  ASSERT_EQ(1, grips->OnChangeSelectedMember(view.get()));
  const CPoint end = PixelOf(Centre());
  view->OpenGLRenderStart();
  grips->OnLButtonDown(view.get(), 0, end);  // the first click of the double click
  dialogs.Then(qz::DialogScript::Type({{2001, "101,201.5,0.25"}}, 2002));
  EXPECT_EQ(1, grips->OnLButtonDblClk(view.get(), 0, end));
  view->OpenGLRenderEnd();
  EXPECT_EQ(1, grips->m_bDialogShown);
  EXPECT_EQ(0, grips->m_bDragging);
  EXPECT_TRUE(Near(CVector(101, 201.5, 0.25), a->GetPosEnd(FALSE, FALSE)));
  const CPoint away = PixelOf(Centre() + CVector(3, 3, 0));
  view->OpenGLRenderStart();
  EXPECT_EQ(0, grips->OnLButtonDblClk(view.get(), 0, away));
  view->OpenGLRenderEnd();
  EXPECT_EQ(0, grips->m_bDialogShown);
}

// The double click as the window delivers it (press, release, double click,
// release) on a member's end and on a plate's corner: the typed point moves
// it, and one undo step takes the move back and clears the rebuilt grips.
TEST_F(GripPoints, ADoubleClickMoveIsOneUndoStep) {
  CQzEttElement* a = Member(CVector(-2, 0, 0), CVector(0, 0, 0));
  CVectorArray outline;
  for (const CVector& d : {CVector(1, -1, 0), CVector(3, -1, 0), CVector(3, 1, 0), CVector(1, 1, 0)}) {
    outline.Add(Centre() + d);
  }
  CQzEttPlate* plate = model->AddPlate(-1, 0, outline, 0, 0.01, CVector(0.5, 0.5, 1.0), 0.0, "", 0, "", 0, 0);
  view->CreateAllDataCallList(0, -1, 0);
  SetCamera();
  struct Case {
    const char* name;
    CVector grip;
    std::function<CVector()> moved;
  } cases[] = {
      {"member end", Centre(), [&] { return a->GetPosEnd(FALSE, FALSE); }},
      {"plate corner", Centre() + CVector(3, 1, 0), [&] { return plate->m_arrBase.GetAt(2); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    view->ResetSelection(1, 1, 1);
    a->SetSelection(1);
    plate->SetSelection(1);
    ASSERT_EQ(1, grips->OnChangeSelectedMember(view.get()));
    model->ClearHistory();
    const CPoint at = PixelOf(c.grip);
    Click(at);
    ASSERT_EQ(1, grips->m_bDragging) << "the first click picks the grip";
    dialogs.Then(qz::DialogScript::Type({{2001, "101,201.5,0.25"}}, 2002));
    host.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, At(at));
    LButtonUp(at);
    EXPECT_EQ(0, grips->m_bDragging);
    EXPECT_TRUE(Near(CVector(101, 201.5, 0.25), c.moved()));
    ASSERT_EQ(1, grips->OnChangeSelectedMember(view.get()));
    ASSERT_FALSE(grips->m_arrSnapData.empty());
    view->OnUnDo(0);
    EXPECT_TRUE(grips->m_arrSnapData.empty());
    EXPECT_TRUE(Near(c.grip, c.moved()));
    EXPECT_TRUE(model->IsEmptyUndo());
  }
}

TEST_F(GripPoints, QueuedMessagesOfOneIdAreTakenOut) {
  constexpr UINT kDropped = WM_USER + 77;
  constexpr UINT kKept = WM_USER + 78;
  while (qz::PumpMessages() > 0) {
  }
  ::PostMessage(host.m_hWnd, kDropped, 0, 0);
  ::PostMessage(host.m_hWnd, kKept, 0, 0);
  grips->RemoveWMMassage(view.get(), kDropped);
  EXPECT_EQ(0, host.Count(kDropped));
  EXPECT_EQ(1, host.Count(kKept)) << "pumped once after the removal";
  // The last message in the queue: taken out without waiting for another.
  ::PostMessage(main.m_hWnd, kDropped, 0, 0);
  grips->RemoveWMMassage(nullptr, kDropped);  // any window
  EXPECT_EQ(0, main.Count(kDropped));
}

TEST_F(GripPoints, ControlDoubleClickOnAPlateCornerSetsItsEdge) {
  CVectorArray outline;
  for (const CVector& d : {CVector(-1, -1, 0), CVector(1, -1, 0), CVector(1, 1, 0), CVector(-1, 1, 0)}) {
    outline.Add(Centre() + d);
  }
  CQzEttPlate* plate = model->AddPlate(-1, 0, outline, 0, 0.01, CVector(0.5, 0.5, 1.0), 0.0, "", 0, "", 0, 0);
  plate->SetSelection(1);
  ASSERT_EQ(1, grips->OnChangeSelectedMember(view.get()));
  const CPoint corner = PixelOf(Centre() + CVector(1, 1, 0));  // corner 2
  dialogs.Then(qz::DialogScript::Press(IDCANCEL));
  dialogs.Then([](qz::DialogDriver& d) {
    d.Select(3017, 2);  // fillet
    d.SetText(3018, "250");
    d.Press(IDOK);
  });
  view->OpenGLRenderStart();
  EXPECT_EQ(0, grips->OnLButtonDblClk(view.get(), MK_CONTROL, corner)) << "cancelled: the scan goes on";
  EXPECT_EQ(1, grips->OnLButtonDblClk(view.get(), MK_CONTROL, corner));
  view->OpenGLRenderEnd();
  EXPECT_DOUBLE_EQ(0.25, plate->GetAttribValue(2, 0));
  EXPECT_EQ(2, plate->GetAttribType(2));
  EXPECT_EQ(0, plate->GetAttribType(1)) << "only the corner clicked";
  EXPECT_EQ(CSetEdgeTypeDlg::IDD, static_cast<int>(dialogs.ShownDialogs().at(1).templateId));

  // The plate lost its last corner, then the plate itself: its stale grips open nothing.
  const CPoint last = PixelOf(Centre() + CVector(-1, 1, 0));  // corner 3
  plate->m_arrBase.RemoveAt(3);
  const size_t shown = dialogs.ShownDialogs().size();
  view->OpenGLRenderStart();
  EXPECT_EQ(0, grips->OnLButtonDblClk(view.get(), MK_CONTROL, last));
  ASSERT_EQ(1, model->DeleteEtt(plate, 1, 0, 1));
  for (UINT flags : {0u, static_cast<UINT>(MK_CONTROL)}) {
    EXPECT_EQ(0, grips->OnLButtonDblClk(view.get(), flags, corner));
    EXPECT_EQ(0, grips->m_bDialogShown);
  }
  view->OpenGLRenderEnd();
  EXPECT_EQ(shown, dialogs.ShownDialogs().size());
}

}  // namespace
