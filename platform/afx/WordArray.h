// CWordArray: an array of 16-bit words.
#pragma once

#include "platform/afx/Array.h"

class CWordArray : public CArray<WORD, WORD> {};
