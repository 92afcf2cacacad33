// The piece editor over the action fixture's view as its host: the grid of
// snap nodes, Apply, Reset and the plane choice, the anchors, drawing a
// plate in the preview and inserting it into the host, the command line
// and the keys, and a dialog destroyed while the host's copy action is current.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "frame/auxiliary/QzEttOsnapNode.h"
#include "frame/manager/3DViewOption.h"
#include "frame/plate/QzEttPlate.h"
#include "platform/win/Controls.h"
#include "platform/win/EditControls.h"
#include "platform/win/Input.h"
#include "platform/win/Message.h"
#include "platform/win/WinConst.h"
#include "platform/win/Window.h"
#include "render/actions/QzActionCopyMember.h"
#include "render/actions/QzActionInsertPlate.h"
#include "render/actions/dialogs/PieceEditDlg.h"
#include "support/ActionFixture.h"
#include "support/ModelEntities.h"
#include "support/ModelFingerprint.h"

namespace {

using qztest::Fingerprint;

using qztest::All;

// Runs the piece editor as a modeless dialog with two models side by side: the dialog's own
// preview model, where a grid of snap nodes guides the drawing, and the host's model, which
// receives the drawn piece. Buttons, texts and preview clicks change the preview; Insert then
// makes the host's copy action current with the preview as its source, and two picks in the host
// place the copy. Fingerprints taken before and after a step show that a refusal, a No or an undo
// left a model as it was. Lengths in the dialog's texts are thousandths of a model unit.
bool Near(const CVector& a, const CVector& b, double tol = 1e-9) {
  return std::abs(a.x - b.x) < tol && std::abs(a.y - b.y) < tol && std::abs(a.z - b.z) < tol;
}

// The preview's snap nodes: the grid (marker size 0.01) and the origin markers (0.1).
struct Grid {
  std::vector<CQzEttOsnapNode*> nodes;
  std::vector<CQzEttOsnapNode*> markers;
};

Grid GridOf(const CQzEttManage& m) {
  Grid g;
  // The exact comparison works only while the marker's size is set from the same literal 0.1. A
  // node of another size is counted as part of the grid.
  for (CQzEttOsnapNode* n : All<CQzEttOsnapNode>(m)) (n->m_dSize == 0.1 ? g.markers : g.nodes).push_back(n);
  return g;
}

// Holds the dialog and borrowed pointers into it and its host: preview and pm belong to the
// dialog's render window and must not be used once dlg is reset, while copy is the host view's
// action 36 and lives on.
class PieceEdit : public qztest::ActionFixture {
 protected:
  void SetUp() override {
    ActionFixture::SetUp();
    dlg = std::make_unique<CPieceEditDlg>(&main);
    dlg->m_pHostView = view.get();
    ASSERT_TRUE(dlg->Create(CPieceEditDlg::IDD, &main));
    // Beside the host window, so that neither covers the other.
    dlg->SetWindowPos(nullptr, 300, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    dlg->ShowWindow(SW_SHOW);
    preview = dlg->m_wndRender.m_pRenderWnd;
    pm = dlg->m_wndRender.m_pManage;
    ASSERT_NE(nullptr, preview);
    ASSERT_NE(nullptr, pm);
    copy = dynamic_cast<CQzActionCopyMember*>(view->GetAction(36));
    ASSERT_NE(nullptr, copy);
  }
  void TearDown() override {
    // The dialog goes first because its destruction clears the source of the host's copy action,
    // which therefore still has to exist.
    dlg.reset();
    ActionFixture::TearDown();
  }

  void Press(int id) { dlg->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  void SetText(int id, const char* text) { dlg->GetDlgItem(id)->SetWindowText(text); }
  void ChoosePlane(int type) {
    CWnd* combo = dlg->GetDlgItem(CPieceEditDlg::IDC_PLANE);
    // CB_SETCURSEL does not notify the dialog, so the choice is reported by hand afterwards. At
    // that moment the combo already shows the new plane, and the dialog has to put the old one
    // back if the change is refused.
    combo->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(type), 0);
    dlg->SendMessage(WM_COMMAND, MAKEWPARAM(CPieceEditDlg::IDC_PLANE, CBN_SELENDOK),
                     reinterpret_cast<LPARAM>(combo->m_hWnd));
  }
  // Client coordinates of the dialog, so rectangles taken before and after a resize can be
  // compared.
  CRect RectOf(int id) {
    CRect r;
    dlg->GetDlgItem(id)->GetWindowRect(&r);
    dlg->ScreenToClient(&r);
    return r;
  }

  // The preview's pixel of a model point, after a frame has set its camera.
  CPoint PreviewPixel(const CVector& modelPoint) {
    dlg->m_wndRender.SendMessage(WM_PAINT);
    preview->OpenGLRenderStart();
    const CPoint p = preview->ExtToClient(modelPoint - pm->GetcbCenterVector(-1));
    preview->OpenGLRenderEnd();
    return p;
  }
  // The cursor is moved along with the messages, so code that asks for the cursor position and
  // code that reads the message see the same place. The move comes before the button, as with a
  // real mouse.
  void PreviewClick(const CPoint& p) {
    POINT screen = p;
    dlg->m_wndRender.ClientToScreen(&screen);
    SetCursorPos(screen.x, screen.y);
    dlg->m_wndRender.SendMessage(WM_MOUSEMOVE, 0, At(p));
    dlg->m_wndRender.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(p));
    dlg->m_wndRender.SendMessage(WM_LBUTTONUP, 0, At(p));
  }
  void PreviewClick(const CVector& modelPoint) { PreviewClick(PreviewPixel(modelPoint)); }
  // One member in the host along +y, whose ends the copy's picks snap to.
  void AddHostMember() {
    CQzSection* section = model->AddSection("H-200x100", SECTION_HB, 0.2, 0.1, 0.008, 0.0055);
    members[0] = AddMember(section, Centre() + CVector(-2, -1, 0), Centre() + CVector(-2, 2, 0));
    view->CreateAllDataCallList(0, -1, 0);
    SetCamera();
  }
  CQzActionInsertPlate* PlateAction() { return dynamic_cast<CQzActionInsertPlate*>(preview->GetAction(8)); }

