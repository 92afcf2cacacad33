#include "ground/Circumcircle.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace qz {

const double kGroundPi = 4.0 * std::atan(1.0);

namespace {

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The corners' orientation against the sum of its terms: below this, their
// circle's centre is too uncertain to be placed.
const double kPlaceable = 1e8;
// The rounding a strip circle allows for, relative to its size and to the
// strip's width.
const double kStripMargin = 1e-6;
// Shewchuk's error bounds of the orientation and in-circle determinants in
// doubles, times the sums of the absolute terms.
const double kEpsilon = std::numeric_limits<double>::epsilon() / 2;
const double kTurnBound = (3.0 + 16.0 * kEpsilon) * kEpsilon;
const double kCircleBound = (10.0 + 96.0 * kEpsilon) * kEpsilon;

double AngleFromParts(double dy, double dx, double t) {
  if (dx >= 0) return dy >= 0 ? t : t + 2 * kGroundPi;
  return kGroundPi + t;
}

GroundDirection Direction(double dy, double dx, const GroundDirection* known, bool thin) {
  GroundDirection d;
  if (dx == 0 && dy == 0) {
    // No direction: taken as 0 rather than the 0/0 of the formula.
    d.dy = dy;
    d.dx = dx;
    return d;
  }
  // In a thin box dy / dx is then infinite and its atan a quarter turn.
  if (dx == 0 && !thin) dx = 1e-8;
  d.dy = dy;
  d.dx = dx;
  d.q = dy / dx;
  d.t = known != nullptr && SameBits(known->q, d.q) ? known->t : std::atan(d.q);
  d.angle = AngleFromParts(dy, dx, d.t);
  return d;
}

}  // namespace

GroundDirection GroundDirectionOf(double dy, double dx) { return Direction(dy, dx, nullptr, false); }

GroundDirection GroundDirectionOf(double dy, double dx, const GroundDirection& known) {
  return Direction(dy, dx, &known, false);
}

GroundDirection GroundDirectionIn(double dy, double dx, bool thin) { return Direction(dy, dx, nullptr, thin); }

GroundCircle GroundCircleFromAngles(double x1, double y1, double x2, double y2, double a12, double a13,
                                    double a31, double a32) {
  const double pi = kGroundPi;
  double ex = x2 - x1;
  double ey = y2 - y1;
  double len = std::sqrt(ex * ex + ey * ey);
  // +1 when P3 lies to the left of P1->P2.
  double s = ((a13 > a12 && a13 - a12 <= pi) || (a13 <= a12 && a12 - a13 > pi)) ? 1.0 : -1.0;
  double g1 = std::fabs(a13 - a12);
  if (g1 > pi) g1 = 2 * pi - g1;
  double g3 = std::fabs(a32 - a31);
  if (g3 > pi) g3 = 2 * pi - g3;
  double r = len / (2 * std::sin(g3));
  double beta = std::acos((len / 2) / r);
  // An obtuse angle at P3 puts the centre on the far side of P1P2.
  double c = (g1 <= pi / 2 && g3 > pi / 2) ? a12 - s * beta : a12 + s * beta;
  GroundCircle circle;
  circle.mx = x1 + r * std::cos(c);
  circle.my = y1 + r * std::sin(c);
  circle.radius = r;
  return circle;
}

bool GroundThinBox(double width, double height) {
  const double longer = std::max(width, height), shorter = std::min(width, height);
  if (!(longer > 0.0)) return false;
  return !(shorter * kGroundThinAspect > longer);
}

