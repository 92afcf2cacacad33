// The component's fillet geometry and local-frame helpers.
#include <cmath>

#include "frame/component/QzEttComponent.h"
#include "frame/component/QzEttComponentFillet.h"
#include "frame/member/QzSection.h"
#include "geometry/PlanLines.h"
#include "platform/afx/WinApp.h"

namespace {

CDPoint Plus(const CDPoint& a, const CDPoint& b) { return CDPoint(a.x + b.x, a.y + b.y); }

}  // namespace

namespace qz {

Fillet MakeFillet(const CVector& a, const CVector& corner, const CVector& b, double radius) {
  Fillet f;
  f.u = (a - corner).Unit();
  f.w = (b - corner).Unit();
  f.n = f.u.Cross(f.w).Unit();
  // atan2 of sine and cosine covers 0 to 180 degrees and stays accurate near both ends, where acos
  // would not.
  f.theta = std::atan2(f.u.Cross(f.w).GetLength(), f.u.Dot(f.w)) * 180.0 / M_PI;
  const double half = f.theta / 2.0 * M_PI / 180.0;
  // cos(90 - theta/2) equals sin(theta/2), so this is radius × cot(theta/2). With radius 0.2, a
  // right angle gives 0.2 and 60 degrees gives about 0.346. As theta nears 0 the divisor vanishes
  // and t grows without bound.
  f.t = radius / std::cos((90.0 - f.theta / 2.0) * M_PI / 180.0) * std::cos(half);
  f.tangentA = corner + f.u * f.t;
  f.tangentB = corner + f.w * f.t;
  // n × -w lies in the corner's plane, square to w, on the side of a. With the corner at the
  // origin, a on x, b on y and radius 0.2, the centre is (0.2, 0.2).
  f.centre = f.tangentB + f.n.Cross(-f.w).Unit() * radius;
  return f;
}

}  // namespace qz

double CQzEttComponent::GetLengthOfTangentialLine(CVector a, CVector corner, CVector b, double radius) {
  return qz::MakeFillet(a, corner, b, radius).t;
}

CVector CQzEttComponent::GetBendingPosStt(CVector a, CVector corner, CVector b, double radius, int onFirstLine) {
  const qz::Fillet f = qz::MakeFillet(a, corner, b, radius);
  return onFirstLine != 0 ? f.tangentA : f.tangentB;
}

int CQzEttComponent::GetArcInfo(CVector a, CVector corner, CVector b, double radius, CVector& tangentA,
                                CVector& tangentB, CVector& centre) {
  const qz::Fillet f = qz::MakeFillet(a, corner, b, radius);
  tangentA = f.tangentA;
  tangentB = f.tangentB;
  centre = f.centre;
  return 1;
}

// Appends segments + 1 points to the array without clearing it, running from the tangent point on
// b's line to the one on a's line. SetArcBeam depends on that order.
int CQzEttComponent::GetBendingPos3D(CVector a, CVector corner, CVector b, double radius, LONG segments,
                                     CVectorArray& points) {
  if (segments < 3) segments = 9;
  const qz::Fillet f = qz::MakeFillet(a, corner, b, radius);
  // The radii stand square to the lines, so the arc turns through 180 - theta: a right angle in 9
  // segments gives steps of 10 degrees.
  const CDPoint step = CDPoint::FromDegree((180.0 - f.theta) / static_cast<double>(segments));
  CVector p = f.tangentB;
  points.Add(p);
  for (LONG i = 1; i < segments; ++i) {
    p = p.Rotate(f.centre, f.n, step);
    points.Add(p);
  }
  // The end is added from the fillet itself, so rounding from the repeated turns cannot move it
  // off a's line.
  points.Add(f.tangentA);
  return 1;
}

// Sweep is in degrees and its sign sets the direction. The two arrays grow in step, with each end
// repeated as the next start.
void CQzEttComponent::GenArc3DPos(CVector centre, CVector axis, CVector start, double sweep, LONG segments,
                                  CVectorArray& segmentStarts, CVectorArray& segmentEnds) {
  if (segments <= 0) return;
  const CDPoint step = CDPoint::FromDegree(sweep / static_cast<double>(segments));
  const CVector unitAxis = axis.Unit();
  CVector p = start;
  for (LONG i = 0; i < segments; ++i) {
    const CVector next = p.Rotate(centre, unitAxis, step);
    segmentStarts.Add(p);
    segmentEnds.Add(next);
    p = next;
  }
}

int CQzEttComponent::GetBendingPos(CDPoint p1, CDPoint p2, CDPoint p3, CDPoint p4, double radius,
                                   CDPointArray& points) {
  const CDPoint u = (p2 - p1).Unit();
  const CDPoint v = (p4 - p3).Unit();
  CDPoint centre;
  if (!GetCrossLineToLine(Plus(p1, CDPoint(u.y, -u.x)), u, Plus(p3, CDPoint(-v.y, v.x)), v, &centre)) return 0;
  // From the centre across each line: the tangent points for a unit radius.
  const CDPoint first = CDPoint(-u.y, u.x) * radius;
  const CDPoint last = CDPoint(v.y, -v.x) * radius;
  // The signed turn from first to last, between -180 and 180 degrees, so the arc takes the shorter
  // way round.
  const double sweep = std::atan2(first.x * last.y - first.y * last.x, first.x * last.x + first.y * last.y);
  const int kSteps = 10;
  points.Add(Plus(centre, first));
  for (int k = 1; k < kSteps; ++k) {
    const double angle = sweep * k / kSteps;
    const double c = std::cos(angle), s = std::sin(angle);
    points.Add(Plus(centre, CDPoint(first.x * c - first.y * s, first.x * s + first.y * c)));
  }
  points.Add(Plus(centre, last));
  return 1;
}

// Along follows the direction, slope included, while across stays horizontal, to the left in plan.
// From the origin with direction x, 2 along and 0.5 across give (2, 0.5, 0). A vertical direction
// defines no across side.
void CQzEttComponent::MoveLocalXY(CVector& point, CVector direction, double along, double across) {
  const CVector d = direction.Unit();
  point = point + d * along + CVector(0.0, 0.0, 1.0).Cross(d).Unit() * across;
}

// The angle is in radians here, unlike the sweep of GenArc3DPos.
void CQzEttComponent::RotateByAxis(CVector axisPoint, CVector axisDirection, CVector& point, double angle) {
  point = point.Rotate(axisPoint, axisDirection.Unit(), CDPoint(std::cos(angle), std::sin(angle)));
}

void CQzEttComponent::MoveToEdgeOfSection(CQzSection* section, unsigned char which, CVector& point,
                                          CVector direction) {
  // The code is checked before the section, so a bad code is reported even when the section is
  // null. In both cases the point stays put.
  if (which != 0 && which != 1) {
    AfxMessageBox("Error in CQzEttComponent::MoveToEdgeOfSection()", MB_OK);
    return;
  }
  if (section == nullptr) return;
  const double size = which == 1 ? section->GetHeight() : section->GetWidth();
  point = point + direction.Unit() * (size / 2.0);
}

// The offset is added after the rotation, so it is not turned with the point.
CVector CQzEttComponent::MoveAPoint(CVector point, CVector offset, CVector centre, LONG axisCode, CDPoint angle) {
  return RotateAPoint(point, centre, axisCode, angle) + offset;
}
