// The edit, combo-box, scroll-bar and slider calls that go to the controls as messages.
#include <string>

#include "platform/afx/Controls.h"

namespace {

// Without a window the result is CB_ERR (-1), which the combo-box methods already use for failure.
// A method where -1 would read as success has to test the handle itself or compare accordingly.
LRESULT Send(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return window != nullptr ? ::SendMessageA(window, message, wParam, lParam) : CB_ERR;
}

// The sign is kept: -1 becomes a WPARAM with every bit set, which a combo-box search takes as a
// start at the first item.
WPARAM Index(int index) { return static_cast<WPARAM>(static_cast<INT_PTR>(index)); }

LPARAM Text(LPCTSTR text) { return reinterpret_cast<LPARAM>(text); }

}  // namespace

void CEdit::GetSel(int& start, int& end) const {
  // The zeros are what the caller gets when there is no window to fill them in.
  DWORD from = 0, to = 0;
  Send(m_hWnd, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
  start = static_cast<int>(from);
  end = static_cast<int>(to);
}

// The start is in the low word and the end in the high word: a selection from 3 to 7 gives
// 0x00070003. Positions beyond 16 bits need the other overload.
DWORD CEdit::GetSel() const { return static_cast<DWORD>(Send(m_hWnd, EM_GETSEL)); }

void CEdit::SetSel(int start, int end, BOOL noScroll) {
  // A start of 0 with an end of -1 selects the whole text.
  Send(m_hWnd, EM_SETSEL, Index(start), end);
  if (!noScroll) Send(m_hWnd, EM_SCROLLCARET);
}

void CEdit::SetSel(DWORD selection, BOOL noScroll) {
  // The casts to short restore the sign: 0xFFFF0000 gives start 0 and end -1, hence all text,
  // where a plain HIWORD would give 65535.
  SetSel(static_cast<short>(LOWORD(selection)), static_cast<short>(HIWORD(selection)), noScroll);
}

void CEdit::ReplaceSel(LPCTSTR text, BOOL canUndo) { Send(m_hWnd, EM_REPLACESEL, static_cast<WPARAM>(canUndo), Text(text)); }

// The handle is tested first because the -1 that Send returns without a window would count as
// modified.
BOOL CEdit::GetModify() const { return m_hWnd != nullptr && Send(m_hWnd, EM_GETMODIFY) != 0; }

void CEdit::SetModify(BOOL modified) { Send(m_hWnd, EM_SETMODIFY, static_cast<WPARAM>(modified)); }

int CEdit::CharFromPos(CPoint point) const {
  // The edit control's packed answer is returned unsplit: character index in the low word, line
  // index in the high word.
  return static_cast<int>(Send(m_hWnd, EM_CHARFROMPOS, 0, MAKELPARAM(point.x, point.y)));
}

CPoint CEdit::PosFromChar(UINT index) const {
  const LRESULT at = Send(m_hWnd, EM_POSFROMCHAR, index);
  // Coordinates are signed, since a character scrolled out to the left or top has negative ones: a
  // low word of 0xFFF6 is x = -10.
  return CPoint(static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at)));
}

void CEdit::LimitText(int count) { Send(m_hWnd, EM_LIMITTEXT, Index(count)); }

void CEdit::Copy() { Send(m_hWnd, WM_COPY); }

void CEdit::Cut() { Send(m_hWnd, WM_CUT); }

void CEdit::Paste() { Send(m_hWnd, WM_PASTE); }

void CEdit::Clear() { Send(m_hWnd, WM_CLEAR); }

int CComboBox::GetLBText(int index, LPTSTR text) const {
  // The message carries no buffer size, so text must have room for GetLBTextLen(index) + 1
  // characters.
  return static_cast<int>(Send(m_hWnd, CB_GETLBTEXT, Index(index), reinterpret_cast<LPARAM>(text)));
}

int CComboBox::GetLBTextLen(int index) const { return static_cast<int>(Send(m_hWnd, CB_GETLBTEXTLEN, Index(index))); }

int CComboBox::FindString(int startAfter, LPCTSTR text) const {
  // Matches items that begin with text, starting after startAfter and wrapping round to the top;
  // FindStringExact needs the whole item to match.
  return static_cast<int>(Send(m_hWnd, CB_FINDSTRING, Index(startAfter), Text(text)));
}

int CComboBox::FindStringExact(int startAfter, LPCTSTR text) const {
  return static_cast<int>(Send(m_hWnd, CB_FINDSTRINGEXACT, Index(startAfter), Text(text)));
}

int CComboBox::SelectString(int startAfter, LPCTSTR text) {
  return static_cast<int>(Send(m_hWnd, CB_SELECTSTRING, Index(startAfter), Text(text)));
}

