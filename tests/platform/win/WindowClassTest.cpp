/*
 * Covers the class registry, the desktop's window tree and the exchange of window procedures.
 * Registry tests go by class name and atom, while the window tests create their windows directly
 * with a procedure and need no registered class. Two trivial procedures with different answers
 * show which one a message reached.
 */
#include "platform/win/WindowClass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/CodePage.h"
#include "platform/win/Input.h"
#include "platform/win/Window.h"

namespace {

LRESULT CALLBACK Answer7(HWND, UINT, WPARAM, LPARAM) { return 7; }
LRESULT CALLBACK Answer9(HWND, UINT, WPARAM, LPARAM) { return 9; }

TEST(WindowClass, RegistryKeepsTheDescriptionOnceByName) {
  WNDCLASSA wc{};
  wc.style = CS_SAVEBITS | CS_CLASSDC;
  wc.lpfnWndProc = &Answer7;
  wc.hbrBackground = reinterpret_cast<HBRUSH>(5);
  wc.lpszClassName = "QzTestClass";
  wc.lpszMenuName = "menu";
  ATOM atom = RegisterClassA(&wc);
  // Class atoms start at 0xC000, which leaves 0 free to mean that registration failed.
  EXPECT_GE(atom, 0xC000);
  EXPECT_EQ(RegisterClassA(&wc), 0);  // taken, whatever the case
  wc.lpszClassName = "qztestclass";
  EXPECT_EQ(RegisterClassA(&wc), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));

  WNDCLASSA back{};
  // Looked up in a third spelling, yet the name comes back as it was first registered.
  ASSERT_TRUE(GetClassInfoA(nullptr, "QZTESTCLASS", &back));
  EXPECT_EQ(back.style, CS_SAVEBITS | CS_CLASSDC);
  EXPECT_EQ(back.lpfnWndProc, &Answer7);
  EXPECT_EQ(back.hbrBackground, reinterpret_cast<HBRUSH>(5));
  EXPECT_STREQ(back.lpszClassName, "QzTestClass");
  EXPECT_EQ(back.lpszMenuName, nullptr);  // not kept
  EXPECT_FALSE(GetClassInfoA(nullptr, "NoSuchClass", &back));
  EXPECT_EQ(qz::ClassProcedure("qzTestClass"), &Answer7);
  EXPECT_EQ(qz::ClassProcedure("NoSuchClass"), nullptr);
  wc.lpszClassName = "";
  EXPECT_EQ(RegisterClassA(&wc), 0);
}

TEST(WindowClass, UnregisteringGivesTheAtomBackAndTheAtomsRunOut) {
  EXPECT_FALSE(UnregisterClassA("NoSuchClass", nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_DOES_NOT_EXIST));

  // Fill every atom from 0xC000 to 0xFFFF (other classes may hold some).
  WNDCLASSA wc{};
  wc.lpfnWndProc = &Answer7;
  std::vector<std::string> names;
  std::vector<ATOM> atoms;
  ATOM atom = 1;
  // There are 0x4000 atoms from 0xC000 to 0xFFFF, and the bound allows 0x4001 attempts. The last
  // one must therefore be refused even if no other class holds an atom, and the loop ends in any
  // case.
  while (atom != 0 && names.size() <= 0x4000) {
    names.push_back("QzFiller" + std::to_string(names.size()));
    wc.lpszClassName = names.back().c_str();
    atom = RegisterClassA(&wc);
    atoms.push_back(atom);
  }
  ASSERT_EQ(atom, 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
  // The last name is the one that was refused. It leaves the list, which then holds registered
  // names only, and is kept for the retry below.
  const std::string refused = names.back();
  names.pop_back();
  WNDCLASSA back{};
  EXPECT_FALSE(GetClassInfoA(nullptr, refused.c_str(), &back));

  // The name goes, in any case, and its atom serves the next class.
  ASSERT_TRUE(UnregisterClassA("QZFILLER0", nullptr));
  EXPECT_FALSE(GetClassInfoA(nullptr, "QzFiller0", &back));
  EXPECT_FALSE(UnregisterClassA("QzFiller0", nullptr));
  wc.lpszClassName = refused.c_str();
  // With all other atoms taken, the one freed by QzFiller0 is the only one left to hand out.
  EXPECT_EQ(RegisterClassA(&wc), atoms.front());
  // QzFiller0 is gone and the refused name holds its atom, so the swap makes the loop below remove
  // exactly what is registered.
  names.front() = refused;
  for (const std::string& name : names) EXPECT_TRUE(UnregisterClassA(name.c_str(), nullptr)) << name;
}

TEST(WindowClass, DesktopHoldsScreenPositionedChildrenInCreationOrder) {
  HWND desktop = GetDesktopWindow();
  ASSERT_NE(desktop, nullptr);
  EXPECT_EQ(GetDesktopWindow(), desktop);
  EXPECT_FALSE(DestroyWindow(desktop));
  RECT r;
  GetWindowRect(desktop, &r);
  EXPECT_EQ(r.right, GetSystemMetrics(SM_CXSCREEN));

  HWND parent = qz::CreateWindowObject(&Answer7, "P", "", WS_VISIBLE, 0, RECT{0, 0, 100, 100}, nullptr);
  // Siblings are listed in creation order: A is the first child and B the next, with null past
  // either end of the chain.
  HWND a = qz::CreateWindowObject(&Answer7, "A", "", WS_CHILD, 0, RECT{0, 0, 1, 1}, parent);
  HWND b = qz::CreateWindowObject(&Answer7, "B", "", WS_CHILD, 0, RECT{0, 0, 1, 1}, parent);
  EXPECT_EQ(GetWindow(parent, GW_CHILD), a);
  EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
  EXPECT_EQ(GetWindow(b, GW_HWNDNEXT), nullptr);
  EXPECT_EQ(GetWindow(b, GW_HWNDPREV), a);
  EXPECT_EQ(GetWindow(a, GW_HWNDLAST), b);
  EXPECT_EQ(GetWindow(a, GW_CHILD), nullptr);

  // A child of the desktop is placed in screen coordinates, so left 30 and top 40 come back
  // unchanged.
  HWND popup = qz::CreateWindowObject(&Answer7, "Pop", "", WS_CHILD | WS_VISIBLE, 0, RECT{30, 40, 60, 50}, desktop);
  ASSERT_NE(popup, nullptr);
  GetWindowRect(popup, &r);
  EXPECT_EQ(r.left, 30);
  EXPECT_EQ(r.top, 40);
  EXPECT_TRUE(IsWindowVisible(popup));
  DestroyWindow(popup);
  DestroyWindow(parent);
}

TEST(WindowClass, ExchangingTheProcedureSubclassesTheWindow) {
  HWND w = qz::CreateWindowObject(&Answer7, "W", "", 0, 0, RECT{0, 0, 1, 1}, nullptr);
  EXPECT_EQ(SendMessageA(w, WM_USER, 0, 0), 7);
  EXPECT_EQ(qz::ExchangeWindowProcedure(w, &Answer9), &Answer7);
  EXPECT_EQ(SendMessageA(w, WM_USER, 0, 0), 9);
  // Calls the given procedure whatever the window's current one is, which is how a subclass passes
  // messages on to the procedure it replaced.
  EXPECT_EQ(CallWindowProcA(&Answer7, w, WM_USER, 0, 0), 7);
  // A null procedure gives null back, not the Answer9 in force.
  EXPECT_EQ(qz::ExchangeWindowProcedure(w, nullptr), nullptr);
  DestroyWindow(w);
}

}  // namespace
