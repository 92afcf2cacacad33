// The object coordinate system of a planar entity (arcs, circles,
// lightweight polylines): its axes follow from the entity's normal alone, by
// the arbitrary-axis rule of DXF files. With N the unit normal:
//   x = unit((0, 1, 0) × N) when |N.x| < 1/64 and |N.y| < 1/64,
//   x = unit((0, 0, 1) × N) otherwise;
//   y = unit(N × x); z = N.
// The normal (0, 0, 1) gives the world axes.
#pragma once

#include "platform/dwg/OdGePoint3d.h"

namespace qz {

class ObjectCoordinates {
 public:
  // The normal need not be a unit vector; a zero normal counts as (0, 0, 1).
  explicit ObjectCoordinates(const OdGeVector3d& normal);

  const OdGeVector3d& xAxis() const { return m_x; }
  const OdGeVector3d& yAxis() const { return m_y; }
  const OdGeVector3d& zAxis() const { return m_z; }

  OdGePoint3d ToObject(const OdGePoint3d& world) const;
  OdGePoint3d ToWorld(const OdGePoint3d& object) const;
  // The direction angle in the system's plane of a world vector, from 0 to
  // below 2π.
  double Angle(const OdGeVector3d& world) const;
  // The world direction of an angle in the system's plane.
  OdGeVector3d Direction(double angle) const;

 private:
  OdGeVector3d m_x;
  OdGeVector3d m_y;
  OdGeVector3d m_z;
};

}  // namespace qz
