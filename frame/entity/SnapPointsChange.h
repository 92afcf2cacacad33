// SnapPointsChange: tells the model, when the scope ends (whichever way), that
// the entity's snap points changed. Put at the top of every operation that
// adds, removes, replaces or moves what the entity's GetIterator hands out.
#pragma once

#include "frame/entity/QzEntityObj.h"

namespace qz {

class SnapPointsChange {
 public:
  explicit SnapPointsChange(CQzEntityObj* entity) : m_pEntity(entity) {}
  ~SnapPointsChange() { m_pEntity->SnapPointsChanged(); }
  SnapPointsChange(const SnapPointsChange&) = delete;
  SnapPointsChange& operator=(const SnapPointsChange&) = delete;

 private:
  CQzEntityObj* m_pEntity;
};

}  // namespace qz
