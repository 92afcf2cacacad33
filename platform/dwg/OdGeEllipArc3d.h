// The DWG kit's elliptical arc: centre, unit major and minor axes, their
// radii, and the start and end parameters (angles of the circle the ellipse
// is drawn from, counter-clockwise from the major axis about major × minor).
#pragma once

#include "platform/dwg/OdGePoint3d.h"

class OdGeEllipArc3d {
 public:
  OdGeEllipArc3d() = default;

  void set(const OdGePoint3d& centre, const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis,
           double majorRadius, double minorRadius, double startAngle, double endAngle);

  OdGePoint3d center() const { return m_centre; }
  OdGeVector3d normal() const { return m_major.crossProduct(m_minor).normal(); }
  OdGeVector3d majorAxis() const { return m_major; }
  OdGeVector3d minorAxis() const { return m_minor; }
  double majorRadius() const { return m_majorRadius; }
  double minorRadius() const { return m_minorRadius; }
  double startAng() const { return m_startAngle; }
  double endAng() const { return m_endAngle; }
  OdGePoint3d startPoint() const { return pointAt(m_startAngle); }
  OdGePoint3d endPoint() const { return pointAt(m_endAngle); }

 private:
  OdGePoint3d pointAt(double angle) const;

  OdGePoint3d m_centre;
  OdGeVector3d m_major = OdGeVector3d::kXAxis;
  OdGeVector3d m_minor = OdGeVector3d::kYAxis;
  double m_majorRadius = 0.0;
  double m_minorRadius = 0.0;
  double m_startAngle = 0.0;
  double m_endAngle = 0.0;
};
