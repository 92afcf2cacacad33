// The measure that the snaps share: candidates are display points (model
// less the view's centre vector), compared with the pick point in the
// current view's window. The view's context must be current.
#pragma once

#include "geometry/Vector.h"

class CQzEttManage;

namespace qz {

// A point carried to its window pixel and back onto the near plane: the
// plane in which the snaps compare distances to the pick point.
CVector InView(const CQzEttManage& manage, const CVector& p);

// Two points less than 5 pixels apart in the view count as one.
bool MeetInView(const CQzEttManage& manage, const CVector& a, const CVector& b);

// The first candidate is taken (first set, and cleared); a later one
// replaces the held point only when the held point lies farther from pick
// in the view. true when out was set.
bool TakeNearerInView(const CQzEttManage& manage, const CVector& pick, const CVector& candidate, CVector& out,
                      int& first);

}  // namespace qz
