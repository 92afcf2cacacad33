// The control classes: thin window objects over the standard controls of
// platform/win/Controls.h. They add no data, so an object made by GetDlgItem
// and one bound by the program behave alike.
#pragma once

#include "platform/afx/Point.h"
#include "platform/afx/Wnd.h"
#include "platform/win/Controls.h"
#include "platform/win/EditControls.h"
#include "platform/win/ScrollControls.h"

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
