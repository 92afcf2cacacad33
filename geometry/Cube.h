// CCube: an axis-aligned box given by two corners. The corners are kept as
// given: nothing here orders them.
#pragma once

#include "geometry/Vector.h"

class CCube {
 public:
  CCube() = default;
  CCube(const CCube&) = default;
  CCube& operator=(const CCube&) = default;
  virtual ~CCube() = default;

  CVector GetCenter() const;

  CVector m_vMin;  // the corner with the lower coordinates
  CVector m_vMax;  // the corner with the higher coordinates
};
