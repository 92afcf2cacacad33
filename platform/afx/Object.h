// CObject and CRuntimeClass: the root of the archived and run-time-typed
// classes, and the macros that give a class its run-time class record.
//
// The class record holds the class name (the text the model document writes
// as each entity's tag), the schema, the base class for IsKindOf and, for the
// classes that ask for it, a factory used by creation by name.
#pragma once

#include "platform/win/WinTypes.h"

class CObject;
class CArchive;
class CDumpContext;

struct CRuntimeClass {
  LPCSTR m_lpszClassName;
  int m_nObjectSize;
  UINT m_wSchema;                   // 0xFFFF for a class that is not serialisable
  CObject* (*m_pfnCreateObject)();  // null unless the class is dynamically creatable
  CRuntimeClass* m_pBaseClass;      // null for CObject

  // A new object of the class; null when the class cannot be created.
  CObject* CreateObject() const;
  BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;

  // Classes registered by the IMPLEMENT_ macros, found by their exact name.
  static CRuntimeClass* FromName(LPCSTR lpszClassName);
  static CObject* CreateObject(LPCSTR lpszClassName);
};

namespace qz {
// Puts a class record into the by-name registry; the IMPLEMENT_ macros
// define one of these beside each record.
struct RuntimeClassRegistration {
  explicit RuntimeClassRegistration(CRuntimeClass* pClass);
};
}  // namespace qz

class CObject {
 public:
  static CRuntimeClass classCObject;

  virtual CRuntimeClass* GetRuntimeClass() const;
  virtual ~CObject() = default;

  CObject(const CObject&) = delete;
  CObject& operator=(const CObject&) = delete;

  BOOL IsSerializable() const;
  BOOL IsKindOf(const CRuntimeClass* pClass) const;

  virtual void Serialize(CArchive& ar);
  virtual void AssertValid() const;
  virtual void Dump(CDumpContext& dc) const;

 protected:
  CObject() = default;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name)            \
 public:                                       \
  static CRuntimeClass class##class_name;      \
  CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
  DECLARE_DYNAMIC(class_name)         \
  static CObject* CreateObject();

// Objects are never archived through pointers here, so a serial class is a
// creatable class whose record carries a schema.
#define DECLARE_SERIAL(class_name) DECLARE_DYNCREATE(class_name)

#define QZ_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew)                              \
  CRuntimeClass class_name::class##class_name = {#class_name, static_cast<int>(sizeof(class_name)), wSchema, \
                                                 pfnNew, RUNTIME_CLASS(base_class_name)};                   \
  CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }                    \
  static const qz::RuntimeClassRegistration qzRuntimeClassRegistration_##class_name(RUNTIME_CLASS(class_name));

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) \
  QZ_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFFu, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)          \
  CObject* class_name::CreateObject() { return new class_name; } \
  QZ_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, 0xFFFFu, class_name::CreateObject)

#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)    \
  CObject* class_name::CreateObject() { return new class_name; } \
  QZ_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, class_name::CreateObject)