  // A key pressed on a window of the dialog, through the message pump.
  void KeyOn(HWND window, UINT key) {
    qz::SetKeyState(static_cast<int>(key), true);
    ::PostMessageA(window, WM_KEYDOWN, key, 1);
    // Bounded: the preview's 10 ms hover timer keeps the queue from ever
    // running dry on a slow machine.
    for (int round = 0; round < 20 && qz::PumpMessages() > 0; ++round) {
    }
    qz::SetKeyState(static_cast<int>(key), false);
  }
  // Characters are sent straight to the command line and need no focus there.
  void Type(const char* text) {
    for (const char* c = text; *c != '\0'; ++c) {
      dlg->m_wndCommand.SendMessage(WM_CHAR, static_cast<unsigned char>(*c), 0);
    }
  }

  std::unique_ptr<CPieceEditDlg> dlg;
  CQzRenderWnd* preview = nullptr;
  CQzManage* pm = nullptr;
  CQzActionCopyMember* copy = nullptr;
};

TEST_F(PieceEdit, TheDefaultGridHas41By31UnselectableNodesAndTheOriginMarker) {
  const Grid g = GridOf(*pm);
  // 4000 by 3000 with a step of 100 in both directions, both ends included: 4000 / 100 + 1 = 41
  // columns and 3000 / 100 + 1 = 31 rows.
  EXPECT_EQ(41u * 31u, g.nodes.size());
  ASSERT_EQ(1u, g.markers.size());
  EXPECT_EQ(dlg->m_nOriginHandle, g.markers[0]->m_nHandle);
  EXPECT_TRUE(Near(CVector(0, 0, 0), g.markers[0]->m_vecPoint));
  EXPECT_TRUE(g.markers[0]->m_vDrawColor == CVector(1, 0, 0));
  // Coordinates are rounded to whole thousandths, so tiny differences between sums do not count as
  // separate columns or rows.
  std::set<long> xs, zs;
  bool inPlane = true, unselectable = true, pickable = true;
  for (const CQzEttOsnapNode* n : g.nodes) {
    inPlane = inPlane && n->m_vecPoint.y == 0.0;
    unselectable = unselectable && n->m_bSelectable == FALSE;
    // Two separate flags: m_bSelectEnable lets the pick find the node for snapping, while
    // m_bSelectable keeps a click from selecting it. The grid needs the first on and the second
    // off.
    pickable = pickable && n->m_bSelectEnable == TRUE;
    xs.insert(std::lround(n->m_vecPoint.x * 1000));
    zs.insert(std::lround(n->m_vecPoint.z * 1000));
  }
  EXPECT_TRUE(inPlane);
  EXPECT_TRUE(unselectable);
  EXPECT_TRUE(pickable) << "the pick pass names them, so the snap finds them";
  EXPECT_EQ(41u, xs.size());
  EXPECT_EQ(31u, zs.size());
  EXPECT_EQ(0, *xs.begin());
  EXPECT_EQ(4000, *xs.rbegin());
  EXPECT_EQ(3000, *zs.rbegin());
  // An elevation onto the grid's plane.
  EXPECT_EQ(0, preview->GetCurViewOption()->m_nDepthMode);
  EXPECT_EQ(1, dlg->m_wndRender.m_bEnableOsnap);
  // The command line lies where static 3024 marks, lower-casing, on the preview.
  ASSERT_NE(nullptr, dlg->m_wndCommand.m_hWnd);
  EXPECT_EQ(CPieceEditDlg::IDC_COMMAND, ::GetDlgCtrlID(dlg->m_wndCommand.m_hWnd));
  EXPECT_TRUE(RectOf(CPieceEditDlg::IDC_COMMAND) == RectOf(CPieceEditDlg::IDC_COMMAND_PLACE));
  EXPECT_NE(0u, static_cast<DWORD>(::GetWindowStyle(dlg->m_wndCommand.m_hWnd)) & ES_LOWERCASE);
  EXPECT_EQ(preview, dlg->m_wndCommand.m_pRenderWnd);
}

TEST_F(PieceEdit, AGridNodeIsSnappedToButNeverSelected) {
  Press(CPieceEditDlg::IDC_DRAW);
  ASSERT_EQ(8, preview->GetActionTypeCur());
  CQzActionInsertPlate* plate = PlateAction();
  EXPECT_DOUBLE_EQ(0.1, plate->m_dThickness);
  EXPECT_EQ(0, plate->m_nOffsetMode);
  const CVector node(1.5, 0, 1.2);
  const CPoint at = PreviewPixel(node);
  // Two pixels right and one up from the node, so an exact hit can come only from the snap.
  PreviewClick(CPoint(at.x + 2, at.y - 1));
  ASSERT_EQ(1, plate->m_arrPoint.GetSize());
  EXPECT_TRUE(Near(node, plate->m_arrPoint.GetAt(0))) << "snapped onto the node";

  // With the draw action gone, the same kind of click selects instead of adding a corner, which is
  // what the rest of the test needs.
  Press(CPieceEditDlg::IDC_CANCEL_ACTION);
  EXPECT_EQ(0, preview->GetActionTypeCur());
  PreviewClick(at);
  EXPECT_EQ(0, pm->m_mapSelection.GetCount()) << "a grid node is not selected";
  PreviewClick(CVector(0, 0, 0));
  EXPECT_EQ(1, pm->m_mapSelection.GetCount()) << "the origin marker is";
}

TEST_F(PieceEdit, ApplyReplacesTheSnapNodesOnlyAndResetWithYesRemovesEverything) {
  CVectorArray outline;
  for (const CVector& p : {CVector(1, 0, 1), CVector(2, 0, 1), CVector(2, 0, 2), CVector(1, 0, 2)}) outline.Add(p);
  CQzEttPlate* drawn = pm->AddPlate(-1, -1, outline, 0, 0.1, CVector(1, 0.5, 0), 1.0, "", 0, "Plate", 0, 1);
  ASSERT_NE(nullptr, drawn);
  const DWORD plateHandle = drawn->m_nHandle;
  // The marker's place is kept through a new grid.
  dynamic_cast<CQzEttOsnapNode*>(pm->GetEtt(dlg->m_nOriginHandle))->m_vecPoint = CVector(1, 0, 1);

  SetText(CPieceEditDlg::IDC_WIDTH, "2000");
  Press(CPieceEditDlg::IDC_APPLY);
  Grid g = GridOf(*pm);
  // The new width of 2000 with a step of 100 gives 21 columns; the rows stay at 31.
  EXPECT_EQ(21u * 31u, g.nodes.size());
  ASSERT_EQ(1u, g.markers.size());
  EXPECT_TRUE(Near(CVector(1, 0, 1), g.markers[0]->m_vecPoint));
  EXPECT_NE(nullptr, pm->GetEtt(plateHandle)) << "Apply keeps the drawn plate";

  const auto applied = Fingerprint(*pm);
  // The answer has to be queued before the button is pressed, because the question is asked and
  // answered inside that call.
  boxes.Answer(IDNO);
  Press(CPieceEditDlg::IDC_RESET);
  ASSERT_FALSE(boxes.Shown().empty());
  EXPECT_EQ("Do you want to Delete All Data ?", boxes.Shown().back().text);
  EXPECT_EQ(MB_YESNO | MB_ICONQUESTION, boxes.Shown().back().type);
  EXPECT_EQ(applied, Fingerprint(*pm)) << "No changes nothing";

  boxes.Answer(IDYES);
  Press(CPieceEditDlg::IDC_RESET);
  EXPECT_EQ(nullptr, pm->GetEtt(plateHandle));
  EXPECT_TRUE(All<CQzEttPlate>(*pm).empty());
  g = GridOf(*pm);
  EXPECT_EQ(21u * 31u, g.nodes.size());
  ASSERT_EQ(1u, g.markers.size());
  EXPECT_TRUE(Near(CVector(1, 0, 1), g.markers[0]->m_vecPoint));
  // The grid and its marker are the whole model, so nothing of another type has survived either.
  EXPECT_EQ(g.nodes.size() + 1, static_cast<size_t>(pm->m_mapEtt.GetCount()));
}

TEST_F(PieceEdit, APlaneChangeAnsweredNoKeepsPlaneAndGridAndYesLaysTheGridInTheNewPlane) {
  const auto before = Fingerprint(*pm);
  boxes.Answer(IDNO);
  ChoosePlane(2);
  EXPECT_EQ("Do you want to Delete All Data ?", boxes.Shown().back().text);
  EXPECT_EQ(0, dlg->m_nPlaneType);
  // ChoosePlane had already set the combo to 2, so a 0 here means the dialog has put it back.
  EXPECT_EQ(0, dlg->GetDlgItem(CPieceEditDlg::IDC_PLANE)->SendMessage(CB_GETCURSEL));
  EXPECT_EQ(0, preview->GetCurViewOption()->m_nDepthMode);
  EXPECT_EQ(before, Fingerprint(*pm));

  struct Case {
    int type;
    CVector far;  // the grid node farthest from the origin
  };
  // The width runs along the plane's first axis and the height along its second: y and z for type
  // 1, x and y for type 2, x and z for type 0. Type 0 comes last so that it too is reached by a
  // real change.
  for (const Case& c : {Case{1, CVector(0, 4, 3)}, Case{2, CVector(4, 3, 0)}, Case{0, CVector(4, 0, 3)}}) {
    SCOPED_TRACE(c.type);
    boxes.Answer(IDYES);
    ChoosePlane(c.type);
    EXPECT_EQ(c.type, dlg->m_nPlaneType);
    EXPECT_EQ(c.type, preview->GetCurViewOption()->m_nDepthMode);
    const Grid g = GridOf(*pm);
    EXPECT_EQ(41u * 31u, g.nodes.size());
    CVector farthest;
    for (const CQzEttOsnapNode* n : g.nodes) {
      if (n->m_vecPoint.GetLength() > farthest.GetLength()) farthest = n->m_vecPoint;
    }
    EXPECT_TRUE(Near(c.far, farthest, 1e-12));
  }
}

TEST_F(PieceEdit, TheControlsFollowTheDialogByTheirAnchors) {
  struct Case {
    int id;
    int dl, dt, dr, db;
  };
  // The window grows by 100 by 50. Offsets of 0, 0, 100, 50 mean a control stretches with it, 100,
  // 50, 100, 50 that it moves with the lower right corner, 0, 50, 0, 50 that it keeps to the
  // bottom, and 0, 50, 100, 50 that it keeps to the bottom and widens.
  const Case cases[] = {
      {CPieceEditDlg::IDC_PREVIEW, 0, 0, 100, 50},       {IDOK, 100, 50, 100, 50},
      {IDCANCEL, 100, 50, 100, 50},                      {CPieceEditDlg::IDC_APPLY, 0, 50, 0, 50},
      {CPieceEditDlg::IDC_CANCEL_ACTION, 0, 50, 0, 50},  {CPieceEditDlg::IDC_RESET, 0, 50, 0, 50},
      {CPieceEditDlg::IDC_PLANE, 0, 50, 0, 50},          {CPieceEditDlg::IDC_COMMAND_PLACE, 0, 50, 100, 50},
      {CPieceEditDlg::IDC_COMMAND, 0, 50, 100, 50},      {CPieceEditDlg::IDC_SET, 100, 50, 100, 50},
      {CPieceEditDlg::IDC_DRAW, 0, 0, 0, 0},             {CPieceEditDlg::IDC_WIDTH, 0, 0, 0, 0},
  };
  std::vector<CRect> before;
  for (const Case& c : cases) before.push_back(RectOf(c.id));
  CRect window;
  dlg->GetWindowRect(&window);
  dlg->MoveWindow(window.left, window.top, window.Width() + 100, window.Height() + 50);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.id);
    const CRect now = RectOf(c.id);
    EXPECT_EQ(before[i].left + c.dl, now.left);
    EXPECT_EQ(before[i].top + c.dt, now.top);
    EXPECT_EQ(before[i].right + c.dr, now.right);
    EXPECT_EQ(before[i].bottom + c.db, now.bottom);
  }
  // The view inside has to take over the new width too, not just the control that holds it.
  EXPECT_EQ(RectOf(CPieceEditDlg::IDC_PREVIEW).Width(), preview->GetWidth());
}

