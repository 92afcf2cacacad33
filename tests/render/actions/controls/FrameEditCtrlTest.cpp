// The command line: typed points clicked into the current action, command
// words posted to the view window, the keys and the clipboard keys.
#include "render/actions/controls/FrameEditCtrl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/win/Controls.h"
#include "platform/win/EditControls.h"
#include "platform/win/Input.h"
#include "platform/win/Message.h"
#include "platform/win/MessageBox.h"
#include "render/actions/QzActionPickPoint.h"
#include "tests/support/ActionFixture.h"

namespace {

// Drives the command line through a real edit control that the tested object has subclassed:
// characters and keys are sent to the window, and the effects are read back from the view, the
// host's message log and the edit's text. A typed point ends as a click in the view's current
// action, so the point pick, number 20, is made current first. A typed word ends as a posted
// message, which shows up only after the queue has been pumped. The split of a text into fields is
// tested without a window.
class FrameEditCtrlTest : public qztest::ActionFixture {
 protected:
  void SetUp() override {
    ActionFixture::SetUp();
    edit = qz::CreateControlWindow("Edit", "", WS_VISIBLE | ES_AUTOHSCROLL, RECT{10, 200, 210, 220}, main.m_hWnd, 9);
    line = std::make_unique<CFrameEditCtrl>();
    ASSERT_TRUE(line->SubclassWindow(edit));
    line->Init();
    line->SetMode(2);
    line->AddSearchString("MOVE", 5);
    line->AddSearchString("COPY", 7);
    line->m_pRenderWnd = view.get();
    ASSERT_TRUE(view->SetAction(20, -1, 1));
    SetCursorPos(kScreenX + 20, kScreenY + 30);
  }
  // The control object goes while its window still exists, and the edit goes before the fixture
  // takes down its parent.
  void TearDown() override {
    line.reset();
    ::DestroyWindow(edit);
    ActionFixture::TearDown();
  }
  void Type(const std::string& text) {
    // The cast keeps a byte of 0x80 or more from being sign-extended into a huge WPARAM.
    for (char c : text) ::SendMessageA(edit, WM_CHAR, static_cast<unsigned char>(c), 0);
  }
  void Press(UINT key) { ::SendMessageA(edit, WM_KEYDOWN, key, 0); }
  std::string Text() const { return qz::WindowText(edit); }
  // Posted commands reach the log only through the pump. The log is not emptied here, so a later
  // call returns the earlier keys as well.
  std::vector<WPARAM> Commands() {
    while (qz::PumpMessages() > 0) {
    }
    std::vector<WPARAM> keys;
    for (const qztest::ActionMessage& m : host.messages) {
      if (m.message == CFrameEditCtrl::kCommandMessage) keys.push_back(m.wParam);
    }
    return keys;
  }

