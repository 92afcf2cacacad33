// The reinforcing bar: construction, editing, the clash test, the tooltip
// and the record. Drawing, bends, picking and snaps are in QzEttRebarDraw.cpp.
#include "frame/auxiliary/QzEttRebar.h"

#include <TopoDS_Face.hxx>

#include "frame/entity/CubeRange.h"
#include "frame/plate/QzEttFace.h"
#include "geometry/SpaceLines.h"
#include "platform/afx/Archive.h"

// Holds a bar as one or two runs of pieces kept in metres, while the diameter stays in the unit it
// was given in. Incoming pieces are scaled once, on the way in, by ApplyUnit, and the geometry
// code here takes the diameter through GetDiaModel. Moving, turning and the range cover both runs
// whatever the use flag says, skewing heeds the flag, and the clash test and start disc look at
// the first run alone. A field added to the bar needs a place in Init, the assignment and
// Serialize.
IMPLEMENT_DYNAMIC(CQzEttRebar, CQzEntityObj)

namespace {

const int kSchema = 5;
const double kMillimetresPerUnit = 1000.0;
// A bar's clash distance is reduced by this much.
const double kClashAllowance = 0.01;
// Skew leaves a bar alone for a factor whose y is ±1 within this.
const double kSkewTolerance = 0.00001;

// Indexed by the draw type, so the order must follow TYPE_NONE (0) to TYPE_SOLID (3).
const char* const kTypeNames[] = {"None", "Line", "Cylinder", "Solid"};

}  // namespace

// The unit goes in after Init, which would reset it to 0. With a non-zero unit the default
// diameter of 19 means 0.019 m.
CQzEttRebar::CQzEttRebar(LONG nUnit) {
  Init();
  m_nUnit = nUnit;
}

CQzEttRebar::CQzEttRebar(CQzEttManage* pManage) : CQzEntityObj(pManage) { Init(); }

CQzEttRebar::CQzEttRebar(CQzEttRebar* pSrc) {
  Init();
  if (pSrc != nullptr) *this = *pSrc;
}

CQzEttRebar::CQzEttRebar(CQzGeoCurveArray* pArr) {
  Init();
  if (pArr != nullptr) m_arrCurve = *pArr;
}

// The pieces are copied without ApplyUnit, so they must already be in metres. A null second array
// still turns the second run on, with no pieces in it.
CQzEttRebar::CQzEttRebar(CQzGeoCurveArray* pArr, CQzGeoCurveArray* pArr2) {
  Init();
  if (pArr != nullptr) m_arrCurve = *pArr;
  m_bUseCurve2 = TRUE;
  if (pArr2 != nullptr) m_arrCurve2 = *pArr2;
}

// InitMember sets the base defaults, so the bar's own kind, index and outline flag have to follow
// it.
void CQzEttRebar::Init() {
  InitMember();
  m_nEttType = ENT_REBAR;
  m_nIndex = -1;
  // Bars draw no outline over their faces.
  m_bDrawLine = FALSE;
  m_nGroupIndex = -1;
  m_nUnit = 0;
  m_dDia = 19.0;
  m_dFy = 3000.0;
  m_dRateAdd = 1.03;
  m_nDetailNumber = -1;
  m_nRebarType = TYPE_LINE;
  m_strName.Empty();
  m_arrCurve.RemoveAll();
  m_bUseCurve2 = FALSE;
  m_arrCurve2.RemoveAll();
}

CQzEttRebar& CQzEttRebar::operator=(const CQzEttRebar& src) {
  if (this == &src) return *this;
  CQzEntityObj::operator=(src);
  m_nIndex = src.m_nIndex;
  m_nGroupIndex = src.m_nGroupIndex;
  m_nDetailNumber = src.m_nDetailNumber;
  m_nUnit = src.m_nUnit;
  m_dDia = src.m_dDia;
  m_dFy = src.m_dFy;
  m_dRateAdd = src.m_dRateAdd;
  m_nRebarType = src.m_nRebarType;
  m_strName = src.m_strName;
  m_arrCurve = src.m_arrCurve;
  m_arrCurve2 = src.m_arrCurve2;
  m_bUseCurve2 = src.m_bUseCurve2;
  return *this;
}

// ---------------------------------------------------------------------------
// Editing

void CQzEttRebar::AddEdge(CQzGeoCurve& piece, LONG nUnit) {
  // Stored before the call because ApplyUnit reads the member. With unit 1 an end at 6000 becomes
  // 6, in the caller's piece too, so adding that same piece again would divide it twice.
  m_nUnit = nUnit;
  ApplyUnit(piece);
  m_arrCurve.Add(piece);
}

