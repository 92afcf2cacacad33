// The top rails of types A to D and F.
#include <algorithm>

#include "components/handrail/QzEttCompHandrail.h"
#include "components/style/HandrailPlacement.h"
#include "components/style/HandrailPostLayout.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzEttElementArc.h"
#include "frame/member/QzSection.h"
#include "geometry/Rounding.h"
#include "platform/afx/WinApp.h"

namespace {

// Draws the top rails along the stations that the layout has stored. Types A, B and D place one
// member for each bay between neighbouring stations, so fewer than two stations give no bay. Type
// C forms its rail from the end distances and heights, with bends at the corners, and type F runs
// arcs about the local origin. Rails of types A and D are moved by the same options and section
// rule as their posts, so they stay in line. Level and length go into the text information, and
// type D finally adds the returns.
const char kRailMark[] = "HANDRAIL/TOPRAIL";
const char kArcMark[] = "HANDRAIL/TOPRAIL/ARC";
const char kHorMark[] = "HANDRAIL/TOPRAIL/HOR";
const char kVerMark[] = "HANDRAIL/TOPRAIL/VER";
const CVector kUp(0.0, 0.0, 1.0);

// Takes two sections because type C needs rail and post; callers that need one pass it twice.
bool HasSections(const CQzSection* a, const CQzSection* b) {
  if (a != nullptr && b != nullptr) return true;
  AfxMessageBox("Section hasn't been defined!");
  return false;
}

}  // namespace

// Turns a station's millimetres into metres along the run and raises the point by a height already
// in metres. The callers keep the index within the stations held.
CVector CQzEttCompHandrail::RailPoint(int station, double height) const {
  return m_vLocalX * (qz::HeapDoubleAt(m_arrPostPos, station) * 0.001) + m_vLocalZ * height;
}

// Repeats for a rail the sideways option and the section shift that the posts get, with the same
// rotation; leaving one out would set the rail beside its posts. Both points are changed in place.
void CQzEttCompHandrail::MoveToPostLine(long part, CVector& a, CVector& b) {
  const double rot = m_pstHandrailType2->post_rotation;
  MoveCompByLocalY(part, a, b);
  ApplyOption_Type2_OffsetByLocalY(a, b);
  a = GetPostPosBySection(m_pSecPost, a, rot);
  b = GetPostPosBySection(m_pSecPost, b, rot);
}

void CQzEttCompHandrail::InsertComponent_TopRail() {
  if (CheckPtrVar() == 0) {
    AfxMessageBox("Error in void CQzEttCompHandrail::InsertComponent_TopRail() !!!");
    return;
  }
  switch (GetVrkType()) {
    case 0:
      InsertComponent_TopRail_TypeA();
      break;
    case 1:
      InsertComponent_TopRail_TypeB();
      break;
    case 2:
      InsertComponent_TopRail_TypeC();
      break;
    case 3:
      InsertComponent_TopRail_TypeD();
      break;
    case 5:
      InsertComponent_TopRail_TypeF();
      break;
    default:
      break;
  }
}

void CQzEttCompHandrail::InsertComponent_TopRail_TypeA() {
  if (!HasSections(m_pSecTopRail, m_pSecTopRail)) return;
  const _handrail_type1& t1 = *m_pstHandrailType1;
  if (t1.top_rail_on == 0) return;
  const int count = static_cast<int>(m_arrPostPos.GetSize());
  if (count == 0) return;
  const double height = t1.top_rail_height * 0.001;
  // A handrail the splitter did not make (piece type 0) is a whole run.
  double startExt = 0.0;
  double endExt = 0.0;
  // The overhangs come back in millimetres: 150 puts the rail's end 0.15 m beyond the end station.
  qz::TopRailOverhangs(m_cPieceType, t1, *m_pstHandrailType3, startExt, endExt);
  // Returns the far end after the moves, because the level recorded below must be that of the rail
  // as placed.
  const auto rail = [&](CVector a, CVector b) {
    MoveToPostLine(0, a, b);
    SetBeam(m_pSecTopRail, kRailMark, a, b, t1.top_rail_offset, 0.0, 0.0);
    return b;
  };
  const CVector first = RailPoint(0, height);
  rail(first - m_vLocalX * (startExt * 0.001), first);
  for (int i = 0; i + 1 < count; ++i) {
    const CVector b = rail(RailPoint(i, height), RailPoint(i + 1, height));
    // Read once, from the first bay, in global coordinates. A run with a single station leaves the
    // level untouched.
    if (i == 0) m_TextInfo.top_rail_level = GetGlobalCoord(b).z;
  }
  const CVector last = RailPoint(count - 1, height);
  rail(last, last + m_vLocalX * (endExt * 0.001));
}

