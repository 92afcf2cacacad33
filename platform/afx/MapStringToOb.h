// CMapStringToOb: a map of texts to CObject pointers (not owned). No archive form here:
// no record of the system archives object pointers.
#pragma once

#include "platform/afx/Map.h"

class CObject;

class CMapStringToOb : public CMap<CString, LPCTSTR, CObject*, CObject*> {
 public:
  explicit CMapStringToOb(int nBlockSize = 10) : CMap(nBlockSize) {}
  void Serialize(CArchive& ar) = delete;  // a pointer map has no archive form
};
