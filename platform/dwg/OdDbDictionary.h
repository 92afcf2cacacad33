// The DWG kit's dictionary: named objects it owns (the drawing's root
// dictionary, the groups, the layouts), in the order of their names.
#pragma once

#include <map>
#include <memory>

#include "platform/dwg/OdDbObject.h"

class OdDbDictionary : public OdDbObject {
 public:
  OdDbDictionary() = default;

  // The object of that name; null when none.
  OdDbObjectId getAt(const OdString& name) const;
  // Adds the object under the name; the dictionary must be in a database. An
  // empty name or one the dictionary holds raises the kit's error
  // (OdResult::InvalidInput).
  OdDbObjectId setAt(const OdString& name, std::unique_ptr<OdDbObject> object);
  const std::map<OdString, OdDbObject*>& entries() const { return m_entries; }

 private:
  std::map<OdString, OdDbObject*> m_entries;
};
