/*
 * Turns three texts of millimetre values and two reference points into a grid's line ends and
 * levels in metres, and measures, stores and loads the result. Init sets default texts but makes
 * no lines; GenerateGridPoint then parses the spacings through GetPointArrFrString, splits levels
 * and labels, and fills the arrays that GetRange and Serialize work on. Those arrays do not follow
 * the texts by themselves, so a changed text or reference point takes effect only after another
 * GenerateGridPoint call. Loading takes the arrays from the record as saved and does not compute
 * them again.
 */
#include "frame/auxiliary/QzEttGridInfo.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "frame/auxiliary/GridViewState.h"
#include "frame/entity/CubeRange.h"
#include "frame/manager/QzEttManage.h"
#include "geometry/TextFields.h"
#include "platform/afx/Archive.h"

IMPLEMENT_DYNAMIC(CQzEttGridInfo, CQzEntityObj)

namespace {

// Serialize also clamps a schema it reads to this number, so a new record layout needs a higher
// value here and a matching branch in the loading half.
const int kSchema = 4;
// Eleven positions: 0, then ten steps of 1000 mm, so lines stand at 0, 1, 2 and so on up to 10 m.
const char* const kSpacing = "0 10@1000";
const char* const kLevels = "100 1000";
const char* const kLabelsX =
    "A,B,C,D,E,F,G,H,I,J,K,L,M,N,O,P,Q,R,S,T,U,V,W,X,Y,Z,AA,AB,AC,AD,AE,AF,AG,AH,AI,AJ,AK,AL,AM,AN,AO,AP,AQ,AR,AS,"
    "AT,AU,AV,AW,AX,AY,AZ";
const char* const kLabelsY = "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20";
const char* const kLabelsZ = "EL1,EL2,EL3,EL4,EL5,EL6,EL7,EL8,EL9,EL10";
const double kMillimetre = 0.001;
// A spacing text gives at most this many positions (10 km of lines at 1 m):
// a repeat count read from a file cannot make the grid allocate without bound.
const INT_PTR kMaxPositions = 10000;

// The array holds pointers to doubles, hence the cast and the dereference. An index outside the
// list, including the -1 that Last passes for an empty one, gives 0.0.
double At(const CDoubleArray& a, INT_PTR i) {
  return i >= 0 && i < a.GetSize() ? *static_cast<double*>(a.GetAt(i)) : 0.0;
}
void Append(CDoubleArray& a, double v) { a.Add(new double(v)); }
double Last(const CDoubleArray& a) { return At(a, a.GetSize() - 1); }

// Lines of one family cut to the count both ends have.
void MatchEnds(CArchive& ar, CVectorArray& starts, CVectorArray& ends, const char* family, LONG index) {
  // Drawing and snapping pair start i with end i, so the surplus at the tail of the longer list
  // has no partner and is dropped.
  const INT_PTR n = std::min(starts.GetSize(), ends.GetSize());
  if (starts.GetSize() == n && ends.GetSize() == n) return;
  CString note;
  note.Format("grid %d: %s line starts and ends of %d and %d points, cut to %d", index, family,
              static_cast<int>(starts.GetSize()), static_cast<int>(ends.GetSize()), static_cast<int>(n));
  ar.NoteRepair(note);
  if (starts.GetSize() > n) starts.RemoveAt(n, starts.GetSize() - n);
  if (ends.GetSize() > n) ends.RemoveAt(n, ends.GetSize() - n);
}

}  // namespace

CQzEttGridInfo::CQzEttGridInfo() { Init(); }

CQzEttGridInfo::CQzEttGridInfo(CQzEttManage* pManage) : CQzEntityObj(pManage) { Init(); }

CQzEttGridInfo::~CQzEttGridInfo() = default;

void CQzEttGridInfo::Init() {
  m_nEttType = ENT_GRIDINFO;
  m_strSpacingX = kSpacing;
  m_strSpacingY = kSpacing;
  m_strLevel = kLevels;
  m_strLabelX = kLabelsX;
  m_strLabelY = kLabelsY;
  m_strLabelZ = kLabelsZ;
  m_ptOrigin = CDPoint(0.0, 0.0);
  // For the axes only the direction from the origin counts: (1000, 0) gives the X axis (1, 0, 0),
  // whatever the distance.
  m_ptXDirPos = CDPoint(1000.0, 0.0);
  m_dExtension = 2.0;
  m_dCircleRadius = 0.3;
  m_nSpare = 10;
  m_dCrossTextHeight = 0.08;
  m_vecLabelColor1 = CVector(0.0, 0.4, 0.4);
  m_vecLabelColor2 = CVector(0.4, 0.4, 0.0);
  m_bDrawn3D = 0;
  SetDrawColor(0.25, 0.1, 0.2);
  SetDrawTextColor(CVector(0.0, 0.4, 0.4));
}

