// CDoublePtrArray: the handrails' owning array of heap doubles (grow-by 16,
// a 32-bit count and the values in its archive form, resized on reading).
// It is exactly CDoubleArray under the name the handrail classes use.
#pragma once

#include "geometry/DoubleArray.h"

using CDoublePtrArray = CDoubleArray;
