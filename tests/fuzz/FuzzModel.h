// The model the entity targets read their records into, as the document
// reads an entity: made for the model, loaded, bound to the model's nodes,
// sections and textures (InitAfterSerialize), measured for the model's
// range, then stored again. The entity is not added to the model, so one
// model serves every input of a run.
#pragma once

#include "frame/entity/CubeRange.h"
#include "frame/manager/QzEttManage.h"
#include "tests/fuzz/FuzzTarget.h"

namespace qzfuzz {

// Analysis nodes 0 to 3 at the corners of a 6 m square, the sections
// "H-300X300" (0) and "L-50X50" (1), and the texture symbol "STEEL" (0).
// Made once, without database or fonts.
CQzEttManage& Model();

template <class T>
void LoadEntity(CArchive& ar) {
  T entity(&Model());
  entity.Serialize(ar);
  entity.InitAfterSerialize();
  CCubeRange range;
  entity.GetRange(range);
  StoreWith([&](CArchive& out) { entity.Serialize(out); });
}

}  // namespace qzfuzz
