/*
 * Averages the two corners, so their order does not matter.
 */
#include "geometry/Cube.h"

CVector CCube::GetCenter() const {
  return CVector((m_vMin.x + m_vMax.x) * 0.5, (m_vMin.y + m_vMax.y) * 0.5, (m_vMin.z + m_vMax.z) * 0.5);
}
