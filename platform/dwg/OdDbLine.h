// The DWG kit's line from a start point to an end point.
#pragma once

#include "platform/dwg/OdDbEntity.h"
#include "platform/dwg/OdGePoint3d.h"

class OdDbLine : public OdDbEntity {
 public:
  OdDbLine() = default;

  OdGePoint3d startPoint() const { return m_start; }
  void setStartPoint(const OdGePoint3d& point) { m_start = point; }
  OdGePoint3d endPoint() const { return m_end; }
  void setEndPoint(const OdGePoint3d& point) { m_end = point; }

 private:
  OdGePoint3d m_start;
  OdGePoint3d m_end;
};
