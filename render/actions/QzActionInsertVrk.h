// CQzActionInsertVrk: action 32, the points that place a style component.
// Two clicks (three when the host asks for an extra point first) become
// model points in the action's fields; the host's notify window, told with
// WM_USER + 411, reads them and builds the component. The action repeats.
#pragma once

#include "render/actions/QzActionBase.h"

class CWnd;

class CQzActionInsertVrk : public CQzActionBase {
 public:
  CQzActionInsertVrk();

  void RenderAfterSwap(CQzRenderWnd* wnd) override;
  // Consumes the extra-point request: the first insertion after it starts
  // with the extra point.
  void InitAction(CQzRenderWnd* wnd) override;
  void OnLButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  void OnMouseMove(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  void OnMButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  void OnMButtonUp(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  void OnMouseWheel(CQzRenderWnd* wnd, UINT flags, short delta, int x, int y) override;
  void OnRealTimeSelection(CQzRenderWnd* wnd) override;
  // Cursor 17010 at step 0, 17011 at step 1 (1); 0 at any other step.
  BOOL OnSetCursor(CQzRenderWnd* wnd) override;

  // The view's base and current points and the extra point, converted to
  // model coordinates, then WM_USER + 411 sent to the notify window; without
  // one an error box and nothing changes.
  void InsertVrk(CQzRenderWnd* wnd);

  CWnd* m_pWnd;             // the host's notify window
  CVector m_vFirstPoint;    // model coordinates, written at the insertion
  CVector m_vSecondPoint;   // model coordinates, written at the insertion
  CVector m_vExtraPoint;    // view coordinates while picking, model coordinates after the insertion
  HCURSOR m_hCursorFirst;   // library cursor 17010
  HCURSOR m_hCursorSecond;  // library cursor 17011
  int m_bExtraPending;      // 1 while the next click picks the extra point
  int m_bExtraRequest;      // set by the host to ask for an extra point first
};
