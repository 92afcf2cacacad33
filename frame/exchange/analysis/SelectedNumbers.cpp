/*
 * Copies the manager's selected joint and member indices into plain vectors: an empty array is
 * first set to proportional growth, then filled by the manager, then converted by value.
 */
#include "frame/exchange/analysis/SelectedNumbers.h"

#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"

namespace {

std::vector<LONG> ToVector(const CLongArray& numbers) {
  std::vector<LONG> out;
  out.reserve(static_cast<size_t>(numbers.GetSize()));
  for (INT_PTR i = 0; i < numbers.GetSize(); ++i) out.push_back(*static_cast<const int32_t*>(numbers[i]));
  return out;
}

}  // namespace

namespace qz {

void ForEachWrittenMember(CQzEttElement* member, const std::function<void(CQzEttElement*)>& visit) {
  if (member->IsElementHasMergedElement()) {
    // Null sub-members are skipped, so visit may run fewer times than the merged size.
    for (int i = 0; i < member->GetMergedElementSize(); ++i)
      if (CQzEttElement* sub = member->GetMergedElement(i)) visit(sub);
  } else {
    visit(member);
  }
}

// Call it before filling: the size drops to 0 through the base class, which handles bare pointers
// only.
void GrowInProportion(CLongArray& numbers) { numbers.CPtrArray::SetSize(0, 0); }

std::vector<LONG> SelectedJointNumbers(const CQzEttManage& model) {
  CLongArray numbers;
  GrowInProportion(numbers);
  model.GetSelectedJointIndexArray(numbers);
  return ToVector(numbers);
}

std::vector<LONG> SelectedMemberNumbers(const CQzEttManage& model) {
  CLongArray numbers;
  GrowInProportion(numbers);
  model.GetSelectedElementIndexArray(numbers);
  return ToVector(numbers);
}

}  // namespace qz
