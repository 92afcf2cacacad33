// CMapWordToOb: a map of 16-bit words to CObject pointers (not owned). No archive form here:
// no record of the system archives object pointers.
#pragma once

#include "platform/afx/Map.h"

class CObject;

class CMapWordToOb : public CMap<WORD, WORD, CObject*, CObject*> {
 public:
  explicit CMapWordToOb(int nBlockSize = 10) : CMap(nBlockSize) {}
  void Serialize(CArchive& ar) = delete;  // a pointer map has no archive form
};