bool GroundInCircleOfCorners(double x, double y, double x1, double y1, double x2, double y2, double x3, double y3) {
  // In doubles first: where the error bounds of the turn and of the
  // determinant (as Shewchuk's predicates bound them) leave no doubt about
  // their signs, those are the answer.
  {
    const double ax = x1 - x, ay = y1 - y, bx = x2 - x, by = y2 - y, cx = x3 - x, cy = y3 - y;
    const double l = (x2 - x1) * (y3 - y1), r = (y2 - y1) * (x3 - x1);
    const double turn = l - r;
    const double alift = ax * ax + ay * ay, blift = bx * bx + by * by, clift = cx * cx + cy * cy;
    const double bc = bx * cy - by * cx, ca = cx * ay - cy * ax, ab = ax * by - ay * bx;
    const double det = alift * bc + blift * ca + clift * ab;
    const double permanent = (std::fabs(bx * cy) + std::fabs(by * cx)) * alift +
                             (std::fabs(cx * ay) + std::fabs(cy * ax)) * blift +
                             (std::fabs(ax * by) + std::fabs(ay * bx)) * clift;
    if (std::fabs(turn) > kTurnBound * (std::fabs(l) + std::fabs(r)) && std::fabs(det) > kCircleBound * permanent) {
      return turn > 0 ? det > 0 : det < 0;
    }
  }
  using Real = long double;
  const Real ax = Real(x1) - x, ay = Real(y1) - y;
  const Real bx = Real(x2) - x, by = Real(y2) - y;
  const Real cx = Real(x3) - x, cy = Real(y3) - y;
  const Real turn = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
  if (turn == 0) return false;
  const Real det = (ax * ax + ay * ay) * (bx * cy - by * cx) - (bx * bx + by * by) * (ax * cy - ay * cx) +
                   (cx * cx + cy * cy) * (ax * by - ay * bx);
  return turn > 0 ? det > 0 : det < 0;
}

GroundCircle GroundCircleInStrip(double x1, double y1, double x2, double y2, double x3, double y3, bool alongX,
                                 double lo, double hi) {
  // u along the strip, v across it.
  const double u1 = alongX ? y1 : x1, v1 = alongX ? x1 : y1;
  const double bu = (alongX ? y2 : x2) - u1, bv = (alongX ? x2 : y2) - v1;
  const double cu = (alongX ? y3 : x3) - u1, cv = (alongX ? x3 : y3) - v1;
  GroundCircle circle;
  circle.radius = std::numeric_limits<double>::infinity();
  // Corners so near a line that the centre's rounding is not small against
  // the circle: no place can be given.
  const double d = 2.0 * (bu * cv - bv * cu);
  const double size = 2.0 * (std::fabs(bu * cv) + std::fabs(bv * cu));
  if (!(std::fabs(d) * kPlaceable > size)) return circle;
  const double b2 = bu * bu + bv * bv, c2 = cu * cu + cv * cv;
  const double du = (cv * b2 - bv * c2) / d, dv = (bu * c2 - cu * b2) / d;  // the centre less corner 1
  const double r = std::sqrt(du * du + dv * dv);
  const double mv = v1 + dv;
  // The half length of the circle's chord along the strip's nearer edge,
  // from how far the circle reaches over that edge (its lowest or highest
  // point taken from corner 1 without cancellation).
  double half = r;
  if (mv > hi && dv > 0.0) {
    const double reach = hi - (v1 - du * du / (r + dv));
    half = std::sqrt(std::max(0.0, reach * (2.0 * r - reach)));
  } else if (mv < lo && dv < 0.0) {
    const double reach = (v1 + du * du / (r - dv)) - lo;
    half = std::sqrt(std::max(0.0, reach * (2.0 * r - reach)));
  }
  const double mu = u1 + du;
  const double across = (hi - lo) / 2.0;
  circle.radius = std::min(r, std::sqrt(half * half + across * across)) * (1.0 + kStripMargin) +
                  kStripMargin * (hi - lo);
  circle.mx = alongX ? (lo + hi) / 2.0 : mu;
  circle.my = alongX ? mu : (lo + hi) / 2.0;
  if (circle.radius >= r) {
    // The strip takes no less than the circle: the circle itself.
    circle.mx = alongX ? v1 + dv : mu;
    circle.my = alongX ? mu : v1 + dv;
    circle.radius = r * (1.0 + kStripMargin) + kStripMargin * (hi - lo);
  }
  return circle;
}

GroundCircle GroundCircumcircle(double x1, double y1, double x2, double y2, double x3, double y3) {
  GroundDirection d13 = GroundDirectionOf(y3 - y1, x3 - x1);
  GroundDirection d31 = GroundDirectionOf(y1 - y3, x1 - x3, d13);
  return GroundCircleFromAngles(x1, y1, x2, y2, GroundRiwi(y2 - y1, x2 - x1), d13.angle, d31.angle,
                                GroundRiwi(y2 - y3, x2 - x3));
}

}  // namespace qz
