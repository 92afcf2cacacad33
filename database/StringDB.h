// CStringDB: one cell of the table store's cache, a text owned by its row.
#pragma once

#include "platform/afx/Object.h"
#include "platform/afx/String.h"

class CStringDB : public CObject {
  DECLARE_DYNAMIC(CStringDB)
 public:
  CStringDB() = default;
  explicit CStringDB(const CString& text) : m_szData(text) {}

  CString m_szData;
};
