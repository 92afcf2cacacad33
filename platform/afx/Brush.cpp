/*
 * Makes GDI brushes and gives each new handle to Attach, which decides the BOOL result.
 */
#include "platform/afx/Brush.h"

#include "platform/afx/ResourceException.h"

IMPLEMENT_DYNAMIC(CBrush, CGdiObject)

CBrush::CBrush(COLORREF color) {
  // A constructor has no result, so failure must throw; default construction followed by
  // CreateSolidBrush reports FALSE instead.
  if (!CreateSolidBrush(color)) AfxThrowResourceException();
}

CBrush* CBrush::FromHandle(HBRUSH brush) { return static_cast<CBrush*>(CGdiObject::FromHandle(brush)); }

BOOL CBrush::CreateSolidBrush(COLORREF color) { return Attach(::CreateSolidBrush(color)); }

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* logBrush) { return Attach(::CreateBrushIndirect(logBrush)); }

int CBrush::GetLogBrush(LOGBRUSH* logBrush) const { return ::GetObject(m_hObject, sizeof(LOGBRUSH), logBrush); }
