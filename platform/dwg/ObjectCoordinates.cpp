/*
 * Builds three perpendicular unit axes from a normal and converts points and plane angles between
 * them and world coordinates. The constructor fixes the axes; the other methods only project onto
 * them or add them up. Both systems share the origin, so ToObject() and ToWorld() undo each other
 * up to rounding.
 */
#include "platform/dwg/ObjectCoordinates.h"

#include <cmath>

namespace qz {

namespace {
constexpr double kArbitraryAxisLimit = 1.0 / 64.0;
constexpr double kTwoPi = 6.283185307179586;
}  // namespace

ObjectCoordinates::ObjectCoordinates(const OdGeVector3d& normal)
    : m_z(normal.isZeroLength() ? OdGeVector3d::kZAxis : normal.normal()) {
  // Near the world Z axis, a cross product with Z would almost vanish and give no dependable
  // direction, so Y takes its place.
  const OdGeVector3d& reference = (std::fabs(m_z.x) < kArbitraryAxisLimit && std::fabs(m_z.y) < kArbitraryAxisLimit)
                                      ? OdGeVector3d::kYAxis
                                      : OdGeVector3d::kZAxis;
  m_x = reference.crossProduct(m_z).normal();
  m_y = m_z.crossProduct(m_x).normal();
}

OdGePoint3d ObjectCoordinates::ToObject(const OdGePoint3d& world) const {
  const OdGeVector3d v = world.asVector();
  return OdGePoint3d(v.dotProduct(m_x), v.dotProduct(m_y), v.dotProduct(m_z));
}

OdGePoint3d ObjectCoordinates::ToWorld(const OdGePoint3d& object) const {
  return OdGePoint3d() + m_x * object.x + m_y * object.y + m_z * object.z;
}

double ObjectCoordinates::Angle(const OdGeVector3d& world) const {
  const double a = std::atan2(world.dotProduct(m_y), world.dotProduct(m_x));
  if (a >= 0.0) return a;
  // For a tiny negative angle such as -1e-17 the sum rounds to 2π itself; 0 is returned then,
  // which keeps the result below a full turn.
  const double turned = a + kTwoPi;
  return turned < kTwoPi ? turned : 0.0;
}

OdGeVector3d ObjectCoordinates::Direction(double angle) const {
  return m_x * std::cos(angle) + m_y * std::sin(angle);
}

}  // namespace qz
