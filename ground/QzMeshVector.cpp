/*
 * Float vector arithmetic for the normals: edge differences, cross product, length and scaling to
 * length 1.
 */
#include "ground/QzMeshVector.h"

#include <cmath>

#include "ground/QzMeshVertex.h"

void CQzMeshVector::SetDifference(const CQzMeshVertex& a, const CQzMeshVertex& b) {
  Set(static_cast<float>(b.m_dX - a.m_dX), static_cast<float>(b.m_dY - a.m_dY), static_cast<float>(b.m_dZ - a.m_dZ));
}

void CQzMeshVector::CrossProduct(const CQzMeshVector& o) {
  // All three components are computed before Set overwrites x, y and z, which the later products
  // still read.
  float cx = y * o.z - z * o.y;
  float cy = z * o.x - x * o.z;
  float cz = x * o.y - y * o.x;
  Set(cx, cy, cz);
}

float CQzMeshVector::GetLength() const { return std::sqrt(x * x + y * y + z * z); }

void CQzMeshVector::Normalize() {
  float len = GetLength();
  if (len == 0.0f) return;
  x /= len;
  y /= len;
  z /= len;
}
