/*
 * Represents a line, a circular arc or an elliptic arc, and turns it into points, lengths, Open
 * CASCADE edges, OpenGL lines and DGN arc data. A circular arc is held as start, end, centre and
 * normal, and its sweep is worked out from these on demand by SweepAngle, which midpoint, length,
 * point list and edge all build on. An elliptic arc is instead drawn from its radii, orientation,
 * start angle and sweep, with the end points kept beside them. Code that moves a curve must
 * therefore keep points, normal and orientation in step, as the transforms here do.
 */
#include "frame/member/QzGeoCurve.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <GC_MakeArcOfEllipse.hxx>
#include <GC_MakeSegment.hxx>
#include <StdFail_NotDone.hxx>
#include <TopoDS_Wire.hxx>
#include <gp.hxx>
#include <gp_Ax2.hxx>
#include <gp_Dir.hxx>
#include <gp_Elips.hxx>
#include <gp_Pnt.hxx>

#include <cmath>
#include <utility>

#include "geometry/Angles.h"
#include "geometry/NumberCompare.h"
#include "geometry/Rotation.h"
#include "platform/afx/Archive.h"
#include "platform/dgn/GELA3.h"
#include "platform/gl/OpenGL.h"
#include "platform/gl/VertexRun.h"

namespace {

// Schema 1 added the normal at the end of the record; Serialize still reads schema 0 without it.
const int kSchema = 1;
const double kTwoPi = 2.0 * M_PI;
const int kArcDepth = 5;  // 2^5 - 1 = 31 bisection points
// Tied to the factor 0.05 in GetVectorArray: 20 steps of 0.05 make the whole sweep, so the two
// must change together.
const int kEllipseSteps = 20;

gp_Pnt Pnt(const CVector& v) { return gp_Pnt(v.x, v.y, v.z); }

// The tolerance is absolute and inclusive, whatever the size of the values.
BOOL Near(double a, double b) { return std::fabs(a - b) <= CQzGeoCurve::kEqualTolerance ? TRUE : FALSE; }

BOOL Near(const CVector& a, const CVector& b) { return Near(a.x, b.x) && Near(a.y, b.y) && Near(a.z, b.z); }

// Returns a reference so that ClipEnd can write the chosen coordinate; 0 is x, 1 is y and other
// values mean z.
double& Coord(CVector& v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

// The builders' trimmed curves; a builder that failed raises here, whatever
// the Open CASCADE build does with its own checks.
template <class Maker>
Handle(Geom_TrimmedCurve) Trimmed(const Maker& maker, const char* what) {
  if (!maker.IsDone()) throw StdFail_NotDone(what);
  return maker.Value();
}

TopoDS_Edge SegmentEdge(const CVector& a, const CVector& b) {
  return BRepBuilderAPI_MakeEdge(Trimmed(GC_MakeSegment(Pnt(a), Pnt(b)), "GC_MakeSegment")).Edge();
}

gp_Dir Dir(const CVector& v) { return gp_Dir(v.x, v.y, v.z); }

// The edge of an elliptic arc that has an orientation: the arc its point
// list draws. The ellipse lies in the orientation's plane with its axes
// where the orientation puts them (the larger radius along gp_Elips's X),
// and the arc runs from the start point to the end point the way the sweep
// turns: about the plane's normal, or about its opposite for a negative sweep.
TopoDS_Edge OrientedEllipseEdge(const CQzGeoCurve& c) {
  const MATRIX rotation = c.m_qOrient.CreateMatrixFromQuaternion();
  // Turning the unit axes with a zero offset gives the ellipse's own x and y directions in model
  // space.
  const CVector xAxis = c.m_qOrient.GetTransformVector(CVector(1.0, 0.0, 0.0), rotation, CVector());
  const CVector yAxis = c.m_qOrient.GetTransformVector(CVector(0.0, 1.0, 0.0), rotation, CVector());
  CVector normal = xAxis.Cross(yAxis);
  // Open CASCADE runs the arc counterclockwise about the normal, so a negative sweep is expressed
  // by flipping the normal, with start and end left in place.
  if (c.m_dSweepAngle < 0.0) normal = -normal;
  double major = c.m_dMajorRadius;
  double minor = c.m_dMinorRadius;
  CVector majorAxis = xAxis;
  // gp_Elips refuses a major radius smaller than the minor one. With 2 along x and 5 along y, the
  // radii swap and the y axis becomes the major direction, which leaves the ellipse itself
  // unchanged.
  if (minor > major) {
    std::swap(major, minor);
    majorAxis = yAxis;
  }
  const gp_Elips ellipse(gp_Ax2(Pnt(c.m_vCen), Dir(normal), Dir(majorAxis)), major, minor);
  GC_MakeArcOfEllipse arc(ellipse, Pnt(c.m_vStt), Pnt(c.m_vEnd), Standard_True);
  return BRepBuilderAPI_MakeEdge(Trimmed(arc, "GC_MakeArcOfEllipse")).Edge();
}

}  // namespace

// Init does not touch the two angles, so the constructor has to set them.
CQzGeoCurve::CQzGeoCurve() : m_dSttAngle(0.0), m_dSweepAngle(0.0) { Init(); }

CQzGeoCurve::CQzGeoCurve(const CVector& vStt, const CVector& vEnd) : CQzGeoCurve() {
  m_vStt = vStt;
  m_vEnd = vEnd;
}

CQzGeoCurve::CQzGeoCurve(const CVector& vStt, const CVector& vEnd, const CVector& vCen, const CVector& vNormal)
    : CQzGeoCurve() {
  m_nType = ARC;
  m_vStt = vStt;
  m_vEnd = vEnd;
  m_vCen = vCen;
  // Without a given normal, the cross product picks the one about which the arc turns less than
  // half a circle. Centre (0,0,0), start (1,0,0) and end (0,1,0) give (0,0,1), a quarter turn.
  // Ends opposite each other across the centre have no such product, so a half circle needs its
  // normal passed in. A given normal is stored without being made unit length.
  m_vNormal = vNormal.IsZero() ? (vCen - vStt).Cross(vCen - vEnd).Unit() : vNormal;
}

CQzGeoCurve::CQzGeoCurve(const TopoDS_Edge& edge) : CQzGeoCurve() {
  // Just the type number is taken from the edge; the geometry keeps the values of Init.
  m_nOccCurveType = static_cast<int>(BRepAdaptor_Curve(edge).GetType());
}

CQzGeoCurve::CQzGeoCurve(const CQzGeoCurve& src) : CObject(), m_dSttAngle(0.0), m_dSweepAngle(0.0) {
  Init();
  *this = src;
}

CQzGeoCurve::CQzGeoCurve(const CQzGeoCurve* src) : CQzGeoCurve() {
  // A null source leaves a default line.
  if (src != nullptr) *this = *src;
}

void CQzGeoCurve::Init() {
  m_nType = LINE;
  m_vStt = CVector();
  m_vEnd = CVector();
  m_vCen = CVector();
  m_strInfo.Empty();
  m_bDirection = 0;
  m_nPLine = 0;
  m_nOccCurveType = 0;
  m_dMajorRadius = 0.0;
  m_dMinorRadius = 0.0;
  m_vNormal = CVector(0.0, 0.0, 1.0);
}

CQzGeoCurve& CQzGeoCurve::operator=(const CQzGeoCurve& src) {
  if (this == &src) return *this;
  m_nType = src.m_nType;
  m_vStt = src.m_vStt;
  m_vEnd = src.m_vEnd;
  m_vCen = src.m_vCen;
  m_strInfo = src.m_strInfo;
  m_bDirection = src.m_bDirection;
  m_nPLine = src.m_nPLine;
  m_nOccCurveType = src.m_nOccCurveType;
  m_dMajorRadius = src.m_dMajorRadius;
  m_dMinorRadius = src.m_dMinorRadius;
  m_qOrient = src.m_qOrient;
  m_dSttAngle = src.m_dSttAngle;
  m_dSweepAngle = src.m_dSweepAngle;
  m_vNormal = src.m_vNormal;
  return *this;
}

// Coordinates, radii and angles match within kEqualTolerance, while text, flags and type must
// match exactly. Equality by tolerance does not chain: a may equal b and b equal c without a
// equalling c, so it is unfit for sorting or hashing.
int CQzGeoCurve::operator==(const CQzGeoCurve& other) const {
  if (this == &other) return 1;
  if (m_nType != other.m_nType) return 0;
  const BOOL same = Near(m_vStt, other.m_vStt) && Near(m_vEnd, other.m_vEnd) && Near(m_vCen, other.m_vCen) &&
                    Near(m_dMajorRadius, other.m_dMajorRadius) && Near(m_dMinorRadius, other.m_dMinorRadius) &&
                    Near(m_qOrient.x, other.m_qOrient.x) && Near(m_qOrient.y, other.m_qOrient.y) &&
                    Near(m_qOrient.z, other.m_qOrient.z) && Near(m_dSttAngle, other.m_dSttAngle) &&
                    Near(m_dSweepAngle, other.m_dSweepAngle) && m_strInfo == other.m_strInfo &&
                    m_bDirection == other.m_bDirection && m_nPLine == other.m_nPLine &&
                    m_nOccCurveType == other.m_nOccCurveType;
  return same ? 1 : 0;
}

void CQzGeoCurve::SetEdge(const CVector& vStt, const CVector& vEnd, int nPLine) {
  Init();
  m_nType = LINE;
  m_vStt = vStt;
  m_vEnd = vEnd;
  m_nPLine = nPLine;
}

void CQzGeoCurve::SetEdge(const CVector& vStt, const CVector& vEnd, const CVector& vCen, int nPLine) {
  // Init also sets the normal to (0,0,1), so an arc made here turns counterclockwise as seen from
  // +z.
  Init();
  m_nType = ARC;
  m_vStt = vStt;
  m_vEnd = vEnd;
  m_vCen = vCen;
  m_nPLine = nPLine;
}

// The orientation, start angle and sweep are not parameters. GetVectorArray draws from them, so
// they have to be set separately on the curve.
void CQzGeoCurve::SetEdge(const CVector& vStt, const CVector& vEnd, const CVector& vCen, double dMajor,
                          double dMinor, int nPLine) {
  Init();
  m_nType = ELLIPSE;
  m_vStt = vStt;
  m_vEnd = vEnd;
  m_vCen = vCen;
  m_dMajorRadius = dMajor;
  m_dMinorRadius = dMinor;
  m_nPLine = nPLine;
}

// Fields are stored and read in one fixed order. m_nOccCurveType is not part of the record and
// keeps its present value on loading.
void CQzGeoCurve::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << kSchema << m_nType << m_vStt << m_vEnd << m_vCen << m_strInfo << m_bDirection << m_nPLine
       << m_dMajorRadius << m_dMinorRadius;
    ar << m_qOrient.x << m_qOrient.y << m_qOrient.z << m_qOrient.w;
    ar << m_dSttAngle << m_dSweepAngle << m_vNormal;
    return;
  }
  int schema;
  ar >> schema >> m_nType >> m_vStt >> m_vEnd >> m_vCen >> m_strInfo >> m_bDirection >> m_nPLine >>
      m_dMajorRadius >> m_dMinorRadius;
  ar >> m_qOrient.x >> m_qOrient.y >> m_qOrient.z >> m_qOrient.w;
  ar >> m_dSttAngle >> m_dSweepAngle;
  // A schema 0 record ends before the normal, and reading on would eat into the next record. The
  // curve then keeps the normal it had, (0,0,1) if fresh.
  if (schema > 0) ar >> m_vNormal;
}

