// The quantities of a fillet of a given radius between the lines from a
// corner towards two points, shared by the component's fillet builders.
#pragma once

#include "geometry/Vector.h"

namespace qz {

struct Fillet {
  CVector u, w;        // unit directions from the corner towards a and b
  CVector n;           // unit(u × w), the normal of the corner's plane
  double theta = 0.0;  // angle between u and w, degrees, 0 to 180
  double t = 0.0;      // tangent length, radius × cot(theta / 2)
  CVector tangentA;    // corner + u × t
  CVector tangentB;    // corner + w × t
  CVector centre;      // from tangentB towards the inside of the corner by the radius
};

Fillet MakeFillet(const CVector& a, const CVector& corner, const CVector& b, double radius);

}  // namespace qz
