/*
 * Maps names to objects that the database owns, so the map holds plain pointers.
 */
#include "platform/dwg/OdDbDictionary.h"

#include "platform/dwg/DwgKit.h"
#include "platform/dwg/OdDbDatabase.h"

OdDbObjectId OdDbDictionary::getAt(const OdString& name) const {
  auto it = m_entries.find(name);
  return it != m_entries.end() ? it->second->objectId() : OdDbObjectId();
}

OdDbObjectId OdDbDictionary::setAt(const OdString& name, std::unique_ptr<OdDbObject> object) {
  // All checks precede addOdDbObject, so a refused name leaves neither a used handle nor an object
  // without an entry.
  if (database() == nullptr || object == nullptr || name.empty() || m_entries.count(name) != 0) {
    qz::ThrowOdError(OdResult::InvalidInput);
  }
  OdDbObjectId id = database()->addOdDbObject(std::move(object), objectId());
  m_entries.emplace(name, id.openObject());
  return id;
}
