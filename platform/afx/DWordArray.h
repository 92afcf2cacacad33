// CDWordArray: an array of 32-bit values.
#pragma once

#include "platform/afx/Array.h"

class CArchive;

class CDWordArray : public CArray<DWORD, DWORD> {
 public:
  // MFC's form: the count (WriteCount), then each element; loading
  // resizes the array to the stored count and replaces its elements.
  void Serialize(CArchive& ar);
};
