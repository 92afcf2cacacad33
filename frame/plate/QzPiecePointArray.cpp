/*
 * Flattens one contour into points, measures it and places it in space. GetVectorArray expands
 * arcs and circles into points, which the inexact area and the bounding rectangle then use, while
 * the exact area works from the vertices and arc heights directly. Arc centres depend on m_vNormal
 * as well as on the vertices, so a rotation must turn both together. The flags supply the winding
 * and the sign of the area.
 */
#include "frame/plate/QzPiecePointArray.h"

#include <cmath>

#include "geometry/Arc.h"
#include "platform/afx/Exception.h"

namespace {

constexpr double kPi = 3.141592653589793;

// The angle of a (cos, sin) pair in [0, π]; 0 for (0, 0) or a zero length.
double PairAngle(const CDPoint& cs) {
  double length = cs.GetLength();
  if ((cs.x == 0.0 && cs.y == 0.0) || length == 0.0) return 0.0;
  return std::acos(std::fmax(-1.0, std::fmin(1.0, cs.x / length)));
}

// v rounded half up and clamped to lo .. hi; a value that is not a number
// (a degenerate arc or circle) counts as lo.
int SegmentCount(double v, int lo, int hi) {
  double r = std::floor(v + 0.5);
  if (!(r >= lo)) return lo;
  if (r > hi) return hi;
  return static_cast<int>(r);
}

// The point of the last vertex that matches the mask, where the closed
// walk over the matching vertices starts; the origin when none matches.
CVector LastMatching(const CQzPiecePointArray& list, __int64 mask) {
  for (INT_PTR i = list.GetSize() - 1; i >= 0; --i) {
    if (list.ElementAt(i).Matches(mask)) return list.ElementAt(i);
  }
  return CVector();
}

}  // namespace

CQzPiecePointArray::CQzPiecePointArray() : m_nFlag(PIECE_SOLID | PIECE_CLOCKWISE), m_vNormal(0.0, 0.0, 1.0) {}

CQzPiecePointArray::CQzPiecePointArray(const CQzPiecePointArray& src)
    : CSimpleTypedArray<CQzPiecePoint>(src), m_nFlag(src.m_nFlag), m_vNormal(src.m_vNormal) {}

CQzPiecePointArray::~CQzPiecePointArray() { RemoveAll(); }

CQzPiecePointArray& CQzPiecePointArray::operator=(const CQzPiecePointArray& src) {
  if (this == &src) return *this;
  CSimpleTypedArray<CQzPiecePoint>::operator=(src);
  m_nFlag = src.m_nFlag;
  m_vNormal = src.m_vNormal;
  return *this;
}

void CQzPiecePointArray::InsertAt(INT_PTR nIndex, const CQzPiecePoint& pt) {
  // Past the end the pointer array would fill the gap with null vertices.
  if (nIndex < 0 || nIndex > GetSize()) AfxThrowInvalidArgException();
  // The list points to its own heap copy, so the caller's vertex may be a temporary.
  qz::PtrArray::InsertAt(static_cast<int>(nIndex), new CQzPiecePoint(pt));
}

void CQzPiecePointArray::SetVectorArray(const CVectorArray& points) {
  while (GetSize() < points.GetSize()) Add(CQzPiecePoint());
  if (GetSize() > points.GetSize()) RemoveAt(points.GetSize(), GetSize() - points.GetSize());
  for (INT_PTR i = 0; i < points.GetSize(); ++i) {
    CQzPiecePoint& v = *Element(i);
    // This resets type, length and continue flag; the next assignment, from a plain vector, sets
    // the position only. Without the reset a reused vertex would keep its old arc height or
    // treatment.
    v = CQzPiecePoint();
    v = points.GetAt(i);
  }
}

