/*
 * Keeps a heavy polyline's vertices in order: the database receives each new vertex's unique_ptr,
 * and the list holds a plain pointer to it. The polyline must therefore be in a database before
 * its first vertex is inserted.
 */
#include "platform/dwg/VertexSequence.h"

#include <algorithm>

#include "platform/dwg/DwgKit.h"
#include "platform/dwg/OdDbDatabase.h"
#include "platform/dwg/OdDbObjectIterator.h"

namespace qz {

std::unique_ptr<OdDbObjectIterator> VertexSequence::vertexIterator() const {
  return std::make_unique<OdDbObjectIterator>(m_vertices);
}

OdDbObjectId VertexSequence::insertVertex(std::size_t position, std::unique_ptr<OdDbEntity> vertex) {
  if (database() == nullptr || vertex == nullptr) ThrowOdError(OdResult::InvalidInput);
  OdDbObjectId id = database()->addOdDbObject(std::move(vertex), objectId());
  // The clamp keeps the iterator in range: position 9 in a list of 3 appends.
  m_vertices.insert(m_vertices.begin() + static_cast<std::ptrdiff_t>(std::min(position, m_vertices.size())),
                    id.openObject());
  return id;
}

void VertexSequence::joinedDatabase() { m_endHandle = database()->reserveHandle(); }

void VertexSequence::setSubentColor(const OdCmColor& color) {
  // The cast holds because insertVertex, which alone fills the list, takes only OdDbEntity
  // objects.
  for (OdDbObject* v : m_vertices) static_cast<OdDbEntity*>(v)->setColor(color, false);
}

}  // namespace qz
