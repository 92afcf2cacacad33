// The plane geometry of the ground triangulation: direction angles, the
// circumcircle by angles and the sine rule, and the strict in-circle test.
// Every triangulation path goes through these functions, so that the same
// inputs give the same bits wherever a circle is made or tested.
#pragma once

#include <cmath>

namespace qz {

// 4 * atan(1).
extern const double kGroundPi;

// A direction angle split into its parts: the vector after the 1e-8
// replacement of a zero dx, and t = atan(dy / dx). Two directions whose
// quotients dy / dx are the same double share t, which saves the atan of a
// reversed edge.
struct GroundDirection {
  double dy = 0.0;
  double dx = 0.0;
  double q = 0.0;  // dy / dx
  double t = 0.0;  // atan(q)
  double angle = 0.0;
};

// Angle of the vector (dx, dy) counterclockwise from +x, in [0, 2 pi): a zero
// dx with a non-zero dy becomes 1e-8; the zero vector gives 0.
GroundDirection GroundDirectionOf(double dy, double dx);
// The same direction, reusing the atan of `known` when the quotients agree.
GroundDirection GroundDirectionOf(double dy, double dx, const GroundDirection& known);
inline double GroundRiwi(double dy, double dx) { return GroundDirectionOf(dy, dx).angle; }

struct GroundCircle {
  double mx = 0.0;
  double my = 0.0;
  double radius = 0.0;
};

// Circumcircle of P1, P2, P3 from the direction angles a12 = P1->P2,
// a13 = P1->P3, a31 = P3->P1, a32 = P3->P2. Collinear corners give an
// unbounded or undefined circle, as the formulas fall.
GroundCircle GroundCircleFromAngles(double x1, double y1, double x2, double y2, double a12, double a13,
                                    double a31, double a32);
GroundCircle GroundCircumcircle(double x1, double y1, double x2, double y2, double x3, double y3);

// The point lies strictly inside the circle: sqrt((y - my)^2 + (x - mx)^2) < radius.
inline bool GroundInCircle(double x, double y, double mx, double my, double radius) {
  return std::sqrt((y - my) * (y - my) + (x - mx) * (x - mx)) < radius;
}

}  // namespace qz
