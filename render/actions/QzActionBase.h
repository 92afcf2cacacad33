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

#include "geometry/Vector.h"
#include "platform/afx/Object.h"
#include "platform/afx/Point.h"
#include "platform/afx/String.h"
#include "platform/win/WinTypes.h"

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
  // Deferred: resetting the view's picking state with its selection and snap markers, completed by issue 59.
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
  // Deferred: the temporary pan or rotate while the middle button is down, completed by issue 59.
  virtual void OnMButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y);
  // Deferred: the return to the remembered action, completed by issue 59.
  virtual void OnMButtonUp(CQzRenderWnd* wnd, UINT flags, int x, int y);
  // Deferred: the zoom about the cursor by delta / 120 x 0.11, completed by issue 59.
  virtual void OnMouseWheel(CQzRenderWnd* wnd, UINT flags, short delta, int x, int y);
  virtual void OnRealTimeSelection(CQzRenderWnd* wnd);
  // 0: the view keeps its cursor.
  virtual BOOL OnSetCursor(CQzRenderWnd* wnd);
  // Deferred: the arrow keys and Escape, completed by issue 59.
  virtual void OnKeyDown(CQzRenderWnd* wnd, UINT key, UINT repeat, UINT flags);
  // Deferred: the return to action 0 with the snap mode restored and the prompt cleared, completed by issue 59.
  virtual void CancelAction(CQzRenderWnd* wnd);
  // The context-menu flag, which is set to 1 again.
  virtual BOOL TestAndSetFlag();
  // Sends the prompt to the main window when the thread has one.
  virtual void ShowPrompt(CString prompt);

  // The capture flag := 1, then the mouse capture on the view's window.
  void SetCapture(CQzRenderWnd* wnd);
  // Only while the capture flag is set: clears it and releases the capture.
  void ReleaseCapture();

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
