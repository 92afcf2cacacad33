// Operations on the current selection, and the plan outline that a list of
// members bounds (the beams around a platform).
#include <cmath>
#include <vector>

#include "frame/component/QzEttComponent.h"
#include "frame/entity/QzEntityObj.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "geometry/PlanLines.h"
#include "geometry/SpaceLines.h"
#include "geometry/VectorArray.h"
#include "platform/afx/MapEntries.h"

namespace {

// Two lines that come closer than this cross.
constexpr double kCrossTolerance = 0.0001;

CDPoint Plan(const CVector& v) { return CDPoint(v.x, v.y); }

std::vector<CQzEntityObj*> SelectedEntities(const CSelectMapPtrToPtr& selection) {
  std::vector<CQzEntityObj*> out;
  for (auto [key, value] : qz::Entries(selection)) out.push_back(static_cast<CQzEntityObj*>(value));
  return out;
}

// Where p lies along the member from its start, as a length: negative
// behind the start, beyond the length past the end.
double PositionAlong(const CVector& p, const CVector& start, const CVector& unit) {
  return (p - start).Dot(unit);
}

bool StrictlyInside(double position, double length) {
  return position > kCrossTolerance && position < length - kCrossTolerance;
}

}  // namespace

void CQzEttManage::ResetSelection(int selection, int highlight) {
  if (selection != 0) {
    for (CQzEntityObj* e : SelectedEntities(m_mapSelection)) {
      m_mapSelection.RemoveKey(e);
      e->SetSelection(0);
    }
  }
  if (highlight != 0) {
    for (auto [key, value] : qz::Entries(m_mapHighlight)) static_cast<CQzEntityObj*>(value)->m_bHighlight = FALSE;
    m_mapHighlight.RemoveAll();
  }
}

void CQzEttManage::RemoveObjectOnSelection() {
  std::vector<CQzEntityObj*> doomed = SelectedEntities(m_mapSelection);
  ResetSelection(1, 1);
  if (doomed.empty()) return;
  SetHistoryStart();
  if (doomed.size() == 1) {
    DeleteEtt(doomed.front(), 0, 1, 1);
  } else {
    // A grid goes only when it is all that was selected: picking around
    // members easily catches the grid behind them.
    for (CQzEntityObj* e : doomed)
      if (e->m_nEttType != ENT_GRIDINFO) DeleteEtt(e, 0, 1, 1);
  }
  SetHistoryEnd();
}

void CQzEttManage::ExplodeObjectOnSelection() {
  CQzEntityObj* top = GetSelectedTopEtt();
  CQzEttComponent* component = qz::AsComponent(top);
  if (component == nullptr) return;
  component->Explode();
  DeleteEtt(top, 0, 1, 1);
}

BOOL CQzEttManage::SplitCrossedElementIntoEach() {
  if (m_mapSelection.GetCount() < 2) return FALSE;
  std::vector<CQzEttElement*> members;
  for (CQzEntityObj* e : SelectedEntities(m_mapSelection))
    if (e->m_nEttType == ENT_ELEMENT && e->IsKindOf(RUNTIME_CLASS(CQzEttElement)))
      members.push_back(static_cast<CQzEttElement*>(e));
  for (size_t i = 0; i < members.size(); ++i) {
    for (size_t j = i + 1; j < members.size(); ++j) {
      CQzEttElement* a = members[i];
      CQzEttElement* b = members[j];
      const CVector sa = a->GetPosStt(0, 0), sb = b->GetPosStt(0, 0);
      const CVector ua = (a->GetPosEnd(0, 0) - sa).Unit(), ub = (b->GetPosEnd(0, 0) - sb).Unit();
      CVector pa, pb;
      if (!GetNearestLineToLine(sa, ua, sb, ub, &pa, &pb)) continue;
      if ((pa - pb).GetLength() >= kCrossTolerance) continue;
      const double la = a->GetLength(0, 0), lb = b->GetLength(0, 0);
      // Only a crossing inside both members splits them: members that meet
      // end to end would become zero-length pieces, and a crossing behind a
      // start would come back as a point inside the member.
      if (!StrictlyInside(PositionAlong(pa, sa, ua), la) || !StrictlyInside(PositionAlong(pa, sb, ub), lb)) continue;
      const double ta = (pa - sa).GetLength() / la;
      const double tb = (pa - sb).GetLength() / lb;
      InsertJointOnElement(a->m_nIndex, ta);
      InsertJointOnElement(b->m_nIndex, tb);
      return TRUE;
    }
  }
  return FALSE;
}

