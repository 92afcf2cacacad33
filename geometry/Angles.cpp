/*
 * Turns directions into angles and compares them. Differences are taken by multiplying one
 * direction by the conjugate of the other, so the result comes out as one counter-clockwise angle
 * and no wrap at 0 has to be handled. Where acos is used, it covers only the upper half turn, and
 * the lower half is mirrored from 2π.
 */
#include "geometry/Angles.h"

#include <algorithm>
#include <cmath>

#include "geometry/PlanMath.h"
#include "geometry/Rounding.h"

namespace {
const double kPi = 3.141592653589793;
const double kTwoPi = 6.283185307179586;
}  // namespace

double GetAngle3P(CDPoint p1, CDPoint c, CDPoint p2) {
  CDPoint e1 = p1 - c;
  CDPoint e2 = p2 - c;
  double a = e1.MulConjugate(e2.x, e2.y).GetAngle();
  // GetAngle yields 0 to 2π, so 270° becomes -90° here.
  return a > kPi ? a - kTwoPi : a;
}

int GetTurnDirection(CDPoint p1, CDPoint p2, CDPoint p3) { return qz::Cross(p2 - p1, p3 - p2) > 0.0 ? 1 : -1; }

double NormalizeAngle(double a, int radians) {
  double turn = radians != 0 ? kTwoPi : 360.0;
  if (a > 0.0 && a > turn) {
    // 750° loses two turns and becomes 30°.
    a = a - turn * qz::TruncToInt32(a / turn);
  } else if (a < 0.0) {
    a = a + turn * (qz::TruncToInt32(std::fabs(a) / turn) + 1);
  }
  return a;
}

// Both angles are measured from start: for 350° to 10°, a = 0° lies at 10° of a 20° sweep.
BOOL IsAngleBetween(double a, double start, double end) {
  CDPoint s(std::cos(start), std::sin(start));
  CDPoint toA = s.MulConjugate(std::cos(a), std::sin(a));
  CDPoint toEnd = s.MulConjugate(std::cos(end), std::sin(end));
  return toEnd.GetAngle() >= toA.GetAngle() ? TRUE : FALSE;
}

double ConvertEllipseAngle(double a, double rx, double ry, short toPolar) {
  double s = std::sin(a);
  double c = std::cos(a);
  double num;
  double root;
  if (toPolar != 0) {
    num = rx * c;
    root = std::sqrt(rx * rx * c * c + ry * ry * s * s);
  } else {
    num = ry * c;
    root = std::sqrt(ry * ry * c * c + rx * rx * s * s);
  }
  if (root == 0.0) return a;
  // Rounding can push the ratio past 1, outside acos's domain.
  double x = std::clamp(num / root, -1.0, 1.0);
  double r = std::acos(x);
  return a > kPi ? kTwoPi - r : r;
}

namespace qz {

double TurnAngle(CDPoint cosSin) {
  const double c = cosSin.x;
  const double s = cosSin.y;
  if (c == 0.0 && s == 0.0) return 0.0;
  const double r = std::sqrt(c * c + s * s);
  // The squares of very small components can underflow to 0.
  if (r == 0.0) return 0.0;
  // c / r can round a hair past 1.
  const double a = std::acos(std::clamp(c / r, -1.0, 1.0));
  return s < 0.0 ? kTwoPi - a : a;
}

}  // namespace qz
