// Modeless dialogs from a template with a font, the dialog keyboard, sliders
// and binding control objects with DDX_Control.
#include <gtest/gtest.h>

#include "platform/afx/Controls.h"
#include "platform/afx/DataExchange.h"
#include "platform/afx/Dialog.h"
#include "platform/afx/Exception.h"

namespace {

// Creates a modeless dialog from a registered template and checks its control rectangles, its
// hiding and showing, its keyboard and the binding of a control object. CullDlg moves its members
// to and from the controls through DoDataExchange: Create runs the exchange outwards, and OK runs
// it back. The tests read the effect from the counters in CullDlg and Probe and from the live
// windows. They end with DestroyWindow, because OK and Cancel only hide the window.
constexpr UINT kTemplate = 64200;
constexpr int kEdit = 20, kCombo = 21, kSlider = 22;

// The immediately called lambda builds the template during static initialization, so Create and
// FindDialogTemplate can look it up by number in the tests.
const qz::DialogTemplateEntry g_template(kTemplate, [] {
  qz::DialogTemplate t;
  t.caption = "Culling";
  t.cx = 160;
  t.cy = 90;
  t.font = "굴림";
  t.pointSize = 9;
  auto add = [&t](const char* cls, int id, DWORD style, int x, int y, int cx, int cy) {
    t.items.push_back(qz::MakeDialogItem(cls, id, "", style, x, y, cx, cy));
  };
  add("Edit", kEdit, ES_AUTOHSCROLL, 7, 7, 60, 12);
  add("ComboBox", kCombo, CBS_DROPDOWN, 7, 24, 60, 60);
  add(TRACKBAR_CLASS, kSlider, 0, 7, 44, 100, 15);
  add("Button", IDOK, BS_DEFPUSHBUTTON, 103, 69, 50, 14);
  add("Button", IDCANCEL, BS_PUSHBUTTON, 50, 69, 50, 14);
  return t;
}());

class Probe : public CWnd {
 public:
  int presubclassed = 0;

 protected:
  void PreSubclassWindow() override { ++presubclassed; }
};

class CullDlg : public CDialog {
 public:
  CullDlg() : CDialog(kTemplate) {}
  int slider = 30;
  CString text = "plane";
  Probe combo;
  int oks = 0, cancels = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Text(pDX, kEdit, text);
    DDX_Slider(pDX, kSlider, slider);
    // Later exchanges run through this line again, so it has to tolerate a combo box that is
    // already bound.
    DDX_Control(pDX, kCombo, combo);
  }
  void OnOK() override {
    ++oks;
    CDialog::OnOK();
  }
  void OnCancel() override {
    ++cancels;
    CDialog::OnCancel();
  }
};

RECT ChildRect(CWnd& dialog, int id) {
  RECT r;
  HWND child = ::GetDlgItem(dialog.m_hWnd, id);
  ::GetWindowRect(child, &r);
  // GetWindowRect gives screen coordinates, while the expected values are relative to the dialog's
  // client area.
  dialog.ScreenToClient(&r);
  return r;
}

TEST(DialogTemplateFont, ControlRectanglesComeFromTheBaseUnits) {
  const qz::DialogTemplate* t = qz::FindDialogTemplate(kTemplate);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->font, "굴림");  // code page 949 bytes
  EXPECT_EQ(t->font.size(), 4u);
  CullDlg dlg;
  ASSERT_TRUE(dlg.Create(kTemplate));
  // One dialog unit becomes two pixels both ways: the edit at 7, 7 sized 60 by 12 gets left and
  // top 14, right (7 + 60) * 2 = 134 and bottom (7 + 12) * 2 = 38.
  struct Case {
    int id;
    RECT pixels;
  } cases[] = {{kEdit, {14, 14, 134, 38}}, {kCombo, {14, 48, 134, 168}}, {kSlider, {14, 88, 214, 118}}};
  for (const Case& c : cases) {
    RECT r = ChildRect(dlg, c.id);
    EXPECT_EQ(r.left, c.pixels.left) << c.id;
    EXPECT_EQ(r.top, c.pixels.top) << c.id;
    EXPECT_EQ(r.right, c.pixels.right) << c.id;
    EXPECT_EQ(r.bottom, c.pixels.bottom) << c.id;
  }
  char name[32];
  ::GetClassNameA(::GetDlgItem(dlg.m_hWnd, kSlider), name, sizeof name);
  EXPECT_STREQ(name, "msctls_trackbar32");
  dlg.DestroyWindow();
}

