/*
 * Distances are judged after InView has carried points through window pixels, so points that share
 * a pixel compare as equal.
 */
#include "frame/entity/ViewSnap.h"

#include <cmath>

#include "frame/manager/QzEttManage.h"

namespace qz {

CVector InView(const CQzEttManage& manage, const CVector& p) {
  return manage.ClientToExt(manage.ExtToClient(p, -1), 0, -1);
}

bool MeetInView(const CQzEttManage& manage, const CVector& a, const CVector& b) {
  const CPoint pa = manage.ExtToClient(a, -1);
  const CPoint pb = manage.ExtToClient(b, -1);
  // In doubles: a point far off screen projects to INT_MIN.
  const double dx = static_cast<double>(pa.x) - pb.x;
  const double dy = static_cast<double>(pa.y) - pb.y;
  // The limit itself is excluded: offsets of 3 and 4 pixels give exactly 5, which counts as two
  // points.
  return std::sqrt(dx * dx + dy * dy) < 5.0;
}

bool TakeNearerInView(const CQzEttManage& manage, const CVector& pick, const CVector& candidate, CVector& out,
                      int& first) {
  // out is not read on this path, so the caller need not set it beforehand.
  if (first != 0) {
    out = candidate;
    first = 0;
    return true;
  }
  // On a tie the held point stays, so the order of candidates decides between equals.
  if ((InView(manage, out) - pick).GetLength() > (InView(manage, candidate) - pick).GetLength()) {
    out = candidate;
    return true;
  }
  return false;
}

}  // namespace qz
