/*
 * Gives buttons and combo boxes their behaviour, as window procedures over one process-wide table
 * of state keyed by window handle. CreateControlWindow picks the procedure by class name, makes
 * the window and sets its id; from then on messages drive ButtonProc and ComboBoxProc, which reach
 * the state through WithState. Callbacks given to WithState run under the table's lock, so sending
 * messages and setting window text wait until the callback has returned. WM_NCDESTROY ends a
 * control's state.
 */
#include "platform/win/Controls.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win/ControlStates.h"
#include "platform/win/Window.h"
#include "platform/win/WindowClass.h"

namespace {

struct ControlState {
  int check = BST_UNCHECKED;
  std::vector<std::string> items;
  // Runs parallel to items: both grow and shrink at the same index, so an index checked against
  // one is valid for the other.
  std::vector<LRESULT> data;  // one value per item
  // Index into items, or CB_ERR (-1) when nothing is selected.
  int selection = CB_ERR;

  // The caller must pass a position from 0 to items.size(). The selection stays on the same item:
  // with item 2 selected, inserting at 1 moves it to 3, inserting at 3 leaves it. CB_ERR is below
  // every position, so it is not shifted.
  LRESULT Insert(size_t at, const char* text) {
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), text != nullptr ? text : "");
    data.insert(data.begin() + static_cast<std::ptrdiff_t>(at), 0);
    if (selection >= static_cast<int>(at)) ++selection;
    return static_cast<LRESULT>(at);
  }
};

// Case aside, as the sorted list compares.
bool LessNoCase(const std::string& a, const std::string& b) {
  // Folds only A to Z. Bytes compare as unsigned, so those from 0x80 up sort after ASCII instead
  // of before it, as a signed char would.
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return static_cast<unsigned char>(lower(x)) < static_cast<unsigned char>(lower(y));
  });
}

// Allocated once and not freed, so windows destroyed during static destruction still find a live
// table.
qz::ControlStates<ControlState>& Table() {
  static auto* table = new qz::ControlStates<ControlState>;
  return *table;
}

// The lock is not recursive: f must not send messages or call anything else that comes back to
// this table, or the thread blocks on itself.
template <typename F>
LRESULT WithState(HWND window, F f) {
  return Table().With(window, f);
}

bool IsClickable(HWND button) {
  return IsWindowVisible(button) && (GetWindowStyle(button) & WS_DISABLED) == 0;
}

// SendMessageA returns after the parent has handled the command, and that handler may have
// destroyed the control. Callers should do nothing more with the control afterwards.
void NotifyParent(HWND control, WORD code) {
  HWND parent = GetParent(control);
  if (parent == nullptr) return;
  SendMessageA(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), code), reinterpret_cast<LPARAM>(control));
}

