// CByteArray: an array of bytes.
#pragma once

#include "platform/afx/Array.h"

class CByteArray : public CArray<BYTE, BYTE> {};
