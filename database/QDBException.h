// CQDBException: a failure of the .qdb classes, thrown as a pointer
// (catch (CQDBException* e) { ...; e->Delete(); }). The code is an SQLite
// result code, or kQDBOwnError (-1) with a text of the class library's own.
#pragma once

#include "platform/afx/Exception.h"

// The code of failures that carry their own message text.
constexpr UINT kQDBOwnError = 0xFFFFFFFFu;

class CQDBException : public CException {
  DECLARE_DYNAMIC(CQDBException)
 public:
  CQDBException();
  explicit CQDBException(UINT nErrorCode, LPCSTR lpszMessage = nullptr, BOOL bAutoDelete = TRUE);
  CQDBException(const CQDBException& other);
  CQDBException& operator=(const CQDBException&) = delete;
  ~CQDBException() override;

  // The fixed text of the code (or the own text for -1), cut to nMaxError
  // bytes; FALSE for a code without a text or a buffer of size 0.
  BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const override;
  // Shows the text in a message box of type nType; nMessageID is not used.
  int ReportError(UINT nType = MB_OK, UINT nMessageID = 0) override;

  UINT GetLastErrorCode() const { return m_nErrorCode; }

 private:
  UINT m_nErrorCode;
  CString m_strMessage;
};

namespace qz {

// The fixed text of an SQLite result code; null when the code has none.
LPCTSTR QDBErrorText(UINT nErrorCode);

[[noreturn]] void ThrowQDBException(UINT nErrorCode, LPCSTR lpszMessage = nullptr);

}  // namespace qz
