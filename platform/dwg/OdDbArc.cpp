/*
 * Finds an arc's ends by turning each angle into a unit world direction, scaling it by the radius
 * and adding the centre.
 */
#include "platform/dwg/OdDbArc.h"

#include "platform/dwg/ObjectCoordinates.h"

void OdDbArc::getStartPoint(OdGePoint3d& point) const {
  point = m_centre + qz::ObjectCoordinates(m_normal).Direction(m_startAngle) * m_radius;
}

void OdDbArc::getEndPoint(OdGePoint3d& point) const {
  point = m_centre + qz::ObjectCoordinates(m_normal).Direction(m_endAngle) * m_radius;
}
