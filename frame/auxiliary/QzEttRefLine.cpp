/*
 * Draws a dashed construction line that runs past both of its stored points, and lets those points
 * be moved, rotated, snapped to, copied and saved. The drawn ends are not stored: they are worked
 * out from the two points and the extension at each call. Drawing goes through
 * ExcuteCallListNoDepth, which tests the depth band and then calls Draw at once instead of
 * compiling a list. Draw sets the OpenGL state it needs and puts it back itself, so it must be
 * called outside a glBegin block.
 */
#include "frame/auxiliary/QzEttRefLine.h"

#include "frame/entity/CubeRange.h"
#include "frame/manager/QzEttManage.h"
#include "platform/afx/Archive.h"
#include "platform/gl/OpenGL.h"
#include "platform/gl/VertexRun.h"

IMPLEMENT_DYNAMIC(CQzEttRefLine, CQzEntityObj)

namespace {

const int kSchema = 0;
const double kExtension = 10.0;
const GLint kStippleFactor = 3;
// Read from the lowest bit and stretched three times: 24 pixels on, 12 off, 3 on, 9 off, a dash
// and a dot repeating every 48 pixels.
const GLushort kStipplePattern = 0x10FF;

}  // namespace

CQzEttRefLine::CQzEttRefLine() { InitData(); }

CQzEttRefLine::CQzEttRefLine(CQzEttManage* pManage) : CQzEntityObj(pManage) { InitData(); }

void CQzEttRefLine::InitData() {
  m_nEttType = ENT_REFLINE;
  m_nCentred = 0;
  SetDrawColor(0.8, 0.8, 0.8);
  m_dExtension = kExtension;
}

CVector CQzEttRefLine::GetDirection() const { return (m_vecEnd - m_vecStart).Unit(); }

// With start (0, 0, 0), end (4, 0, 0) and extension 10 the line is drawn from (-10, 0, 0) to (14,
// 0, 0).
CVector CQzEttRefLine::GetDrawStt() const { return m_vecStart - GetDirection() * m_dExtension; }

CVector CQzEttRefLine::GetDrawEnd() const { return m_vecEnd + GetDirection() * m_dExtension; }

void CQzEttRefLine::Draw() {
  glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT);
  glDisable(GL_LIGHTING);
  glDisable(GL_BLEND);
  glDisable(GL_LINE_SMOOTH);
  glLineWidth(1.0f);
  glDepthFunc(GL_LEQUAL);
  GLint pattern = 0;
  GLint factor = 0;
  glGetIntegerv(GL_LINE_STIPPLE_PATTERN, &pattern);
  glGetIntegerv(GL_LINE_STIPPLE_REPEAT, &factor);
  glEnable(GL_LINE_STIPPLE);
  glLineStipple(kStippleFactor, kStipplePattern);
  const CVector c = m_pManage != nullptr ? m_pManage->GetcbCenterVector(-1) : CVector();
  const CVector a = GetDrawStt() - c;
  const CVector b = GetDrawEnd() - c;
  glBegin(GL_LINES);
  glVertex3d(a.x, a.y, a.z);
  glVertex3d(b.x, b.y, b.z);
  qz::gl::EndPrimitiveAndRun();
  glLineStipple(factor, static_cast<GLushort>(pattern));
  glPopAttrib();
  // The depth function is not part of the pushed enable and line state, so glPopAttrib does not
  // bring it back.
  glDepthFunc(GL_LESS);
}

CQzEttRefLine& CQzEttRefLine::operator=(const CQzEttRefLine& src) {
  if (this == &src) return *this;
  m_nCentred = src.m_nCentred;
  m_vecStart = src.m_vecStart;
  m_vecEnd = src.m_vecEnd;
  return *this;
}

void CQzEttRefLine::GetRange(CCubeRange& range) {
  if (m_nCentred == 0) {
    range.Apply(m_vecStart);
    range.Apply(m_vecEnd);
    return;
  }
  // For a line from (0, 0, 0) to (4, 0, 0), half is (2, 0, 0) and the range runs from -2 to 2 in
  // x.
  const CVector half = (m_vecEnd - m_vecStart) / 2.0;
  range.Apply(m_vecStart + half);
  range.Apply(m_vecStart - half);
}

void CQzEttRefLine::Move(const CVector& move) {
  m_vecStart = MoveAPoint(m_vecStart, move);
  m_vecEnd = MoveAPoint(m_vecEnd, move);
}

void CQzEttRefLine::Rotate(const CVector& centre, const CVector& axis, CDPoint cosSin) {
  m_vecStart = m_vecStart.Rotate(centre, axis, cosSin);
  m_vecEnd = m_vecEnd.Rotate(centre, axis, cosSin);
}

void CQzEttRefLine::GetSnapMovePointArrayStt(CVectorArray& points) { points.Add(m_vecStart); }

void CQzEttRefLine::GetSnapMovePointArrayEnd(CVectorArray& points) { points.Add(m_vecEnd); }

void CQzEttRefLine::GetSnapMoveAllPointArray(CVectorArray& points) { points.Add((m_vecStart + m_vecEnd) / 2.0); }

void CQzEttRefLine::GetBoundLineArray(QzLinePairArray& lines, int) { lines.emplace_back(GetDrawStt(), GetDrawEnd()); }

void CQzEttRefLine::MoveOnePoint(CVector, CVector& to, int which) {
  if (which != 0) {
    m_vecStart = to;
  } else {
    m_vecEnd = to;
  }
  RecreateCallList(-1);
}

CQzEntityObj* CQzEttRefLine::Copy(int add) {
  auto* copy = new CQzEttRefLine(m_pManage);
  // The assignment comes after the adding and leaves the entity base part alone, so whatever
  // AddEtt sets there is kept.
  if (add != 0 && m_pManage != nullptr) m_pManage->AddEtt(copy, 1, 1);
  *copy = *this;
  return copy;
}

BOOL CQzEttRefLine::ExcuteCallListNoDepth(CALL_LIST_TYPE type, UINT, LONG view) {
  // A negative view stands for the model's current one; without a model it stays negative, and
  // noList below then leads to Draw.
  const LONG v = (view < 0 && m_pManage != nullptr) ? m_pManage->m_nCurView : view;
  const bool hasRecord = m_pManage != nullptr && v >= 0 && v < CQzEttManage::VIEW_COUNT;
  if (hasRecord) {
    const QZ_3DVIEW_OPTION& record = m_pManage->m_View[v];
    if (!IsInDepthBand(v, record.m_nDepthParam1, static_cast<DWORD>(record.m_nDepthParam2))) return FALSE;
  }
  if (type != CALL_LIST_FACE && type != CALL_LIST_LINE) return TRUE;
  const bool noList = v < 0 || v >= CQzEttManage::VIEW_COUNT || m_nCallList[v][type] == -1;
  if ((m_pManage != nullptr && m_pManage->IsDrawDirect()) || noList) Draw();
  return TRUE;
}

void CQzEttRefLine::Serialize(CArchive& ar) {
  CQzEntityObj::Serialize(ar);
  if (ar.IsStoring()) {
    ar << kSchema << m_nCentred << m_vecStart << m_vecEnd << m_dExtension;
    return;
  }
  int schema = 0;
  ar >> schema >> m_nCentred >> m_vecStart >> m_vecEnd >> m_dExtension;
}
