// CObArray: an array of CObject pointers, not owned. It has no archive form
// here: no record of the system archives object pointers.
#pragma once

#include "platform/afx/Array.h"

class CObject;

class CObArray : public CArray<CObject*, CObject*> {};
