// CQzActionCopyMember: action 36, copies of a source model's entities,
// placed by a reference point and two picked points.
#pragma once

#include "geometry/Vector.h"
#include "platform/win/WinTypes.h"
#include "render/actions/QzActionBase.h"

class CQzEttManage;

class CQzActionCopyMember : public CQzActionBase {
 public:
  CQzActionCopyMember();

  void RenderAfterSwap(CQzRenderWnd* wnd) override;
  void InitAction(CQzRenderWnd* wnd) override;
  void OnLButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  void OnMouseMove(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  void OnMButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  void OnMButtonUp(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  void OnRealTimeSelection(CQzRenderWnd* wnd) override;
  BOOL OnSetCursor(CQzRenderWnd* wnd) override;

  // The copies of every source entity but snap nodes, in one undo group.
  // Without a source model nothing is made.
  void CopyModel(CQzRenderWnd* wnd);

  HCURSOR m_hCursor;           // cursor 17019
  CVector m_vReference;        // the source point that lands on the start point; set by the host
  CQzEttManage* m_pSrcManage;  // borrowed; set by the host before the action is made current
};
