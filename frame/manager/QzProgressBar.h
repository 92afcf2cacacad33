// CQzProgressBar: reports the progress of a long operation to a window of
// the host, which draws the bar. Each report is one synchronous message
// WM_REGMSG_SETPROGRESSBAR with the text (code page 949, valid only during
// the call) in wParam and the percentage in lParam; -1 with a null text
// closes the display. The reporter keeps no state but its target, and its
// destructor always closes, so an operation that leaves on an error path
// still closes the host's display.
#pragma once

#include "frame/entity/JqFrameModule.h"
#include "platform/afx/String.h"
#include "platform/win/WinTypes.h"

class CQzProgressBar {
 public:
  // Null reports to the main window of the application.
  explicit CQzProgressBar(HWND target = nullptr) : m_hWnd(target) {}
  ~CQzProgressBar() { Stop(); }
  CQzProgressBar(const CQzProgressBar&) = delete;
  CQzProgressBar& operator=(const CQzProgressBar&) = delete;

  void Start(const CString& text) { SetProgressBar(0, text); }
  void SetPos(LONG percent, const CString& text) { SetProgressBar(percent, text); }
  // current / total × 100, truncated towards zero; a total of 0 reports 0.
  void SetPos(LONG current, LONG total, const CString& text) { SetProgressBar(Percent(current, total), text); }
  template <typename... Args>
  void SetPos(LONG percent, const char* format, const Args&... args) {
    CString text;
    text.Format(format, args...);
    SetProgressBar(percent, text);
  }
  template <typename... Args>
  void SetPos(LONG current, LONG total, const char* format, const Args&... args) {
    CString text;
    text.Format(format, args...);
    SetProgressBar(Percent(current, total), text);
  }
  void Stop();

  // current / total × 100, truncated towards zero; 0 for a total of 0.
  static LONG Percent(LONG current, LONG total);

  HWND m_hWnd;  // null: the application's main window

 private:
  void SetProgressBar(LPARAM value, LPCSTR text);
};
