// CQzActionInsertOsnapNode: action 17, snap nodes along a line. The user
// picks one, two or three points; the action then shows its modeless dialog
// filled from the picks and returns the view to action 0. The nodes are made
// when the dialog's OK is pressed.
//
// Modes (set by the host before it makes the action current):
//   0  start and next point: a row from the start along the direction;
//   1  (and any mode not listed) start, parallel start and last point: two rows;
//   2  one point: one node at the point plus an offset;
//   3  start and end point: equally spaced nodes between them;
//   4  no picks: the host shows the dialog itself, one node at typed coordinates.
#pragma once

#include "geometry/Vector.h"
#include "platform/win/WinTypes.h"
#include "render/actions/QzActionBase.h"
#include "render/actions/dialogs/InsertOsnapNodeDlg.h"

class CQzActionInsertOsnapNode : public CQzActionBase {
 public:
  CQzActionInsertOsnapNode();

  void RenderAfterSwap(CQzRenderWnd* wnd) override;
  void InitAction(CQzRenderWnd* wnd) override;
  void OnLButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  void OnMouseMove(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  void OnMButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  void OnMButtonUp(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  void OnMouseWheel(CQzRenderWnd* wnd, UINT flags, short delta, int x, int y) override;
  void OnRealTimeSelection(CQzRenderWnd* wnd) override;
  BOOL OnSetCursor(CQzRenderWnd* wnd) override;

  // Fills the dialog for mode from the picks p1 and p2 (view coordinates)
  // and the direction d, its window made on first use, and shows it at the
  // cursor.
  void ShowDialog(CQzRenderWnd* wnd, int mode, const CVector& p1, const CVector& p2, const CVector& d);

  CInsertOsnapNodeDlg m_dlgInsertOsnapNode;  // no parent; its window is made once and reused
  HCURSOR m_hCursorFirst;                    // cursor 17010
  HCURSOR m_hCursorNext;                     // cursor 17011
  int m_nMode;                               // 0

 private:
  // After the dialog is shown: the snap markers and selection reset, action 0
  // current, the view repainted.
  void EndAction(CQzRenderWnd* wnd);
};
