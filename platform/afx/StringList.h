// CStringList: a list of CString.
#pragma once

#include "platform/afx/List.h"
#include "platform/afx/String.h"

class CStringList : public CList<CString, const CString&> {
 public:
  explicit CStringList(int nBlockSize = 10) : CList(nBlockSize) {}
};