// ---------------------------------------------------------------------------
// Queries

double CQzGeoCurve::GetR() const { return m_nType == ARC ? (m_vStt - m_vCen).GetLength() : 0.0; }

// Angle from start to end about the normal, from 0 to 2π. Both vectors point towards the centre,
// which leaves the angle between them unchanged. GetBetweenAngle gives it as a cosine and sine
// pair, and acos alone reaches just 0 to π, so a negative sine selects the other half: (0,-1)
// gives π/2 and then 2π - π/2 = 3π/2. The pair (0,0) holds no angle and yields 0.
double CQzGeoCurve::SweepAngle(const CVector& vStt, const CVector& vEnd, const CVector& vCen,
                               const CVector& vNormal) {
  const CVector u = (vCen - vStt).Unit();
  const CVector v = (vCen - vEnd).Unit();
  const CDPoint angle = u.GetBetweenAngle(v, vNormal);
  const double length = angle.GetLength();
  if ((angle.x == 0.0 && angle.y == 0.0) || length == 0.0) return 0.0;
  double e = std::acos(angle.x / length);
  if (angle.y < 0.0) e = kTwoPi - e;
  return e;
}

CVector CQzGeoCurve::GetHalfPointOfArc(const CVector& vStt, const CVector& vEnd, const CVector& vCen,
                                       const CVector& vNormal) {
  const double half = SweepAngle(vStt, vEnd, vCen, vNormal) / 2.0;
  // Turns the start point by half the sweep, so the result is on the arc for sweeps beyond half a
  // turn too. A quarter arc from (1,0,0) about z gives about (0.707,0.707,0).
  return vStt.Rotate(vCen, vNormal, CDPoint(std::cos(half), std::sin(half)));
}

