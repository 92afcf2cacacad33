// Rotation and mirroring of single points, and direction angles.
#pragma once

#include "geometry/DPoint.h"
#include "geometry/Vector.h"

// CVector::Rotate's formula for pt without its guards: an angle of (0, 0)
// gives the foot of pt on the axis line, a zero axis org + (pt - org)·cos.
CVector GetRotatePoint3D(CVector pt, CVector org, CVector axis, CDPoint angle);
// pt turned about org by the angle (cos, sin).
CDPoint GetRotatePoint(CDPoint org, CDPoint pt, double cos, double sin);
CDPoint GetRotatePointByAngle(CDPoint org, CDPoint pt, double angle);
// q mirrored about the line through p1 and p2; 2·p1 - q when they coincide.
CDPoint GetMirrorPoint(CDPoint p1, CDPoint p2, CDPoint q);
// The direction angle (radians) mirrored about the direction p1 → p2, in
// degrees from 0 to 360; 0 when p1 equals p2.
double GetMirrorAngle(CDPoint p1, CDPoint p2, double angle);
// (azimuth, elevation) in degrees of a unit vector: azimuth in (-180, 180],
// elevation in [-90, 90]. A z beyond ±1 counts as ±1.
CDPoint GetDirectionAngles(CVector v);