void CComboBox::ShowDropDown(BOOL show) { Send(m_hWnd, CB_SHOWDROPDOWN, static_cast<WPARAM>(show)); }

// Comparing with > 0 makes the CB_ERR of a missing window count as closed.
BOOL CComboBox::GetDroppedState() const { return Send(m_hWnd, CB_GETDROPPEDSTATE) > 0; }

int CComboBox::SetDroppedWidth(UINT width) { return static_cast<int>(Send(m_hWnd, CB_SETDROPPEDWIDTH, width)); }

int CComboBox::GetDroppedWidth() const { return static_cast<int>(Send(m_hWnd, CB_GETDROPPEDWIDTH)); }

BOOL CComboBox::SetEditSel(int start, int end) {
  // Both ends travel in one LPARAM, 16 bits each, so an end of -1 arrives as 0xFFFF.
  return Send(m_hWnd, CB_SETEDITSEL, 0, MAKELPARAM(start, end)) != CB_ERR;
}

DWORD CComboBox::GetEditSel() const { return static_cast<DWORD>(Send(m_hWnd, CB_GETEDITSEL)); }

BOOL CScrollBar::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(WC_SCROLLBAR, nullptr, style | WS_CHILD, rect, parent, id);
}

int CScrollBar::GetScrollPos() const { return static_cast<int>(Send(m_hWnd, SBM_GETPOS)); }

int CScrollBar::SetScrollPos(int pos, BOOL redraw) {
  return static_cast<int>(Send(m_hWnd, SBM_SETPOS, Index(pos), redraw));
}

void CScrollBar::GetScrollRange(LPINT minPos, LPINT maxPos) const {
  // Without a window nothing is sent and both targets keep their old values.
  Send(m_hWnd, SBM_GETRANGE, reinterpret_cast<WPARAM>(minPos), reinterpret_cast<LPARAM>(maxPos));
}

void CScrollBar::SetScrollRange(int minPos, int maxPos, BOOL) { Send(m_hWnd, SBM_SETRANGE, Index(minPos), maxPos); }

BOOL CScrollBar::SetScrollInfo(LPSCROLLINFO info, BOOL redraw) {
  if (info == nullptr || m_hWnd == nullptr) return FALSE;
  Send(m_hWnd, SBM_SETSCROLLINFO, static_cast<WPARAM>(redraw), reinterpret_cast<LPARAM>(info));
  return TRUE;
}

BOOL CScrollBar::GetScrollInfo(LPSCROLLINFO info, UINT mask) {
  if (info == nullptr || m_hWnd == nullptr) return FALSE;
  // The mask goes in before the message, as it tells the scroll bar which fields to fill.
  info->fMask = mask;
  return Send(m_hWnd, SBM_GETSCROLLINFO, 0, reinterpret_cast<LPARAM>(info)) != 0;
}

// SW_SHOWNA shows the bar without activating it, so the active window stays as it is.
void CScrollBar::ShowScrollBar(BOOL show) { ShowWindow(show ? SW_SHOWNA : SW_HIDE); }

BOOL CSliderCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(TRACKBAR_CLASS, nullptr, style | WS_CHILD, rect, parent, id);
}

int CSliderCtrl::GetPos() const { return static_cast<int>(Send(m_hWnd, TBM_GETPOS)); }

void CSliderCtrl::SetPos(int pos) { Send(m_hWnd, TBM_SETPOS, TRUE, pos); }

int CSliderCtrl::GetRangeMin() const { return static_cast<int>(Send(m_hWnd, TBM_GETRANGEMIN)); }

int CSliderCtrl::GetRangeMax() const { return static_cast<int>(Send(m_hWnd, TBM_GETRANGEMAX)); }

void CSliderCtrl::GetRange(int& minPos, int& maxPos) const {
  // Without a window both limits come back as -1.
  minPos = GetRangeMin();
  maxPos = GetRangeMax();
}

void CSliderCtrl::SetRange(int minPos, int maxPos, BOOL redraw) {
  // The minimum is sent with redraw off, so that only the second message may repaint, once both
  // limits are in place.
  Send(m_hWnd, TBM_SETRANGEMIN, FALSE, minPos);
  Send(m_hWnd, TBM_SETRANGEMAX, static_cast<WPARAM>(redraw), maxPos);
}

// The result is the previous page size, as the trackbar returns it.
int CSliderCtrl::SetPageSize(int size) { return static_cast<int>(Send(m_hWnd, TBM_SETPAGESIZE, 0, size)); }

int CSliderCtrl::SetLineSize(int size) { return static_cast<int>(Send(m_hWnd, TBM_SETLINESIZE, 0, size)); }
