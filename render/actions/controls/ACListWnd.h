// CACListWnd: the pop-up list of an auto-complete field (CACEdit). It keeps
// every search entry in insertion order, shows the ones that match the
// field's text above the field, walks them with the field's navigation keys,
// and hands the chosen one back to the field with WM_USER + 1200.
//
// The list is a tool window on the desktop; it hides itself when the window
// that holds the field moves or is resized (checked every 200 ms while shown).
#pragma once

#include <vector>

#include "platform/afx/Controls.h"
#include "platform/afx/DC.h"
#include "platform/afx/String.h"
#include "platform/afx/Wnd.h"
#include "platform/win/NonClient.h"

// The message between the list, its field and the field's parent window.
#define ENAC_UPDATE (WM_USER + 1200)
// Its wParam: an entry was taken into the field; the field's text changed.
#define ENAC_TAKEN 256
#define ENAC_CHANGED 1024

// A search entry handed in by the caller: a text and its key (0 marks a
// group, whose completion appends ">>"; -1 a file-system entry). An array of
// them ends with an entry whose text is null.
struct reserved_str {
  const char* str;
  int key;
};

namespace qz {
// The list's own copy of an entry.
struct SearchEntry {
  CString text;
  int key = 0;
};
}  // namespace qz

class CACListWnd : public CWnd {
 public:
  CACListWnd();
  ~CACListWnd() override;

  void Init(CWnd* owner);
  void AddSearchString(LPCTSTR text, int key);
  void RemoveAll();
  // The display list becomes the whole search list and is shown unfiltered.
  void CopyList();
  // Matches the text against the search entries after startIndex and shows
  // the matches (showOnly: shows the display list as it is). -1 when nothing
  // could be matched (no owner, a start past the list, an empty text), else 1.
  int FindString(int startIndex, LPCTSTR text, bool showOnly = false);
  int FindStringExact(int startIndex, LPCTSTR text) const;
  int FindKeyOnStringExact(int startIndex, LPCTSTR text) const;
  int SelectString(LPCTSTR text);
  bool SelectItem(int index);
  int GetCurSel() const { return m_lSelItem; }
  bool EnsureVisible(int item, bool animate);
  CString GetString() const;
  CString GetNextString(int key);
  bool GetText(int index, CString& text) const;
  static int GetCountString(const CString& text, const CString& part);
  // Case-insensitive order of two search entries (qsort style).
  static int CompareString(const void* a, const void* b);
  // The lists keep insertion order: sorting has no effect.
  void SortSearchList() {}

  void DrawItem(CDC* dc, int index, int width);
  int HitTest(CPoint point);
  void SetScroller();
  void SetProp();
  int ScrollBarWidth() const;
  void InvalidateAndScroll();

  // The handlers of the messages the list answers; the non-client ones are
  // called directly (this layer sends no non-client messages).
  void OnPaint();
  void OnNcPaint();
  void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params);
  void OnVScroll(UINT code, UINT pos);
  void OnMouseMove(CPoint point);
  void OnLButtonDown(CPoint point);
  LRESULT OnNcHitTest(CPoint screenPoint);
  void OnGetMinMaxInfo(MINMAXINFO* info);
  BOOL OnSetCursor(UINT hitTest);
  void OnShowWindow(BOOL show);
  void OnTimer(UINT_PTR id);

  CString m_DisplayStr;
  char m_PrefixChar;
  int m_lMode;
  std::vector<qz::SearchEntry> m_SearchList;
  std::vector<qz::SearchEntry> m_DisplayList;
  CScrollBar m_VertBar;
  RECT m_ParentRect;
  CWnd* m_pEditParent;
  UINT m_nIDTimer;
  int m_lTopIndex;
  int m_lCount;
  int m_ItemHeight;
  int m_VisibleItems;
  int m_lSelItem;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  RECT GripRect() const;  // the size grip's square in client coordinates
  void DrawGrip(CDC* dc, const RECT& square);
  void DispatchPaints();
};
