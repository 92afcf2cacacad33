// The point of a click on the horizontal working plane, for the actions
// that take points off existing geometry.
#pragma once

#include "geometry/Vector.h"

class CQzRenderWnd;

namespace qz {

// V: where the ray under the cursor meets the plane at the model height
// elevation (view coordinates); J: V in model coordinates rounded to 4
// decimals, or with SHIFT held the point the coordinate dialog returns.
// 0 when the ray misses the plane or the dialog is cancelled.
int GetWorkPlanePoint(CQzRenderWnd* wnd, int x, int y, double elevation, CVector& v, CVector& j);

}  // namespace qz
