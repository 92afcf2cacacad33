/*
 * Stores both directions at unit length, so the radius alone scales the points of the arc.
 */
#include "platform/dwg/OdGeCircArc3d.h"

#include <cmath>

void OdGeCircArc3d::set(const OdGePoint3d& centre, const OdGeVector3d& normal, const OdGeVector3d& reference,
                        double radius, double startAngle, double endAngle) {
  m_centre = centre;
  m_normal = normal.normal();
  m_reference = reference.normal();
  m_radius = radius;
  m_startAngle = startAngle;
  m_endAngle = endAngle;
}

OdGePoint3d OdGeCircArc3d::pointAt(double angle) const {
  // The direction of angle π/2: with normal Z and reference X it is Y, which makes angles run
  // counter-clockwise.
  const OdGeVector3d y = m_normal.crossProduct(m_reference);
  return m_centre + (m_reference * std::cos(angle) + y * std::sin(angle)) * m_radius;
}
