// Type E, the bent rail off the line between its end points, and the
// return pieces that end a type-D top rail: both the rail shape of
// components/style/HandrailRailShape.h.
#include "components/handrail/QzEttCompHandrail.h"
#include "components/style/HandrailRailShape.h"
#include "geometry/Rounding.h"
#include "platform/afx/WinApp.h"

namespace {

qz::RailShapeMarks TopRailMarks() {
  const CString rail("HANDRAIL/TOPRAIL");
  return {rail, rail, rail, rail};
}

}  // namespace

void CQzEttCompHandrail::InsertComponent_TypeE() {
  if (CheckPtrVar() == 0) {
    AfxMessageBox("Error in void CQzEttCompHandrail::InsertComponent_TypeE() !!!");
    return;
  }
  if (m_pSecTopRail == nullptr) {
    AfxMessageBox("Section hasn't been defined!");
    return;
  }
  const _handrail_type9& t9 = *m_pstHandrailType9;
  const CVector a = (m_vSttPoint - m_vPos3).Unit();
  const CVector run = m_vEndPoint - m_vSttPoint;
  const double length = run.GetLength();
  double leg = 0.0;
  // A first point on the line through the others gives no leg.
  if (!qz::RailLegLength(a, run, t9.value_1 * 0.001, leg)) return;
  const CVector origin;
  qz::BuildRailShape(*this, m_pSecTopRail, TopRailMarks(), origin, a, leg, run.Unit() * length,
                     t9.value_3 * 0.001, true);
  m_TextInfo.top_rail_level = Round(GetGlobalCoord(origin).z, 4);
  m_TextInfo.post_length = Round(length, 4);
  m_TextInfo.top_rail_length = Round(leg, 4);
}

void CQzEttCompHandrail::AddComponent_TypeE(CVector along, CVector down, CVector at, double reach, double drop,
                                            int bent, double radius) {
  if (m_pSecTopRail == nullptr) {
    AfxMessageBox("Section hasn't been defined!");
    return;
  }
  double leg = 0.0;
  if (!qz::RailLegLength(along, down, reach, leg)) return;
  qz::BuildRailShape(*this, m_pSecTopRail, TopRailMarks(), at, along, leg, down * drop, radius, bent != 0);
}
