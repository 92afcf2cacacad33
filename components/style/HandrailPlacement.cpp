/*
 * Works out where handrail parts go: section tests, angles, post and socket positions, rail
 * offsets and overhangs. The functions keep no state; they read the frame and records passed in
 * and return points or change them in place. Angle sections get special treatment for posts and
 * sockets, while other sections pass through unchanged. Offsets from the options are scaled by
 * 0.001 before use.
 */
#include "components/style/HandrailPlacement.h"

#include <cmath>

#include "frame/component/QzEttComponent.h"
#include "frame/member/QzSection.h"

namespace {

CVector Horizontal(CVector v) {
  v.z = 0.0;
  return v.Unit();
}

// A null section matches no type, so callers can test an optional section directly.
bool IsType(const CQzSection* s, int type) { return s != nullptr && s->GetSectionType() == type; }

}  // namespace

bool qz::IsAngleSection(const CQzSection* s) { return IsType(s, SECTION_L1); }
bool qz::IsPipeSection(const CQzSection* s) { return IsType(s, SECTION_PP); }
bool qz::IsFlatSection(const CQzSection* s) { return IsType(s, SECTION_RT); }

double qz::AngleInDegrees(CVector a, CVector b, CVector normal) {
  const CDPoint cosSin = a.GetBetweenAngle(b, normal);
  // With no cosine and no sine there is no angle to take, so the result is 0.
  if (cosSin.x == 0.0 && cosSin.y == 0.0) return 0.0;
  const double deg = cosSin.GetAngle() * 180.0 / M_PI;
  return deg >= 360.0 ? deg - 360.0 : deg;
}

void qz::GetProjectionLocalCoord(const HandrailFrame& f, CVector& x, CVector& y, CVector& z) {
  // On a sloping rail the axes are levelled: a localX of (0.8, 0, 0.6) gives x (1, 0, 0) and y (0,
  // 1, 0). A level rail keeps its own axes.
  if (f.localX.z != 0.0) {
    x = Horizontal(f.localX);
    z = CVector(0.0, 0.0, 1.0);
    y = z.Cross(x);
    return;
  }
  x = f.localX;
  y = f.localY;
  z = f.localZ;
}

CVector qz::GetPostPosBySection(const HandrailFrame& f, CQzSection* post, CVector p, double rotDeg) {
  // The rotation is compared exactly, so an angle post at 180 degrees, for example, stays where it
  // is.
  if (!IsAngleSection(post) || (rotDeg != 0.0 && rotDeg != 90.0)) return p;
  CVector x, y, z;
  GetProjectionLocalCoord(f, x, y, z);
  return p + y * (post->JW2 / 2.0);
}

double qz::GetPostRotAngleInDegree(CQzSection* post, CVector dir, CVector normal, double addDeg) {
  if (!IsAngleSection(post)) return addDeg;
  if (dir.z != 0.0) dir = Horizontal(dir);
  // The sum is not wrapped: 270 plus 180 gives 450.
  return AngleInDegrees(CVector(1.0, 0.0, 0.0), dir, normal) + addDeg;
}

// The returned point is p or p lowered by rise, and top is always rise above it. With p at 3.0 and
// a rise of 0.03, the pair is 3.0 and 3.03 at steel, otherwise 2.97 and 3.0.
CVector qz::GetTOSTOG(CVector p, int atSteel, double rise, CVector& top) {
  if (atSteel != 0) {
    top = p + CVector(0.0, 0.0, rise);
    return p;
  }
  top = p;
  return p - CVector(0.0, 0.0, rise);
}

void qz::MoveCompByLocalY(const HandrailFrame& f, long part, CVector& a, CVector& b) {
  if (f.options == nullptr || f.component == nullptr) return;
  double d = 0.0;
  if (part == 0) d = f.options->top_rail_offset_y;
  if (part == 1) d = f.options->mid_bar_offset_y;
  if (part == 2) d = f.options->toe_plate_offset_y;
  d *= 0.001;
  f.component->MoveLocalXY(a, f.localX, 0.0, d);
  f.component->MoveLocalXY(b, f.localX, 0.0, d);
}

bool qz::MoveSocketToPostEdge(const HandrailFrame& f, CVector& a, CVector& b) {
  if (!IsAngleSection(f.post) || !IsAngleSection(f.socket) || f.component == nullptr) return false;
  // With JW2 of 0.075 and 0.065 and a socket JW3 of 0.006, the shift is 0.0375 - 0.0325 - 0.006 =
  // -0.001.
  const double d = f.socket->JW2 / 2.0 - f.post->JW2 / 2.0 - f.socket->JW3;
  f.component->MoveLocalXY(a, f.localX, d, 0.0);
  f.component->MoveLocalXY(b, f.localX, d, 0.0);
  return true;
}

void qz::OffsetByLocalY(const HandrailFrame& f, CVector& a, CVector& b) {
  if (f.options == nullptr || f.component == nullptr) return;
  const double d = f.options->offset_y * 0.001;
  f.component->MoveLocalXY(a, f.localX, 0.0, d);
  f.component->MoveLocalXY(b, f.localX, 0.0, d);
}

void qz::OffsetByLocalZ(const HandrailFrame& f, CVector& p) {
  if (f.options == nullptr) return;
  p = p + f.localZ * (f.options->offset_z * 0.001);
}

void qz::TopRailOverhangs(int endCode, const _handrail_type1& rail, const _handrail_type3& ends, double& start,
                          double& end) {
  // Code 1 continues after, 3 before, 2 on both sides, and other codes on neither. A continuing
  // end takes the joint extension, a free end its own. Values are passed on in the records' unit,
  // unscaled.
  const bool continuesBefore = endCode == 2 || endCode == 3;
  const bool continuesAfter = endCode == 1 || endCode == 2;
  start = continuesBefore ? rail.joint_rail_extension : ends.start_rail_extension;
  end = continuesAfter ? rail.joint_rail_extension : ends.end_rail_extension;
}
