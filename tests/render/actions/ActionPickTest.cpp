// The action base and the common picking behaviour, driven through the
// action fixture: the middle button, Escape and the arrow keys, the wheel,
// the typed point, ortho tracking with the distance dialog, the rubber band
// in pixels and the grip selection check.
#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "platform/win/Controls.h"
#include "platform/win/Cursor.h"
#include "render/actions/QzActionRotateView.h"
#include "render/actions/QzActionSelect.h"
#include "render/actions/SnapPointManage.h"
#include "tests/support/ActionFixture.h"
#include "tests/support/SpotEntity.h"

namespace {

// An action with the base behaviour that records the button-up it gets.
class PlainAction : public CQzActionBase {
 public:
  // Counts first and then runs the base handler, so the action still behaves as a plain one.
  void OnMButtonUp(CQzRenderWnd* wnd, UINT flags, int x, int y) override {
    ++mButtonUps;
    CQzActionBase::OnMButtonUp(wnd, flags, x, y);
  }
  int mButtonUps = 0;
};

// The select action's grip manager, counting the calls it gets.
class CountingGrips : public CSnapPointManage {
 public:
  // The comma expression counts the call and returns 1. None of these overrides calls the base, so
  // no real grips are built or removed.
  int OnChangeSelectedMember(CQzRenderWnd*) override { return ++changes, 1; }
  int OnLButtonDown(CQzRenderWnd*, UINT, CPoint) override { return ++presses, 1; }
  void RemoveAllSnapData() override { ++removals; }
  int changes = 0, presses = 0, removals = 0;
};

class ActionPick : public qztest::ActionFixture {
 protected:
  // The action's own manager is deleted before its pointer is overwritten, since nothing else here
  // would free it. The caller only borrows the returned pointer to read the counters.
  CountingGrips* InstallCountingGrips() {
    auto* select = Action<CQzActionSelect>(0);
    delete select->m_pSnapManage;
    auto* grips = new CountingGrips;
    select->m_pSnapManage = grips;
    return grips;
  }
  static bool Near(const CVector& a, const CVector& b, double tolerance) { return (a - b).GetLength() <= tolerance; }
};

TEST_F(ActionPick, TheFixtureLooksDownOnTheCentre) {
  EXPECT_EQ(CPoint(kWidth / 2, kHeight / 2), PixelOf(Centre()));
  // The scale is 20 pixels to a model unit, so an offset of 1 and 2 lands 20 pixels right and 40
  // up.
  EXPECT_EQ(CPoint(kWidth / 2 + 20, kHeight / 2 - 40), PixelOf(Centre() + CVector(1, 2, 0)));  // rows count down
  const CVector back = ModelAt(CPoint(kWidth / 2 + 20, kHeight / 2 - 40));
  EXPECT_NEAR(101.0, back.x, 1e-5);  // Mesa keeps its matrices in floats
  EXPECT_NEAR(202.0, back.y, 1e-5);
}

TEST_F(ActionPick, MiddleButtonWithControlRotatesClearsTheSelectionAndComesBack) {
  AddSmallModel();
  auto* plain = Replace(1, new PlainAction);
  ASSERT_TRUE(view->SetAction(1, 0, 0));
  // One selected member, so that the cleared selection below is a real change.
  model->m_mapSelection.SetAt(members[0], members[0]);
  const CPoint at = PixelOf(Centre());
  MButtonDown(at, MK_CONTROL);
  // With Control held the middle button starts action 4, the rotation; without it, action 3, the
  // pan.
  EXPECT_EQ(4, view->GetActionTypeCur());
  EXPECT_EQ(1, view->GetAction(4)->m_nStep);
  EXPECT_EQ(0, model->m_mapSelection.GetCount());
  EXPECT_EQ(host.m_hWnd, GetCapture());
  MButtonUp(at);
  EXPECT_EQ(1, view->GetActionTypeCur());
  EXPECT_EQ(1, plain->mButtonUps) << "the restored action gets the same button-up";
  EXPECT_EQ(1, CQzActionBase::m_bHover);
}

TEST_F(ActionPick, TheMiddleButtonSwitchesToPanOrRotateAndBack) {
  auto* plain = Replace(1, new PlainAction);
  ASSERT_TRUE(view->SetAction(1, 0, 0));
  for (UINT flags : {0u, static_cast<UINT>(MK_CONTROL)}) {
    SCOPED_TRACE(flags);
    // Any value but 0 will do; it makes the clearing by the button press visible.
    model->m_dwGripFirstHandle = 7;
    plain->OnMButtonDown(view.get(), flags, 10, 20);
    const LONG target = flags != 0 ? 4 : 3;
    EXPECT_EQ(target, view->GetActionTypeCur());
    EXPECT_EQ(1, view->GetAction(target)->m_nStep);
    EXPECT_EQ(0, CQzActionBase::m_bHover);
    // The interrupted action's number is kept here, and the button-up further down uses it to
    // return to action 1.
    EXPECT_EQ(1, CQzActionBase::m_nRememberAction);
    EXPECT_EQ(0u, model->m_dwGripFirstHandle) << "the grip snapshot is cleared";
    EXPECT_EQ(host.m_hWnd, GetCapture());
    // The button-up goes to the temporary action, which gives the mouse capture back and switches
    // hovering on again.
    view->GetAction(target)->OnMButtonUp(view.get(), 0, 10, 20);
    EXPECT_EQ(1, view->GetActionTypeCur());
    EXPECT_EQ(1, CQzActionBase::m_bHover);
    EXPECT_EQ(nullptr, GetCapture());
  }
}

TEST_F(ActionPick, EscapeAndTheArrowKeysReturnToActionZero) {
  for (UINT key : {static_cast<UINT>(VK_ESCAPE), static_cast<UINT>(VK_LEFT), static_cast<UINT>(VK_DOWN)}) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(view->SetAction(1, 0, 1));
    view->m_vCurPoint = CVector(1, 2, 3);
    view->m_bFirstPoint = 1;
    // A saved snap mode other than 0 is put back as the current mode and then cleared, so 0 stands
    // for nothing saved.
    view->m_nOsnapModeSaved = 0x21;
    view->m_nOsnapOnlyMode = 4;
    view->GetAction(1)->m_bOrtho = 1;
    main.prompts.clear();
    view->GetAction(1)->OnKeyDown(view.get(), key, 1, 0);
    EXPECT_EQ(0, view->GetActionTypeCur());
    EXPECT_EQ(std::vector<std::string>{""}, main.prompts);
    EXPECT_EQ(0, view->GetAction(1)->m_bOrtho);
    EXPECT_EQ(0x21, view->m_nOsnapMode);
    EXPECT_EQ(0, view->m_nOsnapModeSaved);
    EXPECT_EQ(0, view->m_nOsnapOnlyMode);
    // The current point becomes both the base point and the cursor's model point, so a later
    // rubber band starts from there.
    EXPECT_TRUE(view->m_vBasePoint == CVector(1, 2, 3));
    EXPECT_TRUE(CQzActionBase::m_vCursorModel == CVector(1, 2, 3));
    EXPECT_EQ(0, view->m_bFirstPoint);
  }
  // Another key does nothing; without a saved mode the mode stays.
  ASSERT_TRUE(view->SetAction(1, 0, 1));
  // No mode is saved at this point, so Escape must leave 0x5 alone and not overwrite it with 0.
  view->m_nOsnapMode = 0x5;
  view->GetAction(1)->OnKeyDown(view.get(), 'A', 1, 0);
  EXPECT_EQ(1, view->GetActionTypeCur());
  view->GetAction(1)->OnKeyDown(view.get(), VK_ESCAPE, 1, 0);
  EXPECT_EQ(0x5, view->m_nOsnapMode);
}

