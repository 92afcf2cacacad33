/*
 * Runs an editor in which a piece is drawn in a preview model of its own and then lent to the host
 * view's copy action. The typed sizes pass through DoDataExchange into the members, from which
 * CreateSnapPoint rebuilds the snap grid and the origin marker. Drawing is done by the preview
 * view's plate action, which OnDraw sets up and starts. OnOK gives the host's copy action a
 * pointer to the preview model and the marker's position, so that pointer has to be withdrawn
 * before the dialog is destroyed. Keys and button clicks are routed by hand in the overrides at
 * the end.
 */
#include "render/actions/dialogs/PieceEditDlg.h"

#include <vector>

#include "frame/auxiliary/QzEttOsnapNode.h"
#include "platform/afx/DataExchange.h"
#include "platform/afx/MapEntries.h"
#include "platform/afx/WinApp.h"
#include "platform/win/Controls.h"
#include "platform/win/EditControls.h"
#include "platform/win/Input.h"
#include "platform/win/Message.h"
#include "render/actions/QzActionCopyMember.h"
#include "render/actions/QzActionInsertPlate.h"
#include "render/document/QzManage.h"
#include "render/view/QzRenderWnd.h"

namespace {

constexpr LONG kPlateAction = 8;
constexpr LONG kModelCopyAction = 36;
constexpr double kGridMarkerSize = 0.01;
constexpr double kOriginMarkerSize = 0.1;

}  // namespace

// The starting sizes give a grid of 41 by 31, or 1271 nodes.
CPieceEditDlg::CPieceEditDlg(CWnd* pParent)
    : CXTResizeDialog(static_cast<UINT>(IDD), pParent),
      m_nWidth(4000),
      m_nHeight(3000),
      m_nSnapHeight(100),
      m_nSnapWidth(100),
      m_dPlateThick(100.0),
      m_nPlaneType(0),
      m_nOriginHandle(0),
      m_pHostView(nullptr) {}

CPieceEditDlg::~CPieceEditDlg() {
  if (m_pHostView != nullptr && m_wndRender.m_pManage != nullptr) {
    auto* copy = dynamic_cast<CQzActionCopyMember*>(m_pHostView->GetAction(kModelCopyAction));
    // Cleared just when it still points at this preview; a source set from elsewhere is left
    // alone.
    if (copy != nullptr && copy->m_pSrcManage == m_wndRender.m_pManage) copy->m_pSrcManage = nullptr;
  }
  // The controls go while their objects still live.
  if (m_hWnd != nullptr) DestroyWindow();
}

void CPieceEditDlg::DoDataExchange(CDataExchange* pDX) {
  DDX_RenderControl(pDX, IDC_PREVIEW, m_wndRender);
  DDX_Text(pDX, IDC_WIDTH, m_nWidth);
  DDX_Text(pDX, IDC_HEIGHT, m_nHeight);
  DDX_Text(pDX, IDC_SNAP_HEIGHT, m_nSnapHeight);
  DDX_Text(pDX, IDC_SNAP_WIDTH, m_nSnapWidth);
  DDX_Text(pDX, IDC_PLATE_THICK, m_dPlateThick);
  // Last, so that a refused number leaves the plane choice as it was.
  DDX_CBIndex(pDX, IDC_PLANE, m_nPlaneType);
}

BOOL CPieceEditDlg::OnInitDialog() {
  // The base call runs the first data exchange, which ties m_wndRender to its control; the steps
  // below rely on that.
  CXTResizeDialog::OnInitDialog();
  // The four numbers say how far the left, top, right and bottom edges follow the dialog's growth:
  // 0, 0, 1, 1 stretches the preview, while 1, 1, 1, 1 moves a button with the lower right corner.
  SetResize(IDC_PREVIEW, 0, 0, 1, 1);
  SetResize(IDOK, 1, 1, 1, 1);
  SetResize(IDCANCEL, 1, 1, 1, 1);
  SetResize(IDC_APPLY, 0, 1, 0, 1);
  SetResize(IDC_CANCEL_ACTION, 0, 1, 0, 1);
  SetResize(IDC_RESET, 0, 1, 0, 1);
  SetResize(IDC_PLANE, 0, 1, 0, 1);
  SetResize(IDC_COMMAND_PLACE, 0, 1, 1, 1);
  SetResize(IDC_SET, 1, 1, 1, 1);
  // The handle test keeps a second edit from being created over the first.
  if (CWnd* place = GetDlgItem(IDC_COMMAND_PLACE); place != nullptr && m_wndCommand.m_hWnd == nullptr) {
    CRect rect;
    place->GetWindowRect(&rect);
    // GetWindowRect gives screen coordinates, but a child window is placed in its parent's client
    // coordinates.
    ScreenToClient(&rect);
    m_wndCommand.Create("Edit", "", WS_CHILD | WS_VISIBLE | ES_LOWERCASE, rect, this, IDC_COMMAND);
    SetResize(IDC_COMMAND, 0, 1, 1, 1);
  }
  m_wndCommand.m_pRenderWnd = m_wndRender.m_pRenderWnd;
  CreateSnapPoint(FALSE);
  // The plane the grid was laid in (0 unless the host chose another).
  m_wndRender.SetPlanView(m_nPlaneType);
  m_wndRender.SetEnableOsnap();
  return TRUE;
}

