// CQzMatrix: the view's 4 x 4 matrix of doubles. Points are row vectors
// multiplied from the left (p' = p · M, then divided by p'.w), so the
// translation sits in row 3; the entries are stored row by row, which is
// the array glMultMatrixd takes for the same transformation.
//
// These are the render window's own conventions; the entity base's MATRIX
// (frame/entity/Quaternion.h) keeps others, and the two are not mixed.
#pragma once

#include "geometry/Vector.h"
#include "platform/win/WinTypes.h"

class CQzMatrix {
 public:
  CQzMatrix();  // the identity
  CQzMatrix(double a00, double a01, double a02, double a03, double a10, double a11, double a12, double a13,
            double a20, double a21, double a22, double a23, double a30, double a31, double a32, double a33);
  explicit CQzMatrix(const double m[4][4]);
  CQzMatrix(const CQzMatrix& m);
  virtual ~CQzMatrix();
  CQzMatrix& operator=(const CQzMatrix& m);
  CQzMatrix& operator=(const double m[4][4]);

  // The entries row by row (a00, a01, ..., a33).
  void setValue(double a00, double a01, double a02, double a03, double a10, double a11, double a12, double a13,
                double a20, double a21, double a22, double a23, double a30, double a31, double a32, double a33);
  void setValue(const double m[4][4]);
  void setValue(const double* m);  // 16 doubles in storage order
  void getValue(CQzMatrix& m) const;
  void getValue(double m[4][4]) const;
  void getValue(double* m) const;

  double* operator[](int i) { return m_dMatrix[i]; }  // row i
  const double* operator[](int i) const { return m_dMatrix[i]; }
  typedef double ROWS[4][4];
  operator double*() { return &m_dMatrix[0][0]; }
  operator ROWS&() { return m_dMatrix; }

  void identity();
  void MakeIdentity() { identity(); }
  // Diagonal (s, s, s, 1), or (s.x, s.y, s.z, 1); all else 0.
  void setScale(double s);
  void setScale(const CVector& s);
  // The identity with row 3 = (x, y, z, 1).
  void setTranslate(double x, double y, double z);
  void setTranslate(const CVector& t) { setTranslate(t.x, t.y, t.z); }

  // this = this · m and this = m · this. An argument that is exactly the
  // identity changes nothing; this matrix exactly the identity takes m.
  CQzMatrix& multRight(const CQzMatrix& m);
  CQzMatrix& multLeft(const CQzMatrix& m);
  CQzMatrix& operator*=(const CQzMatrix& m) { return multRight(m); }

  // dst = src · M as a row vector, divided by its w (not tested for 0).
  void multVecMatrix(const CVector& src, CVector& dst) const;
  void multVecMatrix(double x, double y, double z, double& ox, double& oy, double& oz) const;
  void multVecMatrix(double x, double y, double z, float& ox, float& oy, float& oz) const;
  // dst = M · src as a column vector, divided by its w.
  void multMatrixVec(const CVector& src, CVector& dst) const;

  CQzMatrix transpose() const;
  // Gauss-Jordan elimination with partial pivoting (a later row becomes the
  // pivot only when strictly larger). For a singular matrix (an exactly zero
  // pivot) the message box "Singular matrix, no inverse" (MB_OK) is shown
  // and the identity returned. This matrix is never changed.
  CQzMatrix inverse() const;
  // Every entry within tolerance of m's.
  BOOL equals(const CQzMatrix& m, double tolerance) const;

  double m_dMatrix[4][4];
};
