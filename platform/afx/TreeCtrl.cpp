/*
 * Wraps the tree view control's window messages in typed calls. Apart from Create, the methods end
 * in Send, many of them through GetItem, SetItem or GetNextItem; a null window gives 0 there,
 * which callers see as FALSE, a null handle or an empty result. In the item calls the mask decides
 * which TVITEM fields the control reads or fills, so it has to match the fields used.
 */
#include <string>
#include <vector>

#include "platform/afx/Controls.h"

namespace {

LRESULT Send(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  return window != nullptr ? ::SendMessageA(window, message, wParam, lParam) : 0;
}

LPARAM ItemArg(HTREEITEM item) { return reinterpret_cast<LPARAM>(item); }

HTREEITEM AsItem(LRESULT result) { return reinterpret_cast<HTREEITEM>(result); }

}  // namespace

// WS_CHILD is added whatever style the caller gives, since the control lives inside a parent
// window.
BOOL CTreeCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(WC_TREEVIEW, nullptr, style | WS_CHILD, rect, parent, id);
}

HTREEITEM CTreeCtrl::InsertItem(LPTVINSERTSTRUCT insert) {
  return AsItem(Send(m_hWnd, TVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(insert)));
}

// The fields are all filled in, but the control looks only at those that mask names, so the
// shorter overloads can pass zeros for the rest.
HTREEITEM CTreeCtrl::InsertItem(UINT mask, LPCTSTR text, int image, int selectedImage, UINT state, UINT stateMask,
                                LPARAM lParam, HTREEITEM parent, HTREEITEM after) {
  TVINSERTSTRUCT insert{};
  insert.hParent = parent;
  insert.hInsertAfter = after;
  insert.item.mask = mask;
  // pszText is not const because the same structure also receives text; for an insert the control
  // only reads it.
  insert.item.pszText = const_cast<LPSTR>(text);
  insert.item.iImage = image;
  insert.item.iSelectedImage = selectedImage;
  insert.item.state = state;
  insert.item.stateMask = stateMask;
  insert.item.lParam = lParam;
  return InsertItem(&insert);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR text, HTREEITEM parent, HTREEITEM after) {
  return InsertItem(TVIF_TEXT, text, 0, 0, 0, 0, 0, parent, after);
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR text, int image, int selectedImage, HTREEITEM parent, HTREEITEM after) {
  return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, text, image, selectedImage, 0, 0, 0, parent, after);
}

BOOL CTreeCtrl::GetItem(TVITEM* item) const {
  return static_cast<BOOL>(Send(m_hWnd, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(item)));
}

BOOL CTreeCtrl::SetItem(TVITEM* item) {
  return static_cast<BOOL>(Send(m_hWnd, TVM_SETITEM, 0, reinterpret_cast<LPARAM>(item)));
}

BOOL CTreeCtrl::SetItemData(HTREEITEM item, DWORD_PTR data) {
  TVITEM tv{};
  tv.mask = TVIF_HANDLE | TVIF_PARAM;
  tv.hItem = item;
  tv.lParam = static_cast<LPARAM>(data);
  return SetItem(&tv);
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM item) const {
  TVITEM tv{};
  tv.mask = TVIF_HANDLE | TVIF_PARAM;
  tv.hItem = item;
  // 0 means either a failed query or stored data of 0.
  return GetItem(&tv) ? static_cast<DWORD_PTR>(tv.lParam) : 0;
}

BOOL CTreeCtrl::SetItemText(HTREEITEM item, LPCTSTR text) {
  TVITEM tv{};
  tv.mask = TVIF_HANDLE | TVIF_TEXT;
  tv.hItem = item;
  tv.pszText = const_cast<LPSTR>(text);
  return SetItem(&tv);
}