void CQzEttGridInfo::GetPointArrFrString(CDoubleArray& out, CString text, int absolute) const {
  CStringArray fields;
  CQzEttManage::GetStringArrayInLine(fields, text, ' ');
  // A text without fields appends nothing; Last then yields 0 for this family, and the lines of
  // the other family get zero length.
  if (fields.GetSize() == 0) return;
  // The first field is a position, never a repeat.
  double current = std::atof(fields.GetAt(0)) * kMillimetre;
  Append(out, current);
  INT_PTR made = 1;
  for (INT_PTR i = 1; i < fields.GetSize(); ++i) {
    const CString field = fields.GetAt(i);
    const int at = field.Find('@');
    // A plain field counts as one repeat. A count of zero or less, or no digits before the '@',
    // makes the loop below append nothing.
    long long count = 1;
    double value = 0.0;
    if (at >= 0) {
      count = std::atol(field.Left(at));
      value = std::atof(field.Mid(at + 1));
    } else {
      value = std::atof(field);
    }
    for (long long r = 0; r < count && made < kMaxPositions; ++r, ++made) {
      // Relative steps add up: after a first field 0, "2@3000" gives 3 m and 6 m. In absolute mode
      // the same field would give 3 m twice.
      current = absolute != 0 ? value * kMillimetre : current + value * kMillimetre;
      Append(out, current);
    }
  }
}

void CQzEttGridInfo::ResetGridPoint() {
  m_arrXLineStart.RemoveAll();
  m_arrYLineStart.RemoveAll();
  m_arrXLineEnd.RemoveAll();
  m_arrYLineEnd.RemoveAll();
  m_arrLevel.RemoveAll();
  for (CStringArray& labels : m_arrLabel) labels.RemoveAll();
}

void CQzEttGridInfo::GenerateGridPoint() {
  // The steps below only append, so without this a second call would double the lines, levels and
  // labels.
  ResetGridPoint();
  CDoubleArray xs;
  CDoubleArray ys;
  GetPointArrFrString(xs, m_strSpacingX, 0);
  GetPointArrFrString(ys, m_strSpacingY, 0);

  // Levels are absolute and kept in text order; two blanks in a row give a
  // level 0, as an empty field.
  CStringArray fields;
  if (SplitString(fields, m_strLevel, ' ', "//", FALSE)) {
    for (INT_PTR i = 0; i < fields.GetSize(); ++i) {
      CString field = fields.GetAt(i);
      field.TrimLeft();
      field.TrimRight();
      Append(m_arrLevel, std::atof(field) * kMillimetre);
    }
  }

  // The levels must be filled by now, because the z of each line end comes from BaseLevel; without
  // levels it is 0.
  const CVector o(m_ptOrigin.x, m_ptOrigin.y, BaseLevel());
  const CVector dx = GetDirectionX();
  const CVector dy = GetDirectionY();
  // The last position in text order, not the largest one, decides how far the lines of the other
  // family reach.
  const double xLast = Last(xs);
  const double yLast = Last(ys);
  for (INT_PTR i = 0; i < xs.GetSize(); ++i) {
    m_arrXLineStart.Add(o + dx * At(xs, i));
    m_arrXLineEnd.Add(o + dx * At(xs, i) + dy * yLast);
  }
  for (INT_PTR j = 0; j < ys.GetSize(); ++j) {
    m_arrYLineStart.Add(o + dy * At(ys, j));
    m_arrYLineEnd.Add(o + dy * At(ys, j) + dx * xLast);
  }
  // Label counts are independent of line counts: the defaults give 52 X labels for 11 lines, and
  // code that pairs the two must stop at the shorter.
  CQzEttManage::GetStringArrayInLine(m_arrLabel[0], m_strLabelX, ',');
  CQzEttManage::GetStringArrayInLine(m_arrLabel[1], m_strLabelY, ',');
  CQzEttManage::GetStringArrayInLine(m_arrLabel[2], m_strLabelZ, ',');
}

