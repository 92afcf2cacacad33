/*
 * Climbs parent handles to a part's top entity, and gathers a component with its nested children
 * into a map the caller owns, resolving each handle through the model.
 */
#include "render/view/SelectionWalk.h"

#include "frame/component/QzEttComponent.h"
#include "frame/entity/QzEntityObj.h"
#include "frame/manager/QzEttManage.h"
#include "platform/afx/MapPtrToPtr.h"

namespace qz {

CQzEntityObj* TopParent(const CQzEttManage& model, CQzEntityObj* e) {
  if (e == nullptr) return nullptr;
  // A chain longer than the model has entities has come back on itself.
  LONG steps = model.GetCountAllEtt() + 1;
  while (e->m_nParent != 0) {
    // With 3 entities the count starts at 4, so a fifth climb gives null.
    if (--steps < 0) return nullptr;
    e = model.GetEtt(e->m_nParent);
    if (e == nullptr) return nullptr;
  }
  return e;
}

void WidenComponent(const CQzEttManage& model, CMapPtrToPtr& into, CQzEntityObj* entity, bool useFilter,
                    std::unordered_set<const CQzEntityObj*>& open) {
  if (entity == nullptr) return;
  const LONG kind = entity->m_nEttType;
  if (useFilter && kind >= 0 && kind < QZ_ENTITY_KIND_COUNT && !model.m_bPickKind[kind]) return;
  if (entity->IsComponent()) {
    if (!open.insert(entity).second) return;
    if (CQzEttComponent* component = qz::AsComponent(entity)) {
      const CPtrList& children = component->GetEntityList();
      for (POSITION pos = children.GetHeadPosition(); pos != nullptr;) {
        WidenComponent(model, into, model.GetEtt(KeyHandle(children.GetNext(pos))), useFilter, open);
      }
    }
    // Only the current path stays open, so a component under two branches is walked in both; the
    // map still holds it once.
    open.erase(entity);
  }
  into.SetAt(entity, entity);
}

}  // namespace qz
