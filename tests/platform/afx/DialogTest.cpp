// Modal dialogs from registered templates, worked by a scripted host: the
// data exchange both ways, refused numbers keeping the dialog open, commands,
// and what happens to a dialog nobody answers.
#include "platform/afx/Dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/afx/Controls.h"
#include "platform/afx/DataExchange.h"
#include "platform/win/MessageBox.h"

namespace {

// Runs modal dialogs whose user is a script: a DialogScript is set up first, DoModal then blocks,
// and the script's handler edits fields and presses buttons from inside it. The script records the
// template number, caption and texts before the handler acts, so a test can check both what was
// shown and what came back. OK copies the controls into the dialog's members through
// DoDataExchange, and Cancel copies nothing. A dialog left without an answer closes as cancelled.
constexpr UINT kTemplate = 64100;
constexpr int kText = 10, kInt = 11, kReal = 12, kCheck = 13, kCombo = 14, kCommand = 15;

const qz::DialogTemplateEntry g_template(kTemplate, [] {
  qz::DialogTemplate t;
  t.caption = "Sample";
  t.cx = 100;
  t.cy = 60;
  auto add = [&t](const char* cls, int id, DWORD style, std::vector<std::string> items = {}) {
    // Stacks the items by how many are already there: the first lands at y = 2, the second at 12.
    const int y = 2 + 10 * static_cast<int>(t.items.size());
    t.items.push_back(qz::MakeDialogItem(cls, id, "", style, 2, y, 40, 8, std::move(items)));
  };
  add("Edit", kText, 0);
  add("Edit", kInt, 0);
  add("Edit", kReal, 0);
  add("Button", kCheck, BS_AUTOCHECKBOX);
  add("ComboBox", kCombo, CBS_DROPDOWNLIST, {"a", "b", "c"});
  add("Button", kCommand, BS_PUSHBUTTON);
  add("Button", IDOK, BS_DEFPUSHBUTTON);
  add("Button", IDCANCEL, BS_PUSHBUTTON);
  return t;
}());

class SampleDlg : public CDialog {
 public:
  SampleDlg() : CDialog(kTemplate) {}
  CString text = "hello";
  int number = 42;
  double real = 2.5;
  int check = 1;
  int index = 1;
  int commands = 0;
  bool hideCheck = false;
  HWND window = nullptr;

 protected:
  void DoDataExchange(CDataExchange* pDX) override {
    // The order matters to the refusal test: a refused field stops the exchange, so text has
    // already been read when number fails, and real is not reached.
    DDX_Text(pDX, kText, text);
    DDX_Text(pDX, kInt, number);
    DDX_Text(pDX, kReal, real);
    DDX_Check(pDX, kCheck, check);
    DDX_CBIndex(pDX, kCombo, index);
  }
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    // Kept because m_hWnd is null again once DoModal returns, and a test then asks whether the
    // window is gone.
    window = m_hWnd;
    if (hideCheck) {
      GetDlgItem(kCheck)->ShowWindow(SW_HIDE);
      SetWindowText("Renamed");
    }
    return TRUE;
  }
  BOOL OnCommand(WPARAM wParam, LPARAM) override {
    // FALSE leaves other commands to the default handling, which is how IDOK and IDCANCEL still
    // close the dialog.
    if (LOWORD(wParam) != kCommand) return FALSE;
    // The first press only counts; the second ends the dialog, and 77 becomes the result of
    // DoModal.
    if (++commands == 2) EndDialog(77);
    return TRUE;
  }
};

TEST(Dialog, FillsTheControlsAndReadsThemBackOnOk) {
  SampleDlg dlg;
  qz::DialogScript script({[](qz::DialogDriver& d) {
    d.SetText(kText, "world");
    d.SetText(kInt, " -7 ");
    d.SetText(kReal, "1e-3");
    // The box starts checked from check = 1, so one press clears it and 0 comes back.
    d.Press(kCheck);
    d.Select(kCombo, 2);
    d.Press(IDOK);
  }});
  EXPECT_EQ(IDOK, dlg.DoModal());
  ASSERT_EQ(1u, script.ShownDialogs().size());
  qz::DialogScript::Shown shown = script.ShownDialogs()[0];
  EXPECT_EQ(kTemplate, shown.templateId);
  EXPECT_EQ("Sample", shown.caption);
  EXPECT_EQ("hello", shown.texts[kText]);
  EXPECT_EQ("42", shown.texts[kInt]);
  EXPECT_EQ("2.5", shown.texts[kReal]);
  EXPECT_EQ("b", shown.texts[kCombo]);
  EXPECT_EQ("world", std::string(dlg.text));
  EXPECT_EQ(-7, dlg.number);
  EXPECT_DOUBLE_EQ(0.001, dlg.real);
  EXPECT_EQ(0, dlg.check);
  EXPECT_EQ(2, dlg.index);
  EXPECT_FALSE(IsWindow(dlg.window));
  EXPECT_EQ(nullptr, dlg.m_hWnd);
}

