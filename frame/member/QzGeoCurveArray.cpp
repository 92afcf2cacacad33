/*
 * Handles a run of owned curves as one path. Moving, turning, measuring, clipping and point
 * collection go curve by curve in slot order, so slot order is path order. Sort establishes that
 * order by chaining equal ends, and it may reverse curves on the way; the wire, normal and point
 * functions take the order as they find it. The two static functions at the end use no curves and
 * solve a corner given by three points.
 */
#include "frame/member/QzGeoCurveArray.h"

#include <BRepBuilderAPI_MakeWire.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Dir.hxx>

#include <cmath>

namespace {

// A path whose last end comes back within this of its first start is closed.
const double kClosedTolerance = 0.01;

}  // namespace

CQzGeoCurveArray::CQzGeoCurveArray(const CQzGeoCurveArray* src) {
  if (src != nullptr) *this = *src;
}

void CQzGeoCurveArray::Move(const CVector& v) {
  for (INT_PTR i = 0; i < GetSize(); ++i) Element(i)->Move(v);
}

void CQzGeoCurveArray::Rotate(const CDPoint& org, const CDPoint& angle) {
  for (INT_PTR i = 0; i < GetSize(); ++i) Element(i)->Rotate(org, angle);
}

CVector CQzGeoCurveArray::GetNormal() const {
  CVectorArray pts;
  // Only the ends enter the polygon, so an arc counts as its chord.
  for (INT_PTR i = 0; i < GetSize(); ++i) pts.Add(Element(i)->m_vStt);
  if (GetSize() > 0) pts.Add(Element(GetSize() - 1)->m_vEnd);
  pts.RemoveCollinearPoint();
  return pts.GetNormal(0);
}

void CQzGeoCurveArray::GetVectorArray(CVectorArray& arr) const {
  for (INT_PTR i = 0; i < GetSize(); ++i) Element(i)->GetVectorArray(arr);
  // This cleans the whole array and the closing point copies its first element, so arr should come
  // in empty.
  arr.RemoveCollinearPoint();
  if (GetSize() > 2 && arr.GetSize() > 0 &&
      (Element(0)->m_vStt - Element(GetSize() - 1)->m_vEnd).GetLength() < kClosedTolerance) {
    arr.Add(arr.GetAt(0));
  }
}

TopoDS_Wire CQzGeoCurveArray::GetTopoDS_Wire() const {
  BRepBuilderAPI_MakeWire wire;
  // Each edge must join the wire built so far. If one does not, or there are no curves, Wire()
  // raises an exception.
  for (INT_PTR i = 0; i < GetSize(); ++i) wire.Add(Element(i)->GetTopoDS_Edge());
  return wire.Wire();
}

void CQzGeoCurveArray::Reverse() {
  // Only pointers change slots here, so a pointer to a curve still finds the same curve
  // afterwards, unlike with SwapCurves.
  for (INT_PTR i = 0, j = GetSize() - 1; i < j; ++i, --j) {
    void* p = qz::PtrArray::GetAt(i);
    qz::PtrArray::SetAt(i, qz::PtrArray::GetAt(j));
    qz::PtrArray::SetAt(j, p);
  }
  for (INT_PTR i = 0; i < GetSize(); ++i) Element(i)->Reverse();
}

void CQzGeoCurveArray::GetPLine(INT_PTR index, CQzGeoCurveArray& out) const {
  out.RemoveAll();
  if (index < 0 || index >= GetSize()) return;
  for (INT_PTR i = index; i < GetSize() && Element(i)->m_nPLine != 0; ++i) out.Add(*Element(i));
}

double CQzGeoCurveArray::GetLength() const {
  double length = 0.0;
  for (INT_PTR i = 0; i < GetSize(); ++i) length += Element(i)->GetLength();
  return length;
}

CQzGeoCurve* CQzGeoCurveArray::GetEdgeByInfo(LPCTSTR info) const {
  for (INT_PTR i = 0; i < GetSize(); ++i) {
    if (Element(i)->m_strInfo == info) return Element(i);
  }
  return nullptr;
}