void CQzPiecePointArray::GetVectorArray(CVectorArray& out, __int64 mask) const {
  out.RemoveAll();
  const INT_PTR n = GetSize();
  if (n == 0) return;

  // The contour is closed, so an arc ending at the first matching vertex starts at the last one.
  CVector prev = LastMatching(*this, mask);
  bool matched = false;
  for (INT_PTR i = 0; i < n; ++i) {
    const CQzPiecePoint& v = *Element(i);
    if (!v.Matches(mask)) continue;
    matched = true;
    CVector cur = v;
    const double h = v.m_dLength;
    // An arc of height 0 is its chord: it has no centre.
    if ((v.m_nType & PT_ARC) != 0 && h != 0.0) {
      CVector c = GetArcCenterByHeight3D(prev, cur, m_vNormal, h);
      CVector a = prev - c;
      CVector b = cur - c;
      // The angle between a and b is at most π. When the normal shows that a to b is not
      // counterclockwise within that half turn, 2π - theta is the counterclockwise sweep. A
      // counterclockwise quarter stays π/2, and a positive height then makes it -3π/2, the
      // clockwise way to the same end.
      double theta = PairAngle(a.GetBetweenAngle(b));
      if (m_vNormal.Dot(a.Cross(b)) <= 0.0) theta = 2.0 * kPi - theta;
      // A positive height bulges to the left: the arc turns clockwise.
      if (h >= 0.0) theta -= 2.0 * kPi;
      double r = b.GetLength();
      // The count grows with the angle and the square root of the radius. r = 400 and theta = π/2
      // give 31.42 * 2 / 7 = 8.98, so 9 steps: 8 points inside the arc, then the end vertex.
      int m = SegmentCount(std::sqrt(r * theta * theta) * 2.0 / 7.0, 2, 10);
      CDPoint step(std::cos(theta / m), std::sin(theta / m));
      CVector p = prev;
      for (int j = 1; j < m; ++j) {
        p = p.Rotate(c, m_vNormal, step);
        out.Add(p);
      }
    }
    out.Add(cur);
    prev = cur;
  }
  // Circles are the fallback when nothing matched. The mask is not tested for them, so a lone
  // circle yields points even under an outline mask.
  if (matched) return;

  for (INT_PTR i = 0; i < n; ++i) {
    const CQzPiecePoint& v = *Element(i);
    if ((v.m_nType & PT_CIRCLE) == 0) continue;
    CVector centre = v;
    if (IsBoltHole()) {
      out.Add(centre);
      continue;
    }
    const double r = v.m_dLength;
    // A radius of 100 gives 62.83 * 2 / 7 = 17.95, so 18 points.
    int m = SegmentCount(std::sqrt(4.0 * kPi * kPi * r) * 2.0 / 7.0, 6, 20);
    CVector axis = IsClockWise() ? -m_vNormal : m_vNormal;
    const CVector xAxis(1.0, 0.0, 0.0);
    const CVector zAxis(0.0, 0.0, 1.0);
    // The cross product with the axis vanishes for a parallel reference, so the less parallel of x
    // and z is taken.
    CVector reference = axis.Cross(xAxis).GetLength() > axis.Cross(zAxis).GetLength() ? xAxis : zAxis;
    CVector p = centre + axis.Cross(reference).Unit() * r;
    CDPoint step(std::cos(2.0 * kPi / m), std::sin(2.0 * kPi / m));
    // Turning before adding brings the start point out last and only once.
    for (int j = 0; j < m; ++j) {
      p = p.Rotate(centre, axis, step);
      out.Add(p);
    }
    return;
  }
}

double CQzPiecePointArray::GetAreaInfo(CVector& centroid, int bExact) const {
  double total = 0.0;
  CVector moment;
  double weight = 0.0;  // the area whose moment the centroid divides
  if (!bExact) {
    // Unsigned fan of triangles from the first point.
    CVectorArray p;
    GetVectorArray(p, qz::kPieceOutline);
    for (INT_PTR i = 0; i + 2 < p.GetSize(); ++i) {
      CVector p0 = p.GetAt(0), p1 = p.GetAt(i + 1), p2 = p.GetAt(i + 2);
      double t = (p1 - p0).Cross(p2 - p0).GetLength() / 2.0;
      total += t;
      moment += (p0 + p1 + p2) / 3.0 * t;
    }
    weight = total;
  } else {
    CVectorArray polygon;
    double segments = 0.0;
    double circles = 0.0;
    bool outline = false;
    CVector prev = LastMatching(*this, qz::kPieceOutline);
    for (INT_PTR i = 0; i < GetSize(); ++i) {
      const CQzPiecePoint& v = *Element(i);
      if (!v.Matches(qz::kPieceOutline)) continue;
      outline = true;
      CVector cur = v;
      polygon.Add(cur);
      const double h = v.m_dLength;
      if ((v.m_nType & PT_ARC) != 0 && h != 0.0) {
        CVector c = GetArcCenterByHeight3D(prev, cur, m_vNormal, h);
        CVector a = prev - c;
        CVector b = cur - c;
        double theta = PairAngle(a.GetBetweenAngle(b));
        double r = b.GetLength();
        // The segment is the sector less its triangle: radius 10 and a quarter turn give 78.54 -
        // 50 = 28.54. A negative height bulges to the right, which is the inside of a clockwise
        // outline, so there the segment is taken away.
        double s = 0.5 * r * r * theta - 0.5 * a.Cross(b).GetLength();
        // The segment adds to the area when the arc bulges outwards.
        if ((h < 0.0) == (IsClockWise() != 0)) s = -s;
        segments += s;
      }
      prev = cur;
    }
    if (!outline) {
      for (INT_PTR i = 0; i < GetSize(); ++i) {
        const CQzPiecePoint& v = *Element(i);
        if ((v.m_nType & PT_CIRCLE) == 0) continue;
        double area = kPi * v.m_dLength * v.m_dLength;
        circles += area;
        moment += CVector(v) * area;
      }
    }
    CVector c;
    double a = polygon.GetArea(&c, TRUE);
    total = a + segments + circles;
    // The arcs' segments change the area, not the centroid.
    moment += c * a;
    weight = a + circles;
  }
  centroid = weight != 0.0 ? moment / weight : CVector();
  // The centroid is settled before the sign is applied; the negative area lets a parent subtract a
  // hole by plain addition.
  return IsSolid() ? total : -total;
}

