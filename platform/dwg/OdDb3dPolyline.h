// The DWG kit's 3D polyline: an ordered list of vertices in world
// coordinates.
#pragma once

#include "platform/dwg/OdGePoint3d.h"
#include "platform/dwg/VertexSequence.h"

class OdDb3dPolylineVertex : public OdDbEntity {
 public:
  OdDb3dPolylineVertex() = default;

  OdGePoint3d position() const { return m_position; }
  void setPosition(const OdGePoint3d& position) { m_position = position; }

 private:
  OdGePoint3d m_position;
};

class OdDb3dPolyline : public qz::VertexSequence {
 public:
  OdDb3dPolyline() = default;

  // Appends the vertex; the polyline must be in a database.
  OdDbObjectId appendVertex(std::unique_ptr<OdDb3dPolylineVertex> vertex);
};
