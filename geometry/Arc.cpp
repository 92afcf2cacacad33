/*
 * Builds circles and arcs from chords, heights and angles. Centres come either from crossing
 * perpendicular bisectors or from a signed distance off the chord's middle. Lengths and areas then
 * come from the angle between the two radii, taken through the angle helpers. Functions ending in
 * 3P first find the centre and hand it on.
 */
#include "geometry/Arc.h"

#include <cmath>
#include <utility>

#include "geometry/Angles.h"
#include "geometry/PlanLines.h"
#include "geometry/PlanMath.h"

using qz::Add;

namespace {

const double kPi = 3.141592653589793;
const double kDegree = 57.29577951308232;

// (hc² - h²) / (2h): the distance from the chord's middle to the centre.
double CentreDistance(double halfChord, double h) { return (halfChord * halfChord - h * h) / (2.0 * h); }

}  // namespace

CDPoint GetCenterOf3Points(CDPoint p1, CDPoint p2, CDPoint p3) {
  CDPoint m1 = Add(p1, p2) / 2.0;
  CDPoint m2 = Add(p2, p3) / 2.0;
  CDPoint centre;
  // Parallel bisectors do not cross, which is how collinear points end in the fallback.
  if (!GetCrossLineToLine(m1, (p1 - p2).Unit().Perpendicular(), m2, (p2 - p3).Unit().Perpendicular(), &centre))
    return p1;
  return centre;
}

double GetArcHeight(CDPoint p1, CDPoint p2, double r) {
  double hc = (p2 - p1).GetLength() / 2.0;
  // Keeps the root below from going negative. With r = 5, a chord of 8 gives 5 - 3 = 2.
  if (hc > r) return r;
  return r - std::sqrt(r * r - hc * hc);
}

// A chord of 8 with h = 2 gives m = (16 - 4) / 4 = 3, so the centre lies 3 to the right and the
// radius is 5. Once h exceeds half the chord, m turns negative and the centre moves to the apex's
// side.
CDPoint GetArcCenterByHeight(CDPoint p1, CDPoint p2, double h) {
  double m = CentreDistance((p2 - p1).GetLength() / 2.0, h);
  return Add(Add(p1, p2) / 2.0, qz::Right((p2 - p1).Unit()) * m);
}

CVector GetArcCenterByHeight3D(CVector p1, CVector p2, CVector normal, double h) {
  double m = CentreDistance((p2 - p1).GetLength() / 2.0, h);
  return (p1 + p2) / 2.0 + (p2 - p1).Cross(normal).Unit() * m;
}

double GetArcLength(CDPoint a, CDPoint c, CDPoint b) {
  CDPoint ea = a - c, eb = b - c;
  // The turn is taken along a → c → b, through the centre, so -1 means b lies counter-clockwise
  // from a. The radii are ordered to measure the smaller angle.
  double theta = GetTurnDirection(a, c, b) == -1 ? ea.MulConjugate(eb.x, eb.y).Unit().GetAngle()
                                                 : eb.MulConjugate(ea.x, ea.y).Unit().GetAngle();
  return ea.GetLength() * theta;
}

double GetArcLength3P(CDPoint p1, CDPoint p2, CDPoint p3) {
  return GetArcLength(p1, GetCenterOf3Points(p1, p2, p3), p3);
}

double GetArcLengthSigned(CDPoint p1, CDPoint c, CDPoint p2, double r) {
  return r * 2.0 * kPi * (GetAngle3P(p1, c, p2) * kDegree) / 360.0;
}

double GetArcLengthByX(double x1, double x2, double r) {
  if (std::fabs(x1) > r || std::fabs(x2) > r || x1 == x2) return 0.0;
  // Without this order the angle below would be the rest of the full turn.
  if (x2 < x1) std::swap(x1, x2);
  // Negating both points turns them by half a turn, which leaves the angle between them unchanged.
  CDPoint a = -CDPoint(x1, std::sqrt(r * r - x1 * x1));
  CDPoint b = -CDPoint(x2, std::sqrt(r * r - x2 * x2));
  // Counter-clockwise from -P2 to -P1.
  return r * b.MulConjugate(a.x, a.y).GetAngle();
}

double GetArcSegmentArea(CDPoint p1, CDPoint c, CDPoint p2, double r) {
  double b = GetAngle3P(p1, c, p2) * kDegree;
  // Sector less triangle. Both terms change sign with the angle, so fabs serves either direction;
  // r = 2 and a quarter turn give π - 2.
  return std::fabs(r * r * kPi * (b / 360.0) - (r * r * 0.5) * std::sin(b * kPi / 180.0));
}

void GetArcRange(double cx, double cy, double r, double start, double sweep, double* minX, double* maxY,
                 double* maxX, double* minY) {
  // A negative sweep is rewritten to start from its far end, so s ≤ e holds for the tests below.
  double s = NormalizeAngle(sweep >= 0.0 ? start : start + sweep, 1);
  double e = s + std::fabs(sweep);
  double left = cx + r * std::cos(s), right = left;
  double bottom = cy + r * std::sin(s), top = bottom;
  auto take = [&](double a) {
    double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
    if (x < left) left = x;
    if (x > right) right = x;
    if (y < bottom) bottom = y;
    if (y > top) top = y;
  };
  // The quarter points of two turns, then the end point.
  for (int k = 0; k < 8; ++k) {
    // s can be as large as one turn and e can pass it, hence quarter points beyond 2π. An arc from
    // 350° to 370° picks up its rightmost point at 360°.
    double a = k * kPi / 2.0;
    if (s <= a && a <= e) take(a);
  }
  take(e);
  *minX = left;
  *maxY = top;
  *maxX = right;
  *minY = bottom;
}

CDPoint ConvertArcAngles(double a, double b, int dir) {
  // A clockwise arc is given as the counter-clockwise one from its other end: a = 90, b = 0 give
  // start 90, sweep 90.
  if (dir < 0) return CDPoint(NormalizeAngle(b + 90.0, 0), NormalizeAngle(a - b, 0));
  return CDPoint(NormalizeAngle(a - 90.0, 0), NormalizeAngle(b - a, 0));
}