void CQzEttCompHandrail::InsertComponent_TopRail_TypeB() {
  if (!HasSections(m_pSecTopRail, m_pSecTopRail)) return;
  const _handrail_type4& t4 = *m_pstHandrailType4;
  // Both the bend radius and the length cut from the rail at a bend. The end posts are cut by the
  // same amount, so the arc fills the gap at the corner.
  const double r = t4.rail_extension * 0.001;
  const double height = m_pstHandrailType1->top_rail_height * 0.001;
  const int count = static_cast<int>(m_arrPostPos.GetSize());
  // A bend from the rail at the corner down into the end post.
  const auto bend = [&](CVector leg, CVector corner, CVector down) {
    // The bend is given by its corner and one point on each leg. The points stay in m_vRailPos
    // afterwards, where the next bend overwrites them.
    m_vRailPos[0] = leg;
    m_vRailPos[1] = corner;
    m_vRailPos[2] = down;
    double length = 0.0;
    SetArcBeam2(nullptr, m_pSecTopRail, kArcMark, m_vRailPos[0], m_vRailPos[1], m_vRailPos[2], CVector(), r, length,
                0.0, CVector(1.0, 0.0, 0.0));
  };
  for (int i = 0; i + 1 < count; ++i) {
    CVector a = RailPoint(i, height);
    CVector b = RailPoint(i + 1, height);
    MoveCompByLocalY(0, a, b);
    ApplyOption_Type2_OffsetByLocalY(a, b);
    // The single bay is first and last at once, so it is cut at both ends and gets both bends. The
    // omission flags are not asked, as there is no inner station for them to act on.
    if (count == 2) {
      SetBeam(m_pSecTopRail, kRailMark, a, b, 0.0, r, r);
      // The point one metre below the corner merely gives the direction of the post; the size of
      // the bend comes from r.
      bend(b, a, a - kUp);
      bend(a, b, b - kUp);
    } else if (i == 0 && t4.start_post_omitted == 0) {
      SetBeam(m_pSecTopRail, kRailMark, a, b, 0.0, r, 0.0);
      const CVector corner = RoundVector(a, 4);
      bend(RoundVector(b, 4), corner, corner - kUp);
    } else if (i == count - 2 && t4.end_post_omitted == 0) {
      SetBeam(m_pSecTopRail, kRailMark, a, b, 0.0, 0.0, r);
      bend(a, b, b - kUp);
    } else {
      SetBeam(m_pSecTopRail, kRailMark, a, b, 0.0, 0.0, 0.0);
    }
    if (i == 0) m_TextInfo.top_rail_level = GetGlobalCoord(b).z;
  }
}

