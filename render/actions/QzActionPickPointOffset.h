// CQzActionPickPointOffset: action 23, one point shifted by typed X, Y and Z
// offsets (metres). The offset dialog opens after every click.
#pragma once

#include "render/actions/QzActionPickPoint.h"

class CQzActionPickPointOffset : public CQzActionPickPoint {
 public:
  void OnLButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
};
