// CQzTreeInfoObj: a named information leaf of the model tree that carries
// only a path. The tree item it is placed in owns it.
#pragma once

#include "frame/entity/QzEntityItem.h"
#include "platform/afx/String.h"

class CQzTreeInfoObj : public CQzEntityItem {
 public:
  CQzTreeInfoObj() = default;
  ~CQzTreeInfoObj() override = default;

  UINT GetItemType() const override { return 1; }
  void GetRange(CCubeRange&) override {}
  // One int32 0, written; read and ignored.
  void Serialize(CArchive& ar) override;

  CString GetItemPathName() const { return m_sItemPathName; }
  void SetItemPathName(const CString& path) { m_sItemPathName = path; }

  CString m_sItemPathName;  // path of the tree item it belongs to
  LONG m_nInfo = 0;         // for the host
  CString m_sInfo;          // for the host
};
