/*
 * Gives a catcher the stored message through the shared error-text copy, with help context 0, and
 * reports success.
 */
#include "platform/dgn/DgnException.h"

namespace dgn {

IMPLEMENT_DYNAMIC(CDgnException, CException)

BOOL CDgnException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const {
  if (pnHelpContext != nullptr) *pnHelpContext = 0;
  qz::CopyErrorText(m_strMessage, lpszError, nMaxError);
  return TRUE;
}

}  // namespace dgn
