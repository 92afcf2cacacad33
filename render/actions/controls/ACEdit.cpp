/*
 * Completes text typed into an edit control or combo box from a list of entries or a folder
 * listing. Text changes arrive reflected in OnChildNotify and go to OnChange, which picks the part
 * to match and hands it to the pop-up list; keys go to HandleKey, which writes the chosen entry
 * back. A click in the list comes back as ENAC_UPDATE and takes the same route through HandleKey.
 * Init must have recognised the window before entries are added, and SetMode runs it when needed.
 * While HandleKey writes an arrow-key or clicked choice, m_CursorMode keeps OnChange from
 * searching for that text again.
 */
#include "render/actions/controls/ACEdit.h"

#include <cstring>

#include "platform/afx/WaitCursor.h"
#include "platform/win/CRuntime.h"
#include "platform/win/EditControls.h"
#include "platform/win/FindFile.h"
#include "platform/win/WindowClass.h"

namespace {

constexpr int kModeWhole = 0x1;
constexpr int kModeWord = 0x2;
constexpr int kModePath = 0x4;
constexpr int kModeFolderNames = 0x8;
constexpr int kModeOpenOnArrow = 0x10;
constexpr int kModeAnywhere = 0x20;
constexpr int kModeNoFolders = 0x10000;
constexpr int kModeNoFiles = 0x20000;

constexpr UINT kListId = 1000;

bool IsNavigationKey(UINT key) {
  return (key >= VK_PRIOR && key <= VK_HOME) || key == VK_UP || key == VK_DOWN;
}

}  // namespace

CACEdit::CACEdit()
    : m_PrefixChar(0), m_iMode(kModeWhole), m_CursorMode(0), m_iType(-1), m_pEdit(nullptr) {
  m_szDrive[0] = m_szDir[0] = m_szFname[0] = m_szExt[0] = '\0';
}

CACEdit::~CACEdit() = default;

void CACEdit::Init() {
  LPCTSTR listClass = AfxRegisterWndClass(CS_SAVEBITS | CS_CLASSDC | CS_HREDRAW | CS_VREDRAW, nullptr,
                                          reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(5)));
  RECT field{0, 0, 0, 0};
  GetWindowRect(&field);
  const RECT list{field.left, field.top + 20, field.left + 200, field.top + 200};
  // The list is a child of the desktop, so the dialog around the field does not clip it. The
  // handle test lets Init run again without creating a second window.
  if (m_Liste.m_hWnd == nullptr) {
    m_Liste.CreateEx(WS_EX_TOOLWINDOW, listClass, nullptr, WS_CHILD | WS_CLIPSIBLINGS | WS_BORDER, list,
                     GetDesktopWindow(), kListId);
  }
  // The window class name decides the kind, compared without case. For any other class m_iType
  // stays -1, the list gets no owner, and the calls that test m_iType do nothing.
  char name[32] = "";
  ::GetClassNameA(m_hWnd, name, sizeof name);
  if (_stricmp(name, "Edit") == 0) {
    m_iType = 1;
  } else if (_stricmp(name, "ComboBox") == 0) {
    m_iType = 2;
    m_pEdit = GetWindow(GW_CHILD);
  }
  if (m_iType != -1) m_Liste.Init(this);
}

void CACEdit::SetMode(int mode) {
  if (m_iType == -1) Init();
  // Mode 16 alone would open the list on an arrow key but match nothing, so whole-text matching is
  // added: 16 becomes 17.
  m_iMode = mode == 16 ? 17 : mode;
  if (mode & kModePath) m_SeparationStr = "\\";
  // The list does the comparing, so it needs its own copy of this bit.
  if (mode & kModeAnywhere) m_Liste.m_lMode |= kModeAnywhere;
}

void CACEdit::SetSeparator(LPCTSTR separators, char prefix) {
  m_SeparationStr = separators != nullptr ? separators : "";
  m_PrefixChar = prefix;
  m_Liste.m_PrefixChar = prefix;
  // This replaces the whole mode with word matching; bits set by an earlier SetMode are gone from
  // m_iMode afterwards.
  SetMode(kModeWord);
}

