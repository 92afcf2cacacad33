// The DWG kit's block: a record of the block table holding an ordered list
// of entities (model space, paper space). Its begin and end markers take
// handles of their own when the block joins a database.
#pragma once

#include <memory>
#include <vector>

#include "platform/dwg/OdDbSymbolTable.h"

class OdDbEntity;

class OdDbBlockTableRecord : public OdDbSymbolTableRecord {
 public:
  OdDbBlockTableRecord() = default;

  // Appends the entity, which joins the block's database. A block outside a
  // database raises the kit's error (OdResult::InvalidInput).
  OdDbObjectId appendOdDbEntity(std::unique_ptr<OdDbEntity> entity);
  // The entities in order, erased ones passed over.
  std::unique_ptr<OdDbObjectIterator> newIterator() const;

  // The layout the block is drawn in (model space and paper space have one).
  OdDbObjectId getLayoutId() const { return m_layout; }
  void setLayoutId(const OdDbObjectId& layout) { m_layout = layout; }

  OdDbHandle blockBeginHandle() const { return m_beginHandle; }
  OdDbHandle blockEndHandle() const { return m_endHandle; }

 protected:
  void joinedDatabase() override;

 private:
  std::vector<OdDbObject*> m_entities;
  OdDbObjectId m_layout;
  OdDbHandle m_beginHandle;
  OdDbHandle m_endHandle;
};
