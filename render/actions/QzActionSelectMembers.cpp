/*
 * Adds a count check to the default selection: each release runs the base selection, then counts
 * the selected entities that have no parent. A fitting count makes action 0 current and informs
 * the host's window; a wrong one shows a message and leaves this action running.
 */
#include "render/actions/QzActionSelectMembers.h"

#include "frame/entity/QzEntityObj.h"
#include "frame/manager/QzEttManage.h"
#include "platform/afx/MapEntries.h"
#include "platform/afx/WinApp.h"
#include "platform/afx/Wnd.h"
#include "platform/win/Cursor.h"
#include "platform/win/Message.h"
#include "render/view/QzRenderWnd.h"

namespace {
constexpr LONG kGripOption = 32;
}

CQzActionSelectMembers::CQzActionSelectMembers()
    : m_pNotifyWnd(nullptr), m_hCursor(LoadCursor(nullptr, MAKEINTRESOURCE(17018))), m_nCount(-1) {}

void CQzActionSelectMembers::InitAction(CQzRenderWnd* wnd) {
  CQzActionSelect::InitAction(wnd);
  ShowPrompt("Select Entity");
}

void CQzActionSelectMembers::OnLButtonUp(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  if (wnd == nullptr || wnd->m_pManage == nullptr) {
    CQzActionSelect::OnLButtonUp(wnd, flags, x, y);
    return;
  }
  CQzEttManage* model = wnd->m_pManage;
  // No grips are built while this action selects.
  const int grips = model->IsOption(kGripOption);
  model->SetOption(0, kGripOption);
  CQzActionSelect::OnLButtonUp(wnd, flags, x, y);
  // Put back before the count is checked, so the option keeps its earlier value whichever way the
  // check ends.
  model->SetOption(grips, kGripOption);

  // Parts of components have a parent: a component counts once.
  int count = 0;
  for (auto [key, value] : qz::Entries(model->m_mapSelection)) {
    if (static_cast<CQzEntityObj*>(key)->HasParent() == 0) ++count;
  }
  // With m_nCount 3, three entities finish and two bring the message; with -1, an empty selection
  // does neither.
  if (count >= 1 && (m_nCount == -1 || m_nCount == count)) {
    wnd->SetAction(0, -1, 0);
    if (m_pNotifyWnd != nullptr) m_pNotifyWnd->SendMessage(WM_USER + 201, 0, 0);
  } else if (m_nCount != -1) {
    CString text;
    text.Format("Select %d Members !", m_nCount);
    AfxMessageBox(text, MB_OK | MB_ICONWARNING);
  }
}
