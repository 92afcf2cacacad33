/*
 * Walks a container's own vector by index. The vector is held by reference, so it must outlive the
 * iterator, while its growth does not disturb the position. Both start and step finish with
 * SkipErased.
 */
#include "platform/dwg/OdDbObjectIterator.h"

#include "platform/dwg/OdDbEntity.h"

OdDbObjectIterator::OdDbObjectIterator(const std::vector<OdDbObject*>& objects) : m_objects(objects) { start(); }

void OdDbObjectIterator::start() {
  m_index = 0;
  SkipErased();
}

void OdDbObjectIterator::step() {
  if (done()) return;
  ++m_index;
  SkipErased();
}

void OdDbObjectIterator::SkipErased() {
  while (m_index < m_objects.size() && m_objects[m_index]->isErased()) ++m_index;
}

OdDbObject* OdDbObjectIterator::object() const { return done() ? nullptr : m_objects[m_index]; }

OdDbObjectId OdDbObjectIterator::objectId() const { return done() ? OdDbObjectId() : OdDbObjectId(m_objects[m_index]); }

// When done, object() is null and the cast gives null too.
OdDbEntity* OdDbObjectIterator::entity() const { return dynamic_cast<OdDbEntity*>(object()); }
