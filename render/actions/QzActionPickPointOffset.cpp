/*
 * Runs the inherited pick with its message held back, adds the typed offsets to the base point and
 * only then notifies the host.
 */
#include "render/actions/QzActionPickPointOffset.h"

#include "platform/afx/Wnd.h"
#include "platform/win/Message.h"
#include "render/actions/dialogs/InputDistanceXYZDlg.h"
#include "render/view/QzRenderWnd.h"

void CQzActionPickPointOffset::OnLButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  m_bNotify = 0;  // the message waits for the offsets
  CQzActionPickPoint::OnLButtonDown(wnd, flags, x, y);
  if (wnd == nullptr) return;
  CInputDistanceXYZDlg dlg;
  // Cancelling leaves the base point unshifted and sends no message.
  if (dlg.DoModal() != IDOK) return;
  wnd->m_vBasePoint += CVector(dlg.m_dX, dlg.m_dY, dlg.m_dZ);
  wnd->SetAction(0, -1, 0);
  if (m_pNotifyWnd != nullptr) m_pNotifyWnd->SendMessage(WM_USER + 101, 0, 0);
}
