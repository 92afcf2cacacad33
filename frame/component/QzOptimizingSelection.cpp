// Editing services on picks and the selection: one beam cut back at the
// flange of another, members re-linked to the nodes at their ends, the
// selected connections deleted, and the member point nearest a plan point.
#include <cmath>
#include <vector>

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/component/QzOptimizing.h"
#include "frame/manager/QzEttManage.h"
#include "frame/manager/QzProgressBar.h"
#include "frame/manager/QzSupportDelEtt.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "geometry/SpaceLines.h"
#include "geometry/VectorArray.h"
#include "platform/afx/MapEntries.h"
#include "platform/afx/WinApp.h"

using qz::AsMember;

namespace {

// Stands in as the distance to a flange face that the member does not cross. A crossing nearer
// than this wins over a miss, and two misses come out equal.
constexpr double kNoCrossing = 9999.0;
constexpr double kFar = 1e9;
constexpr double kDegreesPerRadian = 57.29577951308232;

}  // namespace

// Cuts member back at whichever flange face of other is crossed nearer to pick. Only other has to
// be an HB section. Each refusal returns before the first setter, so a refused call leaves both
// members as they were.
void CQzOptimizing::DoCutbackByBeamToBeam(CVector pick, CQzEntityObj* member, CQzEntityObj* other) {
  CQzEttElement* cut = AsMember(member);
  if (cut == nullptr) {
    AfxMessageBox("Cutback can't be done due to the different element type!", MB_OK);
    return;
  }
  CQzEttElement* against = AsMember(other);
  if (against == nullptr || against->GetSection() == nullptr || against->GetSection()->GetSectionType() != SECTION_HB) {
    AfxMessageBox("Cutback can't be done. \r\nAn element to be cut back shall be HB section.", MB_OK);
    return;
  }
  const CVector s = cut->GetPosStt(FALSE, FALSE);
  const CVector e = cut->GetPosEnd(FALSE, FALSE);
  const CVector normal = against->GetDirectionFlangeNormal();
  const CVectorArray outline = against->GetSectionVertexArr(TRUE);
  // The two flange faces: through point 6 along the flange normal, through point 0 against it.
  CVector x1, x2;
  // Points 6 and 0 of the outline are used as plane points, so both tests need at least 7
  // vertices; a shorter outline counts as no crossing.
  const bool cross1 = outline.GetSize() > 6 && IsCrossSegToPlane(outline.GetAt(6), normal, s, e, &x1);
  const bool cross2 = outline.GetSize() > 6 && IsCrossSegToPlane(outline.GetAt(0), CVector() - normal, s, e, &x2);
  const double d1 = cross1 ? (pick - x1).GetLength() : kNoCrossing;
  const double d2 = cross2 ? (pick - x2).GetLength() : kNoCrossing;
  // True when neither face is crossed, 9999 against 9999. It is also true when pick is equally far
  // from both crossings and so favours neither. Distances 0.4 and 9999 go on with the first face.
  if (d1 == d2) {
    AfxMessageBox("Cutback can't be done due to no intersection point! \r\nCutback plane may be beam's web.", MB_OK);
    return;
  }
  const bool firstFace = d2 > d1;
  const CVector x = firstFace ? x1 : x2;
  const CVector faceNormal = firstFace ? normal : CVector() - normal;
  // X on the start's side of the pick: the start goes, the pick's side stays.
  const double angle = (s - pick).GetBetweenAngle(x - pick).GetAngle() * kDegreesPerRadian;
  // Take a member from 0 to 10 picked at 4. A crossing at 1 gives 0 degrees, so the start is cut
  // back by 1; a crossing at 6 gives 180 degrees, so the end is cut back by 4.
  const BOOL atStart = angle <= 90.0 ? TRUE : FALSE;
  cut->SetLengthCutback(atStart, ((atStart ? s : e) - x).GetLength(), 1);
  cut->SetOvCutback(atStart, CVector() - faceNormal, 1);
  // Comes after both the length and the plane are set, since the solid is rebuilt from them; the
  // draw lists follow it.
  cut->CreateSection3D();
  cut->RecreateCallList(-1);
}