CString CTreeCtrl::GetItemText(HTREEITEM item) const {
  // The message fills a buffer of the caller's size: grow it until the text
  // is shorter than the buffer holds.
  std::vector<char> buffer(128);
  for (;;) {
    TVITEM tv{};
    tv.mask = TVIF_HANDLE | TVIF_TEXT;
    tv.hItem = item;
    tv.pszText = buffer.data();
    tv.cchTextMax = static_cast<int>(buffer.size());
    // Leaves an empty string to measure if the control writes no text.
    buffer[0] = '\0';
    if (!GetItem(&tv)) return CString();
    // Text that fills the buffer to its last place may have been cut, so it is read again at twice
    // the size. With 128 bytes, 126 characters are accepted and 127 lead to a buffer of 256.
    if (std::char_traits<char>::length(buffer.data()) + 1 < buffer.size()) return CString(buffer.data());
    buffer.resize(buffer.size() * 2);
  }
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM item, int& image, int& selectedImage) const {
  TVITEM tv{};
  tv.mask = TVIF_HANDLE | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  tv.hItem = item;
  // On failure image and selectedImage keep their old values.
  if (!GetItem(&tv)) return FALSE;
  image = tv.iImage;
  selectedImage = tv.iSelectedImage;
  return TRUE;
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM item, int image, int selectedImage) {
  TVITEM tv{};
  tv.mask = TVIF_HANDLE | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  tv.hItem = item;
  tv.iImage = image;
  tv.iSelectedImage = selectedImage;
  return SetItem(&tv);
}

// code picks the relation to item. Root, caret and first visible belong to the whole tree, so
// their callers pass a null item; a null result means there is no such item.
HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM item, UINT code) const {
  return AsItem(Send(m_hWnd, TVM_GETNEXTITEM, code, ItemArg(item)));
}

HTREEITEM CTreeCtrl::GetRootItem() const { return GetNextItem(nullptr, TVGN_ROOT); }

HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM item) const { return GetNextItem(item, TVGN_CHILD); }

HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM item) const { return GetNextItem(item, TVGN_NEXT); }

HTREEITEM CTreeCtrl::GetPrevSiblingItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PREVIOUS); }

HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM item) const { return GetNextItem(item, TVGN_PARENT); }

HTREEITEM CTreeCtrl::GetSelectedItem() const { return GetNextItem(nullptr, TVGN_CARET); }

HTREEITEM CTreeCtrl::GetFirstVisibleItem() const { return GetNextItem(nullptr, TVGN_FIRSTVISIBLE); }

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM item) const {
  TVITEM tv{};
  tv.mask = TVIF_HANDLE | TVIF_CHILDREN;
  tv.hItem = item;
  return GetItem(&tv) && tv.cChildren != 0 ? TRUE : FALSE;
}

UINT CTreeCtrl::GetCount() const { return static_cast<UINT>(Send(m_hWnd, TVM_GETCOUNT)); }

BOOL CTreeCtrl::DeleteItem(HTREEITEM item) {
  return static_cast<BOOL>(Send(m_hWnd, TVM_DELETEITEM, 0, ItemArg(item)));
}

// Deleting the pseudo-item TVI_ROOT removes every item.
BOOL CTreeCtrl::DeleteAllItems() { return DeleteItem(TVI_ROOT); }

BOOL CTreeCtrl::SelectItem(HTREEITEM item) {
  return static_cast<BOOL>(Send(m_hWnd, TVM_SELECTITEM, TVGN_CARET, ItemArg(item)));
}

// Same message as SelectItem: TVGN_CARET moves the selection, while TVGN_FIRSTVISIBLE scrolls the
// tree to bring the item to the top.
BOOL CTreeCtrl::SelectSetFirstVisible(HTREEITEM item) {
  return static_cast<BOOL>(Send(m_hWnd, TVM_SELECTITEM, TVGN_FIRSTVISIBLE, ItemArg(item)));
}

BOOL CTreeCtrl::EnsureVisible(HTREEITEM item) {
  return static_cast<BOOL>(Send(m_hWnd, TVM_ENSUREVISIBLE, 0, ItemArg(item)));
}
