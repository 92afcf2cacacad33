// CException and the simple exceptions. Exceptions are thrown and caught as
// pointers (catch (CException* e) { ...; e->Delete(); }); Delete frees an
// exception made with new and leaves the static ones of the process alone.
#pragma once

#include "platform/afx/Object.h"
#include "platform/afx/String.h"
#include "platform/win/WinConst.h"

// String-table id of the text ReportError shows when nothing better is known.
#define AFX_IDP_NO_ERROR_AVAILABLE 0xF020u

class CException : public CObject {
  DECLARE_DYNAMIC(CException)
 public:
  CException() : m_bAutoDelete(TRUE) {}
  explicit CException(BOOL bAutoDelete) : m_bAutoDelete(bAutoDelete) {}

  void Delete();

  // Copies the message into lpszError, cut so that it always ends with a
  // terminator inside nMaxError bytes (a double-byte character is never cut
  // in two). FALSE, with an empty text, when the exception has no message.
  virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const;
  // Shows the message (else the text of nMessageID, else the no-error-available
  // text) through the error report handler; returns the button answered.
  virtual int ReportError(UINT nType = MB_OK, UINT nMessageID = 0);

  BOOL m_bAutoDelete;
};

class CMemoryException : public CException {
  DECLARE_DYNAMIC(CMemoryException)
 public:
  CMemoryException() = default;
  explicit CMemoryException(BOOL bAutoDelete) : CException(bAutoDelete) {}
  BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const override;
};

class CNotSupportedException : public CException {
  DECLARE_DYNAMIC(CNotSupportedException)
 public:
  CNotSupportedException() = default;
  explicit CNotSupportedException(BOOL bAutoDelete) : CException(bAutoDelete) {}
  BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const override;
};

// An index, size or argument out of its range.
class CInvalidArgException : public CException {
  DECLARE_DYNAMIC(CInvalidArgException)
 public:
  CInvalidArgException() = default;
  explicit CInvalidArgException(BOOL bAutoDelete) : CException(bAutoDelete) {}
  BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const override;
};

// An operation stopped after the user was told why (a data exchange that
// refused a field); it has no message of its own.
class CUserException : public CException {
  DECLARE_DYNAMIC(CUserException)
 public:
  CUserException() = default;
  explicit CUserException(BOOL bAutoDelete) : CException(bAutoDelete) {}
};

// All four throw a static exception of the process (its Delete does nothing).
[[noreturn]] void AfxThrowMemoryException();
[[noreturn]] void AfxThrowUserException();
[[noreturn]] void AfxThrowNotSupportedException();
[[noreturn]] void AfxThrowInvalidArgException();

namespace qz {

// GetErrorMessage's copy: text into a buffer of nMax bytes, always terminated
// inside it, never ending on half of a double-byte character.
void CopyErrorText(const CString& text, LPTSTR lpszError, UINT nMax);

}  // namespace qz