TEST(Dialog, RefusesATextThatIsNoNumberAndStaysOpen) {
  struct Case {
    int id;
    const char* text;
    const char* message;
  };
  // The integer field refuses letters, an empty text, a fraction and a number past the int range
  // (2147483647); the real field refuses trailing letters, infinity and a blank text.
  const Case cases[] = {
      {kInt, "abc", qz::kNotAnIntegerText},  {kInt, "", qz::kNotAnIntegerText},
      {kInt, "1.5", qz::kNotAnIntegerText},  {kInt, "99999999999", qz::kNotAnIntegerText},
      {kReal, "12x", qz::kNotANumberText},   {kReal, "inf", qz::kNotANumberText},
      {kReal, " ", qz::kNotANumberText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SampleDlg dlg;
    qz::MessageBoxScript boxes;
    bool openAfterOk = false;
    int focused = 0;
    qz::DialogScript script({[&](qz::DialogDriver& d) {
      d.SetText(kText, "changed");
      d.SetText(c.id, c.text);
      d.Press(IDOK);
      openAfterOk = d.IsOpen();
      focused = GetDlgCtrlID(GetFocus());
      d.Press(IDCANCEL);
    }});
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_TRUE(openAfterOk);
    EXPECT_EQ(std::vector<std::string>{c.message}, boxes.Texts());
    EXPECT_EQ(c.id, focused);  // the refused field has the focus
    // The fields exchanged before the refused one have taken their values, as
    // in MFC; the refused one keeps its own.
    EXPECT_EQ("changed", std::string(dlg.text));
    if (c.id == kInt) {
      EXPECT_EQ(42, dlg.number);
    }
    // For the integer cases the exchange stopped before this field; for the real ones the field
    // itself was refused, so 2.5 stays either way.
    EXPECT_DOUBLE_EQ(2.5, dlg.real);
  }
}

TEST(Dialog, CommandsReachOnCommandAndMayEndTheDialog) {
  SampleDlg dlg;
  qz::DialogScript script({[](qz::DialogDriver& d) {
    d.Press(kCommand);
    EXPECT_TRUE(d.IsOpen());
    d.Press(kCommand);
    EXPECT_FALSE(d.IsOpen());
  }});
  EXPECT_EQ(77, dlg.DoModal());
  EXPECT_EQ(2, dlg.commands);
}

TEST(Dialog, OnInitDialogReachesTheControlsAsObjects) {
  SampleDlg dlg;
  dlg.hideCheck = true;
  bool checkVisible = true, comboVisible = false;
  qz::DialogScript script({[&](qz::DialogDriver& d) {
    checkVisible = d.IsVisible(kCheck);
    comboVisible = d.IsVisible(kCombo);
    CWnd* window = CWnd::FromHandle(d.Window());
    ASSERT_NE(nullptr, window);
    CComboBox* combo = dynamic_cast<CComboBox*>(window->GetDlgItem(kCombo));
    ASSERT_NE(nullptr, combo);
    EXPECT_EQ(combo, window->GetDlgItem(kCombo));  // one object per control
    EXPECT_EQ(3, combo->GetCount());
    CString item;
    combo->GetLBText(2, item);
    EXPECT_EQ("c", std::string(item));
    EXPECT_NE(nullptr, dynamic_cast<CButton*>(window->GetDlgItem(kCheck)));
    EXPECT_EQ(nullptr, window->GetDlgItem(999));
  }});
  // The handler presses nothing, so the dialog closes as cancelled when it returns.
  EXPECT_EQ(IDCANCEL, dlg.DoModal());
  EXPECT_FALSE(checkVisible);
  EXPECT_TRUE(comboVisible);
  EXPECT_EQ("Renamed", script.ShownDialogs().at(0).caption);
}

TEST(Dialog, UnansweredAndMissingDialogs) {
  // Empties the list of unanswered dialogs, so that earlier tests cannot add to what is compared
  // below.
  qz::TakeUnansweredDialogs();
  SampleDlg dlg;
  EXPECT_EQ(IDCANCEL, dlg.DoModal());  // no handler: closed at once
  EXPECT_EQ(std::vector<UINT>{kTemplate}, qz::TakeUnansweredDialogs());
  {
    qz::DialogScript script;  // a script that has run out leaves the dialog to close
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_EQ(1u, script.ShownDialogs().size());
  }
  CDialog missing(64199u);
  // No template is registered under this number, so DoModal returns -1, and the empty list below
  // shows that this does not count as unanswered.
  EXPECT_EQ(-1, missing.DoModal());
  EXPECT_EQ(std::vector<UINT>{}, qz::TakeUnansweredDialogs());
}

// Radio groups: the buttons from the first up to the next control that
// starts a group; a group box among them is passed over.
constexpr UINT kRadioTemplate = 64101;
constexpr int kFrame = 20, kFirst = 21, kSecond = 22, kThird = 23, kAfter = 24, kOther = 25;

// Makes two groups: A, B and C have the indexes 0, 1 and 2 because the frame between A and B takes
// no index, and WS_GROUP on D ends the first group and starts the second, which goes on with E.
const qz::DialogTemplateEntry g_radioTemplate(kRadioTemplate, [] {
  qz::DialogTemplate t;
  t.caption = "Radios";
  t.cx = 100;
  t.cy = 80;
  t.items = {
      qz::MakeDialogItem("Button", kFirst, "A", BS_AUTORADIOBUTTON | WS_GROUP, 2, 2, 40, 8),
      qz::MakeDialogItem("Button", kFrame, "Frame", BS_GROUPBOX, 2, 12, 40, 8),
      qz::MakeDialogItem("Button", kSecond, "B", BS_AUTORADIOBUTTON, 2, 22, 40, 8),
      qz::MakeDialogItem("Button", kThird, "C", BS_RADIOBUTTON, 2, 32, 40, 8),
      qz::MakeDialogItem("Button", kAfter, "D", BS_AUTORADIOBUTTON | WS_GROUP, 2, 42, 40, 8),
      qz::MakeDialogItem("Button", kOther, "E", BS_AUTORADIOBUTTON, 2, 52, 40, 8),
      qz::MakeDialogItem("Button", IDOK, "OK", BS_DEFPUSHBUTTON, 2, 62, 40, 8),
  };
  return t;
}());

class RadioDlg : public CDialog {
 public:
  RadioDlg() : CDialog(kRadioTemplate) {}
  int choice = 0;
  int later = -1;

 protected:
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Radio(pDX, kFirst, choice);
    DDX_Radio(pDX, kAfter, later);
  }
};