CQzPiecePointArray& CQzPiecePointArray::Move(const CVector& v) {
  for (INT_PTR i = 0; i < GetSize(); ++i) *Element(i) += v;
  return *this;
}

CQzPiecePointArray& CQzPiecePointArray::RotateAsAxis(const CVector& org, const CVector& axis, const CDPoint& cs) {
  for (INT_PTR i = 0; i < GetSize(); ++i) {
    CQzPiecePoint& v = *Element(i);
    // Assigning a plain vector replaces the position only, so an arc end stays an arc end.
    v = v.Rotate(org, axis, cs);
  }
  // The normal is a direction, so it turns about the origin and not about org. Left behind, it
  // would put later arc centres in the wrong plane.
  m_vNormal = m_vNormal.Rotate(CVector(), axis, cs);
  return *this;
}

CQzPiecePointArray& CQzPiecePointArray::Transform(const CVector& oFrom, const CVector& oTo, const CVector& nFrom,
                                                  const CVector& nTo, const CVector& xFrom, const CVector& xTo) {
  // Moving first puts oFrom on oTo, the fixed point of both turns below.
  Move(oTo - oFrom);

  CVector axis = nFrom.Cross(nTo).Unit();
  CDPoint cs = nFrom.GetBetweenAngle(nTo);
  // Opposite normals have no cross product: turn about a line in the plane.
  if (cs.x == -1.0 && cs.y == 0.0) axis = nFrom.Cross(xFrom).Unit();
  CVector xTurned = xFrom;
  if (!axis.IsZero()) {
    RotateAsAxis(oTo, axis, cs);
    xTurned = xFrom.Rotate(CVector(), axis, cs);
  }

  // Crossing with nTo keeps only the part of each x direction lying in the target plane. The sign
  // comes from the side on which xTo lies: about +z, (1, 0, 0) to (0, -1, 0) gives cs (0, -1).
  cs = nTo.Cross(xTurned).GetBetweenAngle(nTo.Cross(xTo));
  if (xTurned.Cross(xTo).Dot(nTo) < 0.0) cs.y = -cs.y;
  // A pair of (0, 0) is no angle, and turning by it would collapse the points onto oTo.
  if (!(cs.x == 0.0 && cs.y == 0.0)) RotateAsAxis(oTo, nTo, cs);
  return *this;
}

// Both normals are z, so only the in-plane turn acts: with dir (0, 1) an offset (5, 0, 0) becomes
// (0, 5, 0).
CQzPiecePointArray& CQzPiecePointArray::TransformForHori(const CVector& oFrom, const CVector& oTo,
                                                         const CDPoint& dir) {
  return Transform(oFrom, oTo, CVector(0, 0, 1), CVector(0, 0, 1), CVector(1, 0, 0), CVector(dir.x, dir.y, 0));
}

// Turning the normal from y to z is a quarter turn about x: with dir (1, 0) an offset (3, 5, 0)
// from oFrom becomes (3, 0, 5) from oTo.
CQzPiecePointArray& CQzPiecePointArray::TransformForVert(const CVector& oFrom, const CVector& oTo,
                                                         const CDPoint& dir) {
  return Transform(oFrom, oTo, CVector(0, 1, 0), CVector(0, 0, 1), CVector(1, 0, 0), CVector(dir.x, dir.y, 0));
}

CDRect CQzPiecePointArray::GetRect2DRange() const {
  // Flattened points let an arc's bulge count, to the fineness of its steps. y grows upwards here,
  // so top takes the largest y.
  CVectorArray p;
  GetVectorArray(p, qz::kPieceOutline);
  if (p.GetSize() == 0) return CDRect();
  CVector first = p.GetAt(0);
  CDRect r(first.x, first.y, first.x, first.y);
  for (INT_PTR i = 1; i < p.GetSize(); ++i) {
    CVector v = p.GetAt(i);
    r.left = std::fmin(r.left, v.x);
    r.right = std::fmax(r.right, v.x);
    r.top = std::fmax(r.top, v.y);
    r.bottom = std::fmin(r.bottom, v.y);
  }
  return r;
}
