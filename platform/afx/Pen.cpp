/*
 * Makes GDI pens and ties them to their owner: each creator hands the new handle to Attach and
 * returns its result, and the constructor turns a failure into a CResourceException.
 */
#include "platform/afx/Pen.h"

#include "platform/afx/ResourceException.h"

IMPLEMENT_DYNAMIC(CPen, CGdiObject)

CPen::CPen(int style, int width, COLORREF color) {
  if (!CreatePen(style, width, color)) AfxThrowResourceException();
}

CPen* CPen::FromHandle(HPEN pen) { return static_cast<CPen*>(CGdiObject::FromHandle(pen)); }

BOOL CPen::CreatePen(int style, int width, COLORREF color) { return Attach(::CreatePen(style, width, color)); }

BOOL CPen::CreatePenIndirect(LPLOGPEN logPen) { return Attach(::CreatePenIndirect(logPen)); }

int CPen::GetLogPen(LOGPEN* logPen) const { return ::GetObject(m_hObject, sizeof(LOGPEN), logPen); }
