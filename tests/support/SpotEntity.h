// An entity kind that draws the way the real kinds do: its faces
// list a 5-pixel point at m_vAt in its colour, its lines list a point at
// m_vAt + m_vLineOffset in its boundary colour (factor 0.5). It logs each
// ExcuteCallList call with the model's current view at the time.
#pragma once

#include <utility>
#include <vector>

#include "frame/entity/CubeRange.h"
#include "frame/entity/QzEntityObj.h"
#include "frame/manager/QzEttManage.h"
#include "platform/gl/OpenGL.h"

namespace qztest {

class SpotEntity : public CQzEntityObj {
 public:
  SpotEntity(CQzEttManage* pManage, CVector at, CVector lineOffset = CVector())
      : CQzEntityObj(pManage), m_vAt(at), m_vLineOffset(lineOffset) {
    m_nEttType = ENT_JOINT;
  }

  void GetRange(CCubeRange& range) override { range.Apply(m_vAt); }

  BOOL ExcuteCallList(CALL_LIST_TYPE type, UINT, LONG view) override {
    if (type != CALL_LIST_FACE && type != CALL_LIST_LINE) return TRUE;
    calls.emplace_back(view, m_pManage->m_nCurView);
    if (!BeginCallList(type, view)) return TRUE;
    glPushAttrib(GL_ENABLE_BIT | GL_POINT_BIT);
    glPointSize(5);
    CVector p = m_vAt;
    if (type == CALL_LIST_FACE) {
      SetColor();
    } else {
      glDisable(GL_LIGHTING);
      SetColorBoundary(0.5);
      p = p + m_vLineOffset;
    }
    glBegin(GL_POINTS);
    glVertex3d(p.x, p.y, p.z);
    glEnd();
    glPopAttrib();
    EndCallList(type, view);
    return TRUE;
  }

  CVector m_vAt;
  CVector m_vLineOffset;
  std::vector<std::pair<LONG, LONG>> calls;  // (view asked for, the model's current view)
};

}  // namespace qztest
