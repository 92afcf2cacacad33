/*
 * Measures a plane vector and prints its direction as degrees, minutes and seconds. The text
 * functions take the angle through the unit vector, convert it to degrees and split it by repeated
 * truncation. A zero vector passes through as direction 0 instead of dividing by 0.
 */
#include "geometry/DPoint.h"

#include <cmath>

#include "geometry/Rounding.h"
#include "platform/afx/String.h"

namespace {

struct AngleParts {
  int degrees, minutes, seconds, fraction;
};

// Whole degrees (modulo 360), minutes, seconds, and the rest of a second in
// units of 1/(10·scale).
AngleParts SplitDegrees(double angle, int scale) {
  AngleParts p;
  p.degrees = qz::TruncToInt32(angle);
  double rest = angle - p.degrees;
  // Comes after the remainder is taken, so minutes and seconds are unaffected.
  p.degrees %= 360;
  p.minutes = qz::TruncToInt32(60.0 * rest);
  rest = 60.0 * rest - p.minutes;
  p.seconds = qz::TruncToInt32(60.0 * rest);
  rest = 60.0 * rest - p.seconds;
  p.fraction = qz::TruncToInt32(rest * 10.0 * scale);
  return p;
}

double DirectionDegrees(const CDPoint& p) { return p.Unit().GetAngle() * 57.29577951308232; }

}  // namespace

double CDPoint::GetLength() const { return std::sqrt(x * x + y * y); }

CDPoint CDPoint::Unit() const {
  double length = std::sqrt(x * x + y * y);
  if (length == 0.0) return *this;
  return CDPoint(x / length, y / length);
}

double CDPoint::GetAngle() const {
  if (x == 0.0 && y == 0.0) return 0.0;
  double length = std::sqrt(x * x + y * y);
  if (length == 0.0) return 0.0;
  double a = std::acos(x / length);
  // acos cannot tell y from -y; the lower half is mirrored.
  return y < 0.0 ? 6.283185307179586 - a : a;
}

CDPoint CDPoint::FromDegree(double degrees) {
  return CDPoint(std::cos(degrees * 0.017453292519943295), std::sin(degrees * 0.017453292519943295));
}

CString CDPoint::GetAngleText(int scale, BOOL codes) const {
  // The split truncates, so 29.99999999 left unrounded would print as 29 degrees, 59 minutes, 59.9
  // seconds.
  double angle = Round(DirectionDegrees(*this), 7);
  // Rounding can lift an angle just below a full turn to 360.
  if (angle == 360.0) angle = 0.0;
  AngleParts p = SplitDegrees(angle, scale);
  CString text;
  // With codes the text holds %%d, AutoCAD's code for the degree sign.
  if (codes)
    text.Format("%3ld%%%%d%02ld'%02ld.%01ld\"", p.degrees, p.minutes, p.seconds, p.fraction);
  else
    text.Format("%3ld˚%02ld´%02ld.%01ld˝", p.degrees, p.minutes, p.seconds, p.fraction);
  return text;
}

CString CDPoint::GetAngleTextDash(int scale) const {
  // The angle goes in unrounded, so digits past the last one shown are cut off.
  AngleParts p = SplitDegrees(DirectionDegrees(*this), scale);
  CString text;
  text.Format("%3ld-%02ld-%02ld-%01ld", p.degrees, p.minutes, p.seconds, p.fraction);
  return text;
}