CVector CQzGeoCurve::GetVecMidDir() const { return GetHalfPointOfArc(m_vStt, m_vEnd, m_vCen, m_vNormal); }

CVector CQzGeoCurve::GetVecMid() const {
  switch (m_nType) {
    case LINE:
      return (m_vStt + m_vEnd) / 2.0;
    case ARC: {
      // The direction from the centre to the chord's middle also points at the arc's middle, so
      // scaling it by the radius lands on the arc.
      CVector toChord = ((m_vStt + m_vEnd) / 2.0 - m_vCen).Unit();
      // Past half a turn the sweep's midpoint lies on the far side of the chord.
      if (SweepAngle(m_vStt, m_vEnd, m_vCen, m_vNormal) > M_PI) toChord = -toChord;
      return m_vCen + toChord * GetR();
    }
    default:
      return CVector();
  }
}

double CQzGeoCurve::GetLength() const {
  switch (m_nType) {
    case LINE:
      return (m_vStt - m_vEnd).GetLength();
    case ARC:
      // Radius times sweep in radians: radius 2 over a quarter turn gives 2 · π/2 = π. Elliptic
      // arcs fall to the default and report 0.
      return GetR() * SweepAngle(m_vStt, m_vEnd, m_vCen, m_vNormal);
    default:
      return 0.0;
  }
}

