// Observers of windows hear of a new client size before WM_SIZE and of the
// destruction after the last message, so per-window state outlives WM_DESTROY.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/Window.h"

namespace {

std::vector<std::string> g_events;

LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SIZE) g_events.push_back("WM_SIZE " + std::to_string(LOWORD(lParam)));
  if (message == WM_DESTROY) g_events.push_back("WM_DESTROY");
  if (message == WM_NCDESTROY) g_events.push_back("WM_NCDESTROY");
  return DefWindowProc(window, message, wParam, lParam);
}

struct Recorder : qz::WindowObserver {
  void OnClientSize(HWND, int width, int height) override {
    g_events.push_back("size " + std::to_string(width) + "x" + std::to_string(height));
  }
  void OnDestroyed(HWND) override { g_events.push_back("destroyed"); }
};

TEST(WindowObserver, HearsSizesBeforeWmSizeAndDestructionAfterTheLastMessage) {
  Recorder recorder;
  qz::AddWindowObserver(&recorder);
  HWND window = qz::CreateWindowObject(&Proc, "Test", "", 0, 0, RECT{0, 0, 10, 10}, nullptr);
  g_events.clear();
  SetWindowPos(window, nullptr, 5, 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER);  // a move is no resize
  MoveWindow(window, 0, 0, 30, 20, FALSE);
  DestroyWindow(window);
  qz::RemoveWindowObserver(&recorder);
  EXPECT_EQ((std::vector<std::string>{"size 30x20", "WM_SIZE 30", "WM_DESTROY", "WM_NCDESTROY", "destroyed"}),
            g_events);
}

}  // namespace
