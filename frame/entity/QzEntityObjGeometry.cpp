// The static geometry functions of CQzEntityObj.
#include <cmath>
#include <cstdlib>

#include "frame/entity/QzEntityObj.h"
#include "frame/member/QzEttElement.h"
#include "geometry/LocalFrame.h"
#include "geometry/NumberCompare.h"
#include "geometry/PlanLines.h"
#include "geometry/Rounding.h"
#include "geometry/SpaceLines.h"
#include "geometry/TextFields.h"
#include "platform/afx/StringArray.h"
#include "platform/afx/Trace.h"

namespace {

// The frame an outline is laid out from: its first point, its first edge and
// its normal.
struct OutlineFrame {
  CVector origin;
  // Unit vector of the first edge, turned onto the x axis; it stays zero when the outline has
  // fewer than two points.
  CVector direction;
  CVector normal;
};

OutlineFrame FrameOf(const CVectorArray& outline) {
  OutlineFrame f;
  if (outline.GetSize() == 0) return f;
  f.origin = outline.GetAt(0);
  if (outline.GetSize() >= 2) f.direction = (outline.GetAt(1) - f.origin).Unit();
  f.normal = outline.GetNormal(0);
  return f;
}

// The moved copy of an outline without its collinear points, and its frame.
OutlineFrame LayIntoPlane(const CVectorArray& in, CDPointArray& out, CVector* point) {
  // The clean-up comes first, so the first edge and the normal are taken from the points that
  // remain; out can therefore hold fewer points than in.
  CVectorArray copy(in);
  copy.RemoveCollinearPoint();
  const OutlineFrame f = FrameOf(copy);
  const CVector origin(0.0, 0.0, 0.0);
  const CVector xAxis(1.0, 0.0, 0.0);
  const CVector zAxis(0.0, 0.0, 1.0);
  RepositVectorArray(copy, f.origin, origin, f.direction, xAxis, f.normal, zAxis);
  if (point != nullptr) RepositPoint(*point, f.origin, origin, f.direction, xAxis, f.normal, zAxis);
  out.RemoveAll();
  for (INT_PTR i = 0; i < copy.GetSize(); ++i) {
    const CVector v = copy.GetAt(i);
    out.Add(CDPoint(v.x, v.y));
  }
  return f;
}

CVector AxisOf(LONG axis) {
  switch (axis) {
    case 0: return CVector(1.0, 0.0, 0.0);
    case 1: return CVector(0.0, 1.0, 0.0);
    case 2: return CVector(0.0, 0.0, 1.0);
    default: return CVector();
  }
}

}  // namespace

// The test is strict: a distance equal to the tolerance counts as different, and with a tolerance
// of 0 even a vector and its copy do not match.
BOOL CQzEntityObj::EQUAL_Vec(CVector a, CVector b, double tolerance) {
  return (a - b).GetLength() < tolerance ? TRUE : FALSE;
}

BOOL CQzEntityObj::EQUAL_BothDirVec(CVector a, CVector b, double tolerance) {
  return (EQUAL_Vec(a, b, tolerance) || EQUAL_Vec(a, -b, tolerance)) ? TRUE : FALSE;
}

BOOL CQzEntityObj::EQUAL_CDPoint(CDPoint a, CDPoint b, double tolerance) {
  return (a - b).GetLength() < tolerance ? TRUE : FALSE;
}

BOOL CQzEntityObj::EQUAL_BothDirCDPoint(CDPoint a, CDPoint b, double tolerance) {
  return (EQUAL_CDPoint(a, b, tolerance) || EQUAL_CDPoint(a, -b, tolerance)) ? TRUE : FALSE;
}

// Compares the turn of each pair of neighbouring points as seen from p, which suits convex
// outlines. In the square (0,0), (1,0), (1,1), (0,1), the point (2, 0.5) gives a normal of -z on
// the first side and +z on the second, so it is outside.
BOOL CQzEntityObj::IsInsidePointOnPolygon(const CVectorArray& poly, CVector p) {
  const INT_PTR n = poly.GetSize();
  if (n < 2) return TRUE;
  // The first side that p is not in line with sets the turn; a zero cross
  // product (p on a side's line) would let every point pass.
  CVector reference;
  for (INT_PTR i = 0; i + 1 < n; ++i) {
    const CVector normal = (poly.GetAt(i + 1) - p).Cross(poly.GetAt(i) - p).Unit();
    if (reference.IsZero()) {
      reference = normal;
    } else if (normal.Dot(reference) < 0.0) {
      return FALSE;
    }
  }
  return TRUE;
}

