// Small 2D helpers for the geometry sources: CDPoint carries no sum, dot or
// cross product of its own.
#pragma once

#include "geometry/DPoint.h"

namespace qz {

inline CDPoint Add(const CDPoint& a, const CDPoint& b) { return CDPoint(a.x + b.x, a.y + b.y); }
inline double Dot(const CDPoint& a, const CDPoint& b) { return a.x * b.x + a.y * b.y; }
// a.x·b.y - a.y·b.x
inline double Cross(const CDPoint& a, const CDPoint& b) { return a.x * b.y - a.y * b.x; }
inline bool IsZero(const CDPoint& p) { return p.x == 0.0 && p.y == 0.0; }
inline bool Same(const CDPoint& a, const CDPoint& b) { return a.x == b.x && a.y == b.y; }
// The right normal (v.y, -v.x); the left one is CDPoint::Perpendicular.
inline CDPoint Right(const CDPoint& v) { return CDPoint(v.y, -v.x); }

}  // namespace qz
