/*
 * Stores one member end's cutback, draws its marker and reads or writes its record. The marker
 * takes position, directions and section sizes through the owner pointer. Construction leaves that
 * pointer null and assignment and reading do not touch it, so the embedding member has to set it
 * before drawing.
 */
#include "frame/member/QzCutback.h"

#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "platform/afx/Archive.h"
#include "platform/gl/OpenGL.h"
#include "platform/gl/VertexRun.h"

namespace {

const int kSchema = 0;

}  // namespace

CQzCutback::CQzCutback() { Init(); }

CQzCutback::CQzCutback(const CQzCutback& other) {
  // Assignment skips the owner, so Init has to give it a value first.
  Init();
  operator=(other);
}

void CQzCutback::Init() {
  m_dLength = 0.0;
  m_vCutOv = CVector();
  m_pOwner = nullptr;
  m_nPosition = 1;
}

CQzCutback& CQzCutback::operator=(const CQzCutback& other) {
  if (this == &other) return *this;
  m_dLength = other.m_dLength;
  m_vCutOv = other.m_vCutOv;
  m_nPosition = other.m_nPosition;
  return *this;
}

BOOL CQzCutback::ExcuteCallList(CALL_LIST_TYPE type, UINT, LONG) {
  if (m_dLength == 0.0) return FALSE;
  if (m_pOwner == nullptr || m_pOwner->m_pManage == nullptr) return FALSE;
  if (type != CALL_LIST_FACE && type != CALL_LIST_LINE) return TRUE;
  // The end is told by address: a record other than the owner's start record is drawn at the end
  // position.
  const BOOL start = this == &m_pOwner->m_CutbackStt ? TRUE : FALSE;
  const CVector p = start ? m_pOwner->GetPosStt(TRUE, TRUE) : m_pOwner->GetPosEnd(TRUE, TRUE);
  const CVector web = m_pOwner->GetDirectionWeb() * m_pOwner->GetHeightSection();
  const CVector flange = m_pOwner->GetDirectionFlange() * m_pOwner->GetWidthSection();
  const CVector centre = m_pOwner->m_pManage->GetcbCenterVector(-1);
  // From the cut point by the full width and height: not centred on the axis.
  const CVector corners[5] = {p + flange, p + flange + web, p + web, p, p + flange};
  glBegin(GL_LINE_LOOP);
  for (const CVector& c : corners) {
    const CVector v = c - centre;
    glVertex3d(v.x, v.y, v.z);
  }
  // The other end's mark follows in the same list.
  qz::gl::EndPrimitiveAndRun();
  return TRUE;
}

void CQzCutback::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    // The member's record continues right after these fields, so their order and types must match
    // the read below.
    ar << kSchema << m_dLength << m_nPosition << m_vCutOv;
    return;
  }
  int schema = 0;
  ar >> schema >> m_dLength >> m_nPosition >> m_vCutOv;
}
