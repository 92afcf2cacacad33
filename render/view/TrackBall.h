// CTrackBall: the view's virtual trackball. It keeps a rotation as a unit
// quaternion (x, y, z, w), w the scalar part, with the radius of the ball
// (in window coordinates normalised to -1..1), three axes a drag can be
// constrained to, the centre the rotation turns about and the index of the
// constraint axis in use (3: free rotation).
//
// Angles are radians unless a name says degrees; degrees become radians by
// 0.01745329251994 and back by 57.29577951308. The matrix of a rotation is
// a CQzMatrix of row vectors (render/view/QzMatrix.h).
#pragma once

#include "geometry/Vector.h"
#include "render/view/QzMatrix.h"

class CTrackBall {
 public:
  CTrackBall();
  // The quaternion from the four numbers; everything else its default.
  CTrackBall(double x, double y, double z, double w);
  CTrackBall(const CTrackBall& q);
  virtual ~CTrackBall();
  CTrackBall& operator=(const CTrackBall& q);

  const double* getValue() const { return m_dQuat; }  // x, y, z, w
  void getValue(double& x, double& y, double& z, double& w) const;
  // Stored as given, not normalised.
  void setValue(double x, double y, double z, double w);
  // Axis (x, y, z)/|(x, y, z)| and angle 2 acos w; (0, 0, 1) and 0 for a
  // vector part of length 0.00001 or less.
  void getValue(CVector& axis, double& angle) const;
  // The rotation by angle about the unit axis (a zero axis stays zero).
  void setValue(const CVector& axis, double angle);
  // The rotation matrix of the quaternion.
  void getValue(CQzMatrix& m) const;
  // The quaternion from a matrix, reading the off-diagonal differences as
  // m21 - m12, m02 - m20, m10 - m01: a matrix from getValue gives back the
  // inverse rotation.
  void setValue(const CQzMatrix& m);

  double norm() const;  // x² + y² + z² + w², the squared length
  void normalize();     // each number divided by √norm (a zero quaternion divides by zero)
  // The product with q (q applied after this rotation), normalised.
  CTrackBall& operator*=(const CTrackBall& q);

  void QuaternionInit();  // (0, 0, 0, 1)
  // Quaternion (0, 0, 0, 1), radius 0.8 and the three default axes; the
  // centre and the axis index stay.
  void TrackBallViewDataInitialize();
  void mkRotCenterAxis(double x, double y, double z);  // the rotation centre
  // glMultMatrixd with the rotation matrix, then glTranslated by -centre.
  void SetView() const;

  // The height of window point (x, y) over the ball of radius r: on the
  // sphere inside r x 0.7071067818654753, on the hyperbolic sheet beyond.
  double ProjectToSphere(double r, double x, double y) const;
  // The rotation of a drag from (x1, y1) to (x2, y2), constrained to the
  // axis in use, as a trackball of default settings.
  CTrackBall Quaternion(double x1, double y1, double x2, double y2) const;
  // Adds the rotation inc to this one (nothing when inc's vector part is
  // zero), then takes radius 0.8 and the default axes; the centre and the
  // axis index stay.
  void RotRememberView(const CTrackBall& inc);
  void Rotate(double x1, double y1, double x2, double y2);
  // From identity: the rotations about z, y and x that are not 0, added in that order.
  void SetRotateRad(double ax, double ay, double az);
  // Replaces only the quaternion: the rotations about x, then y, then z.
  void SetRotateDeg(double ax, double ay, double az);
  // Add a rotation in degrees about x, y, z or the axis, then normalise.
  void SetRotateX(double deg);
  void SetRotateY(double deg);
  void SetRotateZ(double deg);
  void SetRotateVec(const CVector& axis, double deg);

  // Presets through SetRotateDeg.
  void TopView();
  void BottomView();
  void FrontView();
  void BackView();
  void LeftView();
  void RightView();
  void IsoView();
  void TriView();
  void DimView();

  // The unit vector of loose made perpendicular to axis, turned to z >= 0.
  CVector ConstraintToAxis(const CVector& loose, const CVector& axis) const;
  // Index 0..2 of the constraint axis nearest to loose (ties: the lower).
  int NearestConstraintAxis(const CVector& loose) const;
  // Spherical interpolation from q1 (t = 0) to q2 (t = 1) the short way, not
  // normalised, as a trackball of default settings.
  static CTrackBall slerp(const CTrackBall& q1, const CTrackBall& q2, double t);

  // The quaternion's x, y or z times 57.29577951308, truncated towards zero.
  int GetXdeg() const;
  int GetYdeg() const;
  int GetZdeg() const;
  // The point times the rotation matrix (row vector, homogeneous divide).
  void GetMatrixVec(double x, double y, double z, double& ox, double& oy, double& oz) const;

  // Fields, in declaration order.
  double m_dQuat[4];    // x, y, z, w
  double m_dRadius;     // 0.8
  CVector m_vAxis[3];   // (1, 0, 0), (0, 1, 0), (0, 0, 1)
  double m_dCenter[3];  // the rotation centre
  int m_nAxisIndex;     // 0..2 constrained to that axis; 3 free
};
