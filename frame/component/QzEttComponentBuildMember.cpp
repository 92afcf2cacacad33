// The component's member builders: straight, tapered and curved members,
// fillets, corner joins and the search for the nearest member child.
#include <cmath>

#include "frame/component/QzEttComponent.h"
#include "frame/component/QzEttComponentFillet.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzEttElementArc.h"
#include "frame/member/QzSection.h"
#include "geometry/SpaceLines.h"
#include "platform/afx/WinApp.h"

namespace {

// Members farther than this from a point are never near it.
const double kNearLimit = 1000.0;

// The two members' ends that meet: the nearest pair of ends (with offsets
// and cutbacks), the first of d0 (a start, b start), d1 (a start, b end),
// d2 (a end, b start), d3 (a end, b end) on equal distances.
struct Corner {
  // The two flags decide the rest: SetEnds fills the points and directions from them, then
  // FindCrossing fills x. Both must have run before x is used.
  BOOL aAtStart = TRUE, bAtStart = TRUE;
  CVector aJoint, aFar, bJoint, bFar;
  CVector m, n;  // unit directions from each joint point to its far end
  CVector x;     // the point of a's axis line nearest to b's
};

// m and n point away from the joint into the members, which gives SignedReach its sign and the
// mitre its angle.
void SetEnds(Corner& c, const CQzEttElement& a, const CQzEttElement& b) {
  const CVector aS = a.GetPosStt(TRUE, TRUE), aE = a.GetPosEnd(TRUE, TRUE);
  const CVector bS = b.GetPosStt(TRUE, TRUE), bE = b.GetPosEnd(TRUE, TRUE);
  c.aJoint = c.aAtStart ? aS : aE;
  c.aFar = c.aAtStart ? aE : aS;
  c.bJoint = c.bAtStart ? bS : bE;
  c.bFar = c.bAtStart ? bE : bS;
  c.m = (c.aFar - c.aJoint).Unit();
  c.n = (c.bFar - c.bJoint).Unit();
}

void FindNearestEnds(Corner& c, const CQzEttElement& a, const CQzEttElement& b) {
  const CVector aS = a.GetPosStt(TRUE, TRUE), aE = a.GetPosEnd(TRUE, TRUE);
  const CVector bS = b.GetPosStt(TRUE, TRUE), bE = b.GetPosEnd(TRUE, TRUE);
  const double d[4] = {(bS - aS).GetLength(), (bE - aS).GetLength(), (bS - aE).GetLength(),
                       (bE - aE).GetLength()};
  int best = 0;
  for (int k = 1; k < 4; ++k) {
    // The strict comparison keeps the earlier pair on equal distances.
    if (d[k] < d[best]) best = k;
  }
  // The index encodes both ends: 0 and 1 use a's start, 0 and 2 use b's start. So best = 2 joins
  // a's end to b's start.
  c.aAtStart = best <= 1 ? TRUE : FALSE;
  c.bAtStart = best == 0 || best == 2 ? TRUE : FALSE;
  SetEnds(c, a, b);
}

// FALSE when the axis lines are parallel or a direction is zero.
BOOL FindCrossing(Corner& c) {
  CVector onB;
  // Where the axes really cross, the two nearest points coincide, so keeping the one on a's line
  // serves both members.
  return GetNearestLineToLine(c.aJoint, c.m, c.bJoint, c.n, &c.x, &onB);
}

// The distance from the joint point to x, negative when x lies beyond the
// joint point (the member must grow to reach it). x lies on the member's
// axis line, so the side is the sign of the projection on its direction.
double SignedReach(const CVector& x, const CVector& joint, const CVector& direction) {
  const CVector d = x - joint;
  if (d.IsZero()) return 0.0;
  const double r = d.GetLength();
  // With the joint at the origin and direction x, a crossing at 0.2 gives 0.2, a cut, and one at
  // -0.1 gives -0.1, an extension.
  return d.Dot(direction) > 0.0 ? r : -r;
}

double DegreesBetween(const CVector& m, const CVector& n) {
  return std::atan2(m.Cross(n).GetLength(), m.Dot(n)) * 180.0 / M_PI;
}

// The cut-plane vectors of the mitre: each direction turned by
// 90 - theta/2 towards the other one's side.
void MitreVectors(const Corner& c, CVector& va, CVector& vb) {
  // For m along x and n along y, theta is 90 and phi 45, giving va = (0.71, -0.71, 0) and vb =
  // (-0.71, 0.71, 0). They are opposite and both square to the bisector, so the two cuts meet in
  // one plane. The cross product needs directions that are not parallel, so FindCrossing must have
  // succeeded first.
  const CDPoint phi = CDPoint::FromDegree(90.0 - DegreesBetween(c.m, c.n) / 2.0);
  const CVector axis = c.m.Cross(c.n).Unit();
  va = c.m.Rotate(CVector(), -axis, phi).Unit();
  vb = c.n.Rotate(CVector(), axis, phi).Unit();
}

// The mark of a fillet arc: the parts of mark before "//", split at '/',
// trimmed, joined again, with "/ARCBEAM" after the last; empty without parts.
CString ArcMark(CString mark) {
  // " B1 / MAIN //note" becomes "B1/MAIN/ARCBEAM": the note goes first, since its slashes would
  // otherwise count as separators.
  const int note = mark.Find("//");
  if (note >= 0) mark = mark.Left(note);
  CString out;
  int start = 0;
  while (start <= mark.GetLength()) {
    int slash = mark.Find('/', start);
    // The last part has no slash after it, so the text's end stands in. That puts start past the
    // length and ends the loop.
    if (slash < 0) slash = mark.GetLength();
    CString part = mark.Mid(start, slash - start);
    part.Trim();
    if (!part.IsEmpty()) {
      if (!out.IsEmpty()) out += "/";
      out += part;
    }
    start = slash + 1;
  }
  if (!out.IsEmpty()) out += "/ARCBEAM";
  return out;
}

}  // namespace

