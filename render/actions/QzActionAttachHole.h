// CQzActionAttachHole: action 34, holes in a main member. A click picks the
// main member, further clicks the hole members; the right click copies each
// hole member and attaches the copy to the main member as a hole.
//
// The picked entities are held by their handles (the map's keys and values
// are handles) and resolved through the model when used: the host's undo may
// delete and free them between clicks.
#pragma once

#include "platform/afx/MapPtrToPtr.h"
#include "render/actions/QzActionBase.h"

class CQzActionAttachHole : public CQzActionBase {
 public:
  CQzActionAttachHole();

  void InitAction(CQzRenderWnd* wnd) override;
  void OnLButtonUp(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  void OnRButtonUp(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  // The hover highlight under the cursor (a failed pick is ignored), then
  // the default action's grip check.
  void OnRealTimeSelection(CQzRenderWnd* wnd) override;
  BOOL OnSetCursor(CQzRenderWnd* wnd) override;
  // No context menu.
  BOOL TestAndSetFlag() override { return 0; }

  HCURSOR m_hCursor;              // library cursor 17019
  DWORD m_nMainMember;            // handle of the main member; 0 until step 0 picks one
  CMapPtrToPtr m_mapHoleMembers;  // handle -> handle of the picked hole members, each once
};
