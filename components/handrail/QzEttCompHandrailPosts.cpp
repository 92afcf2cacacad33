// The posts of types A to D and F, with the builders at each post foot.
#include "components/handrail/QzEttCompHandrail.h"
#include "components/style/HandrailPlacement.h"
#include "components/style/HandrailPostLayout.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzSection.h"
#include "geometry/Rounding.h"
#include "platform/afx/WinApp.h"

namespace {

// Stands the posts and hangs the foot parts on them. Types A, B and D reduce to one loop over the
// stations, type C places a single post, and both routes end in InsertPostAt, which fixes the
// post's ends and then adds base plate, bent plates, socket and bolts. The stations must have been
// laid out before; type F lays out its own points here first. The lengths for the text information
// are recorded along the way.
const char kPostMark[] = "HANDRAIL/POST";

// An angle post stands below the top rail's axis by half the rail's depth;
// without a top-rail section it is not lowered.
double AnglePostLowering(const CQzSection* post, const CQzSection* topRail) {
  return qz::IsAngleSection(post) && topRail != nullptr ? topRail->JW1 / 2.0 : 0.0;
}

bool HasPostSection(const CQzSection* post) {
  if (post != nullptr) return true;
  AfxMessageBox("Section hasn't been defined!");
  return false;
}

}  // namespace

void CQzEttCompHandrail::InsertComponent_Post() {
  if (CheckPtrVar() == 0) {
    AfxMessageBox("Error in void CQzEttCompHandrail::InsertComponent_Post() !!!");
    return;
  }
  switch (GetVrkType()) {
    case 0:
      InsertComponent_Post_TypeA();
      break;
    case 1:
      InsertComponent_Post_TypeB();
      break;
    case 2:
      InsertComponent_Post_TypeC();
      break;
    case 3:
      InsertComponent_Post_TypeD();
      break;
    case 5:
      // SetPostPos does not serve this type, so the points are made just before use. The call also
      // sets the full-circle flag read by the builder below.
      SetPostPos_TypeF();
      InsertComponent_Post_TypeF();
      break;
    default:
      break;
  }
}

void CQzEttCompHandrail::InsertComponent_Post_TypeA() {
  if (!HasPostSection(m_pSecPost)) return;
  const _handrail_type3& t3 = *m_pstHandrailType3;
  const int last = static_cast<int>(m_arrPostPos.GetSize()) - 1;
  // An index of -1 matches no station. With an empty list last is -1 as well, so nothing is
  // skipped by mistake.
  InsertStraightPosts(m_pstHandrailType1->top_rail_height * 0.001, t3.start_post_omitted == 1 ? 0 : -1,
                      t3.end_post_omitted == 1 ? last : -1, false);
}

void CQzEttCompHandrail::InsertComponent_Post_TypeD() {
  if (!HasPostSection(m_pSecPost)) return;
  const _handrail_type8& t8 = *m_pstHandrailType8;
  const int last = static_cast<int>(m_arrPostPos.GetSize()) - 1;
  InsertStraightPosts(m_pstHandrailType7->top_rail_height * 0.001, t8.post_value_1 == 1 ? 0 : -1,
                      t8.post_value_2 == 1 ? last : -1, false);
}

void CQzEttCompHandrail::InsertComponent_Post_TypeB() {
  if (!HasPostSection(m_pSecPost)) return;
  if (m_pstHandrailType1->top_rail_on == 0) return;
  const _handrail_type4& t4 = *m_pstHandrailType4;
  const int last = static_cast<int>(m_arrPostPos.GetSize()) - 1;
  // The second and the last-but-one station, never an end station.
  const auto inner = [last](int i) { return i > 0 && i < last ? i : -1; };
  InsertStraightPosts(m_pstHandrailType1->top_rail_height * 0.001, t4.start_post_omitted == 1 ? inner(1) : -1,
                      t4.end_post_omitted == 1 ? inner(last - 1) : -1, true);
}