void CQzEttManage::GetVectorOnPolygon(CElementArray& members, CVectorArray& out) {
  std::vector<CDPoint> corners;
  int i = 0;
  while (i < members.GetSize()) {
    const int n = members.GetSize();
    CQzEttElement* a = members[i];
    CQzEttElement* b = members[(i + 1) % n];
    CDPoint cross;
    // A member left alone is its own next: parallel to itself, it bounds
    // nothing (the line crossing itself would answer its start point).
    if (a != b && GetCrossLineToLine(Plan(a->GetPosStt(0, 0)), Plan(a->GetDirection(0)), Plan(b->GetPosStt(0, 0)),
                           Plan(b->GetDirection(0)), &cross)) {
      corners.push_back(cross);
      ++i;
    } else {
      members.RemoveAt(i);
    }
  }
  for (size_t k = 0; k < corners.size(); ++k) {
    const CDPoint& previous = corners[k == 0 ? corners.size() - 1 : k - 1];
    const CVector edge(corners[k].x - previous.x, corners[k].y - previous.y, 0.0);
    out.Add(edge.Unit());
  }
}

BOOL CQzEttManage::GetCrossNode(CQzEttElement* a, CQzEttElement* b, CVector va, CVector vb, double z, CVector& out,
                                int side) {
  const CVector da = a->GetDirection(0), db = b->GetDirection(0);
  CDPoint r;
  if (!GetCrossLineToLine(Plan(a->GetPosStt(0, 0)), Plan(da), Plan(b->GetPosStt(0, 0)), Plan(db), &r)) return FALSE;
  const double sa = va.Dot(da) < 0.0 ? 1.0 : -1.0;
  const double sb = vb.Dot(db) < 0.0 ? 1.0 : -1.0;
  const double f = side != 0 ? -1.0 : 1.0;
  const double ka = 0.5 * a->GetWidthSection() * sa * f;
  const double kb = 0.5 * b->GetWidthSection() * sb * f;
  const CDPoint qa(r.x + ka * -da.y, r.y + ka * da.x);
  const CDPoint qb(r.x + kb * -db.y, r.y + kb * db.x);
  CDPoint corner;
  if (!GetCrossLineToLine(qa, Plan(da), qb, Plan(db), &corner)) return FALSE;
  out = CVector(corner.x, corner.y, z);
  return TRUE;
}

BOOL CQzEttManage::GetOutBoundRectOnSelection(CElementArray& members, CVectorArray& out, int side) {
  if (members.GetSize() < 2) return FALSE;
  const double z = members[0]->GetElevationTop();
  CVectorArray edges;
  GetVectorOnPolygon(members, edges);
  // With every member parallel to the next there is no polygon to orient.
  if (edges.GetSize() == 0) return TRUE;
  if (edges.GetNormal(0).z > 0.0) edges.Reverse();
  const double normalZ = edges.GetNormal(0).z;
  const int flag = side != 0 ? (normalZ < 0.0 ? 1 : 0) : (normalZ > 0.0 ? 1 : 0);
  const int n = members.GetSize();
  for (int k = 0; k < n; ++k) {
    const int l = (k + 1) % n;
    CVector corner;
    if (GetCrossNode(members[k], members[l], edges.GetAt(k), edges.GetAt(l), z, corner, flag)) out.Add(corner);
  }
  return TRUE;
}
