// The DWG kit's database object: its handle, its owner, the database it
// belongs to, its erased mark and its extended data.
//
// An object joins a database through its owner (a block, a table, a
// dictionary, a polyline), which gives it its handle; the database owns it
// from then on. Erasing marks it: iterations pass it over and the writer
// leaves it out, but its handle stays taken.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/dwg/OdDbObjectId.h"
#include "platform/dwg/OdResBuf.h"
#include "platform/dwg/OdString.h"

class OdDbObject {
 public:
  virtual ~OdDbObject();
  OdDbObject(const OdDbObject&) = delete;
  OdDbObject& operator=(const OdDbObject&) = delete;

  // Null until the object joins a database.
  OdDbObjectId objectId() const;
  OdDbHandle handle() const { return OdDbHandle(m_handle); }
  OdDbObjectId ownerId() const { return OdDbObjectId(m_owner); }
  OdDbDatabase* database() const { return m_database; }

  bool isErased() const { return m_erased; }
  void erase(bool erasing = true) { m_erased = erasing; }

  // The extended data of one application: a copy of its chain, beginning
  // with the application's name (group 1001); null when it has none.
  std::unique_ptr<OdResBuf> xData(const OdString& appName) const;
  // The chain must begin with a 1001 group naming the application; it
  // replaces that application's data (a chain of the name alone removes
  // it). Anything else raises the kit's error (OdResult::InvalidInput).
  void setXData(const OdResBuf& chain);

 protected:
  OdDbObject() = default;
  // Called once the object has its database, handle and owner.
  virtual void joinedDatabase() {}

 private:
  friend class OdDbDatabase;

  OdDbDatabase* m_database = nullptr;
  OdDbObject* m_owner = nullptr;
  std::uint64_t m_handle = 0;
  bool m_erased = false;
  std::vector<std::unique_ptr<OdResBuf>> m_xdata;  // one chain per application, in the order first set
};
