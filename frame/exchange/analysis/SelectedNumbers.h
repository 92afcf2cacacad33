// The analysis writers' lists of the selection: the manager's index arrays
// as plain vectors, filled in arrays that grow in proportion to their size,
// so that a whole model's numbers are gathered in linear time.
#pragma once

#include <vector>

#include "geometry/LongArray.h"
#include "platform/win/WinTypes.h"

class CQzEttManage;

namespace qz {

// GetSelectedJointIndexArray and GetSelectedElementIndexArray, ascending.
std::vector<LONG> SelectedJointNumbers(const CQzEttManage& model);
std::vector<LONG> SelectedMemberNumbers(const CQzEttManage& model);

// An empty owning array that grows by a share of its size.
void GrowInProportion(CLongArray& numbers);

}  // namespace qz
