/*
 * Makes working copies of a member's end outlines and supplies side quads and index tables for
 * turning outlines into faces. PrepareMemberOutlines fills the first pair and clears the second,
 * so it has to run before MakeDoubleSection, which derives the second pair from the first. The
 * member is const and keeps its own outlines.
 */
#include "frame/member/MemberOutlines.h"

#include <algorithm>

#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"

namespace qz {

namespace {

// The index of the point the half turn's axis passes through, and of the
// two points whose difference gives its direction (to minus from).
struct TurnAxis {
  int through;
  int to;
  int from;
};

const TurnAxis kChannelAxis{1, 5, 4};
const TurnAxis kAngleAxis{5, 1, 0};

void HalfTurn(CVectorArray& outline, const TurnAxis& axis) {
  const INT_PTR n = outline.GetSize();
  // Both axes use point 5, so an outline of fewer than 6 points stays unturned.
  if (n <= axis.through || n <= axis.to || n <= axis.from) return;
  const CVector dir = (outline.GetAt(axis.to) - outline.GetAt(axis.from)).Unit();
  // The pair (-1, 0) is the cosine and sine of 180 degrees.
  outline.Rotate(outline.GetAt(axis.through), dir, CDPoint(-1.0, 0.0));
}

}  // namespace

CVector DrawCentre(const CQzEttElement& member) {
  return member.m_pManage != nullptr ? member.m_pManage->GetcbCenterVector(-1) : CVector();
}

void PrepareMemberOutlines(const CQzEttElement& member, bool fireProofing, bool shortenStart, bool shortenEnd,
                           MemberOutlines& w) {
  w.s = fireProofing ? member.GetSectionFPVertexArr(TRUE) : member.GetSectionVertexArr(TRUE);
  w.e = fireProofing ? member.GetSectionFPVertexArr(FALSE) : member.GetSectionVertexArr(FALSE);
  // A reused w may still hold the second pair of an earlier member.
  w.s2.RemoveAll();
  w.e2.RemoveAll();
  w.doubled = false;
  if (member.m_pManage == nullptr || !member.m_pManage->IsShortenedEnds()) return;
  const CVector step = member.GetDirection(TRUE) * member.GetHeightSection();
  if (shortenStart) w.s.Move(step);
  if (shortenEnd) w.e.Move(-step);
}

void MakeDoubleSection(const CQzEttElement& member, bool channel, MemberOutlines& w) {
  const TurnAxis& axis = channel ? kChannelAxis : kAngleAxis;
  // Copied and turned before the shift, so both halves move together; a width of 100 moves all
  // four by 50.
  w.s2 = w.s;
  w.e2 = w.e;
  HalfTurn(w.s2, axis);
  HalfTurn(w.e2, axis);
  const CVector shift = -(member.GetDirectionFlange() * (member.GetWidthSection() / 2.0));
  for (CVectorArray* a : {&w.s, &w.e, &w.s2, &w.e2}) a->Move(shift);
  w.doubled = true;
}

bool FitsOutline(const CVectorArray& outline, const std::array<int, 4>& group) {
  for (int i : group) {
    if (i >= outline.GetSize()) return false;
  }
  return true;
}

void AppendSideQuads(const CVectorArray& s, const CVectorArray& e, std::vector<CVectorArray>& quads) {
  const INT_PTR n = std::min(s.GetSize(), e.GetSize());
  // 5 points give 4 quads, 0 or 1 point none; a closed ring has to repeat its first point at the
  // end.
  for (INT_PTR i = 0; i + 1 < n; ++i) {
    CVectorArray side;
    side.Add(s.GetAt(i));
    side.Add(e.GetAt(i));
    side.Add(e.GetAt(i + 1));
    side.Add(s.GetAt(i + 1));
    quads.push_back(side);
  }
}

const QuadShape& HBeamShape() {
  // Normal positions count within a group: 0, 1, 3 pick points 5, 6 and 8 of the first cap.
  static const QuadShape shape{{{{5, 6, 7, 8}}, {{0, 1, 2, 11}}, {{3, 4, 9, 10}}}, {{0, 1, 3}}, TRUE, 12};
  return shape;
}

const QuadShape& ChannelShape() {
  static const QuadShape shape{{{{1, 2, 3, 4}}, {{0, 1, 4, 5}}, {{0, 5, 6, 7}}}, {{0, 1, 2}}, FALSE, 8};
  return shape;
}

const QuadShape& AngleShape() {
  static const QuadShape shape{{{{0, 1, 4, 5}}, {{1, 2, 3, 4}}}, {{0, 1, 2}}, FALSE, 6};
  return shape;
}

const QuadShape& TeeShape() {
  static const QuadShape shape{{{{2, 3, 4, 5}}, {{0, 1, 6, 7}}}, {{0, 1, 3}}, TRUE, 8};
  return shape;
}

const QuadShape& RectShape() {
  static const QuadShape shape{{{{0, 1, 2, 3}}}, {{0, 1, 2}}, TRUE, 4};
  return shape;
}

}  // namespace qz
