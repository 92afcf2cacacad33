/*
 * Fills and offsets point arrays, takes triangle normals, and tests plan points against a
 * quadrilateral or polyline. Both plan tests loop over edges and leave the crossing itself to
 * GetCrossSegToSeg.
 */
#include "geometry/PointArrayOps.h"

#include "geometry/PlanLines.h"
#include "geometry/PlanMath.h"

void GetOffsetVectorArray(const CVectorArray& source, CVectorArray& out, CVector direction, double distance) {
  // Emptied before source is read, so source and out must be different arrays.
  out.RemoveAll();
  for (INT_PTR i = 0; i < source.GetSize(); ++i) out.Add(source.GetAt(i) + direction * distance);
}

void SetVectorArray(const CVector* values, int count, CVectorArray& points) {
  points.RemoveAll();
  for (int i = 0; i < count; ++i) points.Add(values[i]);
}

CVector GetTriangleNormal(const CVector& p1, const CVector& p2, const CVector& p3, BOOL flag) {
  CVectorArray triangle;
  triangle.Add(p1);
  triangle.Add(p2);
  triangle.Add(p3);
  CVector normal = triangle.GetNormal(0);
  return flag ? normal : -normal;
}

BOOL IsInnerOfQuad(const CVector* corners, double x, double y) {
  // The ray runs from the point to a fixed far end towards +x.
  const CDPoint point(x, y);
  // The quadrilateral must end before this far point, since an edge beyond it is not counted.
  const CDPoint rayEnd(x + 10000000010.0, y);
  int count = 0;
  for (int i = 0; i < 4; ++i) {
    const CDPoint a(corners[i].x, corners[i].y);
    const CDPoint b(corners[(i + 1) % 4].x, corners[(i + 1) % 4].y);
    CDPoint crossing;
    if (!GetCrossSegToSeg(point, rayEnd, a, b, &crossing)) continue;
    if (qz::Same((b - point).Unit(), (point - a).Unit())) return TRUE;  // on the edge between a and b
    // In a square from (0,0) to (10,10), the ray from (5,5) crosses only the side x = 10 and
    // counts 1; from (-5,5) it crosses two sides and the point is outside.
    ++count;
  }
  return count % 2 == 1 ? TRUE : FALSE;
}

BOOL GetNearestCrossPolyline(CDPoint p1, CDPoint p2, const CDPoint* vertices, int count, CDPoint* out) {
  BOOL found = FALSE;
  double best = 0.0;
  for (int i = 0; i + 1 < count; ++i) {
    CDPoint crossing;
    if (!GetCrossSegToSeg(vertices[i], vertices[i + 1], p1, p2, &crossing)) continue;
    double dist = (p2 - crossing).GetLength();
    // The strict comparison keeps the earlier segment when two crossings are equally far from p2.
    if (!found || dist < best) {
      *out = crossing;
      best = dist;
      found = TRUE;
    }
  }
  return found;
}
