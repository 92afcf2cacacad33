// A main window that keeps the progress reports the model sends it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/manager/QzProgressBar.h"
#include "platform/afx/Wnd.h"

namespace qztest {

struct ProgressReport {
  std::string text;  // copied: the pointer is valid only during the call
  LPARAM value;
  bool operator==(const ProgressReport& o) const { return text == o.text && value == o.value; }
};

class ProgressRecordingWnd : public CWnd {
 public:
  // closeText: what a report without text (the bar closing) is kept as;
  // null leaves such reports out.
  explicit ProgressRecordingWnd(const char* closeText = nullptr) : m_closeText(closeText) {
    EXPECT_TRUE(Create("Frame", "", WS_OVERLAPPEDWINDOW, RECT{0, 0, 200, 100}, nullptr, 0));
  }
  std::vector<ProgressReport> got;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_REGMSG_SETPROGRESSBAR) {
      const char* text = reinterpret_cast<const char*>(wParam);
      if (text == nullptr) text = m_closeText;
      if (text != nullptr) got.push_back({text, lParam});
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }

 private:
  const char* m_closeText;
};

}  // namespace qztest
