#include "frame/component/QzOptimizing.h"

#include "frame/member/QzEttElement.h"

BOOL CQzOptimizing::IsEndReleaseHinge(const CQzEttElement* member, int start) const {
  if (member == nullptr) return FALSE;
  for (int i = 3; i < 6; ++i) {
    if (member->GetEndRelease(start != 0 ? TRUE : FALSE, i) == 1) return TRUE;
  }
  return FALSE;
}
