// The per-kind index an entity is given before it is added: the caller's
// index, or the kind's largest index plus one when the caller passes none.
#pragma once

#include "frame/manager/QzEttManage.h"

namespace qz {

inline LONG SettledIndex(const CQzEttManage& model, LONG index, TYPE_ENTITY_OBJ kind) {
  return index >= 0 ? index : model.GetMaxIndex(kind) + 1;
}

}  // namespace qz
