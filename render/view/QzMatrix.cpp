/*
 * Holds a 4 x 4 transformation and does the products, inversion and point mapping on it.
 * Constructors from values, assignments and products all store through the setValue that takes a
 * pointer. Products are formed in a separate array first, so a matrix may be multiplied by itself.
 * Because points stand on the left, multRight adds a step that acts after those already held, and
 * multLeft one that acts before them.
 */
#include "render/view/QzMatrix.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "platform/afx/WinApp.h"

namespace {

// The comparison is exact: an entry off by rounding makes this false, and so does a NaN, while
// -0.0 counts as 0.
bool IsIdentity(const double m[4][4]) {
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      if (m[i][j] != (i == j ? 1.0 : 0.0)) return false;
    }
  }
  return true;
}

// r = a · b.
void Multiply(const double a[4][4], const double b[4][4], double r[4][4]) {
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      r[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j] + a[i][3] * b[3][j];
    }
  }
}

}  // namespace

CQzMatrix::CQzMatrix() { identity(); }

CQzMatrix::CQzMatrix(double a00, double a01, double a02, double a03, double a10, double a11, double a12,
                     double a13, double a20, double a21, double a22, double a23, double a30, double a31,
                     double a32, double a33) {
  setValue(a00, a01, a02, a03, a10, a11, a12, a13, a20, a21, a22, a23, a30, a31, a32, a33);
}

CQzMatrix::CQzMatrix(const double m[4][4]) { setValue(m); }

CQzMatrix::CQzMatrix(const CQzMatrix& m) { setValue(&m.m_dMatrix[0][0]); }

CQzMatrix::~CQzMatrix() = default;

CQzMatrix& CQzMatrix::operator=(const CQzMatrix& m) {
  setValue(&m.m_dMatrix[0][0]);
  return *this;
}

CQzMatrix& CQzMatrix::operator=(const double m[4][4]) {
  setValue(m);
  return *this;
}

void CQzMatrix::setValue(double a00, double a01, double a02, double a03, double a10, double a11, double a12,
                         double a13, double a20, double a21, double a22, double a23, double a30, double a31,
                         double a32, double a33) {
  const double v[16] = {a00, a01, a02, a03, a10, a11, a12, a13, a20, a21, a22, a23, a30, a31, a32, a33};
  setValue(v);
}

void CQzMatrix::setValue(const double m[4][4]) { setValue(&m[0][0]); }

// memmove allows the source to be this matrix's own storage, as happens when a matrix is assigned
// to itself.
void CQzMatrix::setValue(const double* m) { std::memmove(m_dMatrix, m, sizeof m_dMatrix); }

void CQzMatrix::getValue(CQzMatrix& m) const { m.setValue(&m_dMatrix[0][0]); }

void CQzMatrix::getValue(double m[4][4]) const { getValue(&m[0][0]); }

void CQzMatrix::getValue(double* m) const { std::memmove(m, m_dMatrix, sizeof m_dMatrix); }

void CQzMatrix::identity() {
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) m_dMatrix[i][j] = i == j ? 1.0 : 0.0;
  }
}

void CQzMatrix::setScale(double s) { setScale(CVector(s, s, s)); }

void CQzMatrix::setScale(const CVector& s) {
  setValue(s.x, 0, 0, 0, 0, s.y, 0, 0, 0, 0, s.z, 0, 0, 0, 0, 1);
}

void CQzMatrix::setTranslate(double x, double y, double z) {
  identity();
  m_dMatrix[3][0] = x;
  m_dMatrix[3][1] = y;
  m_dMatrix[3][2] = z;
}

// With this a translation by (1, 0, 0) and m a scale by 2, the origin goes to (2, 0, 0) after
// multRight, but to (1, 0, 0) after multLeft. The identity shortcuts also keep the entries free of
// rounding.
CQzMatrix& CQzMatrix::multRight(const CQzMatrix& m) {
  if (IsIdentity(m.m_dMatrix)) return *this;
  if (IsIdentity(m_dMatrix)) return *this = m;
  double r[4][4];
  Multiply(m_dMatrix, m.m_dMatrix, r);
  setValue(r);
  return *this;
}

CQzMatrix& CQzMatrix::multLeft(const CQzMatrix& m) {
  if (IsIdentity(m.m_dMatrix)) return *this;
  if (IsIdentity(m_dMatrix)) return *this = m;
  double r[4][4];
  Multiply(m.m_dMatrix, m_dMatrix, r);
  setValue(r);
  return *this;
}

