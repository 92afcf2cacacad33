// An entity of a chosen kind for the model tests: any kind, its extent the point in
// m_vAttr, and a count of live test entities to catch leaks and double frees.
#pragma once

#include "frame/entity/CubeRange.h"
#include "frame/entity/QzEntityObj.h"

namespace qztest {

class CountedEntity : public CQzEntityObj {
 public:
  explicit CountedEntity(TYPE_ENTITY_OBJ kind = ENT_ELEMENT, LONG index = -1) {
    m_nEttType = kind;
    m_nIndex = index;
    ++Live();
  }
  ~CountedEntity() override { --Live(); }

  void GetRange(CCubeRange& range) override { range.Apply(m_vAttr); }

  static int& Live() {
    static int live = 0;
    return live;
  }
};

}  // namespace qztest