// Bisects the arc recursively, putting new midpoints into the list between their two ends. Depth 0
// adds 1 point, depth 1 adds 2, and so on, so a limit of 5 adds 1+2+4+8+16 = 31. The points are
// allocated here and the caller must delete them.
void CQzGeoCurve::LoopAddListVector(CPtrList& list, int nMaxDepth, int nDepth, const CVector& vNormal,
                                    const CVector& vStt, const CVector& vEnd, const CVector& vCen, POSITION pos) {
  if (nDepth >= nMaxDepth) return;
  const CVector mid = GetHalfPointOfArc(vStt, vEnd, vCen, vNormal);
  POSITION midPos = list.InsertAfter(pos, new CVector(mid));
  // The first half inserts after pos and so lands before mid, while the second inserts after mid.
  // Mixing up the two positions would break the order of points along the arc.
  LoopAddListVector(list, nMaxDepth, nDepth + 1, vNormal, vStt, mid, vCen, pos);
  LoopAddListVector(list, nMaxDepth, nDepth + 1, vNormal, mid, vEnd, vCen, midPos);
}

// Appends to arr without clearing it: 2 points for a line, 33 for an arc (both ends and 31
// between), 21 for an elliptic arc.
void CQzGeoCurve::GetVectorArray(CVectorArray& arr) const {
  switch (m_nType) {
    case LINE:
      arr.Add(m_vStt);
      arr.Add(m_vEnd);
      break;
    case ARC: {
      CPtrList list;
      POSITION head = list.AddTail(new CVector(m_vStt));
      list.AddTail(new CVector(m_vEnd));
      LoopAddListVector(list, kArcDepth, 0, m_vNormal, m_vStt, m_vEnd, m_vCen, head);
      for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        CVector* p = static_cast<CVector*>(list.GetNext(pos));
        // The list holds bare pointers and frees nothing, so each point is copied out and then
        // deleted.
        arr.Add(*p);
        delete p;
      }
      break;
    }
    case ELLIPSE: {
      const MATRIX rotation = m_qOrient.CreateMatrixFromQuaternion();
      for (int k = 0; k <= kEllipseSteps; ++k) {
        // k = 0 gives the start angle and k = 20 the start angle plus the whole sweep. A negative
        // sweep simply steps backwards. With start 0 and sweep π, k = 10 gives π/2, the local
        // point (0, minor radius, 0).
        const double t = m_dSttAngle + k * 0.05 * m_dSweepAngle;
        const CVector local(m_dMajorRadius * std::cos(t), m_dMinorRadius * std::sin(t), 0.0);
        // The local point lies in the ellipse's own plane; the rotation and the centre carry it
        // into the model.
        arr.Add(m_qOrient.GetTransformVector(local, rotation, m_vCen));
      }
      break;
    }
    default:
      break;
  }
}

