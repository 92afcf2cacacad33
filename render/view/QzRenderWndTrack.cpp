// The rubber bands and the working-plane marker drawn over the picture, and
// the two point constructions that keep a picked point on a line.
#include "render/view/QzRenderWnd.h"

void CQzRenderWnd::SetRCZoomWindow(CPoint p) { m_rcZoomWindow = CRect(p.x, p.y, p.x, p.y); }
void CQzRenderWnd::DrawZoomWindowOnDC(int, int, int) {}
void CQzRenderWnd::DrawZoomWindowLineOnDC(int) {}
void CQzRenderWnd::DrawPlanRectOnDC(CVector) {}
CVector CQzRenderWnd::GetVHNearPoint(CPoint, LONG) { return CVector(); }
CVector CQzRenderWnd::GetDirectionPoint(CPoint, CVector, CVector) { return CVector(); }
