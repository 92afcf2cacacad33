// CQDBField: a name bound to a program variable of a VARIANT type (VT_I2,
// VT_I4, VT_R4, VT_R8, VT_BSTR, VT_BOOL, VT_I1, VT_UI1, VT_UI2, VT_UI4,
// VT_I8, VT_UI8, VT_INT, VT_UINT), whose value moves to and from text.
// The variable is not owned; copies share it.
#pragma once

#include "platform/afx/String.h"
#include "platform/win/WinTypes.h"

class CQDBField {
 public:
  CQDBField() = default;

  void Init(const CString& szName, void* pData, const USHORT& nType, const UINT& nViewIndex);
  UINT GetViewIndex() const { return m_nViewIndex; }

  // Parse and write as the C runtime of the platform does; without a
  // variable, or for another type, nothing happens and the text is empty.
  // Neither lets an exception out.
  void SetValue(const CString& szValue);
  CString GetValue() const;

 private:
  CString m_szName;
  UINT m_nViewIndex = 0;
  void* m_pData = nullptr;
  USHORT m_nType = 0;
};