void CACEdit::AddSearchString(LPCTSTR text, int key) {
  if (m_iType == -1) return;
  m_Liste.AddSearchString(text, key);
}

void CACEdit::AddSearchStrings(const reserved_str* entries) {
  if (m_iType == -1) return;
  m_Liste.RemoveAll();
  // The table ends at the first entry whose str is null. A null table just empties the list.
  for (const reserved_str* e = entries; e != nullptr && e->str != nullptr; ++e) m_Liste.AddSearchString(e->str, e->key);
}

void CACEdit::RemoveSearchAll() { m_Liste.RemoveAll(); }

void CACEdit::SetStartDirectory(LPCTSTR path) {
  if (m_iType == -1 || path == nullptr) return;
  // Needs the folder-names bit already in m_iMode, so SetMode has to come first; otherwise the
  // call does nothing.
  if (m_iMode & kModeFolderNames) ReadDirectory(path);
}

int CACEdit::AddString(LPCTSTR text) {
  return m_iType == 2 ? static_cast<int>(SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text))) : CB_ERR;
}

int CACEdit::SetDroppedWidth(UINT width) {
  return m_iType == 2 ? static_cast<int>(SendMessage(CB_SETDROPPEDWIDTH, width)) : CB_ERR;
}

int CACEdit::FindString(int startAfter, LPCTSTR text) {
  if (m_iType != 2) return CB_ERR;
  return static_cast<int>(SendMessage(CB_FINDSTRING, static_cast<WPARAM>(static_cast<INT_PTR>(startAfter)),
                                      reinterpret_cast<LPARAM>(text)));
}

int CACEdit::SelectString(int startAfter, LPCTSTR text) {
  if (m_iType != 2) return CB_ERR;
  return static_cast<int>(SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(static_cast<INT_PTR>(startAfter)),
                                      reinterpret_cast<LPARAM>(text)));
}

void CACEdit::ShowDropDown(BOOL show) {
  if (m_iType == 2) SendMessage(CB_SHOWDROPDOWN, static_cast<WPARAM>(show));
}

void CACEdit::ResetContent() {
  if (m_iType == 2) SendMessage(CB_RESETCONTENT);
}

int CACEdit::GetCurSel() { return m_iType == 2 ? static_cast<int>(SendMessage(CB_GETCURSEL)) : CB_ERR; }

int CACEdit::GetLBText(int index, LPTSTR text) {
  if (m_iType != 2) return CB_ERR;
  return static_cast<int>(SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(static_cast<INT_PTR>(index)),
                                      reinterpret_cast<LPARAM>(text)));
}

void CACEdit::GetLBText(int index, CString& text) {
  if (m_iType != 2) return;
  const WPARAM at = static_cast<WPARAM>(static_cast<INT_PTR>(index));
  // The length excludes the terminator, hence the extra character in the buffer. For a bad index
  // the result is negative and text keeps its old value.
  const LRESULT length = SendMessage(CB_GETLBTEXTLEN, at);
  if (length < 0) return;
  std::string buffer(static_cast<size_t>(length) + 1, '\0');
  SendMessage(CB_GETLBTEXT, at, reinterpret_cast<LPARAM>(&buffer[0]));
  text = buffer.c_str();
}

bool CACEdit::IsSeparator(char c) const { return c != '\0' && m_SeparationStr.Find(c) >= 0; }

// Walks left from pos to the start of the word and returns its index. In "ab;@cd" with separator
// ";" and prefix character "@", pos 5 gives 4 with prefix true (after the "@") and 3 with false
// (on it). With no separator to the left, or pos -1, the result is 0.
int CACEdit::FindSepLeftPos(int pos, bool prefix) {
  const int length = m_EditText.GetLength();
  if (pos >= length && length != 1) pos = length - 1;
  int i = pos;
  for (; i >= 0; --i) {
    const char c = m_EditText.GetAt(i);
    if (m_PrefixChar != 0 && c == m_PrefixChar) return prefix ? i + 1 : i;
    if (IsSeparator(c)) break;
  }
  return i + 1;
}

