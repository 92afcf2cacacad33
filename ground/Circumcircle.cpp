#include "ground/Circumcircle.h"

#include <cstring>

namespace qz {

const double kGroundPi = 4.0 * std::atan(1.0);

namespace {

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

double AngleFromParts(double dy, double dx, double t) {
  if (dx >= 0) return dy >= 0 ? t : t + 2 * kGroundPi;
  return kGroundPi + t;
}

GroundDirection Direction(double dy, double dx, const GroundDirection* known) {
  GroundDirection d;
  if (dx == 0 && dy == 0) {
    // No direction: taken as 0 rather than the 0/0 of the formula.
    d.dy = dy;
    d.dx = dx;
    return d;
  }
  if (dx == 0) dx = 1e-8;
  d.dy = dy;
  d.dx = dx;
  d.q = dy / dx;
  d.t = known != nullptr && SameBits(known->q, d.q) ? known->t : std::atan(d.q);
  d.angle = AngleFromParts(dy, dx, d.t);
  return d;
}

}  // namespace

GroundDirection GroundDirectionOf(double dy, double dx) { return Direction(dy, dx, nullptr); }

GroundDirection GroundDirectionOf(double dy, double dx, const GroundDirection& known) {
  return Direction(dy, dx, &known);
}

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

GroundCircle GroundCircumcircle(double x1, double y1, double x2, double y2, double x3, double y3) {
  GroundDirection d13 = GroundDirectionOf(y3 - y1, x3 - x1);
  GroundDirection d31 = GroundDirectionOf(y1 - y3, x1 - x3, d13);
  return GroundCircleFromAngles(x1, y1, x2, y2, GroundRiwi(y2 - y1, x2 - x1), d13.angle, d31.angle,
                                GroundRiwi(y2 - y3, x2 - x3));
}

}  // namespace qz
