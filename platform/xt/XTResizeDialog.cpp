/*
 * Keeps anchored controls in step with the dialog's client size. WM_SIZE recomputes each anchored
 * rectangle from its stored starting rectangle and the total growth since OnInitDialog, not from
 * its last position, so rounding does not build up over many resizes. SetResize must follow
 * OnInitDialog, which records the reference size and clears the anchors.
 */
#include "platform/xt/XTResizeDialog.h"

#include <cmath>

#include "platform/win/Message.h"

CXTResizeDialog::CXTResizeDialog() = default;

CXTResizeDialog::CXTResizeDialog(UINT nIDTemplate, CWnd* pParentWnd) : CDialog(nIDTemplate, pParentWnd) {}

BOOL CXTResizeDialog::OnInitDialog() {
  const BOOL result = CDialog::OnInitDialog();
  CRect client;
  GetClientRect(&client);
  m_initialClient = CSize(client.Width(), client.Height());
  m_anchors.clear();
  return result;
}

void CXTResizeDialog::SetResize(int id, double left, double top, double right, double bottom) {
  CWnd* control = GetDlgItem(id);
  if (control == nullptr) return;
  CRect rect;
  control->GetWindowRect(&rect);
  ScreenToClient(&rect);
  // A repeated id overwrites its entry, so the last call wins and a control is moved once per
  // resize.
  for (Anchor& a : m_anchors) {
    if (a.id == id) {
      a = Anchor{id, rect, left, top, right, bottom};
      return;
    }
  }
  m_anchors.push_back(Anchor{id, rect, left, top, right, bottom});
}

void CXTResizeDialog::ApplyResize() {
  CRect client;
  GetClientRect(&client);
  const double dx = client.Width() - m_initialClient.cx;
  const double dy = client.Height() - m_initialClient.cy;
  for (const Anchor& a : m_anchors) {
    CWnd* control = GetDlgItem(a.id);
    if (control == nullptr) continue;
    // With dx = 101 and a fraction of 0.5 the side moves lround(50.5) = 51 pixels; left 0 with
    // right 1 stretches the control by 101.
    const int l = a.initial.left + static_cast<int>(std::lround(dx * a.left));
    const int t = a.initial.top + static_cast<int>(std::lround(dy * a.top));
    const int r = a.initial.right + static_cast<int>(std::lround(dx * a.right));
    const int b = a.initial.bottom + static_cast<int>(std::lround(dy * a.bottom));
    control->MoveWindow(l, t, r - l, b - t, FALSE);
  }
}

LRESULT CXTResizeDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CDialog::WindowProc(message, wParam, lParam);
  // The base class handles the message first; sizes that arrive before any control is anchored
  // need no layout.
  if (message == WM_SIZE && !m_anchors.empty()) ApplyResize();
  return result;
}
