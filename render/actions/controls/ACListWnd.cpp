/*
 * Shows the entries that match a field's text in a pop-up window and reports a clicked one to the
 * field. FindString filters m_SearchList into m_DisplayList, then sizes the scroll bar and shows
 * the window above the field. m_lSelItem and m_lTopIndex are indexes into the filtered list,
 * shared by the keys, mouse, scroll bar and painting. Hiding the window resets both, so a choice
 * has to be read before the list is hidden. Init needs the window to exist already, and searches
 * are refused until it has set the owner.
 */
#include "render/actions/controls/ACListWnd.h"

#include <algorithm>

#include "platform/win/Clock.h"
#include "platform/win/Cursor.h"
#include "platform/win/GdiText.h"
#include "platform/win/Input.h"
#include "platform/win/ScrollControls.h"

namespace {

constexpr UINT kTimerId = 10;
constexpr UINT kTimerPeriod = 200;  // ms
constexpr int kAnimateMaxCount = 50;
constexpr UINT kItemFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;  // 0x8824

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

CACListWnd::CACListWnd()
    : m_PrefixChar(0),
      m_lMode(0),
      m_ParentRect{0, 0, 0, 0},
      m_pEditParent(nullptr),
      m_nIDTimer(0),
      m_lTopIndex(0),
      m_lCount(0),
      m_ItemHeight(16),
      m_VisibleItems(0),
      m_lSelItem(0) {}

CACListWnd::~CACListWnd() {
  if (m_hWnd != nullptr) DestroyWindow();
}

void CACListWnd::Init(CWnd* owner) {
  const int width = GetSystemMetrics(SM_CYVSCROLL);
  m_VertBar.Create(WS_VISIBLE | SBS_VERT | SBS_LEFTALIGN, RECT{0, 0, width, 100}, this, 0);
  SetScroller();
  m_pEditParent = owner;
  m_lCount = static_cast<int>(m_DisplayList.size());
  m_VertBar.SetScrollPos(0, FALSE);
  SetProp();
  CClientDC dc(this);
  dc.SelectStockObject(DEFAULT_GUI_FONT);
  // "Hg" has both an ascender and a descender, so the row fits the font. The minimum of 1 keeps
  // the height usable as a divisor. SetProp above still worked with the earlier height; it runs
  // again whenever matches are shown.
  m_ItemHeight = std::max(dc.GetTextExtent("Hg", 2).cy, 1);
}

void CACListWnd::AddSearchString(LPCTSTR text, int key) {
  m_SearchList.push_back(qz::SearchEntry{CString(text != nullptr ? text : ""), key});
}

void CACListWnd::RemoveAll() {
  m_SearchList.clear();
  m_DisplayList.clear();
  m_lCount = 0;
}

void CACListWnd::CopyList() {
  m_DisplayList = m_SearchList;
  m_lCount = static_cast<int>(m_DisplayList.size());
  // With showOnly set, FindString skips the filter and ignores the other two arguments, so the
  // full copy is shown.
  if (m_lCount > 0) FindString(0, "", true);
}

// Counts occurrences that do not overlap: ">>" occurs twice in "A>>B>>C" and once in ">>>".
// FindString uses the count as the level of an entry.
int CACListWnd::GetCountString(const CString& text, const CString& part) {
  if (part.IsEmpty()) return 0;
  int count = 0;
  for (int at = text.Find(part); at >= 0; at = text.Find(part, at + part.GetLength())) ++count;
  return count;
}

// Filters and shows the list. The result is not an index: -1 means the search was refused (no
// owner, empty text, start too high), and 1 means it ran, even without a match. startIndex is the
// entry before the first one tried, so -1 searches from the top.
int CACListWnd::FindString(int startIndex, LPCTSTR text, bool showOnly) {
  if (!showOnly) {
    if (m_pEditParent == nullptr || startIndex > static_cast<int>(m_SearchList.size()) || text == nullptr ||
        text[0] == '\0') {
      ShowWindow(SW_HIDE);
      return -1;
    }
    m_DisplayList.clear();
    CString typed(text);
    typed.MakeUpper();
    const int depth = GetCountString(typed, ">>");
    for (int i = std::max(startIndex + 1, 0); i < static_cast<int>(m_SearchList.size()); ++i) {
      CString candidate = m_SearchList[static_cast<size_t>(i)].text;
      // The typed word includes the prefix character, so the candidate gets it too. The entry goes
      // into the display list as stored, without it.
      if (m_PrefixChar != 0) candidate = CString(m_PrefixChar) + candidate;
      candidate.MakeUpper();
      // Bit 0x20 accepts the text anywhere and ignores levels. Otherwise the entry must begin with
      // the text and have the same number of ">>": "A" finds "AB" but not "A>>B", and "A>>" finds
      // "A>>B" but not "A>>B>>C".
      const bool matches = (m_lMode & 0x20) != 0
                               ? candidate.Find(typed) >= 0
                               : candidate.Find(typed) == 0 && GetCountString(candidate, ">>") == depth;
      if (matches) m_DisplayList.push_back(m_SearchList[static_cast<size_t>(i)]);
    }
  }
  m_lCount = static_cast<int>(m_DisplayList.size());
  if (m_lCount == 0) {
    ShowWindow(SW_HIDE);
    return 1;
  }
  SetScroller();
  SetProp();
  // SW_SHOWNA shows the window without activating it, so typing goes on in the field.
  ShowWindow(SW_SHOWNA);
  Invalidate();
  RECT owner{0, 0, 0, 0};
  if (m_pEditParent != nullptr) m_pEditParent->GetWindowRect(&owner);
  // The list ends where the field begins: for a field with its top at 400 it covers 250 to 400 on
  // the screen.
  SetWindowPos(&wndTopMost, owner.left, owner.top - 150, 300, 150, 0);
  return 1;
}

// Searches the complete entry list, not the filtered one, ignoring case. As in FindString, the
// search starts after startIndex.
int CACListWnd::FindStringExact(int startIndex, LPCTSTR text) const {
  if (text == nullptr) return -1;
  for (int i = std::max(startIndex + 1, 0); i < static_cast<int>(m_SearchList.size()); ++i) {
    if (m_SearchList[static_cast<size_t>(i)].text.CompareNoCase(text) == 0) return i;
  }
  return -1;
}

// A result of -1 can mean that the text is unknown or that the entry itself was stored with key
// -1; callers can't tell the two apart.
int CACListWnd::FindKeyOnStringExact(int startIndex, LPCTSTR text) const {
  const int at = FindStringExact(startIndex, text);
  return at >= 0 ? m_SearchList[static_cast<size_t>(at)].key : -1;
}

int CACListWnd::SelectString(LPCTSTR text) {
  const int found = FindString(-1, text);
  SelectItem(found);
  return found;
}

bool CACListWnd::SelectItem(int index) {
  if (index > m_lCount) return false;
  // Index -1 leaves the selection as it is, brings it into view and repaints.
  if (index == -1) {
    EnsureVisible(m_lSelItem, false);
    Invalidate();
    return false;
  }
  m_lSelItem = index;
  // An animated scroll has already repainted the rows, so a separate repaint is needed only when
  // nothing moved.
  if (!EnsureVisible(index, true)) Invalidate();
  return true;
}

// Moves the top row one step at a time until item is in view, and returns whether it moved. With
// 30 entries, 10 visible rows and top 0, item 12 brings the top to 3, which puts it in the last
// row. The top does not go past the last full page or below 0. Without animate the caller has to
// repaint.
bool CACListWnd::EnsureVisible(int item, bool animate) {
  bool scrolled = false;
  if (item >= m_lTopIndex + m_VisibleItems) {
    while (item >= m_lTopIndex + m_VisibleItems && m_lTopIndex < m_lCount - m_VisibleItems) {
      ++m_lTopIndex;
      scrolled = true;
      if (animate) {
        InvalidateAndScroll();
        Sleep(10);
        // This loop holds up the normal message handling, so the paints are dispatched here;
        // otherwise the steps would merge into one jump.
        DispatchPaints();
      }
    }
  } else if (item < m_lTopIndex) {
    while (m_lTopIndex > item && m_lTopIndex > 0) {
      --m_lTopIndex;
      scrolled = true;
      if (animate) {
        InvalidateAndScroll();
        Sleep(10);
        DispatchPaints();
      }
    }
  }
  return scrolled;
}

CString CACListWnd::GetString() const {
  if (m_DisplayList.empty()) return CString();
  // The selection can be -1 after a ">>" step, or lie past the end once further typing has
  // shortened the list. The first entry then stands in for it.
  const int at = (m_lSelItem >= 0 && m_lSelItem < static_cast<int>(m_DisplayList.size())) ? m_lSelItem : 0;
  return m_DisplayList[static_cast<size_t>(at)].text;
}

// Moves the selection for a navigation key and returns the entry it lands on. The page keys stop
// at the ends, while the arrows wrap: with 5 entries, Down from 4 gives 0 and Up from 0 gives 4,
// but a page down of 3 rows from 3 stops at 4.
CString CACListWnd::GetNextString(int key) {
  switch (key) {
    case VK_PRIOR:
      m_lSelItem -= m_VisibleItems;
      if (m_lSelItem < 0) m_lSelItem = 0;
      break;
    case VK_NEXT:
      m_lSelItem += m_VisibleItems;
      if (m_lSelItem > m_lCount - 1) m_lSelItem = m_lCount - 1;
      break;
    case VK_END: m_lSelItem = m_lCount - 1; break;
    case VK_HOME: m_lSelItem = 0; break;
    case VK_UP: --m_lSelItem; break;
    case VK_DOWN: ++m_lSelItem; break;
    default: break;
  }
  if (m_lSelItem < 0) m_lSelItem = m_lCount - 1;
  if (m_lSelItem >= m_lCount) m_lSelItem = 0;
  // Long lists jump without animation, as each animated row costs at least 10 ms.
  if (EnsureVisible(m_lSelItem, m_lCount <= kAnimateMaxCount)) InvalidateAndScroll();
  return GetString();
}

bool CACListWnd::GetText(int index, CString& text) const {
  if (index < 0 || index >= m_lCount || index >= static_cast<int>(m_SearchList.size())) return false;
  text = m_SearchList[static_cast<size_t>(index)].text;
  return true;
}

int CACListWnd::CompareString(const void* a, const void* b) {
  const qz::SearchEntry* x = static_cast<const qz::SearchEntry*>(a);
  const qz::SearchEntry* y = static_cast<const qz::SearchEntry*>(b);
  return x->text.CompareNoCase(y->text);
}

void CACListWnd::SetProp() {
  if (m_hWnd == nullptr) return;
  CRect client;
  GetClientRect(&client);
  // Only whole rows count: 148 pixels with rows of 13 give 11. The lower limit of 1 guards the
  // division.
  m_VisibleItems = client.Height() / std::max(m_ItemHeight, 1);
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE;
  info.nMin = 0;
  // The range includes its upper end, so 20 entries run from 0 to 19.
  info.nMax = std::max(m_lCount - 1, 0);
  info.nPage = static_cast<UINT>(std::max(m_VisibleItems, 0));
  m_VertBar.SetScrollInfo(&info);
  m_VertBar.ShowScrollBar(m_lCount - 1 >= m_VisibleItems);
  // A shorter list or a taller window could leave blank rows at the bottom, so the top is pulled
  // back: 20 entries, 11 rows and top 15 give 9.
  if (m_lTopIndex + m_VisibleItems > m_lCount) m_lTopIndex = std::max(m_lCount - m_VisibleItems, 0);
}

void CACListWnd::SetScroller() {
  if (m_hWnd == nullptr || m_VertBar.m_hWnd == nullptr) return;
  CRect client;
  GetClientRect(&client);
  const int width = GetSystemMetrics(SM_CXVSCROLL);
  // The bar stops short of the bottom to leave the corner free for the sizing grip.
  m_VertBar.MoveWindow(client.Width() - width, -1, width, client.Height() - GetSystemMetrics(SM_CYHSCROLL) + 1);
  m_VertBar.SetScrollPos(m_lTopIndex);
}

int CACListWnd::ScrollBarWidth() const {
  return m_VertBar.m_hWnd != nullptr && m_VertBar.IsWindowVisible() ? GetSystemMetrics(SM_CXVSCROLL) : 0;
}

// Takes just the paint messages out of the queue, for the windows of this thread; queued keys and
// clicks wait. The loop ends only if the paint handlers validate their windows.
void CACListWnd::DispatchPaints() {
  MSG msg;
  while (::PeekMessageA(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) ::DispatchMessageA(&msg);
}

void CACListWnd::InvalidateAndScroll() {
  m_VertBar.SetScrollPos(m_lTopIndex, TRUE);
  Invalidate();
  DispatchPaints();
}

RECT CACListWnd::GripRect() const {
  CRect client;
  GetClientRect(&client);
  return RECT{client.right - GetSystemMetrics(SM_CXHSCROLL), client.bottom - GetSystemMetrics(SM_CYVSCROLL),
              client.right, client.bottom};
}

void CACListWnd::DrawGrip(CDC* dc, const RECT& square) {
  const COLORREF colours[4] = {GetSysColor(COLOR_WINDOW), GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNSHADOW),
                               GetSysColor(COLOR_BTNSHADOW)};
  CPen pens[4];
  for (int i = 0; i < 4; ++i) pens[i].CreatePen(PS_SOLID, 1, colours[i]);
  CPen* old = dc->SelectObject(&pens[0]);
  // Line i runs from the bottom edge, i pixels left of the corner, up to the right edge.
  for (int i = 0; i < 20; ++i) {
    // The pens repeat every four lines, which gives the ridged look: window colour, face colour
    // and two of shadow.
    dc->SelectObject(&pens[i % 4]);
    dc->MoveTo(square.right - 1 - i, square.bottom - 1);
    dc->LineTo(square.right, square.bottom - 2 - i);
  }
  // The old pen goes back before the local pens are destroyed, since a pen must not be deleted
  // while selected.
  dc->SelectObject(old);
}

void CACListWnd::DrawItem(CDC* dc, int index, int width) {
  if (index < 0 || index >= static_cast<int>(m_DisplayList.size())) return;
  const int h = m_ItemHeight;
  // Rows are placed relative to the top entry: with height 13 and top 3, entry 5 fills 26 to 39.
  CRect rect(2, h * (index - m_lTopIndex), width, h * (index - m_lTopIndex + 1));
  const CString& entry = m_DisplayList[static_cast<size_t>(index)].text;
  // The prefix character is shown only where the entry itself begins with it.
  m_DisplayStr = (m_PrefixChar != 0 && entry.GetLength() > 0 && entry[0] == m_PrefixChar) ? entry.Mid(1) : entry;
  if (index == m_lSelItem) {
    dc->FillSolidRect(0, rect.top, width, rect.Height(), GetSysColor(COLOR_HIGHLIGHT));
    dc->SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
  } else {
    dc->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
  }
  dc->DrawText(m_DisplayStr, &rect, kItemFormat);
}

void CACListWnd::OnPaint() {
  // Constructing CPaintDC validates the window, so it must come before the early return; otherwise
  // WM_PAINT would keep coming and DispatchPaints would not finish.
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  const int width = client.Width() - ScrollBarWidth();
  const int height = client.Height();
  if (width <= 0 || height <= 0) return;
  // The rows are drawn in memory and copied in one go, because WM_ERASEBKGND leaves the background
  // alone; drawing directly would flicker or leave old pixels behind.
  CDC memory;
  memory.CreateCompatibleDC(&dc);
  CBitmap bitmap;
  bitmap.CreateCompatibleBitmap(&dc, width, height);
  CBitmap* oldBitmap = memory.SelectObject(&bitmap);
  memory.FillSolidRect(0, 0, width, height, GetSysColor(COLOR_WINDOW));
  CGdiObject* oldFont = memory.SelectStockObject(DEFAULT_GUI_FONT);
  memory.SetBkMode(TRANSPARENT);
  for (int i = m_lTopIndex; i < m_lCount; ++i) DrawItem(&memory, i, width);
  const RECT grip = GripRect();
  const bool barShown = ScrollBarWidth() > 0;
  // The bitmap leaves out the scroll bar's strip. Without a bar the grip lies inside the bitmap;
  // with one it lies outside and is drawn on the window after the copy.
  if (!barShown) DrawGrip(&memory, grip);
  dc.BitBlt(0, 0, width, height, &memory, 0, 0, SRCCOPY);
  if (barShown) {
    dc.FillSolidRect(&grip, GetSysColor(COLOR_BTNFACE));
    DrawGrip(&dc, grip);
  }
  if (oldFont != nullptr) memory.SelectObject(oldFont);
  // Locals are destroyed in reverse order, so the bitmap goes before its DC and must be deselected
  // first.
  memory.SelectObject(oldBitmap);
}

void CACListWnd::OnNcPaint() {
  // The frame is the outermost pixel of the window's own surface here.
  CClientDC dc(this);
  CRect window;
  GetClientRect(&window);
  const COLORREF frame = GetSysColor(COLOR_WINDOWTEXT);
  dc.FillSolidRect(0, 0, window.Width(), 1, frame);
  dc.FillSolidRect(0, window.Height() - 1, window.Width(), 1, frame);
  dc.FillSolidRect(0, 0, 1, window.Height(), frame);
  dc.FillSolidRect(window.Width() - 1, 0, 1, window.Height(), frame);
}

void CACListWnd::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS* params) {
  if (params == nullptr) return;
  // The first rectangle holds the window's bounds on entry and the client area on return. It sits
  // at the same address in both forms of the message, so the BOOL need not be looked at.
  RECT& r = params->rgrc[0];
  r.left += GetSystemMetrics(SM_CXBORDER);
  r.right -= GetSystemMetrics(SM_CXBORDER);
  r.top += GetSystemMetrics(SM_CYBORDER);
  r.bottom -= GetSystemMetrics(SM_CYBORDER);
}