// Leaves m_bUseCurve2 alone: the caller sets it if the second run is to be drawn.
void CQzEttRebar::AddEdge2(CQzGeoCurve& piece, LONG nUnit) {
  m_nUnit = nUnit;
  ApplyUnit(piece);
  m_arrCurve2.Add(piece);
}

void CQzEttRebar::ApplyUnit(CQzGeoCurve& piece) const {
  const double divisor = m_nUnit != 0 ? kMillimetresPerUnit : 1.0;
  piece.m_vStt = piece.m_vStt / divisor;
  piece.m_vEnd = piece.m_vEnd / divisor;
  piece.m_vCen = piece.m_vCen / divisor;
}

void CQzEttRebar::ApplyUnit(CQzGeoCurveArray& pieces) const {
  for (INT_PTR i = 0; i < pieces.GetSize(); ++i) ApplyUnit(*pieces.GetPtr(i));
}

void CQzEttRebar::AddRebar(CQzEttRebar* other) {
  if (other == nullptr) return;
  // The pieces come in model units; the diameter follows the unit into
  // model units, so that the pair keeps its meaning.
  if (m_nUnit != 0) m_dDia /= kMillimetresPerUnit;
  // Cleared only after the division above, which depends on it. A diameter of 19 with unit 1
  // becomes 0.019 with unit 0, and GetDiaModel gives 0.019 both before and after.
  m_nUnit = 0;
  m_bUseCurve2 = other->m_bUseCurve2;
  // Counts taken first: a bar may be added to itself.
  const INT_PTR n1 = other->m_arrCurve.GetSize();
  // With live sizes, adding a bar to itself would chase its own growing end; with the counts
  // fixed, three pieces become six.
  const INT_PTR n2 = other->m_arrCurve2.GetSize();
  for (INT_PTR i = 0; i < n1; ++i) m_arrCurve.Add(other->m_arrCurve.GetAt(i));
  for (INT_PTR i = 0; i < n2; ++i) m_arrCurve2.Add(other->m_arrCurve2.GetAt(i));
}

// The second run moves even while it is not in use, so it still lies in the right place if it is
// turned on later.
void CQzEttRebar::Move(const CVector& move) {
  m_arrCurve.Move(move);
  m_arrCurve2.Move(move);
}

void CQzEttRebar::Rotate(const CDPoint& org, const CDPoint& angle) {
  m_arrCurve.Rotate(org, angle);
  m_arrCurve2.Rotate(org, angle);
}

void CQzEttRebar::Skew(CDPoint base, CDPoint dir, CDPoint factor) {
  if (CompareByCondition(factor.y, -1.0, "=", kSkewTolerance) || CompareByCondition(factor.y, 1.0, "=", kSkewTolerance))
    return;
  for (INT_PTR i = 0; i < m_arrCurve.GetSize(); ++i) m_arrCurve.GetPtr(i)->Skew(base, dir, factor);
  // Unlike Move and Rotate, this leaves a second run that is not in use where it was.
  if (!m_bUseCurve2) return;
  for (INT_PTR i = 0; i < m_arrCurve2.GetSize(); ++i) m_arrCurve2.GetPtr(i)->Skew(base, dir, factor);
}

void CQzEttRebar::SetRebarTypeByString(CString type) {
  for (LONG i = TYPE_NONE; i <= TYPE_SOLID; ++i) {
    if (type == kTypeNames[i]) m_nRebarType = i;
  }
}

CString CQzEttRebar::GetRebarType() const {
  // The type is a public field and is read from a record unchecked, so it is tested before it
  // indexes the table.
  if (m_nRebarType < TYPE_NONE || m_nRebarType > TYPE_SOLID) return CString();
  return kTypeNames[m_nRebarType];
}

double CQzEttRebar::GetDiaModel() const { return m_nUnit != 0 ? m_dDia / kMillimetresPerUnit : m_dDia; }

TopoDS_Face CQzEttRebar::GetFaceSttCircle() const {
  if (m_arrCurve.GetSize() == 0) return TopoDS_Face();
  const CQzGeoCurve* first = m_arrCurve.GetPtr(0);
  return CQzEttFace::GetTopoDS_Face_Circle(first->m_vStt, (first->m_vEnd - first->m_vStt).Unit(), GetDiaModel() / 2.0);
}

// ---------------------------------------------------------------------------
// Range, tooltip, clash test

