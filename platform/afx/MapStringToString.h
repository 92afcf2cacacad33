// CMapStringToString: a map of texts to texts, with CMap's archive form.
#pragma once

#include "platform/afx/Map.h"

class CMapStringToString : public CMap<CString, LPCTSTR, CString, LPCTSTR> {
 public:
  explicit CMapStringToString(int nBlockSize = 10) : CMap(nBlockSize) {}
};
