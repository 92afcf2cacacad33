// Mid bars, toe plates and the post sockets.
#include "components/handrail/QzEttCompHandrail.h"
#include "components/style/HandrailPlacement.h"
#include "components/style/HandrailPostLayout.h"
#include "frame/member/QzSection.h"
#include "platform/afx/WinApp.h"

namespace {

const char kMidBarMark[] = "HANDRAIL/MIDBAR";
const char kToePlateMark[] = "HANDRAIL/TOEPLATE";

// The records are there and the type has the part; false after a message
// (none for type C, which has neither part).
bool CanBuildPart(int records, LONG type, const CQzSection* section, const char* error) {
  // Records are tested first, so a type without these parts still reports missing records.
  if (records == 0) {
    AfxMessageBox(error);
    return false;
  }
  // Type C has no bars or toe plates; type E builds its own rail only.
  if (type == 2 || type == 4) return false;
  // The toe-plate builders read JW1 from the section without a test of their own and rely on this
  // check.
  if (section != nullptr) return true;
  AfxMessageBox("Section hasn't been defined!");
  return false;
}

}  // namespace

void CQzEttCompHandrail::InsertComponent_MidBar() {
  const LONG type = GetVrkType();
  if (!CanBuildPart(CheckPtrVar(), type, m_pSecMidBar,
                    "Error in void CQzEttCompHandrail::InsertComponent_MidBar() !!!"))
    return;
  // Types 0 and 1 share the type-A builder. CheckPtrVar has already confirmed the type's records,
  // which is why the builders dereference them directly.
  if (type == 3)
    InsertComponent_MidBar_TypeD();
  else if (type == 5)
    InsertComponent_MidBar_TypeF();
  else
    InsertComponent_MidBar_TypeA();
}

void CQzEttCompHandrail::InsertComponent_ToePlate() {
  const LONG type = GetVrkType();
  if (!CanBuildPart(CheckPtrVar(), type, m_pSecToePlate,
                    "Error in void CQzEttCompHandrail::InsertComponent_ToePlate() !!!"))
    return;
  if (type == 3)
    InsertComponent_ToePlate_TypeD();
  else if (type == 5)
    InsertComponent_ToePlate_TypeF();
  else
    InsertComponent_ToePlate_TypeA();
}

void CQzEttCompHandrail::InsertComponent_MidBar_TypeA() {
  const _handrail_type1& t1 = *m_pstHandrailType1;
  // Heights are stored in millimetres and used in metres, so 550 becomes 0.55. The 1 is the part
  // code that MoveToPostLine receives, and mid_bar_offset is passed on as the beta angle.
  if (t1.mid_bar_on != 0)
    InsertStraightBars(m_pSecMidBar, kMidBarMark, t1.mid_bar_height * 0.001, 1, t1.mid_bar_offset, false);
}

void CQzEttCompHandrail::InsertComponent_MidBar_TypeD() {
  // Type D keeps its bar settings in the type 7 record, not in type 1; the layout from station to
  // station is the same.
  const _handrail_type7& t7 = *m_pstHandrailType7;
  if (t7.mid_bar_on != 0)
    InsertStraightBars(m_pSecMidBar, kMidBarMark, t7.mid_bar_height * 0.001, 1, t7.mid_bar_offset, false);
}

void CQzEttCompHandrail::InsertComponent_MidBar_TypeF() {
  const _handrail_type1& t1 = *m_pstHandrailType1;
  if (t1.mid_bar_on != 0) InsertArcs(m_pSecMidBar, kMidBarMark, t1.mid_bar_height * 0.001, t1.mid_bar_offset);
}

// The toe plate's underside lies its lift above the run.
void CQzEttCompHandrail::InsertComponent_ToePlate_TypeA() {
  const _handrail_type1& t1 = *m_pstHandrailType1;
  // Half of JW1 lifts the member line from the underside to mid-depth: a level of 10 mm and a JW1
  // of 0.100 give 0.060 m.
  if (t1.toe_plate_on != 0)
    InsertStraightBars(m_pSecToePlate, kToePlateMark, t1.toe_plate_level * 0.001 + m_pSecToePlate->JW1 / 2.0, 2,
                       t1.toe_plate_offset, true);
}

