// Moving points between local frames. A frame is an origin, a main
// direction and an up vector (both unit) that fixes the turn about it.
#pragma once

#include "geometry/DPoint.h"
#include "geometry/DPointArray.h"
#include "geometry/Vector.h"
#include "geometry/VectorArray.h"

// Moves the points from the old frame to the new one: translated by the
// origin difference, turned about the new origin so that the old direction
// comes onto the new one (about old direction × old up when the two are
// exactly opposite), then turned about the new direction so that the turned
// old up comes onto the new up. A step whose axis or angle is zero is skipped.
void RepositVectorArray(CVectorArray& points, const CVector& oldOrg, const CVector& newOrg, const CVector& oldDir,
                        CVector newDir, CVector oldUp, const CVector& newUp);
void RepositPoint(CVector& point, const CVector& oldOrg, const CVector& newOrg, const CVector& oldDir, CVector newDir,
                  CVector oldUp, const CVector& newUp);
// Turns a plan outline about z so that x runs along the plan direction.
void RepositVectorArrayPlan(CVectorArray& points, const CVector& oldOrg, const CVector& newOrg, CDPoint planDir);
// Stands an outline drawn in the XY plane up: its y axis vertical, its x axis
// along the plan direction.
void RepositVectorArrayUpright(CVectorArray& points, const CVector& oldOrg, const CVector& newOrg, CDPoint planDir);
// Moves a plane polygon into its own frame (point 0 at the origin, its plane
// the XY plane, its first edge along +x; the array keeps that position) and
// gives its 2D points in out.
void GetLocalDPointArray(CVectorArray& points, CDPointArray& out);
