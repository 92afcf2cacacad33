// CMapStringToPtr: a map of texts to untyped pointers. No archive form.
#pragma once

#include "platform/afx/Map.h"

class CMapStringToPtr : public CMap<CString, LPCTSTR, void*, void*> {
 public:
  explicit CMapStringToPtr(int nBlockSize = 10) : CMap(nBlockSize) {}
  void Serialize(CArchive& ar) = delete;  // a pointer map has no archive form
};