// Takes millimetres along the two grid axes and returns metres in the chosen plane: (250, 500)
// becomes (0.25, 0, 0.5) for type 0, (0, 0.25, 0.5) for type 1 and (0.25, 0.5, 0) for type 2.
CVector CPieceEditDlg::GridPoint(long long b, long long e) const {
  const double u = static_cast<double>(b) / 1000.0;
  const double v = static_cast<double>(e) / 1000.0;
  switch (m_nPlaneType) {
    case 1: return CVector(0.0, u, v);
    case 2: return CVector(u, v, 0.0);
    default: return CVector(u, 0.0, v);
  }
}

CVector CPieceEditDlg::GetOriginPoint() const {
  const CQzManage* model = m_wndRender.m_pManage;
  if (model == nullptr) return CVector();
  // Looked up by handle at each call, because a kept pointer would dangle once the marker is
  // deleted. The cast also turns away an entity of another kind.
  const auto* marker = dynamic_cast<const CQzEttOsnapNode*>(model->GetEtt(m_nOriginHandle));
  return marker != nullptr ? marker->m_vecPoint : CVector();
}

void CPieceEditDlg::CreateSnapPoint(BOOL reset) {
  CQzManage* model = m_wndRender.m_pManage;
  if (model == nullptr) return;
  // Must be read before the deletion below: the marker is a snap node itself and goes with the
  // others, even without reset.
  const CVector origin = GetOriginPoint();

  // By handle: deleting one entity may take others with it.
  std::vector<DWORD> doomed;
  for (auto [key, value] : qz::Entries(model->m_mapEtt)) {
    const auto* e = static_cast<const CQzEntityObj*>(value);
    if (reset != 0 || e->m_nEttType == ENT_OSNAPNODE) doomed.push_back(e->m_nHandle);
  }
  for (DWORD handle : doomed) {
    // A null here means that an earlier deletion already took this entity.
    if (CQzEntityObj* e = model->GetEtt(handle)) model->DeleteEtt(e, 1, 0, 1);
  }
  m_nOriginHandle = 0;

  // The loops run b = 0, w, 2w ... while b <= width (and e likewise); they
  // are counted first, so a step of 0 or less, or a grid too large, makes none.
  long long columns = 0;
  long long rows = 0;
  if (m_nSnapWidth > 0 && m_nSnapHeight > 0 && m_nWidth >= 0 && m_nHeight >= 0) {
    // The division drops the remainder: width 4050 at snap 100 gives 41 columns, the last at 4000.
    columns = static_cast<long long>(m_nWidth) / m_nSnapWidth + 1;
    rows = static_cast<long long>(m_nHeight) / m_nSnapHeight + 1;
  }
  // Sizes that were turned down above leave 0 by 0, which passes this test and loops over nothing.
  // In 64 bits even 2^31 by 2^31 is 2^62 and does not overflow.
  if (columns * rows <= kMaxGridNodes) {
    for (long long i = 0; i < columns; ++i) {
      for (long long j = 0; j < rows; ++j) {
        auto* node = new CQzEttOsnapNode(-1, GridPoint(i * m_nSnapWidth, j * m_nSnapHeight));
        node->m_dSize = kGridMarkerSize;
        // Snapped to, never selected.
        node->m_bSelectable = FALSE;
        model->AddEtt(node, 1, 1);
      }
    }
  }

  auto* marker = new CQzEttOsnapNode(-1, origin);
  marker->m_dSize = kOriginMarkerSize;
  marker->SetDrawColor(1.0, 0.0, 0.0);
  model->AddEtt(marker, 1, 1);
  // Read after AddEtt, because filing is what gives a new entity its handle.
  m_nOriginHandle = marker->m_nHandle;

  if (m_wndRender.m_pRenderWnd != nullptr) m_wndRender.m_pRenderWnd->FitArea(0, -1, 0, 0, 0, 0, 0);
}