void CACListWnd::OnVScroll(UINT code, UINT pos) {
  const int before = m_lTopIndex;
  // Highest top row that still fills the page: 20 entries and 11 rows give 9.
  const int last = std::max(m_lCount - m_VisibleItems, 0);
  switch (code) {
    case SB_LINEUP: m_lTopIndex = std::max(m_lTopIndex - 1, 0); break;
    case SB_LINEDOWN: m_lTopIndex = std::min(m_lTopIndex + 1, last); break;
    case SB_PAGEUP: m_lTopIndex = std::max(m_lTopIndex - m_VisibleItems, 0); break;
    case SB_PAGEDOWN: m_lTopIndex = std::min(m_lTopIndex + m_VisibleItems, last); break;
    // The range and page set in SetProp already keep the thumb position between 0 and last.
    case SB_THUMBTRACK: m_lTopIndex = static_cast<int>(pos); break;
    default: break;
  }
  if (m_lTopIndex != before) InvalidateAndScroll();
}

// Returns the entry under the point and also selects it. With rows of 13 and top 3, y = 30 falls
// in the third row, entry 5. Outside the rows the result is -1 and the selection stays.
int CACListWnd::HitTest(CPoint point) {
  CRect client;
  GetClientRect(&client);
  const int width = client.Width() - ScrollBarWidth();
  for (int i = m_lTopIndex; i < m_lCount; ++i) {
    const CRect item(0, m_ItemHeight * (i - m_lTopIndex), width, m_ItemHeight * (i - m_lTopIndex + 1));
    if (item.top >= client.bottom) break;
    if (item.PtInRect(point)) {
      m_lSelItem = i;
      return i;
    }
  }
  return -1;
}

