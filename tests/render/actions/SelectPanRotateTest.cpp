// The select, pan and rotate actions through the action fixture: click,
// window and crossing selection, the grip option, the pan's and rotate's
// steps and cursors.
#include <gtest/gtest.h>

#include "platform/win/Cursor.h"
#include "render/actions/QzActionPan.h"
#include "render/actions/QzActionRotateView.h"
#include "render/actions/QzActionSelect.h"
#include "render/actions/SnapPointManage.h"
#include "tests/support/ActionFixture.h"

namespace {

// Stands in for the select action's grip manager. The overrides count their calls and return 1
// without calling the base class, so no real grip work runs and the three counts show exactly
// which mouse events the action passed on.
class CountingGrips : public CSnapPointManage {
 public:
  // The comma expression counts first and then yields 1, whatever the count has reached.
  int OnChangeSelectedMember(CQzRenderWnd*) override { return ++changes, 1; }
  int OnLButtonDown(CQzRenderWnd*, UINT, CPoint) override { return ++presses, 1; }
  int OnMouseMove(CQzRenderWnd*, UINT, CPoint) override { return ++moves, 1; }
  int changes = 0, presses = 0, moves = 0;
};

// Adds a selection test to the action fixture. The selection is a map keyed by entity pointer, so
// an entity is selected when the map holds its pointer, whatever value is stored with it.
class SelectPanRotate : public qztest::ActionFixture {
 protected:
  bool Selected(CQzEntityObj* e) const {
    // Lookup needs a place for the value. Only its result, found or not, matters here.
    void* value = nullptr;
    return model->m_mapSelection.Lookup(e, value) != FALSE;
  }
};

TEST_F(SelectPanRotate, ANarrowDragSelectsByClickAtTheRelease) {
  AddSmallModel();
  const CPoint release = PixelOf(Centre() + CVector(0, -2, 0));  // on the first member
  // The box is 2 pixels wide and 50 high. Although tall, it counts as a click, and the pick is
  // made at the release point, which lies on the first member.
  Drag(CPoint(release.x - 2, release.y - 50), release);
  EXPECT_EQ(1, model->m_mapSelection.GetCount());
  EXPECT_TRUE(Selected(members[0]));
  EXPECT_EQ(0, view->GetAction(0)->m_nStep);
}

TEST_F(SelectPanRotate, WindowSelectionKeepsWhatLiesInsideCrossingWhatTheBoxTouches) {
  AddSmallModel();
  // A box around the plate that cuts across the first member's middle.
  const CPoint upperLeft = PixelOf(Centre() + CVector(-2.5, 2.5, 0));
  // The box runs from x = -2.5 to 0.5 and from y = -2.5 to 2.5 about the centre. The plate, from
  // (-2, 0) to (0, 2), lies wholly inside. The first member runs along y = -2 out to x = -3, so it
  // leaves the box on the left.
  const CPoint lowerRight = PixelOf(Centre() + CVector(0.5, -2.5, 0));
  Drag(upperLeft, lowerRight);
  EXPECT_TRUE(Selected(plate));
  EXPECT_FALSE(Selected(members[0])) << "only what lies wholly inside";
  // Without the reset, the plate selected by the window pass would still be there and the crossing
  // check on it would prove nothing.
  view->ResetSelection(1, 1, 1);
  // The same two corners in the opposite order: dragging from right to left makes it a crossing
  // selection.
  Drag(lowerRight, upperLeft);
  EXPECT_TRUE(Selected(plate));
  EXPECT_TRUE(Selected(members[0])) << "what the box crosses";
  EXPECT_FALSE(Selected(members[1]));
}

TEST_F(SelectPanRotate, TheGripOptionDecidesWhetherTheGripsSeeTheEvents) {
  auto* select = Action<CQzActionSelect>(0);
  // The old manager is deleted before its pointer is overwritten. The counting one then stays with
  // the action, and the test does not delete it.
  delete select->m_pSnapManage;
  auto* grips = new CountingGrips;
  select->m_pSnapManage = grips;
  // The loop variable is both the option's value and the expected count: with 0 the grips see no
  // event, with 1 they see one press, one move and one selection change.
  for (int option : {0, 1}) {
    SCOPED_TRACE(option);
    model->SetOption(option, 32);
    // Zeroed in each pass, as the checks below expect the calls of one pass and not a running sum.
    grips->changes = grips->presses = grips->moves = 0;
    // The handlers are called directly, not through window messages, so each count comes from
    // exactly one call.
    select->OnLButtonDown(view.get(), 0, 40, 50);
    EXPECT_EQ(1, select->m_nStep);
    select->OnMouseMove(view.get(), 0, 60, 70);
    // While the button is down, the zoom window holds the press point and the latest cursor
    // position as its two corners.
    EXPECT_EQ(CRect(40, 50, 60, 70), view->m_rcZoomWindow);
    select->OnLButtonUp(view.get(), 0, 60, 70);
    EXPECT_EQ(0, select->m_nStep);
    EXPECT_EQ(0, select->m_bPressed);
    EXPECT_EQ(option, grips->presses);
    EXPECT_EQ(option, grips->moves);
    EXPECT_EQ(option, grips->changes);
  }
  // The prompts are not cleared between the passes, so this also checks their order: the press
  // sets the text and the release empties it, the same with the option off and on.
  EXPECT_EQ((std::vector<std::string>{"Pick other side", "", "Pick other side", ""}), main.prompts);
}

TEST_F(SelectPanRotate, APanPressWhileDraggingChangesNothing) {
  auto* pan = Action<CQzActionPan>(3);
  ASSERT_TRUE(view->SetAction(3, 0, 1));
  pan->OnLButtonDown(view.get(), 0, 10, 10);
  EXPECT_EQ(1, pan->m_nStep);
  EXPECT_EQ(host.m_hWnd, GetCapture());
  // Taken after the first press, so whatever that press put on the stack is already counted and a
  // further entry must come from the second one.
  const int stacked = view->m_nZoomStackCount;
  // A null cursor serves as a marker: if the second press set a cursor, GetCursor would no longer
  // return null.
  SetCursor(nullptr);
  main.prompts.clear();
  pan->OnLButtonDown(view.get(), 0, 30, 40);
  EXPECT_EQ(1, pan->m_nStep);
  EXPECT_EQ(stacked, view->m_nZoomStackCount) << "no second zoom-stack entry";
  EXPECT_EQ(nullptr, GetCursor()) << "no step change, no cursor change";
  EXPECT_TRUE(main.prompts.empty());
  EXPECT_EQ(host.m_hWnd, GetCapture());
  // The ignored press must not spoil the pan: one release still frees the capture and returns to
  // action 0.
  pan->OnLButtonUp(view.get(), 0, 30, 40);
  EXPECT_EQ(0, view->GetActionTypeCur());
  EXPECT_EQ(nullptr, GetCapture());
}

TEST_F(SelectPanRotate, PanMovesTheViewByTheDragAndReturnsToActionZero) {
  ASSERT_TRUE(view->SetAction(3, 0, 1));
  const CVector grabbed = Centre() + CVector(1, 1, 0);
  const CPoint from = PixelOf(grabbed);
  // Window y grows downwards, so this drags 30 pixels to the right and 20 up.
  const CPoint to(from.x + 30, from.y - 20);
  Drag(from, to);
  // The drag has changed the view, so the camera is set again before the grabbed point is
  // projected. It must now lie under the release point, within one pixel for rounding.
  SetCamera();
  const CPoint now = PixelOf(grabbed);
  EXPECT_NEAR(to.x, now.x, 1);
  EXPECT_NEAR(to.y, now.y, 1);
  EXPECT_EQ(0, view->GetActionTypeCur());
}

TEST_F(SelectPanRotate, TheCursorOfEachStep) {
  // An action's number with the cursor ids expected at step 0 (idle) and step 1 (dragging).
  struct Case {
    LONG id;
    UINT idle, dragging;
  };
  for (const Case& c : {Case{3, 5013, 5014}, Case{4, 17008, 17009}}) {
    SCOPED_TRACE(c.id);
    CQzActionBase* action = view->GetAction(c.id);
    ASSERT_TRUE(view->SetAction(c.id, 0, 1));
    EXPECT_TRUE(action->OnSetCursor(view.get()));
    EXPECT_EQ(c.idle, qz::CursorId(GetCursor()));
    action->OnLButtonDown(view.get(), 0, 5, 5);
    EXPECT_EQ(1, action->m_nStep);
    EXPECT_TRUE(action->OnSetCursor(view.get()));
    EXPECT_EQ(c.dragging, qz::CursorId(GetCursor()));
    // With the cursor cleared, the next call shows both results for a step that has no cursor: it
    // returns FALSE and leaves the cursor alone.
    SetCursor(nullptr);
    action->m_nStep = 2;
    EXPECT_FALSE(action->OnSetCursor(view.get()));
    EXPECT_EQ(nullptr, GetCursor());
    // Ends the press made above before the loop sets the next action.
    action->OnLButtonUp(view.get(), 0, 5, 5);
  }
  // The pan's own step setter shows the cursor at once.
  auto* pan = Action<CQzActionPan>(3);
  // Unlike the cases above, no OnSetCursor call follows; the setter alone must change the cursor.
  pan->SetStepAndCursor(1);
  EXPECT_EQ(5014u, qz::CursorId(GetCursor()));
  // The pictures: 32 x 32 bitmaps of the library.
  for (UINT id : {5013u, 5014u, 17008u, 17009u}) {
    const void* bmp = nullptr;
    size_t size = 0;
    ASSERT_TRUE(qz::GetCursorPicture(LoadCursor(nullptr, MAKEINTRESOURCE(id)), nullptr, &bmp, &size)) << id;
    const auto* b = static_cast<const unsigned char*>(bmp);
    // The checks below read up to byte 23; 26 bytes take in the whole four-byte height field at
    // offset 22.
    ASSERT_GE(size, 26u);
    // In a bitmap file the 14-byte file header comes first, then the info header with the width at
    // its offset 4 and the height at 8, hence bytes 18 and 22. Both are little-endian, and the low
    // 16 bits are enough for 32.
    EXPECT_EQ(32, b[18] | b[19] << 8);
    EXPECT_EQ(32, b[22] | b[23] << 8);
  }
}

TEST_F(SelectPanRotate, RotateTakesAPressAtEveryStepAndTurnsTheView) {
  auto* rotate = Action<CQzActionRotateView>(4);
  ASSERT_TRUE(view->SetAction(4, 0, 1));
  // The step is set by hand to look like a drag in progress. The pan ignores a press in this
  // state, but the rotation takes it and captures the mouse again.
  rotate->m_nStep = 1;
  rotate->OnLButtonDown(view.get(), 0, 10, 10);
  EXPECT_EQ(1, rotate->m_nStep);
  EXPECT_EQ(host.m_hWnd, GetCapture()) << "a press while dragging still starts again";
  EXPECT_EQ(CPoint(10, 10), CQzActionBase::m_ptPress);
  rotate->OnMouseMove(view.get(), 0, 25, 12);
  // The press point is a static member of the action base class. As each move overwrites it, the
  // next move is measured from the last position and not from where the button went down.
  EXPECT_EQ(CPoint(25, 12), CQzActionBase::m_ptPress) << "the press point follows the drag";
  EXPECT_EQ(CPoint(25, 12), view->m_ptLastMouse);
  rotate->OnLButtonUp(view.get(), 0, 25, 12);
  EXPECT_EQ(0, view->GetActionTypeCur());
}

}  // namespace