void CQzEttRebar::GetRange(CCubeRange& range) {
  // Only points are added and nothing is cleared first. The ends are those of the axis, without
  // the bar's radius.
  for (const CQzGeoCurveArray* run : AllRuns()) {
    for (INT_PTR i = 0; i < run->GetSize(); ++i) {
      range.Apply(run->GetPtr(i)->m_vStt);
      range.Apply(run->GetPtr(i)->m_vEnd);
    }
  }
}

CString CQzEttRebar::GetTooltipPropInfoTable() {
  CString text;
  // Going through model units shows millimetres whatever the bar's unit: 19 with unit 1 and 0.019
  // with unit 0 both give D19.
  text.Format(
      "%s<tr><td>%s</td><td align=right>%d</td></tr>\n<tr><td>%s</td><td align=right>D%g</td></tr>\n"
      "<tr><td>%s</td><td align=right>%g</td></tr>\n<tr><td>%s</td><td align=right>%g</td></tr>\n"
      "<tr><td>%s</td><td align=right>%d</td></tr>\n",
      CQzEntityObj::GetTooltipPropInfoTable(), "Group Index", m_nGroupIndex, "Dia",
      GetDiaModel() * kMillimetresPerUnit, "Fy", m_dFy, "RateAdd", m_dRateAdd, "Detail Number", m_nDetailNumber);
  return text;
}

BOOL CQzEttRebar::CrashCheck(CQzEntityObj* other, double tolerance, double* gap) {
  // A bar already marked is not tested again, so m_bCrash must be cleared before a new run of
  // tests. A mark on the other bar does not stop the test.
  if (other == nullptr || other == this || m_bCrash) return FALSE;
  if (!other->is(ENT_REBAR) || !other->IsKindOf(RUNTIME_CLASS(CQzEttRebar)))
    return CQzEntityObj::CrashCheck(other, tolerance, gap);
  const CQzEttRebar* bar = static_cast<const CQzEttRebar*>(other);
  // The sum of the two radii, the axis distance at which the surfaces touch: bars of 0.019 and
  // 0.025 give 0.022.
  const double c = (GetDiaModel() + bar->GetDiaModel()) / 2.0;
  for (INT_PTR i = 0; i < m_arrCurve.GetSize(); ++i) {
    const CQzGeoCurve* a = m_arrCurve.GetPtr(i);
    if (a->m_nType == CQzGeoCurve::ARC) continue;
    for (INT_PTR j = 0; j < bar->m_arrCurve.GetSize(); ++j) {
      const CQzGeoCurve* b = bar->m_arrCurve.GetPtr(j);
      if (b->m_nType == CQzGeoCurve::ARC) continue;
      const double d = GetDistSegToSeg(a->m_vStt, a->m_vEnd, b->m_vStt, b->m_vEnd);
      // With c = 0.022 and tolerance 0 the limit is 0.012: axes 0.010 apart clash with a gap of
      // -0.012, axes 0.015 apart do not. The negated test also passes over a distance that is not
      // a number.
      if (!(d < tolerance + c - kClashAllowance)) continue;
      // A caller that passes no gap, or 0 in it, does not ask for the gap.
      if (gap != nullptr && *gap != 0.0) *gap = d - c;
      // The first pair found ends the search, so the gap belongs to that pair and need not be the
      // smallest.
      m_bCrash = TRUE;
      other->m_bCrash = TRUE;
      return TRUE;
    }
  }
  return FALSE;
}

// ---------------------------------------------------------------------------
// Record

void CQzEttRebar::Serialize(CArchive& ar) {
  CQzEntityObj::Serialize(ar);
  if (ar.IsStoring()) {
    ar << kSchema << m_nIndex << m_nGroupIndex << m_nUnit << m_dDia << m_dFy << m_dRateAdd << m_strName
       << m_nRebarType << m_nDetailNumber;
    m_arrCurve.Serialize(ar);
    ar << m_bUseCurve2;
    m_arrCurve2.Serialize(ar);
    return;
  }
  int schema = 0;
  ar >> schema;
  if (schema > kSchema) schema = kSchema;
  // Fields a stored schema lacks keep the values the bar already has: schema 3 brings the name but
  // leaves draw type and detail number alone. The order must match the storing branch.
  ar >> m_nIndex >> m_nGroupIndex >> m_nUnit >> m_dDia;
  if (schema >= 2) ar >> m_dFy >> m_dRateAdd;
  if (schema >= 3) ar >> m_strName;
  if (schema >= 4) ar >> m_nRebarType;
  if (schema >= 5) ar >> m_nDetailNumber;
  // Present in every schema, and stored after the optional fields, so those must be consumed
  // first.
  m_arrCurve.Serialize(ar);
  if (schema < 1) return;
  ar >> m_bUseCurve2;
  m_arrCurve2.Serialize(ar);
}
