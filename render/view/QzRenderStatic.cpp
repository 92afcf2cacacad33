// CQzRenderStatic: the dialog control that hosts a preview view.
#include "render/view/QzRenderStatic.h"

#include "frame/manager/3DViewOption.h"
#include "platform/afx/DC.h"
#include "platform/afx/Exception.h"
#include "platform/afx/ResourceException.h"
#include "platform/afx/WndClass.h"
#include "platform/win/Cursor.h"
#include "platform/win/GdiText.h"
#include "platform/win/Input.h"
#include "render/document/QzManage.h"
#include "render/view/QzRenderWnd.h"

namespace {

const char kClassName[] = "RenderStatic";
// The model's drawing option of the bounding cube.
const LONG kOptionBoundCube = 16;

// Kept for as long as the library is loaded; it names no other module.
const int g_moduleTag = 0;

CPoint PointOf(LPARAM lParam) { return CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); }

}  // namespace

namespace qz {

HINSTANCE RenderModuleHandle() { return reinterpret_cast<HINSTANCE>(const_cast<int*>(&g_moduleTag)); }

}  // namespace qz

CQzRenderStatic::CQzRenderStatic() : m_pRenderWnd(nullptr), m_pManage(nullptr), m_bPlanView(0), m_bEnableOsnap(0) {
  // Registered on construction because a dialog template that names the class can create its
  // control only once the class exists; construct the object before the dialog's window.
  RegisterWindowClass();
}

CQzRenderStatic::~CQzRenderStatic() {
  // The view goes first: its Destroy still walks the model's entities and view record through its
  // own m_pManage pointer.
  delete m_pRenderWnd;
  m_pRenderWnd = nullptr;
  delete m_pManage;
  m_pManage = nullptr;
}

BOOL CQzRenderStatic::RegisterWindowClass() {
  WNDCLASS wc{};
  HINSTANCE instance = qz::RenderModuleHandle();
  // A second control finds the class here; registering the same name again for this module would
  // fail and throw.
  if (GetClassInfo(instance, kClassName, &wc)) return TRUE;
  // CS_DBLCLKS is what makes Windows send the double-click messages handled in WindowProc, and
  // CS_GLOBALCLASS lets windows created under another module's handle use the class.
  wc.style = CS_GLOBALCLASS | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = &::DefWindowProcA;
  wc.cbClsExtra = 0;
  wc.cbWndExtra = 0;
  wc.hInstance = instance;
  wc.hIcon = nullptr;
  wc.hCursor = LoadCursor(instance, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<UINT_PTR>(COLOR_BTNFACE + 1));
  wc.lpszMenuName = nullptr;
  wc.lpszClassName = kClassName;
  if (!AfxRegisterClass(&wc)) AfxThrowResourceException();
  return TRUE;
}

void CQzRenderStatic::InitGL() {
  // PreSubclassWindow and OnCreate both call this, so whichever comes second must find the objects
  // and leave.
  if (m_pManage != nullptr || m_pRenderWnd != nullptr) return;
  m_pManage = new CQzManage(1, 1, 1);
  m_pRenderWnd = new CQzRenderWnd(1);
  m_pManage->SetOption(0, kOptionBoundCube);
  // Set before the OpenGL set-up, since the view reaches its record, and with it the stored DC and
  // RC, only through this pointer.
  m_pRenderWnd->m_pManage = m_pManage;
  // The view owns the device context from here on.
  auto* dc = new CPaintDC(this);
  if (!m_pRenderWnd->InitializeOpenGL(m_hWnd, dc)) delete dc;
  RECT client{};
  GetClientRect(&client);
  m_pRenderWnd->SetSize(client.right - client.left, client.bottom - client.top);
  m_pRenderWnd->ZoomAll(1);
}

