// The DWG kit's line segment between two points.
#pragma once

#include "platform/dwg/OdGePoint3d.h"

// Keeps its ends as given, without a check, so equal ends make a segment of length 0; a default
// one has both at the origin.
class OdGeLineSeg3d {
 public:
  OdGeLineSeg3d() = default;
  OdGeLineSeg3d(const OdGePoint3d& start, const OdGePoint3d& end) : m_start(start), m_end(end) {}

  void set(const OdGePoint3d& start, const OdGePoint3d& end) {
    m_start = start;
    m_end = end;
  }
  OdGePoint3d startPoint() const { return m_start; }
  OdGePoint3d endPoint() const { return m_end; }

 private:
  OdGePoint3d m_start;
  OdGePoint3d m_end;
};
