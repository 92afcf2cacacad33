// The snap-node action and its dialog driven as a user drives them: typed
// and snapped picks, the texts and enabled inputs the dialog then shows,
// edits, OK and Close, and the nodes made.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "frame/auxiliary/QzEttOsnapNode.h"
#include "platform/win/Controls.h"
#include "platform/win/DialogTemplate.h"
#include "platform/win/EditControls.h"
#include "platform/win/Input.h"
#include "render/actions/QzActionInsertOsnapNode.h"
#include "render/actions/dialogs/InsertOsnapNodeDlg.h"
#include "support/ActionFixture.h"
#include "support/ModelFingerprint.h"

namespace {

// The order matters: each place here is one digit in the string Enabled() returns. From left to
// right these are start point, parallel start, direction, degree, spacing, number, relative offset
// and global coordinates, so "10010100" means that only start, degree and number accept input.
constexpr int kInputs[] = {3004, 3006, 3005, 3008, 3002, 3003, 3007, 17023};

class InsertOsnapNode : public qztest::ActionFixture {
 protected:
  // Sets the mode before the action becomes current, and must run again before each new series of
  // picks, because the last pick ends the action. Every helper fetches the action by number 17, so
  // they all work on the same object and the same dialog member.
  CQzActionInsertOsnapNode* Start(int mode) {
    auto* action = Action<CQzActionInsertOsnapNode>(17);
    action->m_nMode = mode;
    EXPECT_TRUE(view->SetAction(17, -1, 1));
    return action;
  }
  CInsertOsnapNodeDlg& Dlg() { return Action<CQzActionInsertOsnapNode>(17)->m_dlgInsertOsnapNode; }
  // A point typed on the command line, model coordinates.
  void Typed(const CVector& modelPoint) {
    // The point goes to whichever action is current, so this works only between Start() and the
    // last pick. It has to be stored before the click, whose 0xFFFF flag marks it as typed rather
    // than picked with the mouse.
    view->GetAction(view->GetActionTypeCur())->m_vLastPoint = modelPoint;
    Click(modelPoint, 0xFFFF);
  }
  std::string Text(int id) {
    CString s;
    Dlg().GetDlgItemText(id, s);
    return std::string(static_cast<const char*>(s));
  }
  void SetText(int id, const char* text) { Dlg().GetDlgItem(id)->SetWindowText(text); }
  // SendMessage returns only after the command has been handled, so a test can check the nodes and
  // the window right after the call.
  void Press(int id) { Dlg().SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  // The enabled inputs, in kInputs order, as a string of 0 and 1.
  std::string Enabled() {
    std::string on;
    for (int id : kInputs) on += Dlg().GetDlgItem(id)->IsWindowEnabled() ? '1' : '0';
    return on;
  }
  // The snap nodes in the order they were made.
  std::vector<CVector> Nodes() const {
    // Walking the map gives no creation order, so handles are kept beside the points and sorted
    // below. This relies on a node made later having a larger handle.
    std::vector<std::pair<DWORD, CVector>> found;
    for (POSITION pos = model->m_mapEtt.GetStartPosition(); pos != nullptr;) {
      void* key = nullptr;
      void* value = nullptr;
      model->m_mapEtt.GetNextAssoc(pos, key, value);
      if (auto* n = dynamic_cast<CQzEttOsnapNode*>(static_cast<CQzEntityObj*>(value))) {
        found.emplace_back(n->m_nHandle, n->m_vecPoint);
      }
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<CVector> out;
    for (const auto& f : found) out.push_back(f.second);
    return out;
  }
  // The nodes made after the first `from` ones are expected, in order.
  void ExpectNodes(const std::vector<CVector>& expected, size_t from = 0) {
    const std::vector<CVector> nodes = Nodes();
    // The total is compared exactly, so a surplus node fails as well as a missing one. A failed
    // ASSERT leaves only this helper, and the calling test carries on.
    ASSERT_EQ(from + expected.size(), nodes.size());
    for (size_t i = 0; i < expected.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_NEAR(expected[i].x, nodes[from + i].x, 1e-9);
      EXPECT_NEAR(expected[i].y, nodes[from + i].y, 1e-9);
      EXPECT_NEAR(expected[i].z, nodes[from + i].z, 1e-9);
    }
  }
  int Step() { return Action<CQzActionInsertOsnapNode>(17)->m_nStep; }
};

TEST_F(InsertOsnapNode, PicksFillTheDialogAndOkMakesTheNodesOfEachMode) {
  // 45.7 degrees in radians, a direction with a fraction that the degree box cannot show. The box
  // reads 45, and the node is expected at 2 * sqrt(0.5) = 1.414 on both axes, so placing follows
  // the whole degree and not the exact direction picked.
  const double a = 45.7 * 0.017453292519943295;
  const double r45 = std::sqrt(0.5);
  struct Edit {
    int id;
    const char* text;
  };
  // One run from the picks to OK. Empty captions, an empty enabled string, empty entries in shown
  // and prompts that are not listed are skipped, so a case states only what it is about; an empty
  // string therefore never checks that a box is empty.
  struct Case {
    const char* name;
    int mode;
    std::vector<CVector> picks;  // model points, typed
    std::vector<std::string> prompts;  // after each pick but the last
    // The texts shown: start, direction, degree, spacing, number, parallel start, relative offset.
    std::vector<std::string> shown;
    const char* directionCaption;
    const char* numberCaption;
    const char* enabled;  // kInputs order
    // Typed after the shown texts have been checked and before OK, in this order.
    std::vector<Edit> edits;
    // Only the nodes this case adds, in order of creation. Parallel rows alternate: the first node
    // of each row, then the second of each.
    std::vector<CVector> nodes;
  };
  // Picks are in metres and the spacing box in millimetres: points 2 apart show 2000.00, and three
  // nodes land at 2, 4 and 6, the first one a full spacing away from the start. Equal spacing
  // leaves both ends free: 4 nodes over 10 units stand 10 / (4 + 1) = 2 apart. In that mode the
  // direction box holds the end point and the degree is that point's own angle from the origin, so
  // (5,5) reads 45 although the line from (5,0) runs at 90.
  const Case cases[] = {
      {"a row of one",
       0,
       {{0, 0, 0}, {2, 0, 0}},
       {"Pick next point"},
       {"0.000,0.000,0.000", "1.000,0.000,0.000", "0", "2000.00", "1", "", "0.000,0.000,0.000"},
       "Osnap Direction",
       "Number of Osnap Node",
       "10011100",
       {},
       {{2, 0, 0}}},
      {"a row of three", 0, {{0, 0, 0}, {2, 0, 0}}, {"Pick next point"}, {}, "", "", "", {{3003, "3"}},
       {{2, 0, 0}, {4, 0, 0}, {6, 0, 0}}},
      {"a typed spacing, degree and rising direction", 0, {{1, 1, 0}, {2, 1, 0}}, {}, {}, "", "", "",
       {{3002, "500"}, {3003, "2"}, {3008, "90"}},
       {{1, 1.5, 0}, {1, 2, 0}}},
      {"a 45.7 degree pick places along 45 degrees",
       0,
       {{0, 0, 0}, {2 * std::cos(a), 2 * std::sin(a), 0}},
       {},
       {"0.000,0.000,0.000", "0.698,0.716,0.000", "45", "2000.00"},
       "",
       "",
       "",
       {{3003, "1"}},
       {{2 * r45, 2 * r45, 0}}},
      {"a pick below the x axis", 0, {{0, 0, 0}, {0, -1, 0}}, {}, {"", "", "270"}, "", "", "", {{3003, "1"}},
       {{0, -1, 0}}},
      {"equal spacing between two points",
       3,
       {{0, 0, 0}, {10, 0, 0}},
       {"Pick next point"},
       {"0.000,0.000,0.000", "10.000,0.000,0.000", "0", "10000.00"},
       "End Point",
       "Number of Equal Spacing Osnap Node",
       "10010100",
       {{3003, "4"}},
       {{2, 0, 0}, {4, 0, 0}, {6, 0, 0}, {8, 0, 0}}},
      {"the degree of equal spacing is the end point's", 3, {{5, 0, 0}, {5, 5, 0}}, {}, {"", "5.000,5.000,0.000", "45"},
       "", "", "", {{3003, "4"}},
       {{5, 1, 0}, {5, 2, 0}, {5, 3, 0}, {5, 4, 0}}},
      {"one node at an offset",
       2,
       {{1, 2, 0}},
       {},
       {"1.000,2.000,0.000", "0.000,0.000,0.000", "0", "", "", "", "0.000,0.000,0.000"},
       "Osnap Direction",
       "Number of Osnap Node",
       "10000010",
       {{3007, "0, 0, 1.5"}},
       {{1, 2, 1.5}}},
      {"two parallel rows",
       1,
       {{0, 0, 0}, {0, 1, 0}, {2, 0, 0}},
       {"Pick next point", "Pick last point"},
       {"0.000,0.000,0.000", "1.000,0.000,0.000", "0", "1000.00", "", "0.000,1.000,0.000"},
       "Osnap Direction",
       "Number of Osnap Node",
       "11011100",
       {{3003, "2"}},
       {{1, 0, 0}, {1, 1, 0}, {2, 0, 0}, {2, 1, 0}}},
      {"a mode not listed picks as two rows", 7, {{0, 0, 0}, {0, 1, 0}, {0, 3, 0}}, {}, {"", "0.000,1.000,0.000", "90"},
       "", "", "11011100", {{3003, "1"}},
       {{0, 1, 0}, {0, 2, 0}}},
      {"no nodes for a number of 0 or less", 0, {{0, 0, 0}, {2, 0, 0}}, {}, {}, "", "", "", {{3003, "-2"}}, {}},
  };
  const char* const kShownIds[] = {"start", "direction", "degree", "spacing", "number", "parallel", "offset"};
  // Follows the order of Case::shown, not that of kInputs, where the parallel start comes second.
  const int shownIds[] = {3004, 3005, 3008, 3002, 3003, 3006, 3007};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The model is kept from case to case and the nodes add up, so each case counts from what was
    // there before it.
    const size_t had = Nodes().size();
    CQzActionInsertOsnapNode* action = Start(c.mode);
    EXPECT_EQ("Pick first point", main.prompts.back());
    for (size_t i = 0; i < c.picks.size(); ++i) {
      Typed(c.picks[i]);
      if (i + 1 < c.picks.size()) {
        EXPECT_EQ(17, view->GetActionTypeCur());
        // Both halves are needed: before the first case the window does not exist, and in later
        // cases it exists but is hidden.
        EXPECT_FALSE(Dlg().GetSafeHwnd() != nullptr && Dlg().IsWindowVisible()) << "shown before the last pick";
        if (i < c.prompts.size()) { EXPECT_EQ(c.prompts[i], main.prompts.back()); }
      }
    }
    EXPECT_EQ(0, view->GetActionTypeCur()) << "the action ends once the dialog is shown";
    // Fatal, because everything below reads from or writes to the controls of this window.
    ASSERT_NE(nullptr, Dlg().GetSafeHwnd());
    EXPECT_TRUE(Dlg().IsWindowVisible());
    EXPECT_EQ(action, Dlg().m_pAction);
    for (size_t i = 0; i < c.shown.size(); ++i) {
      if (!c.shown[i].empty()) { EXPECT_EQ(c.shown[i], Text(shownIds[i])) << kShownIds[i]; }
    }
    if (*c.directionCaption != 0) { EXPECT_EQ(c.directionCaption, Text(CInsertOsnapNodeDlg::IDC_DIRECTION_CAPTION)); }
    if (*c.numberCaption != 0) { EXPECT_EQ(c.numberCaption, Text(3015)); }
    if (*c.enabled != 0) { EXPECT_EQ(c.enabled, Enabled()); }
    EXPECT_EQ(had, Nodes().size()) << "nothing before OK";
    for (const Edit& e : c.edits) SetText(e.id, e.text);
    Press(IDOK);
    ExpectNodes(c.nodes, had);
    EXPECT_FALSE(Dlg().IsWindowVisible()) << "OK hides the dialog";
  }
}

TEST_F(InsertOsnapNode, EveryNodeIsItsOwnUndoStep) {
  Start(0);
  Typed(Centre());
  Typed(Centre() + CVector(1, 0, 0));
  SetText(3003, "3");
  // Taken after the picks and the typed number, so the final comparison covers just what OK
  // changed. One OK makes three nodes and it takes three undos to get back here.
  const auto before = qztest::Fingerprint(*model);
  Press(IDOK);
  ExpectNodes({Centre() + CVector(1, 0, 0), Centre() + CVector(2, 0, 0), Centre() + CVector(3, 0, 0)});
  view->OnUnDo(0);
  ExpectNodes({Centre() + CVector(1, 0, 0), Centre() + CVector(2, 0, 0)});
  view->OnUnDo(0);
  view->OnUnDo(0);
  EXPECT_EQ(before, qztest::Fingerprint(*model));
}

// The range's centre moves between the picks and OK: rows follow the centre
// of now, the offset node the centre of the picks.
TEST_F(InsertOsnapNode, RowsTakeTheCentreOfNowAndTheOffsetNodeTheCentreOfThePicks) {
  const CVector moved(2.5, 0, 0);
  for (int mode : {0, 2}) {
    SCOPED_TRACE(mode);
    const size_t had = Nodes().size();
    Start(mode);
    Typed(Centre());
    // The offset mode is complete after one pick; a second one would no longer reach this action.
    if (mode == 0) Typed(Centre() + CVector(1, 0, 0));
    SetText(3003, "1");
    model->m_View[view->m_nViewIndex].m_rangeModel.Apply(Centre() + CVector(10, 4, 1));  // the centre moves by (2.5, 0, 0)
    // Checks the setup: without a real shift of the centre both modes would expect the same kind
    // of result and the test would show nothing.
    ASSERT_NEAR(moved.x, (model->GetcbCenterVector(-1) - Centre()).x, 1e-12);
    Press(IDOK);
    ExpectNodes({mode == 0 ? Centre() + CVector(1, 0, 0) + moved : Centre()}, had);
    // Puts the range back to 5, 4 and 1 on either side of Centre(). Otherwise the next mode would
    // make its picks with the centre already shifted, and there would be no move between the picks
    // and OK.
    model->m_View[view->m_nViewIndex].m_rangeModel.Clear();
    model->m_View[view->m_nViewIndex].m_rangeModel.Apply(Centre() - CVector(5, 4, 1));
    model->m_View[view->m_nViewIndex].m_rangeModel.Apply(Centre() + CVector(5, 4, 1));
  }
}

TEST_F(InsertOsnapNode, SnappedPicksOnMemberEndsAndAClickWithoutAPoint) {
  AddSmallModel();
  Start(3);
  // No member passes here, so the pick is not taken: the step stays at 0 and the window is not
  // even created.
  Click(Centre() + CVector(-4, 3, 0));
  EXPECT_EQ(0, Step()) << "nothing to snap to there";
  EXPECT_EQ(nullptr, Dlg().GetSafeHwnd());
  const CVector a = members[0]->GetPosStt(0, 0);
  const CVector b = members[0]->GetPosEnd(0, 0);
  Click(a);
  EXPECT_EQ(1, Step());
  Click(b);
  EXPECT_EQ(0, view->GetActionTypeCur());
  SetText(3003, "2");
  Press(IDOK);
  // Two nodes divide the member into three equal parts. The tolerance of 1e-9 holds only if the
  // picks took the exact member ends and not the position of the clicked pixel.
  ExpectNodes({a + (b - a) * (1.0 / 3), a + (b - a) * (2.0 / 3)});
}

TEST_F(InsertOsnapNode, CloseMakesNothingAndTheNextPickReopensTheSameWindowAtTheCursor) {
  Start(0);
  Typed(Centre());
  Typed(Centre() + CVector(1, 0, 0));
  // Kept to show that the second run uses the same window, which Close only hides.
  const HWND window = Dlg().GetSafeHwnd();
  ASSERT_NE(nullptr, window);
  RECT first{};
  Dlg().GetWindowRect(&first);
  Press(IDCANCEL);
  EXPECT_FALSE(Dlg().IsWindowVisible());
  EXPECT_TRUE(Nodes().empty());

  // The first run ended with its last pick, so the action has to be made current again. The new
  // picks end elsewhere, which moves the cursor and lets the new placement be told from the old
  // one.
  Start(0);
  Typed(Centre() + CVector(-2, 1, 0));
  Typed(Centre() + CVector(2, -1, 0));
  EXPECT_EQ(window, Dlg().GetSafeHwnd()) << "made once, reused";
  EXPECT_TRUE(Dlg().IsWindowVisible());
  POINT cursor{};
  GetCursorPos(&cursor);
  const CPoint last = PixelOf(Centre() + CVector(2, -1, 0));
  // PixelOf counts from the view's corner while the cursor is in screen coordinates, hence the
  // added screen offset.
  EXPECT_EQ(kScreenX + last.x, cursor.x);
  RECT client{};
  RECT placed{};
  Dlg().GetClientRect(&client);
  Dlg().GetWindowRect(&placed);
  // The dialog hangs to the left of the cursor with its top at the cursor's height. The shift is
  // the client width, as a client rectangle starts at 0, and not the slightly different width of
  // the whole window.
  EXPECT_EQ(cursor.x - client.right, placed.left);
  EXPECT_EQ(cursor.y, placed.top);
  EXPECT_NE(first.left, placed.left) << "moved to the new cursor";
  EXPECT_EQ(first.right - first.left, placed.right - placed.left) << "size kept";
  EXPECT_EQ(first.bottom - first.top, placed.bottom - placed.top);
}

TEST_F(InsertOsnapNode, MoreThanTenThousandNodesAreRefusedAndTheDialogStaysOpen) {
  for (int mode : {0, 1, 3}) {
    SCOPED_TRACE(mode);
    Start(mode);
    Typed(Centre());
    Typed(Centre() + CVector(1, 0, 0));
    if (mode == 1) Typed(Centre() + CVector(0, 1, 0));
    SetText(3003, "10001");
    // Counted before OK, since message boxes from the earlier modes are still in the list.
    const size_t shown = boxes.Texts().size();
    Press(IDOK);
    EXPECT_TRUE(Nodes().empty());
    EXPECT_TRUE(Dlg().IsWindowVisible());
    ASSERT_EQ(shown + 1, boxes.Texts().size()) << "the user is told";
    // The refusal left the dialog open, so it is closed here before the next mode starts.
    Press(IDCANCEL);
  }
}

// A typed value that is no finite number makes no nodes anywhere.
TEST_F(InsertOsnapNode, NodesAtPositionsThatAreNotFiniteAreRefusedAndTheDialogStaysOpen) {
  Start(0);
  Typed(Centre());
  Typed(Centre() + CVector(1, 0, 0));
  // Too large for a double, so it reads as infinity and every position computed from it would be
  // infinite too.
  SetText(3002, "1e999");  // the spacing
  const size_t shown = boxes.Texts().size();
  Press(IDOK);
  EXPECT_TRUE(Nodes().empty());
  EXPECT_TRUE(Dlg().IsWindowVisible());
  EXPECT_EQ(shown + 1, boxes.Texts().size()) << "the user is told";
  Press(IDCANCEL);

  // Mode 4 has no picks, so the dialog is opened directly. This takes the bad value through the
  // global coordinates instead of the spacing.
  Action<CQzActionInsertOsnapNode>(17)->ShowDialog(view.get(), 4, CVector(), CVector(1, 0, 0), CVector(1, 0, 0));
  SetText(17023, "nan, 0, 0");
  Press(IDOK);
  EXPECT_TRUE(Nodes().empty());
}

TEST_F(InsertOsnapNode, ARefusedDegreeKeepsTheDialogOpenAndMakesNothing) {
  Start(0);
  Typed(Centre());
  Typed(Centre() + CVector(1, 0, 0));
  // Text that is no number refuses the whole OK instead of counting as degree 0, which would have
  // placed a node along the x axis.
  SetText(3008, "forty");
  Press(IDOK);
  EXPECT_TRUE(Nodes().empty());
  EXPECT_TRUE(Dlg().IsWindowVisible());
}

TEST_F(InsertOsnapNode, TheEnableTableByMode) {
  auto* action = Action<CQzActionInsertOsnapNode>(17);
  // Mode 9 stands for any unlisted mode: opened directly, it enables the global coordinates only.
  // The same kind of mode reached through picks behaves differently, as mode 7 in the case table
  // above shows the inputs of two parallel rows.
  const std::pair<int, const char*> modes[] = {{0, "10011100"}, {1, "11011100"}, {2, "10000010"},
                                               {3, "10010100"}, {4, "00000001"}, {9, "00000001"}};
  for (const auto& [mode, enabled] : modes) {
    SCOPED_TRACE(mode);
    action->ShowDialog(view.get(), mode, CVector(0, 0, 0), CVector(1, 0, 0), CVector(1, 0, 0));
    EXPECT_EQ(enabled, Enabled());
  }
}

// The host opens the dialog itself in mode 4: only the global coordinates
// are open from the start, and OK places one node there, model coordinates.
TEST_F(InsertOsnapNode, ModeFourIsOneNodeAtTheTypedGlobalCoordinates) {
  auto* action = Action<CQzActionInsertOsnapNode>(17);
  CInsertOsnapNodeDlg& dlg = action->m_dlgInsertOsnapNode;
  // Set before Create, because the enabled inputs are checked straight after it without a call to
  // ShowDialog.
  dlg.m_nMode = 4;
  ASSERT_TRUE(dlg.Create(action, view.get(), nullptr));
  EXPECT_EQ("00000001", Enabled());
  EXPECT_EQ("0.0, 0.0, 0.0", Text(17023));
  SetText(17023, "1.5, -2, 3, 99 // a fourth value is dropped");
  Press(IDOK);
  // The typed numbers are the node's position as they stand, with no centre added.
  ExpectNodes({{1.5, -2, 3}});
}

TEST(InsertOsnapNodeTemplate, CaptionFontSizeAndControls) {
  const qz::DialogTemplate* t = qz::FindDialogTemplate(CInsertOsnapNodeDlg::IDD);
  ASSERT_NE(nullptr, t);
  EXPECT_EQ("Insert Osnap Node", t->caption);
  EXPECT_EQ("굴림", t->font);
  EXPECT_EQ(9, t->pointSize);
  // Template sizes are in dialog units, which scale with the font, and not in pixels.
  EXPECT_EQ(187, t->cx);
  EXPECT_EQ(176, t->cy);
  // Looked up by text, because the plain labels share the id -1 and cannot be told apart by it.
  const std::pair<const char*, int> captions[] = {
      {"&OK", IDOK}, {"&Close", IDCANCEL}, {"&Start Point:", -1}, {"&Parallel with Start Point", -1},
      {"Osnap Direction", CInsertOsnapNodeDlg::IDC_DIRECTION_CAPTION}, {"Degree", -1}, {"Osnap Spacing", -1},
      {"(mm)", -1}, {"Relative Offset Coordinates", -1}, {"Global Coordinates", -1},
      {"Number of Osnap Node", 3015}};
  for (const auto& [text, id] : captions) {
    SCOPED_TRACE(text);
    const auto found = std::find_if(t->items.begin(), t->items.end(),
                                    [&](const qz::DialogItemTemplate& i) { return i.text == text; });
    ASSERT_NE(t->items.end(), found);
    EXPECT_EQ(id, found->id);
  }
  for (int id : kInputs) {
    SCOPED_TRACE(id);
    const auto found = std::find_if(t->items.begin(), t->items.end(),
                                    [&](const qz::DialogItemTemplate& i) { return i.id == id; });
    ASSERT_NE(t->items.end(), found);
    EXPECT_EQ("Edit", found->className);
    // Compares two conditions, so it fails both when the degree box lacks the style and when
    // another input has it.
    EXPECT_EQ(id == 3008, (found->style & ES_RIGHT) != 0) << "only the degree is right-aligned";
  }
}

TEST(InsertOsnapNodeText, VectorsAndPlanDegrees) {
  // Missing parts and parts that are no number become 0 without shifting the others: "x, 2, y"
  // gives (0,2,0). Values after the third are dropped, and so is everything after two slashes, so
  // "4 // 5, 6" gives (4,0,0).
  const std::pair<const char*, CVector> texts[] = {
      {"1,2,3", {1, 2, 3}},       {"1, 2", {1, 2, 0}},          {"1,2,3,4", {1, 2, 3}},
      {"4 // 5, 6", {4, 0, 0}},   {"", {0, 0, 0}},              {"x, 2, y", {0, 2, 0}},
  };
  for (const auto& [text, v] : texts) {
    SCOPED_TRACE(text);
    const CVector got = qz::ReadVectorText(text);
    EXPECT_EQ(v.x, got.x);
    EXPECT_EQ(v.y, got.y);
    EXPECT_EQ(v.z, got.z);
  }
  // Angles in plan run counterclockwise from the x axis and stay at 0 or above, so (1,-1) gives
  // 315 and not -45. Fractions are cut off: (0.698,0.716) lies at about 45.7 and gives 45. A
  // vector without a plan part, or with one that is not finite, gives 0.
  const std::pair<CVector, LONG> degrees[] = {
      {{0, 0, 5}, 0},    {{1, 0, 0}, 0},     {{0, 1, 0}, 90},  {{-1, 0, 0}, 180},
      {{0, -1, 0}, 270}, {{1, -1, 0}, 315}, {{-1, 1, 0}, 135}, {{0.698, 0.716, 0}, 45}, {{3, 0, 0}, 0},
      {{1e200, 1e200, 0}, 45}, {{1e200, 0, 0}, 0},  // squares that overflow
      {{std::nan(""), 1, 0}, 0}, {{HUGE_VAL, 1, 0}, 0},  // a typed "nan" or "1e999"
  };
  for (const auto& [v, degree] : degrees) {
    SCOPED_TRACE(degree);
    EXPECT_EQ(degree, qz::PlanDegree(v));
  }
}

}  // namespace