BOOL CQzEntityObj::IsInnerOfPolygon(CVectorArray& poly, CVector p) {
  if (poly.GetSize() == 0) return FALSE;
  const CVector normal = poly.GetNormal(0);
  CVector projected = p;
  GetCrossLineToPlane(poly.GetAt(0), normal, p, normal, &projected);
  return poly.IsInnerPoint(projected, nullptr, normal, FALSE);
}

// Even-odd test in x and y only. For the square from (0,0) to (2,2), a ray from (1,1) meets one
// side, so the point is inside; from (-1,1) it meets two, so it is outside.
BOOL CQzEntityObj::IsInnerOfPolygon2(CVectorArray& poly, CVector p) {
  const INT_PTR n = poly.GetSize();
  if (n == 0) return FALSE;
  const CDPoint at(p.x, p.y);
  const CDPoint direction(1.0, 0.0);
  int count = 0;
  for (INT_PTR i = 0; i < n; ++i) {
    const CVector a = poly.GetAt(i);
    const CVector b = poly.GetAt((i + 1) % n);
    CDPoint cross;
    if (GetCrossSegToRay(CDPoint(a.x, a.y), CDPoint(b.x, b.y), at, direction, &cross)) ++count;
  }
  return count % 2 == 1 ? TRUE : FALSE;
}

BOOL CQzEntityObj::CheckXyByPolygon(CDPoint p, const CDPointArray& poly, int inside) {
  const INT_PTR n = poly.GetSize();
  const CDPoint direction(1.0, 0.0);
  int count = 0;
  for (INT_PTR i = 0; i < n; ++i) {
    CDPoint cross;
    if (GetCrossSegToLine(poly.GetAt(i), poly.GetAt((i + 1) % n), p, direction, &cross)) ++count;
  }
  const bool odd = count % 2 == 1;
  // With inside 0 an even count passes, so an empty outline gives TRUE for 0 and FALSE for other
  // values.
  return (inside != 0 ? odd : !odd) ? TRUE : FALSE;
}

void CQzEntityObj::ConvertVectorArrayToPointArray(const CVectorArray& in, CDPointArray& out) {
  out.RemoveAll();
  for (INT_PTR i = 0; i < in.GetSize(); ++i) {
    const CVector v = in.GetAt(i);
    out.Add(CDPoint(v.x, v.y));
  }
}

void CQzEntityObj::ConvertPointArrayToVectorArray(const CDPointArray& in, CVectorArray& out) {
  out.RemoveAll();
  for (INT_PTR i = 0; i < in.GetSize(); ++i) {
    const CDPoint p = in.GetAt(i);
    out.Add(CVector(p.x, p.y, 0.0));
  }
}

void CQzEntityObj::ConvertVectorArrToDPointArr(CDPointArray& out, const CVectorArray& in) {
  LayIntoPlane(in, out, nullptr);
}

void CQzEntityObj::ConvertVectorArrToDPointArr(CDPointArray& out, const CVectorArray& in, CVector& point) {
  LayIntoPlane(in, out, &point);
}

// Expands (count, spacing) pairs in two passes: the first checks and sums the counts, the second
// fills. The pairs (2, 75) and (1, 100) give 75, 75, 100, or 75, 150, 250 with cumulative set.
void CQzEntityObj::ConvertOffsetPointArrayToOffsetDoubleArray(const CDPointArray& info, CDoubleArray& out,
                                                               int cumulative) {
  out.RemoveAll();
  int size = 0;
  for (INT_PTR i = 0; i < info.GetSize(); ++i) {
    const double count = info.GetAt(i).x;
    // Written as a negated test so that NaN is refused along with zero and negative counts. One
    // such pair leaves out empty, since nothing is added before the second pass.
    if (!(count > 0.0)) return;
    // A damaged or mistyped text ("2000000000@75") would ask for billions of
    // values: such a list is refused before anything is allocated.
    if (size + count > qz::kMaxSpacingValues) {
      TRACE("spacing list of more than %d values refused\n", qz::kMaxSpacingValues);
      return;
    }
    size = qz::TruncToInt32(size + count);
  }
  // A fractional count steps as often as the loop below runs for it; the
  // list never grows past the summed size.
  double position = 0.0;
  for (INT_PTR i = 0; i < info.GetSize(); ++i) {
    const CDPoint pair = info.GetAt(i);
    for (int j = 0; j < pair.x && out.GetSize() < size; ++j) {
      position += pair.y;
      out.Add(new double(cumulative != 0 ? position : pair.y));
    }
  }
}

