// The control classes: thin window objects over the standard controls of
// platform/win/Controls.h. They add no data, so an object made by GetDlgItem
// and one bound by the program behave alike.
#pragma once

#include "platform/afx/Point.h"
#include "platform/afx/Wnd.h"
#include "platform/win/Controls.h"
#include "platform/win/EditControls.h"
#include "platform/win/ScrollControls.h"
#include "platform/win/TreeControl.h"

class CEdit : public CWnd {
 public:
  void GetSel(int& start, int& end) const;
  DWORD GetSel() const;
  void SetSel(int start, int end, BOOL noScroll = FALSE);
  void SetSel(DWORD selection, BOOL noScroll = FALSE);
  void ReplaceSel(LPCTSTR text, BOOL canUndo = FALSE);
  BOOL GetModify() const;
  void SetModify(BOOL modified = TRUE);
  // The character at a point of the client area: index in the low word, line in the high word.
  int CharFromPos(CPoint point) const;
  CPoint PosFromChar(UINT index) const;
  void LimitText(int count = 0);
  void Copy();
  void Cut();
  void Paste();
  void Clear();
};

class CStatic : public CWnd {};

class CButton : public CWnd {
 public:
  int GetCheck() const;
  void SetCheck(int check);
};

class CComboBox : public CWnd {
 public:
  int AddString(LPCTSTR text);
  int InsertString(int index, LPCTSTR text);
  int DeleteString(UINT index);
  void ResetContent();
  int GetCount() const;
  int GetCurSel() const;
  int SetCurSel(int select);
  // CB_ERR, with the text left empty, for an index out of the list.
  int GetLBText(int index, CString& text) const;
  int GetLBText(int index, LPTSTR text) const;  // the buffer holds GetLBTextLen + 1
  int GetLBTextLen(int index) const;
  int FindString(int startAfter, LPCTSTR text) const;
  int FindStringExact(int startAfter, LPCTSTR text) const;
  int SelectString(int startAfter, LPCTSTR text);
  // The value an item carries (CB_ERR for an index out of the list), and
  // the same as a pointer.
  DWORD_PTR GetItemData(int index) const;
  int SetItemData(int index, DWORD_PTR data);
  void* GetItemDataPtr(int index) const;
  int SetItemDataPtr(int index, void* data);
  void ShowDropDown(BOOL show = TRUE);
  BOOL GetDroppedState() const;
  int SetDroppedWidth(UINT width);
  int GetDroppedWidth() const;
  BOOL SetEditSel(int start, int end);
  DWORD GetEditSel() const;
};

class CScrollBar : public CWnd {
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  int GetScrollPos() const;
  int SetScrollPos(int pos, BOOL redraw = TRUE);
  void GetScrollRange(LPINT minPos, LPINT maxPos) const;
  void SetScrollRange(int minPos, int maxPos, BOOL redraw = TRUE);
  BOOL SetScrollInfo(LPSCROLLINFO info, BOOL redraw = TRUE);
  BOOL GetScrollInfo(LPSCROLLINFO info, UINT mask = SIF_ALL);
  void ShowScrollBar(BOOL show = TRUE);
};

class CSliderCtrl : public CWnd {
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  int GetPos() const;
  void SetPos(int pos);
  int GetRangeMin() const;
  int GetRangeMax() const;
  void GetRange(int& minPos, int& maxPos) const;
  void SetRange(int minPos, int maxPos, BOOL redraw = FALSE);
  int SetPageSize(int size);
  int SetLineSize(int size);
};

// The items live in the control ("SysTreeView32"), so an object bound to a
// dialog's control and one that made its own see the same tree.
class CTreeCtrl : public CWnd {
 public:
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  // Null when the parent is no item or insert-after no child of it.
  HTREEITEM InsertItem(LPTVINSERTSTRUCT insert);
  HTREEITEM InsertItem(LPCTSTR text, HTREEITEM parent = TVI_ROOT, HTREEITEM after = TVI_LAST);
  HTREEITEM InsertItem(LPCTSTR text, int image, int selectedImage, HTREEITEM parent = TVI_ROOT,
                       HTREEITEM after = TVI_LAST);
  HTREEITEM InsertItem(UINT mask, LPCTSTR text, int image, int selectedImage, UINT state, UINT stateMask,
                       LPARAM lParam, HTREEITEM parent, HTREEITEM after);

  BOOL GetItem(TVITEM* item) const;
  BOOL SetItem(TVITEM* item);
  BOOL SetItemData(HTREEITEM item, DWORD_PTR data);
  DWORD_PTR GetItemData(HTREEITEM item) const;
  BOOL SetItemText(HTREEITEM item, LPCTSTR text);
  CString GetItemText(HTREEITEM item) const;
  BOOL GetItemImage(HTREEITEM item, int& image, int& selectedImage) const;
  BOOL SetItemImage(HTREEITEM item, int image, int selectedImage);

  HTREEITEM GetNextItem(HTREEITEM item, UINT code) const;
  HTREEITEM GetRootItem() const;
  HTREEITEM GetChildItem(HTREEITEM item) const;
  HTREEITEM GetNextSiblingItem(HTREEITEM item) const;
  HTREEITEM GetPrevSiblingItem(HTREEITEM item) const;
  HTREEITEM GetParentItem(HTREEITEM item) const;
  HTREEITEM GetSelectedItem() const;
  HTREEITEM GetFirstVisibleItem() const;
  BOOL ItemHasChildren(HTREEITEM item) const;
  UINT GetCount() const;

  // Deletes the item with its children.
  BOOL DeleteItem(HTREEITEM item);
  BOOL DeleteAllItems();

  BOOL SelectItem(HTREEITEM item);
  BOOL SelectSetFirstVisible(HTREEITEM item);
  // Without a screen: the item becomes the first visible one.
  BOOL EnsureVisible(HTREEITEM item);
};
