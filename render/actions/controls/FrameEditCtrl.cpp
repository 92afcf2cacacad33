/*
 * Splits what is typed into two kinds by its first character: coordinates, which drive the current
 * mouse action directly, and words, which go through the auto-complete list to a key posted to the
 * view. WindowProc sends each key press to OnKeyDown, which tries RunCommand on Enter and Space
 * and leaves the rest to CACEdit. Both paths depend on m_pRenderWnd, which the host has to set;
 * while it is null, nothing is clicked or posted.
 */
#include "render/actions/controls/FrameEditCtrl.h"

#include <cstdlib>

#include "frame/manager/QzEttManage.h"
#include "platform/afx/WinApp.h"
#include "platform/win/CodePage.h"
#include "platform/win/Input.h"
#include "platform/win/Message.h"
#include "render/actions/QzActionBase.h"
#include "render/view/QzRenderWnd.h"

namespace {
constexpr UINT kTypedClick = 0xFFFF;
}

int CFrameEditCtrl::OnCreate(LPCREATESTRUCT create) {
  // CACEdit's WindowProc is named explicitly because the virtual one would come straight back
  // here. Init and SetMode follow only once the window exists.
  if (CACEdit::WindowProc(WM_CREATE, 0, reinterpret_cast<LPARAM>(create)) == -1) return -1;
  Init();
  SetMode(2);
  return 0;
}

void CFrameEditCtrl::SeperateStr(CString text, CStringArray& out, CString delimiters) {
  const int length = text.GetLength();
  CString token;
  for (int i = 0; i < length; ++i) {
    const char c = text[i];
    // The second byte can equal an ASCII delimiter, so both bytes are copied together. A lone lead
    // byte at the end falls through as an ordinary character.
    if (IsDBCSLeadByte(static_cast<BYTE>(c)) && i + 1 < length) {  // a two-byte character is never a delimiter
      token += c;
      token += text[++i];
      continue;
    }
    if (delimiters.Find(c) >= 0) {
      if (!token.IsEmpty()) out.Add(token);
      token.Empty();
      continue;
    }
    token += c;
  }
  if (!token.IsEmpty()) out.Add(token);
}

BOOL CFrameEditCtrl::RunCommand() {
  CString text;
  GetWindowText(text);
  text.Trim();
  text.MakeUpper();
  if (text.IsEmpty()) return 0;
  const char first = text[0];
  // The first character alone decides, so a command word that begins with a digit or '-' never
  // reaches the list.
  if ((first >= '0' && first <= '9') || first == '-' || first == '@') {
    const bool relative = first == '@';
    if (relative) text = text.Mid(1);
    CStringArray fields;
    SeperateStr(text, fields, ",");
    if (fields.GetSize() == 0) return 1;
    if (m_pRenderWnd == nullptr || m_pRenderWnd->m_pManage == nullptr) return 1;
    double v[3] = {0.0, 0.0, 0.0};
    // Fields that were not typed stay 0: "1500,200" gives 1.5, 0.2, 0.
    for (int i = 0; i < 3 && i < fields.GetSize(); ++i) v[i] = std::atof(fields[i]) * 0.001;
    CQzRenderWnd* view = m_pRenderWnd;
    CVector point(v[0], v[1], v[2]);
    if (relative) {
      // Only the typed offset is converted; the base point and the centre vector are added
      // afterwards, unconverted.
      point = view->ChangeUCSApplyPosition(point, 1, 0) + view->m_vBasePoint + view->m_pManage->GetcbCenterVector(-1);
    } else {
      point = view->ChangeUCSApplyPosition(point, 1, 1);
    }
    CQzActionBase* action = view->GetAction(view->GetActionTypeCur());
    if (action == nullptr) return 1;
    // The action gets the typed point here, before the click. The cursor position passed below is
    // just where the mouse happens to be.
    action->m_vLastPoint = point;
    POINT cursor{};
    GetCursorPos(&cursor);
    ::ScreenToClient(view->GetWnd(), &cursor);
    view->OpenGLRenderStart();
    action->OnLButtonDown(view, kTypedClick, cursor.x, cursor.y);
    // The release goes to the action that is current then, as a click's would.
    if (CQzActionBase* now = view->GetAction(view->GetActionTypeCur())) now->OnLButtonUp(view, kTypedClick, cursor.x, cursor.y);
    view->OpenGLRenderEnd();
    SetWindowText("");
    return 1;
  }
  if (m_Liste.IsWindowVisible()) text = m_Liste.GetString();
  // Keys of 0 and -1 (groups and file-system entries) are refused, so Enter goes on to the
  // auto-complete field instead of posting them.
  const int key = m_Liste.FindKeyOnStringExact(-1, text);
  if (key <= 0) return 0;
  // Posting lets the command run after this key handler has finished and the line is cleared.
  if (m_pRenderWnd != nullptr && m_pRenderWnd->GetWnd() != nullptr) {
    ::PostMessage(m_pRenderWnd->GetWnd(), kCommandMessage, static_cast<WPARAM>(key), 0);
  }
  SetWindowText("");
  return 1;
}

int CFrameEditCtrl::RunCommandDetail(CStringArray& words) {
  if (words.GetSize() == 0) return 0;
  if (words[0] != "manhole") {
    AfxMessageBox(words[0] + " is Unknowned Command !", MB_OK | MB_ICONERROR);
    return 0;
  }
  if (words.GetSize() > 7) {
    if (m_pRenderWnd != nullptr) m_pRenderWnd->InvalidateAllWnd();
  } else {
    AfxMessageBox("Paramter Error !", MB_OK | MB_ICONERROR);
  }
  return 0;
}

void CFrameEditCtrl::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  const LPARAM lParam = MAKELPARAM(repeat, flags);
  if (key == VK_RETURN || key == VK_SPACE) {
    if (RunCommand()) return;
    // A refused Space is passed on as Enter, so both keys act alike on the list.
    CACEdit::WindowProc(WM_KEYDOWN, VK_RETURN, lParam);
    return;
  }
  if (key == VK_ESCAPE) SetWindowText("");
  CACEdit::WindowProc(WM_KEYDOWN, key, lParam);
}

BOOL CFrameEditCtrl::PreTranslateMessage(MSG* msg) {
  // Plain C, V and X are letters of command words: only Control makes them
  // clipboard keys.
  if (msg->message == WM_KEYDOWN && GetKeyState(VK_CONTROL) < 0) {
    switch (msg->wParam) {
      case 67:
      case 99: SendMessage(WM_COPY); break;
      case 86:
      case 118: SendMessage(WM_PASTE); break;
      case 88:
      case 120: SendMessage(WM_CUT); break;
      default: break;
    }
  }
  return CACEdit::PreTranslateMessage(msg);
}

LRESULT CFrameEditCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: return OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam));
    case WM_KEYDOWN:
      // OnKeyDown forwards the key to CACEdit itself; falling through to the default case would
      // handle it twice.
      OnKeyDown(static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
      return 0;
    default: return CACEdit::WindowProc(message, wParam, lParam);
  }
}
