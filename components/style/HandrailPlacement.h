// Placement of handrail parts, shared by the first-generation handrail and
// the style handrails: how a point on the run becomes the point where a
// post, a rail or a socket is built. Everything works on a frame: the
// handrail's own local axes, its post and socket sections and its options
// record. Points are local model metres, record values millimetres, angles
// degrees.
#pragma once

#include "components/style/VrkRecords.h"
#include "geometry/Vector.h"

class CQzEttComponent;
class CQzSection;

namespace qz {

struct HandrailFrame {
  CQzEttComponent* component = nullptr;  // whose MoveLocalXY moves points
  CVector localX;
  CVector localY;
  CVector localZ;
  CQzSection* post = nullptr;
  CQzSection* socket = nullptr;
  const _handrail_type2* options = nullptr;  // null: no offsets apply
};

// The section is an angle (type 4), a pipe (7) or a flat bar (8); false
// for none.
bool IsAngleSection(const CQzSection* s);
bool IsPipeSection(const CQzSection* s);
bool IsFlatSection(const CQzSection* s);
// The angle from a to b about normal in degrees, 0 <= angle < 360; 0 when
// either is zero.
double AngleInDegrees(CVector a, CVector b, CVector normal);

// The horizontal local frame: a sloped localX loses its vertical part
// (then x, (0, 0, 1) and z × x); otherwise the frame's own axes.
void GetProjectionLocalCoord(const HandrailFrame& f, CVector& x, CVector& y, CVector& z);
// An angle post turned by exactly 0 or 90 degrees stands half its leg
// (JW2 / 2) to the side along the horizontal y; every other post at p.
CVector GetPostPosBySection(const HandrailFrame& f, CQzSection* post, CVector p, double rotDeg);
// For an angle post, the plan angle from +x to dir about normal plus
// addDeg; for any other section addDeg.
double GetPostRotAngleInDegree(CQzSection* post, CVector dir, CVector normal, double addDeg);
// The post bottom: p itself on steel (top = p + rise up), else rise below
// p (top = p).
CVector GetTOSTOG(CVector p, int atSteel, double rise, CVector& top);
// Part code 0 the top rail, 1 the mid bar, 2 the toe plate: both points
// move across the run by that one's offset; another code, or no options,
// moves nothing.
void MoveCompByLocalY(const HandrailFrame& f, long part, CVector& a, CVector& b);
// Only when both the post and the socket are angles: both points move
// along the run so that the socket sits at the post's edge. False, and
// nothing moved, otherwise.
bool MoveSocketToPostEdge(const HandrailFrame& f, CVector& a, CVector& b);
// The options' sideways offset (both points) and vertical offset (p).
void OffsetByLocalY(const HandrailFrame& f, CVector& a, CVector& b);
void OffsetByLocalZ(const HandrailFrame& f, CVector& p);

// The top rail's overhangs (mm) past the first and last station of a piece:
// a piece continuing another (end code 2 or 3 at the start, 1 or 2 at the
// end) takes the joint extension there, every other end (a whole run, any
// other code) the end's own rail extension.
void TopRailOverhangs(int endCode, const _handrail_type1& rail, const _handrail_type3& ends, double& start,
                      double& end);

}  // namespace qz