void CQzRenderStatic::SetPlanView(long planType) {
  // Stored even without a view, but the record below is filled only when one exists, so call this
  // after the control has its window.
  m_bPlanView = 1;
  if (m_pRenderWnd == nullptr) return;
  QZ_3DVIEW_OPTION* record = m_pRenderWnd->GetCurViewOption();
  if (record != nullptr) {
    record->m_sName = "";
    record->m_nDepthMode = static_cast<int>(planType);
    // GetCurViewKind returns this value: type 2 gives kind 0, types 0 and 1 give kind 1.
    record->m_nDepthState = planType == 2 ? 0 : 1;
    record->m_dDepth1 = 0.0;
    record->m_dDepth2 = 1.0;
    record->m_dDepth3 = 1.0;
    record->m_nDepthValue = 1;
    record->m_nViewSetting1 = 0;
    record->m_nDepthParam1 = -1;
    record->m_nDepthParam2 = 0;
  }
  m_pRenderWnd->ZoomAll(1);
}

void CQzRenderStatic::SetEnableOsnap() {
  m_bEnableOsnap = 1;
  // Without a callback the timer arrives as WM_TIMER in WindowProc. The window must exist by now;
  // a repeated call resets the same timer instead of adding one.
  SetTimer(kOsnapTimer, kOsnapElapse, nullptr);
}

void CQzRenderStatic::PreSubclassWindow() {
  // A control made from a dialog template got its WM_CREATE before it was subclassed, so OnCreate
  // never sees it and the view has to be made here.
  InitGL();
  CWnd::PreSubclassWindow();
}

// Cases that return are finished, OnCreate and OnSize having called the base class themselves;
// cases that break go on to it after their handler.
LRESULT CQzRenderStatic::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const UINT flags = static_cast<UINT>(wParam);
  switch (message) {
    case WM_ERASEBKGND:
      return OnEraseBkgnd(nullptr);
    case WM_CREATE:
      return OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam));
    case WM_PAINT:
      OnPaint();
      return 0;
    case WM_SIZE:
      OnSize(flags, LOWORD(lParam), HIWORD(lParam));
      return 0;
    case WM_LBUTTONDOWN:
      OnLButtonDown(flags, PointOf(lParam));
      return 0;
    case WM_LBUTTONUP:
      OnLButtonUp(flags, PointOf(lParam));
      return 0;
    case WM_LBUTTONDBLCLK:
      OnLButtonDblClk(flags, PointOf(lParam));
      break;
    case WM_MBUTTONDOWN:
      OnMButtonDown(flags, PointOf(lParam));
      break;
    case WM_MBUTTONUP:
      OnMButtonUp(flags, PointOf(lParam));
      break;
    case WM_MBUTTONDBLCLK:
      OnMButtonDblClk(flags, PointOf(lParam));
      break;
    case WM_RBUTTONDOWN:
      OnRButtonDown(flags, PointOf(lParam));
      break;
    case WM_RBUTTONUP:
      OnRButtonUp(flags, PointOf(lParam));
      break;
    case WM_MOUSEMOVE:
      OnMouseMove(flags, PointOf(lParam));
      break;
    case WM_MOUSEWHEEL:
      // The high word is signed: 0xFF88 means -120, one notch backwards. Unlike the other mouse
      // messages, this one carries screen coordinates, which go on unconverted.
      OnMouseWheel(LOWORD(wParam), static_cast<short>(HIWORD(wParam)), PointOf(lParam));
      break;
    case WM_TIMER:
      OnTimer(static_cast<UINT_PTR>(wParam));
      break;
    default:
      break;
  }
  // The default processing, after the handler, as each handler of the map ends with it.
  return CWnd::WindowProc(message, wParam, lParam);
}

int CQzRenderStatic::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::WindowProc(WM_CREATE, 0, reinterpret_cast<LPARAM>(cs)) == -1) return -1;
  InitGL();
  return 0;
}

void CQzRenderStatic::OnPaint() {
  // Made even when there is no view: its BeginPaint validates the update region, without which
  // Windows would keep sending WM_PAINT.
  CPaintDC dc(this);
  if (m_pRenderWnd != nullptr) m_pRenderWnd->Render();
}

void CQzRenderStatic::OnSize(UINT type, int cx, int cy) {
  CWnd::WindowProc(WM_SIZE, type, MAKELPARAM(cx, cy));
  if (m_pRenderWnd != nullptr) m_pRenderWnd->SetSize(cx, cy);
}

