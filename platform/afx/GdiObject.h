// CGdiObject: the owner of a GDI object handle (platform/win/GdiObject.h),
// the base of CPen, CBrush and CBitmap.
//
// An object that holds a handle (Create..., Attach) is its permanent owner on
// the calling thread and deletes the handle when destroyed. FromHandle gives
// that owner, else a temporary object of the handle's kind that the thread
// keeps until it ends or DeleteTempMap is called; temporaries never delete
// their handle.
#pragma once

#include "platform/afx/Object.h"
#include "platform/win/GdiObject.h"

class CGdiObject : public CObject {
  DECLARE_DYNCREATE(CGdiObject)
 public:
  CGdiObject() = default;
  ~CGdiObject() override;

  HGDIOBJ m_hObject = nullptr;
  operator HGDIOBJ() const { return m_hObject; }
  // Null also when called through a null pointer, as MFC code expects of it.
  HGDIOBJ GetSafeHandle() const;

  // Null for a null handle.
  static CGdiObject* FromHandle(HGDIOBJ object);
  static void DeleteTempMap();

  BOOL Attach(HGDIOBJ object);  // FALSE for a null handle or while one is held
  HGDIOBJ Detach();
  BOOL DeleteObject();          // FALSE when there is no handle

  int GetObject(int size, LPVOID buffer) const;
  UINT GetObjectType() const;
  BOOL CreateStockObject(int index);
};
