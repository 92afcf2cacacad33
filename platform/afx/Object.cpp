/*
 * Keeps a mutex-guarded table of class records by name, and answers type questions by following
 * the records' base links. Registration objects fill the table during static initialisation;
 * FromName and the by-name CreateObject then look classes up, and CObject's own queries go through
 * the virtual GetRuntimeClass.
 */
#include "platform/afx/Object.h"

#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "platform/afx/DumpContext.h"

namespace {

struct ClassRegistry {
  std::mutex lock;
  std::map<std::string, CRuntimeClass*> byName;
};

ClassRegistry& Registry() {
  // Built on the first call, so registrations running in other files' static initialisers find it
  // ready whatever their order.
  static ClassRegistry registry;
  return registry;
}

}  // namespace

namespace qz {

RuntimeClassRegistration::RuntimeClassRegistration(CRuntimeClass* pClass) {
  ClassRegistry& r = Registry();
  std::lock_guard<std::mutex> guard(r.lock);
  r.byName.emplace(pClass->m_lpszClassName, pClass);  // the first class of a name stays
}

}  // namespace qz

CObject* CRuntimeClass::CreateObject() const {
  return m_pfnCreateObject != nullptr ? m_pfnCreateObject() : nullptr;
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const {
  // The walk starts at this class itself, so a class counts as derived from itself; a null
  // argument gives FALSE.
  for (const CRuntimeClass* c = this; c != nullptr; c = c->m_pBaseClass) {
    if (c == pBaseClass) return TRUE;
  }
  return FALSE;
}

CRuntimeClass* CRuntimeClass::FromName(LPCSTR lpszClassName) {
  if (lpszClassName == nullptr) return nullptr;
  ClassRegistry& r = Registry();
  std::lock_guard<std::mutex> guard(r.lock);
  auto it = r.byName.find(lpszClassName);
  return it != r.byName.end() ? it->second : nullptr;
}

CObject* CRuntimeClass::CreateObject(LPCSTR lpszClassName) {
  CRuntimeClass* c = FromName(lpszClassName);
  return c != nullptr ? c->CreateObject() : nullptr;
}

// Schema 0xFFFF makes IsSerializable return FALSE; the null base ends IsDerivedFrom's walk.
CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)), 0xFFFFu, nullptr, nullptr};
static const qz::RuntimeClassRegistration qzRuntimeClassRegistration_CObject(&CObject::classCObject);

CRuntimeClass* CObject::GetRuntimeClass() const { return &classCObject; }

BOOL CObject::IsSerializable() const { return GetRuntimeClass()->m_wSchema != 0xFFFFu ? TRUE : FALSE; }

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const { return GetRuntimeClass()->IsDerivedFrom(pClass); }

void CObject::Serialize(CArchive&) {}

void CObject::AssertValid() const {}

void CObject::Dump(CDumpContext& dc) const {
  dc << "a " << GetRuntimeClass()->m_lpszClassName << " at " << static_cast<const void*>(this) << "\n";
}
