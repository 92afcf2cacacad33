// The handrail rail shape shared by the first-generation handrail (type E
// and the type-D return pieces) and the style handrails: a "U" of three
// straight members that leaves a line at O along a, runs along B and comes
// back, with its two corners bent or mitred. Points are component-local
// metres.
#pragma once

#include "geometry/Vector.h"
#include "platform/afx/String.h"

class CQzEttComponent;
class CQzSection;

namespace qz {

// One mark per member, in build order, and one for the two bends.
struct RailShapeMarks {
  CString firstLeg;
  CString middle;
  CString lastLeg;
  CString arc;
};

// The leg length that puts the middle member reach from the line along b
// measured square to it: reach / sin of the angle between a and b. False
// when a and b are parallel (no such leg) or the length is not finite.
bool RailLegLength(CVector a, CVector b, double reach, double& length);

// The corners A = o + a × legLength and C = A + middle, the far end
// D = o + middle; members o-A, A-C, C-D of section with beta 0. Bent: cut
// back by the fillet tangent lengths of radius at A and C, then the two
// arcs (zero axis: in the plane of the legs); otherwise the corners are
// joined by cutbacks.
void BuildRailShape(CQzEttComponent& component, CQzSection* section, const RailShapeMarks& marks, CVector o,
                    CVector a, double legLength, CVector middle, double radius, bool bent);

}  // namespace qz
