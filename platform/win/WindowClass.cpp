#include "platform/win/WindowClass.h"

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "platform/win/CRuntime.h"
#include "platform/win/CodePage.h"
#include "platform/win/WindowState.h"

namespace {

struct NoCase {
  bool operator()(const std::string& a, const std::string& b) const { return _stricmp(a.c_str(), b.c_str()) < 0; }
};

struct ClassEntry {
  WNDCLASSA description{};
  std::unique_ptr<std::string> name;  // the registry's copy, at a stable address
  ATOM atom = 0;
};

struct Registry {
  std::mutex lock;
  std::map<std::string, ClassEntry, NoCase> classes;
  unsigned next = 0xC000;
  std::set<ATOM> freed;
};

Registry& Classes() {
  static Registry* registry = new Registry;  // usable from static destructors
  return *registry;
}

}  // namespace

ATOM RegisterClassA(const WNDCLASSA* windowClass) {
  if (windowClass == nullptr || windowClass->lpszClassName == nullptr || windowClass->lpszClassName[0] == '\0') {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  Registry& r = Classes();
  std::lock_guard<std::mutex> guard(r.lock);
  const std::string name(windowClass->lpszClassName);
  if (r.classes.count(name) != 0) {
    SetLastError(ERROR_CLASS_ALREADY_EXISTS);
    return 0;
  }
  // Atoms given back by UnregisterClass first, then new ones.
  ATOM atom = 0;
  if (!r.freed.empty()) {
    atom = *r.freed.begin();
    r.freed.erase(r.freed.begin());
  } else if (r.next <= 0xFFFF) {
    atom = static_cast<ATOM>(r.next++);
  } else {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return 0;
  }
  ClassEntry entry;
  entry.description = *windowClass;
  entry.name = std::make_unique<std::string>(name);
  entry.description.lpszClassName = entry.name->c_str();
  entry.description.lpszMenuName = nullptr;
  entry.atom = atom;
  r.classes.emplace(name, std::move(entry));
  return atom;
}

BOOL GetClassInfoA(HINSTANCE, LPCSTR className, LPWNDCLASSA windowClass) {
  Registry& r = Classes();
  std::lock_guard<std::mutex> guard(r.lock);
  auto it = className != nullptr ? r.classes.find(className) : r.classes.end();
  if (it == r.classes.end() || windowClass == nullptr) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  *windowClass = it->second.description;
  return TRUE;
}

BOOL UnregisterClassA(LPCSTR className, HINSTANCE) {
  Registry& r = Classes();
  std::lock_guard<std::mutex> guard(r.lock);
  auto it = className != nullptr ? r.classes.find(className) : r.classes.end();
  if (it == r.classes.end()) {
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return FALSE;
  }
  r.freed.insert(it->second.atom);
  r.classes.erase(it);
  return TRUE;
}

LRESULT CallWindowProcA(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return proc != nullptr ? proc(window, message, wParam, lParam) : 0;
}

namespace qz {

WNDPROC ExchangeWindowProcedure(HWND window, WNDPROC procedure) {
  win::WindowSystem& s = win::System();
  std::lock_guard<std::mutex> guard(s.lock);
  win::WindowRecord* w = win::FindWindowLocked(window);
  if (w == nullptr) return nullptr;
  WNDPROC old = w->proc;
  w->proc = procedure;
  return old;
}

}  // namespace qz
