// The post stations of the straight types, the post points of type F, and
// the placement operations over the handrail's frame.
#include <cmath>

#include "components/handrail/QzEttCompHandrail.h"
#include "components/style/HandrailPlacement.h"
#include "components/style/HandrailPostLayout.h"
#include "geometry/Rounding.h"
#include "platform/afx/WinApp.h"

// Turns the run into post positions and wraps the placement helpers used by the post and rail
// builders. The straight types fill m_arrPostPos with distances in millimetres along the run,
// which the builders multiply by 0.001. Type F instead fills m_arrPostPosF with points about the
// arc centre through the overload without arguments, which the post builder calls itself; for that
// type this method returns 0. The placement methods pass the component's current axes, sections
// and options to the shared functions as one frame.
int CQzEttCompHandrail::SetPostPos(CVector start, CVector end) {
  const LONG type = GetVrkType();
  // Without its records a type keeps the stations it holds; the builders
  // then report the missing records.
  if (type >= 0 && type <= 4 && !HasRecords()) return 1;
  switch (GetVrkType()) {
    case 0:
      return SetPostPos_TypeA(start, end);
    case 1:
      return SetPostPos_TypeB(start, end);
    case 2:
      return SetPostPos_TypeC(start, end);
    case 3:
      return SetPostPos_TypeD(start, end);
    case 4:
      return SetPostPos_TypeE(start, end);
    default:
      return 0;
  }
}

// Rebuilds the stations from nothing. The ends are rounded to 0.1 mm before the length is taken,
// and the length is turned into millimetres to match the spacing m. Returns 0 when no equal
// division is found within the step limit.
int CQzEttCompHandrail::LayOutStraight(CVector start, CVector end, double m) {
  m_arrPostPos.RemoveAll();
  const double length = (RoundVector(end, 4) - RoundVector(start, 4)).GetLength() * 1000.0;
  // A spacing of 0 or less never fits: the step limit ends the search.
  return qz::AddEqualStations(m_arrPostPos, length, m, qz::kLayoutStepLimit) ? 1 : 0;
}

int CQzEttCompHandrail::SetPostPos_TypeA(CVector start, CVector end) {
  if (m_pstHandrailType1 == nullptr) return 1;
  return LayOutStraight(start, end, m_pstHandrailType1->max_post_spacing);
}

// Type B shares the spacing record of type A; what differs is the treatment of its ends in the
// post and rail builders.
int CQzEttCompHandrail::SetPostPos_TypeB(CVector start, CVector end) { return SetPostPos_TypeA(start, end); }

int CQzEttCompHandrail::SetPostPos_TypeD(CVector start, CVector end) {
  if (m_pstHandrailType7 == nullptr) return 1;
  return LayOutStraight(start, end, m_pstHandrailType7->fMaxSpacingBwtPosts);
}

int CQzEttCompHandrail::SetPostPos_TypeC(CVector start, CVector end) {
  if (m_pstHandrailType5 == nullptr || m_pstHandrailType6 == nullptr) return 1;
  m_arrPostPos.RemoveAll();
  start = RoundVector(start, 4);
  end = RoundVector(end, 4);
  const double length = (end - start).GetLength() * 1000.0;
  const double first = m_pstHandrailType6->start_distance;
  const double l = length - m_pstHandrailType6->end_distance;
  // These two stations are for the rail builder, which then stands its own posts there. For a run
  // of 3000 with end distances 200 and 300 they are 200 and 2700.
  if (m_pstHandrailType5->posts_omitted != 0) {
    qz::AddHeapDouble(m_arrPostPos, first);
    qz::AddHeapDouble(m_arrPostPos, l);
  } else {
    qz::AddHeapDouble(m_arrPostPos, first + l / 2.0);
  }
  return 1;
}

int CQzEttCompHandrail::SetPostPos_TypeE(CVector, CVector) { return 1; }

// Does nothing; the points of type F come from the overload below.
int CQzEttCompHandrail::SetPostPos_TypeF(CVector, CVector) { return 1; }