void CQzEttCompHandrail::InsertComponent_TopRail_TypeC() {
  if (!HasSections(m_pSecTopRail, m_pSecPost)) return;
  const _handrail_type5& t5 = *m_pstHandrailType5;
  const _handrail_type6& t6 = *m_pstHandrailType6;
  const double e1 = t6.start_distance * 0.001;
  // A run of 3.0 m with end distances 200 and 300 leaves a span of 2.5 m, starting 0.2 m from the
  // start.
  const double span = (m_vEndPoint - m_vSttPoint).GetLength() - e1 - t6.end_distance * 0.001;
  const double r = t5.rail_extension * 0.001;
  const double h1 = t5.top_rail_height * 0.001;
  const double h2 = t5.lower_rail_height * 0.001;
  // Must have length 1 here, since it is multiplied by distances in metres.
  const CVector d = m_vDirection;
  CVector UL = d * e1 + CVector(0.0, 0.0, h1);
  CVector LL = d * e1 + CVector(0.0, 0.0, h2);
  // The far corners keep the near corners' heights, also on a slope.
  CVector UR = d * (e1 + span);
  CVector LR = UR;
  UR.z = UL.z;
  LR.z = LL.z;
  ApplyOption_Type2_OffsetByLocalY(UL, UR);
  ApplyOption_Type2_OffsetByLocalY(LR, LL);
  double length = 0.0;
  // The middle point is the corner and the outer two show where the legs go, so the order of the
  // corners in the calls below matters.
  const auto arc = [&](CVector a, CVector corner, CVector b) {
    SetArcBeam2(nullptr, m_pSecTopRail, kArcMark, a, corner, b, CVector(), r, length, 0.0, CVector(1.0, 0.0, 0.0));
  };
  // A closed loop: four straight members, each shortened by r at both ends, and four arcs in the
  // corners. The post between them comes from the post builder.
  if (t5.posts_omitted == 0) {
    SetBeam(m_pSecTopRail, kHorMark, UL, UR, 0.0, r, r);
    SetBeam(m_pSecTopRail, kVerMark, UR, LR, 0.0, r, r);
    SetBeam(m_pSecTopRail, kHorMark, LR, LL, 0.0, r, r);
    SetBeam(m_pSecTopRail, kVerMark, LL, UL, 0.0, r, r);
    arc(UR, UL, LL);
    arc(UL, LL, LR);
    arc(LL, LR, UR);
    arc(LR, UR, UL);
  } else {
    // As many of the two posts as the stations allow.
    const int posts = static_cast<int>(std::min<INT_PTR>(m_arrPostPos.GetSize(), 2));
    for (int i = 0; i < posts; ++i) {
      CVector bottom = RailPoint(i, 0.0);
      CVector top = bottom + CVector(0.0, 0.0, h1);
      ApplyOption_Type2_OffsetByLocalY(bottom, top);
      ApplyOption_Type2_OffsetByLocalZ(bottom);
      // The post takes the place of a vertical leg. Its top is cut by r so that the arc at the
      // upper corner joins it, which is why there are just two arcs here.
      SetBeam(m_pSecPost, "HANDRAIL/POST", bottom, top, 0.0, 0.0, r);
    }
    SetBeam(m_pSecTopRail, kHorMark, UL, UR, 0.0, r, r);
    // The lower rail has no bends in this form and therefore keeps its full length between the two
    // corners.
    SetBeam(m_pSecTopRail, kHorMark, LL, LR, 0.0, 0.0, 0.0);
    arc(UR, UL, LL);
    arc(UL, UR, LR);
  }
  // Read after the sideways option has been applied, in global coordinates.
  m_TextInfo.top_rail_level = GetGlobalCoord(UL).z;
  m_TextInfo.top_rail_length = span;
}

