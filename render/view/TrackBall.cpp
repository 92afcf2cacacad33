/*
 * Turns mouse drags, angles and preset views into one accumulated quaternion and hands it to
 * OpenGL as a matrix. A drag goes through Rotate: Quaternion lifts both window points onto the
 * ball and makes a turn from them, and RotRememberView composes that turn after the rotation held
 * so far. The presets go through SetRotateDeg, which replaces the rotation instead of adding to
 * it. SetView then reads the quaternion and the centre, and needs a current GL context. The matrix
 * formulas hold for a unit quaternion, so the composing methods normalise their result.
 */
#include "render/view/TrackBall.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "geometry/Rounding.h"

namespace {

const double kDegToRad = 0.01745329251994;
const double kRadToDeg = 57.29577951308;
const double kDefaultRadius = 0.8;
// The sphere ends at this fraction of the radius; the hyperbola's factor
// differs from it in the last digits, as the two are given.
const double kSphereLimit = 0.7071067818654753;
const double kHyperbolaFactor = 0.7071067811865475;

CTrackBall AxisRotation(const CVector& axis, double deg) {
  CTrackBall q;
  q.setValue(axis, deg * kDegToRad);
  return q;
}

}  // namespace

CTrackBall::CTrackBall() : CTrackBall(0.0, 0.0, 0.0, 1.0) {}

CTrackBall::CTrackBall(double x, double y, double z, double w)
    : m_dQuat{x, y, z, w},
      m_dRadius(kDefaultRadius),
      m_vAxis{CVector(1, 0, 0), CVector(0, 1, 0), CVector(0, 0, 1)},
      m_dCenter{0.0, 0.0, 0.0},
      m_nAxisIndex(3) {}

CTrackBall::CTrackBall(const CTrackBall& q) { *this = q; }

CTrackBall::~CTrackBall() = default;

// The copy constructor relies on this too, so a field added to the class must also be copied here.
CTrackBall& CTrackBall::operator=(const CTrackBall& q) {
  std::copy(q.m_dQuat, q.m_dQuat + 4, m_dQuat);
  m_dRadius = q.m_dRadius;
  std::copy(q.m_vAxis, q.m_vAxis + 3, m_vAxis);
  std::copy(q.m_dCenter, q.m_dCenter + 3, m_dCenter);
  m_nAxisIndex = q.m_nAxisIndex;
  return *this;
}

void CTrackBall::getValue(double& x, double& y, double& z, double& w) const {
  x = m_dQuat[0];
  y = m_dQuat[1];
  z = m_dQuat[2];
  w = m_dQuat[3];
}

void CTrackBall::setValue(double x, double y, double z, double w) {
  m_dQuat[0] = x;
  m_dQuat[1] = y;
  m_dQuat[2] = z;
  m_dQuat[3] = w;
}

void CTrackBall::getValue(CVector& axis, double& angle) const {
  const double x = m_dQuat[0], y = m_dQuat[1], z = m_dQuat[2];
  const double s = std::sqrt(x * x + y * y + z * z);
  if (s > 0.00001) {
    axis = CVector(x / s, y / s, z / s);
    angle = 2.0 * std::acos(m_dQuat[3]);
  } else {
    axis = CVector(0, 0, 1);
    angle = 0.0;
  }
}

// The quaternion carries half the angle: 90 degrees about z is stored as (0, 0, 0.7071, 0.7071).
void CTrackBall::setValue(const CVector& axis, double angle) {
  const CVector a = axis.Unit();
  const double s = std::sin(angle / 2.0);
  setValue(a.x * s, a.y * s, a.z * s, std::cos(angle / 2.0));
}

// Each row is the image of an axis: for 90 degrees about z the first row is (0, 1, 0), where x
// lands. OpenGL reads the same 16 numbers as columns, so SetView passes them without transposing.
void CTrackBall::getValue(CQzMatrix& m) const {
  const double x = m_dQuat[0], y = m_dQuat[1], z = m_dQuat[2], w = m_dQuat[3];
  m.setValue(1.0 - 2.0 * (y * y + z * z), 2.0 * (x * y + w * z), 2.0 * (x * z - w * y), 0.0,  //
             2.0 * (x * y - w * z), 1.0 - 2.0 * (x * x + z * z), 2.0 * (y * z + w * x), 0.0,  //
             2.0 * (x * z + w * y), 2.0 * (y * z - w * x), 1.0 - 2.0 * (x * x + y * y), 0.0,  //
             0.0, 0.0, 0.0, 1.0);
}

