/*
 * Ties GDI handles to C++ objects through two maps per thread: permanent owners, entered by Attach
 * and removed by Detach, and temporaries that FromHandle makes for handles without an owner.
 * Destroying any CGdiObject deletes the handle it holds, so a temporary's m_hObject must be nulled
 * before it is destroyed.
 */
#include "platform/afx/GdiObject.h"

#include <memory>
#include <unordered_map>

#include "platform/afx/Bitmap.h"
#include "platform/afx/Brush.h"
#include "platform/afx/Pen.h"

IMPLEMENT_DYNCREATE(CGdiObject, CObject)

namespace {

struct HandleMaps {
  std::unordered_map<HGDIOBJ, CGdiObject*> permanent;
  std::unordered_map<HGDIOBJ, std::unique_ptr<CGdiObject>> temporary;

  ~HandleMaps() {
    // Without this each temporary's destructor would delete a handle it does not own.
    for (auto& t : temporary) t.second->m_hObject = nullptr;
  }
};

// Per thread, as MFC keeps its handle maps.
HandleMaps& Maps() {
  thread_local HandleMaps maps;
  return maps;
}

// The object has the class of the handle's kind, so that a caller may cast the result of
// FromHandle to CPen, CBrush or CBitmap.
std::unique_ptr<CGdiObject> TemporaryOfKind(HGDIOBJ object) {
  switch (::GetObjectType(object)) {
    case OBJ_PEN: return std::make_unique<CPen>();
    case OBJ_BRUSH: return std::make_unique<CBrush>();
    case OBJ_BITMAP: return std::make_unique<CBitmap>();
    default: return std::make_unique<CGdiObject>();
  }
}

}  // namespace

CGdiObject::~CGdiObject() { DeleteObject(); }

// The compiler may take this for non-null and drop the test; here it must not.
__attribute__((optimize("no-delete-null-pointer-checks"))) HGDIOBJ CGdiObject::GetSafeHandle() const {
  return this != nullptr ? m_hObject : nullptr;
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ object) {
  if (object == nullptr) return nullptr;
  HandleMaps& m = Maps();
  auto p = m.permanent.find(object);
  if (p != m.permanent.end()) return p->second;
  auto t = m.temporary.find(object);
  if (t != m.temporary.end()) return t->second.get();
  std::unique_ptr<CGdiObject> made = TemporaryOfKind(object);
  // Set directly and not through Attach, which would enter the object as permanent owner.
  made->m_hObject = object;
  CGdiObject* result = made.get();
  m.temporary.emplace(object, std::move(made));
  return result;
}

// Pointers to temporaries that FromHandle gave out on this thread dangle after this call.
void CGdiObject::DeleteTempMap() {
  HandleMaps& m = Maps();
  for (auto& t : m.temporary) t.second->m_hObject = nullptr;
  m.temporary.clear();
}

BOOL CGdiObject::Attach(HGDIOBJ object) {
  if (object == nullptr || m_hObject != nullptr) return FALSE;
  HandleMaps& m = Maps();
  m_hObject = object;
  m.permanent[object] = this;
  auto t = m.temporary.find(object);
  // The new owner replaces the temporary, so pointers to that temporary become invalid here.
  if (t != m.temporary.end()) {
    t->second->m_hObject = nullptr;
    m.temporary.erase(t);
  }
  return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
  HGDIOBJ object = m_hObject;
  if (object != nullptr) {
    HandleMaps& m = Maps();
    auto p = m.permanent.find(object);
    // A later Attach of the same handle to another object overwrites the entry; that object's
    // entry must stay.
    if (p != m.permanent.end() && p->second == this) m.permanent.erase(p);
  }
  m_hObject = nullptr;
  return object;
}

BOOL CGdiObject::DeleteObject() {
  if (m_hObject == nullptr) return FALSE;
  // Detach runs first, so no map entry for this owner outlives the handle, and m_hObject is null
  // even if the deletion fails.
  return ::DeleteObject(Detach());
}

int CGdiObject::GetObject(int size, LPVOID buffer) const { return ::GetObject(m_hObject, size, buffer); }

UINT CGdiObject::GetObjectType() const { return ::GetObjectType(m_hObject); }

BOOL CGdiObject::CreateStockObject(int index) { return Attach(::GetStockObject(index)); }
