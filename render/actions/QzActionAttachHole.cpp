/*
 * Collects a main member and its hole members by clicks, then makes the holes on the right click.
 * Step 0 waits for the main member and step 1 gathers hole members. Between clicks only handles
 * are kept, and they are looked up in the model again at each use. The right click ends the action
 * whether or not holes were made.
 */
#include "render/actions/QzActionAttachHole.h"

#include <cstdint>
#include <vector>

#include "frame/entity/QzEntityObj.h"
#include "frame/manager/QzEttManage.h"
#include "platform/afx/MapEntries.h"
#include "platform/afx/WaitCursor.h"
#include "platform/win/Cursor.h"
#include "platform/win/Window.h"
#include "render/view/QzRenderWnd.h"

CQzActionAttachHole::CQzActionAttachHole()
    : m_hCursor(LoadCursor(nullptr, MAKEINTRESOURCE(17019))), m_nMainMember(0) {
  // 10 is the number of hash buckets, not a limit on the picks.
  m_mapHoleMembers.InitHashTable(10);
}

void CQzActionAttachHole::InitAction(CQzRenderWnd* wnd) {
  m_mapHoleMembers.RemoveAll();
  m_nMainMember = 0;
  if (wnd != nullptr) wnd->ResetSelection(1, 1, 1);
  SetStep(0, "Pick Main Member");
}

void CQzActionAttachHole::OnLButtonUp(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  CQzActionBase::OnLButtonDown(wnd, flags, x, y);  // the press point := the release position
  if (wnd == nullptr || wnd->m_pManage == nullptr) return;
  CQzEttManage* model = wnd->m_pManage;
  // A main member the model no longer holds (undone meanwhile) was never picked.
  if (m_nStep == 1 && model->GetEtt(m_nMainMember) == nullptr) {
    m_nMainMember = 0;
    m_mapHoleMembers.RemoveAll();
    SetStep(0, "Pick Main Member");
  }
  // After the reset above the same click goes on as a step 0 pick, so the user need not click
  // again.
  CQzEntityObj* hit = qz::PickFirstHit(wnd, x, y);
  if (m_nStep == 0) {
    m_nMainMember = hit != nullptr ? hit->m_nHandle : 0;
    if (hit == nullptr) return;
    hit->SetSelection(1);
    SetStep(1, "");
    ShowPrompt("Pick Hole Members");
    return;
  }
  if (m_nStep == 1) {
    if (hit != nullptr) {
      hit->SetSelection(1);
      // Setting the same key again leaves one entry, so a member clicked twice gives one hole.
      m_mapHoleMembers.SetAt(qz::HandleKey(hit->m_nHandle), qz::HandleKey(hit->m_nHandle));
    }
    ShowPrompt("Pick Mouse Right Click !");
  }
}

void CQzActionAttachHole::OnRButtonUp(CQzRenderWnd* wnd, UINT /*flags*/, int /*x*/, int /*y*/) {
  CQzEttManage* model = wnd != nullptr ? wnd->m_pManage : nullptr;
  CQzEntityObj* main = model != nullptr && m_nStep != 0 ? model->GetEtt(m_nMainMember) : nullptr;
  if (main == nullptr) {
    // Nothing picked in this run, or the main member left the model.
    m_nMainMember = 0;
    m_mapHoleMembers.RemoveAll();
    CancelAction(wnd);
    return;
  }
  CWaitCursor wait;
  // The copies and links made up to SetHistoryEnd fall within one history bracket.
  model->SetHistoryStart();
  std::vector<DWORD> holes;
  // The handles are taken out first, so no map iteration is under way while entities are copied.
  // They come in hash order, not click order.
  for (auto [key, value] : qz::Entries(m_mapHoleMembers)) holes.push_back(qz::KeyHandle(key));
  for (DWORD handle : holes) {
    CQzEntityObj* member = model->GetEtt(handle);
    if (member == nullptr) continue;  // undone since it was picked
    CQzEntityObj* copy = member->Copy(1);
    if (copy == nullptr) continue;  // a kind without copies (a grid)
    // The array holds a pointer to a heap-allocated handle, not to the copy. The next line sets
    // the link back, from the copy to its host.
    main->m_arrHole.Add(new int32_t(static_cast<int32_t>(copy->m_nHandle)));
    copy->m_nHostHandle = main->m_nHandle;
    copy->CreateCallList(-1);
  }
  // Rebuilt once after the loop, when the list of holes is complete.
  main->RecreateCallList(-1);
  model->SetHistoryEnd();
  m_nMainMember = 0;
  m_mapHoleMembers.RemoveAll();
  CancelAction(wnd);
}

void CQzActionAttachHole::OnRealTimeSelection(CQzRenderWnd* wnd) {
  if (wnd == nullptr || wnd->m_pManage == nullptr) return;
  HighlightUnderCursor(wnd);
}

BOOL CQzActionAttachHole::OnSetCursor(CQzRenderWnd* /*wnd*/) { return OnSetCursorOwn(m_hCursor); }
