/*
 * Builds points beyond or beside a plan segment, and sloped directions and points in space. The
 * segment functions share one pattern: take the unit direction, step along it from the chosen end,
 * then step sideways through Side. A negative length moves back into the segment.
 */
#include "geometry/PlanOffsets.h"

#include <cmath>

#include "geometry/PlanMath.h"
#include "geometry/Rounding.h"

namespace {

CDPoint Side(const CDPoint& u, BOOL left) { return left ? CDPoint(-u.y, u.x) : CDPoint(u.y, -u.x); }

}  // namespace

CDPoint GetExtendPoint(CDPoint a, CDPoint b, BOOL atStart, double length) {
  CDPoint u = (b - a).Unit();
  return atStart ? a - u * length : qz::Add(b, u * length);
}

CDPoint GetSideOffsetPoint(CDPoint a, CDPoint b, BOOL atStart, double length, BOOL left, double offset) {
  CDPoint u = (b - a).Unit();
  return qz::Add(GetExtendPoint(a, b, atStart, length), Side(u, left) * offset);
}

CDPoint GetExtendOffsetPoint(CDPoint a, CDPoint b, double startLength, double endLength, double offset, BOOL atStart,
                             BOOL left) {
  CDPoint u = (b - a).Unit();
  CDPoint p = atStart ? a - u * startLength : qz::Add(b, u * endLength);
  return qz::Add(p, Side(u, left) * offset);
}

CVector GetSlopeDirection(CDPoint planDir, double slopeA, double slopeB) {
  CDPoint ua = CDPoint(1.0, slopeA).Unit();
  CDPoint ub = CDPoint(1.0, slopeB).Unit();
  // Each quotient reduces to planDir.x times its slope, so (1,0) with slopes 0.1 and 0.2 rises by
  // 0.3 before scaling to unit length.
  double z = planDir.x / ua.x * ua.y + planDir.x / ub.x * ub.y;
  return CVector(planDir.x, planDir.y, z).Unit();
}

CVector GetSlopePoint(CVector base, double a, double b, double c, double d, CDPoint dir, CDPoint q, double length) {
  if (length == 0.0) return base;
  // Whole degrees widen the axes: a dir at 0.4° rounds to 0 and gets no cross-slope term.
  const double theta = Round(dir.GetAngle() * 57.29577951308232, 0);
  CDPoint step = dir.y != 0.0 ? CDPoint(q.x * length, q.y * length) / std::fabs(dir.y) : CDPoint(0.0, 0.0);
  CVector p = base + CVector(step.x, step.y, 0.0);
  double z = p.z + length / a * b;
  const bool firstOrThird = (theta > 0.0 && theta < 90.0) || (theta > 180.0 && theta < 270.0);
  const bool secondOrFourth = (theta > 90.0 && theta < 180.0) || (theta > 270.0 && theta < 360.0);
  // dir.x / dir.y is positive in these quadrants and negative in the other two, so with positive
  // length, c and d both branches lower z. For dir (0.6, 0.8), length 8, c = 10 and d = 1 the drop
  // is 0.6.
  if (firstOrThird) z -= length / dir.y * dir.x / c * d;
  if (secondOrFourth) z += length / dir.y * dir.x / c * d;
  return CVector(p.x, p.y, z);
}
