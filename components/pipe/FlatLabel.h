// The label text of a pipe run or a manhole: lying flat, written along x,
// without frame, link line or leader, black outline.
#pragma once

#include "geometry/Vector.h"
#include "platform/afx/String.h"

class CQzEttText;

namespace qz {

// Sets the label's fields and rebuilds its display lists.
void SetFlatLabel(CQzEttText* text, const CString& label, const CVector& pos, double height, const CVector& colour);

}  // namespace qz
