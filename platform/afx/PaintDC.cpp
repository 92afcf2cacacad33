/*
 * Opens a device context on a window's surface, marks the whole window valid, and deletes the
 * context on destruction.
 */
#include "platform/afx/PaintDC.h"

#include "platform/afx/ResourceException.h"
#include "platform/afx/Wnd.h"

IMPLEMENT_DYNAMIC(CPaintDC, CDC)

CPaintDC::CPaintDC(CWnd* wnd) : m_hWnd(wnd != nullptr ? wnd->m_hWnd : nullptr) {
  if (!Attach(qz::CreateWindowSurfaceDC(m_hWnd))) AfxThrowResourceException();
  ::ValidateRect(m_hWnd, nullptr);
}

CPaintDC::~CPaintDC() {
  if (m_hDC != nullptr) ::DeleteDC(Detach());
}
