// CQzRenderWnd's input forwarding to the current mouse action.
#include "render/view/QzRenderWnd.h"

// Deferred: the forwarding bodies (each does nothing yet), completed by issue 53.
void CQzRenderWnd::OnLButtonDown(UINT, CPoint) {}
void CQzRenderWnd::OnLButtonUp(UINT, CPoint) {}
void CQzRenderWnd::OnLButtonDblClk(UINT, CPoint) {}
void CQzRenderWnd::OnRButtonDown(UINT, CPoint) {}
void CQzRenderWnd::OnRButtonUp(UINT, CPoint) {}
void CQzRenderWnd::OnMButtonDown(UINT, CPoint) {}
void CQzRenderWnd::OnMButtonUp(UINT, CPoint) {}
void CQzRenderWnd::OnMouseMove(UINT, CPoint) {}
void CQzRenderWnd::OnMouseWheel(UINT, short, CPoint) {}
void CQzRenderWnd::OnKeyDown(UINT, UINT, UINT) {}
BOOL CQzRenderWnd::OnSetCursor() { return FALSE; }
void CQzRenderWnd::OnRealTimeSelectionThread() {}
void CQzRenderWnd::OnLButtonDownControl(UINT, CPoint) {}
void CQzRenderWnd::OnLButtonUpControl(UINT, CPoint) {}
