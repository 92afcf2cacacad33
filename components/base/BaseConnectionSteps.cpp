/*
 * Building steps for base connections: they change a member's end, drill plates, and make plates
 * and bolt groups. Nothing is kept between calls; results go into the objects passed in or come
 * back as new heap objects. The makers only fill a part in, and AttachPart then ties it to its
 * component.
 */
#include "components/base/BaseConnectionSteps.h"

#include <cstdlib>

#include "frame/component/QzEttBolts.h"
#include "frame/component/QzEttComponent.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzCutback.h"
#include "frame/member/QzEttElement.h"
#include "frame/plate/QzEttPlate.h"
#include "frame/plate/QzHole.h"
#include "frame/plate/QzPieceObject.h"

namespace qz {

// A level member gives FALSE, the same answer as one whose end is lower.
BOOL StartIsLower(const CQzEttElement& member) {
  return member.GetPosStt(FALSE, FALSE).z < member.GetPosEnd(FALSE, FALSE).z ? TRUE : FALSE;
}

void RecordAndSetCutback(CQzEttManage* manage, CQzEttElement& member, BOOL atStart, const CQzCutback& cutback) {
  // The old length and direction are read before SetCutback replaces them; with a null manager the
  // cutback is still set, just not recorded.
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
    // One normal both places the hole in the plate and serves as its axis.
    const CVector m = outline.GetNormal(0);
    CQzHole hole;
    hole.SetCircleHole(plate.GetHalfPosHole(centres.GetAt(i) - toMiddle, m), m, radius);
    plate.m_arrPlateHole.Add(hole);
  }
}

CQzEttPlate* NewOutlinePlate(CQzPieceObject& piece, double thickness) {
  CVectorArray outline;
  piece.GetPiecePointArray()->GetVectorArray(outline, kPieceOutline);
  auto* plate = new CQzEttPlate();
  plate->SetArray(outline, thickness, 1);
  return plate;
}

void AttachPart(CQzEttComponent& owner, CQzEntityObj* part, const char* mark) {
  // The mark comes first, so the part already carries it when it is attached.
  part->SetEntityMark(mark);
  owner.AttachEtt(part, 1, 1);
  part->CreateCallList(-1);
}

CQzEttBolts* NewBolts(const CVectorArray& positions, const CVector& axis, double diameter, double length, double grip,
                      int anchor) {
  auto* bolts = new CQzEttBolts();
  bolts->m_vecNormal = axis;
  bolts->m_nCode = 0;
  bolts->m_strGrade = "HSB";
  bolts->SetDiaBolt(diameter);
  bolts->m_dLengthBolt = length;
  bolts->m_arrPosBolt.RemoveAll();
  for (INT_PTR i = 0; i < positions.GetSize(); ++i) bolts->m_arrPosBolt.Add(positions.GetAt(i));
  bolts->m_bAnchor = anchor;
  bolts->m_dLengthNut = grip;
  return bolts;
}

CQzEttBolts* NewAnchorBolts(const CVectorArray& positions, double diameter, double length, double thickPlate) {
  // The plate thickness is passed as the grip, which NewBolts stores in m_dLengthNut.
  return NewBolts(positions, CVector(0, 0, 1), diameter, length, thickPlate, 1);
}

// "20" gives 0.02, and so does "20 mm", since atof stops at the first character that can't belong
// to the number.
double Millimetres(const CString& text) { return std::atof(text.GetString()) * 0.001; }

}  // namespace qz
