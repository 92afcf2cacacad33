/*
 * Wraps GDI device contexts in CDC objects and forwards drawing calls to the handle they hold. Two
 * maps per thread tie handles to objects: Attach and Detach keep the owners in one, and FromHandle
 * fills the other with wrappers that do not own their handle. An owner deletes its context when
 * destroyed, so a wrapper must have its handles cleared before it goes. CClientDC builds on the
 * same Attach and Detach for a window's surface.
 */
#include "platform/afx/DC.h"

#include <memory>
#include <unordered_map>

#include "platform/afx/ResourceException.h"
#include "platform/afx/Wnd.h"

IMPLEMENT_DYNCREATE(CDC, CObject)
IMPLEMENT_DYNAMIC(CClientDC, CDC)

namespace {

struct HandleMaps {
  std::unordered_map<HDC, CDC*> permanent;
  std::unordered_map<HDC, std::unique_ptr<CDC>> temporary;

  // With a null handle ~CDC does nothing. Otherwise it would delete contexts the wrappers do not
  // own, and reach through Detach for maps that are being destroyed.
  ~HandleMaps() {
    for (auto& t : temporary) t.second->m_hDC = t.second->m_hAttribDC = nullptr;
  }
};

HandleMaps& Maps() {
  thread_local HandleMaps maps;
  return maps;
}

// The handles of objects the caller may pass as null pointers.
HDC HandleOf(const CDC* dc) { return dc != nullptr ? dc->m_hDC : nullptr; }
HGDIOBJ HandleOf(const CGdiObject* object) { return object != nullptr ? object->m_hObject : nullptr; }

}  // namespace

CDC::~CDC() {
  // Detach runs first, as the argument, so the map entry is gone before GDI can give the same
  // handle value to a new context.
  if (m_hDC != nullptr) ::DeleteDC(Detach());
}

// The compiler may take this for non-null and drop the test; here it must not.
__attribute__((optimize("no-delete-null-pointer-checks"))) HDC CDC::GetSafeHdc() const {
  return this != nullptr ? m_hDC : nullptr;
}

// The owner is looked up before the wrappers. Repeated calls for an unowned handle give the same
// wrapper, but that pointer dies with DeleteTempMap or when another object attaches the handle.
CDC* CDC::FromHandle(HDC dc) {
  if (dc == nullptr) return nullptr;
  HandleMaps& m = Maps();
  auto p = m.permanent.find(dc);
  if (p != m.permanent.end()) return p->second;
  auto t = m.temporary.find(dc);
  if (t != m.temporary.end()) return t->second.get();
  auto made = std::make_unique<CDC>();
  // Set directly rather than through Attach, which would enter the wrapper as an owner.
  made->m_hDC = made->m_hAttribDC = dc;
  CDC* result = made.get();
  m.temporary.emplace(dc, std::move(made));
  return result;
}

void CDC::DeleteTempMap() {
  HandleMaps& m = Maps();
  for (auto& t : m.temporary) t.second->m_hDC = t.second->m_hAttribDC = nullptr;
  m.temporary.clear();
}

BOOL CDC::Attach(HDC dc) {
  if (dc == nullptr || m_hDC != nullptr) return FALSE;
  HandleMaps& m = Maps();
  m_hDC = m_hAttribDC = dc;
  m.permanent[dc] = this;
  auto t = m.temporary.find(dc);
  // The handle has an owner now, so its wrapper is dropped; its handles are cleared first to keep
  // its destructor from deleting the context just attached.
  if (t != m.temporary.end()) {
    t->second->m_hDC = t->second->m_hAttribDC = nullptr;
    m.temporary.erase(t);
  }
  return TRUE;
}

HDC CDC::Detach() {
  HDC dc = m_hDC;
  if (dc != nullptr) {
    HandleMaps& m = Maps();
    auto p = m.permanent.find(dc);
    // The entry is removed only if it still names this object, since a later Attach of the same
    // handle by another object replaces it.
    if (p != m.permanent.end() && p->second == this) m.permanent.erase(p);
  }
  m_hDC = m_hAttribDC = nullptr;
  return dc;
}