void CQzOptimizing::ResetElementofLinkedJointOnSelections() {
  if (m_pManage == nullptr) return;
  CQzProgressBar progress(m_pManage->m_hMessageWnd);
  progress.Start("Start reset joint..");
  const double total = static_cast<double>(m_pManage->m_mapSelection.GetCount());
  // Gathered before the work starts, so that the selection map is not being walked while nodes are
  // added and links change.
  std::vector<CQzEttElement*> members;
  for (auto [key, value] : qz::Entries(m_pManage->m_mapSelection)) {
    auto* e = static_cast<CQzEntityObj*>(key);
    if (e == nullptr || !(e->is(ENT_ELEMENT) || e->is(ENT_ELEMENTARC)) || !e->IsKindOf(RUNTIME_CLASS(CQzEttElement)))
      continue;
    members.push_back(static_cast<CQzEttElement*>(e));
  }
  int n = 0;
  for (CQzEttElement* m : members) {
    // Saved before both links are cleared, because the comparison and the undo record below need
    // the old nodes.
    CQzEttJoint* had[2] = {m->GetJointStt(), m->GetJointEnd()};
    m->SetJointStt(nullptr);
    m->SetJointEnd(nullptr);
    for (BOOL start : {TRUE, FALSE}) {
      const CVector at = start ? m->GetPosStt(FALSE, FALSE) : m->GetPosEnd(FALSE, FALSE);
      CQzEttJoint* joint = m_pManage->GetJoint(at);
      if (joint == nullptr) joint = m_pManage->AddJoint(-1, at, "Joint", 0);
      CQzEttJoint* before = had[start ? 0 : 1];
      // The record keeps the node the end had, so that undo gives it back
      // before the new node's creation is taken back.
      if (joint != before)
        m_pManage->AddHistory_ChangeJoint(m->m_nHandle, start ? 1 : 0, before != nullptr ? before->m_nHandle : 0,
                                          m->GetPosEle(start));
      if (start)
        m->SetJointStt(joint);
      else
        m->SetJointEnd(joint);
    }
    ++n;
    // The total counts the whole selection, members or not, so it is at least 1 whenever this loop
    // runs. With 4 entities selected, the third member shows 100 / 4 * 2 = 50.
    progress.SetPos(static_cast<LONG>(100.0 / total * (n - 1)), "[%d/%.0lf] Set element %d ", n, total,
                    static_cast<int>(m->m_nIndex));
  }
  progress.Stop();
}

void CQzOptimizing::RemoveSelectedConnection() {
  if (m_pManage == nullptr) return;
  std::vector<CQzEntityObj*> found;
  for (auto [key, value] : qz::Entries(m_pManage->m_mapSelection)) {
    auto* e = static_cast<CQzEntityObj*>(key);
    if (e != nullptr && e->IsConnection()) found.push_back(e);
  }
  // Leaves before SetHistoryStart, so that no empty undo group is opened.
  if (found.empty()) return;
  m_pManage->SetHistoryStart();
  {
    // The inner block destroys the collector before SetHistoryEnd, so whatever its destructor does
    // still falls inside the undo group.
    CQzSupportDelEtt collector(m_pManage);
    for (CQzEntityObj* c : found) {
      collector.DeleteAll(c);
      c->SetSelection(0);
    }
  }
  m_pManage->SetHistoryEnd();
}

// Compares in plan, ignoring height, and offers just the start, end and middle of each member.
// From (6, 1), a member from (0, 0) to (10, 0) gives its middle (5, 0), at distance 1.41, and not
// (6, 0). Without a member the result is a default CDPoint.
CDPoint CQzOptimizing::FindNearestPos(double x, double y) {
  CDPoint best;
  if (m_pManage == nullptr) return best;
  double nearest = kFar;
  const CDPoint at(x, y);
  for (auto [key, value] : qz::Entries(m_pManage->m_mapEtt)) {
    const CQzEttElement* m = AsMember(static_cast<CQzEntityObj*>(value));
    if (m == nullptr) continue;
    const CVector s = m->GetPosStt(FALSE, FALSE);
    const CVector e = m->GetPosEnd(FALSE, FALSE);
    const CVector mid = (s + e) / 2.0;
    for (const CVector& p : {s, e, mid}) {
      const CDPoint q(p.x, p.y);
      const double d = (q - at).GetLength();
      // Strictly nearer, so the first of several equally near points stays.
      if (d < nearest) {
        nearest = d;
        best = q;
      }
    }
  }
  return best;
}