// Start and end are in the component's local frame. Returns null when they are equal, before
// anything is created. A null section is allowed and leaves the member without a SetSection call.
CQzEttElement* CQzEttComponent::SetBeam(CQzSection* section, CString mark, CVector start, CVector end, double beta,
                                        double startCutback, double endCutback) {
  if (start == end) return nullptr;
  auto* member = new CQzEttElement(m_pManage);
  // Filing the member in the model gives it a free per-kind index
  // (GetIndexNotDuplicated).
  AttachEtt(member, 1, 1);
  if (section != nullptr) member->SetSection(section, 0);
  member->SetBetaAngle(beta);
  member->SetPosStt(GetGlobalCoord(start));
  member->SetPosEnd(GetGlobalCoord(end));
  if (startCutback != 0.0) member->SetLengthCutback(TRUE, startCutback, 1);
  if (endCutback != 0.0) member->SetLengthCutback(FALSE, endCutback, 1);
  if (m_pManage != nullptr) member->m_sBlockName = m_pManage->m_sDefaultBlockName;
  member->SetEntityMark(mark);
  // The solid and the call list are built last, once position, section, cutbacks and mark are set.
  // Later changes to an end need CreateSection3D again, as JoinElementsByCutback does.
  member->CreateSection3D();
  member->CreateCallList(-1);
  return member;
}

// Turns both ends about a local axis, angle in radians, before the plain overload converts them to
// the model. The points are copies, so the caller's stay as they were, and beta is not adjusted
// for the turn.
CQzEttElement* CQzEttComponent::SetBeam(CQzSection* section, CString mark, CVector start, CVector end,
                                        CVector axisPoint, CVector axisDirection, double angle, double beta,
                                        double startCutback, double endCutback) {
  RotateByAxis(axisPoint, axisDirection, start, angle);
  RotateByAxis(axisPoint, axisDirection, end, angle);
  return SetBeam(section, mark, start, end, beta, startCutback, endCutback);
}

CQzEttElement* CQzEttComponent::SetBeam(LONG sectionIndex, CString mark, CVector start, CVector end, double beta,
                                        double startCutback, double endCutback) {
  if (m_pManage == nullptr) return nullptr;
  const INT_PTR count = m_pManage->m_arrSection.GetSize();
  // A negative index means the last section. With five sections -1 gives 4, while 5 is refused;
  // with none, count - 1 is -1 and is refused too.
  const INT_PTR i = sectionIndex < 0 ? count - 1 : sectionIndex;
  if (i < 0 || i >= count) return nullptr;
  auto* section = static_cast<CQzSection*>(m_pManage->m_arrSection.GetAt(i));
  return SetBeam(section, mark, start, end, beta, startCutback, endCutback);
}