// The list of handles is a copy, so the lock is free again when the messages go out; each
// BM_SETCHECK takes it anew in the sibling's procedure.
void ClearRadioSiblings(HWND button) {
  HWND parent = GetParent(button);
  const std::vector<HWND> siblings = Table().OthersThan(button);
  for (HWND other : siblings) {
    if (GetParent(other) != parent) continue;
    char name[16];
    GetClassNameA(other, name, sizeof name);
    // The table holds combo boxes too, whose low style bits mean something else, so the class is
    // compared before the button type.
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
      // The type is a number in the low four bits, not a set of flags: style 0x50000003 (child,
      // visible) gives 3, BS_AUTOCHECKBOX. It has to be compared whole.
      DWORD type = static_cast<DWORD>(GetWindowStyle(window)) & BS_TYPEMASK;
      if (type == BS_GROUPBOX) return 0;
      if (type == BS_AUTOCHECKBOX) {
        WithState(window, [](ControlState& c) {
          c.check = c.check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
          return static_cast<LRESULT>(0);
        });
      } else if (type == BS_AUTORADIOBUTTON) {
        // The siblings are cleared, then this button is set, and the parent hears last, so its
        // handler reads the finished group.
        ClearRadioSiblings(window);
        SendMessageA(window, BM_SETCHECK, BST_CHECKED, 0);
      }
      // Push buttons and the non-automatic check and radio buttons arrive here with their check
      // unchanged; changing it is left to the parent.
      NotifyParent(window, BN_CLICKED);
      return 0;
    }
    case WM_NCDESTROY:
      // Without this the entry would outlive the window, and OthersThan would go on listing a dead
      // handle.
      Table().Forget(window);
      return 0;
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

LRESULT CALLBACK ComboBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const char* text = reinterpret_cast<const char*>(lParam);
  // The cast through INT_PTR keeps the sign, so an index passed as -1 arrives as -1 and not as a
  // large number.
  int index = static_cast<int>(static_cast<INT_PTR>(wParam));
  switch (message) {
    case CB_ADDSTRING: {
      const bool sorted = (static_cast<DWORD>(GetWindowStyle(window)) & CBS_SORT) != 0;
      return WithState(window, [text, sorted](ControlState& c) {
        size_t at = c.items.size();
        if (sorted) {
          const std::string item = text != nullptr ? text : "";
          // upper_bound gives the place after equal items: adding "APPLE" to "apple", "Pear"
          // yields 1. The search relies on the list already being in this order.
          at = static_cast<size_t>(std::upper_bound(c.items.begin(), c.items.end(), item, LessNoCase) - c.items.begin());
        }
        return c.Insert(at, text);
      });
    }
    case CB_INSERTSTRING:
      return WithState(window, [text, index](ControlState& c) {
        // An index equal to the count appends, as does a negative one; only a larger index is
        // refused.
        if (index > static_cast<int>(c.items.size())) return static_cast<LRESULT>(CB_ERR);
        return c.Insert(index < 0 ? c.items.size() : static_cast<size_t>(index), text);
      });
    case CB_GETITEMDATA:
      return WithState(window, [index](ControlState& c) {
        if (index < 0 || index >= static_cast<int>(c.data.size())) return static_cast<LRESULT>(CB_ERR);
        return c.data[static_cast<size_t>(index)];
      });
    case CB_SETITEMDATA:
      return WithState(window, [index, lParam](ControlState& c) {
        if (index < 0 || index >= static_cast<int>(c.data.size())) return static_cast<LRESULT>(CB_ERR);
        c.data[static_cast<size_t>(index)] = lParam;
        return static_cast<LRESULT>(0);
      });
    case CB_DELETESTRING:
      return WithState(window, [index](ControlState& c) {
        if (index < 0 || index >= static_cast<int>(c.items.size())) return static_cast<LRESULT>(CB_ERR);
        c.items.erase(c.items.begin() + index);
        c.data.erase(c.data.begin() + index);
        // Deleting item 1 while 3 is selected moves the selection to 2; deleting the selected item
        // leaves none.
        if (c.selection == index) c.selection = CB_ERR;
        else if (c.selection > index) --c.selection;
        return static_cast<LRESULT>(c.items.size());
      });
    case CB_RESETCONTENT:
      WithState(window, [](ControlState& c) {
        c.items.clear();
        c.data.clear();
        c.selection = CB_ERR;
        return static_cast<LRESULT>(0);
      });
      // Done after the callback, so the table's lock is not held while the text changes.
      SetWindowTextA(window, "");
      return 0;
    case CB_GETCOUNT:
      return WithState(window, [](ControlState& c) { return static_cast<LRESULT>(c.items.size()); });
    case CB_GETCURSEL:
      return WithState(window, [](ControlState& c) { return static_cast<LRESULT>(c.selection); });
    case CB_SETCURSEL: {
      // Stays empty when the index is out of range, so passing -1 clears both the selection and
      // the shown text.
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
        // The terminator is not counted: "Pear" gives 4, while CB_GETLBTEXT writes 5 bytes.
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
    case WM_NCDESTROY:
      Table().Forget(window);
      return 0;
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
  // The names are compared with case. A class not matched above is still accepted when it has a
  // registered procedure.
  if (proc == nullptr && ClassProcedure(className) == nullptr) return nullptr;
  // A class with a procedure of its own (the edit, the combo box, the scroll
  // controls) is made as CreateWindow makes it, with WM_CREATE.
  if (WNDPROC registered = ClassProcedure(className); registered != nullptr && registered != proc) {
    // A registered procedure takes precedence over the one chosen by name.
    HWND window = CreateWindowObject(registered, className, text, style | WS_CHILD, 0, rect, parent);
    if (window == nullptr) return nullptr;
    // The id is set before WM_CREATE, so the handler can already read it.
    SetDlgCtrlID(window, id);
    CREATESTRUCTA cs{};
    cs.hMenu = reinterpret_cast<HMENU>(static_cast<INT_PTR>(id));
    cs.hwndParent = parent;
    cs.x = rect.left;
    cs.y = rect.top;
    // The rectangle's edges become a size: left 10 and right 110 give cx 100.
    cs.cx = rect.right - rect.left;
    cs.cy = rect.bottom - rect.top;
    cs.style = static_cast<LONG>(style | WS_CHILD);
    cs.lpszName = text;
    cs.lpszClass = className;
    // A handler refuses creation by answering -1; the window is then destroyed and the caller gets
    // null.
    if (SendMessageA(window, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
      DestroyWindow(window);
      return nullptr;
    }
    return window;
  }
  HWND window = CreateWindowObject(proc, className, text, style | WS_CHILD, 0, rect, parent);
  if (window == nullptr) return nullptr;
  SetDlgCtrlID(window, id);
  if (proc != &PlainControlProc) {
    // Starts from a fresh state and enters the control in the table before its first message, so
    // OthersThan lists it from the start. Plain controls keep no state and get no entry.
    Table().With(window, [](ControlState& c) {
      c = ControlState();
      return LRESULT(0);
    });
  }
  return window;
}

// State is found by the window in each message, so a procedure that forwards here gets an entry
// with its first list message. It must forward WM_NCDESTROY as well, or the entry stays.
WNDPROC ComboBoxListProcedure() { return &ComboBoxProc; }
WNDPROC ButtonProcedure() { return &ButtonProc; }
WNDPROC StaticProcedure() { return &PlainControlProc; }

}  // namespace qz
