/*
 * Reuses the inherited picks and angle measurement, but the third pick changes each member's own
 * beta angle instead of rotating it about the base point. All changes share one history group.
 */
#include "render/actions/QzActionRotateBeta.h"

#include "frame/entity/QzEntityObj.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "platform/afx/WaitCursor.h"
#include "render/view/QzRenderWnd.h"

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;

}  // namespace

void CQzActionRotateBeta::OnTarget(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  Turn turn;
  BOOL horizontal = FALSE;
  double degrees = 0.0;
  // A direction without length gives the zero angle: the betas stay.
  if (MeasureTurn(wnd, flags, x, y, turn, horizontal)) degrees = turn.angle.GetAngle() * kDegreesPerRadian;
  // The dialog starts from the measured angle and its value replaces that angle. Cancelling
  // changes nothing and leaves step 2 open for another click.
  if (horizontal) {
    double typed = 0.0;
    if (!AskAngle(degrees, typed)) return;
    degrees = typed;  // negative values allowed
  }
  CQzEttManage* model = wnd->m_pManage;
  model->SetHistoryStart();
  {
    CWaitCursor wait;
    for (CQzEntityObj* e : qz::SelectedEntities(*wnd->m_pManage)) {
      if (!e->is(ENT_ELEMENT) && !e->is(ENT_ELEMENTARC)) continue;
      auto* member = static_cast<CQzEttElement*>(e);
      const double beta = member->GetBetaAngleDegree();
      // The old beta is recorded before the new one is set; a member at 30 turned by 15 records 30
      // and gets 45.
      model->AddHistory_BetaAngle(e->m_nHandle, beta);
      member->SetBetaAngle(beta + degrees);
      member->CreateSection3D();
      member->CreateSectionFP3D();
      e->RecreateCallList(-1);
    }
    model->SetHistoryEnd();
  }
  Finish(wnd);
}