TEST_F(ActionPick, EscapeThroughTheViewClearsThePrompt) {
  ASSERT_TRUE(view->SetAction(1, 0, 1));
  main.prompts.clear();
  // Takes the route through the view's own key handling, where the test above calls the action
  // directly.
  Key(VK_ESCAPE);
  EXPECT_EQ(0, view->GetActionTypeCur());
  EXPECT_EQ(std::vector<std::string>{""}, main.prompts);
}

TEST_F(ActionPick, InitActionResetsThePickingState) {
  // The current point is not reset: it is carried over as the base point. Hover markers go to -1,
  // because 0 would not say none, and the pick counts go to 0.
  view->m_vCurPoint = CVector(4, 5, 6);
  view->m_bFirstPoint = 1;
  view->m_nHoverMarker[0] = view->m_nHoverMarker[1] = 3;
  view->m_nPickCount[0] = view->m_nPickCount[1] = 2;
  view->GetAction(1)->InitAction(view.get());
  EXPECT_TRUE(view->m_vBasePoint == CVector(4, 5, 6));
  EXPECT_EQ(0, view->m_bFirstPoint);
  EXPECT_EQ(-1, view->m_nHoverMarker[0]);
  EXPECT_EQ(-1, view->m_nHoverMarker[1]);
  EXPECT_EQ(0, view->m_nPickCount[0]);
  EXPECT_EQ(0, view->m_nPickCount[1]);
}

