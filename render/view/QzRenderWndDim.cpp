// CQzRenderWnd's dimension overlays of the selection: the main sizes of a
// selected member as dimension marks with their values in stroked text,
// drawn on every frame while drawing option 5 is on.
#include <cstdio>

#include "frame/entity/QzEntityObj.h"
#include "frame/manager/3DViewOption.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "platform/afx/MapEntries.h"
#include "render/view/QzRenderWnd.h"

namespace {

// One dimension: the mark between p1 and p2 offset along d, and its value
// "%.1f" beside it, the text's plane facing d and its baseline along x.
void Dimension(CQzEttManage* m, LONG view, const CVector& p1, const CVector& p2, const CVector& d, const CVector& x,
               double value) {
  m->DimCreate(view, p1, p2, d, 0, CVector(1.0, 0.0, 0.0), 1);
  char text[64];
  std::snprintf(text, sizeof text, "%.1f", value);
  const CVector at = (p1 + p2) * 0.5 + d * 0.9 - m->GetcbCenterVector(view);
  m->OutVectorText(at, x, d, CString(text), 0.15, 1.0, 1, 1, 0.0, 0, CVector(1.0, 1.0, 0.0), 1, 0.0);
}

// The member's depth band as its display lists test it.
bool MemberDepthOk(CQzEttManage* m, LONG view, CQzEttElement* e) {
  const QZ_3DVIEW_OPTION& r = m->m_View[view];
  if (r.m_nDepthState == 2) return true;
  const LONG axis = r.m_nDepthState == 0 ? 2 : r.m_nDepthMode;
  return e->IsMemberDepthOk(axis, r.m_dDepth1, r.m_dDepth2, r.m_dDepth3, r.m_nDepthValue, r.m_nDepthParam1,
                            static_cast<DWORD>(r.m_nDepthParam2)) != FALSE;
}

}  // namespace

void CQzRenderWnd::DrawDim3DElement() {
  CQzEttManage* m = m_pManage;
  if (m == nullptr || m_nViewIndex < 0 || !m->IsOption(qz::OPTION_MEMBER_DIMENSION)) return;
  if (m->m_mapSelection.GetCount() > 1) return;
  // The frame has translated by the move centre around this pass already,
  // as around the members themselves.
  for (auto [key, value] : qz::Entries(m->m_mapSelection)) {
    auto* e = static_cast<CQzEntityObj*>(key);
    auto* member = e->m_nEttType == ENT_ELEMENT ? dynamic_cast<CQzEttElement*>(e) : nullptr;
    if (member == nullptr || !member->IsVisible() || member->GetSection() == nullptr) continue;
    if (!MemberDepthOk(m, m_nViewIndex, member)) continue;
    const CVector a = member->GetPointAtvArrSecRange(TRUE, 0);
    const CVector web = -member->GetDirectionWeb();
    const CVector flange = -member->GetDirectionFlange();
    const CVector dir = member->GetDirection(FALSE);
    const CVector x(dir.y, -dir.x, 0.0);  // clockwise in the XY plane
    const CVector b = member->GetPointAtvArrSecRange(TRUE, 2);
    const CVector c = member->GetPointAtvArrSecRange(TRUE, 5);
    const CVector d = member->GetPointAtvArrSecRange(FALSE, 0);
    Dimension(m, m_nViewIndex, a, b, web, x, (b - a).GetLength());
    Dimension(m, m_nViewIndex, a, c, flange, x, (c - a).GetLength());
    Dimension(m, m_nViewIndex, a, d, web, x, (d - a).GetLength());
  }
}

void CQzRenderWnd::DrawDim3DManhole() {}
void CQzRenderWnd::DrawDim3DConnect() {}
void CQzRenderWnd::DrawDim3DFooting() {}
void CQzRenderWnd::DrawCirclePipe(CQzEttCompPipe*) {}
void CQzRenderWnd::DrawDitch(CQzEttCompPipe*) {}