BOOL CPieceEditDlg::AskDeleteAll() {
  return AfxMessageBox("Do you want to Delete All Data ?", MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void CPieceEditDlg::RepaintPreview() {
  if (m_wndRender.m_pRenderWnd != nullptr) m_wndRender.m_pRenderWnd->InvalidateWnd();
}

void CPieceEditDlg::OnApply() {
  if (!UpdateData(TRUE)) return;
  // FALSE keeps what has been drawn and replaces just the snap nodes.
  CreateSnapPoint(FALSE);
}

void CPieceEditDlg::OnReset() {
  // Works from the sizes last read into the members; numbers typed since then are not picked up
  // here.
  if (AskDeleteAll()) CreateSnapPoint(TRUE);
}

// The question comes first because a new plane empties the whole preview. The members still hold
// the old plane at that point, so a No can restore the combo box from them.
void CPieceEditDlg::OnSelEndOkPlane() {
  if (!AskDeleteAll()) {
    UpdateData(FALSE);  // the old choice returns
    return;
  }
  if (!UpdateData(TRUE)) {
    // A refused number stopped the exchange before the plane was read.
    if (CWnd* plane = GetDlgItem(IDC_PLANE)) plane->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(m_nPlaneType), 0);
    return;
  }
  CreateSnapPoint(TRUE);
  m_wndRender.SetPlanView(m_nPlaneType);
}

void CPieceEditDlg::OnDraw() {
  if (!UpdateData(TRUE)) return;
  CQzRenderWnd* view = m_wndRender.m_pRenderWnd;
  if (view == nullptr) return;
  if (auto* plate = dynamic_cast<CQzActionInsertPlate*>(view->GetAction(kPlateAction))) {
    // The plate action works in metres: 100 mm becomes 0.1. It is set up before SetAction makes it
    // current.
    plate->m_dThickness = m_dPlateThick * 0.001;
    plate->m_nOffsetMode = 0;
  }
  view->SetAction(kPlateAction, -1, 1);
}

void CPieceEditDlg::OnCancelAction() {
  CQzRenderWnd* view = m_wndRender.m_pRenderWnd;
  if (view == nullptr) return;
  if (CQzActionBase* action = view->GetAction(view->GetActionTypeCur())) action->CancelAction(view);
  RepaintPreview();
}

// Reached from the "Set" button and from Enter in PreTranslateMessage.
void CPieceEditDlg::OnSet() {
  if (m_wndCommand.m_hWnd != nullptr) m_wndCommand.RunCommand();
  if (m_wndRender.m_pRenderWnd != nullptr) m_wndRender.m_pRenderWnd->ResetOsnapCursor();
  RepaintPreview();
}

// Does not call the base OnOK, which would end the dialog. The source and the reference point are
// in place before the copy action becomes current.
void CPieceEditDlg::OnOK() {
  if (m_pHostView == nullptr) return;
  auto* copy = dynamic_cast<CQzActionCopyMember*>(m_pHostView->GetAction(kModelCopyAction));
  if (copy == nullptr) return;
  copy->m_pSrcManage = m_wndRender.m_pManage;
  copy->m_vReference = GetOriginPoint();
  m_pHostView->SetAction(kModelCopyAction, -1, 1);
}

void CPieceEditDlg::OnCancel() {
  // The high bit reports whether the key is down at this moment.
  if ((GetAsyncKeyState(VK_ESCAPE) & 0x8000) != 0) return;
  CXTResizeDialog::OnCancel();
}

BOOL CPieceEditDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  // Handled ahead of the click test, since a combo box notification carries a code other than
  // BN_CLICKED.
  if (id == IDC_PLANE) {
    if (code != CBN_SELENDOK) return CXTResizeDialog::OnCommand(wParam, lParam);
    OnSelEndOkPlane();
    return TRUE;
  }
  if (code != BN_CLICKED) return CXTResizeDialog::OnCommand(wParam, lParam);
  switch (id) {
    case IDC_APPLY: OnApply(); return TRUE;
    case IDC_DRAW: OnDraw(); return TRUE;
    case IDC_CANCEL_ACTION: OnCancelAction(); return TRUE;
    case IDC_RESET: OnReset(); return TRUE;
    case IDC_SET: OnSet(); return TRUE;
    // OK and Cancel take this path; the base class turns them into OnOK and OnCancel.
    default: return CXTResizeDialog::OnCommand(wParam, lParam);
  }
}

LRESULT CPieceEditDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_KEYDOWN && m_wndRender.m_pRenderWnd != nullptr) {
    // For a key message the low word of lParam is the repeat count and the high word holds the key
    // flags.
    m_wndRender.m_pRenderWnd->OnKeyDown(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
  }
  return CXTResizeDialog::WindowProc(message, wParam, lParam);
}

// No branch returns early, so the base class still gets each key after the preview and the command
// edit have reacted.
BOOL CPieceEditDlg::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN) {
    if (m_wndRender.m_pRenderWnd != nullptr) m_wndRender.m_pRenderWnd->OnKeyDown(static_cast<UINT>(pMsg->wParam), 1, 0);
    if (pMsg->wParam == VK_SPACE) {
      if (m_wndCommand.m_hWnd != nullptr) m_wndCommand.SetFocus();
    } else if (pMsg->wParam == VK_RETURN) {
      OnSet();
    }
  }
  return CXTResizeDialog::PreTranslateMessage(pMsg);
}
