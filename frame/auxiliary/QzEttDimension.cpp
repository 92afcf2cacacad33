/*
 * Draws and edits a dimension between two points: two support lines, a dimension line with
 * arrowheads set off along m_vecOffsetDir, and the length as text. ExcuteCallList filters by depth
 * band, opens a call list and lets DrawDim fill it. MoveOnePoint and MoveAllPoint change the
 * geometry and then recreate the lists, while Move and Rotate change only the vectors. Points are
 * kept in model coordinates and drawn relative to the manager's centre.
 */
#include "frame/auxiliary/QzEttDimension.h"

#include "frame/entity/CubeRange.h"
#include "frame/manager/QzEttManage.h"
#include "geometry/SpaceLines.h"
#include "platform/afx/Archive.h"
#include "platform/gl/OpenGL.h"
#include "platform/gl/VertexRun.h"

IMPLEMENT_DYNAMIC(CQzEttDimension, CQzEntityObj)

namespace {

const int kSchema = 1;
const double kArrowHalfAngle = 15.0;  // degrees

void Vertex(const CVector& p, const CVector& centre) {
  const CVector v = p - centre;
  glVertex3d(v.x, v.y, v.z);
}

}  // namespace

CQzEttDimension::CQzEttDimension() { InitData(); }

CQzEttDimension::CQzEttDimension(CQzEttManage* pManage) : CQzEntityObj(pManage) { InitData(); }

void CQzEttDimension::InitData() {
  m_nEttType = ENT_DIMENSION;
  m_dGap = 0.4;
  m_dOffset = 0.4;
  m_dExtend = 0.05;
  // The two spare fields affect no drawing here, but they are copied and serialized, so dropping
  // them would shift the archive layout.
  m_dSpare = 0.0;
  m_dTextGap = 0.04;
  m_nSpare = 0;
  m_dTextHeight = 0.08;
  m_dArrowSize = 0.1;
}

CVector CQzEttDimension::GetDirection() const { return (m_vecEnd - m_vecStart).Unit(); }

CVector CQzEttDimension::GetNormal() const { return GetDirection().Cross(m_vecOffsetDir); }

// Height above the measured points: with the initial sizes the dimension line lies at 0.8 and the
// support lines end at 0.85.
double CQzEttDimension::GetLenSupportLine(int extended) const {
  const double h = m_dOffset + m_dGap;
  return extended != 0 ? h + m_dExtend : h;
}

void CQzEttDimension::DrawDim(int listType) {
  const CVector c = m_pManage != nullptr ? m_pManage->GetcbCenterVector(-1) : CVector();
  const CVector d = GetDirection();
  const CVector& n = m_vecOffsetDir;
  const double h = GetLenSupportLine(0);
  const bool outlines = listType == CALL_LIST_LINE;
  if (outlines) glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);

  glBegin(GL_LINES);
  for (const CVector& p : {m_vecStart, m_vecEnd}) {
    // Each support line starts m_dGap away from its point, so it does not touch the measured
    // object, and ends m_dExtend beyond the dimension line.
    Vertex(p + n * m_dGap, c);
    Vertex(p + n * (m_dGap + m_dOffset + m_dExtend), c);
  }
  // Without a direction there is no line to measure along.
  const bool measured = !d.IsZero();
  if (measured) {
    // Both ends stop one arrow size short to leave that stretch to the arrowheads: a span of 3.0
    // with arrows of 0.1 is drawn from 0.1 to 2.9.
    Vertex(m_vecStart + n * h + d * m_dArrowSize, c);
    Vertex(m_vecEnd + n * h - d * m_dArrowSize, c);
  }
  // The line primitive has to be closed here, because OpenGL does not accept glPolygonMode between
  // glBegin and glEnd.
  qz::gl::EndPrimitiveAndRun();

  if (measured) {
    glSetColorQz(GetDrawColor() * 0.5);
    DrawTriangle3D(m_vecStart + n * h - c, m_dArrowSize, d, n, kArrowHalfAngle, 1);
    DrawTriangle3D(m_vecEnd + n * h - c, m_dArrowSize, d, n, kArrowHalfAngle, 0);
  }
  // Reset by hand and before the early return below: the GL_ENABLE_BIT group pushed by
  // ExcuteCallList does not cover the polygon mode.
  if (outlines) glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  if (!measured || m_pManage == nullptr) return;

  CString text;
  // The text is the length times 1000 without decimals, so 2.5 reads 2500.
  text.Format("%.0lf", (m_vecEnd - m_vecStart).GetLength() * 1000.0);
  const CVector pos = (m_vecStart + m_vecEnd) / 2.0 + n * (h + m_dTextGap) - c;
  m_pManage->OutVectorText(pos, d, n, text, m_dTextHeight, 1.0, 1, 1, 0.0, 0, GetColor(1), outlines ? 0 : 1, 0.0);
}

// Copies only the dimension's own geometry and sizes. The base class part, including m_pManage,
// stays that of the target, and Copy relies on this.
CQzEttDimension& CQzEttDimension::operator=(const CQzEttDimension& src) {
  if (this == &src) return *this;
  m_vecStart = src.m_vecStart;
  m_vecEnd = src.m_vecEnd;
  m_vecOffsetDir = src.m_vecOffsetDir;
  m_dGap = src.m_dGap;
  m_dOffset = src.m_dOffset;
  m_dExtend = src.m_dExtend;
  m_dSpare = src.m_dSpare;
  m_dTextGap = src.m_dTextGap;
  m_nSpare = src.m_nSpare;
  m_dTextHeight = src.m_dTextHeight;
  m_dArrowSize = src.m_dArrowSize;
  return *this;
}

