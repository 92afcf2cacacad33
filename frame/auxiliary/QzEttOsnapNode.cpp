/*
 * Keeps a marker point that can be drawn, moved, picked and snapped to. Two points are held: the
 * model position, which is archived and feeds the extents, and the draw point, which Render,
 * IsInRect and GetOsnapNodePoint use. ExcuteCallList derives the second from the first, so it has
 * to run after a new position or view centre and before those three.
 */
#include "frame/auxiliary/QzEttOsnapNode.h"

#include "frame/entity/CubeRange.h"
#include "frame/entity/ViewSnap.h"
#include "frame/manager/QzEttManage.h"
#include "platform/afx/Archive.h"
#include "platform/gl/OpenGL.h"
#include "platform/gl/VertexRun.h"

IMPLEMENT_DYNAMIC(CQzEttOsnapNode, CQzEntityObj)

namespace {

const int kSchema = 0;
const double kArmLength = 0.2;

void Vertex(const CVector& p) { glVertex3d(p.x, p.y, p.z); }

}  // namespace

CQzEttOsnapNode::CQzEttOsnapNode() { Init(); }

CQzEttOsnapNode::CQzEttOsnapNode(CQzEttManage* pManage) : CQzEntityObj(pManage) { Init(); }

CQzEttOsnapNode::CQzEttOsnapNode(LONG index, const CVector& point) {
  // Resets index and position, so the real values can only be stored after it.
  Init();
  m_nIndex = index;
  m_vecPoint = point;
}

CQzEttOsnapNode::CQzEttOsnapNode(LONG index, double x, double y, double z)
    : CQzEttOsnapNode(index, CVector(x, y, z)) {}

void CQzEttOsnapNode::Init() {
  m_nIndex = -1;
  m_nEttType = ENT_OSNAPNODE;
  m_vecPoint = CVector();
  m_vecDrawPoint = CVector();
  m_dSize = kArmLength;
  SetDrawColor(1.0, 0.0, 0.0);
}

CQzEttOsnapNode& CQzEttOsnapNode::operator=(const CQzEttOsnapNode& src) {
  if (this == &src) return *this;
  CQzEntityObj::operator=(src);
  m_vecPoint = src.m_vecPoint;
  m_vecDrawPoint = src.m_vecDrawPoint;
  return *this;
}

int CQzEttOsnapNode::Render() {
  const CVector& p = m_vecDrawPoint;
  const double s = m_dSize;
  // With the default size 0.2 each arm line is 0.4 long in all, and the diamond's corners lie 0.1
  // from the centre.
  const double h = s / 2.0;
  glBegin(GL_LINES);
  Vertex(p + CVector(s, 0, 0));
  Vertex(p - CVector(s, 0, 0));
  Vertex(p + CVector(0, s, 0));
  Vertex(p - CVector(0, s, 0));
  Vertex(p + CVector(0, 0, s));
  Vertex(p - CVector(0, 0, s));
  qz::gl::EndPrimitiveAndRun();
  // A strip does not close itself, so the first corner is repeated: five vertices for four sides.
  glBegin(GL_LINE_STRIP);
  Vertex(p - CVector(h, 0, 0));
  Vertex(p + CVector(0, h, 0));
  Vertex(p + CVector(h, 0, 0));
  Vertex(p - CVector(0, h, 0));
  Vertex(p - CVector(h, 0, 0));
  qz::gl::EndPrimitiveAndRun();
  return 1;
}

void CQzEttOsnapNode::GetRange(CCubeRange& range) { range.Apply(m_vecPoint); }

void CQzEttOsnapNode::Move(const CVector& move) {
  m_vecPoint = MoveAPoint(m_vecPoint, move);
  m_vecDrawPoint = MoveAPoint(m_vecDrawPoint, move);
}

BOOL CQzEttOsnapNode::ExcuteCallList(CALL_LIST_TYPE, UINT, LONG) {
  m_vecDrawPoint = m_vecPoint - (m_pManage != nullptr ? m_pManage->GetcbCenterVector(-1) : CVector());
  return TRUE;
}

void CQzEttOsnapNode::Translate(double value) {
  m_vecPoint = m_vecPoint * value;
  m_vecDrawPoint = m_vecDrawPoint * value;
}

void CQzEttOsnapNode::Rotate(const CVector& centre, const CVector& axis, CDPoint cosSin) {
  m_vecPoint = m_vecPoint.Rotate(centre, axis, cosSin);
  m_vecDrawPoint = m_vecDrawPoint.Rotate(centre, axis, cosSin);
}

BOOL CQzEttOsnapNode::IsInRect(CRect rect) {
  if (m_pManage == nullptr) return FALSE;
  // The view centre was already subtracted when the draw point was set; subtracting it here again
  // would shift the test.
  return rect.PtInRect(m_pManage->ExtToClient(m_vecDrawPoint, -1));
}

BOOL CQzEttOsnapNode::GetOsnapNodePoint(CVector pick, CVector& out, int& first) {
  if (m_pManage == nullptr) return FALSE;
  return qz::TakeNearerInView(*m_pManage, pick, m_vecDrawPoint, out, first) ? TRUE : FALSE;
}

void CQzEttOsnapNode::GetSnapMoveAllPointArray(CVectorArray& points) { points.Add(m_vecPoint); }

// Dragging from (1, 0, 0) to (3, 0, 0) shifts the node by (2, 0, 0). The call is virtual, so a
// derived class's Move is used; the grip number is ignored because there is one point.
void CQzEttOsnapNode::MoveOnePoint(CVector from, CVector& to, int) { Move(to - from); }

CQzEntityObj* CQzEttOsnapNode::Copy(int add) {
  auto* copy = new CQzEttOsnapNode(m_pManage);
  // Added while still at the origin; the assignment that follows gives it the source's position.
  if (add != 0 && m_pManage != nullptr) m_pManage->AddEtt(copy, 1, 1);
  *copy = *this;
  return copy;
}

// Reading must follow the writing order exactly, as the schema number is read but selects no other
// layout.
void CQzEttOsnapNode::Serialize(CArchive& ar) {
  CQzEntityObj::Serialize(ar);
  if (ar.IsStoring()) {
    ar << kSchema << m_vecPoint << m_dSize;
    return;
  }
  int schema = 0;
  ar >> schema >> m_vecPoint >> m_dSize;
}