// Groups neighbouring values into (count, value) pairs. Four values of 75 give (4, 75), but with
// joinFirst and joinLast both 0 they give (1, 75), (2, 75), (1, 75).
void CQzEntityObj::ConvertOffsetDoubleArrayToOffsetInfo(CDoubleArray& values, CDPointArray& info, double tolerance,
                                                        int joinFirst, int joinLast) {
  info.RemoveAll();
  const INT_PTR n = values.GetSize();
  if (n == 0) return;
  CDPoint run(1.0, *static_cast<double*>(values[0]));
  for (INT_PTR i = 1; i < n; ++i) {
    const double v = *static_cast<double*>(values[i]);
    // Compared with the first value of the run, not with the one before, so small steps cannot add
    // up: with tolerance 1 and joining allowed throughout, 10, 10.6, 11.2 split before 11.2.
    bool join = ::CompareByCondition(std::fabs(run.y - v), tolerance, "<=", 0.00001) != FALSE;
    if (i == 1 && joinFirst == 0) join = false;
    if (i == n - 1 && joinLast == 0) join = false;
    if (join) {
      run.x += 1.0;
    } else {
      info.Add(run);
      run = CDPoint(1.0, v);
    }
  }
  if (n >= 2) info.Add(run);
}

BOOL CQzEntityObj::CompareByCondition(double a, double b, CString condition, double tolerance) {
  // The leading :: picks the free function; without it this member would call itself.
  return ::CompareByCondition(a, b, condition, tolerance);
}

// Cleans mid in place, so the caller's outline loses points that repeat an earlier one, a repeated
// closing point included. top and bottom match the cleaned mid index by index.
void CQzEntityObj::GetvArrPlate(CVectorArray& mid, CVectorArray& top, CVectorArray& bottom, double thickness) {
  for (INT_PTR i = 1; i < mid.GetSize();) {
    bool repeated = false;
    for (INT_PTR j = 0; j < i && !repeated; ++j) repeated = EQUAL_Vec(mid.GetAt(i), mid.GetAt(j), 1e-10) != FALSE;
    if (repeated) {
      mid.RemoveAt(i);
    } else {
      ++i;
    }
  }
  const CVector normal = mid.GetNormal(0);
  top.RemoveAll();
  bottom.RemoveAll();
  for (INT_PTR i = 0; i < mid.GetSize(); ++i) {
    const CVector p = mid.GetAt(i);
    top.Add(p + normal * thickness / 2.0);
    bottom.Add(p - normal * thickness / 2.0);
  }
}

// dir is not brought to unit length, so its length scales the shift. base and out must be
// different arrays, as out is emptied first.
int CQzEntityObj::GetvArrPlateByDir(const CVectorArray& base, CVectorArray& out, CVector dir, double distance) {
  out.RemoveAll();
  for (INT_PTR i = 0; i < base.GetSize(); ++i) out.Add(base.GetAt(i) + dir * distance);
  return static_cast<int>(out.GetSize());
}

// Offsets a face, or with strip set a band of faces whose points alternate between two edges: 0
// and 1 form the first crosswise pair, 2 and 3 the next. Fewer than three points leave out
// untouched.
void CQzEntityObj::GetnVector(CVectorArray& out, const CVectorArray& in, double distance, int strip) {
  const INT_PTR n = in.GetSize();
  if (n < 3) return;
  out = in;
  if (strip == 0) {
    const CVector normal = in.GetNormal(0);
    for (INT_PTR i = 0; i < n; ++i) out.SetAt(i, in.GetAt(i) + normal * distance);
    return;
  }
  auto P = [&in](INT_PTR i) { return in.GetAt(i); };
  CVector normal = (P(1) - P(0)).Cross(P(2) - P(1)).Unit();
  for (INT_PTR i = 0; i < n; ++i) {
    if (i % 2 == 0 && i >= 2 && i <= n - 3) {
      // u is the normal of the face before this pair, w that of the face after it. Stretching
      // their mean direction keeps both faces at the full distance: for a right-angled bend the
      // cosine is 0 and the factor 1.414.
      const CVector u = (P(i - 2) - P(i)).Cross(P(i + 1) - P(i)).Unit();
      const CVector w = (P(i + 1) - P(i)).Cross(P(i + 2) - P(i)).Unit();
      const double cosine = u.Dot(w);
      // The mitre factor grows without bound as the two faces fold back.
      if (cosine > -1.0) normal = ((u + w) / 2.0).Unit() * std::sqrt(2.0 / (1.0 + cosine));
    } else if (i % 2 == 0 && i >= n - 2) {
      normal = (P(n - 2) - P(n - 1)).Cross(P(n - 3) - P(n - 2)).Unit();
    }
    out.SetAt(i, P(i) + normal * distance);
  }
}

