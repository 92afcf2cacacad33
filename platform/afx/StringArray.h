// CStringArray: an array of CString.
#pragma once

#include "platform/afx/Array.h"
#include "platform/afx/String.h"

class CArchive;

class CStringArray : public CArray<CString, const CString&> {
 public:
  // MFC's form: the count (WriteCount), then each element; loading
  // resizes the array to the stored count and replaces its elements.
  void Serialize(CArchive& ar);
};