// Same walk as FindSepLeftPos, but it tells whether a prefix character stands in the word at or
// left of pos: 1 if so, 0 if a separator or the start comes first.
int CACEdit::FindSepLeftPos2(int pos) {
  const int length = m_EditText.GetLength();
  if (pos >= length && length != 1) pos = length - 1;
  for (int i = pos; i >= 0; --i) {
    const char c = m_EditText.GetAt(i);
    if (m_PrefixChar != 0 && c == m_PrefixChar) return 1;
    if (IsSeparator(c)) break;
  }
  return 0;
}

// Index of the first separator at or after pos, or the text length if there is none: "ab;cd" from
// 1 gives 2, from 3 gives 5.
int CACEdit::FindSepRightPos(int pos) {
  const int length = m_EditText.GetLength();
  for (int i = std::max(pos, 0); i < length; ++i) {
    if (IsSeparator(m_EditText.GetAt(i))) return i;
  }
  return length;
}

int CACEdit::CaretCharPosition() {
  POINT caret{0, 0};
  ::GetCaretPos(&caret);
  // A combo box keeps its text in an inner edit control, and the EM_ messages must go to that
  // window.
  HWND target = (m_iType == 2 && m_pEdit != nullptr) ? m_pEdit->m_hWnd : m_hWnd;
  const LRESULT at = ::SendMessageA(target, EM_CHARFROMPOS, 0, MAKELPARAM(caret.x, caret.y));
  // The low word of the answer is the character index; the high word is the line.
  return LOWORD(at);
}

void CACEdit::SetFieldText(const CString& text) { SetWindowText(text); }

void CACEdit::SetFieldSel(int start, int end) {
  HWND target = (m_iType == 2 && m_pEdit != nullptr) ? m_pEdit->m_hWnd : m_hWnd;
  ::SendMessageA(target, EM_SETSEL, static_cast<WPARAM>(static_cast<INT_PTR>(start)), end);
}

void CACEdit::SetFieldModify() {
  HWND target = (m_iType == 2 && m_pEdit != nullptr) ? m_pEdit->m_hWnd : m_hWnd;
  ::SendMessageA(target, EM_SETMODIFY, TRUE, 0);
  ::SendMessageA(target, EM_SCROLLCARET, 0, 0);
}

void CACEdit::NotifyParent(WPARAM what) {
  HWND parent = ::GetParent(m_hWnd);
  if (parent != nullptr) ::SendMessageA(parent, ENAC_UPDATE, what, static_cast<LPARAM>(::GetDlgCtrlID(m_hWnd)));
}

void CACEdit::ReadDirectory(CString path) {
  CWaitCursor wait;
  _splitpath(path, m_szDrive, sizeof m_szDrive, m_szDir, sizeof m_szDir, m_szFname, sizeof m_szFname, m_szExt,
             sizeof m_szExt);
  // Without a trailing backslash the last part is a name still being typed and is cut off:
  // "C:\win\sy" lists "C:\win\".
  if (path.IsEmpty() || path[path.GetLength() - 1] != '\\') path = CString(m_szDrive) + m_szDir;
  if (!path.IsEmpty() && path[0] >= 'a' && path[0] <= 'z') path = CString(static_cast<char>(path[0] - 'a' + 'A')) + path.Mid(1);
  if (path.IsEmpty() || path[path.GetLength() - 1] != '\\') path += "\\";
  // Typing on within one folder calls this at each change; the disk is read again only for another
  // folder or when the list is empty.
  if (path.CompareNoCase(m_LastDirectory) == 0 && !m_Liste.m_SearchList.empty()) return;
  m_LastDirectory = path;
  WIN32_FIND_DATAA found;
  HANDLE find = ::FindFirstFileA(path + "*.*", &found);
  if (find == INVALID_HANDLE_VALUE) return;  // nothing to list: the lists stay as they were
  m_Liste.RemoveAll();
  do {
    // In a do-while loop, continue still evaluates the condition, so the next file is fetched.
    if (found.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) continue;
    CString name(found.cFileName);
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      if ((m_iMode & kModeNoFolders) || name == "." || name == "..") continue;
      name += "\\";
    } else if (m_iMode & kModeNoFiles) {
      continue;
    }
    // Folder-names mode matches bare names. Otherwise the field holds a full path, so the entries
    // need the folder in front to match it.
    m_Liste.AddSearchString((m_iMode & kModeFolderNames) ? name : path + name, -1);
  } while (::FindNextFileA(find, &found));
  ::FindClose(find);
}