CVector CQzEttGridInfo::GetDirectionX() const {
  const double dx = m_ptXDirPos.x - m_ptOrigin.x;
  const double dy = m_ptXDirPos.y - m_ptOrigin.y;
  const double length = std::sqrt(dx * dx + dy * dy);
  // Coinciding reference points would divide by zero. The zero vector returned instead makes Y and
  // Z zero too, so the grid collapses onto its origin.
  if (length == 0.0) return CVector(dx, dy, 0.0);
  return CVector(dx / length, dy / length, 0.0);
}

CVector CQzEttGridInfo::GetDirectionY() const {
  const CVector x = GetDirectionX();
  return CVector(-x.y, x.x, 0.0);
}

// X and Y are perpendicular unit vectors in plan, so this is (0, 0, 1), or (0, 0, 0) when the
// reference points coincide.
CVector CQzEttGridInfo::GetDirectionZ() const { return GetDirectionX().Cross(GetDirectionY()); }

double CQzEttGridInfo::Level(INT_PTR k) const { return At(m_arrLevel, k); }
double CQzEttGridInfo::BaseLevel() const { return At(m_arrLevel, 0); }
double CQzEttGridInfo::LastLevel() const { return Last(m_arrLevel); }

CVector CQzEttGridInfo::GetOriginAtBasePlan() const { return CVector(m_ptOrigin.x, m_ptOrigin.y, BaseLevel()); }

CVector CQzEttGridInfo::GetXDirPosAtBasePlan() const { return CVector(m_ptXDirPos.x, m_ptXDirPos.y, BaseLevel()); }

void CQzEttGridInfo::GetPlan(CVector& origin, CVector& normal) const {
  if (m_arrXLineStart.GetSize() == 0) return;
  origin = m_arrXLineStart.GetAt(0);
  normal = CVector(0.0, 0.0, 1.0);
}

CString CQzEttGridInfo::GetName(int family, int index) const {
  if (family < 0 || family > 2 || index < 0 || index >= m_arrLabel[family].GetSize()) return CString();
  return m_arrLabel[family].GetAt(index);
}

void CQzEttGridInfo::GetRange(CCubeRange& range) {
  const INT_PTR nx = m_arrXLineStart.GetSize();
  const INT_PTR ny = m_arrYLineStart.GetSize();
  if (nx == 0 || ny == 0 || m_arrLevel.GetSize() == 0) return;
  // The ends are read below at indices taken from the starts, so both lists must have the same
  // length.
  if (m_arrXLineEnd.GetSize() != nx || m_arrYLineEnd.GetSize() != ny) return;
  const qz::GridViewState view = qz::GridViewState::Current(m_pManage);
  const CVector dx = GetDirectionX();
  const CVector dy = GetDirectionY();
  const CVector dz = GetDirectionZ();
  // From the first to the last level of the text, which need not be the lowest and the highest.
  const double height = LastLevel() - BaseLevel();
  const CVector xs0 = m_arrXLineStart.GetAt(0);
  const CVector xsLast = m_arrXLineStart.GetAt(nx - 1);
  if (view.kind == qz::GridViewState::kind3D) {
    range.Apply(xs0);
    range.Apply(m_arrXLineEnd.GetAt(0));
    range.Apply(xsLast);
    range.Apply(m_arrXLineEnd.GetAt(nx - 1));
    // Four plan corners at the base level are in already; this one raised point brings in the
    // height. Extensions and label circles are not counted.
    range.Apply(xs0 + dz * height);
    return;
  }
  if (view.kind == qz::GridViewState::kindPlan) {
    if (view.index != -1 && (view.index < 0 || view.index >= m_arrLevel.GetSize())) return;
    // Index -1 takes the height above the base from the view's section value. Otherwise it is a
    // level difference: level 1 of the defaults gives 1.0 - 0.1 = 0.9 m.
    const double h = view.index == -1 ? view.section : Level(view.index) - BaseLevel();
    range.Apply(xs0 + dz * h);
    range.Apply(m_arrXLineEnd.GetAt(0) + dz * h);
    range.Apply(xsLast + dz * h);
    range.Apply(m_arrXLineEnd.GetAt(nx - 1) + dz * h);
    return;
  }
  if (view.kind != qz::GridViewState::kindElevation) return;
  if (view.side == 0) {
    if (view.index != -1 && (view.index < 0 || view.index >= ny)) return;
    const double t =
        view.index == -1 ? view.section : (m_arrYLineStart.GetAt(view.index) - m_arrYLineStart.GetAt(0)).GetLength();
    // Two opposite corners of the upright rectangle: the foot at the first X line and the top at
    // the last, both moved across to the viewed Y line.
    range.Apply(xs0 + dy * t);
    range.Apply(xsLast + dy * t + dz * height);
  } else if (view.side == 1) {
    if (view.index != -1 && (view.index < 0 || view.index >= nx)) return;
    const double t = view.index == -1 ? view.section : (m_arrXLineStart.GetAt(view.index) - xs0).GetLength();
    range.Apply(m_arrYLineStart.GetAt(0) + dx * t);
    range.Apply(m_arrYLineStart.GetAt(ny - 1) + dx * t + dz * height);
  }
}

