// CQzActionBase: the base of the view's mouse actions. The view
// (CQzRenderWnd) makes one object of each action class, keeps them by id and
// hands every input event to the current one; each action draws its own
// feedback and changes the model. The input state that all actions share
// (press and cursor points, the remembered action, the hover, context-menu
// and capture flags) is one per process.
//
// Prompts go to the host's main window with the registered message
// WM_REGMSG_STATS_TOOLTIP, the text in wParam (an empty text clears the
// prompt line), and only while the thread has a main window.
#pragma once

#include <vector>

#include "geometry/Vector.h"
#include "platform/afx/Object.h"
#include "platform/afx/Point.h"
#include "platform/afx/String.h"
#include "platform/win/WinTypes.h"

class CQzEntityObj;
class CQzEttManage;
class CQzRenderWnd;

// The registered message number of "WM_REGMSG_STATS_TOOLTIP", by which the
// host recognises prompts; set when the library is loaded.
extern UINT WM_REGMSG_STATS_TOOLTIP;

class CQzActionBase : public CObject {
  DECLARE_DYNAMIC(CQzActionBase)
 public:
  CQzActionBase();
  ~CQzActionBase() override;

  // The operations in their table order (after the CObject ones). wnd is
  // the calling view; flags are the mouse message's key flags and x, y the
  // window position.
  // step := step, then ShowPrompt (prompt).
  virtual void SetStep(int step, CString prompt);
  virtual void RenderAfterSwap(CQzRenderWnd* wnd);
  virtual void RenderOverlay(CQzRenderWnd* wnd);
  virtual void RenderInScene(CQzRenderWnd* wnd);
  // Resets the view's picking state (base point := current point, no hover
  // markers, no first point, pick counters 0), then ResetSelection (1, 1, 1)
  // and the snap markers erased.
  virtual void InitAction(CQzRenderWnd* wnd);
  // press point := (x, y).
  virtual void OnLButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y);
  virtual void OnLButtonUp(CQzRenderWnd* wnd, UINT flags, int x, int y);
  virtual void OnLButtonDblClk(CQzRenderWnd* wnd, UINT flags, int x, int y);
  virtual void OnRButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y);
  virtual void OnRButtonUp(CQzRenderWnd* wnd, UINT flags, int x, int y);
  // The view's last mouse position := (x, y); the actions' move handlers
  // call it, the view never does.
  virtual void SetViewMousePos(CQzRenderWnd* wnd, UINT flags, int x, int y);
  // cursor point := (x, y).
  virtual void OnMouseMove(CQzRenderWnd* wnd, UINT flags, int x, int y);
  // The temporary pan (rotate with Control, which also clears the
  // selection) while the middle button is down.
  virtual void OnMButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y);
  // Back to the remembered action, which the view then hands the same event.
  virtual void OnMButtonUp(CQzRenderWnd* wnd, UINT flags, int x, int y);
  // Zooms about (x, y) by delta / 120 x 0.11, computed in doubles so that a
  // fine wheel's delta of 60 zooms by 0.055.
  virtual void OnMouseWheel(CQzRenderWnd* wnd, UINT flags, short delta, int x, int y);
  virtual void OnRealTimeSelection(CQzRenderWnd* wnd);
  // 0: the view keeps its cursor.
  virtual BOOL OnSetCursor(CQzRenderWnd* wnd);
  // Escape cancels; an arrow key moves the perspective eye, then cancels.
  virtual void OnKeyDown(CQzRenderWnd* wnd, UINT key, UINT repeat, UINT flags);
  // Back to action 0: the saved real-time snap mode restored (when one is
  // saved, 0 included), the saved mode and the snap-only mode cleared, the
  // input's points reset, the prompt cleared.
  virtual void CancelAction(CQzRenderWnd* wnd);
  // The context-menu flag, which is set to 1 again.
  virtual BOOL TestAndSetFlag();
  // Sends the prompt to the main window when the thread has one.
  virtual void ShowPrompt(CString prompt);

  // The capture flag := 1, then the mouse capture on the view's window.
  void SetCapture(CQzRenderWnd* wnd);
  // Only while the capture flag is set: clears it and releases the capture.
  void ReleaseCapture();

  // The common point pick. point is the view's base point (first pick) or
  // its current point (second pick); pt is the cursor on entry and the
  // picked point's pixel on return. Options bit 0: a typed point replaces
  // picking; bit 1: ortho tracking and the distance dialog apply. 1 when a
  // point was typed, snapped or entered; a cancelled distance dialog fails
  // the pick and changes nothing.
  int PickPoint(CQzRenderWnd* wnd, CVector& point, CPoint& pt, int second, UINT flags, int options);
  // Flags 0xFFFF (a click from the command line): point := the last point
  // less the current view's centre, pt := its pixel; 1. Otherwise 0.
  int GetTypedPoint(CQzRenderWnd* wnd, UINT flags, CVector& point, CPoint& pt);
  // The rubber band from the base point to the cursor model point, drawn
  // inverting on the front buffer: moved to the (snapped) point under (x, y).
  void TrackRubberBand(CQzRenderWnd* wnd, int x, int y);
  // Draws the band again after a swap when the step is step.
  void RedrawRubberBand(CQzRenderWnd* wnd, int step);
  void ApplyOrthoToCursor(CQzRenderWnd* wnd, CPoint& pt);
  // Refreshes action 0's grips when the selection's first entity or count
  // changed since the last check.
  void CheckGripSelection(CQzRenderWnd* wnd);
  // The hover pick under the cursor into the model's highlight map, then the
  // grip check; a failed pick only loses this tick's highlight.
  void HighlightUnderCursor(CQzRenderWnd* wnd);

  // The handlers several actions share; an action's slot calls the one its
  // table names.
  // Back to action 0 when done is not 0.
  void OnLButtonUpReturn(CQzRenderWnd* wnd, int done);
  // The wheel zoom between snap-marker resets; the second waits 20 ms after.
  void OnMouseWheelZoom(CQzRenderWnd* wnd, UINT flags, short delta, int x, int y);
  void OnMouseWheelZoomPause(CQzRenderWnd* wnd, UINT flags, short delta, int x, int y);
  void RenderAfterSwapBand(CQzRenderWnd* wnd) { RedrawRubberBand(wnd, 1); }
  void OnMouseMoveBand(CQzRenderWnd* wnd, UINT flags, int x, int y);
  void OnMouseMoveCommon(CQzRenderWnd* wnd, UINT flags, int x, int y);
  // Base InitAction, step 0, ResetSelection (1, 1, 1), "Pick start point".
  void InitActionTwoPoint(CQzRenderWnd* wnd);
  // The two-point pick: the start point into the base point (its mark drawn,
  // step 1, "Pick end point") or the end point into the current point (step
  // 0); TRUE once the end point is picked.
  BOOL PickStartOrEnd(CQzRenderWnd* wnd, UINT flags, int x, int y);
  // The mark of a found first point: from the press to the point's pixel.
  static void DrawFirstPointMark(CQzRenderWnd* wnd, const CPoint& press, const CVector& point);
  // Step 0 only: selection, points and snaps stay.
  void InitActionKeepState() { m_nStep = 0; }
  // SetCursor with the action's own cursor; 1.
  BOOL OnSetCursorOwn(HCURSOR cursor);
  void OnMButtonDownCommon(CQzRenderWnd* wnd, UINT flags, int x, int y);
  void OnMButtonUpCommon(CQzRenderWnd* wnd, UINT flags, int x, int y, BOOL gdiFlush);
  // The real-time object snap marker, when the view's real-time snap mode is not 0.
  void OnRealTimeSnap(CQzRenderWnd* wnd);

  // The context-menu flag, which the plate and link-node actions clear.
  static int GetContextMenuFlag() { return m_bContextMenu; }
  static void SetContextMenuFlag(int flag) { m_bContextMenu = flag; }

  // Fields, in declaration order.
  int m_nStep;            // -1; what a step means is each action's own
  int m_bOrtho;           // 0; 1 while points are held to the horizontal or vertical through the base point
  int m_nPrevActionType;  // the view's action id when this one was made current (SetAction writes it)
  CVector m_vLastPoint;   // a point handed in from outside (the command line)

  // The input state shared by all actions of the process.
  static CPoint m_ptPress;      // window position of the last press or picked point
  static CPoint m_ptCursor;     // last cursor position
  static CVector m_vCursorModel;  // the model-side end of the rubber band
  static int m_nRememberAction;   // 0; the action the middle button returns to
  static int m_bHover;            // 1; hover highlighting runs only while set
  static int m_bContextMenu;      // 1; cleared to suppress one context menu
  static int m_bCapture;          // 0; 1 while an action holds the mouse capture
};

namespace qz {

// The first hit of a collecting pick in a 5 x 5 box around (x, y), or null.
CQzEntityObj* PickFirstHit(CQzRenderWnd* wnd, int x, int y);
// The selected entities in the selection's order, taken before an action
// changes the selection or the model.
std::vector<CQzEntityObj*> SelectedEntities(const CQzEttManage& model);

}  // namespace qz

