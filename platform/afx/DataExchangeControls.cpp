// DDX_Control and DDX_Slider.
#include "platform/afx/Controls.h"
#include "platform/afx/DataExchange.h"
#include "platform/afx/Exception.h"

// The test for a bound object comes first because the exchange runs on every fill and read, and
// binding the same control again would throw.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
  if (rControl.m_hWnd != nullptr) return;  // bound already
  HWND control = pDX->PrepareCtrl(nIDC);
  if (!rControl.SubclassWindow(control)) AfxThrowNotSupportedException();
}

// TRUE in the fill message makes the slider redraw at its new position.
void DDX_Slider(CDataExchange* pDX, int nIDC, int& value) {
  HWND control = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    value = static_cast<int>(::SendMessageA(control, TBM_GETPOS, 0, 0));
  } else {
    ::SendMessageA(control, TBM_SETPOS, TRUE, value);
  }
}