TEST_F(PieceEdit, APlateDrawnOnTheGridIsInsertedIntoTheHostAndUndoneThere) {
  Press(CPieceEditDlg::IDC_DRAW);
  const CVector corners[] = {CVector(1, 0, 1), CVector(2, 0, 1), CVector(2, 0, 2), CVector(1, 0, 2)};
  for (const CVector& c : corners) PreviewClick(c);
  const CPoint inside = PreviewPixel(CVector(1.5, 0, 1.5));
  // The right click ends the outline; until then the action only collects corners.
  dlg->m_wndRender.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, At(inside));
  dlg->m_wndRender.SendMessage(WM_RBUTTONUP, 0, At(inside));
  std::vector<CQzEttPlate*> drawn = All<CQzEttPlate>(*pm);
  ASSERT_EQ(1u, drawn.size());
  EXPECT_DOUBLE_EQ(0.1, drawn[0]->m_dThickness);
  ASSERT_EQ(4, drawn[0]->GetBaseArray().GetSize());
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(Near(corners[i], drawn[0]->GetBaseArray().GetAt(i))) << i;

  AddHostMember();
  // Taken after the host member was added, so the undo below has to remove the copy and leave the
  // member.
  const auto hostBefore = Fingerprint(*model);
  const auto previewBefore = Fingerprint(*pm);
  Press(IDOK);
  EXPECT_EQ(36, view->GetActionTypeCur());
  EXPECT_EQ(pm, copy->m_pSrcManage);
  EXPECT_TRUE(Near(CVector(0, 0, 0), copy->m_vReference));
  EXPECT_TRUE(dlg->IsWindowVisible()) << "the dialog stays open";

  const CVector start = members[0]->GetPosStt(0, 0);
  // The first pick is where the origin marker lands, and the second gives the direction the piece
  // is turned to. The member runs along +y, hence the quarter turn.
  Click(start);
  Click(members[0]->GetPosEnd(0, 0));
  std::vector<CQzEttPlate*> copies = All<CQzEttPlate>(*model);
  ASSERT_EQ(1u, copies.size());
  EXPECT_TRUE(All<CQzEttOsnapNode>(*model).empty()) << "the grid stays behind";
  EXPECT_DOUBLE_EQ(0.1, copies[0]->m_dThickness);
  // Turned +90 degrees about the vertical through the origin marker, which
  // lands on the first pick.
  const CVector placed = copies[0]->GetBaseArray().GetAt(0);
  // The first corner (1, 0, 1) turns into (0, 1, 1) and is then moved by the first pick.
  EXPECT_TRUE(Near(start + CVector(0, 1, 1), placed, 1e-9));
  for (int i = 0; i < 4; ++i) {
    const CVector c = corners[i];
    // A quarter turn about z takes (x, y, z) to (-y, x, z). The second corner (2, 0, 1) becomes
    // (0, 2, 1), which is (0, 1, 0) away from the turned first corner.
    EXPECT_TRUE(Near(CVector(-c.y, c.x, c.z) - CVector(0, 1, 1), copies[0]->GetBaseArray().GetAt(i) - placed, 1e-9))
        << i;
  }
  EXPECT_EQ(previewBefore, Fingerprint(*pm)) << "the preview is not changed";
  view->OnUnDo(0);
  EXPECT_EQ(hostBefore, Fingerprint(*model));
}

