// The working outlines that a member's shaded body, wire outline and face
// arrays are made from, and the quad tables of the flat-sided shapes.
// Internal to the member's drawing, its clash faces and the drawing export.
#pragma once

#include <array>
#include <vector>

#include "geometry/Vector.h"
#include "geometry/VectorArray.h"
#include "platform/win/WinTypes.h"

class CQzEttElement;

namespace qz {

// The first pair (s, e) and, for a double section, the second (s2, e2).
struct MemberOutlines {
  CVectorArray s;
  CVectorArray e;
  CVectorArray s2;
  CVectorArray e2;
  bool doubled = false;
};

// The current view's centre of the member's model; (0, 0, 0) without one.
CVector DrawCentre(const CQzEttElement& member);

// Copies of the start and end outlines (the fire-proofing outlines with
// fireProofing set); while the model's shortened-ends switch is on, the
// start copy moved one section height forwards (shortenStart) and the end
// copy one height back (shortenEnd).
void PrepareMemberOutlines(const CQzEttElement& member, bool fireProofing, bool shortenStart, bool shortenEnd,
                           MemberOutlines& w);

// The second member of a double channel (channel set) or double angle: s2
// and e2 are s and e turned half a turn about their own edge, then all four
// are moved half the section width against the flange direction.
void MakeDoubleSection(const CQzEttElement& member, bool channel, MemberOutlines& w);

// A flat-sided shape: its cap quads as groups of outline indexes, the three
// group points (0 to 3) and the flag of the caps' GetTriangleNormal, and the
// number of side quads.
struct QuadShape {
  std::vector<std::array<int, 4>> caps;
  std::array<int, 3> normal;
  BOOL flag;
  int sides;
};

// Every index of the group lies within the outline: a short outline's
// quads are skipped rather than read beyond its points.
bool FitsOutline(const CVectorArray& outline, const std::array<int, 4>& group);

// The side quads between a start and an end outline, paired by index as far
// as both reach: (s[i], e[i], e[i + 1], s[i + 1]) appended for each i; none
// joins the last point back to the first.
void AppendSideQuads(const CVectorArray& s, const CVectorArray& e, std::vector<CVectorArray>& quads);

const QuadShape& HBeamShape();
const QuadShape& ChannelShape();
const QuadShape& AngleShape();
const QuadShape& TeeShape();
const QuadShape& RectShape();

}  // namespace qz
