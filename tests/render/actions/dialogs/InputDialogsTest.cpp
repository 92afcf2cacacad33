// The coordinate, distance and edge-type dialogs, worked through their
// templates by a scripted host: what the caller gets back for each input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/Controls.h"
#include "platform/win/MessageBox.h"
#include "platform/win/ModalDialog.h"
#include "render/actions/dialogs/AxisInputDlg.h"
#include "render/actions/dialogs/InputDistanceDlg.h"
#include "render/actions/dialogs/InputDistanceXYZDlg.h"
#include "render/actions/dialogs/SetEdgeTypeDlg.h"
#include "render/view/QzRenderWnd.h"

namespace {

// Runs the modal input dialogs without a user: a script set up before DoModal fills the controls
// and presses the buttons while the dialog is open, and the test then checks the return code, the
// dialog's members and the recorded opening state. Whatever can be seen only on an open dialog,
// such as visibility or a refused OK, is stored by the script in a local variable. A script that
// expects a refusal has to press Cancel afterwards, or DoModal would not return.
TEST(AxisInputDlg, PointsAnglesAndTheRelativeBox) {
  struct Case {
    const char* name;
    int mode;
    const char* opened;  // the caller's input text
    const char* typed;   // null: left as it opened
    bool clickRelative;  // a click (which replaces the input) rather than setting the box
    bool checkRelative;
    CVector result;
    const char* text;    // the input text afterwards
  };
  // Missing fields are 0, fields after the third are ignored, and a "//" remark is cut off. With
  // the relative box set, the typed values are added to the opening ones: 10,0,5 and 1,1,1 give
  // (11, 1, 6). In mode 4 the vector stays zero and the caller reads the angle from the text.
  const Case cases[] = {
      {"two fields", 0, "", "1,2", false, false, CVector(1, 2, 0), "1,2"},
      {"extra fields", 0, "", "1,2,3,4", false, false, CVector(1, 2, 3), "1,2,3,4"},
      {"remark", 0, "", "1,2,3 // note", false, false, CVector(1, 2, 3), "1,2,3 // note"},
      {"relative", 0, "10,0,5", "1,1,1", false, true, CVector(11, 1, 6), "1,1,1"},
      {"relative clicked", 0, "10,0,5", nullptr, true, false, CVector(10, 0, 5), "0,0,0"},
      {"angle", 4, "45.0", "30.5", false, false, CVector(0, 0, 0), "30.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CAxisInputDlg dlg;
    dlg.m_nMode = c.mode;
    dlg.m_strInput = c.opened;
    bool relativeVisible = false;
    qz::DialogScript script({[&](qz::DialogDriver& d) {
      relativeVisible = d.IsVisible(3016);
      if (c.typed != nullptr) d.SetText(2001, c.typed);
      if (c.clickRelative) d.Press(3016);
      // Sets the state without a click, so the typed text is kept. The click above instead
      // replaces the input by 0,0,0, which makes the result the opening point itself.
      if (c.checkRelative) d.SetCheck(3016, BST_CHECKED);
      d.Press(2002);
    }});
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_NEAR(0.0, (dlg.m_vResult - c.result).GetLength(), 1e-12);
    EXPECT_EQ(std::string(c.text), std::string(dlg.m_strInput));
    qz::DialogScript::Shown shown = script.ShownDialogs().at(0);
    EXPECT_EQ(c.opened, shown.texts[2003]);  // the shown field holds the value it opened with
    EXPECT_EQ(c.mode == 4 ? "Input Angle Degree" : "Axis", shown.caption);
    EXPECT_EQ(c.mode != 4, relativeVisible);
  }
}

TEST(AxisInputDlg, ContinuingTheInsertActionHandsTheResultToTheBasePoint) {
  CQzRenderWnd view;
  view.m_vBasePoint = CVector(1, 1, 1);
  CAxisInputDlg dlg;
  dlg.m_nMode = CAxisInputDlg::MODE_CONTINUE_INSERT;
  dlg.m_pWnd = &view;
  // The result, the typed text and the old base point are three different points, so the check
  // shows which one is handed on: the result as it stood before the dialog opened.
  dlg.m_vResult = CVector(7, 8, 9);
  qz::DialogScript script({qz::DialogScript::Type({{2001, "1,2,3"}}, 2002)});
  EXPECT_EQ(IDOK, dlg.DoModal());
  EXPECT_NEAR(0.0, (view.m_vBasePoint - CVector(7, 8, 9)).GetLength(), 1e-12);
}

TEST(InputDistanceXYZDlg, ReadsThreeNumbersAndRefusesText) {
  CInputDistanceXYZDlg dlg;
  dlg.m_dX = 5;
  // The control ids do not follow the axes: 3013 is x, 3012 is y and 3014 is z.
  qz::DialogScript accept({qz::DialogScript::Type({{3013, "1.5"}, {3012, "-2"}, {3014, "3e2"}}, IDOK)});
  ASSERT_EQ(IDOK, dlg.DoModal());
  EXPECT_EQ(1.5, dlg.m_dX);
  EXPECT_EQ(-2.0, dlg.m_dY);
  EXPECT_EQ(300.0, dlg.m_dZ);
  EXPECT_EQ("5", accept.ShownDialogs().at(0).texts[3013]);

  qz::MessageBoxScript boxes;
  bool open = false;
  qz::DialogScript refuse({[&open](qz::DialogDriver& d) {
    d.SetText(3013, "9");
    d.SetText(3012, "two");
    d.Press(IDOK);
    // Asked between OK and Cancel: the refused "two" must have left the dialog open.
    open = d.IsOpen();
    d.Press(IDCANCEL);
  }});
  EXPECT_EQ(IDCANCEL, dlg.DoModal());
  EXPECT_TRUE(open);
  EXPECT_EQ(1u, boxes.Shown().size());
  EXPECT_EQ(1.5, dlg.m_dX);  // Cancel leaves the values, also X typed before the refused Y
  EXPECT_EQ(-2.0, dlg.m_dY);
}

TEST(InputDistanceDlg, TextsAndTheirDistances) {
  struct Case {
    const char* text;
    bool closes;
    std::vector<double> distances;
    const char* after;  // the text after OK
  };
  // "n@d" adds n distances in steps of d, in thousandths: 3@500 gives 0.5, 1.0 and 1.5. The steps
  // share one running sum that plain numbers do not touch, so in the third case 1@100 continues
  // from 0.2 to 0.3 despite the 1000 before it. At most 10000 distances are accepted; 9999@1 with
  // two more makes 10001 and is refused. The text afterwards is the first number over 1000 with
  // five decimals, so 3@500 leaves 0.00300.
  const Case cases[] = {
      {"3@500", true, {0.5, 1.0, 1.5}, "0.00300"},
      {"1000 2@250", true, {1.0, 0.25, 0.5}, "1.00000"},
      {"500 2@100 1000 1@100", true, {0.5, 0.1, 0.2, 1.0, 0.3}, "0.50000"},
      {"0@100", true, {}, "0.00000"},
      {"-2@100", true, {}, "-0.00200"},
      {"2@-100", true, {-0.1, -0.2}, "0.00200"},
      {"", false, {}, ""},
      {"   ", false, {}, "   "},
      {"1000", true, {1.0}, "1.00000"},
      {"10000@1", true, std::vector<double>(), "10.00000"},  // at the bound: checked by count below
      {"20000@1", false, {}, "20000@1"},
      {"9999@1 2 3", false, {}, "9999@1 2 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CInputDistanceDlg dlg;
    bool open = false;
    qz::DialogScript script({[&](qz::DialogDriver& d) {
      d.SetText(3011, c.text);
      d.Press(IDOK);
      open = d.IsOpen();
      if (open) d.Press(IDCANCEL);
    }});
    EXPECT_EQ(c.closes ? IDOK : IDCANCEL, dlg.DoModal());
    EXPECT_EQ(!c.closes, open);
    if (std::string(c.text) == "10000@1") {
      ASSERT_EQ(10000, dlg.m_arrDistance.GetSize());
      EXPECT_NEAR(10.0, dlg.GetDistance(9999), 1e-9);
    } else {
      // A refused text must leave the array empty, which the empty lists of those cases check.
      ASSERT_EQ(static_cast<int>(c.distances.size()), dlg.m_arrDistance.GetSize());
      for (size_t i = 0; i < c.distances.size(); ++i) EXPECT_NEAR(c.distances[i], dlg.GetDistance(int(i)), 1e-12);
    }
    if (c.closes) {
      EXPECT_EQ(std::string(c.after), std::string(dlg.m_strDistance));
    }
  }
}

TEST(SetEdgeTypeDlg, TheCornerTypesAndTheLength) {
  CSetEdgeTypeDlg dlg;
  std::vector<std::string> items;
  qz::DialogScript script({[&items](qz::DialogDriver& d) {
    // The type is handed back as the index into this list, so the order of the items matters:
    // index 2 is "Fillet". The length comes back as text, not as a number.
    items = d.Items(3017);
    d.Select(3017, 2);
    d.SetText(3018, "25");
    d.Press(IDOK);
  }});
  ASSERT_EQ(IDOK, dlg.DoModal());
  EXPECT_EQ((std::vector<std::string>{"Plain", "Chamfer", "Fillet", "Scallop"}), items);
  qz::DialogScript::Shown shown = script.ShownDialogs().at(0);
  EXPECT_EQ("Set Edge Type", shown.caption);
  EXPECT_EQ("0", shown.texts[3018]);
  EXPECT_EQ("Plain", shown.texts[3017]);
  EXPECT_EQ(2, dlg.m_nEdgeType);
  EXPECT_EQ("25", std::string(dlg.m_strLength));
}

}  // namespace
