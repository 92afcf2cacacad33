/*
 * Collects three picked points in model coordinates and builds an arc member from them, taking the
 * third point as centre or working the centre out, as m_nStep selects. Clicks fill m_arrPoints,
 * and the third click calls InsertArc, empties the list and asks for a new start point. Unlike in
 * the base class, m_nStep does not advance with the clicks; the size of the list does that job.
 */
#include "render/actions/QzActionInsertArcBeam.h"

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElementArc.h"
#include "frame/member/QzSection.h"
#include "geometry/SpaceLines.h"
#include "render/view/QzRenderWnd.h"

namespace {

constexpr LONG kShapeBeam = 5;

CQzEttJoint* JointAt(CQzEttManage* model, const CVector& p) {
  CQzEttJoint* joint = model->GetJoint(p);
  return joint != nullptr ? joint : model->AddJoint(-1, p, "Joint", 0);
}

}  // namespace

void CQzActionInsertArcBeam::InitAction(CQzRenderWnd* wnd) {
  InitActionTwoPoint(wnd);
  m_arrPoints.RemoveAll();
  ShowPrompt("Pick start point");
}

void CQzActionInsertArcBeam::OnMouseMove(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  OnMouseMoveCommon(wnd, flags, x, y);
}

void CQzActionInsertArcBeam::OnLButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  CQzActionBase::OnLButtonDown(wnd, flags, x, y);
  if (wnd == nullptr || wnd->m_pManage == nullptr) return;
  CPoint pt(x, y);
  CVector local = wnd->ClientToExt(pt, 0);
  // A failed pick adds nothing and leaves the prompt, so the same point is asked for again.
  if (PickPoint(wnd, local, pt, m_arrPoints.GetSize() > 0 ? 1 : 0, flags, 0xFFFF) == 0) return;
  m_arrPoints.Add(local + wnd->m_pManage->GetcbCenterVector(-1));
  const INT_PTR count = m_arrPoints.GetSize();
  if (count == 1) {
    ShowPrompt(m_nStep == 1 ? "Pick mid point" : "Pick end point");
  } else if (count == 2) {
    ShowPrompt(m_nStep == 1 ? "Pick end point" : "Pick center point");
  } else {
    InsertArc(wnd);
    wnd->InvalidateAllWnd();
    m_arrPoints.RemoveAll();
    ShowPrompt("Pick start point");
  }
}

void CQzActionInsertArcBeam::InsertArc(CQzRenderWnd* wnd) {
  if (m_arrPoints.GetSize() < 3) return;
  CQzEttManage* model = wnd->m_pManage;
  const CVector p0 = m_arrPoints.GetAt(0), p1 = m_arrPoints.GetAt(1), p2 = m_arrPoints.GetAt(2);
  CQzEttJoint* stt = JointAt(model, p0);
  // The pick order differs by mode: the end is the third point in mode 1, but the second in mode
  // 0, where the third is the centre.
  CQzEttJoint* end = JointAt(model, m_nStep == 1 ? p2 : p1);
  CVector centre = p2;
  if (m_nStep == 1) {
    const CVector n = (p0 - p1).Cross(p2 - p1).Unit();
    // A zero normal: the points are collinear or coincide; no arc.
    if (n.IsZero()) return;
    const CVector m1 = (p0 + p1) * 0.5, m2 = (p1 + p2) * 0.5;
    const CDPoint quarter(0.0, 1.0);
    // Each chord direction is turned a quarter about the normal to give its bisector. With points
    // (1,0,0), (0,1,0) and (-1,0,0) the chord midpoints are (0.5,0.5,0) and (-0.5,0.5,0), and the
    // bisectors meet at (0,0,0).
    const CVector d1 = (p0 - p1).Unit().Rotate(CVector(), n, quarter);
    const CVector d2 = (p2 - p1).Unit().Rotate(CVector(), n, quarter);
    CVector other;
    if (!GetNearestLineToLine(m1, d1, m2, d2, &centre, &other)) return;
  }
  auto* arc = new CQzEttElementArc(model);
  arc->SetJointStt(stt);
  arc->SetJointEnd(end);
  arc->SetCenter(centre, m_arrPoints.GetNormal(0));
  model->AddEtt(arc, 1, 1);
  arc->m_nShapeType = kShapeBeam;
  arc->SetDrawColorByShapeType();
  // The model's current section, bound-checked like the action's own index.
  ApplySection(wnd, arc, model->m_nCurAction);
}
