// The view's calls into the grips of its default action (action 0).
#include "render/actions/QzActionSelect.h"
#include "render/actions/SnapPointManage.h"
#include "render/view/QzRenderWnd.h"

namespace {

// Reaches the grip manager of action 0 so that the view can clear its grips or report a selection
// change to it. DefaultGrips answers null when action 0 is no CQzActionSelect, and both callers
// then do nothing.
CSnapPointManage* DefaultGrips(const CQzRenderWnd* view) {
  auto* select = dynamic_cast<CQzActionSelect*>(view->GetAction(0));
  return select != nullptr ? select->m_pSnapManage : nullptr;
}

}  // namespace

void CQzRenderWnd::DropDefaultActionGrips() {
  if (CSnapPointManage* grips = DefaultGrips(this)) grips->RemoveAllSnapData();
}

void CQzRenderWnd::RefreshDefaultActionGrips() {
  if (CSnapPointManage* grips = DefaultGrips(this)) grips->OnChangeSelectedMember(this);
}
