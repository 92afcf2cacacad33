/*
 * Stores unit axes apart from their radii, which pointAt multiplies in.
 */
#include "platform/dwg/OdGeEllipArc3d.h"

#include <cmath>

void OdGeEllipArc3d::set(const OdGePoint3d& centre, const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis,
                         double majorRadius, double minorRadius, double startAngle, double endAngle) {
  m_centre = centre;
  m_major = majorAxis.normal();
  m_minor = minorAxis.normal();
  m_majorRadius = majorRadius;
  m_minorRadius = minorRadius;
  m_startAngle = startAngle;
  m_endAngle = endAngle;
}

OdGePoint3d OdGeEllipArc3d::pointAt(double angle) const {
  // The angle is a parameter, not the direction seen from the centre: with radii 2 and 1, π/4
  // gives about (1.41, 0.71), at some 27 degrees.
  return m_centre + m_major * (m_majorRadius * std::cos(angle)) + m_minor * (m_minorRadius * std::sin(angle));
}
