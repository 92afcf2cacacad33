// What a grid reads of the model's current view record: the view kind (0
// plan, 1 elevation, 2 3D), the elevation side (0 the XZ elevation across a
// Y line, else the YZ elevation across an X line), the level or line index
// on show (-1 none), the section position and the grid the view names.
// Without a model or a current record the view counts as 3D.
#pragma once

#include "frame/manager/QzEttManage.h"
#include "platform/win/WinTypes.h"

namespace qz {

struct GridViewState {
  enum Kind { kindPlan = 0, kindElevation = 1, kind3D = 2 };

  LONG kind = kind3D;
  LONG side = 0;
  LONG index = -1;
  double section = 0.0;
  DWORD grid = 0;

  static GridViewState Current(const CQzEttManage* model) {
    GridViewState s;
    if (model == nullptr || model->m_nCurView < 0 || model->m_nCurView >= CQzEttManage::VIEW_COUNT) return s;
    const QZ_3DVIEW_OPTION& r = model->m_View[model->m_nCurView];
    s.kind = r.m_nDepthState;
    s.side = r.m_nDepthMode;
    s.index = r.m_nDepthParam1;
    s.section = r.m_dDepth1;
    s.grid = static_cast<DWORD>(r.m_nDepthParam2);
    return s;
  }
};

}  // namespace qz
