// The DWG kit's symbol tables (layers, block records, line types, text
// styles and the others a drawing has) and their records, which are found
// by name. Names compare without regard to letter case, as in DXF files.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/dwg/OdDbObject.h"

class OdDbObjectIterator;

class OdDbSymbolTableRecord : public OdDbObject {
 public:
  OdDbSymbolTableRecord() = default;

  OdString getName() const { return m_name; }
  void setName(const OdString& name) { m_name = name; }

 private:
  OdString m_name;
};

class OdDbSymbolTable : public OdDbObject {
 public:
  // kind: the table's name in a DXF file ("LAYER").
  explicit OdDbSymbolTable(const char* kind) : m_kind(kind) {}

  const std::string& kind() const { return m_kind; }
  // The record of that name, erased ones passed over; null when none.
  OdDbObjectId getAt(const OdString& name) const;
  bool has(const OdString& name) const { return !getAt(name).isNull(); }
  // Appends the record to the table, which must be in a database. A record
  // without a name, or named as one the table holds, raises the kit's error
  // (OdResult::InvalidInput).
  OdDbObjectId add(std::unique_ptr<OdDbSymbolTableRecord> record);
  std::unique_ptr<OdDbObjectIterator> newIterator() const;

 private:
  std::string m_kind;
  std::vector<OdDbObject*> m_records;
};
