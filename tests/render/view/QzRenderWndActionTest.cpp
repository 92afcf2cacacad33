// SetAction and the action table: the refused member insertion without a
// section, a switch without init or step observed through a test action,
// the ids that have no action, and the ortho flag SetVHDraw gives the
// current action.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/win/MessageBox.h"
#include "render/actions/QzActionBase.h"
#include "render/actions/QzActionInsertArcBeam.h"
#include "render/actions/QzActionPickPointOffset.h"
#include "render/actions/QzActionRotateBeta.h"
#include "render/actions/QzActionSelect.h"
#include "render/actions/QzActionSelectMembers.h"
#include "render/actions/QzActionZoom.h"
#include "tests/render/support/ViewHost.h"

namespace {

using qztest::CountedModel;
using qztest::HostWindow;
using qztest::OpenView;

// An action that records the calls SetAction makes, and whether the view's
// context was current during them.
class RecordingAction : public CQzActionBase {
 public:
  // The base version is not called here, whereas SetStep does call it, so m_nStep still follows
  // the steps given. The context is noted during the call because SetAction may have released it
  // by the time a test looks.
  void InitAction(CQzRenderWnd* wnd) override {
    calls.push_back("InitAction");
    view = wnd;
    current = wglGetCurrentContext();
  }
  void SetStep(int step, CString prompt) override {
    calls.push_back("SetStep " + std::to_string(step) + " '" + std::string(prompt) + "'");
    CQzActionBase::SetStep(step, prompt);
  }
  std::vector<std::string> calls;
  CQzRenderWnd* view = nullptr;
  HGLRC current = nullptr;
};

class ViewActions : public ::testing::Test {
 protected:
  void SetUp() override {
    model = new CountedModel;
    view = OpenView(model, window);
    ASSERT_EQ(0, view->m_nViewIndex);
    // Opening the view may already have sent messages; clearing them lets the tests count from
    // zero.
    window.messages.clear();
  }
  void TearDown() override { view.reset(); }

  // Puts the recording action in the place of id's action.
  RecordingAction* Replace(WORD id) {
    // The map stores bare pointers, so the old action is deleted before its entry is overwritten.
    delete view->GetAction(id);
    auto* action = new RecordingAction;
    view->m_mapAction.SetAt(id, action);
    return action;
  }