TEST_F(ActionPick, TheWheelZoomsByDeltaOver120Times011) {
  struct Case {
    short delta;
    double factor;
  };
  const double left = view->m_dOrthoLeft, right = view->m_dOrthoRight;
  const double bottom = view->m_dOrthoBottom, top = view->m_dOrthoTop;
  // The factor is delta / 120 * 0.11, so 240 gives 0.22 and shrinks the visible width to 0.78 of
  // itself, while -120 widens it to 1.11. The 60 shows that half a notch counts and is not rounded
  // away by integer division.
  for (const Case& c : {Case{240, 0.22}, Case{-120, -0.11}, Case{60, 0.055}}) {
    SCOPED_TRACE(c.delta);
    view->m_dOrthoLeft = left;  // each case from the fixture's camera
    view->m_dOrthoRight = right;
    view->m_dOrthoBottom = bottom;
    view->m_dOrthoTop = top;
    SetCamera();
    Wheel(c.delta, PixelOf(Centre()));
    EXPECT_NEAR(1.0 - c.factor, (view->m_dOrthoRight - view->m_dOrthoLeft) / (right - left), 0.01);
  }
}

TEST_F(ActionPick, ATypedPointIsTakenOnlyFromTheCommandLine) {
  AddSmallModel();
  CQzActionBase* action = view->GetAction(1);
  // The typed point is kept in model coordinates, while the picked point is relative to the
  // centre, so the expected result is (1, 2, 0).
  action->m_vLastPoint = Centre() + CVector(1, 2, 0);
  // The cursor on a member's end, where a snap would land.
  CPoint cursor = PixelOf(members[0]->GetPosStt(0, 0));
  // PickPoint works in the view's GL context, so each direct call in these tests stands between
  // OpenGLRenderStart and OpenGLRenderEnd.
  view->OpenGLRenderStart();
  EXPECT_EQ(1, action->PickPoint(view.get(), view->m_vBasePoint, cursor, 0, 0xFFFF, 1));
  view->OpenGLRenderEnd();
  EXPECT_TRUE(Near(CVector(1, 2, 0), view->m_vBasePoint, 1e-9)) << "the last point less the centre, not snapped";
  EXPECT_EQ(PixelOf(Centre() + CVector(1, 2, 0)), CQzActionBase::m_ptPress);
  EXPECT_EQ(1, view->m_bFirstPoint);
  EXPECT_TRUE(CQzActionBase::m_vCursorModel == view->m_vBasePoint);

  // Any other flags: the typed point is never taken.
  CPoint empty(10, 10);
  view->OpenGLRenderStart();
  // 0xFFFE differs from the command line's 0xFFFF by one bit, so the flags have to match as a
  // whole. The pick returns 0 for no snap, yet the point under the cursor is still stored.
  const int got = action->PickPoint(view.get(), view->m_vBasePoint, empty, 0, 0xFFFE, 1);
  view->OpenGLRenderEnd();
  EXPECT_EQ(0, got) << "nothing to snap to there";
  const CVector under = ModelAt(CPoint(10, 10)) - Centre();
  EXPECT_NEAR(under.x, view->m_vBasePoint.x, 1e-9);
  EXPECT_NEAR(under.y, view->m_vBasePoint.y, 1e-9);
}

