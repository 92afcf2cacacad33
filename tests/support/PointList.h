// Point and vector arrays written as lists, for the outline tests' fixtures.
#pragma once

#include <initializer_list>
#include <vector>

#include "geometry/DPointArray.h"
#include "geometry/VectorArray.h"

namespace qztest {

inline CDPointArray Points(std::initializer_list<CDPoint> points) {
  CDPointArray a;
  for (const CDPoint& p : points) a.Add(p);
  return a;
}

inline CVectorArray Outline(const std::vector<CVector>& points) {
  CVectorArray a;
  for (const CVector& p : points) a.Add(p);
  return a;
}

}  // namespace qztest
