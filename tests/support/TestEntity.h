// A concrete entity for the entity-base tests: its extent is the one point
// it is given.
#pragma once

#include "frame/entity/CubeRange.h"
#include "frame/entity/QzEntityObj.h"

namespace qztest {

class TestEntity : public CQzEntityObj {
 public:
  TestEntity() = default;
  explicit TestEntity(CQzEttManage* pManage, CVector at = CVector()) : CQzEntityObj(pManage), m_vAt(at) {}

  void GetRange(CCubeRange& range) override { range.Apply(m_vAt); }

  CVector m_vAt;
};

}  // namespace qztest