TEST_F(ActionPick, OrthoTrackingWithTheDistanceDialog) {
  CQzActionBase* action = view->GetAction(1);
  view->m_nVHDraw = 1;
  struct Case {
    const char* name;
    const char* typed;  // null: the proposed value accepted
    double distance;    // metres from the base, -1: the tracked point itself
  };
  for (const Case& c : {Case{"accepted", nullptr, -1.0}, Case{"typed", "1500", 1.5}}) {
    SCOPED_TRACE(c.name);
    CPoint first = PixelOf(Centre());
    view->OpenGLRenderStart();
    // The first pick sets the base that the second one is tracked from, and turns ortho on for the
    // action.
    action->PickPoint(view.get(), view->m_vBasePoint, first, 0, 0, 2);
    view->OpenGLRenderEnd();
    EXPECT_EQ(1, action->m_bOrtho);
    const CVector base = view->m_vBasePoint;
    // Queued before the second pick, because the dialog opens and is answered inside that
    // PickPoint call. Without typed text, OK accepts the proposed value.
    dialogs.Then([&c](qz::DialogDriver& d) {
      if (c.typed != nullptr) d.SetText(3011, c.typed);
      d.Press(IDOK);
    });
    // An offset of 2.0 by 0.3 lies closer to the x axis, so tracking drops the 0.3.
    CPoint second = PixelOf(Centre() + CVector(2.0, 0.3, 0));  // nearer the x axis line
    view->OpenGLRenderStart();
    // Asked for ahead of the pick, to have the tracked point on its own before the dialog's
    // distance can replace it.
    const CVector tracked = view->GetVHNearPoint(second, 1);
    EXPECT_EQ(1, action->PickPoint(view.get(), view->m_vCurPoint, second, 1, 0, 2));
    view->OpenGLRenderEnd();
    qz::DialogScript::Shown shown = dialogs.ShownDialogs().back();
    char proposed[64];
    // The dialog works in millimetres and the model in metres, hence the factor 1000; a typed 1500
    // becomes a distance of 1.5. Only the length changes, the direction stays that of the tracked
    // point.
    std::snprintf(proposed, sizeof proposed, "%.5f", (tracked - base).GetLength() * 1000.0);
    EXPECT_EQ(proposed, shown.texts[3011]);
    if (c.distance < 0) {
      EXPECT_TRUE(Near(tracked, view->m_vCurPoint, 5e-6));
    } else {
      EXPECT_NEAR(c.distance, (view->m_vCurPoint - base).GetLength(), 1e-9);
      EXPECT_TRUE(Near((tracked - base).Unit(), (view->m_vCurPoint - base).Unit(), 1e-9));
    }
  }
}

TEST_F(ActionPick, ACancelledDistanceDialogFailsThePickAndChangesNothing) {
  CQzActionBase* action = view->GetAction(1);
  view->m_nVHDraw = 1;
  view->m_vBasePoint = CVector(-1, 0, 0);
  // Recognisable values in each output, so that a partial update before the cancel would show.
  view->m_vCurPoint = CVector(7, 7, 7);
  view->m_bFirstPoint = 1;
  CQzActionBase::m_ptPress = CPoint(3, 4);
  dialogs.Then(qz::DialogScript::Press(IDCANCEL));
  CPoint cursor = PixelOf(Centre() + CVector(2, 0.3, 0));
  // The cursor goes in as a variable the pick can change, so its value is kept for the comparison.
  const CPoint before = cursor;
  view->OpenGLRenderStart();
  EXPECT_EQ(0, action->PickPoint(view.get(), view->m_vCurPoint, cursor, 1, 0, 2));
  view->OpenGLRenderEnd();
  ASSERT_EQ(1u, dialogs.ShownDialogs().size());
  EXPECT_EQ(2008u, dialogs.ShownDialogs()[0].templateId);
  EXPECT_TRUE(view->m_vCurPoint == CVector(7, 7, 7));
  EXPECT_EQ(before, cursor);
  EXPECT_EQ(CPoint(3, 4), CQzActionBase::m_ptPress);
  EXPECT_EQ(1, view->m_bFirstPoint);
}