TEST_F(PieceEdit, TheCommandLineClicksThePreviewAndEnterThenPressesInsert) {
  Press(CPieceEditDlg::IDC_DRAW);
  CQzActionInsertPlate* plate = PlateAction();
  Type("2000,0,500");
  // Set runs the typed text as a click in the preview: 2000,0,500 becomes the corner (2, 0, 0.5).
  Press(CPieceEditDlg::IDC_SET);
  ASSERT_EQ(1, plate->m_arrPoint.GetSize());
  EXPECT_TRUE(Near(CVector(2, 0, 0.5), plate->m_arrPoint.GetAt(0)));
  EXPECT_EQ(0, view->GetActionTypeCur()) << "Set alone inserts nothing";

  Type("1000,0,0");
  // One key does two things in order: the text is run and emptied first, then the dialog's default
  // button is pressed. Were Insert to come first, the typed corner would be missing from the
  // outline.
  KeyOn(dlg->m_wndCommand.m_hWnd, VK_RETURN);
  ASSERT_EQ(2, plate->m_arrPoint.GetSize());
  EXPECT_TRUE(Near(CVector(1, 0, 0), plate->m_arrPoint.GetAt(1)));
  EXPECT_EQ(std::string(), qz::WindowText(dlg->m_wndCommand.m_hWnd));
  EXPECT_EQ(36, view->GetActionTypeCur()) << "Enter went on to the default button, Insert";
  EXPECT_EQ(pm, copy->m_pSrcManage);
}

