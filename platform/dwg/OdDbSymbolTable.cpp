/*
 * Finds records by a linear scan that skips erased ones, and adds new ones through the database
 * the table belongs to. The database receives the record's unique_ptr, while the table keeps a
 * plain pointer.
 */
#include "platform/dwg/OdDbSymbolTable.h"

#include "platform/dwg/DwgKit.h"
#include "platform/dwg/OdDbDatabase.h"
#include "platform/dwg/OdDbObjectIterator.h"

namespace {

// Folds a to z only, so é and É stay different letters.
char16_t Folded(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

bool SameName(const OdString& a, const OdString& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Folded(a[i]) != Folded(b[i])) return false;
  }
  return true;
}

}  // namespace

OdDbObjectId OdDbSymbolTable::getAt(const OdString& name) const {
  for (OdDbObject* o : m_records) {
    if (!o->isErased() && SameName(static_cast<OdDbSymbolTableRecord*>(o)->getName(), name)) return o->objectId();
  }
  return OdDbObjectId();
}

OdDbObjectId OdDbSymbolTable::add(std::unique_ptr<OdDbSymbolTableRecord> record) {
  // The has() test skips erased records too, so the name of an erased record can be used again.
  if (database() == nullptr || record == nullptr || record->getName().empty() || has(record->getName())) {
    qz::ThrowOdError(OdResult::InvalidInput);
  }
  OdDbObjectId id = database()->addOdDbObject(std::move(record), objectId());
  m_records.push_back(id.openObject());
  return id;
}

std::unique_ptr<OdDbObjectIterator> OdDbSymbolTable::newIterator() const {
  return std::make_unique<OdDbObjectIterator>(m_records);
}