void CQzEttDimension::GetRange(CCubeRange& range) {
  range.Apply(m_vecStart);
  range.Apply(m_vecEnd);
  range.Apply((m_vecStart + m_vecEnd) / 2.0 + m_vecOffsetDir * GetLenSupportLine(1));
}

void CQzEttDimension::Move(const CVector& move) {
  m_vecStart = MoveAPoint(m_vecStart, move);
  m_vecEnd = MoveAPoint(m_vecEnd, move);
}

BOOL CQzEttDimension::ExcuteCallList(CALL_LIST_TYPE type, UINT, LONG view) {
  // FALSE is returned only for a dimension outside the depth band; a list type it does not draw,
  // or a list that does not open, still gives TRUE.
  if (!IsInDepthBand(view, -1, static_cast<DWORD>(-1))) return FALSE;
  if (type != CALL_LIST_FACE && type != CALL_LIST_LINE) return TRUE;
  if (!BeginCallList(type, view)) return TRUE;
  glPushAttrib(GL_ENABLE_BIT);
  glDisable(GL_LINE_SMOOTH);
  glDisable(GL_LIGHTING);
  DrawDim(type);
  glPopAttrib();
  EndCallList(type, view);
  return TRUE;
}

void CQzEttDimension::Rotate(const CVector& centre, const CVector& axis, CDPoint cosSin) {
  m_vecStart = m_vecStart.Rotate(centre, axis, cosSin);
  m_vecEnd = m_vecEnd.Rotate(centre, axis, cosSin);
  // The offset is a direction, so it turns about the origin; turning it about centre would add a
  // displacement.
  m_vecOffsetDir = m_vecOffsetDir.Rotate(CVector(), axis, cosSin);
}

void CQzEttDimension::GetSnapMovePointArrayStt(CVectorArray& points) { points.Add(m_vecStart); }

void CQzEttDimension::GetSnapMovePointArrayEnd(CVectorArray& points) { points.Add(m_vecEnd); }

void CQzEttDimension::GetSnapMoveAllPointArray(CVectorArray& points) {
  points.Add((m_vecStart + m_vecEnd) / 2.0 + m_vecOffsetDir * GetLenSupportLine(0));
}

void CQzEttDimension::MoveOnePoint(CVector, CVector& to, int which) {
  // The normal and the angle are taken from the old ends, so both must be worked out before an end
  // is overwritten.
  const CVector normal = GetNormal().Unit();
  // Either way the vector runs from start to end, like GetDirection, so the angle is the turn of
  // the line. Turning the offset by the same angle keeps it at its old angle to the line.
  const CVector moved = which != 0 ? (m_vecEnd - to).Unit() : (to - m_vecStart).Unit();
  const CDPoint angle = GetDirection().GetBetweenAngle(moved, normal);
  m_vecOffsetDir = m_vecOffsetDir.Rotate(CVector(), normal, angle);
  if (which != 0) {
    m_vecStart = to;
  } else {
    m_vecEnd = to;
  }
  RecreateCallList(-1);
}

void CQzEttDimension::MoveAllPoint(CVector, CVector to) {
  CVector crossing;
  if (GetCrossLineToPlane(to, m_vecOffsetDir, m_vecStart, m_vecOffsetDir, &crossing)) {
    // The dimension line lies at gap plus offset, so the gap comes off the distance: a crossing
    // 1.0 from the start with a gap of 0.4 gives an offset of 0.6.
    m_dOffset = (crossing - m_vecStart).GetLength() - m_dGap;
  }
  RecreateCallList(-1);
}

CQzEntityObj* CQzEttDimension::Copy(int add) {
  auto* copy = new CQzEttDimension(m_pManage);
  // Without add, or without a manager, the copy is registered nowhere and the caller holds the
  // only pointer to it.
  if (add != 0 && m_pManage != nullptr) m_pManage->AddEtt(copy, 1, 1);
  *copy = *this;
  return copy;
}

void CQzEttDimension::Serialize(CArchive& ar) {
  CQzEntityObj::Serialize(ar);
  if (ar.IsStoring()) {
    ar << kSchema << m_vecStart << m_vecEnd << m_vecOffsetDir;
    ar << m_dGap << m_dOffset << m_dExtend << m_dSpare << m_dTextGap << m_nSpare << m_dTextHeight << m_dArrowSize;
    return;
  }
  int schema = 0;
  ar >> schema >> m_vecStart >> m_vecEnd >> m_vecOffsetDir;
  if (schema >= 1) {
    ar >> m_dGap >> m_dOffset >> m_dExtend >> m_dSpare >> m_dTextGap >> m_nSpare >> m_dTextHeight >> m_dArrowSize;
  } else {
    // Archives below schema 1 hold a single integer here instead of the sizes. It is read to keep
    // the archive in step, and the sizes keep their present values.
    int dropped = 0;
    ar >> dropped;
  }
}
