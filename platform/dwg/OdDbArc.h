// The DWG kit's arc: centre (world coordinates), radius, normal ((0, 0, 1)
// for a new arc), and start and end angles in radians, measured in the
// object coordinate system of the normal (qz::ObjectCoordinates); the arc
// runs counter-clockwise about the normal from the start to the end angle.
#pragma once

#include "platform/dwg/OdDbEntity.h"
#include "platform/dwg/OdGePoint3d.h"

class OdDbArc : public OdDbEntity {
 public:
  OdDbArc() = default;

  OdGePoint3d center() const { return m_centre; }
  void setCenter(const OdGePoint3d& centre) { m_centre = centre; }
  double radius() const { return m_radius; }
  void setRadius(double radius) { m_radius = radius; }
  double startAngle() const { return m_startAngle; }
  void setStartAngle(double angle) { m_startAngle = angle; }
  double endAngle() const { return m_endAngle; }
  void setEndAngle(double angle) { m_endAngle = angle; }
  OdGeVector3d normal() const { return m_normal; }
  void setNormal(const OdGeVector3d& normal) { m_normal = normal; }

  // The ends in world coordinates.
  void getStartPoint(OdGePoint3d& point) const;
  void getEndPoint(OdGePoint3d& point) const;

 private:
  OdGePoint3d m_centre;
  double m_radius = 0.0;
  double m_startAngle = 0.0;
  double m_endAngle = 0.0;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
};
