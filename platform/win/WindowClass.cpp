/*
 * Holds the window classes in a registry of its own and works on windows through the table shared
 * with the rest of platform/win. Class functions take the registry's lock, window functions take
 * the window system's lock, and no function here holds both at once. A class only supplies a
 * procedure and a description: ClassProcedure copies the pointer out, while
 * ExchangeWindowProcedure changes the procedure of one window and leaves the class alone.
 */
#include "platform/win/WindowClass.h"

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>

#include "platform/win/CodePage.h"
#include "platform/win/Input.h"
#include "platform/win/WindowState.h"

using qz::win::WindowRecord;
using qz::win::WindowSystem;

namespace {

// After registration description.lpszClassName points into name of the same entry, so a filled
// entry must not be copied or moved.
struct ClassEntry {
  WNDCLASSA description{};
  std::string name;
  ATOM atom = 0;
};

// Folds ASCII letters only: "Button" and "BUTTON" both give "BUTTON". The name must not be null;
// callers check that first.
std::string Key(LPCSTR name) {
  std::string key = name;
  for (char& c : key) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return key;
}

struct Registry {
  std::mutex lock;
  std::map<std::string, ClassEntry> classes;  // by upper-cased name
  // Wider than ATOM on purpose: it can reach 0x10000 and stop there, where a 16-bit counter would
  // wrap to 0.
  unsigned next = 0xC000;                      // past 0xFFFF: every atom was handed out
  std::set<ATOM> freed;                        // given back by UnregisterClass
};

Registry& TheRegistry() {
  // Never deleted, so the registry still works for calls made while static objects are being
  // destroyed.
  static Registry* registry = new Registry;
  return *registry;
}

LRESULT CALLBACK DesktopProc(HWND, UINT, WPARAM, LPARAM) { return 0; }

}  // namespace

ATOM RegisterClassA(const WNDCLASSA* windowClass) {
  if (windowClass == nullptr || windowClass->lpszClassName == nullptr || windowClass->lpszClassName[0] == '\0') {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> guard(r.lock);
  const std::string key = Key(windowClass->lpszClassName);
  // Checked before an atom is taken, so a refused duplicate uses none up.
  if (r.classes.count(key) != 0) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return 0;
  }
  ATOM atom = 0;
  if (!r.freed.empty()) {
    // The set is ordered, so the lowest returned atom goes first: with 0xC002 and 0xC005 freed,
    // 0xC002 is next.
    atom = *r.freed.begin();
    r.freed.erase(r.freed.begin());
  } else if (r.next <= 0xFFFF) {
    atom = static_cast<ATOM>(r.next++);
  } else {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  ClassEntry& e = r.classes[key];
  e.name = windowClass->lpszClassName;
  e.description = *windowClass;
  e.description.lpszMenuName = nullptr;
  e.description.lpszClassName = e.name.c_str();  // map nodes stay put
  e.atom = atom;
  return atom;
}

// The name pointer in the filled description stays valid only until the class is unregistered.
BOOL GetClassInfoA(HINSTANCE, LPCSTR className, LPWNDCLASSA windowClass) {
  if (className == nullptr || windowClass == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> guard(r.lock);
  auto it = r.classes.find(Key(className));
  if (it == r.classes.end()) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  *windowClass = it->second.description;
  return TRUE;
}

BOOL UnregisterClassA(LPCSTR className, HINSTANCE) {
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> guard(r.lock);
  auto it = className != nullptr ? r.classes.find(Key(className)) : r.classes.end();
  if (it == r.classes.end()) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  // The atom must be read before the erase, which ends the entry's life.
  r.freed.insert(it->second.atom);
  r.classes.erase(it);
  return TRUE;
}

HWND GetDesktopWindow() {
  WindowSystem& s = qz::win::System();
  std::lock_guard<std::mutex> guard(s.lock);
  static HWND desktop = nullptr;
  // The lock also guards this static. The handle is reused only while its record exists; otherwise
  // a new desktop record is made.
  if (desktop != nullptr && qz::win::FindWindowLocked(desktop) != nullptr) return desktop;
  desktop = reinterpret_cast<HWND>(s.nextHandle);
  s.nextHandle += 2;
  WindowRecord& w = s.windows[desktop];
  w.handle = desktop;
  w.thread = 0;
  w.proc = &DesktopProc;
  w.className = "#32769";
  w.style = WS_VISIBLE;
  w.rect = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  w.visible = true;
  return desktop;
}

HWND GetWindow(HWND window, UINT command) {
  WindowSystem& s = qz::win::System();
  std::lock_guard<std::mutex> guard(s.lock);
  WindowRecord* w = qz::win::FindWindowLocked(window);
  if (w == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  // For GW_CHILD the walk covers the window's own children, for the other commands its siblings.
  const HWND parent = command == GW_CHILD ? window : w->parent;
  HWND first = nullptr, last = nullptr, previous = nullptr, next = nullptr;
  bool passed = false;
  for (auto& entry : s.windows) {
    if (entry.second.parent != parent || entry.second.destroying || entry.first == parent) continue;
    if (first == nullptr) first = entry.first;
    last = entry.first;
    if (entry.first == window) {
      passed = true;
    } else if (!passed) {
      // Overwritten until the window is reached, so the nearest earlier sibling remains; next is
      // set once, to the nearest later one. Among A, B, C and asked about B, previous is A and
      // next is C.
      previous = entry.first;
    } else if (next == nullptr) {
      next = entry.first;
    }
  }
  switch (command) {
    case GW_CHILD:
    case GW_HWNDFIRST: return first;
    case GW_HWNDLAST: return last;
    case GW_HWNDNEXT: return next;
    case GW_HWNDPREV: return previous;
    default: return nullptr;
  }
}

LRESULT CallWindowProcA(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return proc != nullptr ? proc(window, message, wParam, lParam) : 0;
}

namespace qz {

WNDPROC ClassProcedure(LPCSTR className) {
  if (className == nullptr) return nullptr;
  Registry& r = TheRegistry();
  std::lock_guard<std::mutex> guard(r.lock);
  auto it = r.classes.find(Key(className));
  return it != r.classes.end() ? it->second.description.lpfnWndProc : nullptr;
}

WNDPROC ExchangeWindowProcedure(HWND window, WNDPROC procedure) {
  WindowSystem& s = win::System();
  std::lock_guard<std::mutex> guard(s.lock);
  WindowRecord* w = win::FindWindowLocked(window);
  // Null is refused before the exchange, so the window keeps its procedure.
  if (w == nullptr || procedure == nullptr) {
    SetLastError(w == nullptr ? ERROR_INVALID_WINDOW_HANDLE : ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return std::exchange(w->proc, procedure);
}

}  // namespace qz