void CQzEttCompHandrail::InsertComponent_ToePlate_TypeD() {
  const _handrail_type7& t7 = *m_pstHandrailType7;
  if (t7.toe_plate_on != 0)
    InsertStraightBars(m_pSecToePlate, kToePlateMark, t7.toe_plate_level * 0.001 + m_pSecToePlate->JW1 / 2.0, 2,
                       t7.toe_plate_offset, true);
}

void CQzEttCompHandrail::InsertComponent_ToePlate_TypeF() {
  const _handrail_type1& t1 = *m_pstHandrailType1;
  // The height rule is that of the straight types, but InsertArcs does the building, so the
  // connection step of InsertStraightBars does not run here.
  if (t1.toe_plate_on != 0)
    InsertArcs(m_pSecToePlate, kToePlateMark, t1.toe_plate_level * 0.001 + m_pSecToePlate->JW1 / 2.0,
               t1.toe_plate_offset);
}

void CQzEttCompHandrail::InsertStraightBars(CQzSection* section, const char* mark, double height, long part,
                                            double beta, bool toePlate) {
  // Mid bars get no connection plates, whatever the record says. The record is still read for them
  // just below, so it has to exist for both kinds of bar.
  const bool connections = toePlate && m_pstHandrailConn1->toe_plate_connection.enabled != 0;
  const int count = static_cast<int>(m_arrPostPos.GetSize());
  // Room between the post line and the toe plate for the connection plate.
  const double across = -(section->JW2 / 2.0 + m_pstHandrailConn1->toe_plate_connection.size_3 * 0.001);
  // n stations give n - 1 bars, one per bay; with none or one there is no bar.
  for (int i = 0; i + 1 < count; ++i) {
    CVector a = RailPoint(i, height);
    CVector b = RailPoint(i + 1, height);
    MoveToPostLine(part, a, b);
    // Both ends shift by the same amount, so the bar stays parallel to the post line. A JW2 of
    // 0.006 and a 6 mm connection plate move it by -0.009 m.
    if (connections) {
      MoveLocalXY(a, m_vLocalX, 0.0, across);
      MoveLocalXY(b, m_vLocalX, 0.0, across);
    }
    SetBeam(section, mark, a, b, beta, 0.0, 0.0);
  }
  if (!connections) return;
  // The plates go at every station, one more than the bars, and their points leave out the shift
  // above because they sit between the post line and the toe plate.
  for (int i = 0; i < count; ++i) {
    CVector p = RailPoint(i, height);
    // MoveToPostLine moves a pair of points, so a throwaway copy fills the second place.
    CVector unused = p;
    MoveToPostLine(part, p, unused);
    // Four stations give positions 1, 0, 0, 2. A single station counts as the first.
    InsertComponent_ToePlate_Connection(p, i == 0 ? 1 : (i == count - 1 ? 2 : 0));
  }
}

void CQzEttCompHandrail::InsertComponent_ASocket(CVector base, double angle) {
  if (m_pstHandrailType2 == nullptr) return;
  const _handrail_type2& o = *m_pstHandrailType2;
  if (o.socket_on == 0) return;
  // Tested after socket_on, so a handrail without sockets needs no socket section and shows no
  // message.
  if (m_pSecSocket == nullptr) {
    AfxMessageBox("Section hasn't been defined!");
    return;
  }
  // The lift shifts both ends and leaves the length to socket_value: with value_8 at 20 and
  // socket_value at 100 the socket runs from 0.020 to 0.120 m above the base.
  const CVector lift = m_vLocalZ * (o.value_8 * 0.001);
  CVector start = base + lift;
  CVector end = base + CVector(0.0, 0.0, o.socket_value * 0.001) + lift;
  // On an angle post the socket moves to the post's edge and turns back a quarter, so an incoming
  // angle of 90 becomes 0. Other posts keep the base point and the angle given.
  if (qz::IsAngleSection(m_pSecPost)) {
    MoveSocketToPostEdge(start, end);
    angle -= 90.0;
  }
  SetBeam(m_pSecSocket, "HANDRAIL/SOCKET", start, end, angle, 0.0, 0.0);
}