// ---------------------------------------------------------------------------
// Open CASCADE and OpenGL

TopoDS_Edge CQzGeoCurve::GetTopoDS_Edge() const {
  switch (m_nType) {
    case ARC: {
      const CVector mid = GetHalfPointOfArc(m_vStt, m_vEnd, m_vCen, m_vNormal);
      // The builder leaves its status unset for coincident points, so they
      // are refused before it is asked.
      const double r = gp::Resolution();
      if ((mid - m_vStt).GetLength() < r || (m_vEnd - m_vStt).GetLength() < r || (m_vEnd - mid).GetLength() < r)
        throw StdFail_NotDone("GC_MakeArcOfCircle");
      // Three points settle circle and direction together. Because the middle one comes from the
      // true sweep, arcs beyond half a turn keep to the right side of the chord.
      GC_MakeArcOfCircle arc(Pnt(m_vStt), Pnt(mid), Pnt(m_vEnd));
      return BRepBuilderAPI_MakeEdge(Trimmed(arc, "GC_MakeArcOfCircle")).Edge();
    }
    case ELLIPSE: {
      // A quaternion of magnitude 0 marks a curve without an orientation.
      if (m_qOrient.Magnitude() != 0.0) return OrientedEllipseEdge(*this);
      // Without an orientation only the end points tell the plane.
      const CVector axis = (m_vEnd - m_vCen).Unit().Cross((m_vStt - m_vCen).Unit());
      const gp_Ax2 frame(Pnt(m_vCen), gp_Dir(axis.x, axis.y, axis.z));
      const gp_Elips ellipse(frame, m_dMajorRadius, m_dMinorRadius);
      GC_MakeArcOfEllipse arc(ellipse, Pnt(m_vStt), Pnt(m_vEnd), Standard_True);
      return BRepBuilderAPI_MakeEdge(Trimmed(arc, "GC_MakeArcOfEllipse")).Edge();
    }
    default:
      return SegmentEdge(m_vStt, m_vEnd);
  }
}

// An arc becomes a chain of 32 straight edges, unlike GetTopoDS_Edge, which builds the exact arc.
// Lines and elliptic arcs go in as their single edge. A piece too short for the segment builder
// raises StdFail_NotDone.
TopoDS_Wire CQzGeoCurve::GetTopoDS_Wire() const {
  BRepBuilderAPI_MakeWire wire;
  if (m_nType == ARC) {
    CVectorArray pts;
    GetVectorArray(pts);
    for (INT_PTR i = 0; i + 1 < pts.GetSize(); ++i) wire.Add(SegmentEdge(pts.GetAt(i), pts.GetAt(i + 1)));
  } else {
    wire.Add(GetTopoDS_Edge());
  }
  return wire.Wire();
}

void CQzGeoCurve::DrawEdgeOne(const CVector& vOffset, double) const {
  if (m_nType == LINE) {
    // The offset is taken off before the coordinates reach OpenGL, so the caller's view must be
    // set up relative to the same point. The second parameter has no effect.
    const CVector a = m_vStt - vOffset, b = m_vEnd - vOffset;
    glBegin(GL_LINES);
    glVertex3d(a.x, a.y, a.z);
    glVertex3d(b.x, b.y, b.z);
    qz::gl::EndPrimitiveAndRun();
    return;
  }
  if (m_nType != ARC && m_nType != ELLIPSE) return;
  CVectorArray pts;
  GetVectorArray(pts);
  glBegin(GL_LINE_STRIP);
  for (INT_PTR i = 0; i < pts.GetSize(); ++i) {
    const CVector p = pts.GetAt(i) - vOffset;
    glVertex3d(p.x, p.y, p.z);
  }
  qz::gl::EndPrimitiveAndRun();
}

