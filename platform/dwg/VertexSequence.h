// What the heavy polylines (the 3D polyline, the polyface mesh) share: an
// ordered list of vertex entities, which join the polyline's database as
// they are appended, and the end marker of that list, which takes a handle
// of its own when the polyline joins a database. A colour set with its
// sub-entities reaches every vertex.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/dwg/OdDbEntity.h"

class OdDbObjectIterator;

namespace qz {

class VertexSequence : public OdDbEntity {
 public:
  // The vertices in order, erased ones passed over.
  std::unique_ptr<OdDbObjectIterator> vertexIterator() const;
  OdDbHandle sequenceEndHandle() const { return m_endHandle; }

 protected:
  VertexSequence() = default;
  // Inserts the vertex at position (clamped to the end) and lets it join the
  // database; a polyline outside a database raises the kit's error
  // (OdResult::InvalidInput), as in the kit.
  OdDbObjectId insertVertex(std::size_t position, std::unique_ptr<OdDbEntity> vertex);
  const std::vector<OdDbObject*>& vertices() const { return m_vertices; }

  void joinedDatabase() override;
  void setSubentColor(const OdCmColor& color) override;

 private:
  std::vector<OdDbObject*> m_vertices;
  OdDbHandle m_endHandle;
};

}  // namespace qz
