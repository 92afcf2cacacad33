// CPtrArray: an array of untyped pointers, not owned. It has no archive form.
#pragma once

#include "platform/afx/Array.h"

class CPtrArray : public CArray<void*, void*> {};