// ---------------------------------------------------------------------------
// Transforms

void CQzGeoCurve::Move(const CVector& v) {
  // Normal, radii, angles and orientation do not depend on position, so shifting the three points
  // is enough.
  m_vStt += v;
  m_vEnd += v;
  m_vCen += v;
}

void CQzGeoCurve::TurnOrientation(const CVector& axis, const CDPoint& angle) {
  if (m_nType != ELLIPSE) return;
  CVector unitAxis = axis;
  QUATERNION r;
  // atan2 recovers the signed angle from the cosine and sine pair, and does not need the pair to
  // have unit length.
  r.CreateQuaternionFromEulerAngle(unitAxis, std::atan2(angle.y, angle.x));
  // The points are the conjugate's matrix applied to the ellipse's own
  // points, so q ⊗ r̄ puts the turn r after the present orientation.
  m_qOrient = m_qOrient * QUATERNION(-r.x, -r.y, -r.z, r.w);
}

void CQzGeoCurve::RotateAsAxis(const CVector& org, const CVector& axis, const CDPoint& angle) {
  // The angle is a (cos, sin) pair, so (0,1) is a quarter turn about the line through org along
  // axis.
  m_vStt = m_vStt.Rotate(org, axis, angle);
  m_vEnd = m_vEnd.Rotate(org, axis, angle);
  m_vCen = m_vCen.Rotate(org, axis, angle);
  // An arc sweeps about its normal, so the normal turns with the points (as a
  // direction); a line's normal means nothing and stays.
  if (m_nType == LINE) return;
  if (angle.x == 0.0 && angle.y == 0.0) return;  // no turn, as CVector::Rotate reads it
  if (axis.IsZero()) return;
  // A direction has no position, so it turns about the zero point; using org would add a shift to
  // it.
  m_vNormal = m_vNormal.Rotate(CVector(), axis, angle);
  TurnOrientation(axis, angle);
}

// A turn in plan, about the vertical line through org: x and y change and z stays. A pair with
// both parts near zero is taken as no turn.
void CQzGeoCurve::Rotate(const CDPoint& org, const CDPoint& angle) {
  if (CompareByCondition(angle.x, 0.0, "=", 0.00001) && CompareByCondition(angle.y, 0.0, "=", 0.00001)) return;
  for (CVector* p : {&m_vStt, &m_vEnd, &m_vCen}) p->SetXY(GetRotatePoint(org, CDPoint(p->x, p->y), angle.x, angle.y));
  if (m_nType == LINE) return;
  // Turned about (0,0) because it is a direction. A normal along z has nothing to turn and stays
  // the same.
  m_vNormal.SetXY(GetRotatePoint(CDPoint(), CDPoint(m_vNormal.x, m_vNormal.y), angle.x, angle.y));
  TurnOrientation(CVector(0.0, 0.0, 1.0), angle);
}

void CQzGeoCurve::Reverse() {
  std::swap(m_vStt, m_vEnd);
  if (m_nType == ARC || m_nType == ELLIPSE) m_bDirection = m_bDirection == 0 ? 1 : 0;
}

// Puts an arc on new ends while keeping its sweep, so the radius follows the new chord. A quarter
// arc about z moved to (0,0,0) and (2,0,0) has half chord 1 and cot 45° = 1, so its centre becomes
// (1,1,0) and its radius √2. For other curve types just the end points change.
void CQzGeoCurve::MoveArcEnds(const CVector& stt, const CVector& end) {
  if (m_nType == ARC) {
    // The sweep has to be measured before the old ends are overwritten at the bottom.
    const double half = SweepAngle(m_vStt, m_vEnd, m_vCen, m_vNormal) / 2.0;
    const CVector chord = end - stt;
    const double length = chord.GetLength();
    const CVector along = chord.Unit();
    // The arc's plane must contain the new chord, so the part of the normal along the chord is
    // removed.
    const CVector normal = (m_vNormal - along * m_vNormal.Dot(along)).Unit();
    if (length > kEqualTolerance && std::fabs(std::sin(half)) > kEqualTolerance && !normal.IsZero()) {
      // The centre on the chord's bisector, half the chord times cot(sweep / 2)
      // from its middle, on the side the sweep turns to.
      m_vCen = (stt + end) / 2.0 + normal.Cross(along) * (length / 2.0 * std::cos(half) / std::sin(half));
      m_vNormal = normal;
    } else {
      // With no chord, a sweep near 0 or a full turn, or a chord along the normal, the formula
      // would divide by about zero or lack a plane. The centre then just follows the start point.
      m_vCen = m_vCen + (stt - m_vStt);
    }
  }
  m_vStt = stt;
  m_vEnd = end;
}