  HostWindow window;
  CountedModel* model = nullptr;
  std::unique_ptr<CQzRenderWnd> view;
};

TEST_F(ViewActions, TheTableHoldsOneActionOfEachClassById) {
  // Ids 0 to 36 are 37 values, less the unused 16 and 28.
  EXPECT_EQ(35, view->m_mapAction.GetCount());
  EXPECT_EQ(0, view->GetActionTypeCur());
  for (LONG id = 0; id <= 36; ++id) {
    EXPECT_EQ(id != 16 && id != 28, view->GetAction(id) != nullptr) << id;
  }
  EXPECT_NE(nullptr, dynamic_cast<CQzActionSelect*>(view->GetAction(0)));
  EXPECT_NE(nullptr, dynamic_cast<CQzActionZoom*>(view->GetAction(2)));
  EXPECT_NE(nullptr, dynamic_cast<CQzActionInsertBeam*>(view->GetAction(7))) << "id 7 derives id 6";
  EXPECT_NE(nullptr, dynamic_cast<CQzActionSelect*>(view->GetAction(22))) << "id 22 derives id 0";
  EXPECT_NE(nullptr, dynamic_cast<CQzActionPickPoint*>(view->GetAction(23))) << "id 23 derives id 20";
  EXPECT_NE(nullptr, dynamic_cast<CQzActionRotateMember*>(view->GetAction(30))) << "id 30 derives id 10";
  // The inheritance runs one way: id 7 passes as id 6's class, but id 6 must not be an arc beam.
  EXPECT_EQ(nullptr, dynamic_cast<CQzActionInsertArcBeam*>(view->GetAction(6)));
}

TEST_F(ViewActions, MemberInsertionIsRefusedWithoutASection) {
  // -1 in m_nCurAction means that no section is chosen; setting it to 0 further down lifts the
  // refusal.
  ASSERT_EQ(-1, model->m_nCurAction);
  RecordingAction* insert = Replace(6);
  qz::MessageBoxScript boxes;
  view->OpenGLRenderStart();  // an outer bracket: the refusal must leave its count
  for (LONG id : {6, 7}) EXPECT_FALSE(view->SetAction(id, 0, 1)) << id;
  // Still the single outer bracket after two refusals, so neither left a start or an end unpaired.
  EXPECT_EQ(1, model->m_View[0].m_nGLCount);
  view->OpenGLRenderEnd();
  EXPECT_EQ(0, model->m_View[0].m_nGLCount);
  EXPECT_EQ(0, view->GetActionTypeCur());
  EXPECT_TRUE(insert->calls.empty());
  EXPECT_EQ(0, window.Count(WM_SETCURSOR));
  ASSERT_EQ(2u, boxes.Shown().size());
  for (const qz::MessageBoxRequest& box : boxes.Shown()) {
    EXPECT_EQ("Select Section First !!", box.text);
    EXPECT_EQ(static_cast<UINT>(MB_ICONWARNING), box.type & MB_ICONMASK);
  }

  model->m_nCurAction = 0;  // a section is chosen
  EXPECT_TRUE(view->SetAction(6, 0, 1));
  EXPECT_EQ(6, view->GetActionTypeCur());
  // The second argument of SetAction arrives as the step, with an empty prompt, and a third
  // argument of 1 adds InitAction ahead of it.
  EXPECT_EQ((std::vector<std::string>{"InitAction", "SetStep 0 ''"}), insert->calls);
  EXPECT_EQ(2u, boxes.Shown().size());
}

TEST_F(ViewActions, ASwitchWithoutInitOrStep) {
  RecordingAction* zoom = Replace(2);
  // A step of 5 and a switch to action 3 are set up first, so that an untouched step and the
  // recorded previous action can both be recognised.
  zoom->m_nStep = 5;
  ASSERT_TRUE(view->SetAction(3, -1, 0));
  window.messages.clear();
  EXPECT_TRUE(view->SetAction(2, -1, 0));
  EXPECT_EQ(2, view->GetActionTypeCur());
  EXPECT_TRUE(zoom->calls.empty()) << "no InitAction, no SetStep";
  EXPECT_EQ(5, zoom->m_nStep);
  EXPECT_EQ(3, zoom->m_nPrevActionType);
  ASSERT_EQ(1, window.Count(WM_SETCURSOR));
  for (const qztest::WindowMessage& m : window.messages) {
    if (m.message != WM_SETCURSOR) continue;
    // The message carries no window or hit-test data; it merely prompts the view's window to
    // choose its cursor again.
    EXPECT_EQ(0u, m.wParam);
    EXPECT_EQ(0, m.lParam);
  }
  EXPECT_EQ(window.m_hWnd, GetFocus());
  EXPECT_EQ(0, model->m_View[0].m_nGLCount);

  // With init and a step: both, inside the view's bracket.
  EXPECT_TRUE(view->SetAction(2, 4, 1));
  EXPECT_EQ((std::vector<std::string>{"InitAction", "SetStep 4 ''"}), zoom->calls);
  EXPECT_EQ(view.get(), zoom->view);
  EXPECT_EQ(model->m_View[0].m_hRC, zoom->current);
  // Action 2 was already current, so it is recorded as its own predecessor.
  EXPECT_EQ(2, zoom->m_nPrevActionType);
  EXPECT_EQ(4, zoom->m_nStep);
}

TEST_F(ViewActions, IdsWithoutAnActionAreRefused) {
  // Starting from action 4 instead of the default 0 makes an unwanted reset visible.
  ASSERT_TRUE(view->SetAction(4, -1, 0));
  window.messages.clear();
  qz::MessageBoxScript boxes;
  // Covers negative ids, the two gaps, and ids past the end. 0x10002 cut to 16 bits would be 2, an
  // existing action, so the full value has to be checked.
  for (LONG id : {-1L, -100L, 16L, 28L, 37L, 1000L, 0x10000L + 2}) {
    EXPECT_FALSE(view->SetAction(id, 0, 1)) << id;
    EXPECT_EQ(nullptr, view->GetAction(id)) << id;
  }
  EXPECT_EQ(4, view->GetActionTypeCur());
  EXPECT_TRUE(window.messages.empty());
  // Unlike member insertion without a section, these refusals are silent.
  EXPECT_TRUE(boxes.Shown().empty());
  EXPECT_EQ(0, model->m_View[0].m_nGLCount);
}

TEST_F(ViewActions, SetVHDrawGivesTheCurrentActionTheOrthoFlagWithAFirstPoint) {
  CQzActionBase* select = view->GetAction(0);
  view->SetVHDraw(1);
  EXPECT_EQ(1, view->GetVHDraw());
  EXPECT_EQ(0, select->m_bOrtho) << "no first point yet";
  // The flag reaches the action only when SetVHDraw is called with a first point set, so the call
  // is repeated with another value.
  view->m_bFirstPoint = 1;
  view->SetVHDraw(2);
  EXPECT_EQ(2, view->GetVHDraw());
  EXPECT_EQ(1, select->m_bOrtho);
  EXPECT_EQ(0, view->GetAction(1)->m_bOrtho) << "only the current action";
}

}  // namespace
