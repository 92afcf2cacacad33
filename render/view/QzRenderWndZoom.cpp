// CQzRenderWnd's zoom, pan and view navigation.
#include "render/view/QzRenderWnd.h"

// Deferred: the navigation bodies (each does nothing yet), completed by issue 53.
void CQzRenderWnd::PushZoomStack() {}
void CQzRenderWnd::PopZoomStack() {}
BOOL CQzRenderWnd::CanPopZoom() const { return FALSE; }
void CQzRenderWnd::Zoom(const CRect&) {}
void CQzRenderWnd::ZoomRatio(double) {}
void CQzRenderWnd::ZoomIn(double) {}
void CQzRenderWnd::ZoomOut(double) {}
BOOL CQzRenderWnd::ZoomPlusNegaExtOnBasePoint(int, CPoint&, int, double) { return TRUE; }
void CQzRenderWnd::FitArea(int, long, int, int, int, int, int) {}
void CQzRenderWnd::ZoomAndGoSelectedMember(CPtrArray*, int, int) {}
void CQzRenderWnd::ZooInOfSelection(int) {}
void CQzRenderWnd::TrackBallRotate(int, int, int, int) {}
void CQzRenderWnd::MovePerspectivePos(UINT) {}
void CQzRenderWnd::Rotate(double, double, double) {}
