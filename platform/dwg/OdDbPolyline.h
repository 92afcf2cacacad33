// The DWG kit's lightweight polyline: vertices in the plane of its object
// coordinate system (qz::ObjectCoordinates of its normal) at its elevation,
// each with the bulge of the segment that starts there (the tangent of a
// quarter of the segment's included angle, positive counter-clockwise about
// the normal; 0 for a straight segment), and a closed flag that adds the
// segment from the last vertex back to the first.
#pragma once

#include <vector>

#include "platform/dwg/OdDbEntity.h"
#include "platform/dwg/OdGePoint3d.h"

class OdGeCircArc3d;

class OdDbPolyline : public OdDbEntity {
 public:
  enum SegType { kLine, kArc, kCoincident, kPoint, kEmpty };

  OdDbPolyline() = default;

  unsigned numVerts() const { return static_cast<unsigned>(m_vertices.size()); }
  // Inserts before the vertex at index; an index past the last appends.
  void addVertexAt(unsigned index, const OdGePoint2d& point, double bulge = 0.0);
  bool isClosed() const { return m_closed; }
  void setClosed(bool closed) { m_closed = closed; }
  double elevation() const { return m_elevation; }
  void setElevation(double elevation) { m_elevation = elevation; }
  OdGeVector3d normal() const { return m_normal; }
  void setNormal(const OdGeVector3d& normal) { m_normal = normal; }

  // Vertex index in world coordinates; a vertex it lacks raises the kit's
  // error (OdResult::InvalidInput), as for the other vertex calls.
  void getPointAt(unsigned index, OdGePoint3d& point) const;
  double getBulgeAt(unsigned index) const;
  // The segment from vertex index to the next: kEmpty without vertices and
  // for an index that starts no segment, kPoint for a single vertex,
  // kCoincident between equal points, kArc with a bulge, else kLine.
  SegType segType(unsigned index) const;
  // The arc of an arc segment in world coordinates, from vertex index to
  // the next; any other segment raises the kit's error.
  void getArcSegAt(unsigned index, OdGeCircArc3d& arc) const;

 private:
  struct Vertex {
    OdGePoint2d point;
    double bulge;
  };
  const Vertex& VertexAt(unsigned index) const;
  unsigned NextIndex(unsigned index) const { return index + 1 < numVerts() ? index + 1 : 0; }

  std::vector<Vertex> m_vertices;
  bool m_closed = false;
  double m_elevation = 0.0;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
};
