/*
 * Carries points between frames by one move and up to two rotations. RepositVectorArray does the
 * work and the other functions supply its frames, fixed ones for plan and upright outlines and one
 * derived from the points for a polygon. The move comes first because both rotations turn about
 * the new origin.
 */
#include "geometry/LocalFrame.h"

void RepositVectorArray(CVectorArray& points, const CVector& oldOrg, const CVector& newOrg, const CVector& oldDir,
                        CVector newDir, CVector oldUp, const CVector& newUp) {
  points.Move(newOrg - oldOrg);

  CVector axis = oldDir.Cross(newDir).Unit();
  CDPoint turn = oldDir.GetBetweenAngle(newDir);
  // Opposite directions have a zero cross product, so the old up has to supply the axis.
  if (turn.x == -1.0 && turn.y == 0.0) axis = oldDir.Cross(oldUp).Unit();  // opposite directions
  CVector turnedUp = oldUp;
  if (!axis.IsZero()) {
    points.Rotate(newOrg, axis, turn);
    turnedUp = oldUp.Rotate(CVector(0.0, 0.0, 0.0), axis, turn);
  }

  // Crossing both ups with newDir leaves only their parts square to it, so the angle between the
  // products is the roll about newDir.
  CDPoint roll = newDir.Cross(turnedUp).GetBetweenAngle(newDir.Cross(newUp));
  // A negative triple product means the new up lies clockwise from the turned one.
  if (turnedUp.Cross(newUp).Dot(newDir) < 0.0) roll.y = -roll.y;
  if (!(roll.x == 0.0 && roll.y == 0.0)) points.Rotate(newOrg, newDir, roll);
}

void RepositPoint(CVector& point, const CVector& oldOrg, const CVector& newOrg, const CVector& oldDir, CVector newDir,
                  CVector oldUp, const CVector& newUp) {
  CVectorArray one;
  one.Add(point);
  RepositVectorArray(one, oldOrg, newOrg, oldDir, newDir, oldUp, newUp);
  point = one.GetAt(0);
}

void RepositVectorArrayPlan(CVectorArray& points, const CVector& oldOrg, const CVector& newOrg, CDPoint planDir) {
  RepositVectorArray(points, oldOrg, newOrg, CVector(0.0, 0.0, 1.0), CVector(0.0, 0.0, 1.0), CVector(1.0, 0.0, 0.0),
                     CVector(planDir.x, planDir.y, 0.0));
}

void RepositVectorArrayUpright(CVectorArray& points, const CVector& oldOrg, const CVector& newOrg, CDPoint planDir) {
  // With both origins at zero and planDir (0, 1), the point (2, 3, 0) first becomes (2, 0, 3),
  // then (0, 2, 3).
  RepositVectorArray(points, oldOrg, newOrg, CVector(0.0, 1.0, 0.0), CVector(0.0, 0.0, 1.0), CVector(1.0, 0.0, 0.0),
                     CVector(planDir.x, planDir.y, 0.0));
}

void GetLocalDPointArray(CVectorArray& points, CDPointArray& out) {
  out.RemoveAll();
  const INT_PTR n = points.GetSize();
  if (n == 0) return;
  // Collinear points are dropped only in this copy, used for the normal; out still receives all n
  // points.
  CVectorArray cleaned(points);
  cleaned.RemoveCollinearPoint();
  CVector normal = cleaned.GetNormal(0);
  // With a single point there is no first edge: only the move is made.
  CVector xAxis = n >= 2 ? (points.GetAt(1) - points.GetAt(0)).Unit() : CVector();
  RepositVectorArray(points, points.GetAt(0), CVector(0.0, 0.0, 0.0), normal, CVector(0.0, 0.0, 1.0), xAxis,
                     CVector(1.0, 0.0, 0.0));
  for (INT_PTR i = 0; i < n; ++i) {
    CVector p = points.GetAt(i);
    out.Add(CDPoint(p.x, p.y));
  }
}
