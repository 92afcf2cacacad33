// CQzActionRotateBeta: action 30, the beta angle of the selected members: the
// three picks of the rotate action, the measured (or typed) angle in degrees
// added to the beta angle of every selected member and arc member.
#pragma once

#include "render/actions/QzActionRotateMember.h"

class CQzActionRotateBeta : public CQzActionRotateMember {
 protected:
  void OnTarget(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
};