BOOL CQzRenderStatic::OnEraseBkgnd(CDC*) { return TRUE; }

void CQzRenderStatic::OnLButtonDown(UINT flags, CPoint p) {
  if (m_pRenderWnd == nullptr) return;
  // Press and release test the same flag, so changing it between the two would send the halves to
  // different handler pairs.
  if (m_bPlanView != 0) {
    m_pRenderWnd->OnLButtonDown(flags, p);
  } else {
    m_pRenderWnd->OnLButtonDownControl(flags, p);
  }
}

void CQzRenderStatic::OnLButtonUp(UINT flags, CPoint p) {
  if (m_pRenderWnd == nullptr) return;
  if (m_bPlanView != 0) {
    m_pRenderWnd->OnLButtonUp(flags, p);
  } else {
    m_pRenderWnd->OnLButtonUpControl(flags, p);
  }
}

void CQzRenderStatic::OnLButtonDblClk(UINT flags, CPoint p) {
  if (m_bPlanView == 0 || m_pRenderWnd == nullptr) return;
  // Stops hover ticks while the double click is handled, which matters if the handler runs a
  // message loop. SetTimer starts them again even if snapping was never enabled; OnTimer then
  // ignores them.
  KillTimer(kOsnapTimer);
  m_pRenderWnd->OnLButtonDblClk(flags, p);
  SetTimer(kOsnapTimer, kOsnapElapse, nullptr);
}

void CQzRenderStatic::OnMButtonDown(UINT flags, CPoint p) {
  if (m_pRenderWnd != nullptr) m_pRenderWnd->OnMButtonDown(flags, p);
}

void CQzRenderStatic::OnMButtonUp(UINT flags, CPoint p) {
  if (m_pRenderWnd != nullptr) m_pRenderWnd->OnMButtonUp(flags, p);
}

void CQzRenderStatic::OnMButtonDblClk(UINT, CPoint) {
  if (m_pRenderWnd != nullptr) m_pRenderWnd->ZoomAll(1);
}

void CQzRenderStatic::OnRButtonDown(UINT flags, CPoint p) {
  if (m_pRenderWnd != nullptr) m_pRenderWnd->OnRButtonDown(flags, p);
}

void CQzRenderStatic::OnRButtonUp(UINT flags, CPoint p) {
  if (m_pRenderWnd != nullptr) m_pRenderWnd->OnRButtonUp(flags, p);
}

void CQzRenderStatic::OnMouseMove(UINT flags, CPoint p) {
  if (m_pRenderWnd != nullptr) m_pRenderWnd->OnMouseMove(flags, p);
}

BOOL CQzRenderStatic::OnMouseWheel(UINT flags, short delta, CPoint p) {
  if (m_pRenderWnd != nullptr) m_pRenderWnd->OnMouseWheel(flags, delta, p);
  return TRUE;
}

void CQzRenderStatic::OnTimer(UINT_PTR id) {
  if (id != kOsnapTimer || m_bEnableOsnap == 0 || m_pRenderWnd == nullptr) return;
  POINT cursor{};
  RECT window{};
  GetCursorPos(&cursor);
  GetWindowRect(&window);
  if (!PtInRect(&window, cursor)) return;
  // Without the focus, hover snapping still runs for action type 0, the selection action; other
  // actions need the focus on this control.
  if (::GetFocus() == m_hWnd || m_pRenderWnd->GetActionTypeCur() == 0) m_pRenderWnd->OnRealTimeSelectionThread();
}

void DDX_RenderControl(CDataExchange* pDX, int id, CQzRenderStatic& control) {
  // Data exchange runs again on every UpdateData; only the first pass may subclass.
  if (control.m_hWnd != nullptr) return;
  HWND window = pDX->PrepareCtrl(id);
  // Subclassing calls PreSubclassWindow, so the view has been set up by the time this returns.
  if (!control.SubclassWindow(window)) AfxThrowNotSupportedException();
  // There are no control sites to attach to the dialog: a control whose
  // parent is not the dialog needs nothing more.
}
