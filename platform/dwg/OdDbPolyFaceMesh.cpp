/*
 * Keeps vertices and face records in one list, with m_vertexCount as the boundary.
 */
#include "platform/dwg/OdDbPolyFaceMesh.h"

#include "platform/dwg/DwgKit.h"

std::int16_t OdDbFaceRecord::getVertexAt(int corner) const {
  if (corner < 0 || corner > 3) qz::ThrowOdError(OdResult::InvalidInput);
  return m_corners[corner];
}

void OdDbFaceRecord::setVertexAt(int corner, int vertex) {
  // The range is checked before narrowing: 40000 would otherwise wrap to -25536 and read as an
  // invisible edge.
  if (corner < 0 || corner > 3 || vertex < INT16_MIN || vertex > INT16_MAX) qz::ThrowOdError(OdResult::InvalidInput);
  m_corners[corner] = static_cast<std::int16_t>(vertex);
}

OdDbObjectId OdDbPolyFaceMesh::appendVertex(std::unique_ptr<OdDbPolyFaceMeshVertex> vertex) {
  // With 3 vertices and 2 faces the new vertex goes to index 3, ahead of the faces.
  OdDbObjectId id = insertVertex(static_cast<std::size_t>(m_vertexCount), std::move(vertex));
  ++m_vertexCount;
  return id;
}

OdDbObjectId OdDbPolyFaceMesh::appendFaceRecord(std::unique_ptr<OdDbFaceRecord> face) {
  return insertVertex(vertices().size(), std::move(face));
}
