/*
 * Checks how window messages find their way between a raw window, the CWnd bound to it and the
 * parent's CWnd, and how window classes are registered. The fixture makes a parent object and a
 * raw child whose procedure is ControlProc; a test then subclasses the child with a Probe. Both
 * sides append to one log through g_log, so the order of its entries shows the route a message
 * took. The registration tests use no fixture and leave that log alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/afx/Wnd.h"
#include "platform/afx/WndClass.h"

namespace {

// Points at the running fixture's log and is null outside it. Probe writes through it unchecked,
// so a Probe may only receive logged messages while a fixture is set up.
std::vector<std::string>* g_log = nullptr;

// The answer 5 to WM_USER is the mark of this procedure: a sender that gets 5 knows the message
// came through to it.
LRESULT CALLBACK ControlProc(HWND, UINT message, WPARAM, LPARAM) {
  if (g_log != nullptr && message == WM_USER) g_log->push_back("control");
  return message == WM_USER ? 5 : 0;
}

// Records what reaches it; takes the notifications and keys it is told to.
class Probe : public CWnd {
 public:
  explicit Probe(std::string name) : m_name(std::move(name)) {}
  int presubclassed = 0;
  bool takeChange = false;
  UINT swallowKey = 0;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMMAND) g_log->push_back(m_name + " command");
    if (message == WM_KEYDOWN) g_log->push_back(m_name + " dispatched");
    if (message == WM_USER) g_log->push_back(m_name);
    return CWnd::WindowProc(message, wParam, lParam);
  }
  void PreSubclassWindow() override { ++presubclassed; }
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM, LRESULT* result) override {
    // FALSE hands the notification on to the parent. The high word of wParam is the notification
    // code, the low word the control's number.
    if (message != WM_COMMAND || HIWORD(wParam) != 0x0300 || !takeChange) return FALSE;
    g_log->push_back(m_name + " reflected");
    *result = 0;
    return TRUE;
  }
  BOOL PreTranslateMessage(MSG* msg) override {
    g_log->push_back(m_name + " pretranslate");
    // TRUE drops the key before it is dispatched, so WindowProc never logs it.
    return msg->message == WM_KEYDOWN && msg->wParam == swallowKey;
  }

 private:
  std::string m_name;
};

class WndBinding : public ::testing::Test {
 protected:
  void SetUp() override {
    g_log = &log;
    ASSERT_TRUE(parent.Create("Dialog", "", WS_VISIBLE, RECT{0, 0, 100, 100}, nullptr, 0));
    // Made without a CWnd, so the window is free for a test to bind an object to it.
    raw = qz::CreateWindowObject(&ControlProc, "Edit", "", WS_CHILD | WS_VISIBLE, 0, RECT{0, 0, 50, 20},
                                 parent.m_hWnd);
    ASSERT_NE(raw, nullptr);
  }
  void TearDown() override {
    // The parent goes while g_log is still set, because its Probe may log during destruction.
    parent.DestroyWindow();
    g_log = nullptr;
  }
  std::vector<std::string> log;
  Probe parent{"parent"};
  HWND raw = nullptr;
};

TEST_F(WndBinding, SubclassRoutesTheWindowsMessagesToTheObjectAndItsOwnProcedureBehind) {
  Probe control("object");
  ASSERT_TRUE(control.SubclassWindow(raw));
  EXPECT_EQ(control.presubclassed, 1);
  EXPECT_EQ(CWnd::FromHandlePermanent(raw), &control);
  EXPECT_EQ(::SendMessageA(raw, WM_USER, 0, 0), 5);
  // The object sees the message first, and its base class passes it to the window's former
  // procedure, whose 5 comes back to the sender.
  EXPECT_EQ(log, (std::vector<std::string>{"object", "control"}));
  char name[16];
  ::GetClassNameA(raw, name, sizeof name);
  EXPECT_STREQ(name, "Edit");

  Probe second("second");
  EXPECT_FALSE(second.SubclassWindow(raw));     // the window has an object
  EXPECT_FALSE(control.SubclassWindow(raw));    // the object has a window
  EXPECT_FALSE(second.SubclassWindow(nullptr));
  // A refused binding must leave the object as it was, so the hook has not run.
  EXPECT_EQ(second.presubclassed, 0);

  // Unbinding hands back the handle and puts the former procedure in charge again; the log below
  // then lacks "object".
  EXPECT_EQ(control.UnsubclassWindow(), raw);
  log.clear();
  EXPECT_EQ(::SendMessageA(raw, WM_USER, 0, 0), 5);
  EXPECT_EQ(log, (std::vector<std::string>{"control"}));
}

TEST_F(WndBinding, ANotificationTheControlHandlesNeverReachesTheParent) {
  Probe control("control");
  ASSERT_TRUE(control.SubclassWindow(raw));
  const WPARAM change = MAKEWPARAM(3, 0x0300);  // EN_CHANGE of control 3
  for (bool takes : {true, false}) {
    log.clear();
    control.takeChange = takes;
    // lParam holds the control's handle, which is how the parent's side finds the object to ask
    // first.
    parent.SendMessage(WM_COMMAND, change, reinterpret_cast<LPARAM>(raw));
    EXPECT_EQ(log, takes ? std::vector<std::string>{"control reflected"}
                         : std::vector<std::string>{"parent command"});
  }
  log.clear();
  parent.SendMessage(WM_COMMAND, MAKEWPARAM(3, 0x0100), reinterpret_cast<LPARAM>(raw));  // not taken
  EXPECT_EQ(log, std::vector<std::string>{"parent command"});
}

TEST_F(WndBinding, PumpPreTranslatesInnermostFirstAndDropsAHandledMessage) {
  Probe control("control");
  ASSERT_TRUE(control.SubclassWindow(raw));
  // Clears out what setup left in the queue, so the log below holds the key's entries alone.
  qz::PumpMessages();
  log.clear();
  ::PostMessageA(raw, WM_KEYDOWN, VK_DOWN, 0);
  qz::PumpMessages();
  EXPECT_EQ(log, (std::vector<std::string>{"control pretranslate", "parent pretranslate", "control dispatched"}));

  log.clear();
  control.swallowKey = VK_DOWN;
  ::PostMessageA(raw, WM_KEYDOWN, VK_DOWN, 0);
  qz::PumpMessages();
  // Once the control takes the key, the parent is not asked and nothing is dispatched.
  EXPECT_EQ(log, std::vector<std::string>{"control pretranslate"});

  log.clear();
  // The control still swallows just VK_DOWN, so VK_UP passes it and is stopped one level up, by
  // the parent.
  parent.swallowKey = VK_UP;
  ::PostMessageA(raw, WM_KEYDOWN, VK_UP, 0);
  qz::PumpMessages();
  EXPECT_EQ(log, (std::vector<std::string>{"control pretranslate", "parent pretranslate"}));
}

TEST(WndClassRegistration, AfxRegisterWndClassGivesOneNamePerDescription) {
  LPCTSTR a = AfxRegisterWndClass(CS_SAVEBITS | CS_CLASSDC, nullptr, reinterpret_cast<HBRUSH>(5));
  LPCTSTR b = AfxRegisterWndClass(CS_SAVEBITS | CS_CLASSDC, nullptr, reinterpret_cast<HBRUSH>(5));
  LPCTSTR c = AfxRegisterWndClass(CS_HREDRAW);
  // EXPECT_EQ compares the pointers here, so equal descriptions must yield the same stored string;
  // EXPECT_STRNE below compares the text.
  EXPECT_EQ(a, b);
  EXPECT_STRNE(a, c);
  WNDCLASSA wc{};
  ASSERT_TRUE(GetClassInfoA(nullptr, a, &wc));
  EXPECT_EQ(wc.style, CS_SAVEBITS | CS_CLASSDC);
  EXPECT_EQ(wc.hbrBackground, reinterpret_cast<HBRUSH>(5));
  EXPECT_EQ(wc.hCursor, nullptr);

  CWnd w;
  ASSERT_TRUE(w.CreateEx(WS_EX_TOOLWINDOW, a, "", WS_CHILD | WS_BORDER, RECT{10, 20, 210, 200},
                         CWnd::GetDesktopWindow(), 1000));
  char name[96];
  ::GetClassNameA(w.m_hWnd, name, sizeof name);
  EXPECT_STREQ(name, a);
  EXPECT_EQ(w.GetParent(), CWnd::GetDesktopWindow());  // a stand-in: the desktop has no object of its own
  EXPECT_EQ(::GetParent(w.m_hWnd), ::GetDesktopWindow());
  RECT r;
  w.GetWindowRect(&r);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.top, 20);
}

TEST(WndClassRegistration, AfxRegisterClassRegistersOnceAndRefusesNoName) {
  WNDCLASS wc{};
  wc.lpfnWndProc = &DefWindowProcA;
  wc.lpszClassName = "QzOnceClass";
  EXPECT_TRUE(AfxRegisterClass(&wc));
  // A second registration of the same name counts as success, so callers may repeat it freely.
  EXPECT_TRUE(AfxRegisterClass(&wc));  // registered already
  wc.lpszClassName = "";
  EXPECT_FALSE(AfxRegisterClass(&wc));
  EXPECT_FALSE(AfxRegisterClass(nullptr));
}

}  // namespace
