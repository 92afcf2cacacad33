// CBrush: the owner of a GDI brush.
#pragma once

#include "platform/afx/GdiObject.h"

class CBrush : public CGdiObject {
  DECLARE_DYNAMIC(CBrush)
 public:
  CBrush() = default;
  // A solid brush; throws CResourceException when it cannot be made.
  explicit CBrush(COLORREF color);

  operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
  static CBrush* FromHandle(HBRUSH brush);

  BOOL CreateSolidBrush(COLORREF color);
  BOOL CreateBrushIndirect(const LOGBRUSH* logBrush);
  int GetLogBrush(LOGBRUSH* logBrush) const;
};
