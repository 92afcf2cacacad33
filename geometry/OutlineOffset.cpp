/*
 * Offsets closed rings, open polylines and single corners by finding where the shifted edges meet.
 * New corners are computed from the unmoved input, so no result depends on a neighbour already
 * shifted. The plan and space line helpers supply the crossings for polylines and single corners,
 * with a fallback point where two edges do not meet.
 */
#include "geometry/OutlineOffset.h"

#include <cmath>
#include <vector>

#include "geometry/Fillet.h"
#include "geometry/Outline.h"
#include "geometry/PlanLines.h"
#include "geometry/PlanMath.h"
#include "geometry/SpaceLines.h"

using qz::Add;
using qz::Cross;
using qz::Dot;

namespace {

// The edge offset upwards by r in its vertical plane, crossed with the mitre
// plane through the corner.
CVector MitreCrossing(CVector corner, CVector mitre, CVector edge, double r) {
  const CVector z(0.0, 0.0, 1.0);
  // The double cross product leaves the part of z perpendicular to edge, so up stays in the
  // vertical plane of edge; a level edge gives z itself.
  CVector up = edge.Cross(z).Cross(edge).Unit();
  CVector start = corner + up * r;
  CVector x;
  if (!GetCrossLineToPlane(corner, mitre, start, edge, &x)) return start;
  return x;
}

}  // namespace

BOOL OffsetPolygon(CDPointArray& ring, double d) {
  double x = GetPolygonDirection(ring) * d;
  if (x == 0.0) return FALSE;
  INT_PTR n = ring.GetSize();
  std::vector<CDPoint> moved(static_cast<size_t>(n));
  for (INT_PTR i = 0; i < n; ++i)
    moved[i] = GetFilletCenter(ring.GetAt(i), ring.GetAt((i + n - 1) % n), ring.GetAt((i + 1) % n), x);
  BOOL reversed = FALSE;
  for (INT_PTR i = 0; i < n; ++i) {
    INT_PTR j = (i + 1) % n;
    // Needs the old corners, so it runs before the ring is overwritten. A square of side 10 moved
    // inwards by 6 turns the edge (10, 0) into (-2, 0); the dot product -20 sets the flag, and the
    // moved ring is still stored.
    if (Dot(moved[j] - moved[i], ring.GetAt(j) - ring.GetAt(i)) < 0.0) reversed = TRUE;
  }
  for (INT_PTR i = 0; i < n; ++i) *static_cast<CDPoint*>(ring.ElementAt(static_cast<int>(i))) = moved[i];
  return reversed;
}

CDPointArray OffsetPolyline(const CDPointArray& line, double d, CDPoint startDir) {
  INT_PTR n = line.GetSize();
  std::vector<CDPoint> k;
  if (n < 3) {
    for (INT_PTR i = 0; i < n; ++i) k.push_back(line.GetAt(i));
  } else {
    k.push_back(line.GetAt(0));
    for (INT_PTR i = 0; i + 2 < n; ++i) {
      CDPoint a = (line.GetAt(i + 1) - line.GetAt(i)).Unit();
      CDPoint b = (line.GetAt(i + 2) - line.GetAt(i)).Unit();
      if (a.x != b.x || a.y != b.y) k.push_back(line.GetAt(i + 1));
    }
    k.push_back(line.GetAt(n - 1));
  }
  CDPointArray result;
  size_t m = k.size();
  // Written as pos + 1 < m because m is unsigned and may be 0; fewer than two points give an empty
  // result.
  for (size_t pos = 0; pos + 1 < m; ++pos) {
    if (pos == 0) result.Add(Add(k[0], startDir * d));
    if (pos == m - 2) {
      result.Add(Add(k[pos + 1], qz::Right((k[pos + 1] - k[pos]).Unit()) * d));
      continue;
    }
    CDPoint a1 = k[pos], a2 = k[pos + 1], b1 = k[pos + 1], b2 = k[pos + 2];
    OffsetLine(&a1, &a2, d);
    OffsetLine(&b1, &b2, d);
    CDPoint x = a2;  // parallel offset edges: the end of the first
    GetCrossLineToLine(a1, (a2 - a1).Unit(), b1, (b2 - b1).Unit(), &x);
    // For (0,0), (10,0), (10,10) with d = 1 the shifted edges y = -1 and x = 11 meet at (11,-1).
    result.Add(x);
  }
  return result;
}

CDPoint GetOffsetCorner(CDPoint corner, CDPoint prev, CDPoint next, double d1, double d2) {
  // Perpendicular is the left normal, so s = 1 keeps it for a left turn and s = -1 flips it for a
  // right turn or a straight run.
  double s = Cross(corner - prev, next - corner) > 0.0 ? 1.0 : -1.0;
  CDPoint e1 = (corner - prev).Unit();
  CDPoint e2 = (next - corner).Unit();
  CDPoint a = Add(corner, e1.Perpendicular() * std::fabs(d1) * s);
  CDPoint b = Add(corner, e2.Perpendicular() * std::fabs(d2) * s);
  CDPoint x;
  if (!GetCrossLineToLine(a, e1, b, e2, &x)) return corner;
  return x;
}

CVector GetOffsetCorner3D(CVector corner, CVector prev, CVector next, double r) {
  CVector u1 = (corner - prev).Unit();
  CVector u2 = (next - corner).Unit();
  CVector mitre = (u1 + u2).Unit();
  return (MitreCrossing(corner, mitre, u1, r) + MitreCrossing(corner, mitre, u2, r)) / 2.0;
}
