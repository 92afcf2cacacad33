/*
 * Each press adds the members under the cursor and asks for a distance in a modal dialog, until
 * the list holds m_nCount members. The member array, the handle list and the distance table run in
 * parallel by index. The handles are the reliable part: DropDeletedMembers renews the pointers
 * from them before a press uses the array.
 */
#include "render/actions/QzActionPickMemberDistance.h"

#include <cstdlib>

#include "frame/entity/QzEntityObj.h"
#include "frame/manager/QzEttManage.h"
#include "platform/afx/MapEntries.h"
#include "platform/afx/Wnd.h"
#include "platform/win/Cursor.h"
#include "platform/win/Input.h"
#include "platform/win/Message.h"
#include "platform/win/Window.h"
#include "render/actions/dialogs/InputDistanceDlg.h"
#include "render/view/QzRenderWnd.h"

CQzActionPickMemberDistance::CQzActionPickMemberDistance()
    : m_pNotifyWnd(nullptr), m_hCursor(LoadCursor(nullptr, MAKEINTRESOURCE(17018))), m_nCount(2) {
  for (double& d : m_dDistance) d = 10.0;
}

void CQzActionPickMemberDistance::InitAction(CQzRenderWnd* wnd) {
  if (wnd != nullptr) wnd->ResetSelection(1, 1, 1);
  m_arrMember.RemoveAll();
  m_aHandle.clear();
  for (double& d : m_dDistance) d = 10.0;
}

// Closes the gaps in place; kept never passes i, so no entry is overwritten before it is read. If
// members A, B and C have distances 1, 2 and 3 and B is gone, A and C remain with 1 and 3, and
// entry 2 returns to the default 10.
void CQzActionPickMemberDistance::DropDeletedMembers(CQzRenderWnd* wnd) {
  int kept = 0;
  for (int i = 0; i < static_cast<int>(m_aHandle.size()); ++i) {
    CQzEntityObj* member = wnd->m_pManage->GetEtt(m_aHandle[i]);
    if (member == nullptr) continue;
    m_aHandle[kept] = m_aHandle[i];
    m_arrMember.SetAt(kept, member);
    if (i < kMaxMembers && kept < kMaxMembers) m_dDistance[kept] = m_dDistance[i];
    ++kept;
  }
  for (int i = kept; i < static_cast<int>(m_aHandle.size()) && i < kMaxMembers; ++i) m_dDistance[i] = 10.0;
  m_aHandle.resize(kept);
  m_arrMember.SetSize(kept);
}

void CQzActionPickMemberDistance::OnLButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  CQzActionBase::OnLButtonDown(wnd, flags, x, y);
  if (wnd == nullptr || wnd->m_pManage == nullptr) return;
  CQzEttManage* model = wnd->m_pManage;
  DropDeletedMembers(wnd);
  CMapPtrToPtr hits;
  wnd->SelectionPoint(CPoint(x, y), wnd->GetSlectionSize(), 1, 0, &hits, 1, 1, 0, 0);
  for (auto [key, value] : qz::Entries(hits)) {
    auto* hit = static_cast<CQzEntityObj*>(key);
    if (!hit->is(ENT_ELEMENT)) continue;
    m_arrMember.Add(hit);
    m_aHandle.push_back(hit->m_nHandle);
    model->m_mapSelection.SetAt(hit, hit);
  }
  for (int i = 0; i < m_arrMember.GetSize(); ++i) static_cast<CQzEntityObj*>(m_arrMember[i])->SetSelection(1);
  CheckGripSelection(wnd);

  CInputDistanceDlg dlg;
  // The index of the last member in the list, -1 while the list is empty. Cancelling the dialog
  // leaves the entry as it was, which is 10.0 for a newly added member.
  const int index = static_cast<int>(m_arrMember.GetSize()) - 1;
  // Only a picked member within the table gets the distance.
  if (dlg.DoModal() == IDOK && index >= 0 && index < kMaxMembers) m_dDistance[index] = std::atof(dlg.m_strDistance);
  if (m_arrMember.GetSize() != m_nCount) return;
  wnd->SetAction(0, -1, 0);
  wnd->ResetSelection(1, 1, 1);
  // Sent last, with the lists still filled, so the host can read members and distances from this
  // object while it handles the message.
  if (m_pNotifyWnd != nullptr) m_pNotifyWnd->SendMessage(WM_USER + 102, 0, 0);
}

void CQzActionPickMemberDistance::OnRealTimeSelection(CQzRenderWnd* wnd) {
  if (wnd == nullptr || wnd->m_pManage == nullptr || GetKeyState(VK_MBUTTON) < 0) return;
  HighlightUnderCursor(wnd);
}

void CQzActionPickMemberDistance::CancelAction(CQzRenderWnd* wnd) {
  m_bOrtho = 0;
  if (wnd == nullptr) return;
  wnd->ResetSelection(1, 1, 1);
  wnd->InvalidateAllWnd();
  wnd->SetAction(0, -1, 0);
  wnd->RestoreOsnapMode();
  ShowPrompt("");
}
