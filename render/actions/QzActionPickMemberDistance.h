// CQzActionPickMemberDistance: action 24, a requested number of members
// picked one by one with a distance (metres) typed after each; the notify
// window gets WM_USER + 102 when the count is reached and the host reads
// the members and the distances.
#pragma once

#include <vector>

#include "platform/afx/ObArray.h"
#include "render/actions/QzActionBase.h"

class CWnd;

class CQzActionPickMemberDistance : public CQzActionBase {
 public:
  static constexpr int kMaxMembers = 10;  // the size of the distance table

  CQzActionPickMemberDistance();

  void InitAction(CQzRenderWnd* wnd) override;
  void OnLButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  // The hover highlight, one pick per tick, while the middle button is up.
  void OnRealTimeSelection(CQzRenderWnd* wnd) override;
  BOOL OnSetCursor(CQzRenderWnd*) override { return OnSetCursorOwn(m_hCursor); }
  void CancelAction(CQzRenderWnd* wnd) override;
  BOOL TestAndSetFlag() override { return 0; }

  CObArray m_arrMember;  // the picked members in picking order; one may come twice
  CWnd* m_pNotifyWnd;    // set by the host
  HCURSOR m_hCursor;     // library cursor 17018
  int m_nCount;          // 2; the host keeps it within 1 to kMaxMembers
  double m_dDistance[kMaxMembers];  // entry i after the (i + 1)-th member

 private:
  // The handles of m_arrMember: an undo between the clicks may delete a
  // member, which is then dropped with its distance.
  std::vector<DWORD> m_aHandle;
  void DropDeletedMembers(CQzRenderWnd* wnd);
};
