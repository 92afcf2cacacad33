/*
 * Checks MsgWaitForMultipleObjects by what ends the wait: a signalled handle, a message sent or
 * posted by another thread, or a timer, with the wake mask deciding which queue input counts. The
 * fixture gives the main thread a window and an event, shared through globals with short-lived
 * workers that send, set or post. A result of WAIT_OBJECT_0 plus the handle count means the queue
 * woke the wait, and a lower index names the handle. The wait only reports input; a PeekMessage
 * afterwards handles or removes it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include "platform/win/Clock.h"
#include "platform/win/CodePage.h"
#include "platform/win/Message.h"
#include "platform/win/Thread.h"
#include "platform/win/Window.h"

namespace {

const UINT kDouble = WM_APP + 11;  // answers wParam * 2

LRESULT CALLBACK DoublingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kDouble) return static_cast<LRESULT>(wParam * 2);
  return DefWindowProc(window, message, wParam, lParam);
}

HWND g_window = nullptr;
HANDLE g_event = nullptr;
// Written by the sending thread and read by the main one. It stays 0 until the worker's
// SendMessage returns.
std::atomic<LRESULT> g_answer{0};

DWORD WINAPI SendDouble(LPVOID) {
  g_answer = SendMessage(g_window, kDouble, 21, 0);
  return 0;
}

DWORD WINAPI SetEventLater(LPVOID) {
  Sleep(30);
  SetEvent(g_event);
  return 0;
}

DWORD WINAPI PostLater(LPVOID mainThread) {
  Sleep(30);
  PostThreadMessage(static_cast<DWORD>(reinterpret_cast<UINT_PTR>(mainThread)), WM_APP + 12, 0, 0);
  return 0;
}

LPVOID MainThreadParameter() { return reinterpret_cast<LPVOID>(static_cast<UINT_PTR>(GetCurrentThreadId())); }

class MsgWaitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Style 0 leaves out WS_VISIBLE, so no first paint is pending that could end the QS_ALLINPUT
    // waits early.
    g_window = qz::CreateWindowObject(&DoublingProc, "Test", "", 0, 0, RECT{0, 0, 10, 10}, nullptr);
    g_event = CreateEvent(nullptr, FALSE, FALSE, nullptr);
    g_answer = 0;
  }
  void TearDown() override {
    CloseHandle(g_event);
    DestroyWindow(g_window);
  }
};

TEST_F(MsgWaitTest, ObjectsAndTimeouts) {
  HANDLE manual = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  HANDLE both[] = {manual, g_event};
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(MsgWaitForMultipleObjects(2, both, FALSE, 40, QS_ALLINPUT), WAIT_TIMEOUT);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(40));

  SetEvent(g_event);
  // g_event is at index 1, hence + 1. A wake by the queue would give + 2 here, as two handles are
  // passed.
  EXPECT_EQ(MsgWaitForMultipleObjects(2, both, FALSE, 0, QS_ALLINPUT), WAIT_OBJECT_0 + 1);
  EXPECT_EQ(MsgWaitForMultipleObjects(2, both, FALSE, 0, QS_ALLINPUT), WAIT_TIMEOUT);  // auto-reset: taken
  SetEvent(manual);
  EXPECT_EQ(MsgWaitForMultipleObjects(2, both, FALSE, 0, QS_ALLINPUT), WAIT_OBJECT_0);
  EXPECT_EQ(MsgWaitForMultipleObjects(2, both, FALSE, 0, QS_ALLINPUT), WAIT_OBJECT_0);  // manual: stays

  // An event set and a thread ending while the caller waits wake it.
  HANDLE setter = CreateThread(nullptr, 0, &SetEventLater, nullptr, 0, nullptr);
  // With a mask of 0 no queue input can end the wait, so only the handle counts.
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &g_event, FALSE, INFINITE, 0), WAIT_OBJECT_0);
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &setter, FALSE, INFINITE, 0), WAIT_OBJECT_0);
  CloseHandle(setter);

  HANDLE closed = CreateEvent(nullptr, TRUE, TRUE, nullptr);
  CloseHandle(closed);
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &closed, FALSE, 0, 0), WAIT_FAILED);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  // Waiting for all handles is refused outright, rather than timing out on the unset g_event.
  EXPECT_EQ(MsgWaitForMultipleObjects(2, both, TRUE, 0, 0), WAIT_FAILED);
  CloseHandle(manual);
}

// A message sent from another thread ends the wait when the mask asks for
// sent messages; reading the queue then handles it and frees the sender.
TEST_F(MsgWaitTest, SentMessagesWakeTheWaiterThatReadsThem) {
  HANDLE sender = CreateThread(nullptr, 0, &SendDouble, nullptr, 0, nullptr);
  // The sender stays blocked in SendMessage until this thread reads its queue, so its handle is
  // not signalled, and the mask hides the sent message.
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &sender, FALSE, 100, QS_POSTMESSAGE), WAIT_TIMEOUT);
  EXPECT_EQ(g_answer, 0);  // not handled by the wait itself
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &sender, FALSE, INFINITE, QS_SENDMESSAGE), WAIT_OBJECT_0 + 1);
  MSG msg;
  // Looking at the queue runs DoublingProc for the sent message, 21 * 2 = 42. The worker can then
  // store the answer and end, which signals its handle for the next wait.
  EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));  // nothing posted; the sent one is handled
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &sender, FALSE, INFINITE, QS_SENDMESSAGE), WAIT_OBJECT_0);
  EXPECT_EQ(g_answer, 42);
  CloseHandle(sender);
}

TEST_F(MsgWaitTest, PostedMessagesAndTimersByTheMask) {
  HANDLE poster = CreateThread(nullptr, 0, &PostLater, MainThreadParameter(), 0, nullptr);
  // With no handles the count is 0, so WAIT_OBJECT_0 itself stands for the queue.
  EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, INFINITE, QS_POSTMESSAGE), WAIT_OBJECT_0);
  // The posted message is still queued, but this mask leaves it out.
  EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_SENDMESSAGE | QS_TIMER), WAIT_TIMEOUT);
  MSG msg;
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_APP + 12));
  WaitForSingleObject(poster, INFINITE);
  CloseHandle(poster);

  UINT_PTR timer = SetTimer(nullptr, 0, 30, nullptr);
  EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_TIMER), WAIT_TIMEOUT);
  EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 5000, QS_TIMER), WAIT_OBJECT_0);
  ASSERT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_TIMER));
  KillTimer(nullptr, timer);
}

}  // namespace
