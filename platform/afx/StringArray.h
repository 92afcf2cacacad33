// CStringArray: an array of CString.
#pragma once

#include "platform/afx/Array.h"
#include "platform/afx/String.h"

class CStringArray : public CArray<CString, const CString&> {};