void CQzEttCompHandrail::SetPostPos_TypeF() {
  m_arrPostPosF.RemoveAll();
  const CVector a = m_vLocalX;
  const CVector b = m_vLocalY;
  const double r = a.GetLength();
  // For type F the local axes are radius vectors to the two ends of the arc, and their lengths
  // carry the form: equal within 0.1 mm means a full circle. The flag is set before the record
  // check because InsertArcs needs it too.
  m_bFullCircle = std::fabs(a.GetLength() - b.GetLength()) <= 0.0001 ? 1 : 0;
  if (m_pstHandrailType10 == nullptr) return;
  const int n = m_pstHandrailType10->post_layout_value;
  // A stored or copied count beyond any handrail builds no points.
  if (n > kMaxPostCountF) return;
  const CVector zero;
  if (m_bFullCircle != 0) {
    // The starting point is stored twice, first and last, and the post builder skips the first.
    // For n = 4 the step is 90 degrees and the list holds five entries for four places. A count of
    // 0 gives a step of 0 rather than a division by zero.
    m_arrPostPosF.Add(a);
    const CDPoint step = CDPoint::FromDegree(n > 0 ? 360.0 / n : 0.0);
    CVector q = a;
    for (int i = 0; i < n - 1; ++i) {
      q = q.Rotate(zero, m_vLocalZ, step);
      m_arrPostPosF.Add(q);
    }
    m_arrPostPosF.Add(a);
    return;
  }
  // Only the direction of the second axis is used; its length is brought to the radius so that the
  // posts lie on one arc.
  const CVector b1 = b.Unit() * r;
  m_arrPostPosF.Add(b1);
  const double theta = qz::AngleInDegrees(b1, a, m_vLocalZ);
  // Both ends count as posts, so n posts leave n - 1 gaps: 5 posts over 90 degrees stand 22.5
  // degrees apart, three of them between the ends. The list runs from the Y end to the X end, and
  // the omission flags of type F rely on that order.
  const CDPoint step = CDPoint::FromDegree(n > 1 ? theta / (n - 1) : 0.0);
  CVector q = b1;
  for (int i = 0; i < n - 2; ++i) {
    q = q.Rotate(zero, m_vLocalZ, step);
    m_arrPostPosF.Add(q);
  }
  m_arrPostPosF.Add(a);
}

// ---------------------------------------------------------------------------
// Placement

qz::HandrailFrame CQzEttCompHandrail::Frame() {
  // Filled afresh on each call, so a change of axes, sections or options reaches the next
  // placement.
  qz::HandrailFrame f;
  f.component = this;
  f.localX = m_vLocalX;
  f.localY = m_vLocalY;
  f.localZ = m_vLocalZ;
  f.post = m_pSecPost;
  f.socket = m_pSecSocket;
  f.options = m_pstHandrailType2;
  return f;
}

void CQzEttCompHandrail::GetProjectionLocalCoord(CVector& x, CVector& y, CVector& z) {
  qz::GetProjectionLocalCoord(Frame(), x, y, z);
}

CVector CQzEttCompHandrail::GetPostPosBySection(CQzSection* post, CVector p, double rotDeg) {
  return qz::GetPostPosBySection(Frame(), post, p, rotDeg);
}

double CQzEttCompHandrail::GetPostRotAngleInDegree(CQzSection* post, CVector dir, CVector normal, double addDeg) {
  return qz::GetPostRotAngleInDegree(post, dir, normal, addDeg);
}

CVector CQzEttCompHandrail::GetTOSTOG(CVector p, int atSteel, double rise, CVector& top) {
  return qz::GetTOSTOG(p, atSteel, rise, top);
}

void CQzEttCompHandrail::MoveCompByLocalY(long part, CVector& a, CVector& b) {
  qz::MoveCompByLocalY(Frame(), part, a, b);
}

void CQzEttCompHandrail::MoveSocketToPostEdge(CVector& a, CVector& b) { qz::MoveSocketToPostEdge(Frame(), a, b); }

void CQzEttCompHandrail::ApplyOption_Type2_OffsetByLocalY(CVector& a, CVector& b) {
  // The options are needed below. On failure the points stay as they were and the caller carries
  // on with them.
  if (CheckPtrVar() == 0) {
    AfxMessageBox("Error in void CQzEttCompHandrail::ApplyOption_Type2_OffsetByLocalY() !!!");
    return;
  }
  qz::OffsetByLocalY(Frame(), a, b);
}

void CQzEttCompHandrail::ApplyOption_Type2_OffsetByLocalZ(CVector& p) {
  if (CheckPtrVar() == 0) {
    AfxMessageBox("Error in void CQzEttCompHandrail::ApplyOption_Type2_OffsetByLocalZ() !!!");
    return;
  }
  qz::OffsetByLocalZ(Frame(), p);
}
