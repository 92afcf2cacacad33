// The window-class registry and subclassing a window made without an object.
#include "platform/win/WindowClass.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/afx/Wnd.h"
#include "platform/win/CodePage.h"

namespace {

LRESULT CALLBACK Answer7(HWND, UINT message, WPARAM, LPARAM) { return message == WM_USER ? 7 : 0; }

TEST(WindowClassTest, ClassesAreKeptByNameWithoutRegardToCase) {
  WNDCLASS wc{};
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = &DefWindowProcA;
  wc.lpszClassName = "QzTestClass";
  wc.lpszMenuName = "menu";
  EXPECT_NE(RegisterClass(&wc), 0);
  EXPECT_EQ(RegisterClass(&wc), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));
  WNDCLASS found{};
  ASSERT_TRUE(GetClassInfo(nullptr, "qztestclass", &found));
  EXPECT_EQ(found.style, CS_DBLCLKS);
  EXPECT_STREQ(found.lpszClassName, "QzTestClass");
  EXPECT_EQ(found.lpszMenuName, nullptr);
  EXPECT_FALSE(GetClassInfo(nullptr, "NoSuchClass", &found));
  wc.lpszClassName = "";
  EXPECT_EQ(RegisterClass(&wc), 0);
}

class Recorder : public CWnd {
 public:
  std::vector<UINT> messages;
  int presubclassed = 0;

 protected:
  void PreSubclassWindow() override { ++presubclassed; }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    messages.push_back(message);
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

TEST(WindowClassTest, ASubclassedWindowTalksToItsObjectAndFallsBackOnItsOwnProcedure) {
  HWND window = qz::CreateWindowObject(&Answer7, "Test", "", 0, 0, RECT{0, 0, 10, 10}, nullptr);
  Recorder object;
  ASSERT_TRUE(object.SubclassWindow(window));
  EXPECT_EQ(object.presubclassed, 1);
  EXPECT_EQ(CWnd::FromHandle(window), &object);
  EXPECT_EQ(SendMessage(window, WM_USER, 0, 0), 7);  // the window's own procedure answers
  EXPECT_EQ(object.messages, std::vector<UINT>{WM_USER});
  EXPECT_FALSE(object.SubclassWindow(window));  // the object has a window
  Recorder other;
  EXPECT_FALSE(other.SubclassWindow(window));  // the window has an object
  EXPECT_FALSE(other.SubclassWindow(nullptr));
}

}  // namespace