// ---------------------------------------------------------------------------
// Clipping, skew and the DGN arc

int CQzGeoCurve::GetNumberMatchPlaneAndLine1(CVector P0, CVector N, CVector L0, CVector D, CVector& out) {
  // Meets the line L0 + t·D with the plane through P0, where t = N·(P0 - L0) / N·D. For the plane
  // z = 10, L0 (0,0,4) and D (0.6,0,0.8), t = 6 / 0.8 = 7.5 and the point is (4.5,0,10). Returns 0
  // and leaves out alone for a zero normal or a line parallel to the plane.
  if (N.IsZero()) return 0;
  const double s = N.Dot(P0 - L0);
  // Tested before the parallel case, so a line starting on the plane succeeds whatever its
  // direction.
  if (s == 0.0) {
    out = L0;
    return 1;
  }
  const double e = N.Dot(D);
  if (e == 0.0) return 0;
  out = L0 + D * (s / e);
  return 1;
}

// The reference end is m_vStt or m_vEnd of this same curve, so the crossing goes into a local
// first and is assigned once the line has been evaluated.
void CQzGeoCurve::ClipEnd(CVector& end, int axis, double bound) const {
  CVector planePt, normal;
  Coord(planePt, axis) = bound;
  Coord(normal, axis) = 1.0;
  CVector crossing;
  if (GetNumberMatchPlaneAndLine1(planePt, normal, m_vStt, (m_vEnd - m_vStt).Unit(), crossing) != 0) {
    end = crossing;
  } else {
    // Without a crossing just the coordinate on the axis is set to the bound.
    Coord(end, axis) = bound;
  }
}

// Cuts the straight line between the ends to the band from dLower to dUpper. Returns 0, changing
// nothing, when it lies wholly outside; touching a bound counts as inside. The direction of the
// curve decides which end meets which bound: running from 12 down to -2 in a band of 0 to 10, the
// start is cut to 10 and the end to 0. The second cut uses the already moved point, which is still
// on the same line.
int CQzGeoCurve::TrimAlong(int axis, double dUpper, double dLower) {
  const double s = Coord(m_vStt, axis), e = Coord(m_vEnd, axis);
  if (s > e) {
    if (s < dLower || e > dUpper) return 0;
    if (s > dUpper) ClipEnd(m_vStt, axis, dUpper);
    if (e < dLower) ClipEnd(m_vEnd, axis, dLower);
  } else {
    if (e < dLower || s > dUpper) return 0;
    if (e > dUpper) ClipEnd(m_vEnd, axis, dUpper);
    if (s < dLower) ClipEnd(m_vStt, axis, dLower);
  }
  return 1;
}

int CQzGeoCurve::TrimByZ(double dTop, double dBottom) { return TrimAlong(2, dTop, dBottom); }

// Takes the lower bound first, whereas TrimByZ takes the upper one first; TrimAlong wants the
// upper.
int CQzGeoCurve::TrimByX(double dMin, double dMax) { return TrimAlong(0, dMax, dMin); }

void CQzGeoCurve::Skew(CDPoint base, CDPoint dir, CDPoint factor) {
  if (CompareByCondition(factor.y, -1.0, "=", 0.00001) || CompareByCondition(factor.y, 1.0, "=", 0.00001)) return;
  const double a1 = dir.GetAngle();
  const double a2 = (-dir).GetAngle();
  // Points move along dir by factor.x times their distance from base, forwards on one side of the
  // line through base and backwards on the other. With base (0,0), dir (1,0) and factor.x 0.5,
  // point (0,2) has distance 2 and shifts to (1,2). z is untouched.
  for (CVector* p : {&m_vStt, &m_vEnd, &m_vCen}) {
    const CDPoint rel = CDPoint(p->x, p->y) - base;
    const double d = rel.GetLength() * factor.x;
    const double aP = rel.Unit().GetAngle();
    const CDPoint step = dir * d;
    if (IsAngleBetween(aP, a1, a2)) {
      p->x += step.x;
      p->y += step.y;
    } else {
      p->x -= step.x;
      p->y -= step.y;
    }
  }
}

