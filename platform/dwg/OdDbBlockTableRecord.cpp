/*
 * Hands each appended entity to the block's database, which owns it, and keeps a plain pointer to
 * it in drawing order for the iterator.
 */
#include "platform/dwg/OdDbBlockTableRecord.h"

#include "platform/dwg/DwgKit.h"
#include "platform/dwg/OdDbDatabase.h"
#include "platform/dwg/OdDbEntity.h"
#include "platform/dwg/OdDbObjectIterator.h"

OdDbObjectId OdDbBlockTableRecord::appendOdDbEntity(std::unique_ptr<OdDbEntity> entity) {
  if (database() == nullptr || entity == nullptr) qz::ThrowOdError(OdResult::InvalidInput);
  OdDbObjectId id = database()->addOdDbObject(std::move(entity), objectId());
  m_entities.push_back(id.openObject());
  return id;
}

std::unique_ptr<OdDbObjectIterator> OdDbBlockTableRecord::newIterator() const {
  return std::make_unique<OdDbObjectIterator>(m_entities);
}

void OdDbBlockTableRecord::joinedDatabase() {
  // Both come from the counter that numbers objects: a block with handle 19 gets markers 20 and
  // 21.
  m_beginHandle = database()->reserveHandle();
  m_endHandle = database()->reserveHandle();
}
