// CPaintDC: the device context of a window's paint: it validates the
// window (the pending WM_PAINT is answered), draws into the window's GDI
// surface like CClientDC, and its handle also names the window's OpenGL
// device context. A window that is not one throws CResourceException.
#pragma once

#include "platform/afx/DC.h"

class CPaintDC : public CDC {
  DECLARE_DYNAMIC(CPaintDC)
 public:
  explicit CPaintDC(CWnd* wnd);
  ~CPaintDC() override;

 protected:
  HWND m_hWnd;
};
