// CQzActionCutbackBeamToBeam: action 31, cutting one beam back against
// another. Step 0 picks the member to cut (and the point of its axis nearest
// the click), step 1 the cutting member; the model's optimiser makes the cut
// and the action starts again.
//
// The member to cut is held by its handle: the host's undo may delete and
// free it between clicks; one that no longer resolves sends the action back
// to step 0.
#pragma once

#include "render/actions/QzActionBase.h"

class CQzActionCutbackBeamToBeam : public CQzActionBase {
 public:
  CQzActionCutbackBeamToBeam();

  void InitAction(CQzRenderWnd* wnd) override;
  void OnLButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  void OnMouseMove(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  void OnMouseWheel(CQzRenderWnd* wnd, UINT flags, short delta, int x, int y) override;
  // The hover highlight and grip check at every step but 1.
  void OnRealTimeSelection(CQzRenderWnd* wnd) override;
  // Cursor 17018 at step 0; 1 at every step.
  BOOL OnSetCursor(CQzRenderWnd* wnd) override;

  DWORD m_nMember;         // handle of the member to cut; 0 = none
  DWORD m_nCuttingMember;  // handle of the cutting member; 0 = none
  CVector m_vPickPoint;    // point of the member's axis nearest the step-0 click (model coordinates)
  HCURSOR m_hCursor;       // library cursor 17018
};