// Start and end go in unconverted, so they are model coordinates, unlike those of SetBeam. The
// start section and beta come from startRef, and the section at the other end from endRef.
CQzEttElement* CQzEttComponent::SetTaperedHBeam(CQzEttElement* startRef, CQzEttElement* endRef, CVector start,
                                                CVector end) {
  if (startRef == nullptr || endRef == nullptr) return nullptr;
  auto* member = new CQzEttElement(m_pManage);
  member->SetPosStt(start);
  member->SetPosEnd(end);
  AttachEtt(member, 1, 1);
  member->SetSection(startRef->GetSection(), 0);
  member->SetSectionVar(endRef->GetSection());
  member->SetBetaAngle(startRef->GetBetaAngleDegree());
  member->m_sBlockName.Empty();
  member->SetCardinalPoint(member->GetCardinalPoint(), 1);
  member->SetEntityMark("BEAM/TAPERED");
  member->CreateSection3D();
  if (m_pManage != nullptr) member->m_sBlockName = m_pManage->m_sDefaultBlockName;
  member->CreateCallList(-1);
  return member;
}

// The centre is converted from the local frame like the ends, but the normal is passed on as it
// is.
CQzEttElementArc* CQzEttComponent::CreateArcBeam(CQzSection* section, CString mark, CVector start, CVector end,
                                                 CVector centre, CVector normal, double beta) {
  if (start == end) return nullptr;
  auto* arc = new CQzEttElementArc(m_pManage);
  AttachEtt(arc, 1, 1);
  if (section != nullptr) arc->SetSection(section, 0);
  arc->SetBetaAngle(beta);
  arc->SetPosStt(GetGlobalCoord(start));
  arc->SetPosEnd(GetGlobalCoord(end));
  if (m_pManage != nullptr) arc->m_sBlockName = m_pManage->m_sDefaultBlockName;
  arc->SetEntityMark(mark);
  // The centre must be known before CreateSection3D shapes the curve.
  arc->SetCenter(GetGlobalCoord(centre), normal);
  arc->CreateSection3D();
  arc->CreateCallList(-1);
  return arc;
}

CQzEttElementArc* CQzEttComponent::SetArcBeam2(CQzEttElement* ref, CQzSection* section, CString mark, CVector a,
                                               CVector corner, CVector b, CVector normal, double radius,
                                               double& tangentLength, double beta, CVector colour) {
  const qz::Fillet f = qz::MakeFillet(a, corner, b, radius);
  // Written before the arc is made, so the caller gets the tangent length even when the result is
  // null.
  tangentLength = f.t;
  CQzEttElementArc* arc = CreateArcBeam(section, mark, f.tangentA, f.tangentB, f.centre, normal, beta);
  if (arc == nullptr || ref == nullptr) return arc;
  arc->m_nShapeType = ref->GetShapeType() == 0 ? 5 : ref->GetShapeType();
  arc->SetDrawColorByShapeType();
  if (ref->IsVrkElement()) {
    // Must follow SetDrawColorByShapeType, which would otherwise replace the given colour.
    arc->SetDrawColor(colour);
    arc->m_bModify = TRUE;
  }
  // The arc runs the other way round the corner's inside: top and bottom
  // cardinal points change places.
  LONG cardinal = ref->GetCardinalPoint();
  if (cardinal == 2) {
    cardinal = 8;
  } else if (cardinal == 8) {
    cardinal = 2;
  }
  arc->SetCardinalPoint(cardinal, 1);
  // CreateArcBeam has already built the arc once. The cardinal point and colours changed since, so
  // both solid and call list are made again.
  arc->CreateSection3D();
  arc->RecreateCallList(-1);
  return arc;
}

