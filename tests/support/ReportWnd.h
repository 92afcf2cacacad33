// A main window for the tests of the reports sent to the host: it records
// the text (its exact bytes) and lParam of every message of one id it is
// sent (WM_USER + 2, the import problem reports, unless told). ReportingApp
// makes one the main window of an application object for its lifetime.
#pragma once

#include <string>
#include <vector>

#include "platform/afx/WinApp.h"
#include "platform/afx/Wnd.h"
#include "platform/win/WinConst.h"

namespace qztest {

class ReportWnd : public CWnd {
 public:
  explicit ReportWnd(UINT message = WM_USER + 2) : m_message(message) {}

  std::vector<std::string> texts;
  std::vector<LPARAM> lparams;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == m_message) {
      texts.emplace_back(reinterpret_cast<LPCTSTR>(wParam));
      lparams.push_back(lParam);
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }

 private:
  UINT m_message;
};

class ReportingApp {
 public:
  explicit ReportingApp(UINT message = WM_USER + 2) : main(message) {
    created = main.Create("Frame", "", WS_OVERLAPPEDWINDOW, RECT{0, 0, 100, 100}, nullptr, 0) != FALSE;
    app.m_pMainWnd = &main;
  }
  ~ReportingApp() { app.m_pMainWnd = nullptr; }
  ReportingApp(const ReportingApp&) = delete;
  ReportingApp& operator=(const ReportingApp&) = delete;

  ReportWnd main;
  CWinApp app;
  bool created = false;
};

}  // namespace qztest
