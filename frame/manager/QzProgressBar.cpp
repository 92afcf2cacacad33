#include "frame/manager/QzProgressBar.h"

#include "platform/afx/WinApp.h"
#include "platform/afx/Wnd.h"
#include "platform/win/Message.h"

void CQzProgressBar::Stop() { SetProgressBar(-1, nullptr); }

LONG CQzProgressBar::Percent(LONG current, LONG total) {
  // Divided first, then scaled: 29 of 100 reports 28, the quotient lying just below 0.29.
  if (total == 0) return 0;
  return static_cast<LONG>(static_cast<double>(current) / static_cast<double>(total) * 100.0);
}

void CQzProgressBar::SetProgressBar(LPARAM value, LPCSTR text) {
  WPARAM wParam = reinterpret_cast<WPARAM>(text);
  if (m_hWnd != nullptr) {
    ::SendMessage(m_hWnd, WM_REGMSG_SETPROGRESSBAR, wParam, value);
  } else {
    // Without a main window the report goes nowhere.
    AfxGetMainWnd()->SendMessage(WM_REGMSG_SETPROGRESSBAR, wParam, value);
  }
}
