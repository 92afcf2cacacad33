// CMapPtrToWord: a map of untyped pointers to 16-bit words. No archive form.
#pragma once

#include "platform/afx/Map.h"

class CMapPtrToWord : public CMap<void*, void*, WORD, WORD> {
 public:
  explicit CMapPtrToWord(int nBlockSize = 10) : CMap(nBlockSize) {}
  void Serialize(CArchive& ar) = delete;  // a pointer map has no archive form
};
