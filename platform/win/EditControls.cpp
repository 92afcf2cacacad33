/*
 * Implements single-line edit controls and combo boxes as window procedures, with a caret position
 * and a clipboard kept in the process. The text itself lives in the window; selection, limit and
 * drop-down state live in one locked table by window handle. Typing, pasting and deleting meet in
 * ReplaceSelection, which stores the new text, moves the caret and then notifies the parent. A
 * combo box with a text field owns a child edit, turns that edit's notifications into its own and
 * leaves the item list to a separate list procedure.
 */
#include "platform/win/EditControls.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "platform/win/CRuntime.h"
#include "platform/win/CodePage.h"
#include "platform/win/Input.h"
#include "platform/win/Window.h"
#include "platform/win/WindowClass.h"

namespace {

// Marks the edit a combo box makes for itself; EditOf and InCombo recognise it by this id.
constexpr int kComboEditId = 1001;

// Positions are byte offsets into the window text, not character counts, and the limit is in bytes
// too.
struct EditState {
  int anchor = 0;  // the selection runs from anchor to caret
  int caret = 0;
  bool modified = false;
  int limit = 0x7FFE;
  int pendingLead = -1;  // the lead byte of a double-byte character typed in two WM_CHARs
};

struct ComboState {
  bool dropped = false;
  int droppedWidth = 0;
  int quiet = 0;  // set while the combo box writes its edit's text itself
};

// The lock covers all the fields and is held only while they are copied or changed, never while a
// message is sent, because handlers come back into these functions.
struct States {
  std::mutex lock;
  std::map<HWND, EditState> edits;
  std::map<HWND, ComboState> combos;
  std::string clipboard;
  // One caret position shared by all windows, so an edit sets it again when it gains the focus.
  POINT caret{0, 0};
};

States& TheStates() {
  static States* states = new States;
  return *states;
}

EditState GetEdit(HWND window) {
  States& s = TheStates();
  std::lock_guard<std::mutex> guard(s.lock);
  // Hands out a copy, and a window without an entry gets a default one. Changes count only once
  // PutEdit writes them back.
  return s.edits[window];
}

void PutEdit(HWND window, const EditState& state) {
  States& s = TheStates();
  std::lock_guard<std::mutex> guard(s.lock);
  s.edits[window] = state;
}

// A lead byte at the very end of the text has no partner and counts as a character of its own. The
// index must lie inside the text.
bool IsLead(const std::string& text, int i) {
  return qz::IsCp949LeadByte(static_cast<unsigned char>(text[static_cast<size_t>(i)])) &&
         i + 1 < static_cast<int>(text.size());
}

// The character boundaries of the text: 0, ..., size.
std::vector<int> Boundaries(const std::string& text) {
  // Walks from the start because a trail byte can look like a lead byte or a letter, so no
  // position can be judged alone. A double-byte character followed by one letter gives 0, 2, 3.
  std::vector<int> b{0};
  for (int i = 0; i < static_cast<int>(text.size());) {
    i += IsLead(text, i) ? 2 : 1;
    b.push_back(i);
  }
  return b;
}

// Clamps a position to the text and moves it back to the start of the character it falls in. With
// boundaries 0, 2, 3, position 1 becomes 0 and position 9 becomes 3.
int Snap(const std::string& text, int pos) {
  pos = std::min(std::max(pos, 0), static_cast<int>(text.size()));
  int at = 0;
  for (int b : Boundaries(text)) {
    if (b > pos) break;
    at = b;
  }
  return at;
}

// Uses fixed widths of 6 pixels for a single byte and 12 for a double-byte character, so one of
// each ends at 18. CharAtPixel must use the same widths.
int PixelOf(const std::string& text, int pos) {
  int x = 0;
  for (int i = 0; i < pos && i < static_cast<int>(text.size());) {
    const bool wide = IsLead(text, i);
    x += wide ? 12 : 6;
    i += wide ? 2 : 1;
  }
  return x;
}

int CharAtPixel(const std::string& text, int x) {
  int left = 0;
  for (int i = 0; i < static_cast<int>(text.size());) {
    const bool wide = IsLead(text, i);
    const int w = wide ? 12 : 6;
    // The left half of a character gives the position before it and the right half the one after:
    // on a first letter 6 pixels wide, x = 2 gives 0 and x = 3 gives 1.
    if (x < left + w / 2) return i;
    left += w;
    i += wide ? 2 : 1;
  }
  return static_cast<int>(text.size());
}

int Previous(const std::string& text, int pos) {
  int before = 0;
  for (int b : Boundaries(text)) {
    if (b >= pos) break;
    before = b;
  }
  return before;
}

int Next(const std::string& text, int pos) {
  for (int b : Boundaries(text)) {
    if (b > pos) return b;
  }
  return static_cast<int>(text.size());
}

// The parent handles the message before this returns, so text and state have to be stored before a
// change is announced.
void Notify(HWND control, int code) {
  HWND parent = GetParent(control);
  if (parent == nullptr) return;
  SendMessageA(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), code), reinterpret_cast<LPARAM>(control));
}

