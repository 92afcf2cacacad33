// CWordArray: an array of 16-bit words.
#pragma once

#include "platform/afx/Array.h"

class CArchive;

class CWordArray : public CArray<WORD, WORD> {
 public:
  // MFC's form: the count (WriteCount), then each element; loading
  // resizes the array to the stored count and replaces its elements.
  void Serialize(CArchive& ar);
};
