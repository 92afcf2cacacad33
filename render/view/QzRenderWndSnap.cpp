// The object snap of the view: the candidate search shared by the hover tick
// and the point pick, the fourteen searches, the markers and the measuring
// line.
#include "platform/afx/PtrArray.h"
#include "render/view/QzRenderWnd.h"

int CQzRenderWnd::GetEndPoint(CMapPtrToPtr*, CVector, CVector*) { return 0; }
int CQzRenderWnd::GetEndPointBound(CMapPtrToPtr*, CVector, CVector*) { return 0; }
int CQzRenderWnd::GetPerPoint(CMapPtrToPtr*, CVector, CVector*) { return 0; }
int CQzRenderWnd::GetNearPoint(CMapPtrToPtr*, CVector, CVector*) { return 0; }
int CQzRenderWnd::GetNearBoundPoint(CMapPtrToPtr*, CVector, CVector*) { return 0; }
int CQzRenderWnd::GetMidPoint(CMapPtrToPtr*, CVector, CVector*) { return 0; }
int CQzRenderWnd::GetCenPoint(CMapPtrToPtr*, CVector, CVector*) { return 0; }
int CQzRenderWnd::GetNodePoint(CMapPtrToPtr*, CVector, CVector*) { return 0; }
int CQzRenderWnd::GetCrossPoint(CMapPtrToPtr*, CVector, CVector*) { return 0; }
int CQzRenderWnd::GetBoundCross(CMapPtrToPtr*, CVector, CVector*) { return 0; }
int CQzRenderWnd::GetLineAndFace(CMapPtrToPtr*, CVector, CVector*) { return 0; }
int CQzRenderWnd::GetAxisNearPoint(CMapPtrToPtr*, CVector, CVector*) { return 0; }
int CQzRenderWnd::GetRefCross(CMapPtrToPtr*, CVector, CVector*) { return 0; }
int CQzRenderWnd::GetHVCross(CMapPtrToPtr*, CVector, CVector*) { return 0; }

int CQzRenderWnd::GetOSnapPoint(CVector&, const CRect&, LONG, LONG) { return 0; }
void CQzRenderWnd::CheckOsnapSub(LONG) {}
void CQzRenderWnd::ResetOsnapCursor() {}
void CQzRenderWnd::DrawOSnapCursor(const CPoint&, int, LONG, LONG, CVector) {}
void CQzRenderWnd::GetArrayByType(CMapPtrToPtr*, TYPE_ENTITY_OBJ, CPtrArray*) {}
void CQzRenderWnd::DrawLine(const CVector&, const CVector&, double, CVector, int) {}
void CQzRenderWnd::DrawLine(const CPoint&, const CPoint&, double, CVector, int) {}
int CQzRenderWnd::GetMatchPointByDepth(CPoint, CVector&) { return 0; }
int CQzRenderWnd::IsEnableContextMeun() { return 0; }
