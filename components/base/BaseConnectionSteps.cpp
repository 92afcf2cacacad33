#include "components/base/BaseConnectionSteps.h"

#include <cstdlib>

#include "frame/component/QzEttBolts.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzCutback.h"
#include "frame/member/QzEttElement.h"
#include "frame/plate/QzEttPlate.h"
#include "frame/plate/QzHole.h"

namespace qz {

BOOL StartIsLower(const CQzEttElement& member) {
  return member.GetPosStt(FALSE, FALSE).z < member.GetPosEnd(FALSE, FALSE).z ? TRUE : FALSE;
}

void RecordAndSetCutback(CQzEttManage* manage, CQzEttElement& member, BOOL atStart, const CQzCutback& cutback) {
  if (manage != nullptr) {
    manage->AddHistory_ChangeCutbackLength(member.m_nHandle, atStart, member.GetLengthCutback(atStart));
    manage->AddHistory_ChangeCutback(member.m_nHandle, atStart, member.GetOvCutback(atStart));
  }
  member.SetCutback(atStart, cutback);
}

void RecordAndSetOffset(CQzEttManage* manage, CQzEttElement& member, BOOL atStart, const CVector& offset) {
  if (manage != nullptr) manage->AddHistory_ChangeOffset(member.m_nHandle, atStart ? 1 : 0, member.GetOffset(atStart));
  member.SetOffset(atStart, offset);
}

void AddBoltHoles(CQzEttPlate& plate, const CVectorArray& outline, const CVectorArray& centres,
                  const CVector& toMiddle, double radius) {
  for (INT_PTR i = 0; i < centres.GetSize(); ++i) {
    const CVector m = outline.GetNormal(0);
    CQzHole hole;
    hole.SetCircleHole(plate.GetHalfPosHole(centres.GetAt(i) - toMiddle, m), m, radius);
    plate.m_arrPlateHole.Add(hole);
  }
}

CQzEttBolts* NewAnchorBolts(const CVectorArray& positions, double diameter, double length, double thickPlate) {
  auto* bolts = new CQzEttBolts();
  bolts->m_vecNormal = CVector(0, 0, 1);
  bolts->m_nCode = 0;
  bolts->m_strGrade = "HSB";
  bolts->SetDiaBolt(diameter);
  bolts->m_dLengthBolt = length;
  bolts->m_arrPosBolt.RemoveAll();
  for (INT_PTR i = 0; i < positions.GetSize(); ++i) bolts->m_arrPosBolt.Add(positions.GetAt(i));
  bolts->m_bAnchor = 1;
  bolts->m_dLengthNut = thickPlate;
  return bolts;
}

double Millimetres(const CString& text) { return std::atof(text.GetString()) * 0.001; }

}  // namespace qz
