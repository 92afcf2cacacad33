/*
 * Turns a result code into an exception thrown by pointer, and later into readable text.
 * ThrowQDBException builds the object on the heap, GetErrorMessage picks the stored message for
 * kQDBOwnError or the fixed text for another code, and ReportError shows the outcome in a message
 * box.
 */
#include "database/QDBException.h"

#include "platform/afx/WinApp.h"

IMPLEMENT_DYNAMIC(CQDBException, CException)

namespace {

// Texts of the SQLite result codes 0 to 26; 100 and 101 follow apart.
const char* const kCodeTexts[] = {
    "Succeeded.",
    "Query error. (or missing database)",
    "Internal error.",
    "Access permission denied.",
    "Callback routine requested an abort.",
    "The database file is locked.",
    "A table in the database is locked.",
    "Memory allocation failed.",
    "Attempt to write a readonly database.",
    "Operation terminated.",
    "Some kind of disk I/O error occurred.",
    "The database disk image is malformed.",
    "Table(or record) not found.",
    "Insertion failed because database is full.",
    "Unable to open the database file.",
    "Database lock protocol error.",
    "Database is empty.",
    "The database schema changed.",
    "Too much data for one row.",
    "Abort due to contraint violation.",
    "Data type mismatch.",
    "Library used incorrectly.",
    "Uses OS features not supported on host.",
    "Authorization denied.",
    "Auxiliary database format error.",
    "Parameter bind out of range.",
    "File opened that is not a database file.",
};

}  // namespace

namespace qz {

LPCTSTR QDBErrorText(UINT nErrorCode) {
  // The code is the index, so the order of the table must not change. It has 27 entries: 26 gives
  // the last one, while 27 or an extended code such as 266 falls through to null.
  if (nErrorCode < sizeof kCodeTexts / sizeof kCodeTexts[0]) return kCodeTexts[nErrorCode];
  if (nErrorCode == 100) return "Fetch Done. (Another row ready)";
  if (nErrorCode == 101) return "Fetch Done. (Finished executing)";
  return nullptr;
}

void ThrowQDBException(UINT nErrorCode, LPCSTR lpszMessage) {
  // Created to delete itself, so the catcher frees it through Delete.
  throw new CQDBException(nErrorCode, lpszMessage, TRUE);
}

}  // namespace qz

CQDBException::CQDBException() : CException(TRUE), m_nErrorCode(0) {}

CQDBException::CQDBException(UINT nErrorCode, LPCSTR lpszMessage, BOOL bAutoDelete)
    : CException(bAutoDelete), m_nErrorCode(nErrorCode) {
  // A null message leaves the text empty. The text is shown for kQDBOwnError alone; with other
  // codes it is stored but not used.
  if (lpszMessage != nullptr) m_strMessage = lpszMessage;
}

CQDBException::CQDBException(const CQDBException& other)
    : CException(other.m_bAutoDelete), m_nErrorCode(other.m_nErrorCode), m_strMessage(other.m_strMessage) {}

CQDBException::~CQDBException() = default;

BOOL CQDBException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const {
  if (pnHelpContext != nullptr) *pnHelpContext = 0;
  CString text;
  // Tested first because this code has no fixed text. Thrown without a message, it still succeeds,
  // with an empty text.
  if (m_nErrorCode == kQDBOwnError) {
    text = m_strMessage;
  } else if (LPCTSTR fixed = qz::QDBErrorText(m_nErrorCode)) {
    text = fixed;
  } else {
    return FALSE;
  }
  if (lpszError == nullptr || nMaxError == 0) return FALSE;
  qz::CopyErrorText(text, lpszError, nMaxError);
  return TRUE;
}

int CQDBException::ReportError(UINT nType, UINT /*nMessageID*/) {
  char text[2048];
  UINT helpContext = 0;
  // Texts are cut to this 2048-byte buffer. A code without a text goes on to the general prompt
  // below.
  if (GetErrorMessage(text, sizeof text, &helpContext)) return AfxMessageBox(text, nType, helpContext);
  CString prompt;
  if (prompt.LoadString(AFX_IDP_NO_ERROR_AVAILABLE)) return AfxMessageBox(AFX_IDP_NO_ERROR_AVAILABLE, nType);
  return CException::ReportError(nType, 0);  // the base's own text when the prompt is not registered
}
