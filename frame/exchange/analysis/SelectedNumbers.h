// The analysis writers' lists of the selection: the manager's index arrays
// as plain vectors, filled in arrays that grow in proportion to their size,
// so that a whole model's numbers are gathered in linear time.
#pragma once

#include <functional>
#include <vector>

#include "geometry/LongArray.h"
#include "platform/win/WinTypes.h"

class CQzEttElement;
class CQzEttManage;

namespace qz {

// GetSelectedJointIndexArray and GetSelectedElementIndexArray, ascending.
std::vector<LONG> SelectedJointNumbers(const CQzEttManage& model);
std::vector<LONG> SelectedMemberNumbers(const CQzEttManage& model);

// The members a selected member is written as: its sub-members in stored
// order when it holds merged ones, else itself.
void ForEachWrittenMember(CQzEttElement* member, const std::function<void(CQzEttElement*)>& visit);

// An empty owning array that grows by a share of its size.
void GrowInProportion(CLongArray& numbers);

}  // namespace qz