void CACListWnd::OnMouseMove(CPoint point) {
  // Called for its side effect: the highlight follows the mouse.
  HitTest(point);
  Invalidate();
}

void CACListWnd::OnLButtonDown(CPoint point) {
  CRect client;
  GetClientRect(&client);
  if (!client.PtInRect(point)) {
    ShowWindow(SW_HIDE);
    return;
  }
  const int item = HitTest(point);
  if (item == -1) return;
  SelectItem(item);
  if (m_pEditParent != nullptr) {
    // The send returns after the field has taken the entry. It needs the selection made above and
    // a visible list, so the window is hidden only afterwards.
    m_pEditParent->SendMessage(ENAC_UPDATE, ENAC_TAKEN, static_cast<LPARAM>(::GetDlgCtrlID(m_hWnd)));
  }
  DispatchPaints();
  ShowWindow(SW_HIDE);
}

LRESULT CACListWnd::OnNcHitTest(CPoint screenPoint) {
  CRect window;
  GetWindowRect(&window);
  const CRect grip(window.right - GetSystemMetrics(SM_CYVSCROLL), window.bottom - GetSystemMetrics(SM_CXVSCROLL),
                   window.right, window.bottom);
  // Reporting the corner as a sizing border lets Windows do the resizing; everything else counts
  // as client area, which brings the clicks to OnLButtonDown.
  return grip.PtInRect(screenPoint) ? HTBOTTOMRIGHT : HTCLIENT;
}

