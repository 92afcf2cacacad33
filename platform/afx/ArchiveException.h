// CArchiveException: a damaged, short or misused archive.
#pragma once

#include "platform/afx/Exception.h"

class CArchiveException : public CException {
  DECLARE_DYNAMIC(CArchiveException)
 public:
  enum {
    none,
    genericException,
    readOnly,   // a store on an archive that loads
    endOfFile,  // the data ends before what is read
    writeOnly,  // a load on an archive that stores
    badIndex,   // a count or length that cannot be right
    badClass,
    badSchema,
    generic = genericException,
  };

  explicit CArchiveException(int cause = none, LPCTSTR lpszArchiveName = nullptr);

  BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const override;

  int m_cause;
  CString m_strFileName;
};

[[noreturn]] void AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName = nullptr);
