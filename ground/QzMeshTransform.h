// CQzMeshTransform: the placement of a scene mesh: points are rotated by the
// angle (degrees) about the axis, then scaled, then moved.
#pragma once

#include "ground/QzMeshVector.h"

class CQzMeshTransform {
 public:
  // Scale and translation back to identity; the axis stays as it is.
  void Reset() {
    m_vScale.Set(1.0f, 1.0f, 1.0f);
    m_vTranslation.Set(0.0f, 0.0f, 0.0f);
    m_fAngle = 0.0f;
  }

  CQzMeshVector m_vScale{1.0f, 1.0f, 1.0f};
  CQzMeshVector m_vAxis;
  CQzMeshVector m_vTranslation;
  float m_fAngle = 0.0f;
};
