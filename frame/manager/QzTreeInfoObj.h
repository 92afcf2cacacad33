// CQzTreeInfoObj: a named information leaf of the model tree. It carries the
// path of the tree item it belongs to and two values the host may use; the
// libraries read only the path. The tree item it is placed in owns it.
#pragma once

#include "frame/entity/QzEntityItem.h"
#include "platform/afx/String.h"

class CQzTreeInfoObj : public CQzEntityItem {
  DECLARE_DYNAMIC(CQzTreeInfoObj)
 public:
  CQzTreeInfoObj();
  ~CQzTreeInfoObj() override;

  UINT GetItemType() const override { return 1; }
  void GetRange(CCubeRange&) override {}
  // One int32 0, written; read and ignored. The fields are not stored.
  void Serialize(CArchive& ar) override;

  CString GetItemPathName() const { return m_sItemPathName; }
  void SetItemPathName(const CString& path) { m_sItemPathName = path; }

  CString m_sItemPathName;  // path of the tree item it belongs to
  LONG m_nInfo;             // for the host
  CString m_sInfo;          // for the host
};
