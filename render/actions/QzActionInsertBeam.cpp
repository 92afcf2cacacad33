/*
 * Inserts straight members and columns into the model from points snapped in the view. The first
 * click fills the view's base point; a column is made from it at once, while other types wait at
 * step 1 for the current point. Both paths meet in AddMemberBetween, which finds or makes the
 * nodes, and in ApplySection. View points need the model's centre vector added before they can be
 * used as model points.
 */
#include "render/actions/QzActionInsertBeam.h"

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzEttElementMulti.h"
#include "frame/member/QzSection.h"
#include "platform/win/Cursor.h"
#include "render/view/QzRenderWnd.h"

namespace {

constexpr int kInvert = 0x150A;
constexpr LONG kShapeColumn = 1;
constexpr LONG kShapeBeam = 5;
constexpr LONG kShapeHBrace = 7;

// Reusing a node already at the point lets members that meet there share it; a new node is made
// just when none is found.
CQzEttJoint* JointAt(CQzEttManage* model, const CVector& p) {
  CQzEttJoint* joint = model->GetJoint(p);
  return joint != nullptr ? joint : model->AddJoint(-1, p, "Joint", 0);
}

}  // namespace

CQzActionInsertBeam::CQzActionInsertBeam()
    : m_nSectionIndex(0),
      m_bColumnByLength(1),
      m_dColumnLength(5.0),
      m_dTopLevel(2.0),
      m_dBottomLevel(0.0),
      m_dBetaAngle(0.0),
      m_nCardinalMode(0),
      m_bMultiSection(0),
      m_hCursorStart(LoadCursor(nullptr, MAKEINTRESOURCE(17004))),
      m_hCursorEnd(LoadCursor(nullptr, MAKEINTRESOURCE(17005))) {}

void CQzActionInsertBeam::RenderAfterSwap(CQzRenderWnd* wnd) { RenderAfterSwapBand(wnd); }

void CQzActionInsertBeam::InitAction(CQzRenderWnd* wnd) { InitActionTwoPoint(wnd); }

void CQzActionInsertBeam::OnLButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  CQzActionBase::OnLButtonDown(wnd, flags, x, y);
  if (wnd == nullptr || wnd->m_pManage == nullptr) return;
  CPoint pt(x, y);
  if (m_nStep == 1) {
    if (PickPoint(wnd, wnd->m_vCurPoint, pt, 1, flags, 0xFFFF) == 0) return;
    // The step goes back to 0 before the insertion, so the next click starts a new member. A
    // failed pick above leaves it at 1 and the end point is asked for again.
    m_nStep = 0;
    InsertMember(wnd);
    ShowPrompt("Pick start point");
    return;
  }
  if (m_nStep != 0) return;
  if (PickPoint(wnd, wnd->m_vBasePoint, pt, 0, flags, 0xFFFF) == 0) return;
  // A column needs no second point, so the step stays 0 and each further click places another
  // column.
  if (wnd->GetInsertSteelType() == 2) {
    InsertColumn(wnd);
    ShowPrompt("Pick base point");
    return;
  }
  wnd->DrawLine(m_ptPress, CPoint(x, y), 2.0, CVector(1.0, 1.0, 1.0), kInvert);
  m_nStep = 1;
  ShowPrompt("Pick end point");
}

CQzEttElement* CQzActionInsertBeam::AddMemberBetween(CQzRenderWnd* wnd, const CVector& a, const CVector& b) {
  CQzEttManage* model = wnd->m_pManage;
  CQzEttJoint* stt = JointAt(model, a);
  CQzEttJoint* end = JointAt(model, b);
  CQzEttElement* member = nullptr;
  // Both the flag and at least one end position are needed. With the flag set and no positions, a
  // plain member is made.
  if (m_bMultiSection != 0 && m_arrPositions.GetSize() > 0) {
    auto* multi = new CQzEttElementMulti(-1, stt, end);
    multi->m_arrStartSection.Copy(m_arrFirstNames);
    multi->m_arrEndSection.Copy(m_arrSecondNames);
    multi->m_arrEndPosition = m_arrPositions;
    member = multi;
  } else {
    member = new CQzEttElement(-1, stt, end);
  }
  model->AddEtt(member, 1, 1);
  return member;
}

void CQzActionInsertBeam::ApplySection(CQzRenderWnd* wnd, CQzEttElement* member, LONG index) {
  CQzEttManage* model = wnd->m_pManage;
  // An index outside the list leaves the section unset, as a negative one does.
  if (index >= 0 && index < model->m_arrSection.GetSize()) {
    // The section is set first, because the solid is made from it; the display lists come last.
    member->SetSection(static_cast<CQzSection*>(model->m_arrSection.GetAt(index)), 0);
    member->CreateSection3D();
    member->CreateCallList(-1);
  }
}

