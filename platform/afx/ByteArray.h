// CByteArray: an array of bytes.
#pragma once

#include "platform/afx/Array.h"

class CArchive;

class CByteArray : public CArray<BYTE, BYTE> {
 public:
  // MFC's form: the count (WriteCount), then each element; loading
  // resizes the array to the stored count and replaces its elements.
  void Serialize(CArchive& ar);
};
