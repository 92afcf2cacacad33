// The parent and child walks of picking: the top entity of a part, and a
// component taken whole with its nested components.
#pragma once

#include <unordered_set>

class CMapPtrToPtr;
class CQzEntityObj;
class CQzEttManage;

namespace qz {

// Follows parent handles to the top entity. Null when a parent handle does
// not resolve, or when the chain comes back on itself (a damaged file).
CQzEntityObj* TopParent(const CQzEttManage& model, CQzEntityObj* e);

// Puts entity into `into`, a component after its children (resolved by
// handle, unresolved ones skipped), nested components whole. Nothing for a
// null entity or, with useFilter, one whose kind the pick filter turns off.
// open holds the components being walked, so a child list that comes back
// on itself ends.
void WidenComponent(const CQzEttManage& model, CMapPtrToPtr& into, CQzEntityObj* entity, bool useFilter,
                    std::unordered_set<const CQzEntityObj*>& open);

}  // namespace qz
