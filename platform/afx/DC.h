// CDC: the owner of a device context (platform/win/MemoryDC.h), and
// CClientDC, the device context of a window's client area.
//
// CClientDC draws into the window's GDI surface (qz::GetWindowSurface), which
// the host reads; each CClientDC starts in the default state and frees its
// context when destroyed. A window that is not one (or none) throws
// CResourceException, as a failed GetDC does in MFC.
#pragma once

#include "platform/afx/Bitmap.h"
#include "platform/afx/Brush.h"
#include "platform/afx/GdiObject.h"
#include "platform/afx/Object.h"
#include "platform/afx/Pen.h"
#include "platform/afx/Point.h"
#include "platform/afx/Rect.h"
#include "platform/afx/String.h"
#include "platform/win/GdiText.h"
#include "platform/win/MemoryDC.h"

class CWnd;

class CDC : public CObject {
  DECLARE_DYNCREATE(CDC)
 public:
  CDC() = default;
  ~CDC() override;  // deletes a context it holds

  HDC m_hDC = nullptr;
  HDC m_hAttribDC = nullptr;
  operator HDC() const { return m_hDC; }
  // Null also when called through a null pointer, as MFC code expects of it.
  HDC GetSafeHdc() const;

  // The permanent owner of the handle on this thread, else a temporary that
  // the thread keeps until DeleteTempMap; null for a null handle.
  static CDC* FromHandle(HDC dc);
  static void DeleteTempMap();
  BOOL Attach(HDC dc);  // FALSE for a null handle or while one is held
  HDC Detach();

  BOOL CreateCompatibleDC(CDC* dc);
  BOOL DeleteDC();

  // The previously selected object of the same kind, null on failure.
  CPen* SelectObject(CPen* pen);
  CBrush* SelectObject(CBrush* brush);
  CBitmap* SelectObject(CBitmap* bitmap);
  CGdiObject* SelectObject(CGdiObject* object);
  HGDIOBJ SelectObject(HGDIOBJ object);
  CGdiObject* SelectStockObject(int index);

  int SetROP2(int rop2);
  int GetROP2() const;
  CPoint MoveTo(int x, int y);  // the previous position
  CPoint MoveTo(POINT point);
  BOOL LineTo(int x, int y);
  BOOL LineTo(POINT point);
  CPoint GetCurrentPosition() const;
  BOOL Rectangle(int left, int top, int right, int bottom);
  BOOL Rectangle(LPCRECT rect);
  BOOL Polygon(const POINT* points, int count);
  COLORREF SetPixel(int x, int y, COLORREF color);
  COLORREF SetPixel(POINT point, COLORREF color);
  COLORREF GetPixel(int x, int y) const;
  COLORREF GetPixel(POINT point) const;

  // Text, fills and copies (platform/win/GdiText.h).
  int SetBkMode(int mode);
  COLORREF SetTextColor(COLORREF color);
  COLORREF SetBkColor(COLORREF color);
  void FillSolidRect(LPCRECT rect, COLORREF color);
  void FillSolidRect(int x, int y, int width, int height, COLORREF color);
  void FillRect(LPCRECT rect, CBrush* brush);
  BOOL BitBlt(int x, int y, int width, int height, CDC* source, int xSource, int ySource, DWORD rop);
  CSize GetTextExtent(LPCTSTR text, int count) const;
  CSize GetTextExtent(const CString& text) const;
  int DrawText(LPCTSTR text, int count, LPRECT rect, UINT format);
  int DrawText(const CString& text, LPRECT rect, UINT format);
};

class CClientDC : public CDC {
  DECLARE_DYNAMIC(CClientDC)
 public:
  explicit CClientDC(CWnd* wnd);
  ~CClientDC() override;

 protected:
  HWND m_hWnd;
};

// The device context of WM_PAINT: the window's surface; the window is valid again.
class CPaintDC : public CClientDC {
  DECLARE_DYNAMIC(CPaintDC)
 public:
  explicit CPaintDC(CWnd* wnd);
};