// Approximates the fillet with straight members, mitred to one another. GetBendingPos3D starts at
// b's side, so first must be the member on the line to b and last the one on the line to a. The
// result is the sum of the chords, slightly under the true arc: radius 1 over a right angle in 9
// segments gives about 1.569, not 1.571.
double CQzEttComponent::SetArcBeam(CQzSection* section, CString mark, CVector a, CVector corner, CVector b,
                                   double radius, CQzEttElement* first, CQzEttElement* last, LONG segments) {
  // Written as a negation so that NaN is refused as well.
  if (!(radius > 0.0)) return 0.0;
  CVectorArray points;
  GetBendingPos3D(a, corner, b, radius, segments, points);
  double total = 0.0;
  CQzEttElement* running = first;
  for (INT_PTR i = 0; i + 1 < points.GetSize(); ++i) {
    const CVector p = points.GetAt(i), q = points.GetAt(i + 1);
    CQzEttElement* member = SetBeam(section, mark, p, q, 0.0, 0.0, 0.0);
    total += (q - p).GetLength();
    // A piece too short to build still counts in the total, and the next piece joins to the last
    // one that exists.
    if (member == nullptr) continue;
    if (running != nullptr) JoinElementsByCutback(running, member);
    running = member;
  }
  if (last != nullptr && running != nullptr) JoinElementsByCutback(running, last);
  return total;
}

// Returns 5 when the arc is made, 3 for a radius that is not positive, 1 for a missing member or
// no crossing, 4 for a radius that is too large and 2 for differing section names. The checks come
// before any change, so a refusal leaves both members untouched.
int CQzEttComponent::SetArcBeamBetweenElements(CQzEttManage* manage, CQzEttElement* a, CQzEttElement* b,
                                               double radius) {
  if (!(radius > 0.0)) return 3;
  if (a == nullptr || b == nullptr) return 1;
  Corner c;
  FindNearestEnds(c, *a, *b);
  if (!FindCrossing(c)) return 1;
  const double shorter = std::min((c.aFar - c.x).GetLength(), (c.bFar - c.x).GetLength());
  if (radius >= shorter) {
    CString text;
    text.Format("Not effective radius! Radius can't exceed in %.3f(m)", shorter);
    AfxMessageBox(text, MB_OK);
    return 4;
  }
  if (a->GetSectionName(0) != b->GetSectionName(0)) return 2;

  // A scratch component at the model origin: the arc is a free member of
  // the model (parent handle 0).
  CQzEttComponent scratch(manage);
  double t = 0.0;
  scratch.SetArcBeam2(a, a->GetSection(), ArcMark(a->GetEntityMark()), c.aFar, c.x, c.bFar, CVector(), radius, t,
                      0.0, a->GetDrawColor());
  // Takes the arc off the scratch component's list before scratch is destroyed on return; the arc
  // lives on in the model.
  scratch.m_listEntity.RemoveAll();

  // The end has to stop at the tangent point. With t = 0.3 and an end 0.1 short of the crossing, a
  // is cut by 0.2; with a gap of 0.5 the value is -0.2 and a grows.
  const double dA = t - (c.aJoint - c.x).GetLength();
  if (dA != 0.0) {
    // The zero vector replaces a mitre direction left by an earlier join, since the arc meets the
    // member squarely.
    a->SetOvCutback(c.aAtStart, CVector(), 1);
    a->AddLengthCutback(c.aAtStart, dA, 1);
  }
  const double dB = t - (c.bJoint - c.x).GetLength();
  if (dB != 0.0) {
    b->SetOvCutback(c.bAtStart, CVector(), 1);
    b->AddLengthCutback(c.bAtStart, dB, 1);
  }
  return 5;
}

// Mitres whichever ends lie nearest. Returns 5 on success and 0, with nothing changed, for a null
// member or parallel axes.
int CQzEttComponent::JoinElementsByCutback(CQzEttElement* a, CQzEttElement* b) {
  if (a == nullptr || b == nullptr) return 0;
  Corner c;
  FindNearestEnds(c, *a, *b);
  if (!FindCrossing(c)) return 0;
  const double rA = SignedReach(c.x, c.aJoint, c.m);
  const double rB = SignedReach(c.x, c.bJoint, c.n);
  CVector va, vb;
  MitreVectors(c, va, vb);
  // The ends were read with their cutbacks included, so the reach is a correction to add, not a
  // new total.
  if (rA != 0.0) a->AddLengthCutback(c.aAtStart, rA, 1);
  a->SetOvCutback(c.aAtStart, va, 1);
  if (rB != 0.0) b->AddLengthCutback(c.bAtStart, rB, 1);
  b->SetOvCutback(c.bAtStart, vb, 1);
  a->CreateSection3D();
  b->CreateSection3D();
  return 5;
}

