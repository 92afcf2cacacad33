// The depth band of a view record for the drawing passes without display
// lists: records of a kind other than 2 show only what lies in their band.
#pragma once

#include "frame/entity/QzEntityObj.h"
#include "frame/manager/QzEttManage.h"

namespace qz {

inline bool InDepthBand(CQzEttManage* m, LONG view, CQzEntityObj* e) {
  const QZ_3DVIEW_OPTION& r = m->m_View[view];
  if (r.m_nDepthState == 2) return true;
  const LONG axis = r.m_nDepthState == 0 ? 2 : r.m_nDepthMode;
  return e->IsMemberDepthOk(axis, r.m_dDepth1, r.m_dDepth2, r.m_dDepth3, r.m_nDepthValue, -1,
                            static_cast<DWORD>(-1)) != FALSE;
}

}  // namespace qz
