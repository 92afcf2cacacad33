/*
 * Turns an archive failure into an exception object that carries a cause and the archive's name,
 * and words the message from those two only when it is asked for.
 */
#include "platform/afx/ArchiveException.h"

IMPLEMENT_DYNAMIC(CArchiveException, CException)

CArchiveException::CArchiveException(int cause, LPCTSTR lpszArchiveName)
    : m_cause(cause), m_strFileName(lpszArchiveName) {}

BOOL CArchiveException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const {
  if (pnHelpContext != nullptr) *pnHelpContext = 0;
  static const char* const kTexts[] = {
      "No error occurred while reading or writing %s.",
      "An unknown error occurred while reading or writing %s.",
      "%s is being read and cannot be written.",
      "The end of %s was reached before the data it should hold.",
      "%s is being written and cannot be read.",
      "%s holds a count or length that cannot be right.",
      "%s holds an unexpected class.",
      "%s holds an unsupported version of a record.",
  };
  // The cause indexes kTexts, so the texts must stay in the order of the header's enum; a value
  // outside it, such as 8, becomes genericException (1).
  int cause = (m_cause >= none && m_cause <= badSchema) ? m_cause : genericException;
  CString text;
  text.Format(kTexts[cause], m_strFileName.IsEmpty() ? "an unnamed archive" : m_strFileName.GetString());
  qz::CopyErrorText(text, lpszError, nMaxError);
  return TRUE;
}

void AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName) {
  // Thrown as a pointer, so handlers must catch a pointer type, not a reference.
  throw new CArchiveException(cause, lpszArchiveName);
}
