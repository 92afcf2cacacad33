// The DWG kit's polyface mesh: vertices (points in world coordinates) and
// face records of up to four corners, each the number of a vertex counted
// from 1 (negative: the edge that starts there is invisible; 0: no corner).
// The vertices come before the face records, in the order each was
// appended.
#pragma once

#include <cstdint>

#include "platform/dwg/OdGePoint3d.h"
#include "platform/dwg/VertexSequence.h"

class OdDbPolyFaceMeshVertex : public OdDbEntity {
 public:
  OdDbPolyFaceMeshVertex() = default;

  OdGePoint3d position() const { return m_position; }
  void setPosition(const OdGePoint3d& position) { m_position = position; }

 private:
  OdGePoint3d m_position;
};

class OdDbFaceRecord : public OdDbEntity {
 public:
  OdDbFaceRecord() = default;

  // Corners 0 to 3, vertex numbers of 16 bits (as DXF files hold them);
  // anything else raises the kit's error (OdResult::InvalidInput).
  std::int16_t getVertexAt(int corner) const;
  void setVertexAt(int corner, int vertex);

 private:
  std::int16_t m_corners[4] = {0, 0, 0, 0};
};

class OdDbPolyFaceMesh : public qz::VertexSequence {
 public:
  OdDbPolyFaceMesh() = default;

  // Each appends to its part of the list; the mesh must be in a database.
  OdDbObjectId appendVertex(std::unique_ptr<OdDbPolyFaceMeshVertex> vertex);
  OdDbObjectId appendFaceRecord(std::unique_ptr<OdDbFaceRecord> face);
  // Erased ones counted too.
  int numVertices() const { return m_vertexCount; }
  int numFaces() const { return static_cast<int>(vertices().size()) - m_vertexCount; }

 private:
  int m_vertexCount = 0;
};