void CACListWnd::OnGetMinMaxInfo(MINMAXINFO* info) {
  if (info == nullptr) return;
  info->ptMinTrackSize.x = 4 * GetSystemMetrics(SM_CXHSCROLL);
  const int items = m_lCount * m_ItemHeight + 2 * GetSystemMetrics(SM_CYBORDER);
  const int least = GetSystemMetrics(SM_CYFRAME) + 2 * GetSystemMetrics(SM_CYHSCROLL) + GetSystemMetrics(SM_CXHTHUMB);
  // A short list that fits completely may shrink to its own height: 2 rows of 13 with 1-pixel
  // borders need 28, which wins over a general minimum of, say, 55.
  info->ptMinTrackSize.y = (m_lCount <= m_VisibleItems && items < least) ? items : least;
}

BOOL CACListWnd::OnSetCursor(UINT hitTest) {
  if (hitTest == HTBOTTOMRIGHT) return FALSE;  // the frame's sizing cursor
  ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
  return TRUE;
}

void CACListWnd::OnShowWindow(BOOL show) {
  if (show) {
    m_nIDTimer = static_cast<UINT>(SetTimer(kTimerId, kTimerPeriod, nullptr));
    HWND holder = m_pEditParent != nullptr ? ::GetParent(m_pEditParent->m_hWnd) : nullptr;
    // Remembers where the field's parent stands, for OnTimer to compare with.
    m_ParentRect = RECT{0, 0, 0, 0};
    if (holder != nullptr) ::GetWindowRect(holder, &m_ParentRect);
  } else {
    if (m_nIDTimer != 0) KillTimer(m_nIDTimer);
    m_nIDTimer = 0;
    // The next showing starts at the first entry. Searches made while the list stays open do not
    // come through here and keep the selection.
    m_lSelItem = 0;
    m_lTopIndex = 0;
  }
}