// The height is in metres above the run. The two skip values are station indexes, and typeB
// switches to cut end posts that are not shifted by section.
void CQzEttCompHandrail::InsertStraightPosts(double height, int skipFirst, int skipSecond, bool typeB) {
  const _handrail_type2& o = *m_pstHandrailType2;
  const double rot = GetPostRotAngleInDegree(m_pSecPost, m_vLocalX, m_vLocalZ, o.post_rotation);
  const double lowering = AnglePostLowering(m_pSecPost, m_pSecTopRail);
  // The same value is the bend radius in the type B rail: 100 shortens the top of an end post by
  // 0.1 m, leaving room for the bend.
  const double endCut = typeB ? m_pstHandrailType4->rail_extension * 0.001 : 0.0;
  // Only the stations held: a handrail may hold fewer than its form needs.
  const int count = static_cast<int>(m_arrPostPos.GetSize());
  CVector first, last;
  for (int i = 0; i < count; ++i) {
    const CVector p = m_vLocalX * (qz::HeapDoubleAt(m_arrPostPos, i) * 0.001);
    // Taken before the skip test, so an omitted end post still counts towards the rail length
    // recorded below.
    if (i == 0) first = p;
    if (i == count - 1) last = p;
    if (i == skipFirst || i == skipSecond) continue;
    const bool atEnd = i == 0 || i == count - 1;
    // Type B rails are not shifted by the post section either, so the posts must stay unshifted
    // for the bends to meet them.
    InsertPostAt(p, height - lowering, rot, !typeB, atEnd ? endCut : 0.0);
  }
  // Records the nominal height, without the lowering applied to angle posts.
  m_TextInfo.post_length = Round(height, 4);
  m_TextInfo.top_rail_length = Round((last - first).GetLength(), 4);
}

// Places one post and what belongs to its foot. The order of the moves matters: the run level is
// copied and the top set before the vertical option touches the bottom, so that option changes the
// post's length and leaves its top in place.
void CQzEttCompHandrail::InsertPostAt(CVector p, double rise, double rot, bool bySection, double topCut) {
  const _handrail_type2& o = *m_pstHandrailType2;
  CVector t;
  CVector bottom = GetTOSTOG(p, o.tos_tog_mode, o.tos_tog_offset * 0.001, t);
  CVector level = bottom;
  CVector top = bottom + CVector(0.0, 0.0, rise);
  ApplyOption_Type2_OffsetByLocalY(bottom, top);
  ApplyOption_Type2_OffsetByLocalZ(bottom);
  if (bySection) {
    // Both ends get the same treatment, so the post is not tilted by the section shift.
    bottom = GetPostPosBySection(m_pSecPost, bottom, o.post_rotation);
    top = GetPostPosBySection(m_pSecPost, top, o.post_rotation);
  }
  // The socket stands at the post's plan position, at the run level before
  // the vertical offset.
  level.x = bottom.x;
  level.y = bottom.y;
  SetBeam(m_pSecPost, kPostMark, bottom, top, rot, 0.0, topCut);
  InsertComponent_BasePlate(bottom);
  // Takes both heights: the plates are placed from the run level, the bolts into the post from its
  // moved foot.
  InsertComponent_BentPlates(level, bottom, o.post_rotation);
  InsertComponent_ASocket(level, rot);
  InsertComponent_SocketBolts(bottom);
}

void CQzEttCompHandrail::InsertComponent_Post_TypeC() {
  if (m_pstHandrailType5->posts_omitted == 1) return;
  if (!HasPostSection(m_pSecPost)) return;
  const double height = m_pstHandrailType5->top_rail_height * 0.001;
  if (m_arrPostPos.GetSize() > 0)
    InsertPostAt(m_vLocalX * (qz::HeapDoubleAt(m_arrPostPos, 0) * 0.001), height, 0.0, false, 0.0);
  m_TextInfo.post_length = Round(height, 4);
}

void CQzEttCompHandrail::InsertComponent_Post_TypeF() {
  if (!HasPostSection(m_pSecPost)) return;
  const double height = m_pstHandrailType1->top_rail_height * 0.001;
  const double lowering = AnglePostLowering(m_pSecPost, m_pSecTopRail);
  const _handrail_type10& t10 = *m_pstHandrailType10;
  const double plan = m_pManage != nullptr ? m_pManage->GetPlanRotationAngle() : 0.0;
  const int count = static_cast<int>(m_arrPostPosF.GetSize());
  for (int i = count - 1; i >= 0; --i) {
    // The last entry is the X end and the first the Y end. On a full circle both are the same
    // point, so the first is always passed over to avoid a double post, and post_value_1 alone
    // decides whether that point has one.
    if (i == count - 1 && t10.post_value_1 == 1) continue;
    if (i == 0 && (t10.post_value_2 == 1 || m_bFullCircle != 0)) continue;
    const CVector q = m_arrPostPosF.GetAt(i);
    const CVector top = q + CVector(0.0, 0.0, height - lowering);
    const double a = qz::AngleInDegrees(CVector(1.0, 0.0, 0.0), q, m_vLocalZ);
    // The angle of the point gives the radial direction and 90 degrees turns it to the tangent. A
    // point at 30 degrees with no plan rotation and no post rotation gives 120.
    const double rot = a + plan + 90.0 + m_pstHandrailType2->post_rotation;
    SetBeam(m_pSecPost, kPostMark, q, top, rot, 0.0, 0.0);
    // The base plate is the sole foot part here; bent plates and sockets belong to the straight
    // route.
    InsertComponent_BasePlate_TypeF(q);
  }
  m_TextInfo.post_length = Round(height, 4);
}
