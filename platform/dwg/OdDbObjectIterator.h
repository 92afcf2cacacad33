// The DWG kit's iterator over the objects of a container (a block, a symbol
// table, the vertices of a polyline), in the container's order, passing over
// erased objects. It reads the container as it is at each step: objects
// appended meanwhile are reached too.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/dwg/OdDbObjectId.h"

class OdDbEntity;

class OdDbObjectIterator {
 public:
  explicit OdDbObjectIterator(const std::vector<OdDbObject*>& objects);

  void start();
  bool done() const { return m_index >= m_objects.size(); }
  void step();
  // The current object; null when done.
  OdDbObjectId objectId() const;
  OdDbObject* object() const;
  // The current object when it is an entity, else null.
  OdDbEntity* entity() const;

 private:
  void SkipErased();

  const std::vector<OdDbObject*>& m_objects;
  std::size_t m_index = 0;
};