void CTrackBall::setValue(const CQzMatrix& matrix) {
  const double(&m)[4][4] = matrix.m_dMatrix;
  int i;
  if (m[0][0] > m[1][1]) {
    i = m[0][0] > m[2][2] ? 0 : 2;
  } else {
    i = m[1][1] > m[2][2] ? 1 : 2;
  }
  const double trace = m[0][0] + m[1][1] + m[2][2];
  // For a rotation matrix this holds when w is larger in size than the largest vector component.
  // Either branch thus divides by the largest of the four numbers, which is at least 0.5. A half
  // turn about x has diagonal 1, -1, -1 and trace -1, so the other branch runs and q[0] is 1.
  if (trace > m[i][i]) {
    const double w = 0.5 * std::sqrt(trace + m[3][3]);
    setValue((m[2][1] - m[1][2]) / (4.0 * w), (m[0][2] - m[2][0]) / (4.0 * w), (m[1][0] - m[0][1]) / (4.0 * w), w);
    return;
  }
  const int j = (i + 1) % 3;
  const int k = (i + 2) % 3;
  double q[3];
  q[i] = 0.5 * std::sqrt(m[i][i] - m[j][j] - m[k][k] + m[3][3]);
  q[j] = (m[i][j] + m[j][i]) / (4.0 * q[i]);
  q[k] = (m[i][k] + m[k][i]) / (4.0 * q[i]);
  setValue(q[0], q[1], q[2], (m[k][j] - m[j][k]) / (4.0 * q[i]));
}

double CTrackBall::norm() const {
  return m_dQuat[0] * m_dQuat[0] + m_dQuat[1] * m_dQuat[1] + m_dQuat[2] * m_dQuat[2] + m_dQuat[3] * m_dQuat[3];
}

void CTrackBall::normalize() {
  const double length = std::sqrt(norm());
  for (double& v : m_dQuat) v /= length;
}

// Both operands are read into locals before setValue overwrites this one, so q may be the same
// object. The order matters: swapping the operands reverses the sequence of the turns.
CTrackBall& CTrackBall::operator*=(const CTrackBall& q) {
  const double x1 = m_dQuat[0], y1 = m_dQuat[1], z1 = m_dQuat[2], w1 = m_dQuat[3];
  const double x2 = q.m_dQuat[0], y2 = q.m_dQuat[1], z2 = q.m_dQuat[2], w2 = q.m_dQuat[3];
  setValue(w2 * x1 + x2 * w1 + y2 * z1 - z2 * y1,  //
           w2 * y1 + y2 * w1 + z2 * x1 - x2 * z1,  //
           w2 * z1 + z2 * w1 + x2 * y1 - y2 * x1,  //
           w2 * w1 - x2 * x1 - y2 * y1 - z2 * z1);
  normalize();
  return *this;
}

void CTrackBall::QuaternionInit() { setValue(0.0, 0.0, 0.0, 1.0); }

void CTrackBall::TrackBallViewDataInitialize() {
  QuaternionInit();
  m_dRadius = kDefaultRadius;
  m_vAxis[0] = CVector(1, 0, 0);
  m_vAxis[1] = CVector(0, 1, 0);
  m_vAxis[2] = CVector(0, 0, 1);
}

void CTrackBall::mkRotCenterAxis(double x, double y, double z) {
  m_dCenter[0] = x;
  m_dCenter[1] = y;
  m_dCenter[2] = z;
}

void CTrackBall::SetView() const {
  CQzMatrix m;
  getValue(m);
  // OpenGL applies the last call to the vertices first: they are shifted so that the centre is at
  // the origin, then rotated. Swapping the two calls would turn the model about the world origin.
  glMultMatrixd(&m.m_dMatrix[0][0]);
  glTranslated(-m_dCenter[0], -m_dCenter[1], -m_dCenter[2]);
}