void CQzMatrix::multVecMatrix(const CVector& src, CVector& dst) const {
  // The results go through locals, so src and dst may be the same vector.
  double x, y, z;
  multVecMatrix(src.x, src.y, src.z, x, y, z);
  dst = CVector(x, y, z);
}

void CQzMatrix::multVecMatrix(double x, double y, double z, double& ox, double& oy, double& oz) const {
  const double(&m)[4][4] = m_dMatrix;
  const double rx = x * m[0][0] + y * m[1][0] + z * m[2][0] + m[3][0];
  const double ry = x * m[0][1] + y * m[1][1] + z * m[2][1] + m[3][1];
  const double rz = x * m[0][2] + y * m[1][2] + z * m[2][2] + m[3][2];
  // When column 3 is (0, 0, 0, 1), as after setTranslate or setScale, w is 1 and the division
  // changes nothing.
  const double w = x * m[0][3] + y * m[1][3] + z * m[2][3] + m[3][3];
  ox = rx / w;
  oy = ry / w;
  oz = rz / w;
}

void CQzMatrix::multVecMatrix(double x, double y, double z, float& ox, float& oy, float& oz) const {
  double dx, dy, dz;
  multVecMatrix(x, y, z, dx, dy, dz);
  ox = static_cast<float>(dx);
  oy = static_cast<float>(dy);
  oz = static_cast<float>(dz);
}

// Gives what multVecMatrix gives with the transposed matrix, so entries in row 3 act on w instead
// of moving the point. After setTranslate(1, 0, 0), the point (1, 0, 0) has w = 2 and comes out as
// (0.5, 0, 0).
void CQzMatrix::multMatrixVec(const CVector& src, CVector& dst) const {
  const double(&m)[4][4] = m_dMatrix;
  const double x = m[0][0] * src.x + m[0][1] * src.y + m[0][2] * src.z + m[0][3];
  const double y = m[1][0] * src.x + m[1][1] * src.y + m[1][2] * src.z + m[1][3];
  const double z = m[2][0] * src.x + m[2][1] * src.y + m[2][2] * src.z + m[2][3];
  const double w = m[3][0] * src.x + m[3][1] * src.y + m[3][2] * src.z + m[3][3];
  dst = CVector(x / w, y / w, z / w);
}

CQzMatrix CQzMatrix::transpose() const {
  CQzMatrix t;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) t.m_dMatrix[i][j] = m_dMatrix[j][i];
  }
  return t;
}

// Row operations turn the copy a into the identity; the same operations on r, which starts as the
// identity, leave the inverse there. Each change to a must therefore be made to r as well.
CQzMatrix CQzMatrix::inverse() const {
  double a[4][4];
  getValue(a);
  CQzMatrix result;
  double(&r)[4][4] = result.m_dMatrix;
  for (int i = 0; i < 4; ++i) {
    int pivot = i;
    // Taking the largest entry of the column limits rounding errors and gets past a zero on the
    // diagonal. A pivot of 0 after this means that the column has nothing but zeros from row i
    // down.
    for (int row = i + 1; row < 4; ++row) {
      if (std::fabs(a[row][i]) > std::fabs(a[pivot][i])) pivot = row;
    }
    if (pivot != i) {
      std::swap(a[pivot], a[i]);
      std::swap(r[pivot], r[i]);
    }
    const double p = a[i][i];
    if (p == 0.0) {
      AfxMessageBox("Singular matrix, no inverse", MB_OK);
      // A fresh identity is returned because result is already partly reduced.
      return CQzMatrix();
    }
    for (int k = 0; k < 4; ++k) {
      a[i][k] /= p;
      r[i][k] /= p;
    }
    for (int j = 0; j < 4; ++j) {
      if (j == i) continue;
      // The factor is saved first, since the loop overwrites a[j][i] when k reaches i.
      const double f = a[j][i];
      for (int k = 0; k < 4; ++k) {
        a[j][k] -= f * a[i][k];
        r[j][k] -= f * r[i][k];
      }
    }
  }
  return result;
}

// A tolerance of 0 asks for exactly equal entries.
BOOL CQzMatrix::equals(const CQzMatrix& m, double tolerance) const {
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      // Written so that a NaN entry is never within the tolerance.
      if (!(std::fabs(m_dMatrix[i][j] - m.m_dMatrix[i][j]) <= tolerance)) return FALSE;
    }
  }
  return TRUE;
}