void CQzEntityObj::GetVecArrRegularPolygon(CVectorArray& out, const CVector& centre, const CVector& normal,
                                           int corners, double radius) {
  out.RemoveAll();
  out.Add(centre);
  CVector first;
  if (normal.Cross(CVector(0.0, 0.0, 1.0)).GetLength() >= 1e-9) {
    // Crossing the normal with its own flattened copy gives a horizontal direction: (0.6, 0, 0.8)
    // gives (0, 1, 0). A horizontal normal equals its flattened copy, the product is zero, and the
    // z axis serves instead.
    first = normal.Cross(CVector(normal.x, normal.y, 0.0)).Unit();
    if (first.IsZero()) first = CVector(0.0, 0.0, 1.0);
  } else {
    first = CVector(1.0, 0.0, 0.0);
  }
  const CVector corner = centre + first * radius;
  out.Add(corner);
  // The turn needs a unit axis; the normals callers pass are unit already.
  const CVector axis = normal.Unit();
  for (int j = 1; j < corners; ++j) {
    out.Add(corner.Rotate(centre, axis, CDPoint::FromDegree(-j * 360.0 / corners)));
  }
}

CVector CQzEntityObj::RotateAPoint(CVector p, CVector centre, LONG axis, CDPoint cosSin) {
  // A bad axis gives the zero vector, not p; MoveNRotateAPoint then returns move alone.
  if (axis < 0 || axis > 2) return CVector();
  return p.Rotate(centre, AxisOf(axis), cosSin);
}

CVector CQzEntityObj::MoveNRotateAPoint(CVector p, CVector move, CVector centre, LONG axis, CDPoint cosSin) {
  return RotateAPoint(p, centre, axis, cosSin) + move;
}

double CQzEntityObj::GetDegreeBetMainAndSubOutPlan(CQzEttElement* main, CQzEttElement* sub) {
  if (main == nullptr || sub == nullptr) return 0.0;
  CVector s = sub->GetDirection(FALSE);
  // Run towards main.
  if (sub->GetNearSttPoint(*main)) s = -s;
  const CVector m = main->GetDirection(FALSE);
  // Multiplying by the conjugate leaves the dot product in x and the cross product in y, so the
  // sign of y tells the sense of the turn.
  const CDPoint angle = CDPoint(m.x, m.y).MulConjugate(s.x, s.y);
  const double length = angle.GetLength();
  if (length == 0.0) return 0.0;
  // Rounding can push the ratio just past 1, where acos gives NaN; hence the clamp. A sub along
  // (1, 0) and a main along (0, -1) give x 0 and y -1: 90 degrees, returned as 270.
  const double degrees = std::acos(std::fmin(1.0, std::fmax(-1.0, angle.x / length))) * 180.0 / M_PI;
  return angle.y < 0.0 ? 360.0 - degrees : degrees;
}

// Writes (3, 0.075), (1, 0.1) as "3@75,100". Spacings are scaled by 1000 and rounded to whole
// numbers, so smaller fractions are lost.
void CQzEntityObj::GetStringBolt(CString& out, CDPointArray& spacing) {
  CString text;
  for (INT_PTR i = 0; i < spacing.GetSize(); ++i) {
    const CDPoint pair = spacing.GetAt(i);
    if (pair.x > 1.0) {
      text.AppendFormat("%.0lf@%.0lf,", pair.x, pair.y * 1000.0);
    } else {
      text.AppendFormat("%.0lf,", pair.y * 1000.0);
    }
  }
  if (!text.IsEmpty()) text.Delete(text.GetLength() - 1);
  out = text;
}

// Reads the form that GetStringBolt writes; a piece without @ gets the count 1. atof turns text
// that is no number into 0.
void CQzEntityObj::SetBoltArr(CDPointArray& spacing, CString& text) {
  spacing.RemoveAll();
  CStringArray pieces;
  if (!SplitString(pieces, text, ',', "//", FALSE)) return;
  for (int i = 0; i < pieces.GetSize(); ++i) {
    CStringArray parts;
    if (!SplitString(parts, pieces[i], '@', "//", FALSE)) continue;
    if (parts.GetSize() == 2) {
      spacing.Add(CDPoint(std::atof(parts[0]), std::atof(parts[1]) * 0.001));
    } else if (parts.GetSize() == 1) {
      spacing.Add(CDPoint(1.0, std::atof(parts[0]) * 0.001));
    }
  }
}

// Only text is put into upper case, so the letters of pattern must already be upper case to match.
// Matches may overlap: AA is found three times in AAAA.
LONG CQzEntityObj::GetCountMatchStr(const CString& text, CString pattern) {
  if (pattern.IsEmpty()) return 0;
  CString upper = text;
  upper.MakeUpper();
  LONG count = 0;
  for (int at = upper.Find(pattern, 0); at >= 0; at = upper.Find(pattern, at + 1)) ++count;
  return count;
}