void CACEdit::OnChange() {
  if (m_iType == -1) return;
  GetWindowText(m_EditText);
  const int length = m_EditText.GetLength();
  if ((m_iMode & (kModePath | kModeFolderNames)) && !m_CursorMode) {
    const int caret = CaretCharPosition();
    if (m_iMode & kModeFolderNames) {
      if (length > 0) {
        m_Liste.FindString(-1, m_EditText);
      } else {
        m_Liste.ShowWindow(SW_HIDE);
      }
    }
    if (m_iMode & kModePath) {
      // Paths are completed only with the caret at the end and at least three characters, such as
      // "C:\".
      if (length > 2 && caret == length) {
        char drive[3], dir[256];
        _splitpath(m_EditText, drive, sizeof drive, dir, sizeof dir, nullptr, 0, nullptr, 0);
        // The folder part is read only if it exists; while it doesn't, the previous entries are
        // still searched.
        if (_access(CString(drive) + dir, 0) == 0) ReadDirectory(m_EditText);
        m_Liste.FindString(-1, m_EditText);
      } else {
        m_Liste.ShowWindow(SW_HIDE);
      }
    }
  }
  if ((m_iMode & kModeWord) && !m_CursorMode) {
    const int caret = CaretCharPosition();
    // The search starts left of the caret, since that character belongs to the word being typed.
    // In "ab;cdef;g" with the caret at 5, left is 3 and right is 7, so "cdef" is matched. A prefix
    // character stays in the word because the list puts it before its candidates too.
    const int left = FindSepLeftPos(caret - 1, false);
    const int right = FindSepRightPos(caret);
    m_Liste.FindString(-1, m_EditText.Mid(left, std::max(right - left, 0)));
  }
  if ((m_iMode & kModeWhole) && !m_CursorMode) m_Liste.FindString(-1, m_EditText);
  NotifyParent(ENAC_CHANGED);
}

