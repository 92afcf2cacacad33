// CQzRenderWnd's dimension overlays of the selection: the main sizes of a
// selected member and of selected foundations as dimension marks with their
// values in stroked text, drawn on every frame while drawing option 5 is on.
#include <cstdio>

#include "components/base/QzEttCompFoundation.h"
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

// The offset to the right of the run from p1 to p2, in plan.
CVector RightOf(const CVector& p1, const CVector& p2) {
  const CVector u = (p2 - p1).Unit();
  return CVector(u.y, -u.x, 0.0);
}

// The direction turned by 90 degrees in plan, counter-clockwise or clockwise.
CVector TurnedLeft(const CVector& d) { return CVector(-d.y, d.x, 0.0); }
CVector TurnedRight(const CVector& d) { return CVector(d.y, -d.x, 0.0); }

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

void CQzRenderWnd::DrawDim3DFooting() {
  CQzEttManage* m = m_pManage;
  if (m == nullptr || m_nViewIndex < 0 || !m->IsOption(qz::OPTION_MEMBER_DIMENSION)) return;
  for (auto [key, value] : qz::Entries(m->m_mapSelection)) {
    auto* e = static_cast<CQzEntityObj*>(key);
    auto* f = e->m_nEttType == ENT_COMPFOUNDATION ? dynamic_cast<CQzEttCompFoundation*>(e) : nullptr;
    if (f == nullptr || !f->IsVisible()) continue;
    CVectorArray outline;
    f->GetArrFooting(outline);
    const INT_PTR n = outline.GetSize();
    if (n < 2) continue;  // a free outline of fewer points has nothing to measure
    const CDPoint turn = CDPoint::FromDegree(f->m_dAngle);
    const CVector a(turn.x, turn.y, 0.0);
    const CVector b(-turn.y, turn.x, 0.0);
    // An octagon's first and second-to-last points lie on its flat edges:
    // moved onto the corners of its plan extent.
    const bool octagon = f->m_nTypeFooting == CQzEttCompFoundation::FOOTING_OCTAGON;
    CVector p1 = outline.GetAt(0);
    if (octagon) p1 = p1 - b * f->m_dLenFootingY1;
    CVector p2 = p1 + a * f->GetDiaFooting(1);
    CVector d = RightOf(p1, p2);
    Dimension(m, m_nViewIndex, p1, p2, d, TurnedLeft(d), (p2 - p1).GetLength());
    p1 = outline.GetAt(0);
    p2 = p1 - CVector(0.0, 0.0, f->m_dThickFooting);
    Dimension(m, m_nViewIndex, p1, p2, -a, a, (p2 - p1).GetLength());
    p1 = outline.GetAt(n - 2);
    if (octagon) p1 = p1 + a * (f->m_dLenFootingX2 + f->m_dLenFootingX3);
    p2 = p1 + b * f->GetDiaFooting(0);
    d = RightOf(p1, p2);
    Dimension(m, m_nViewIndex, p1, p2, d, TurnedRight(d), (p2 - p1).GetLength());
  }
}

void CQzRenderWnd::DrawDim3DManhole() {}
void CQzRenderWnd::DrawDim3DConnect() {}
void CQzRenderWnd::DrawCirclePipe(CQzEttCompPipe*) {}
void CQzRenderWnd::DrawDitch(CQzEttCompPipe*) {}
