#include "render/actions/SnapPointManage.h"

int CSnapPointManage::OnChangeSelectedMember(CQzRenderWnd*) { return 1; }

void CSnapPointManage::RenderPre(CQzRenderWnd*) {}

void CSnapPointManage::RenderPost(CQzRenderWnd*) {}

int CSnapPointManage::OnLButtonDown(CQzRenderWnd*, UINT, CPoint) { return 1; }

int CSnapPointManage::OnMouseMove(CQzRenderWnd*, UINT, CPoint) { return 1; }

int CSnapPointManage::OnLButtonDblClk(CQzRenderWnd*, UINT, CPoint) { return 0; }

int CSnapPointManage::OnMouseWheel(CQzRenderWnd*, UINT, short, CPoint) { return 1; }

void CSnapPointManage::RemoveAllSnapData() { m_arrSnapData.clear(); }