std::string CaseFor(HWND window, std::string text) {
  const DWORD style = static_cast<DWORD>(GetWindowStyle(window));
  for (size_t i = 0; i < text.size(); ++i) {
    if (qz::IsCp949LeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) {
      // Skips the trail byte, which may have the value of an ASCII letter; changing its case would
      // turn the character into another.
      ++i;
      continue;
    }
    char& c = text[i];
    if ((style & ES_LOWERCASE) && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if ((style & ES_UPPERCASE) && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

void MoveCaret(HWND window, const std::string& text, const EditState& e) {
  // PutEdit takes the lock itself, so it has to finish before the guard below; the mutex is not
  // recursive.
  PutEdit(window, e);
  States& s = TheStates();
  std::lock_guard<std::mutex> guard(s.lock);
  s.caret = POINT{PixelOf(text, e.caret), 0};
}

// Stores the text without the edit's own WM_SETTEXT handling.
void Store(HWND window, const std::string& text) {
  DefWindowProcA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// Replaces the selection by what (already in the edit's case); tells the parent.
void ReplaceSelection(HWND window, const std::string& what, bool byUser) {
  // Read-only stops the user's changes only; EM_REPLACESEL passes byUser as false and still
  // writes.
  if (byUser && (GetWindowStyle(window) & ES_READONLY)) return;
  std::string text = qz::WindowText(window);
  EditState e = GetEdit(window);
  int from = Snap(text, std::min(e.anchor, e.caret));
  int to = Snap(text, std::max(e.anchor, e.caret));
  std::string insert = what;
  // The selected bytes are about to go, so they count as free: with a limit of 10 and 8 bytes of
  // text, 3 of them selected, there is room for 5.
  const int room = e.limit - static_cast<int>(text.size() - static_cast<size_t>(to - from));
  if (static_cast<int>(insert.size()) > room) {
    // Text set by WM_SETTEXT is not held to the limit, so room can be negative and is raised to 0.
    // Snap keeps the cut from splitting a character: 3 bytes of room take one double-byte
    // character, not one and a half.
    insert.resize(static_cast<size_t>(Snap(insert, std::max(room, 0))));
    Notify(window, EN_MAXTEXT);
  }
  // Nothing goes in and nothing comes out, so the parent hears no change and the modified flag
  // stays.
  if (insert.empty() && from == to) return;
  text = text.substr(0, static_cast<size_t>(from)) + insert + text.substr(static_cast<size_t>(to));
  Store(window, text);
  e.anchor = e.caret = from + static_cast<int>(insert.size());
  e.modified = true;
  MoveCaret(window, text, e);
  Notify(window, EN_UPDATE);
  Notify(window, EN_CHANGE);
}

void Copy(HWND window) {
  const std::string text = qz::WindowText(window);
  EditState e = GetEdit(window);
  const int from = Snap(text, std::min(e.anchor, e.caret));
  const int to = Snap(text, std::max(e.anchor, e.caret));
  // An empty selection leaves the clipboard as it was.
  if (from == to) return;
  qz::SetClipboardText(text.substr(static_cast<size_t>(from), static_cast<size_t>(to - from)));
}

// Needs both the parent's class and the id, since an edit elsewhere could have the same id.
bool InCombo(HWND window) {
  HWND parent = GetParent(window);
  char name[16] = "";
  if (parent != nullptr) GetClassNameA(parent, name, sizeof name);
  return std::strcmp(name, "ComboBox") == 0 && GetDlgCtrlID(window) == kComboEditId;
}

LRESULT CALLBACK EditProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      PutEdit(window, EditState());
      // The text given at creation has not been through WM_SETTEXT, so the case style is applied
      // here.
      Store(window, CaseFor(window, qz::WindowText(window)));
      return 0;
    case WM_SETTEXT: {
      const char* text = reinterpret_cast<const char*>(lParam);
      const std::string stored = CaseFor(window, text != nullptr ? text : "");
      Store(window, stored);
      EditState e = GetEdit(window);
      // Text set by the program puts the caret at the start and counts as unmodified, but the
      // parent is still notified.
      e.anchor = e.caret = 0;
      e.modified = false;
      MoveCaret(window, stored, e);
      Notify(window, EN_UPDATE);
      Notify(window, EN_CHANGE);
      return TRUE;
    }
    case WM_CHAR: {
      EditState e = GetEdit(window);
      const unsigned char c = static_cast<unsigned char>(wParam);
      if (e.pendingLead >= 0) {
        std::string pair{static_cast<char>(e.pendingLead), static_cast<char>(c)};
        e.pendingLead = -1;
        // Stored before the insertion, because ReplaceSelection reads the state afresh and would
        // otherwise write the pending lead byte back.
        PutEdit(window, e);
        ReplaceSelection(window, pair, true);
        return 0;
      }
      switch (c) {
        case 1:  // Control+A
          e.anchor = 0;
          e.caret = static_cast<int>(qz::WindowText(window).size());
          MoveCaret(window, qz::WindowText(window), e);
          return 0;
        case 3: Copy(window); return 0;
        case 0x16: SendMessageA(window, WM_PASTE, 0, 0); return 0;
        case 0x18: SendMessageA(window, WM_CUT, 0, 0); return 0;
        case VK_BACK: {
          // Tested before the selection is widened, or the key would leave a read-only edit with a
          // changed selection.
          if (GetWindowStyle(window) & ES_READONLY) return 0;
          if (e.anchor == e.caret) {
            const std::string text = qz::WindowText(window);
            // With nothing selected, Backspace selects the character before the caret and deletes
            // that. At the start both ends are 0 and nothing happens.
            e.anchor = Previous(text, Snap(text, e.caret));
            PutEdit(window, e);
          }
          ReplaceSelection(window, "", true);
          return 0;
        }
        default: break;
      }
      if (c < 0x20 || c == 0x7F) return 0;  // Enter, Tab and Escape type nothing in a single-line edit
      if ((GetWindowStyle(window) & ES_NUMBER) && (c < '0' || c > '9')) return 0;
      if (qz::IsCp949LeadByte(c)) {
        // Held back until the next WM_CHAR brings the second byte, so the text never contains half
        // a character in between.
        e.pendingLead = c;
        PutEdit(window, e);
        return 0;
      }
      ReplaceSelection(window, CaseFor(window, std::string(1, static_cast<char>(c))), true);
      return 0;
    }
    case WM_KEYDOWN: {
      const std::string text = qz::WindowText(window);
      EditState e = GetEdit(window);
      // The stored offsets are fitted to the present text before a key moves them.
      e.caret = Snap(text, e.caret);
      e.anchor = Snap(text, e.anchor);
      const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
      int to;
      switch (wParam) {
        case VK_LEFT:
          // Without Shift, an arrow key first collapses a selection to the end on its side: from 2
          // to 5, Left goes to 2 and Right to 5.
          to = (!shift && e.anchor != e.caret) ? std::min(e.anchor, e.caret) : Previous(text, e.caret);
          break;
        case VK_RIGHT:
          to = (!shift && e.anchor != e.caret) ? std::max(e.anchor, e.caret) : Next(text, e.caret);
          break;
        case VK_HOME: to = 0; break;
        case VK_END: to = static_cast<int>(text.size()); break;
        case VK_DELETE:
          if (GetWindowStyle(window) & ES_READONLY) return 0;
          if (e.anchor == e.caret) {
            // The mirror of Backspace: the caret moves over the next character to select it. At
            // the end of the text it cannot move, so nothing is deleted.
            e.caret = Next(text, e.caret);
            PutEdit(window, e);
          }
          ReplaceSelection(window, "", true);
          return 0;
        case VK_UP:
        case VK_DOWN:
          // The up and down keys of a combo box's edit belong to its list, so the combo box
          // handles them.
          if (InCombo(window)) return SendMessageA(GetParent(window), WM_KEYDOWN, wParam, lParam);
          return 0;
        default:
          return DefWindowProcA(window, message, wParam, lParam);
      }
      e.caret = to;
      // With Shift the anchor stays behind, which extends or shrinks the selection.
      if (!shift) e.anchor = to;
      MoveCaret(window, text, e);
      return 0;
    }
    case WM_LBUTTONDOWN: {
      // Comes before the text is read, because the focus notification lets the parent change it.
      SetFocus(window);
      const std::string text = qz::WindowText(window);
      EditState e = GetEdit(window);
      // The signed cast keeps a point left of the window negative, which gives position 0 instead
      // of the end.
      e.anchor = e.caret = CharAtPixel(text, static_cast<short>(LOWORD(lParam)));
      MoveCaret(window, text, e);
      return 0;
    }
    case WM_COPY: Copy(window); return 0;
    case WM_CUT:
      Copy(window);
      ReplaceSelection(window, "", true);
      return 0;
    case WM_CLEAR: ReplaceSelection(window, "", true); return 0;
    case WM_PASTE: ReplaceSelection(window, CaseFor(window, qz::GetClipboardText()), true); return 0;
    case EM_REPLACESEL: {
      const char* text = reinterpret_cast<const char*>(lParam);
      ReplaceSelection(window, CaseFor(window, text != nullptr ? text : ""), false);
      return 0;
    }
    case EM_GETSEL: {
      const std::string text = qz::WindowText(window);
      const EditState e = GetEdit(window);
      const int from = Snap(text, std::min(e.anchor, e.caret));
      const int to = Snap(text, std::max(e.anchor, e.caret));
      if (wParam != 0) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(from);
      if (lParam != 0) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(to);
      // The result has 16 bits for each end; beyond 65535 it is -1 and only the pointers carry the
      // positions.
      return (from > 0xFFFF || to > 0xFFFF) ? -1 : static_cast<LRESULT>(MAKELONG(from, to));
    }
    case EM_SETSEL: {
      const std::string text = qz::WindowText(window);
      EditState e = GetEdit(window);
      int from = static_cast<int>(static_cast<INT_PTR>(wParam));
      int to = static_cast<int>(lParam);
      if (from == -1) {
        e.anchor = e.caret = Snap(text, e.caret);  // no selection; the caret stays
      } else {
        const int size = static_cast<int>(text.size());
        // A negative end means the end of the text, so 0 and -1 select everything.
        if (to < 0 || to > size) to = size;
        from = std::min(std::max(from, 0), size);
        // The ends may come in either order and the caret takes the higher one: 5 and 2 give
        // anchor 2 and caret 5.
        e.anchor = Snap(text, std::min(from, to));
        e.caret = Snap(text, std::max(from, to));
      }
      MoveCaret(window, text, e);
      return 0;
    }
    case EM_CHARFROMPOS: {
      const std::string text = qz::WindowText(window);
      return static_cast<LRESULT>(MAKELONG(CharAtPixel(text, static_cast<short>(LOWORD(lParam))), 0));
    }
    case EM_POSFROMCHAR: {
      const std::string text = qz::WindowText(window);
      const int at = static_cast<int>(wParam);
      if (at < 0 || at > static_cast<int>(text.size())) return -1;
      return static_cast<LRESULT>(MAKELONG(PixelOf(text, at), 0));
    }
    case EM_GETMODIFY: return GetEdit(window).modified ? TRUE : FALSE;
    case EM_SETMODIFY: {
      EditState e = GetEdit(window);
      e.modified = wParam != 0;
      PutEdit(window, e);
      return 0;
    }
    case EM_LIMITTEXT: {
      EditState e = GetEdit(window);
      // 0 lifts the limit to the largest value used here; the cap keeps larger requests within an
      // int.
      e.limit = wParam == 0 ? 0x7FFFFFFE : static_cast<int>(std::min<WPARAM>(wParam, 0x7FFFFFFE));
      PutEdit(window, e);
      return 0;
    }
    case EM_SCROLLCARET: return TRUE;  // the whole text is always in view
    case EM_GETLINECOUNT: return 1;
    case WM_GETDLGCODE: {
      LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
      if ((GetWindowStyle(window) & (ES_MULTILINE | ES_WANTRETURN)) == (ES_MULTILINE | ES_WANTRETURN)) {
        code |= DLGC_WANTALLKEYS;
      }
      return code;
    }
    case WM_SETFOCUS: {
      MoveCaret(window, qz::WindowText(window), GetEdit(window));
      Notify(window, EN_SETFOCUS);
      return 0;
    }
    case WM_KILLFOCUS: Notify(window, EN_KILLFOCUS); return 0;
    case WM_NCDESTROY: {
      States& s = TheStates();
      std::lock_guard<std::mutex> guard(s.lock);
      // Dropped so that a later window with the same handle does not inherit the state.
      s.edits.erase(window);
      return 0;
    }
    default: return DefWindowProcA(window, message, wParam, lParam);
  }
}

HWND EditOf(HWND combo) {
  // Looks at the first child only; a combo box without a text field gives null, which callers must
  // test.
  HWND child = GetWindow(combo, GW_CHILD);
  return child != nullptr && GetDlgCtrlID(child) == kComboEditId ? child : nullptr;
}

ComboState GetCombo(HWND window) {
  States& s = TheStates();
  std::lock_guard<std::mutex> guard(s.lock);
  return s.combos[window];
}

void PutCombo(HWND window, const ComboState& state) {
  States& s = TheStates();
  std::lock_guard<std::mutex> guard(s.lock);
  s.combos[window] = state;
}

int FindItem(HWND combo, int start, const char* text, bool exact) {
  const int count = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
  if (text == nullptr || count <= 0) return CB_ERR;
  const size_t length = std::strlen(text);
  // A start outside the list means a search from the top.
  if (start < -1 || start >= count) start = -1;
  for (int k = 1; k <= count; ++k) {
    // Begins after the start and wraps round, so the start item is tried last: with 3 items, start
    // 1 tries 2, 0, 1 and start -1 tries 0, 1, 2.
    const int i = (start + k) % count;
    const int n = static_cast<int>(SendMessageA(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0));
    // One byte more than the text, for the terminator that CB_GETLBTEXT writes; the resize below
    // takes it off again.
    std::string item(static_cast<size_t>(std::max(n, 0)) + 1, '\0');
    SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item.data()));
    item.resize(static_cast<size_t>(std::max(n, 0)));
    if (exact ? item.size() == length && _strnicmp(item.c_str(), text, length) == 0
              : item.size() >= length && _strnicmp(item.c_str(), text, length) == 0) {
      return i;
    }
  }
  return CB_ERR;
}

LRESULT CALLBACK ComboBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WNDPROC list = qz::ComboBoxListProcedure();
  switch (message) {
    case WM_CREATE: {
      PutCombo(window, ComboState());
      const DWORD type = static_cast<DWORD>(GetWindowStyle(window)) & 3u;
      // Only these two types have a text field; a drop-down list works without the child edit.
      if (type == CBS_SIMPLE || type == CBS_DROPDOWN) {
        RECT r;
        GetClientRect(window, &r);
        HWND edit = qz::CreateWindowObject(&EditProc, "Edit", qz::WindowText(window).c_str(),
                                           WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, r, window);
        if (edit == nullptr) return -1;
        qz::SetDlgCtrlID(edit, kComboEditId);
        SendMessageA(edit, WM_CREATE, 0, 0);
      }
      return 0;
    }
    case WM_SETTEXT: {
      DefWindowProcA(window, WM_SETTEXT, wParam, lParam);
      if (HWND edit = EditOf(window)) {
        ComboState c = GetCombo(window);
        // The edit reports this change like typing, so the count keeps WM_COMMAND from passing it
        // to the parent as the user's edit.
        ++c.quiet;
        PutCombo(window, c);
        SendMessageA(edit, WM_SETTEXT, 0, lParam);
        // Read again, because the messages sent meanwhile may have changed the state.
        c = GetCombo(window);
        --c.quiet;
        PutCombo(window, c);
      }
      return TRUE;
    }
    case WM_COMMAND: {
      HWND edit = EditOf(window);
      if (edit == nullptr || reinterpret_cast<HWND>(lParam) != edit) return 0;
      switch (HIWORD(wParam)) {
        case EN_CHANGE:
          // Keeps the combo box's own text equal to the edit's. Store goes past this procedure's
          // WM_SETTEXT, which would write the edit again and bring another EN_CHANGE.
          Store(window, qz::WindowText(edit));
          if (GetCombo(window).quiet == 0) Notify(window, CBN_EDITCHANGE);
          return 0;
        case EN_UPDATE:
          if (GetCombo(window).quiet == 0) Notify(window, CBN_EDITUPDATE);
          return 0;
        case EN_SETFOCUS: Notify(window, CBN_SETFOCUS); return 0;
        case EN_KILLFOCUS: Notify(window, CBN_KILLFOCUS); return 0;
        default: return 0;
      }
    }
    case WM_KEYDOWN: {
      if (wParam != VK_UP && wParam != VK_DOWN) return DefWindowProcA(window, message, wParam, lParam);
      const int count = static_cast<int>(CallWindowProcA(list, window, CB_GETCOUNT, 0, 0));
      const int now = static_cast<int>(CallWindowProcA(list, window, CB_GETCURSEL, 0, 0));
      // With no selection now is -1, so either key goes to item 0. At the last item the next line
      // brings Down back to now, and an empty list gives -1; both end without a notification.
      int next = wParam == VK_DOWN ? now + 1 : (now < 0 ? 0 : now - 1);
      next = std::min(next, count - 1);
      if (next < 0 || next == now) return 0;
      SendMessageA(window, CB_SETCURSEL, static_cast<WPARAM>(next), 0);
      Notify(window, CBN_SELENDOK);
      Notify(window, CBN_SELCHANGE);
      return 0;
    }
    case WM_SETFOCUS:
      // The edit answers with EN_SETFOCUS, which WM_COMMAND passes on to the parent as
      // CBN_SETFOCUS.
      if (HWND edit = EditOf(window)) SetFocus(edit);
      return 0;
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT:
      return FindItem(window, static_cast<int>(static_cast<INT_PTR>(wParam)), reinterpret_cast<const char*>(lParam),
                      message == CB_FINDSTRINGEXACT);
    case CB_SELECTSTRING: {
      const int at = FindItem(window, static_cast<int>(static_cast<INT_PTR>(wParam)),
                              reinterpret_cast<const char*>(lParam), false);
      if (at != CB_ERR) SendMessageA(window, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
      return at;
    }
    case CB_SHOWDROPDOWN: {
      ComboState c = GetCombo(window);
      const bool open = wParam != 0;
      if (c.dropped == open) return TRUE;
      if (open) Notify(window, CBN_DROPDOWN);
      // CBN_DROPDOWN went out before the list counts as open, and its handler may have set the
      // dropped width, so the state is read again.
      c = GetCombo(window);
      c.dropped = open;
      PutCombo(window, c);
      if (!open) Notify(window, CBN_CLOSEUP);
      return TRUE;
    }
    case CB_GETDROPPEDSTATE: return GetCombo(window).dropped ? TRUE : FALSE;
    case CB_SETDROPPEDWIDTH: {
      ComboState c = GetCombo(window);
      RECT r;
      GetClientRect(window, &r);
      // The list is never narrower than the combo box; CB_GETDROPPEDWIDTH compares again in case
      // the box has grown since.
      c.droppedWidth = std::max(static_cast<int>(static_cast<INT_PTR>(wParam)), static_cast<int>(r.right));
      PutCombo(window, c);
      return c.droppedWidth;
    }
    case CB_GETDROPPEDWIDTH: {
      RECT r;
      GetClientRect(window, &r);
      return std::max(GetCombo(window).droppedWidth, static_cast<int>(r.right));
    }
    case CB_GETEDITSEL:
      if (HWND edit = EditOf(window)) return SendMessageA(edit, EM_GETSEL, wParam, lParam);
      return CB_ERR;
    case CB_SETEDITSEL:
      if (HWND edit = EditOf(window)) {
        // Both halves are sign-extended, so a 16-bit -1 reaches EM_SETSEL as -1 and keeps its
        // special meaning instead of becoming 65535.
        SendMessageA(edit, EM_SETSEL, static_cast<WPARAM>(static_cast<short>(LOWORD(lParam))),
                     static_cast<short>(HIWORD(lParam)));
        return TRUE;
      }
      return CB_ERR;
    case CB_LIMITTEXT:
      if (HWND edit = EditOf(window)) return SendMessageA(edit, EM_LIMITTEXT, wParam, 0);
      return CB_ERR;
    case WM_NCDESTROY: {
      {
        States& s = TheStates();
        std::lock_guard<std::mutex> guard(s.lock);
        s.combos.erase(window);
      }
      // The list procedure gets the message too, so it can end its own part, and only after the
      // lock is released.
      return CallWindowProcA(list, window, message, wParam, lParam);
    }
    default: return CallWindowProcA(list, window, message, wParam, lParam);
  }
}

void RegisterControls() {
  const struct {
    const char* name;
    WNDPROC proc;
  } classes[] = {{"Edit", &EditProc},
                 {"ComboBox", &ComboBoxProc},
                 {"Button", qz::ButtonProcedure()},
                 {"Static", qz::StaticProcedure()}};
  for (const auto& c : classes) {
    WNDCLASSA wc{};
    wc.style = CS_GLOBALCLASS;
    wc.lpfnWndProc = c.proc;
    wc.lpszClassName = c.name;
    WNDCLASSA existing;
    // A class already registered under the name is left as it is.
    if (!GetClassInfoA(nullptr, c.name, &existing)) RegisterClassA(&wc);
  }
}

// The initialiser registers the classes during static initialisation, before a window can ask for
// them by name.
const bool g_registered = (RegisterControls(), true);

}  // namespace

// No caret shape is kept; the result only tells whether the window exists.
BOOL CreateCaret(HWND window, HBITMAP, int, int) { return IsWindow(window); }

BOOL DestroyCaret() { return TRUE; }

BOOL SetCaretPos(int x, int y) {
  States& s = TheStates();
  std::lock_guard<std::mutex> guard(s.lock);
  s.caret = POINT{x, y};
  return TRUE;
}

BOOL GetCaretPos(LPPOINT point) {
  if (point == nullptr) return FALSE;
  States& s = TheStates();
  std::lock_guard<std::mutex> guard(s.lock);
  *point = s.caret;
  return TRUE;
}

namespace qz {

void SetClipboardText(const std::string& text) {
  States& s = TheStates();
  std::lock_guard<std::mutex> guard(s.lock);
  // The clipboard is a string inside this process, shared by the edits here and not connected to
  // the system's.
  s.clipboard = text;
}

std::string GetClipboardText() {
  States& s = TheStates();
  std::lock_guard<std::mutex> guard(s.lock);
  return s.clipboard;
}

WNDPROC EditProcedure() { return &EditProc; }
WNDPROC ComboBoxProcedure() { return &ComboBoxProc; }

}  // namespace qz