TEST_F(PieceEdit, SpaceFocusesTheCommandLineAndEscapeCancelsThePreviewActionButNeverCloses) {
  KeyOn(dlg->m_wndRender.m_hWnd, VK_SPACE);
  EXPECT_EQ(dlg->m_wndCommand.m_hWnd, ::GetFocus());

  Press(CPieceEditDlg::IDC_DRAW);
  ASSERT_EQ(8, preview->GetActionTypeCur());
  // The focus is put on a button on purpose: Escape has to reach the preview's action from there,
  // though neither the preview nor the command line received the key.
  KeyOn(dlg->GetDlgItem(CPieceEditDlg::IDC_DRAW)->m_hWnd, VK_ESCAPE);
  EXPECT_EQ(0, preview->GetActionTypeCur()) << "the key went to the preview's action";
  EXPECT_TRUE(dlg->IsWindowVisible()) << "Escape does not close the dialog";

  Press(IDCANCEL);
  EXPECT_FALSE(dlg->IsWindowVisible()) << "Close does";
}

TEST_F(PieceEdit, ADestroyedDialogLeavesTheHostsCopyActionWithoutASource) {
  CVectorArray outline;
  for (const CVector& p : {CVector(1, 0, 1), CVector(2, 0, 1), CVector(2, 0, 2)}) outline.Add(p);
  pm->AddPlate(-1, -1, outline, 0, 0.1, CVector(1, 0.5, 0), 1.0, "", 0, "Plate", 0, 1);
  AddHostMember();
  Press(IDOK);
  ASSERT_EQ(pm, copy->m_pSrcManage);
  // From here on preview and pm point to freed objects, so the rest of the test uses only the
  // host's side.
  dlg.reset();
  EXPECT_EQ(nullptr, copy->m_pSrcManage);
  // The copy action stays current without its source, so the host may still send picks to it.
  ASSERT_EQ(36, view->GetActionTypeCur());
  const auto before = Fingerprint(*model);
  // The picks are taken (they would copy with a source): the second one
  // makes nothing and reads no freed model.
  Click(members[0]->GetPosStt(0, 0));
  EXPECT_EQ(1, copy->m_nStep);
  Click(members[0]->GetPosEnd(0, 0));
  EXPECT_EQ(before, Fingerprint(*model)) << "nothing made";
  // The second pick ends the round even though nothing was copied, and the action waits for a
  // first pick again.
  EXPECT_EQ(0, copy->m_nStep);
}

