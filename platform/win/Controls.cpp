#include "platform/win/Controls.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/win/Window.h"

namespace {

struct ControlState {
  int check = BST_UNCHECKED;
  std::vector<std::string> items;
  int selection = CB_ERR;
};

struct Controls {
  std::mutex lock;
  std::map<HWND, ControlState> states;
};

Controls& Table() {
  static Controls* table = new Controls;
  return *table;
}

// Runs f on the control's state under the lock; the result of f is the answer.
template <typename F>
LRESULT WithState(HWND window, F f) {
  Controls& t = Table();
  std::lock_guard<std::mutex> guard(t.lock);
  return f(t.states[window]);
}

bool IsClickable(HWND button) {
  return IsWindowVisible(button) && (GetWindowStyle(button) & WS_DISABLED) == 0;
}

void NotifyParent(HWND control, WORD code) {
  HWND parent = GetParent(control);
  if (parent == nullptr) return;
  SendMessageA(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), code), reinterpret_cast<LPARAM>(control));
}

void ClearRadioSiblings(HWND button) {
  HWND parent = GetParent(button);
  std::vector<HWND> siblings;
  {
    Controls& t = Table();
    std::lock_guard<std::mutex> guard(t.lock);
    for (auto& entry : t.states) {
      if (entry.first != button) siblings.push_back(entry.first);
    }
  }
  for (HWND other : siblings) {
    if (GetParent(other) != parent) continue;
    char name[16];
    GetClassNameA(other, name, sizeof name);
    if (std::strcmp(name, "Button") != 0 || (GetWindowStyle(other) & BS_TYPEMASK) != BS_AUTORADIOBUTTON) continue;
    SendMessageA(other, BM_SETCHECK, BST_UNCHECKED, 0);
  }
}

LRESULT CALLBACK ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case BM_GETCHECK:
      return WithState(window, [](ControlState& c) { return static_cast<LRESULT>(c.check); });
    case BM_SETCHECK:
      return WithState(window, [wParam](ControlState& c) {
        c.check = static_cast<int>(wParam);
        return static_cast<LRESULT>(0);
      });
    case BM_CLICK: {
      if (!IsClickable(window)) return 0;
      DWORD type = static_cast<DWORD>(GetWindowStyle(window)) & BS_TYPEMASK;
      if (type == BS_AUTOCHECKBOX) {
        WithState(window, [](ControlState& c) {
          c.check = c.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
          return static_cast<LRESULT>(0);
        });
      } else if (type == BS_AUTORADIOBUTTON) {
        ClearRadioSiblings(window);
        SendMessageA(window, BM_SETCHECK, BST_CHECKED, 0);
      }
      NotifyParent(window, BN_CLICKED);
      return 0;
    }
    case WM_NCDESTROY: {
      Controls& t = Table();
      std::lock_guard<std::mutex> guard(t.lock);
      t.states.erase(window);
      return 0;
    }
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

LRESULT CALLBACK ComboBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const char* text = reinterpret_cast<const char*>(lParam);
  int index = static_cast<int>(static_cast<INT_PTR>(wParam));
  switch (message) {
    case CB_ADDSTRING:
      return WithState(window, [text](ControlState& c) {
        c.items.push_back(text != nullptr ? text : "");
        return static_cast<LRESULT>(c.items.size() - 1);
      });
    case CB_INSERTSTRING:
      return WithState(window, [text, index](ControlState& c) {
        if (index > static_cast<int>(c.items.size())) return static_cast<LRESULT>(CB_ERR);
        size_t at = index < 0 ? c.items.size() : static_cast<size_t>(index);
        c.items.insert(c.items.begin() + static_cast<std::ptrdiff_t>(at), text != nullptr ? text : "");
        if (c.selection >= static_cast<int>(at)) ++c.selection;
        return static_cast<LRESULT>(at);
      });
    case CB_DELETESTRING:
      return WithState(window, [index](ControlState& c) {
        if (index < 0 || index >= static_cast<int>(c.items.size())) return static_cast<LRESULT>(CB_ERR);
        c.items.erase(c.items.begin() + index);
        if (c.selection == index) c.selection = CB_ERR;
        else if (c.selection > index) --c.selection;
        return static_cast<LRESULT>(c.items.size());
      });
    case CB_RESETCONTENT:
      WithState(window, [](ControlState& c) {
        c.items.clear();
        c.selection = CB_ERR;
        return static_cast<LRESULT>(0);
      });
      SetWindowTextA(window, "");
      return 0;
    case CB_GETCOUNT:
      return WithState(window, [](ControlState& c) { return static_cast<LRESULT>(c.items.size()); });
    case CB_GETCURSEL:
      return WithState(window, [](ControlState& c) { return static_cast<LRESULT>(c.selection); });
    case CB_SETCURSEL: {
      std::string shown;
      LRESULT result = WithState(window, [index, &shown](ControlState& c) {
        if (index < 0 || index >= static_cast<int>(c.items.size())) {
          c.selection = CB_ERR;
          return static_cast<LRESULT>(CB_ERR);
        }
        c.selection = index;
        shown = c.items[static_cast<size_t>(index)];
        return static_cast<LRESULT>(index);
      });
      // The shown text follows the selection, as in a drop-down list.
      SetWindowTextA(window, shown.c_str());
      return result;
    }
    case CB_GETLBTEXTLEN:
      return WithState(window, [index](ControlState& c) {
        if (index < 0 || index >= static_cast<int>(c.items.size())) return static_cast<LRESULT>(CB_ERR);
        return static_cast<LRESULT>(c.items[static_cast<size_t>(index)].size());
      });
    case CB_GETLBTEXT: {
      char* out = reinterpret_cast<char*>(lParam);
      return WithState(window, [index, out](ControlState& c) {
        if (index < 0 || index >= static_cast<int>(c.items.size()) || out == nullptr) {
          return static_cast<LRESULT>(CB_ERR);
        }
        const std::string& item = c.items[static_cast<size_t>(index)];
        std::memcpy(out, item.c_str(), item.size() + 1);  // the caller sized it by CB_GETLBTEXTLEN
        return static_cast<LRESULT>(item.size());
      });
    }
    case WM_NCDESTROY: {
      Controls& t = Table();
      std::lock_guard<std::mutex> guard(t.lock);
      t.states.erase(window);
      return 0;
    }
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

LRESULT CALLBACK PlainControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

namespace qz {

HWND CreateControlWindow(LPCSTR className, LPCSTR text, DWORD style, const RECT& rect, HWND parent, int id) {
  if (className == nullptr) return nullptr;
  WNDPROC proc = nullptr;
  if (std::strcmp(className, "Button") == 0) proc = &ButtonProc;
  else if (std::strcmp(className, "ComboBox") == 0) proc = &ComboBoxProc;
  else if (std::strcmp(className, "Edit") == 0 || std::strcmp(className, "Static") == 0) proc = &PlainControlProc;
  if (proc == nullptr) return nullptr;
  HWND window = CreateWindowObject(proc, className, text, style | WS_CHILD, 0, rect, parent);
  if (window == nullptr) return nullptr;
  SetDlgCtrlID(window, id);
  if (proc != &PlainControlProc) {
    Controls& t = Table();
    std::lock_guard<std::mutex> guard(t.lock);
    t.states[window] = ControlState();
  }
  return window;
}

}  // namespace qz
