// The DWG kit's circle: centre (world coordinates), radius and normal
// ((0, 0, 1) for a new circle).
#pragma once

#include "platform/dwg/OdDbEntity.h"
#include "platform/dwg/OdGePoint3d.h"

class OdDbCircle : public OdDbEntity {
 public:
  OdDbCircle() = default;

  OdGePoint3d center() const { return m_centre; }
  void setCenter(const OdGePoint3d& centre) { m_centre = centre; }
  double radius() const { return m_radius; }
  void setRadius(double radius) { m_radius = radius; }
  OdGeVector3d normal() const { return m_normal; }
  void setNormal(const OdGeVector3d& normal) { m_normal = normal; }

 private:
  OdGePoint3d m_centre;
  double m_radius = 0.0;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
};
