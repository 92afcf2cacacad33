// CMapWordToPtr: a map of 16-bit words to untyped pointers. No archive form.
#pragma once

#include "platform/afx/Map.h"

class CMapWordToPtr : public CMap<WORD, WORD, void*, void*> {
 public:
  explicit CMapWordToPtr(int nBlockSize = 10) : CMap(nBlockSize) {}
  void Serialize(CArchive& ar) = delete;  // a pointer map has no archive form
};
