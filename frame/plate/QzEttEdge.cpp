/*
 * Gives one geometric curve the behaviour of a model entity. Construction and SetEdge reset the
 * object through Init and then fill m_Curve where geometry is given; moving, turning, drawing and
 * the geometric part of the record are passed on to that curve. Drawing tests the view's depth
 * band first, then opens a call list and closes it once the curve is drawn.
 */
#include "frame/plate/QzEttEdge.h"

#include "frame/entity/CubeRange.h"
#include "frame/manager/QzEttManage.h"
#include "platform/afx/Archive.h"
#include "platform/gl/OpenGL.h"

IMPLEMENT_DYNAMIC(CQzEttEdge, CQzEntityObj)

namespace {
const int kSchema = 0;
}  // namespace

CQzEttEdge::CQzEttEdge() { Init(); }

CQzEttEdge::CQzEttEdge(CQzEttManage* pManage) : CQzEntityObj(pManage) { Init(); }

CQzEttEdge::CQzEttEdge(const CVector& vStt, const CVector& vEnd, LONG nTag) {
  Init();
  // Set after Init, which zeroes the tag; the other way round the caller's value would be lost.
  m_nTag = nTag;
  m_Curve = CQzGeoCurve(vStt, vEnd);
}

CQzEttEdge::CQzEttEdge(const CVector& vStt, const CVector& vEnd, const CVector& vCen, const CVector& vNormal,
                       LONG nTag) {
  Init();
  m_nTag = nTag;
  // The curve's own rule, (centre - start) × (centre - end), is the same product.
  m_Curve = CQzGeoCurve(vStt, vEnd, vCen, vNormal);
}

CQzEttEdge::CQzEttEdge(const CVector& vStt, const CVector& vEnd, const CVector& vCen, double dMajor, double dMinor,
                       LONG nTag) {
  Init();
  m_nTag = nTag;
  m_Curve.SetEdge(vStt, vEnd, vCen, dMajor, dMinor, 0);
}

CQzEttEdge::CQzEttEdge(const CQzGeoCurve& curve) {
  Init();
  m_Curve = curve;
}

CQzEttEdge::CQzEttEdge(const CQzEttEdge& src) : CQzEntityObj() {
  Init();
  *this = src;
}

CQzEttEdge::CQzEttEdge(const CQzEttEdge* src) {
  Init();
  if (src != nullptr) *this = *src;
}

CQzEttEdge::CQzEttEdge(const CQzEttEdge* src, LONG) : CQzEttEdge(src) {}

void CQzEttEdge::Init() {
  m_nEttType = ENT_EDGE;
  m_Curve.Init();
  m_nIndex = -1;
  m_nTag = 0;
}

CQzEttEdge& CQzEttEdge::operator=(const CQzEttEdge& src) {
  if (this == &src) return *this;
  CQzEntityObj::operator=(src);
  m_Curve = src.m_Curve;
  m_nTag = src.m_nTag;
  m_nIndex = src.m_nIndex;
  return *this;
}

void CQzEttEdge::SetEdge(const CVector& vStt, const CVector& vEnd, LONG nTag) {
  Init();
  m_nTag = nTag;
  m_Curve.SetEdge(vStt, vEnd, 0);
}

void CQzEttEdge::SetEdge(const CVector& vStt, const CVector& vEnd, const CVector& vCen, LONG nTag) {
  Init();
  m_nTag = nTag;
  m_Curve.SetEdge(vStt, vEnd, vCen, 0);
}

void CQzEttEdge::SetEdge(const CVector& vStt, const CVector& vEnd, const CVector& vCen, double dMajor,
                         double dMinor, LONG nTag) {
  Init();
  m_nTag = nTag;
  m_Curve.SetEdge(vStt, vEnd, vCen, dMajor, dMinor, 0);
}

// Swapping the ends alone would turn an arc into its complement: a quarter from (1, 0, 0) to (0,
// 1, 0) about the origin with normal +z would become the three-quarter arc from (0, 1, 0) on to
// (1, 0, 0). With the normal at -z the same quarter is run backwards.
void CQzEttEdge::Reverse() {
  std::swap(m_Curve.m_vStt, m_Curve.m_vEnd);
  m_Curve.m_vNormal = -m_Curve.m_vNormal;
}

void CQzEttEdge::GetRange(CCubeRange& range) {
  range.Apply(m_Curve.m_vStt);
  range.Apply(m_Curve.m_vEnd);
}

void CQzEttEdge::Move(const CVector& move) { m_Curve.Move(move); }

void CQzEttEdge::Rotate(const CVector& centre, const CVector& axis, CDPoint cosSin) {
  m_Curve.RotateAsAxis(centre, axis, cosSin);
}

BOOL CQzEttEdge::ExcuteCallList(CALL_LIST_TYPE type, UINT, LONG view) {
  if (!IsInDepthBand(view, -1, static_cast<DWORD>(-1))) return FALSE;
  if (type != CALL_LIST_FACE && type != CALL_LIST_LINE) return TRUE;
  // Both types share the first list of the view's pair. With the model
  // drawing directly no list is made and the curve is drawn at once.
  if (!BeginCallList(CALL_LIST_FACE, view)) return TRUE;
  const CVector centre = m_pManage != nullptr ? m_pManage->GetcbCenterVector(-1) : CVector();
  glDisable(GL_LIGHTING);
  m_Curve.DrawEdgeOne(centre, 1.0);
  glEnable(GL_LIGHTING);
  EndCallList(CALL_LIST_FACE, view);
  return TRUE;
}

void CQzEttEdge::Serialize(CArchive& ar) {
  CQzEntityObj::Serialize(ar);
  m_Curve.Serialize(ar);
  if (ar.IsStoring()) {
    ar << kSchema << m_nIndex;
    return;
  }
  int schema = 0;
  // The schema is read to keep the stream in step; no branch depends on its value. m_nTag is not
  // touched, so an edge loaded over keeps its old tag.
  ar >> schema >> m_nIndex;
}
