// CQzEntityItem: the common root of entities and model-tree items, so that a
// tree item can hold both. It holds no data.
#pragma once

#include "platform/afx/Object.h"
#include "platform/win/WinTypes.h"

class CCubeRange;

class CQzEntityItem : public CObject {
  DECLARE_DYNAMIC(CQzEntityItem)
 public:
  ~CQzEntityItem() override = default;

  void Serialize(CArchive& ar) override;
  void AssertValid() const override;
  void Dump(CDumpContext& dc) const override;

  // 0 for an entity, 1 for a tree-information object, 2 for a tree item.
  virtual UINT GetItemType() const = 0;
  // Widens the range by the item's own extent.
  virtual void GetRange(CCubeRange& range) = 0;

 protected:
  CQzEntityItem() = default;
};