// The curves change places by value: pointers to the elements keep pointing
// at the same slots.
void CQzGeoCurveArray::SwapCurves(INT_PTR i, INT_PTR j) {
  const CQzGeoCurve temp(*Element(i));
  *Element(i) = *Element(j);
  *Element(j) = temp;
}

void CQzGeoCurveArray::Sort() {
  const INT_PTR n = GetSize();
  if (n >= 2) {
    // The head: the first curve (the last one aside) with exactly one end
    // shared with another curve; its free end becomes its start.
    for (INT_PTR i = 0; i < n - 1; ++i) {
      CQzGeoCurve& c = *Element(i);
      bool sttShared = false, endShared = false;
      for (INT_PTR j = 0; j < n; ++j) {
        if (j == i) continue;
        const CQzGeoCurve& o = *Element(j);
        if (c.m_vStt == o.m_vStt || c.m_vStt == o.m_vEnd) sttShared = true;
        if (c.m_vEnd == o.m_vStt || c.m_vEnd == o.m_vEnd) endShared = true;
      }
      // Both ends shared means an inner link, neither means a stray curve. An open chain has two
      // end curves, so skipping the last slot still meets one; a closed loop has none and keeps
      // its first curve.
      if (sttShared == endShared) continue;
      if (sttShared) c.Reverse();
      if (i != 0) SwapCurves(0, i);
      break;
    }
  }
  for (INT_PTR i = 1; i < n; ++i) {
    const CVector prevEnd = Element(i - 1)->m_vEnd;
    for (INT_PTR j = i; j < n; ++j) {
      // The first match wins. From A-B, C-D, C-B the third is reversed to B-C and swapped into
      // slot 1, and C-D follows. Without a match the slot stays and the search goes on from its
      // end.
      CQzGeoCurve& c = *Element(j);
      if (!(c.m_vStt == prevEnd) && !(c.m_vEnd == prevEnd)) continue;
      if (!(c.m_vStt == prevEnd)) c.Reverse();
      if (j != i) SwapCurves(i, j);
      break;
    }
  }
}

void CQzGeoCurveArray::TrimByZ(double dTop, double dBottom) {
  for (INT_PTR i = 0; i < GetSize();) {
    if (Element(i)->TrimByZ(dTop, dBottom) == 0) {
      // The next curve slides into slot i, so the index must not advance.
      DeleteRange(i, 1);
    } else {
      ++i;
    }
  }
}

void CQzGeoCurveArray::TrimByX(double dMin, double dMax) {
  for (INT_PTR i = 0; i < GetSize();) {
    if (Element(i)->TrimByX(dMin, dMax) == 0) {
      DeleteRange(i, 1);
    } else {
      ++i;
    }
  }
}

double CQzGeoCurveArray::GetRadAngle3P(CVector first, CVector corner, CVector second) {
  const CVector u = (first - corner).Unit();
  const CVector v = (second - corner).Unit();
  if (u == v) return 0.0;
  // Unequal directions without a cross product are opposite. Leaving here also keeps a zero vector
  // from gp_Dir, which raises on one.
  if (u.Cross(v).IsZero()) return M_PI;
  return gp_Dir(u.x, u.y, u.z).Angle(gp_Dir(v.x, v.y, v.z));
}

void CQzGeoCurveArray::Get_GCenter_CutLen(CVector& centre, double& cutLength, double& turnAngle, CVector first,
                                          CVector corner, CVector second, double radius) {
  const double a = GetRadAngle3P(first, corner, second);
  turnAngle = M_PI - a;
  cutLength = std::fabs(std::tan(turnAngle / 2.0) * radius);
  const double toCentre = std::sqrt(cutLength * cutLength + radius * radius);
  const CVector onFirst = corner + (first - corner).Unit() * toCentre;
  const CVector axis = (first - corner).Cross(second - corner).Unit();
  // The point at the centre's distance on the first leg swings half the corner angle onto the
  // bisector. For a right angle and radius 100 the cut is 100 and the distance 141.4.
  centre = onFirst.Rotate(corner, axis, CDPoint(std::cos(a / 2.0), std::sin(a / 2.0)));
}
