// CACEdit: an auto-complete field. Bound to an edit control or a combo box
// (SubclassWindow, DDX_Control), it offers the search entries that match
// what is typed in a pop-up list (CACListWnd), walks them with the arrow and
// page keys, takes one with Enter, Space or a click, and tells the field's
// parent window with WM_USER + 1200 (ENAC_UPDATE): wParam 1024 after each
// change of the text, 256 with the control id after an entry was taken.
//
// Modes (bits): 0x1 the whole text is matched; 0x2 the word around the caret
// is matched and replaced; 0x4 file-system paths are completed from the
// folder typed so far; 0x8 the names of a start folder are offered; 0x10 an
// arrow key in an empty field opens the whole list; 0x20 an entry matches
// when it holds the text anywhere; 0x10000 and 0x20000 leave folders and
// files out of folder listings.
#pragma once

#include "platform/afx/Controls.h"
#include "platform/afx/String.h"
#include "render/actions/controls/ACListWnd.h"

class CACEdit : public CEdit {
 public:
  CACEdit();
  ~CACEdit() override;

  void Init();
  void SetMode(int mode = 1);
  void SetSeparator(LPCTSTR separators, char prefix = 0);
  void AddSearchString(LPCTSTR text, int key = 1);
  void AddSearchStrings(const reserved_str* entries);
  void RemoveSearchAll();
  void SetStartDirectory(LPCTSTR path);

  // The combo box's own calls, for a field that is a combo box (kind 2);
  // otherwise -1 (CB_ERR) or nothing.
  int AddString(LPCTSTR text);
  int SetDroppedWidth(UINT width);
  int FindString(int startAfter, LPCTSTR text);
  int SelectString(int startAfter, LPCTSTR text);
  void ShowDropDown(BOOL show = TRUE);
  void ResetContent();
  int GetCurSel();
  int GetLBText(int index, LPTSTR text);
  void GetLBText(int index, CString& text);

  // Whether the key was handled (the default processing then does not run).
  bool HandleKey(UINT key, bool fromList);
  BOOL PreTranslateMessage(MSG* msg) override;

  CACListWnd m_Liste;
  CString m_EditText;
  CString m_SeparationStr;
  CString m_LastDirectory;
  char m_PrefixChar;
  int m_iMode;
  int m_CursorMode;  // busy: the field writes its own text
  int m_iType;       // -1 not initialised, 1 edit control, 2 combo box
  CWnd* m_pEdit;     // the combo box's edit
  char m_szDrive[3];
  char m_szDir[256];
  char m_szFname[256];
  char m_szExt[256];

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  // The change handler (reflected EN_CHANGE and CBN_EDITCHANGE).
  void OnChange();
  void ReadDirectory(CString path);
  int FindSepLeftPos(int pos, bool prefix);
  int FindSepLeftPos2(int pos);
  int FindSepRightPos(int pos);

 private:
  int CaretCharPosition();
  void SetFieldText(const CString& text);
  void SetFieldSel(int start, int end);
  void SetFieldModify();
  void NotifyParent(WPARAM what);
  bool IsSeparator(char c) const;
};