TEST_F(PieceEdit, StepsThatNeverEndTheLoopsAndGridsTooLargeMakeOnlyTheMarker) {
  struct Case {
    const char *width, *height, *snapWidth, *snapHeight;
    size_t nodes;
  };
  // A step of zero or less would never reach the far edge, so no loop may start with one. 1001 by
  // 1001 is 1002001 nodes and over the limit, and 2147483647 / 1 + 1 no longer fits in an int, so
  // the count has to be checked in a wider type. The fifth case has 4 columns by 3 rows and shows
  // that a valid grid comes back after refused ones.
  const Case cases[] = {
      {"4000", "3000", "0", "100", 0},       {"4000", "3000", "100", "-5", 0},
      {"-100", "3000", "100", "100", 0},     {"1000", "1000", "1", "1", 0},  // 1001 x 1001
      {"1000", "2000", "300", "1000", 12},  // b = 0, 300, 600, 900; e = 0, 1000, 2000
      {"2147483647", "0", "1", "100", 0},   // the column count passes the int range
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.snapWidth) + " " + c.snapHeight);
    SetText(CPieceEditDlg::IDC_WIDTH, c.width);
    SetText(CPieceEditDlg::IDC_HEIGHT, c.height);
    SetText(CPieceEditDlg::IDC_SNAP_WIDTH, c.snapWidth);
    SetText(CPieceEditDlg::IDC_SNAP_HEIGHT, c.snapHeight);
    Press(CPieceEditDlg::IDC_APPLY);
    const Grid g = GridOf(*pm);
    EXPECT_EQ(c.nodes, g.nodes.size());
    // Remade with every Apply, also when the grid stays empty: exactly one marker, not one more
    // each round.
    EXPECT_EQ(1u, g.markers.size());
  }
}

TEST_F(PieceEdit, ARefusedNumberChangesNeitherGridNorPlane) {
  const auto before = Fingerprint(*pm);
  // Digits followed by letters are refused as a whole; the leading 10 is not used.
  SetText(CPieceEditDlg::IDC_SNAP_WIDTH, "10cm");
  Press(CPieceEditDlg::IDC_APPLY);
  ASSERT_EQ(1u, boxes.Shown().size());
  EXPECT_EQ(MB_ICONEXCLAMATION, boxes.Shown().back().type & MB_ICONEXCLAMATION);
  EXPECT_EQ(before, Fingerprint(*pm));

  boxes.Answer(IDYES);
  ChoosePlane(2);
  // The first of the three is the refusal from Apply above. The question comes before the number
  // is read, so even after a Yes nothing may be deleted until the texts have been accepted.
  ASSERT_EQ(3u, boxes.Shown().size());  // the question, then the refusal
  EXPECT_EQ(0, dlg->m_nPlaneType);
  EXPECT_EQ(0, dlg->GetDlgItem(CPieceEditDlg::IDC_PLANE)->SendMessage(CB_GETCURSEL)) << "the old choice returns";
  EXPECT_EQ(before, Fingerprint(*pm));
}

}  // namespace