// The pixels of the view's buffer, read in its context.
std::vector<unsigned char> ReadPixels(CQzRenderWnd& v, int width, int height) {
  std::vector<unsigned char> rgba(static_cast<size_t>(width) * height * 4);
  v.OpenGLRenderStart();
  glReadBuffer(GL_FRONT);
  // Four bytes a pixel make each row a multiple of 4, so GL's default pack alignment adds no
  // padding and the buffer size fits exactly.
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  v.OpenGLRenderEnd();
  return rgba;
}

// Counts pixels and not bytes, and leaves alpha out. Both buffers must have the same size, since
// the loop is bounded by the first.
int Differing(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
  int n = 0;
  for (size_t i = 0; i < a.size(); i += 4) n += (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) ? 1 : 0;
  return n;
}

TEST_F(ActionPick, TheRubberBandInvertsAndASecondDrawRestores) {
  view->Render();
  SetCamera();
  const std::vector<unsigned char> before = ReadPixels(*view, kWidth, kHeight);
  CQzActionBase* action = view->GetAction(1);
  action->m_nStep = 1;
  view->m_vBasePoint = CVector(-2, 0, 0);
  CQzActionBase::m_vCursorModel = CVector(2, 0, 0);  // 80 pixels along the middle row
  view->OpenGLRenderStart();
  action->RedrawRubberBand(view.get(), 1);
  view->OpenGLRenderEnd();
  const std::vector<unsigned char> once = ReadPixels(*view, kWidth, kHeight);
  // The band is 80 pixels long; 70 leaves some room for how the line's ends are drawn.
  EXPECT_GE(Differing(before, once), 70);
  // In the middle column, the band's row holds the inverse of the background.
  bool inverted = false;
  // Rasterising may put the line a row off the middle, so five rows are searched for the inverted
  // pixel.
  for (int row = kHeight / 2 - 2; row <= kHeight / 2 + 2; ++row) {
    const size_t at = (static_cast<size_t>(row) * kWidth + kWidth / 2) * 4;
    inverted = inverted || (once[at] == 255 - before[at] && once[at + 1] == 255 - before[at + 1]);
  }
  EXPECT_TRUE(inverted) << "inverted, not painted";
  view->OpenGLRenderStart();
  // Nothing may change the band's end points between the two calls: inverting the same pixels
  // twice gives 255 - (255 - x) = x, while a moved band would leave a trace.
  action->RedrawRubberBand(view.get(), 1);
  view->OpenGLRenderEnd();
  EXPECT_EQ(0, Differing(before, ReadPixels(*view, kWidth, kHeight)));
}

TEST_F(ActionPick, WithRealTimeSnapModeZeroTheSnapHandlerDrawsNothing) {
  AddSmallModel();
  view->Render();
  SetCamera();
  const std::vector<unsigned char> before = ReadPixels(*view, kWidth, kHeight);
  view->m_nOsnapMode = 0;
  // The cursor is put on a member's end, where a snap would be found, so only mode 0 can explain
  // an unchanged picture.
  SetCursorPos(kScreenX + PixelOf(members[0]->GetPosStt(0, 0)).x, kScreenY + PixelOf(members[0]->GetPosStt(0, 0)).y);
  // Counted beforehand, because rendering and setup may already have sent this message.
  const int sent = main.Count(WM_USER + 10);
  view->OpenGLRenderStart();
  view->GetAction(1)->OnRealTimeSnap(view.get());
  view->OpenGLRenderEnd();
  EXPECT_EQ(0, Differing(before, ReadPixels(*view, kWidth, kHeight)));
  EXPECT_EQ(sent, main.Count(WM_USER + 10)) << "not even the host is told";
}

