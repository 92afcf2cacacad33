// CMapPtrToPtr: a map of untyped pointers to untyped pointers. No archive form.
#pragma once

#include "platform/afx/Map.h"

class CMapPtrToPtr : public CMap<void*, void*, void*, void*> {
 public:
  explicit CMapPtrToPtr(int nBlockSize = 10) : CMap(nBlockSize) {}
  void Serialize(CArchive& ar) = delete;  // a pointer map has no archive form
};
