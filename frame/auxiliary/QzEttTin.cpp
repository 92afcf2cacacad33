/*
 * Keeps a survey point in two forms, the model position and the same position relative to the
 * view's centre, so that Render needs no centre lookup. ExcuteCallList derives the second from the
 * first and has to run again before Render once the view's centre has changed. Move and Translate
 * change both forms together, while range, comparison and archive use the model position alone.
 */
#include "frame/auxiliary/QzEttTin.h"

#include "frame/entity/CubeRange.h"
#include "frame/entity/ViewSnap.h"
#include "frame/manager/QzEttManage.h"
#include "platform/afx/Archive.h"
#include "platform/gl/OpenGL.h"
#include "platform/gl/VertexRun.h"

IMPLEMENT_DYNAMIC(CQzEttTin, CQzEntityObj)

namespace {

const int kSchema = 0;
const double kSamePlace = 0.01;
const double kArm = 1.0;  // metres, whatever the model's size

void Vertex(const CVector& p) { glVertex3d(p.x, p.y, p.z); }

}  // namespace

CQzEttTin::CQzEttTin() { Init(); }

CQzEttTin::CQzEttTin(CQzEttManage* pManage) : CQzEntityObj(pManage) { Init(); }

CQzEttTin::CQzEttTin(LONG index, const CVector& point) {
  // Init comes first because it resets the index to -1; the given number would be lost the other
  // way round.
  Init();
  m_nIndex = index;
  m_vecPoint = point;
}

CQzEttTin::CQzEttTin(LONG index, double x, double y, double z) : CQzEttTin(index, CVector(x, y, z)) {}

void CQzEttTin::Init() {
  m_nIndex = -1;
  m_nEttType = ENT_TIN;
}

CQzEttTin& CQzEttTin::operator=(const CQzEttTin& src) {
  if (this == &src) return *this;
  CQzEntityObj::operator=(src);
  m_vecPoint = src.m_vecPoint;
  return *this;
}

int CQzEttTin::operator==(const CQzEttTin& other) const {
  return EQUAL_Vec(m_vecPoint, other.m_vecPoint, kSamePlace) ? 1 : 0;
}

void CQzEttTin::Render() {
  if (!IsVisible()) return;
  const CVector& p = m_vecDrawPoint;
  glBegin(GL_LINES);
  Vertex(p + CVector(kArm, 0, 0));
  Vertex(p - CVector(kArm, 0, 0));
  Vertex(p + CVector(0, kArm, 0));
  Vertex(p - CVector(0, kArm, 0));
  Vertex(p + CVector(0, 0, kArm));
  Vertex(p - CVector(0, 0, kArm));
  qz::gl::EndPrimitiveAndRun();
}

void CQzEttTin::GetRange(CCubeRange& range) { range.Apply(m_vecPoint); }

void CQzEttTin::Move(const CVector& move) {
  m_vecPoint = MoveAPoint(m_vecPoint, move);
  m_vecDrawPoint = MoveAPoint(m_vecDrawPoint, move);
}

BOOL CQzEttTin::ExcuteCallList(CALL_LIST_TYPE, UINT, LONG) {
  m_vecDrawPoint = m_vecPoint - (m_pManage != nullptr ? m_pManage->GetcbCenterVector(-1) : CVector());
  return TRUE;
}

void CQzEttTin::Translate(double value) {
  m_vecPoint = m_vecPoint * value;
  m_vecDrawPoint = m_vecDrawPoint * value;
}

// The centre is subtracted afresh instead of using the draw point, so the answer does not depend
// on an earlier ExcuteCallList. Without a model there is no projection, hence FALSE.
BOOL CQzEttTin::IsInRect(CRect rect) {
  if (m_pManage == nullptr) return FALSE;
  return rect.PtInRect(m_pManage->ExtToClient(m_vecPoint - m_pManage->GetcbCenterVector(-1), -1));
}

BOOL CQzEttTin::IsVisible() {
  if (!m_bVisible) return FALSE;
  return (m_pManage == nullptr || m_pManage->IsOption(qz::OPTION_SURVEY_POINT) != 0) ? TRUE : FALSE;
}

BOOL CQzEttTin::GetOsnapNodePoint(CVector pick, CVector& out, int& first) {
  if (m_pManage == nullptr) return FALSE;
  const CVector candidate = m_vecPoint - m_pManage->GetcbCenterVector(-1);
  return qz::TakeNearerInView(*m_pManage, pick, candidate, out, first) ? TRUE : FALSE;
}

void CQzEttTin::Serialize(CArchive& ar) {
  CQzEntityObj::Serialize(ar);
  if (ar.IsStoring()) {
    ar << kSchema << m_vecPoint;
    return;
  }
  // The schema number must still be read, though nothing tests it, to bring the archive to the
  // position.
  int schema = 0;
  ar >> schema >> m_vecPoint;
}
