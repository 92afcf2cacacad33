/*
 * Implements the base exception and its simple kinds: how each gives its message, how the message
 * is shown and how the process-wide instances are thrown. A kind with a fixed text overrides
 * GetErrorMessage and copies it out through GiveMessage and CopyErrorText. CUserException keeps
 * the base version, which reports no message, so ReportError goes on to its string-table texts.
 */
#include "platform/afx/Exception.h"

#include "platform/afx/WinApp.h"

#include <cstring>

#include "platform/win/CodePage.h"

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CMemoryException, CException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CException)
IMPLEMENT_DYNAMIC(CInvalidArgException, CException)
IMPLEMENT_DYNAMIC(CUserException, CException)

namespace {


BOOL GiveMessage(LPCTSTR text, LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) {
  if (pnHelpContext != nullptr) *pnHelpContext = 0;
  qz::CopyErrorText(text, lpszError, nMaxError);
  return TRUE;
}

}  // namespace

namespace qz {


void CopyErrorText(const CString& text, LPTSTR lpszError, UINT nMax) {
  if (lpszError == nullptr || nMax == 0) return;
  const std::string& s = text.Bytes();
  size_t n = 0;
  while (n < s.size()) {
    // A lead byte that ends the text has no partner and counts as a single byte.
    size_t len = (IsCp949LeadByte(static_cast<unsigned char>(s[n])) && n + 1 < s.size()) ? 2 : 1;
    // One byte is held back for the terminator. With nMax 3, a single-byte character followed by a
    // double-byte one stops at n = 1, since 1 + 2 is more than 2.
    if (n + len > nMax - 1) break;
    n += len;
  }
  std::memcpy(lpszError, s.data(), n);
  lpszError[n] = '\0';
}

}  // namespace qz

void CException::Delete() {
  // The object may be gone after this call, so a handler must not touch it again.
  if (m_bAutoDelete) delete this;
}

BOOL CException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const {
  if (pnHelpContext != nullptr) *pnHelpContext = 0;
  // The buffer is emptied even though the call fails, so a caller that ignores the result still
  // reads a terminated string.
  if (lpszError != nullptr && nMaxError != 0) *lpszError = '\0';
  return FALSE;
}

int CException::ReportError(UINT nType, UINT nMessageID) {
  char buf[512];
  CString text;
  if (GetErrorMessage(buf, sizeof buf)) {
    text = buf;
  } else if (nMessageID == 0 || !text.LoadString(nMessageID)) {
    // The literal is the last resort, so the box has a text even when the string table lacks both
    // ids.
    if (!text.LoadString(AFX_IDP_NO_ERROR_AVAILABLE)) text = "No error message is available.";
  }
  return AfxMessageBox(text, nType);
}

BOOL CMemoryException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const {
  return GiveMessage("Out of memory.", lpszError, nMaxError, pnHelpContext);
}

BOOL CNotSupportedException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const {
  return GiveMessage("The operation is not supported.", lpszError, nMaxError, pnHelpContext);
}

BOOL CInvalidArgException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const {
  return GiveMessage("An invalid argument was given.", lpszError, nMaxError, pnHelpContext);
}

void AfxThrowMemoryException() {
  // Built on the first throw and reused by later ones, so throwing needs no new; FALSE keeps
  // Delete from freeing static storage.
  static CMemoryException e(FALSE);
  throw &e;
}

void AfxThrowNotSupportedException() {
  static CNotSupportedException e(FALSE);
  throw &e;
}

void AfxThrowUserException() {
  static CUserException e(FALSE);
  throw &e;
}

void AfxThrowInvalidArgException() {
  static CInvalidArgException e(FALSE);
  throw &e;
}