  HWND edit = nullptr;
  std::unique_ptr<CFrameEditCtrl> line;
};

TEST_F(FrameEditCtrlTest, TypedPointsClickTheCurrentAction) {
  struct Case {
    const char* typed;
    UINT key;
    CVector before;  // the view's base point before (view coordinates)
    CVector model;   // the clicked model point
  };
  // Typed numbers are thousandths of a model unit: "1000,2000,0" clicks (1, 2, 0). With "@" they
  // are added to the base point, so 500 from (1, 1, 0) gives (1.5, 1, 0) about the centre. A field
  // that is no number counts as 0, as the x in the last case.
  const Case cases[] = {
      {"1000,2000,0", VK_RETURN, CVector(), CVector(1, 2, 0)},
      {" -250 ", VK_SPACE, CVector(), CVector(-0.25, 0, 0)},
      {"@500,0,0", VK_RETURN, CVector(1, 1, 0), Centre() + CVector(1.5, 1, 0)},
      {"@,,1000", VK_RETURN, CVector(1, 1, 0), Centre() + CVector(2, 1, 0)},  // empty fields dropped: x
      {"1000,x,3000", VK_RETURN, CVector(), CVector(1, 0, 3)},
  };
  auto* pick = Action<CQzActionPickPoint>(20);
  // Types the case into the pick action and checks the point it clicked.
  auto run = [&](const Case& c) {
    ASSERT_TRUE(view->SetAction(20, -1, 1));
    // Set after SetAction and before typing, because "@" starts from this point and the click then
    // overwrites it.
    view->m_vBasePoint = c.before;
    Type(c.typed);
    Press(c.key);
    EXPECT_NEAR(0.0, (view->m_vBasePoint - ViewPoint(c.model)).GetLength(), 1e-9);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    run(c);
    EXPECT_EQ(1, pick->m_bDone);
    EXPECT_EQ(0, view->GetActionTypeCur()) << "the release came too";
    EXPECT_EQ("", Text());
  }
  // A user system a quarter turn about z at (101, 201, 0): the typed numbers
  // are its coordinates, and "@" goes along its axes.
  QZ_3DVIEW_OPTION& record = model->m_View[view->m_nViewIndex];
  record.m_bUCS = TRUE;
  record.m_vUCSOrigin = CVector(101, 201, 0);
  record.m_vUCSAxisX = CVector(0, 1, 0);
  record.m_vUCSAxisY = CVector(-1, 0, 0);
  // Origin (101, 201, 0) plus 1 along (0, 1, 0) plus 2 along (-1, 0, 0) gives (99, 202, 0). The
  // relative 0.5 goes along the user's x axis, which is the model's y, so (1, 1, 0) becomes (1,
  // 1.5, 0).
  const Case user[] = {
      {"1000,2000,0", VK_RETURN, CVector(), CVector(99, 202, 0)},
      {"@500,0,0", VK_RETURN, CVector(1, 1, 0), Centre() + CVector(1, 1.5, 0)},
  };
  for (const Case& c : user) {
    SCOPED_TRACE(c.typed);
    run(c);
    EXPECT_EQ(0, view->GetActionTypeCur());
  }
  record.m_bUCS = FALSE;

  // A point with no field: nothing clicked, the text stays.
  ASSERT_TRUE(view->SetAction(20, -1, 1));
  // RunCommand still returns true here, so its result does not tell whether a point was clicked.
  Type("@,");
  EXPECT_TRUE(line->RunCommand());
  EXPECT_EQ(0, pick->m_bDone);
  EXPECT_EQ("@,", Text());
}

TEST_F(FrameEditCtrlTest, CommandWordsAndKeys) {
  Type("move");
  Press(VK_RETURN);
  EXPECT_EQ(std::vector<WPARAM>{5}, Commands()) << "looked up in upper case";
  EXPECT_EQ("", Text());

  Type("jump");
  Press(VK_SPACE);
  // The one key is the 5 posted for "move", still in the log from the first call.
  EXPECT_TRUE(Commands().size() == 1) << "an unknown word posts nothing";
  EXPECT_EQ("jump", Text());
  Press(VK_ESCAPE);
  EXPECT_EQ("", Text());
  EXPECT_FALSE(line->RunCommand()) << "empty";
}

TEST_F(FrameEditCtrlTest, TheSecondInterpreterKnowsOnlyManhole) {
  // The return value is 0 in each case, so only the message box tells them apart. The word needs
  // seven parameters after it: six bring the error, seven pass without a box.
  struct Case {
    std::vector<const char*> words;
    std::vector<std::string> boxes;
  } cases[] = {
      {{"jump", "1"}, {"jump is Unknowned Command !"}},
      {{"manhole", "1", "2", "3", "4", "5", "6"}, {"Paramter Error !"}},
      {{"manhole", "1", "2", "3", "4", "5", "6", "7"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words.size());
    CStringArray words;
    for (const char* w : c.words) words.Add(w);
    qz::MessageBoxScript shown;
    EXPECT_EQ(0, line->RunCommandDetail(words));
    EXPECT_EQ(c.boxes, shown.Texts());
    for (const auto& box : shown.Shown()) EXPECT_EQ(static_cast<UINT>(MB_ICONERROR), box.type & MB_ICONMASK);
  }
}

TEST_F(FrameEditCtrlTest, ClipboardKeysNeedControl) {
  qz::SetClipboardText("PASTED");
  MSG key{edit, WM_KEYDOWN, 'V', 0, 0, {}};
  // Called directly, since a message that is sent to a window does not pass through
  // PreTranslateMessage.
  line->PreTranslateMessage(&key);
  Type("v");
  EXPECT_EQ("v", Text()) << "a plain v is a letter";
  qz::SetKeyState(VK_CONTROL, true);
  line->PreTranslateMessage(&key);
  qz::SetKeyState(VK_CONTROL, false);
  EXPECT_EQ("vPASTED", Text());
}

TEST(FrameEditCtrlSplit, DropsEmptyFieldsAndKeepsTwoByteCharacters) {
  CStringArray out;
  // Cutting at the commas gives six fields, three of them empty. The space in "2 " stays, so
  // fields are not trimmed.
  CFrameEditCtrl::SeperateStr(",1,,2 ,\xB0\xA2,", out, ",");
  ASSERT_EQ(3, out.GetSize());
  EXPECT_EQ(CString("1"), out[0]);
  EXPECT_EQ(CString("2 "), out[1]);
  EXPECT_EQ(CString("\xB0\xA2"), out[2]);
}

}  // namespace