void CQzEttGridInfo::Serialize(CArchive& ar) {
  CQzEntityObj::Serialize(ar);
  if (ar.IsStoring()) {
    ar << kSchema << m_strSpacingX << m_strSpacingY << m_strLevel;
    m_arrSpare1.Serialize(ar);
    m_arrSpare2.Serialize(ar);
    m_arrSpare3.Serialize(ar);
    ar << m_strLabelX << m_strLabelY << m_strLabelZ << m_strSpare;
    ar << m_ptOrigin.x << m_ptOrigin.y << m_ptXDirPos.x << m_ptXDirPos.y << m_dExtension;
    m_arrXLineStart.Serialize(ar);
    m_arrYLineStart.Serialize(ar);
    m_arrXLineEnd.Serialize(ar);
    m_arrYLineEnd.Serialize(ar);
    m_arrLevel.Serialize(ar);
    ar << m_dCircleRadius << m_nSpare << m_dCrossTextHeight << m_vecLabelColor1 << m_vecLabelColor2;
    for (CStringArray& labels : m_arrLabel) labels.Serialize(ar);
    return;
  }
  int schema = 0;
  ar >> schema;
  // A number outside the known range is read as the nearest known layout: 9 as 4, -1 as 0.
  schema = std::clamp(schema, 0, kSchema);
  ar >> m_strSpacingX >> m_strSpacingY;
  if (schema >= 1) ar >> m_strLevel;
  m_arrSpare1.Serialize(ar);
  m_arrSpare2.Serialize(ar);
  if (schema >= 1) m_arrSpare3.Serialize(ar);
  ar >> m_strLabelX >> m_strLabelY;
  if (schema >= 1) ar >> m_strLabelZ;
  ar >> m_strSpare;
  if (schema >= 4) {
    ar >> m_ptOrigin.x >> m_ptOrigin.y >> m_ptXDirPos.x >> m_ptXDirPos.y;
  } else {
    // These layouts hold six doubles here that must still be consumed, or everything after them
    // would be read from the wrong place. The reference points keep their values.
    double dropped = 0.0;
    for (int i = 0; i < 6; ++i) ar >> dropped;
  }
  ar >> m_dExtension;
  m_arrXLineStart.Serialize(ar);
  m_arrYLineStart.Serialize(ar);
  m_arrXLineEnd.Serialize(ar);
  m_arrYLineEnd.Serialize(ar);
  if (schema >= 1) {
    m_arrLevel.Serialize(ar);
  } else {
    // Schema 0 has a point list where later layouts have the levels; m_arrLevel is left as it was.
    m_arrCrossPoint.Serialize(ar);
  }
  if (schema >= 2) ar >> m_dCircleRadius;
  if (schema >= 3) ar >> m_nSpare >> m_dCrossTextHeight >> m_vecLabelColor1 >> m_vecLabelColor2;
  m_arrLabel[0].Serialize(ar);
  m_arrLabel[1].Serialize(ar);
  if (schema >= 1) m_arrLabel[2].Serialize(ar);
  // Runs after the last read, since it changes only the lists in memory and not the position in
  // the archive.
  MatchEnds(ar, m_arrXLineStart, m_arrXLineEnd, "X", m_nIndex);
  MatchEnds(ar, m_arrYLineStart, m_arrYLineEnd, "Y", m_nIndex);
}