void CQzEttCompHandrail::InsertComponent_TopRail_TypeD() {
  // Only members of this compose may carry the returns: those of an
  // earlier one went with its children.
  m_pFirstTopRail = nullptr;
  m_pLastTopRail = nullptr;
  if (!HasSections(m_pSecTopRail, m_pSecTopRail)) return;
  const _handrail_type7& t7 = *m_pstHandrailType7;
  if (t7.top_rail_on == 0) return;
  const double height = t7.top_rail_height * 0.001;
  const int count = static_cast<int>(m_arrPostPos.GetSize());
  for (int i = 0; i + 1 < count; ++i) {
    CVector a = RailPoint(i, height);
    CVector b = RailPoint(i + 1, height);
    MoveToPostLine(0, a, b);
    CQzEttElement* rail = SetBeam(m_pSecTopRail, kRailMark, a, b, t7.top_rail_offset, 0.0, 0.0);
    if (i == 0) {
      m_pFirstTopRail = rail;
      m_TextInfo.top_rail_level = GetGlobalCoord(b).z;
    }
    // With two stations the first and the last rail are the same member, which can then carry a
    // return at both ends.
    if (i == count - 2) m_pLastTopRail = rail;
  }
  const double reach = t7.top_rail_option_length * 0.001;
  // The return comes down from the top rail to the mid bar: heights of 1100 and 600 give a drop of
  // 0.5 m.
  const double drop = (t7.top_rail_height - t7.mid_bar_height) * 0.001;
  const double radius = t7.value_11 * 0.001;
  // The direction is reversed so that the return leads away from the run at its start; the end
  // return below keeps the rail's own direction. Subtracting m_vSttPoint makes the position
  // relative to the start of the run. Since it is read from the placed rail, it includes the moves
  // made there.
  if (t7.top_rail_option != 0 && m_pFirstTopRail != nullptr)
    AddComponent_TypeE(-m_pFirstTopRail->GetDirection(FALSE), -kUp,
                       m_pFirstTopRail->GetPosStt(FALSE, FALSE) - m_vSttPoint, reach, drop, t7.top_rail_option_2,
                       radius);
  if (t7.end_return != 0 && m_pLastTopRail != nullptr)
    AddComponent_TypeE(m_pLastTopRail->GetDirection(FALSE), -kUp,
                       m_pLastTopRail->GetPosEnd(FALSE, FALSE) - m_vSttPoint, reach, drop, t7.top_rail_option_2,
                       radius);
}

void CQzEttCompHandrail::InsertComponent_TopRail_TypeF() {
  if (!HasSections(m_pSecTopRail, m_pSecTopRail)) return;
  const _handrail_type1& t1 = *m_pstHandrailType1;
  if (t1.top_rail_on == 0) return;
  const double height = t1.top_rail_height * 0.001;
  // The recorded length is the sum of the arcs actually made, not a straight distance as in the
  // other types.
  m_TextInfo.top_rail_length = InsertArcs(m_pSecTopRail, kRailMark, height, t1.top_rail_offset);
  m_TextInfo.top_rail_level = GetGlobalCoord(CVector(0.0, 0.0, height)).z;
}

// Makes the arc or full circle at the given height and returns its length in metres. It relies on
// m_bFullCircle, which SetPostPos_TypeF sets, and on local axes that are radius vectors. The
// section and mark are passed in, so the method is not tied to the top rail.
double CQzEttCompHandrail::InsertArcs(CQzSection* section, const char* mark, double height, double beta) {
  const CVector h(0.0, 0.0, height);
  // The run direction of type F is zero: the centre is the local origin.
  const CVector centre = m_vDirection + h;
  const CVector axis(0.0, 0.0, -1.0);
  double length = 0.0;
  const auto arc = [&](CVector a, CVector b) {
    // An arc that could not be made adds nothing to the length, and the other half is still tried.
    if (CQzEttElementArc* made = CreateArcBeam(section, mark, a + h, b + h, centre, axis, beta))
      length += made->GetLengthArc();
  };
  if (m_bFullCircle != 0) {
    // Two half circles, because an arc whose start and end coincide has no defined sweep. With a
    // radius of 2 m each half is about 6.283 long and the sum about 12.566.
    arc(m_vLocalX, -m_vLocalX);
    arc(-m_vLocalX, m_vLocalX);
  } else {
    arc(m_vLocalX, m_vLocalY);
  }
  return length;
}
