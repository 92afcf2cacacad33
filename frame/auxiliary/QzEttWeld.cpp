#include "frame/auxiliary/QzEttWeld.h"

#include "frame/entity/CompileListAlways.h"
#include "frame/manager/QzEttManage.h"
#include "platform/afx/Archive.h"
#include "platform/gl/OpenGL.h"
#include "platform/gl/VertexRun.h"

IMPLEMENT_DYNAMIC(CQzEttWeld, CQzEntityObj)

namespace {

const int kSchema = 0;

}  // namespace

CQzEttWeld::CQzEttWeld() { Init(); }

CQzEttWeld::CQzEttWeld(CQzEttManage* pManage) : CQzEntityObj(pManage) { Init(); }

CQzEttWeld::CQzEttWeld(const CQzEttWeld& src) : CQzEttWeld() { *this = src; }

void CQzEttWeld::Init() {
  m_nIndex = -1;
  m_nEttType = ENT_WELD;
  m_hPart1 = 0;
  m_hPart2 = 0;
  m_nType1 = 0;
  m_nType2 = 0;
  m_nType3 = 0;
}

CQzEttWeld& CQzEttWeld::operator=(const CQzEttWeld& src) {
  if (this == &src) return *this;
  m_hPart1 = src.m_hPart1;
  m_hPart2 = src.m_hPart2;
  m_nType1 = src.m_nType1;
  m_nType2 = src.m_nType2;
  m_nType3 = src.m_nType3;
  m_arrWeldLine = src.m_arrWeldLine;
  m_vecRef1 = src.m_vecRef1;
  m_vecRef2 = src.m_vecRef2;
  return *this;
}

void CQzEttWeld::GetRange(CCubeRange&) {}

// A loop of fewer than two points draws nothing, so none is begun: Mesa
// plays such a loop back from a display list as a stray zero-length line
// in feedback mode (the view's EPS output).
void CQzEttWeld::DrawWeldLine() const {
  if (m_arrWeldLine.GetSize() < 2) return;
  const CVector c = m_pManage != nullptr ? m_pManage->GetcbCenterVector(-1) : CVector();
  glBegin(GL_LINE_LOOP);
  for (INT_PTR i = 0; i < m_arrWeldLine.GetSize(); ++i) {
    const CVector p = m_arrWeldLine.GetAt(i) - c;
    glVertex3d(p.x, p.y, p.z);
  }
  qz::gl::EndPrimitiveAndRun();
}

BOOL CQzEttWeld::ExcuteCallList(CALL_LIST_TYPE type, UINT, LONG view) {
  if (!IsInDepthBand(view, -1, static_cast<DWORD>(-1))) return FALSE;
  if (type == CALL_LIST_FACE) {
    if (!BeginCallList(type, view)) return TRUE;
    DrawWeldLine();
    EndCallList(type, view);
    return TRUE;
  }
  if (type != CALL_LIST_LINE) return TRUE;
  // The edge list is compiled even while the model draws directly.
  qz::CompileListAlways(*this, type, view, [this] {
    glDisable(GL_LIGHTING);
    DrawWeldLine();
    glEnable(GL_LIGHTING);
  });
  return TRUE;
}

void CQzEttWeld::Serialize(CArchive& ar) {
  CQzEntityObj::Serialize(ar);
  if (ar.IsStoring()) {
    ar << kSchema << m_hPart1 << m_hPart2 << m_nType1 << m_nType2 << m_nType3;
    m_arrWeldLine.Serialize(ar);
    ar << m_vecRef1 << m_vecRef2;
    return;
  }
  int schema = 0;
  ar >> schema >> m_hPart1 >> m_hPart2 >> m_nType1 >> m_nType2 >> m_nType3;
  m_arrWeldLine.Serialize(ar);
  ar >> m_vecRef1 >> m_vecRef2;
}
