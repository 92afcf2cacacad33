// CResourceException: a Windows resource (a GDI object, a device context)
// could not be made or loaded.
#pragma once

#include "platform/afx/Exception.h"

class CResourceException : public CException {
  DECLARE_DYNAMIC(CResourceException)
 public:
  CResourceException() = default;
  explicit CResourceException(BOOL bAutoDelete) : CException(bAutoDelete) {}
  BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const override;
};

// Throws a static exception of the process (its Delete does nothing).
[[noreturn]] void AfxThrowResourceException();