void CQzActionInsertBeam::InsertMember(CQzRenderWnd* wnd) {
  CQzEttManage* model = wnd->m_pManage;
  m_bOrtho = 0;
  // The group opens before the nodes are looked up, so new nodes fall inside it. Nothing returns
  // between here and SetHistoryEnd; an early return added in between would leave the group open.
  model->SetHistoryStart();
  const CVector centre = model->GetcbCenterVector(-1);
  CQzEttElement* member = AddMemberBetween(wnd, wnd->m_vBasePoint + centre, wnd->m_vCurPoint + centre);
  const LONG type = wnd->GetInsertSteelType();
  // Types other than 1 and 3 keep the shape type the member was constructed with. The shape type
  // must be set before the draw colour, which is chosen from it.
  if (type == 1) member->m_nShapeType = kShapeBeam;
  if (type == 3) member->m_nShapeType = kShapeHBrace;
  member->SetDrawColorByShapeType();
  member->SetBetaAngle(m_dBetaAngle);
  LONG code = 0;
  // Mode 0 matches the four right angles exactly: 90 gives code 4, while 45, 360 or -90 match
  // none. The code then stays 0 and the member keeps its own cardinal point.
  if (m_nCardinalMode == 0) {
    if (m_dBetaAngle == 0.0) code = 8;
    if (m_dBetaAngle == 90.0) code = 4;
    if (m_dBetaAngle == 180.0) code = 2;
    if (m_dBetaAngle == 270.0) code = 6;
  } else if (m_nCardinalMode == 1) {
    code = 8;
  } else if (m_nCardinalMode == 2) {
    code = 5;
  } else if (m_nCardinalMode == 3) {
    code = 2;
  }
  if (code != 0) member->SetCardinalPoint(code, 1);
  ApplySection(wnd, member, m_nSectionIndex);
  model->SetHistoryEnd();
  wnd->ResetSelection(1, 1, 1);
  wnd->InvalidateAllWnd();
}

void CQzActionInsertBeam::InsertColumn(CQzRenderWnd* wnd) {
  CQzEttManage* model = wnd->m_pManage;
  m_bOrtho = 0;
  m_nStep = 0;
  model->SetHistoryStart();
  const CVector p = wnd->m_vBasePoint + model->GetcbCenterVector(-1);
  // By length, a base at Z 3 with length 5 gives a column from Z 3 to Z 8. By levels, the picked
  // point gives X and Y alone and its Z is ignored, so the default levels give Z 0 to Z 2.
  const CVector bottom = m_bColumnByLength != 0 ? p : CVector(p.x, p.y, m_dBottomLevel);
  const CVector top = m_bColumnByLength != 0 ? p + CVector(0, 0, 1) * m_dColumnLength : CVector(p.x, p.y, m_dTopLevel);
  CQzEttElement* member = AddMemberBetween(wnd, bottom, top);
  member->m_nShapeType = kShapeColumn;
  member->SetDrawColorByShapeType();
  member->SetBetaAngle(m_dBetaAngle);
  ApplySection(wnd, member, m_nSectionIndex);
  model->SetHistoryEnd();
  wnd->ResetSelection(1, 1, 1);
  wnd->InvalidateAllWnd();
  wnd->m_bFirstPoint = 0;  // no second point follows
}

void CQzActionInsertBeam::OnMouseMove(CQzRenderWnd* wnd, UINT flags, int x, int y) { OnMouseMoveBand(wnd, flags, x, y); }

void CQzActionInsertBeam::OnMButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  OnMButtonDownCommon(wnd, flags, x, y);
}

void CQzActionInsertBeam::OnMButtonUp(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  OnMButtonUpCommon(wnd, flags, x, y, FALSE);
}

void CQzActionInsertBeam::OnMouseWheel(CQzRenderWnd* wnd, UINT flags, short delta, int x, int y) {
  OnMouseWheelZoom(wnd, flags, delta, x, y);
}

void CQzActionInsertBeam::OnRealTimeSelection(CQzRenderWnd* wnd) { OnRealTimeSnap(wnd); }

BOOL CQzActionInsertBeam::OnSetCursor(CQzRenderWnd* /*wnd*/) {
  if (m_nStep == 0) return OnSetCursorOwn(m_hCursorStart);
  if (m_nStep == 1) return OnSetCursorOwn(m_hCursorEnd);
  return 0;
}