TEST_F(ActionPick, TheGripsAreRefreshedOncePerChangeOfFirstEntityOrCount) {
  AddSmallModel();
  CountingGrips* grips = InstallCountingGrips();
  CQzActionBase* action = view->GetAction(1);
  action->CheckGripSelection(view.get());
  EXPECT_EQ(0, grips->changes) << "empty and remembered as empty";
  model->m_mapSelection.SetAt(members[0], members[0]);
  action->CheckGripSelection(view.get());
  // The second check sees the same first entity and the same count, so it must not refresh the
  // grips again.
  action->CheckGripSelection(view.get());
  EXPECT_EQ(1, grips->changes);
  // The count goes from 1 to 2, which is enough for a refresh whichever entity comes first in the
  // map.
  model->m_mapSelection.SetAt(plate, plate);
  action->CheckGripSelection(view.get());
  EXPECT_EQ(2, grips->changes);
  model->m_mapSelection.RemoveAll();
  action->CheckGripSelection(view.get());
  EXPECT_EQ(3, grips->changes);

  // A freed entity and a new one in the same memory: same address, new handle.
  alignas(qztest::SpotEntity) unsigned char memory[sizeof(qztest::SpotEntity)];
  auto* first = new (memory) qztest::SpotEntity(model, Centre());
  model->AddEtt(first, 0, 0);
  model->m_mapSelection.SetAt(first, first);
  action->CheckGripSelection(view.get());
  EXPECT_EQ(4, grips->changes);
  // No grip check runs between this removal and the second entity's selection, so the empty state
  // goes unseen. Address and count then match the remembered ones, and the handle alone gives the
  // change away.
  model->DeleteEtt(first, 1, 0, 0);  // out of the model and the selection, not freed
  // The memory is on the stack, so the destructor is called by hand, after the model has let go of
  // the entity.
  first->~SpotEntity();
  auto* second = new (memory) qztest::SpotEntity(model, Centre());
  model->AddEtt(second, 0, 0);
  model->m_mapSelection.SetAt(second, second);
  ASSERT_EQ(static_cast<void*>(first), static_cast<void*>(second));
  action->CheckGripSelection(view.get());
  EXPECT_EQ(5, grips->changes);
  model->DeleteEtt(second, 1, 0, 0);
  second->~SpotEntity();
}

TEST_F(ActionPick, TheViewsGripCallPoints) {
  CountingGrips* grips = InstallCountingGrips();
  // The first two arguments stay at 1, so the third alone decides whether the grips are removed.
  view->ResetSelection(1, 1, 0);
  EXPECT_EQ(0, grips->removals);
  view->ResetSelection(1, 1, 1);
  EXPECT_EQ(1, grips->removals);
  const int selected = 1;
  // Property 100, the selected state, has to tell the grips of the change; 101 with the same value
  // must not.
  view->SetAllObjectProperty(100, &selected);
  EXPECT_EQ(1, grips->changes);
  view->SetAllObjectProperty(101, &selected);
  EXPECT_EQ(1, grips->changes);
}

TEST_F(ActionPick, AnUndoOfAOneNodeMoveDropsTheGrips) {
  AddSmallModel();
  CountingGrips* grips = InstallCountingGrips();
  // Only the record of a move is added, from the member's start to one unit along y; the member
  // itself is not moved. Undoing that record is what must drop the grips.
  model->AddHistory_ActionOneNode(members[0]->m_nHandle, members[0]->GetPosStt(0, 0),
                                  members[0]->GetPosStt(0, 0) + CVector(0, 1, 0), 1);
  view->OnUnDo(0);
  EXPECT_EQ(1, grips->removals);
}

}  // namespace
