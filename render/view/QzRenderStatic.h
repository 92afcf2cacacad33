// CQzRenderStatic: a child-window control (window class "RenderStatic")
// that hosts a small 3D preview: its own model document and a fixed view on
// its own window, painted by the view and fed with the control's mouse
// input. A dialog places it in its template and binds it with
// DDX_RenderControl, or creates it; either way the view is made once. After
// SetPlanView it is an editing view whose left button goes to the current
// action; SetEnableOsnap starts the 10 ms hover tick.
#pragma once

#include "platform/afx/DataExchange.h"
#include "platform/afx/Point.h"
#include "platform/afx/Wnd.h"

class CDC;
class CQzManage;
class CQzRenderWnd;

class CQzRenderStatic : public CWnd {
 public:
  // Registers the window class (RegisterWindowClass).
  CQzRenderStatic();
  // Deletes the view (which releases its context and, being fixed, leaves
  // the model alone), then the model.
  ~CQzRenderStatic() override;

  // Plan mode, and the view's record set up as a plan (2) or elevation
  // (0, 1) of that view type; then ZoomAll (1).
  void SetPlanView(long planType);
  // Snapping on, and timer 100 at 10 ms on the control's window.
  void SetEnableOsnap();

  CQzRenderWnd* m_pRenderWnd;  // owned; made by InitGL as a fixed view
  CQzManage* m_pManage;        // owned; made by InitGL
  int m_bPlanView;             // how left-button input is passed on
  int m_bEnableOsnap;          // the timer does nothing while 0

  static constexpr UINT_PTR kOsnapTimer = 100;
  static constexpr UINT kOsnapElapse = 10;

 protected:
  // TRUE when "RenderStatic" is registered for the library's module already
  // or registering it succeeds; a failure throws CResourceException.
  BOOL RegisterWindowClass();
  // Once: the model, the fixed view on a paint device context of the
  // control, sized to the client rectangle and framed.
  void InitGL();

  void PreSubclassWindow() override;
  // The message map: the fifteen messages of the control.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  int OnCreate(LPCREATESTRUCT cs);
  void OnPaint();
  void OnSize(UINT type, int cx, int cy);
  BOOL OnEraseBkgnd(CDC* dc);
  void OnLButtonDown(UINT flags, CPoint p);
  void OnLButtonUp(UINT flags, CPoint p);
  void OnLButtonDblClk(UINT flags, CPoint p);
  void OnMButtonDown(UINT flags, CPoint p);
  void OnMButtonUp(UINT flags, CPoint p);
  void OnMButtonDblClk(UINT flags, CPoint p);
  void OnRButtonDown(UINT flags, CPoint p);
  void OnRButtonUp(UINT flags, CPoint p);
  void OnMouseMove(UINT flags, CPoint p);
  BOOL OnMouseWheel(UINT flags, short delta, CPoint p);
  void OnTimer(UINT_PTR id);
};

// Binds the dialog's control with that id to control, unless the control
// has a window already. A control that cannot be subclassed throws
// CNotSupportedException.
void DDX_RenderControl(CDataExchange* pDX, int id, CQzRenderStatic& control);

namespace qz {

// The module handle of the render library, under which its window classes are registered.
HINSTANCE RenderModuleHandle();

}  // namespace qz
