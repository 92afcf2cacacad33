// CVectorArray: an owning array of 3D points (each a heap CVector), with the
// polygon operations on them.
//
// A point array is read either as a closed polygon (edges P[i] to P[i+1]
// and the closing edge P[n-1] to P[0], indexes cyclic) or as a triangle
// strip (triangles P[i], P[i+1], P[i+2]). Tests are exact except the
// 0.0001-radian boundary band of IsInnerPoint. A normal passed as exactly
// (0, 0, 0) stands for GetNormal(0).
#pragma once

#include "geometry/DPoint.h"
#include "geometry/SimpleTypedArray.h"
#include "geometry/Vector.h"

class CVectorArray : public CSimpleTypedArray<CVector> {
 public:
  CVectorArray() = default;
  CVectorArray(const CVectorArray& src) : CSimpleTypedArray<CVector>(src) {}
  CVectorArray& operator=(const CVectorArray& src) = default;
  ~CVectorArray() override { RemoveAll(); }

  INT_PTR Add(const CVector& v) { return qz::PtrArray::Add(new CVector(v)); }
  CVector GetAt(INT_PTR nIndex) const { return *Element(nIndex); }
  // Overwrites the point in place: the heap object stays.
  void SetAt(INT_PTR nIndex, const CVector& v) { *Element(nIndex) = v; }
  void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1) { DeleteRange(nIndex, nCount); }
  void RemoveAll() { CSimpleTypedArray<CVector>::RemoveAll(); }

  // Unit normal at vertex i, oriented so that the polygon turns
  // counter-clockwise about it (by the sum of its signed turning angles);
  // when the corner at i is straight, the first non-straight corner from
  // vertex 1 on gives it. (0, 0, 0) below 3 points or when all are collinear.
  CVector GetNormal(int i) const;
  void Reverse();
  // Reorders a triangle strip into its outline ring: 0..5 become 0, 2, 4, 5, 3, 1.
  void StripToPolygon();
  // One forward pass deleting each vertex whose two edges have an exactly
  // zero cross product (repeated points included); stops below 3 points.
  void RemoveCollinearPoint();
  CVectorArray& Rotate(const CVector& centre, const CVector& axis, const CDPoint& angle);
  CVectorArray& Move(const CVector& offset);
  // Appends copies of other's points (an array appended to itself doubles).
  CVectorArray& Append(const CVectorArray& other);

  // Signed: the polygon's area from a fan of triangles about P[0], each
  // counted by its side of the normal. Otherwise the summed area of the
  // triangle strip. The centroid is written when the area is not 0 (and a
  // centroid is asked for).
  double GetArea(CVector* centroid, BOOL bSigned) const;
  // pt projected onto the polygon's plane (written to projected when given)
  // lies inside: its signed angle sum exceeds π. In boundary mode a point on
  // an edge, a vertex or an edge's line (an angle within 0.0001 of 0 or π)
  // is outside.
  BOOL IsInnerPoint(const CVector& pt, CVector* projected, CVector normal, BOOL boundary) const;
  // The segment's ends lie strictly on opposite sides of the plane and its
  // crossing lies inside the polygon.
  BOOL IsCrossSeg(const CVector& p1, const CVector& p2, CVector normal, BOOL boundary) const;
  double GetDistSeg(const CVector& p1, const CVector& p2, CVector normal) const;
  double GetDistPoint(const CVector& pt, CVector normal) const;
  double GetDistPointStrip(const CVector& pt) const;
  // Shortest distance from the other's edges (ring, or strip outline) to this
  // polygon or strip; -1 when the other is empty; stops at the first touch.
  double GetDistPolygon(const CVectorArray& other, BOOL otherClosed) const;
  double GetDistStrip(const CVectorArray& other, BOOL otherClosed) const;
  // The smaller of the two directed distances; 0 when either has fewer than 3 points.
  double GetDistance(const CVectorArray& other, BOOL thisClosed, BOOL otherClosed) const;
  // The next index along a strip's outline: up the odd rail, down the even
  // one (0, 1, 3, 5, .., 4, 2 for 6 points). An odd count turns at its top
  // as StripToPolygon's ring does.
  int GetNextStripIndex(int i, BOOL forward) const;
  BOOL IsConvex() const;

 private:
  const CVector& P(INT_PTR i) const { return *Element(i); }
  // P[i] with i taken cyclically (one step below 0 or past the end).
  const CVector& Cyc(INT_PTR i) const;
  // Unit cross product of the two edges at vertex k.
  CVector CornerNormal(INT_PTR k) const;
};
