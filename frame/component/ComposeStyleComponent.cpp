/*
 * Rebuilds a component's children as one history group: old children are cleared before the group
 * opens, and the call lists follow only after it has closed.
 */
#include "frame/component/ComposeStyleComponent.h"

#include "frame/component/QzEttComponent.h"
#include "frame/manager/QzEttManage.h"

void qz::ComposeStyleComponent(CQzEttComponent* component, int clearOld, int recreateChildLists) {
  if (component == nullptr) return;
  // Without a model there is no selection or history to handle.
  CQzEttManage* model = component->m_pManage;
  if (model == nullptr) {
    component->ComposeComponent(1);
    return;
  }
  model->SelectRemoveAll();
  if (clearOld != 0) {
    component->DeleteChildEtts(1);
    component->DeleteCallList(-1);
    component->RefreshAll();
  }
  model->SetHistoryStart();
  component->ComposeComponent(1);
  model->SetHistoryEnd();
  if (recreateChildLists != 0) component->RecreateCallListChilds(-1);
}
