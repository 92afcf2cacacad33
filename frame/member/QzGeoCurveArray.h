// CQzGeoCurveArray: the owning array of curve records, with the operations
// that treat a run of curves as one path (points, wire, normal, length,
// ordering, clipping) and the fillet corner of two lines. Insertions store
// heap copies, never the caller's curve.
#pragma once

#include "frame/member/QzGeoCurve.h"
#include "geometry/SimpleTypedArray.h"

class TopoDS_Wire;

class CQzGeoCurveArray : public CSimpleTypedArray<CQzGeoCurve> {
 public:
  CQzGeoCurveArray() = default;
  CQzGeoCurveArray(const CQzGeoCurveArray& src) : CSimpleTypedArray<CQzGeoCurve>(src) {}
  explicit CQzGeoCurveArray(const CQzGeoCurveArray* src);
  CQzGeoCurveArray& operator=(const CQzGeoCurveArray& src) = default;
  ~CQzGeoCurveArray() override = default;

  INT_PTR Add(const CQzGeoCurve& curve) { return qz::PtrArray::Add(new CQzGeoCurve(curve)); }
  CQzGeoCurve GetAt(INT_PTR i) const { return *Element(i); }
  CQzGeoCurve* GetPtr(INT_PTR i) const { return Element(i); }
  void RemoveAt(INT_PTR i, INT_PTR count = 1) { DeleteRange(i, count); }

  void Move(const CVector& v);
  void Rotate(const CDPoint& org, const CDPoint& angle);
  // The polygon normal of the curves' start points and the last end.
  CVector GetNormal() const;
  // Appends the points of every curve, drops collinear and repeated points
  // of the whole array, and closes it when more than two curves return to
  // their start within 0.01.
  void GetVectorArray(CVectorArray& arr) const;
  TopoDS_Wire GetTopoDS_Wire() const;
  // The curves in reverse order, each reversed.
  void Reverse();
  // Copies of the run of polyline curves from index on.
  void GetPLine(INT_PTR index, CQzGeoCurveArray& out) const;
  double GetLength() const;
  CQzGeoCurve* GetEdgeByInfo(LPCTSTR info) const;

  // Reorders the curves into a path, from a curve with one free end when
  // there is one; curves are reversed to continue from the previous end.
  void Sort();
  // Clips every curve; those wholly outside are deleted.
  void TrimByZ(double dTop, double dBottom);
  void TrimByX(double dMin, double dMax);

  // The angle at the corner between the legs to first and second, 0 to π;
  // π when a leg has no length.
  static double GetRadAngle3P(CVector first, CVector corner, CVector second);
  // The fillet of the given radius in the corner: its centre, the distance
  // from the corner to either tangent point, and the turn π - corner angle.
  static void Get_GCenter_CutLen(CVector& centre, double& cutLength, double& turnAngle, CVector first,
                                 CVector corner, CVector second, double radius);

 private:
  void SwapCurves(INT_PTR i, INT_PTR j);
};
