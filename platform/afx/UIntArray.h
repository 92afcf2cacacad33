// CUIntArray: an array of UINT values. As in MFC it has no archive form.
#pragma once

#include "platform/afx/Array.h"

class CUIntArray : public CArray<UINT, UINT> {};