// The ends are fixed, not searched for: a's end meets b's start, so the caller must pass the
// members in running order.
int CQzEttComponent::JoinElementsByCutbackForStair(CQzEttElement* a, CQzEttElement* b) {
  if (a == nullptr || b == nullptr) return 0;
  Corner c;
  c.aAtStart = FALSE;
  c.bAtStart = TRUE;
  SetEnds(c, *a, *b);
  if (!FindCrossing(c)) return 0;
  const double rA = (c.x - c.aJoint).GetLength();
  const double rB = (c.x - c.bJoint).GetLength();
  CVector va, vb;
  MitreVectors(c, va, vb);
  // An end already on the crossing keeps both its length and its cut vector.
  if (rA != 0.0) {
    a->SetLengthCutback(FALSE, rA, 1);
    a->SetOvCutback(FALSE, va, 1);
  }
  if (rB != 0.0) {
    b->SetLengthCutback(TRUE, rB, 1);
    b->SetOvCutback(TRUE, vb, 1);
  }
  a->CreateSection3D();
  b->CreateSection3D();
  return 5;
}

// Nearness is measured to the closer end of a member, not to its axis, so a point beside the
// middle of a long member can be far from it. Returns null when no end lies within kNearLimit; on
// equal distances the child met first wins.
CQzEttElement* CQzEttComponent::FindNearElement(CVector localPoint, CQzEttElement* exclude) {
  const CVector p = GetGlobalCoord(localPoint);
  CQzEttElement* best = nullptr;
  double bestDistance = kNearLimit;
  ForEachChild([&](CQzEntityObj* child) {
    if (!child->is(ENT_ELEMENT) || !child->IsKindOf(RUNTIME_CLASS(CQzEttElement)) || child == exclude) return;
    auto* member = static_cast<CQzEttElement*>(child);
    const double d = std::min((member->GetPosStt(TRUE, TRUE) - p).GetLength(),
                              (member->GetPosEnd(TRUE, TRUE) - p).GetLength());
    if (d < bestDistance) {
      bestDistance = d;
      best = member;
    }
  });
  return best;
}

// Returns how many were found and writes just that many references: on 0 both keep their old
// values, on 1 second does. Excluding the nearest from the second search keeps the two distinct.
int CQzEttComponent::FindNearElement(CVector localPoint, CQzEttElement*& first, CQzEttElement*& second) {
  CQzEttElement* nearest = FindNearElement(localPoint, nullptr);
  if (nearest == nullptr) return 0;
  first = nearest;
  CQzEttElement* next = FindNearElement(localPoint, nearest);
  if (next == nullptr) return 1;
  second = next;
  return 2;
}

// The distance is taken in plan, with z dropped, to the segment without offsets or cutbacks. Mode
// 1 measures to the section's face instead.
double CQzEttComponent::GetDistanceFrPosToElement(CVector point, CQzEttElement* member, LONG mode) {
  if (member == nullptr) return -1.0;
  const auto plan = [](CVector v) { return CVector(v.x, v.y, 0.0); };
  const double d =
      GetDistPointToSeg(plan(point), plan(member->GetPosStt(FALSE, FALSE)), plan(member->GetPosEnd(FALSE, FALSE)));
  if (mode != 1) return d;
  const CQzSection* section = member->GetSection();
  if (section == nullptr) return -1.0;
  switch (section->GetSectionType()) {
    case SECTION_HB:
      // With JW4 = 0.01 a distance of 0.2 becomes 0.195. A point inside that half thickness gives
      // a small negative value, so a minus sign alone does not mean failure.
      return d - section->JW4 / 2.0;
    case SECTION_C1: {
      const CVectorArray& outline = member->m_vArrSectionStt;
      if (outline.GetSize() < 2) return -1.0;
      const double width = section->GetWidth();
      // A channel is not symmetric, so the nearer of the first two outline points tells the side.
      // With width 0.1, JW4 0.006 and d 0.2, the side of point 1 gives 0.244 and that of point 0
      // gives 0.15; a tie counts as point 0.
      if ((point - outline.GetAt(0)).GetLength() > (point - outline.GetAt(1)).GetLength())
        return d + width / 2.0 - section->JW4;
      return d - width / 2.0;
    }
    default:
      return -1.0;
  }
}
