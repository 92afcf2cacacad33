// CQzActionInsertJoint: action 12, an analysis node at each snapped or typed
// point, repeatedly.
#pragma once

#include "platform/win/WinTypes.h"
#include "render/actions/QzActionBase.h"

class CQzActionInsertJoint : public CQzActionBase {
 public:
  CQzActionInsertJoint();

  void RenderAfterSwap(CQzRenderWnd* wnd) override;
  void InitAction(CQzRenderWnd* wnd) override;  // keeps the step, runs no base start
  void OnLButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  void OnLButtonUp(CQzRenderWnd* wnd, UINT flags, int x, int y) override;  // empty
  void OnMouseMove(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  void OnMouseWheel(CQzRenderWnd* wnd, UINT flags, short delta, int x, int y) override;
  void OnRealTimeSelection(CQzRenderWnd* wnd) override;
  BOOL OnSetCursor(CQzRenderWnd* wnd) override;

  HCURSOR m_hCursor;  // cursor 17019
  LONG m_nBC[6];      // FX, FY, FZ, MX, MY, MZ given to every new node; set by the host
};