TEST(Dialog, RadioGroupsExchangeTheCheckedIndex) {
  struct Case {
    int initial;
    int press;  // 0: none
    int expected;
  };
  // A press moves the check, as in the second row from A to B, giving 1. The value 7 lies past the
  // three buttons, so nothing is checked and -1 is read back.
  const Case cases[] = {{2, 0, 2}, {0, kSecond, 1}, {1, kFirst, 0}, {-1, 0, -1}, {7, 0, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.initial);
    RadioDlg dlg;
    dlg.choice = c.initial;
    std::vector<int> shown;
    qz::DialogScript script({[&](qz::DialogDriver& d) {
      for (int id : {kFirst, kSecond, kThird, kAfter, kOther}) shown.push_back(d.Check(id));
      if (c.press != 0) d.Press(c.press);
      d.Press(IDOK);
    }});
    EXPECT_EQ(IDOK, dlg.DoModal());
    const int in = c.initial;
    // The initial index as five flags: 2 gives 0, 0, 1, 0, 0. The last two belong to the other
    // group, which starts unchecked.
    EXPECT_EQ((std::vector<int>{in == 0, in == 1, in == 2, 0, 0}), shown);
    EXPECT_EQ(c.expected, dlg.choice);
    EXPECT_EQ(-1, dlg.later);  // the second group, nothing checked
  }
}

}  // namespace
