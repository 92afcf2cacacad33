/*
 * Grows a box from points, one axis at a time, with a flag for each axis that tells whether it
 * holds a value yet. With a model, the corners are turned into user coordinates for the comparison
 * and back afterwards; without one, values are compared as given.
 */
#include "frame/entity/CubeRange.h"

#include <utility>

#include "frame/manager/QzEttManage.h"
#include "platform/afx/Archive.h"

CCubeRange::CCubeRange() : m_pManage(nullptr), m_bSetX(0), m_bSetY(0), m_bSetZ(0) {}

CCubeRange::CCubeRange(CQzEttManage* pManage) : m_pManage(pManage), m_bSetX(0), m_bSetY(0), m_bSetZ(0) {}

CCubeRange::CCubeRange(const CCube& cube, CQzEttManage* pManage)
    : CCube(cube), m_pManage(pManage), m_bSetX(0), m_bSetY(0), m_bSetZ(0) {}

CCubeRange::CCubeRange(const CCubeRange& src)
    : CCube(src), m_pManage(src.m_pManage), m_bSetX(src.m_bSetX), m_bSetY(src.m_bSetY), m_bSetZ(src.m_bSetZ) {}

// Unlike the copy constructor, assignment leaves m_pManage alone, so the target keeps comparing in
// its own model's coordinate system.
CCubeRange& CCubeRange::operator=(const CCubeRange& src) {
  if (this == &src) return *this;
  m_vMin = src.m_vMin;
  m_vMax = src.m_vMax;
  m_bSetX = src.m_bSetX;
  m_bSetY = src.m_bSetY;
  m_bSetZ = src.m_bSetZ;
  return *this;
}

void CCubeRange::Clear() {
  m_bSetX = m_bSetY = m_bSetZ = 0;
  m_vMin = CVector(0.0, 0.0, 0.0);
  m_vMax = CVector(0.0, 0.0, 0.0);
}

// Since the flags stay, an axis whose flag is 0 drops this extent at its first Apply.
void CCubeRange::Init() {
  m_vMin = CVector(0.0, 0.0, 0.0);
  m_vMax = CVector(10.0, 10.0, 10.0);
}

void CCubeRange::Apply(double x, double y, double z) {
  CVector p(x, y, z);
  if (m_pManage != nullptr) {
    // Point and corners must be in the same system before they are compared.
    p = m_pManage->ChangeUCSApplyPosition(p, 0, 1, -1);
    m_vMin = m_pManage->ChangeUCSApplyPosition(m_vMin, 0, 1, -1);
    m_vMax = m_pManage->ChangeUCSApplyPosition(m_vMax, 0, 1, -1);
  }
  Apply(0, p.x);
  Apply(1, p.y);
  Apply(2, p.z);
  if (m_pManage != nullptr) {
    m_vMin = m_pManage->ChangeUCSApplyPosition(m_vMin, 1, 1, -1);
    m_vMax = m_pManage->ChangeUCSApplyPosition(m_vMax, 1, 1, -1);
  }
}

void CCubeRange::Apply(int axis, double value) {
  int* set;
  double* lo;
  double* hi;
  switch (axis) {
    case 0: set = &m_bSetX, lo = &m_vMin.x, hi = &m_vMax.x; break;
    case 1: set = &m_bSetY, lo = &m_vMin.y, hi = &m_vMax.y; break;
    case 2: set = &m_bSetZ, lo = &m_vMin.z, hi = &m_vMax.z; break;
    default: return;
  }
  // The first value replaces whatever the corners held, so the zeros left by Clear never count as
  // a point. Values 5, 3, 8 give 5 to 5, then 3 to 5, then 3 to 8.
  if (*set == 0) {
    *set = 1;
    *lo = value;
    *hi = value;
    return;
  }
  if (!(value >= *lo)) *lo = value;
  if (value > *hi) *hi = value;
}

// A box from (2, 2, 2) to (6, 4, 4) becomes (-2, -1, -1) to (2, 1, 1).
CCube CCubeRange::GetCubeGen() const {
  const CVector c = GetCenter();
  CCube cube;
  cube.m_vMin = m_vMin - c;
  cube.m_vMax = m_vMax - c;
  return cube;
}

void CCubeRange::Normalize() {
  if (m_vMax.x < m_vMin.x) std::swap(m_vMin.x, m_vMax.x);
  if (m_vMax.y < m_vMin.y) std::swap(m_vMin.y, m_vMax.y);
  if (m_vMax.z < m_vMin.z) std::swap(m_vMin.z, m_vMax.z);
}

// The flags are stored too, so that a loaded box goes on growing; the model pointer is not.
void CCubeRange::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << 0 << m_bSetX << m_bSetY << m_bSetZ << m_vMin.x << m_vMin.y << m_vMin.z << m_vMax.x << m_vMax.y
       << m_vMax.z;
  } else {
    int version = 0;
    ar >> version >> m_bSetX >> m_bSetY >> m_bSetZ >> m_vMin.x >> m_vMin.y >> m_vMin.z >> m_vMax.x >> m_vMax.y >>
        m_vMax.z;
  }
}