TEST(DialogModeless, OkHidesTheDialogAndShowWindowBringsTheSameOneBack) {
  CullDlg dlg;
  ASSERT_TRUE(dlg.Create(kTemplate));
  EXPECT_FALSE(dlg.IsWindowVisible());  // until shown
  EXPECT_EQ(::SendMessageA(::GetDlgItem(dlg.m_hWnd, kSlider), TBM_GETPOS, 0, 0), 30);  // filled by OnInitDialog
  dlg.ShowWindow(SW_SHOW);
  HWND window = dlg.m_hWnd;
  ::SendMessageA(::GetDlgItem(window, kSlider), TBM_SETPOS, TRUE, 75);
  ::SendMessageA(::GetDlgItem(window, IDOK), BM_CLICK, 0, 0);
  EXPECT_EQ(dlg.oks, 1);
  EXPECT_EQ(dlg.slider, 75);
  EXPECT_FALSE(dlg.IsWindowVisible());
  EXPECT_TRUE(::IsWindow(window));
  dlg.slider = 12;
  // The window survived OK and OnInitDialog does not run again, so the new member value has to be
  // pushed to the slider by hand.
  dlg.UpdateData(FALSE);
  dlg.ShowWindow(SW_SHOW);
  EXPECT_EQ(dlg.m_hWnd, window);
  EXPECT_TRUE(dlg.IsWindowVisible());
  EXPECT_EQ(::SendMessageA(::GetDlgItem(window, kSlider), TBM_GETPOS, 0, 0), 12);
  dlg.DestroyWindow();
}

TEST(DialogModeless, EnterPressesTheDefaultButtonEvenFromAnEditAndEscapeCancels) {
  CullDlg dlg;
  ASSERT_TRUE(dlg.Create(kTemplate));
  HWND edit = ::GetDlgItem(dlg.m_hWnd, kEdit);
  // Enter in the edit or on the dialog itself ends in OnOK, while Enter on the Cancel button gives
  // cancels 1 and oks 0.
  struct Case {
    HWND target;
    UINT key;
    int oks, cancels;
  } cases[] = {{edit, VK_RETURN, 1, 0}, {dlg.m_hWnd, VK_RETURN, 1, 0}, {edit, VK_ESCAPE, 0, 1},
               {::GetDlgItem(dlg.m_hWnd, IDCANCEL), VK_RETURN, 0, 1}};  // a focused button is pressed itself
  for (const Case& c : cases) {
    dlg.oks = dlg.cancels = 0;
    dlg.ShowWindow(SW_SHOW);
    ::SetWindowTextA(edit, "cut");
    ::PostMessageA(c.target, WM_KEYDOWN, c.key, 0);
    // The key was posted, not sent, so nothing happens to it until the queue is pumped here.
    qz::PumpMessages();
    EXPECT_EQ(dlg.oks, c.oks);
    EXPECT_EQ(dlg.cancels, c.cancels);
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_EQ(qz::WindowText(edit), "cut");  // Enter typed nothing into the edit
  }
  EXPECT_EQ(dlg.text, "cut");
  dlg.DestroyWindow();
}

TEST(DialogModeless, DdxControlBindsOnceAndRefusesAWindowThatHasAnObject) {
  CullDlg dlg;
  ASSERT_TRUE(dlg.Create(kTemplate));  // OnInitDialog's exchange binds the combo box
  HWND combo = ::GetDlgItem(dlg.m_hWnd, kCombo);
  EXPECT_EQ(dlg.combo.m_hWnd, combo);
  EXPECT_EQ(dlg.combo.presubclassed, 1);
  EXPECT_EQ(CWnd::FromHandlePermanent(combo), &dlg.combo);
  EXPECT_TRUE(dlg.UpdateData(TRUE));
  EXPECT_EQ(dlg.combo.presubclassed, 1);  // a bound control is left alone

  Probe other;
  CDataExchange dx(&dlg, FALSE);
  bool refused = false;
  try {
    // The window already belongs to dlg.combo, and a handle maps to one permanent object at a
    // time, so a second bind must throw.
    DDX_Control(&dx, kCombo, other);
  } catch (CNotSupportedException* e) {
    refused = true;
    e->Delete();
  }
  EXPECT_TRUE(refused);
  // The refusal comes before anything is attached: other has no handle and its hook was not
  // called.
  EXPECT_EQ(other.m_hWnd, nullptr);
  EXPECT_EQ(other.presubclassed, 0);
  dlg.DestroyWindow();
}

}  // namespace