bool CACEdit::HandleKey(UINT key, bool fromList) {
  if (key == VK_SPACE) key = VK_RETURN;
  if (key == VK_RETURN) {
    CString text;
    GetWindowText(text);
    text.MakeUpper();
    // The entry must be read before the list is hidden, because hiding resets the selection to the
    // first row.
    if (m_Liste.IsWindowVisible()) text = m_Liste.GetString();
    m_Liste.ShowWindow(SW_HIDE);
    const int found = m_Liste.FindKeyOnStringExact(-1, text);
    // Key 0 marks an entry with a further level. "A" becomes "A>>", and the change this causes in
    // an edit control searches for the entries one level down. Selection -1 makes the next Down
    // land on the first of them.
    if (found == 0) {
      text += ">>";
      m_Liste.m_lSelItem = -1;
      SetFieldText(text);
      SetFieldSel(text.GetLength(), text.GetLength());
      return true;
    }
    // A positive key is a final entry and is written out; -1 (unknown text, or a file entry)
    // leaves the field alone. Either way false lets Enter go on to its normal handling.
    if (found > 0) SetFieldText(text);
    return false;
  }
  if (key == VK_ESCAPE) {
    m_Liste.ShowWindow(SW_HIDE);
    return false;
  }
  if (!IsNavigationKey(key)) return false;
  const bool shown = m_Liste.IsWindowVisible() != FALSE;
  if (!shown) {
    if (!(m_iMode & kModeOpenOnArrow)) return false;
    CString text;
    GetWindowText(text);
    if (!text.IsEmpty()) return false;
    m_Liste.CopyList();
    return true;
  }
  if (m_iMode & (kModeWhole | kModePath | kModeFolderNames)) {
    m_CursorMode = 1;
    CString text = fromList ? m_Liste.GetString() : m_Liste.GetNextString(static_cast<int>(key));
    // A folder is shown without its closing backslash, so typing one is the change that reads that
    // folder.
    if ((m_iMode & kModePath) && !text.IsEmpty() && text[text.GetLength() - 1] == '\\') {
      text = text.Left(text.GetLength() - 1);
    }
    SetFieldText(text);
    SetFieldSel(text.GetLength(), text.GetLength());
    SetFieldModify();
    NotifyParent(ENAC_TAKEN);
    m_CursorMode = 0;
    return true;
  }
  if (m_iMode & kModeWord) {
    m_CursorMode = 1;
    GetWindowText(m_EditText);
    const int caret = CaretCharPosition();
    // Both ends are worked out before the text is replaced, since that moves the caret. With
    // "ab;@cd", caret 6 and entry "cube", left is 4 and right is 6: the text becomes "ab;@cube"
    // and 3 to 8 is selected, prefix included.
    const int left = FindSepLeftPos(caret - 1, true);
    const int right = FindSepRightPos(caret);
    const CString entry = fromList ? m_Liste.GetString() : m_Liste.GetNextString(static_cast<int>(key));
    const int prefixed = FindSepLeftPos2(caret - 1);
    const CString text = m_EditText.Left(left) + entry + m_EditText.Mid(right);
    SetFieldText(text);
    NotifyParent(ENAC_TAKEN);
    SetFieldSel(prefixed ? left - 1 : left, left + entry.GetLength());
    SetFieldModify();
    m_CursorMode = 0;
    return true;
  }
  return false;
}

BOOL CACEdit::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN) {
    if (msg->wParam == VK_SPACE) msg->wParam = VK_RETURN;
    const UINT key = static_cast<UINT>(msg->wParam);
    if (m_Liste.m_hWnd != nullptr && m_Liste.IsWindowVisible()) {
      // With the list open, these keys are tried before the base class sees them. A combo box's
      // keystrokes go to its inner edit and not to this WindowProc, so its Up and Down are handled
      // here.
      const bool ours = key == VK_ESCAPE || key == VK_RETURN || (m_iType == 2 && (key == VK_UP || key == VK_DOWN));
      if (ours && HandleKey(key, false)) return TRUE;
    }
  }
  return CEdit::PreTranslateMessage(msg);
}

BOOL CACEdit::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message != WM_COMMAND) return CEdit::OnChildNotify(message, wParam, lParam, result);
  const int code = HIWORD(wParam);
  if (m_iType == 2) {
    switch (code) {
      case CBN_KILLFOCUS:
      case CBN_DROPDOWN: m_Liste.ShowWindow(SW_HIDE); break;
      case CBN_EDITCHANGE: OnChange(); break;
      default: return FALSE;
    }
  } else {
    switch (code) {
      case EN_KILLFOCUS: m_Liste.ShowWindow(SW_HIDE); break;
      case EN_CHANGE: OnChange(); break;
      default: return FALSE;
    }
  }
  // TRUE marks the notification as handled here; the parent hears of a change through NotifyParent
  // instead.
  if (result != nullptr) *result = 0;
  return TRUE;
}

LRESULT CACEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_KEYDOWN:
      if (HandleKey(static_cast<UINT>(wParam), false)) return 0;
      break;
    case ENAC_UPDATE:
      GetWindowText(m_EditText);
      // VK_DOWN serves just to pass the navigation-key test; with fromList true the selected entry
      // is taken without moving. HandleKey needs the list still visible at this point.
      if (wParam == ENAC_TAKEN) HandleKey(VK_DOWN, true);
      return 0;
    default: break;
  }
  return CEdit::WindowProc(message, wParam, lParam);
}
