// A point array written as a list, for the outline tests' fixtures.
#pragma once

#include <initializer_list>

#include "geometry/DPointArray.h"

namespace qztest {

inline CDPointArray Points(std::initializer_list<CDPoint> points) {
  CDPointArray a;
  for (const CDPoint& p : points) a.Add(p);
  return a;
}

}  // namespace qztest