double CTrackBall::ProjectToSphere(double r, double x, double y) const {
  const double d = std::sqrt(x * x + y * y);
  // With r = 0.8 the sphere ends at about 0.566. A point at 0.3 gets height 0.742 from the sphere,
  // one at 0.8 gets 0.4 from the sheet; the two surfaces meet without a step.
  if (d >= r * kSphereLimit) {
    const double t = r * kHyperbolaFactor;
    return t * t / d;
  }
  return std::sqrt(r * r - d * d);
}

CTrackBall CTrackBall::Quaternion(double x1, double y1, double x2, double y2) const {
  // A drag that has not moved gives the identity, which RotRememberView ignores.
  if (x1 == x2 && y1 == y2) return CTrackBall();
  CVector p1(x1, y1, ProjectToSphere(m_dRadius, x1, y1));
  CVector p2(x2, y2, ProjectToSphere(m_dRadius, x2, y2));
  if (m_nAxisIndex >= 0 && m_nAxisIndex <= 2) {
    p1 = ConstraintToAxis(p1, m_vAxis[m_nAxisIndex]);
    p2 = ConstraintToAxis(p2, m_vAxis[m_nAxisIndex]);
  }
  const CVector axis = p1.Cross(p2);
  // Half the chord over the radius is the sine of half the angle. From (0, 0) to (0.3, 0) at
  // radius 0.8 the chord is 0.306, t is 0.191 and the turn 0.384 radians about +y. Points far out
  // on the sheet can be more than 2r apart, and the clamp keeps asin in its domain.
  const double t = std::clamp((p2 - p1).GetLength() / (2.0 * m_dRadius), -1.0, 1.0);
  CTrackBall result;
  result.setValue(axis, 2.0 * std::asin(t));
  return result;
}

void CTrackBall::RotRememberView(const CTrackBall& inc) {
  // This return also leaves the radius and the axes as they are.
  if (inc.m_dQuat[0] == 0.0 && inc.m_dQuat[1] == 0.0 && inc.m_dQuat[2] == 0.0) return;
  const CVector a(inc.m_dQuat[0], inc.m_dQuat[1], inc.m_dQuat[2]);
  const double alpha = inc.m_dQuat[3];
  const CVector b(m_dQuat[0], m_dQuat[1], m_dQuat[2]);
  const double beta = m_dQuat[3];
  // The same product as operator*=, with inc applied after the current rotation.
  const CVector v = a * beta + b * alpha + a.Cross(b);
  CTrackBall sum(v.x, v.y, v.z, alpha * beta - a.Dot(b));
  sum.normalize();
  std::copy(sum.m_dQuat, sum.m_dQuat + 4, m_dQuat);
  m_dRadius = kDefaultRadius;
  m_vAxis[0] = CVector(1, 0, 0);
  m_vAxis[1] = CVector(0, 1, 0);
  m_vAxis[2] = CVector(0, 0, 1);
}

void CTrackBall::Rotate(double x1, double y1, double x2, double y2) { RotRememberView(Quaternion(x1, y1, x2, y2)); }

void CTrackBall::SetRotateRad(double ax, double ay, double az) {
  QuaternionInit();
  if (az != 0.0) RotRememberView(CTrackBall(0.0, 0.0, std::sin(az / 2.0), std::cos(az / 2.0)));
  if (ay != 0.0) RotRememberView(CTrackBall(0.0, std::sin(ay / 2.0), 0.0, std::cos(ay / 2.0)));
  if (ax != 0.0) RotRememberView(CTrackBall(std::sin(ax / 2.0), 0.0, 0.0, std::cos(ax / 2.0)));
}

void CTrackBall::SetRotateDeg(double ax, double ay, double az) {
  const CTrackBall qx = AxisRotation(CVector(1, 0, 0), ax);
  CTrackBall qy = AxisRotation(CVector(0, 1, 0), ay);
  CTrackBall qz = AxisRotation(CVector(0, 0, 1), az);
  // Each product applies its argument after the receiver, so a point turns about z first, then y,
  // then x, the order SetRotateRad also gives.
  qy *= qx;
  qz *= qy;
  std::copy(qz.m_dQuat, qz.m_dQuat + 4, m_dQuat);
  normalize();
}

void CTrackBall::SetRotateX(double deg) { SetRotateVec(CVector(1, 0, 0), deg); }

void CTrackBall::SetRotateY(double deg) { SetRotateVec(CVector(0, 1, 0), deg); }

