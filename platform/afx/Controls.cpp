/*
 * Turns calls on button and combo box objects into messages to the controls they wrap. Methods
 * hand their window handle to Send, which answers CB_ERR when no window is bound, so combo box
 * calls that return int then report an error. Item texts, item data and the selection live in the
 * control, not in these objects.
 */
#include "platform/afx/Controls.h"

#include <string>

namespace {

LRESULT Send(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return window != nullptr ? ::SendMessageA(window, message, wParam, lParam) : CB_ERR;
}

// Widening through the signed INT_PTR turns -1 into a WPARAM with all bits set, which CB_SETCURSEL
// reads as no selection and CB_INSERTSTRING as the end of the list.
WPARAM Index(int index) { return static_cast<WPARAM>(static_cast<INT_PTR>(index)); }

}  // namespace

// Without a window Send gives -1, which is no check state, so that case is answered here.
int CButton::GetCheck() const { return m_hWnd != nullptr ? static_cast<int>(Send(m_hWnd, BM_GETCHECK)) : BST_UNCHECKED; }

void CButton::SetCheck(int check) { Send(m_hWnd, BM_SETCHECK, static_cast<WPARAM>(check)); }

int CComboBox::AddString(LPCTSTR text) {
  return static_cast<int>(Send(m_hWnd, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
}

int CComboBox::InsertString(int index, LPCTSTR text) {
  return static_cast<int>(Send(m_hWnd, CB_INSERTSTRING, Index(index), reinterpret_cast<LPARAM>(text)));
}

int CComboBox::DeleteString(UINT index) { return static_cast<int>(Send(m_hWnd, CB_DELETESTRING, index)); }

DWORD_PTR CComboBox::GetItemData(int index) const {
  return static_cast<DWORD_PTR>(Send(m_hWnd, CB_GETITEMDATA, Index(index)));
}

int CComboBox::SetItemData(int index, DWORD_PTR data) {
  return static_cast<int>(Send(m_hWnd, CB_SETITEMDATA, Index(index), static_cast<LPARAM>(data)));
}

// An item whose data is -1 cannot be told from a failed lookup.
void* CComboBox::GetItemDataPtr(int index) const {
  const LRESULT data = Send(m_hWnd, CB_GETITEMDATA, Index(index));
  return data == CB_ERR ? reinterpret_cast<void*>(static_cast<INT_PTR>(-1)) : reinterpret_cast<void*>(data);
}

int CComboBox::SetItemDataPtr(int index, void* data) { return SetItemData(index, reinterpret_cast<DWORD_PTR>(data)); }

void CComboBox::ResetContent() { Send(m_hWnd, CB_RESETCONTENT); }

int CComboBox::GetCount() const { return static_cast<int>(Send(m_hWnd, CB_GETCOUNT)); }

int CComboBox::GetCurSel() const { return static_cast<int>(Send(m_hWnd, CB_GETCURSEL)); }

int CComboBox::SetCurSel(int select) { return static_cast<int>(Send(m_hWnd, CB_SETCURSEL, Index(select))); }

int CComboBox::GetLBText(int index, CString& text) const {
  text.Empty();
  LRESULT length = Send(m_hWnd, CB_GETLBTEXTLEN, Index(index));
  if (length < 0) return CB_ERR;
  // One byte more than the length, for the terminating null: "abc" gives length 3 and a buffer of
  // 4.
  std::string item(static_cast<size_t>(length) + 1, '\0');
  Send(m_hWnd, CB_GETLBTEXT, Index(index), reinterpret_cast<LPARAM>(&item[0]));
  text = item.c_str();
  return static_cast<int>(length);
}