// A null dc asks GDI for a context compatible with the screen. If creation fails, Attach refuses
// the null handle and the result is FALSE.
BOOL CDC::CreateCompatibleDC(CDC* dc) { return Attach(::CreateCompatibleDC(HandleOf(dc))); }

BOOL CDC::DeleteDC() {
  if (m_hDC == nullptr) return FALSE;
  return ::DeleteDC(Detach());
}

// GDI returns the handle that was selected before; callers keep the resulting object to select it
// back.
CPen* CDC::SelectObject(CPen* pen) {
  return CPen::FromHandle(static_cast<HPEN>(::SelectObject(m_hDC, HandleOf(pen))));
}

CBrush* CDC::SelectObject(CBrush* brush) {
  return CBrush::FromHandle(static_cast<HBRUSH>(::SelectObject(m_hDC, HandleOf(brush))));
}

CBitmap* CDC::SelectObject(CBitmap* bitmap) {
  return CBitmap::FromHandle(static_cast<HBITMAP>(::SelectObject(m_hDC, HandleOf(bitmap))));
}

CGdiObject* CDC::SelectObject(CGdiObject* object) {
  return CGdiObject::FromHandle(::SelectObject(m_hDC, HandleOf(object)));
}

HGDIOBJ CDC::SelectObject(HGDIOBJ object) { return ::SelectObject(m_hDC, object); }

CGdiObject* CDC::SelectStockObject(int index) {
  HGDIOBJ stock = ::GetStockObject(index);
  // An unknown index gives no stock object, and the current selection is then left as it was.
  return stock != nullptr ? CGdiObject::FromHandle(::SelectObject(m_hDC, stock)) : nullptr;
}

int CDC::SetROP2(int rop2) { return ::SetROP2(m_hDC, rop2); }

int CDC::GetROP2() const { return ::GetROP2(m_hDC); }

CPoint CDC::MoveTo(int x, int y) {
  // Starts at zero, so a failed call reports (0, 0).
  POINT previous{0, 0};
  ::MoveToEx(m_hDC, x, y, &previous);
  return CPoint(previous.x, previous.y);
}

CPoint CDC::MoveTo(POINT point) { return MoveTo(point.x, point.y); }

BOOL CDC::LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }

BOOL CDC::LineTo(POINT point) { return LineTo(point.x, point.y); }

CPoint CDC::GetCurrentPosition() const {
  POINT p{0, 0};
  ::GetCurrentPositionEx(m_hDC, &p);
  return CPoint(p.x, p.y);
}

BOOL CDC::Rectangle(int left, int top, int right, int bottom) { return ::Rectangle(m_hDC, left, top, right, bottom); }

BOOL CDC::Rectangle(LPCRECT rect) { return ::Rectangle(m_hDC, rect->left, rect->top, rect->right, rect->bottom); }

BOOL CDC::Polygon(const POINT* points, int count) { return ::Polygon(m_hDC, points, count); }

COLORREF CDC::SetPixel(int x, int y, COLORREF color) { return ::SetPixel(m_hDC, x, y, color); }

COLORREF CDC::SetPixel(POINT point, COLORREF color) { return SetPixel(point.x, point.y, color); }

COLORREF CDC::GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }

COLORREF CDC::GetPixel(POINT point) const { return GetPixel(point.x, point.y); }

CClientDC::CClientDC(CWnd* wnd) : m_hWnd(wnd != nullptr ? wnd->m_hWnd : nullptr) {
  // Attach refuses a null handle, which is how a failed creation ends in the exception. The base
  // destructor then finds no handle to delete.
  if (!Attach(qz::CreateWindowSurfaceDC(m_hWnd))) AfxThrowResourceException();
}

CClientDC::~CClientDC() {
  // Detach clears m_hDC, so ~CDC, which runs next, does not delete the context a second time.
  if (m_hDC != nullptr) ::DeleteDC(Detach());
}
