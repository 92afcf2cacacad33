// CDgnException: what the design-file layer throws for an element it cannot
// encode and for a call that does not fit the element (an arc's data asked of
// a line, a level above 63, a component added twice). Thrown as a heap object,
// so a catcher deletes it with Delete.
#pragma once

#include "platform/afx/Exception.h"
#include "platform/afx/String.h"

namespace dgn {

class CDgnException : public CException {
  DECLARE_DYNAMIC(CDgnException)
 public:
  explicit CDgnException(const CString& message) : m_strMessage(message) {}

  BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = nullptr) const override;

  CString m_strMessage;
};

// Throws a new CDgnException with the formatted message.
template <typename... Args>
[[noreturn]] void ThrowDgnException(LPCTSTR format, const Args&... args) {
  CString message;
  message.Format(format, args...);
  throw new CDgnException(message);
}

}  // namespace dgn
