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
// The direction in a working box that may be thin (GroundThinBox): there a
// zero dx stays zero, for exactly a quarter or three quarters of a turn,
// since a box narrower than 1e-8 would take the replacement for one of its
// own widths.
GroundDirection GroundDirectionIn(double dy, double dx, bool thin);
inline double GroundRiwiIn(double dy, double dx, bool thin) { return GroundDirectionIn(dy, dx, thin).angle; }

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

// Working boxes at least this many times longer than they are wide are
// thin. There a triangle's circumcircle is far larger than the box is wide
// (a radius of 10^4 to 10^10 in a box 10^-5 wide), and its centre and
// radius can no longer tell on which side of it a point lies: the
// triangulation then decides by the triangle's corners.
constexpr double kGroundThinAspect = 1e6;
// Whether the box of the given sides is thin.
bool GroundThinBox(double width, double height);

// The point lies strictly inside the circle through the three corners, by
// the sign of the in-circle determinant taken about the point (in doubles
// where its error bound leaves no doubt, else in extended precision);
// corners in line hold nothing.
bool GroundInCircleOfCorners(double x, double y, double x1, double y1, double x2, double y2, double x3, double y3);

// For the circle index of a thin box: a circle that holds every point of
// the strip lo <= y <= hi (or lo <= x <= hi, along x) that the circle
// through the corners holds, all three in the strip, or an infinite radius
// when the corners are too near a line for the circle to be placed.
GroundCircle GroundCircleInStrip(double x1, double y1, double x2, double y2, double x3, double y3, bool alongX,
                                 double lo, double hi);

}  // namespace qz
