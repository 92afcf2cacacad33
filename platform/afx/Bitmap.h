// CBitmap: the owner of a GDI bitmap; LoadBitmap reads the bitmap resources
// registered with qz::RegisterBitmapResource (platform/win/BitmapResource.h).
#pragma once

#include "platform/afx/GdiObject.h"
#include "platform/win/BitmapInfo.h"

class CDC;

class CBitmap : public CGdiObject {
  DECLARE_DYNAMIC(CBitmap)
 public:
  CBitmap() = default;

  operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
  static CBitmap* FromHandle(HBITMAP bitmap);

  BOOL LoadBitmap(UINT id);
  BOOL LoadBitmap(LPCTSTR name);
  BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
  BOOL CreateBitmapIndirect(LPBITMAP bitmap);
  BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);

  int GetBitmap(BITMAP* bitmap) const;
  DWORD GetBitmapBits(DWORD count, LPVOID bits) const;
  DWORD SetBitmapBits(DWORD count, const void* bits);
};