void CACListWnd::OnTimer(UINT_PTR id) {
  if (id != kTimerId) return;
  HWND holder = m_pEditParent != nullptr ? ::GetParent(m_pEditParent->m_hWnd) : nullptr;
  RECT now{0, 0, 0, 0};
  if (holder != nullptr) ::GetWindowRect(holder, &now);
  // The list belongs to the desktop and does not move along with the field's parent, so it closes
  // once that window has moved or changed size. Without a parent both rectangles are zero and it
  // stays open.
  if (!SameRect(now, m_ParentRect)) ShowWindow(SW_HIDE);
}

LRESULT CACListWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Going through short keeps the sign: screen coordinates are negative on a monitor left of or
  // above the main one.
  const CPoint point(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
  switch (message) {
    case WM_PAINT: OnPaint(); return 0;
    case WM_ERASEBKGND: return 0;
    case WM_NCPAINT: OnNcPaint(); return 0;
    case WM_NCCALCSIZE: OnNcCalcSize(static_cast<BOOL>(wParam), reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)); return 0;
    case WM_SIZE:
      // Resized from its grip: the page and the scroll bar follow.
      SetScroller();
      SetProp();
      break;
    case WM_VSCROLL: OnVScroll(LOWORD(wParam), HIWORD(wParam)); return 0;
    case WM_MOUSEMOVE: OnMouseMove(point); return 0;
    case WM_LBUTTONDOWN: OnLButtonDown(point); return 0;
    case WM_RBUTTONDOWN: ShowWindow(SW_HIDE); return 0;
    case WM_NCHITTEST: return OnNcHitTest(point);
    case WM_GETMINMAXINFO: OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam)); return 0;
    case WM_SETCURSOR:
      if (OnSetCursor(LOWORD(lParam))) return TRUE;
      break;
    case WM_SHOWWINDOW: OnShowWindow(static_cast<BOOL>(wParam)); break;
    case WM_TIMER: OnTimer(wParam); return 0;
    case WM_ACTIVATEAPP: ShowWindow(SW_HIDE); return 0;
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE) {
        ShowWindow(SW_HIDE);
        return 0;
      }
      break;
    default: break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}
