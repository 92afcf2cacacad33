// The DWG kit's circular arc: centre, unit normal, reference direction (the
// angle 0, at right angles to the normal), radius, and the start and end
// angles, counter-clockwise about the normal from the reference direction.
#pragma once

#include "platform/dwg/OdGePoint3d.h"

class OdGeCircArc3d {
 public:
  OdGeCircArc3d() = default;

  void set(const OdGePoint3d& centre, const OdGeVector3d& normal, const OdGeVector3d& reference, double radius,
           double startAngle, double endAngle);

  OdGePoint3d center() const { return m_centre; }
  OdGeVector3d normal() const { return m_normal; }
  OdGeVector3d refVec() const { return m_reference; }
  double radius() const { return m_radius; }
  double startAng() const { return m_startAngle; }
  double endAng() const { return m_endAngle; }
  OdGePoint3d startPoint() const { return pointAt(m_startAngle); }
  OdGePoint3d endPoint() const { return pointAt(m_endAngle); }

 private:
  OdGePoint3d pointAt(double angle) const;

  OdGePoint3d m_centre;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  OdGeVector3d m_reference = OdGeVector3d::kXAxis;
  double m_radius = 0.0;
  double m_startAngle = 0.0;
  double m_endAngle = 0.0;
};
