/*
 * Keeps a polyline's vertices as plane points and works out world points, segment kinds and arcs
 * from them on demand. Single-vertex reads pass the range check in VertexAt. getArcSegAt relies on
 * segType instead, whose kArc answer vouches for the index, a bulge other than 0 and two distinct
 * ends.
 */
#include "platform/dwg/OdDbPolyline.h"

#include <algorithm>
#include <cmath>

#include "platform/dwg/DwgKit.h"
#include "platform/dwg/ObjectCoordinates.h"
#include "platform/dwg/OdGeCircArc3d.h"

void OdDbPolyline::addVertexAt(unsigned index, const OdGePoint2d& point, double bulge) {
  const auto at = m_vertices.begin() + std::min<std::size_t>(index, m_vertices.size());
  m_vertices.insert(at, Vertex{point, bulge});
}

const OdDbPolyline::Vertex& OdDbPolyline::VertexAt(unsigned index) const {
  if (index >= m_vertices.size()) qz::ThrowOdError(OdResult::InvalidInput);
  return m_vertices[index];
}

void OdDbPolyline::getPointAt(unsigned index, OdGePoint3d& point) const {
  const OdGePoint2d& p = VertexAt(index).point;
  point = qz::ObjectCoordinates(m_normal).ToWorld(OdGePoint3d(p.x, p.y, m_elevation));
}

double OdDbPolyline::getBulgeAt(unsigned index) const { return VertexAt(index).bulge; }

OdDbPolyline::SegType OdDbPolyline::segType(unsigned index) const {
  if (m_vertices.empty()) return kEmpty;
  if (m_vertices.size() == 1) return index == 0 ? kPoint : kEmpty;
  // Three open vertices start segments 0 and 1; once closed, vertex 2 starts segment 2, back to
  // vertex 0.
  const unsigned segments = numVerts() - (m_closed ? 0 : 1);
  if (index >= segments) return kEmpty;
  // Comes before the bulge test, so equal points give kCoincident even with a bulge, and
  // getArcSegAt never divides up a chord between equal points.
  if (m_vertices[index].point == m_vertices[NextIndex(index)].point) return kCoincident;
  return m_vertices[index].bulge != 0.0 ? kArc : kLine;
}

void OdDbPolyline::getArcSegAt(unsigned index, OdGeCircArc3d& arc) const {
  if (segType(index) != kArc) qz::ThrowOdError(OdResult::InvalidInput);
  const OdGePoint2d& a = m_vertices[index].point;
  const OdGePoint2d& b = m_vertices[NextIndex(index)].point;
  const double bulge = m_vertices[index].bulge;
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double chord = std::hypot(dx, dy);
  // The centre lies off the chord's middle, to the left of a to b for a
  // counter-clockwise arc, by chord (1 - bulge²) / (4 bulge).
  const double off = (1.0 - bulge * bulge) / (4.0 * bulge);
  // dx and dy carry the chord's length, so off is a bare factor. From (0, 0) to (2, 0) with bulge
  // 0.5, off is 0.375, the centre (1, 0.75) and the radius 1.25.
  const OdGePoint3d centre((a.x + b.x) / 2 - dy * off, (a.y + b.y) / 2 + dx * off, m_elevation);
  const double radius = chord * (1.0 + bulge * bulge) / (4.0 * std::fabs(bulge));
  const qz::ObjectCoordinates ocs(m_normal);
  const OdGePoint3d worldCentre = ocs.ToWorld(centre);
  const OdGeVector3d reference = ocs.ToWorld(OdGePoint3d(a.x, a.y, m_elevation)) - worldCentre;
  // A clockwise arc runs counter-clockwise about the reversed normal.
  const OdGeVector3d normal = bulge > 0.0 ? ocs.zAxis() : -ocs.zAxis();
  // The reference runs from the centre to vertex index, so angle 0 is the arc's start; bulge 1
  // gives an end angle of π, a half circle.
  arc.set(worldCentre, normal, reference, radius, 0.0, 4.0 * std::atan(std::fabs(bulge)));
}
