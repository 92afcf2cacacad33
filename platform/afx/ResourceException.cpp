/*
 * Supplies a fixed message and throws one static exception by pointer, built with auto-delete off
 * because the object outlives every throw.
 */
#include "platform/afx/ResourceException.h"

IMPLEMENT_DYNAMIC(CResourceException, CException)

BOOL CResourceException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const {
  if (pnHelpContext != nullptr) *pnHelpContext = 0;
  qz::CopyErrorText("A required resource was unavailable.", lpszError, nMaxError);
  return TRUE;
}

void AfxThrowResourceException() {
  static CResourceException e(FALSE);
  throw &e;
}
