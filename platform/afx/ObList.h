// CObList: a list of CObject pointers, not owned. It has no archive form
// here: no record of the system archives object pointers.
#pragma once

#include "platform/afx/List.h"

class CObject;

class CObList : public CList<CObject*, CObject*> {
 public:
  explicit CObList(int nBlockSize = 10) : CList(nBlockSize) {}
};
