// CQzOptimizing: the model optimiser, which answers the geometric questions
// that merging, classification, automatic cutbacks and the connections ask
// about the members of its model. Its model owns it.
#pragma once

#include "platform/win/WinTypes.h"

class CQzEttElement;
class CQzEttManage;

class CQzOptimizing {
 public:
  explicit CQzOptimizing(CQzEttManage* pManage) : m_pManage(pManage) {}
  virtual ~CQzOptimizing() = default;
  CQzOptimizing(const CQzOptimizing&) = delete;
  CQzOptimizing& operator=(const CQzOptimizing&) = delete;

  // TRUE when one of the rotational releases (the last three of the six
  // end releases) of that end (start non-zero: the start) is exactly 1.
  // FALSE for a null member.
  BOOL IsEndReleaseHinge(const CQzEttElement* member, int start) const;

  // Deferred: the optimiser's other members, completed by issue 47.

  CQzEttManage* m_pManage;  // not owned
};