void CQzGeoCurve::GetDgnArcData(dgn::GELA3* pArc) const {
  pArc->origin[0] = m_vCen.x;
  pArc->origin[1] = m_vCen.y;
  pArc->origin[2] = m_vCen.z;
  QUATERNION q;
  // Curves with both radii set pass on their stored angles and orientation. The rest, such as arcs
  // built from three points, have theirs derived from the points.
  if (m_dMajorRadius != 0.0 && m_dMinorRadius != 0.0) {
    pArc->startAngle = m_dSttAngle;
    pArc->sweepAngle = m_dSweepAngle;
    pArc->primaryRadius = m_dMajorRadius;
    pArc->secondaryRadius = m_dMinorRadius;
    q = m_qOrient;
  } else {
    const double r = (m_vStt - m_vCen).GetLength();
    pArc->primaryRadius = r;
    pArc->secondaryRadius = r;
    CVector u = (m_vStt - m_vCen).Unit();
    CVector v = (m_vEnd - m_vCen).Unit();
    // The arc sweeps about its own normal; u × v points the other way for
    // more than half a turn, so it serves only an arc without one.
    const CVector n = m_vNormal.IsZero() ? u.Cross(v).Unit() : m_vNormal.Unit();
    const CVector zAxis(0.0, 0.0, 1.0);
    if (n.y == 0.0) {
      // The tilt that turns the arc's normal onto z about the y axis.
      CVector yAxis(0.0, 1.0, 0.0);
      const CDPoint tilt = n.GetBetweenAngle(zAxis, yAxis);
      const double length = tilt.GetLength();
      double beta = 0.0;
      if (!(tilt.x == 0.0 && tilt.y == 0.0) && length != 0.0) {
        // Same unfolding as in SweepAngle: acos covers 0 to π, and a negative sine moves the angle
        // into the second half.
        beta = std::acos(tilt.x / length);
        if (tilt.y < 0.0) beta = kTwoPi - beta;
      }
      q.CreateQuaternionFromEulerAngle(yAxis, beta);
    } else {
      // A turn about y alone cannot lay this normal onto z: the shortest
      // turn does, about n × z.
      const CVector cross = n.Cross(zAxis);
      CVector axis = cross.Unit();
      // The cross product's length and the dot product are the sine and cosine of the turn. As n.y
      // is not zero here, the cross product cannot vanish and the axis is defined.
      q.CreateQuaternionFromEulerAngle(axis, std::atan2(cross.GetLength(), n.Dot(zAxis)));
    }
    // u and v turn with the true rotation (the row-major matrix), which
    // takes n onto z and so lays them into the record's plane.
    double m[16];
    q.CreateMatrixFromQuaternion(m);
    // The indexes skip 3, 7 and 11, keeping the 3×3 rotation out of the 4×4 matrix.
    u = u.MulMatrix3(m[0], m[1], m[2], m[4], m[5], m[6], m[8], m[9], m[10]);
    v = v.MulMatrix3(m[0], m[1], m[2], m[4], m[5], m[6], m[8], m[9], m[10]);
    const double sttAngle = CDPoint(u.x, u.y).GetAngle();
    const double endAngle = CDPoint(v.x, v.y).GetAngle();
    // The difference is negative when the arc passes the zero direction: start 3π/2 and end π/2
    // give -π, which the loop raises to π.
    double sweep = endAngle - sttAngle;
    while (sweep < 0.0) sweep += kTwoPi;
    pArc->startAngle = sttAngle;
    pArc->sweepAngle = sweep;
  }
  // The record wants the scalar part first, then x, y and z.
  pArc->quat[0] = q.w;
  pArc->quat[1] = q.x;
  pArc->quat[2] = q.y;
  pArc->quat[3] = q.z;
}
