// CFrameEditCtrl: the command line under a 3D view. A typed point
// ("1000,2000,0" absolute, "@500,0,0" relative to the view's base point,
// millimetres in the user coordinate system) is handed to the current mouse
// action as a click with the flags 0xFFFF; a command word is looked up in
// the auto-complete list and its key posted to the view window with
// WM_USER + 250.
#pragma once

#include "platform/afx/StringArray.h"
#include "platform/win/Window.h"
#include "render/actions/controls/ACEdit.h"

class CQzRenderWnd;

class CFrameEditCtrl : public CACEdit {
 public:
  static constexpr UINT kCommandMessage = WM_USER + 250;

  // Auto-complete Init and mode 2 after the default creation; -1 when that failed.
  int OnCreate(LPCREATESTRUCT create);
  // 1 when the text was a point or a known command word (the line is then
  // emptied; a point without any field keeps it), 0 otherwise.
  BOOL RunCommand();
  // Appends the non-empty tokens of text between any of the delimiters.
  static void SeperateStr(CString text, CStringArray& out, CString delimiters);
  // An interpreter of its own that knows only "manhole"; returns 0.
  int RunCommandDetail(CStringArray& words);
  // Enter and Space run the command (consumed when it ran) and otherwise go
  // on as Enter; Escape empties the line and goes on.
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  // The clipboard keys C, V and X, only while Control is held; the key
  // always goes on.
  BOOL PreTranslateMessage(MSG* msg) override;

  CQzRenderWnd* m_pRenderWnd = nullptr;  // set by the host

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
