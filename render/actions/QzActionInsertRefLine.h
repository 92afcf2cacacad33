// CQzActionInsertRefLine: action 33, a reference line by a start and an end
// point.
#pragma once

#include "platform/win/WinTypes.h"
#include "render/actions/QzActionBase.h"

class CQzActionInsertRefLine : public CQzActionBase {
 public:
  CQzActionInsertRefLine();

  void RenderAfterSwap(CQzRenderWnd* wnd) override;
  void InitAction(CQzRenderWnd* wnd) override;
  void OnLButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  void OnMouseMove(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  void OnMButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  void OnMButtonUp(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  void OnRealTimeSelection(CQzRenderWnd* wnd) override;
  BOOL OnSetCursor(CQzRenderWnd* wnd) override;

  HCURSOR m_hCursor;     // cursor 17019
  double m_dExtension;   // 4.0, the new line's extension past its ends
};
