// CPtrList: a list of untyped pointers, not owned. It has no archive form.
#pragma once

#include "platform/afx/List.h"

class CPtrList : public CList<void*, void*> {
 public:
  explicit CPtrList(int nBlockSize = 10) : CList(nBlockSize) {}
};
