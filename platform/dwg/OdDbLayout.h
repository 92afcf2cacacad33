// The DWG kit's layout: a named sheet ("Model", "Layout1") and the block
// drawn on it, in the order of the layout tabs.
#pragma once

#include "platform/dwg/OdDbObject.h"

class OdDbLayout : public OdDbObject {
 public:
  OdDbLayout() = default;

  OdString getLayoutName() const { return m_name; }
  void setLayoutName(const OdString& name) { m_name = name; }
  OdDbObjectId getBlockTableRecordId() const { return m_block; }
  void setBlockTableRecordId(const OdDbObjectId& block) { m_block = block; }
  int getTabOrder() const { return m_tabOrder; }
  void setTabOrder(int order) { m_tabOrder = order; }

 private:
  OdString m_name;
  OdDbObjectId m_block;
  int m_tabOrder = 0;
};