void CTrackBall::SetRotateZ(double deg) { SetRotateVec(CVector(0, 0, 1), deg); }

void CTrackBall::SetRotateVec(const CVector& axis, double deg) {
  RotRememberView(AxisRotation(axis, deg));
  normalize();
}

void CTrackBall::TopView() { SetRotateDeg(0, 0, 0); }

void CTrackBall::BottomView() { SetRotateDeg(180, 0, 0); }

// The turn about z sends world x to y, and the turn about x sends that to -z, while world z ends
// on view y. The other three side views also bring world z to view y.
void CTrackBall::FrontView() { SetRotateDeg(-90, 0, 90); }

void CTrackBall::BackView() { SetRotateDeg(-90, 0, -90); }

void CTrackBall::LeftView() { SetRotateDeg(-90, 0, 0); }

void CTrackBall::RightView() { SetRotateDeg(90, 180, 0); }

void CTrackBall::IsoView() { SetRotateDeg(-60, 0, 54.735); }

void CTrackBall::TriView() { SetRotateDeg(30, 30, 0); }

void CTrackBall::DimView() { SetRotateDeg(-60, 0, -54.735); }

CVector CTrackBall::ConstraintToAxis(const CVector& loose, const CVector& axis) const {
  // Removing the part along axis leaves a perpendicular vector only when axis has unit length.
  CVector onPlane = loose - axis * loose.Dot(axis);
  if (onPlane.GetLength() > 0.0) {
    if (onPlane.z < 0.0) onPlane = -onPlane;
    return onPlane.Unit();
  }
  // Here loose lies along axis and a perpendicular has to be chosen. The formula below would give
  // a zero vector for +z, hence its own case.
  if (axis.z == 1.0) return CVector(1, 0, 0);
  return CVector(-axis.y, axis.x, 0).Unit();
}

int CTrackBall::NearestConstraintAxis(const CVector& loose) const {
  double best = -1.0;
  int nearest = 0;
  for (int i = 0; i < 3; ++i) {
    // This compares loose with its projection on the plane across each axis, so the winner is the
    // axis most nearly perpendicular to it: (0.1, 0.5, 0.8) scores 0.94, 0.81 and 0.51 and gives
    // index 0.
    const double d = ConstraintToAxis(loose, m_vAxis[i]).Dot(loose);
    if (d > best) {
      best = d;
      nearest = i;
    }
  }
  return nearest;
}

CTrackBall CTrackBall::slerp(const CTrackBall& q1, const CTrackBall& q2, double t) {
  const double* a = q1.m_dQuat;
  double b[4] = {q2.m_dQuat[0], q2.m_dQuat[1], q2.m_dQuat[2], q2.m_dQuat[3]};
  double c = a[0] * b[0] + a[1] * b[1] + a[2] * b[2] + a[3] * b[3];
  // A quaternion and its negative are the same rotation; flipping one picks the shorter arc.
  if (c < 0.0) {
    c = -c;
    for (double& v : b) v = -v;
  }
  double s0, s1;
  // Below this gap, a turn of about half a degree, the sine is close to zero, so linear weights
  // replace the division by it.
  if (1.0 - c > 0.00001) {
    const double omega = std::acos(c);
    const double sinOmega = std::sin(omega);
    s0 = std::sin((1.0 - t) * omega) / sinOmega;
    s1 = std::sin(t * omega) / sinOmega;
  } else {
    s0 = 1.0 - t;
    s1 = t;
  }
  return CTrackBall(s0 * a[0] + s1 * b[0], s0 * a[1] + s1 * b[1], s0 * a[2] + s1 * b[2], s0 * a[3] + s1 * b[3]);
}

int CTrackBall::GetXdeg() const { return qz::TruncToInt32(m_dQuat[0] * kRadToDeg); }

int CTrackBall::GetYdeg() const { return qz::TruncToInt32(m_dQuat[1] * kRadToDeg); }

int CTrackBall::GetZdeg() const { return qz::TruncToInt32(m_dQuat[2] * kRadToDeg); }

// Only the rotation is applied; the centre that SetView subtracts plays no part here.
void CTrackBall::GetMatrixVec(double x, double y, double z, double& ox, double& oy, double& oz) const {
  CQzMatrix m;
  getValue(m);
  m.multVecMatrix(x, y, z, ox, oy, oz);
}
