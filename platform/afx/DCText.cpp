// CDC's text, fill and copy calls, and CPaintDC.
#include "platform/afx/DC.h"
#include "platform/afx/String.h"
#include "platform/afx/Wnd.h"

IMPLEMENT_DYNAMIC(CPaintDC, CClientDC)

int CDC::SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }

COLORREF CDC::SetTextColor(COLORREF color) { return ::SetTextColor(m_hDC, color); }

COLORREF CDC::SetBkColor(COLORREF color) { return ::SetBkColor(m_hDC, color); }

void CDC::FillSolidRect(LPCRECT rect, COLORREF color) {
  if (rect != nullptr) qz::FillSolidRect(m_hDC, *rect, color);
}

// Turns the size into edges: x 10 with width 5 gives a right edge of 15, which is itself outside
// the fill.
void CDC::FillSolidRect(int x, int y, int width, int height, COLORREF color) {
  qz::FillSolidRect(m_hDC, RECT{x, y, x + width, y + height}, color);
}

void CDC::FillRect(LPCRECT rect, CBrush* brush) {
  ::FillRect(m_hDC, rect, brush != nullptr ? static_cast<HBRUSH>(brush->m_hObject) : nullptr);
}

// A null source passes a null handle, which suits raster operations that read no source, such as
// PATCOPY.
BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, DWORD rop) {
  return ::BitBlt(m_hDC, x, y, width, height, source != nullptr ? source->m_hDC : nullptr, xSource, ySource, rop);
}

// Measures on the attribute context when there is one, else on the output context. The size starts
// at zero, so a failed call gives an empty extent.
CSize CDC::GetTextExtent(LPCTSTR text, int count) const {
  SIZE size{0, 0};
  ::GetTextExtentPoint32A(m_hAttribDC != nullptr ? m_hAttribDC : m_hDC, text, count, &size);
  return CSize(size.cx, size.cy);
}

CSize CDC::GetTextExtent(const CString& text) const { return GetTextExtent(text, text.GetLength()); }

int CDC::DrawText(LPCTSTR text, int count, LPRECT rect, UINT format) {
  return ::DrawTextA(m_hDC, text, count, rect, format);
}

// Passes the stored length, so DrawTextA does not have to look for the terminator.
int CDC::DrawText(const CString& text, LPRECT rect, UINT format) {
  return DrawText(text, text.GetLength(), rect, format);
}

// The null rectangle validates the whole client area. This runs after the base constructor, so if
// that throws, the window stays invalid.
CPaintDC::CPaintDC(CWnd* wnd) : CClientDC(wnd) { ::ValidateRect(m_hWnd, nullptr); }
