// The resizable dialog: anchored controls follow the dialog's growth by
// their four fractions.
#include <gtest/gtest.h>

#include "platform/win/DialogTemplate.h"
#include "platform/xt/XTResizeDialog.h"

namespace {

constexpr UINT kTemplate = 64300;

// Built during static initialisation, so the template is registered before a test creates the
// dialog.
const qz::DialogTemplateEntry g_template(kTemplate, [] {
  qz::DialogTemplate t;
  t.caption = "Resize";
  t.cx = 160;
  t.cy = 100;
  for (int id : {10, 11, 12, 13}) {
    // The controls stand in one row at x 10, 40, 70 and 100, each 20 wide, which leaves room
    // inside the width of 160.
    t.items.push_back(qz::MakeDialogItem("Static", id, "", 0, 10 + 30 * (id - 10), 10, 20, 20));
  }
  return t;
}());

// The four numbers for a control are the shares of the dialog's growth added to its left, top,
// right and bottom edges. Equal shares on opposite edges move it; a larger share on the right or
// bottom stretches it.
class Anchored : public CXTResizeDialog {
 public:
  Anchored() : CXTResizeDialog(kTemplate) {}
  BOOL OnInitDialog() override {
    CXTResizeDialog::OnInitDialog();
    SetResize(10, 0, 0, 0, 0);      // stays
    SetResize(11, 1, 0, 1, 0);      // moves right
    SetResize(12, 0, 0, 1, 1);      // grows both ways
    SetResize(13, 0.5, 1, 0.5, 1);  // half the width, all the height
    SetResize(99, 1, 1, 1, 1);      // no such control
    return TRUE;
  }
};

// Client coordinates leave out the dialog's own place on the screen, so rectangles taken before
// and after a move can be compared.
CRect ClientRectOf(CWnd& dlg, int id) {
  CRect r;
  dlg.GetDlgItem(id)->GetWindowRect(&r);
  dlg.ScreenToClient(&r);
  return r;
}

TEST(XTResizeDialog, AnchoredControlsFollowTheGrowthByTheirFractions) {
  Anchored dlg;
  ASSERT_TRUE(dlg.Create(kTemplate));
  CRect before[4];
  for (int i = 0; i < 4; ++i) before[i] = ClientRectOf(dlg, 10 + i);
  CRect window;
  dlg.GetWindowRect(&window);
  dlg.MoveWindow(window.left, window.top, window.Width() + 100, window.Height() + 50);
  struct Case {
    int id;
    int dl, dt, dr, db;
  };
  // Growth is 100 by 50. Control 13 has shares 0.5 and 1 on both pairs of edges, so each of its
  // edges shifts by 50 and its size stays the same.
  const Case cases[] = {{10, 0, 0, 0, 0}, {11, 100, 0, 100, 0}, {12, 0, 0, 100, 50}, {13, 50, 50, 50, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const CRect was = before[c.id - 10];
    const CRect now = ClientRectOf(dlg, c.id);
    EXPECT_EQ(was.left + c.dl, now.left);
    EXPECT_EQ(was.top + c.dt, now.top);
    EXPECT_EQ(was.right + c.dr, now.right);
    EXPECT_EQ(was.bottom + c.db, now.bottom);
  }
  // Back to the first size: every control where it began.
  dlg.MoveWindow(window.left, window.top, window.Width(), window.Height());
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(before[i] == ClientRectOf(dlg, 10 + i)) << i;
  dlg.DestroyWindow();
}

}  // namespace
