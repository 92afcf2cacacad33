/*
 * Turns and mirrors points and converts directions to angles, working with cosine and sine pairs
 * where it can. Angles come in as radians and go out as degrees.
 */
#include "geometry/Rotation.h"

#include <algorithm>
#include <cmath>

#include "geometry/PlanMath.h"

namespace {
const double kDegreesPerRadian = 57.29577951308232;
}

CVector GetRotatePoint3D(CVector pt, CVector org, CVector axis, CDPoint angle) {
  CVector v = pt - org;
  // p is the part along the axis and stays put; only the rest, q, turns. The split holds for a
  // unit axis.
  CVector p = axis * v.Dot(axis);
  CVector q = v - p;
  return org + p + q * angle.x + axis.Cross(q) * angle.y;
}

CDPoint GetRotatePoint(CDPoint org, CDPoint pt, double cos, double sin) {
  return CDPoint(org.x + (pt.x - org.x) * cos - (pt.y - org.y) * sin,
                 org.y + (pt.x - org.x) * sin + (pt.y - org.y) * cos);
}

CDPoint GetRotatePointByAngle(CDPoint org, CDPoint pt, double angle) {
  return GetRotatePoint(org, pt, std::cos(angle), std::sin(angle));
}

CDPoint GetMirrorPoint(CDPoint p1, CDPoint p2, CDPoint q) {
  CDPoint u = (p2 - p1).Unit();
  CDPoint foot = qz::Add(p1, u * qz::Dot(u, q - p1));
  // Going twice the way to the foot lands on the far side: (3,4) about the x axis has foot (3,0)
  // and gives (3,-4).
  return qz::Add(q, (foot - q) * 2.0);
}

double GetMirrorAngle(CDPoint p1, CDPoint p2, double angle) {
  CDPoint u = (p2 - p1).Unit();
  CDPoint r(std::cos(angle), std::sin(angle));
  CDPoint s = r.MulConjugate(u.x, u.y);
  CDPoint w(u.x * s.x - u.y * s.y, u.x * s.y + u.y * s.x);
  return w.GetAngle() * kDegreesPerRadian;
}

CDPoint GetDirectionAngles(CVector v) {
  // Rounding can leave z just beyond ±1, where asin would return NaN.
  double elevation = std::asin(std::clamp(v.z, -1.0, 1.0)) * kDegreesPerRadian;
  double b = std::hypot(v.x, v.y);
  double azimuth = 0.0;
  if (b != 0.0) {
    azimuth = std::acos(v.x / b) * kDegreesPerRadian;
    // acos covers only 0 to 180, so the sign comes from y: (0,-1,0) gives 90, then -90.
    if (v.y < 0.0) azimuth = -azimuth;
  }
  return CDPoint(azimuth, elevation);
}
