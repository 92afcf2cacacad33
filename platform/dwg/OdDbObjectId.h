// The DWG kit's handles and object identifiers.
//
// A handle is an object's number in its drawing, unique there and never 0,
// written as upper-case hexadecimal text. An identifier names one object of
// a database in memory; the null identifier names none.
#pragma once

#include <cstdint>

#include "platform/dwg/OdDb.h"
#include "platform/dwg/OdString.h"

class OdDbDatabase;
class OdDbObject;

class OdDbHandle {
 public:
  OdDbHandle() = default;
  explicit OdDbHandle(std::uint64_t value) : m_value(value) {}
  // From hexadecimal text ("1F"); text that is no handle gives the null handle.
  explicit OdDbHandle(const OdString& text);

  std::uint64_t value() const { return m_value; }
  bool isNull() const { return m_value == 0; }
  OdString ascii() const;

  bool operator==(const OdDbHandle& h) const { return m_value == h.m_value; }
  bool operator!=(const OdDbHandle& h) const { return m_value != h.m_value; }

 private:
  std::uint64_t m_value = 0;
};

class OdDbObjectId {
 public:
  OdDbObjectId() = default;
  explicit OdDbObjectId(OdDbObject* object) : m_object(object) {}

  bool isNull() const { return m_object == nullptr; }
  bool isErased() const;
  OdDbHandle getHandle() const;
  OdDbDatabase* database() const;
  // The object (null for the null identifier, and for an erased object
  // unless openErased is set).
  OdDbObject* openObject(OdDb::OpenMode mode = OdDb::kForRead, bool openErased = false) const;
  // As openObject, but where that gives null the kit's error is raised
  // (OdResult::InvalidInput).
  OdDbObject* safeOpenObject(OdDb::OpenMode mode = OdDb::kForRead, bool openErased = false) const;

  bool operator==(const OdDbObjectId& id) const { return m_object == id.m_object; }
  bool operator!=(const OdDbObjectId& id) const { return m_object != id.m_object; }

 private:
  OdDbObject* m_object = nullptr;
};
