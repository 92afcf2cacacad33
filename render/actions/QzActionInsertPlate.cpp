/*
 * Collects an outline point by point and turns it into a plate, a face or an extruded body on a
 * right click. m_nStep holds both kind and progress: 0 and 1 plate, 2 and 3 face, 4 and 5 body,
 * even before the first point and odd while drawing. Left clicks append model coordinates to
 * m_arrPoint; the right click builds from them, empties the array and returns to the even step, so
 * the same kind can be drawn again. GetWorkPlanePoint supplies the point when no snap is hit.
 */
#include "render/actions/QzActionInsertPlate.h"

#include "frame/entity/QzEntityObj.h"
#include "frame/manager/QzEttManage.h"
#include "frame/plate/QzEttExtrudeSolid.h"
#include "frame/plate/QzEttFace.h"
#include "frame/plate/QzEttPlate.h"
#include "geometry/Rounding.h"
#include "geometry/SpaceLines.h"
#include "platform/win/Cursor.h"
#include "platform/win/Input.h"
#include "platform/win/WinConst.h"
#include "render/actions/WorkPlanePoint.h"
#include "render/actions/dialogs/AxisInputDlg.h"
#include "render/view/QzRenderWnd.h"

namespace {

constexpr int kCopy = 0x1503;
constexpr int kInvert = 0x150A;

}  // namespace

// Crosses the line of sight through a pixel with the horizontal plane at the given elevation. v
// receives the crossing in view coordinates, j the model point rounded to 4 decimals. It returns 0
// when there is no crossing or the input dialog is cancelled, and the caller must then drop the
// click.
int qz::GetWorkPlanePoint(CQzRenderWnd* wnd, int x, int y, double elevation, CVector& v, CVector& j) {
  const CVector centre = wnd->m_pManage->GetcbCenterVector(-1);
  const CVector l = wnd->ClientToExt(CPoint(x, y), 0);
  const CVector d = wnd->GetNormalByDepth(wnd->GetWnd(), 2, 0);
  // The elevation is a model height but the line is in view coordinates: elevation 3 with a centre
  // z of 1.2 puts the plane at 1.8.
  if (!GetCrossLineToPlane(CVector(0, 0, elevation - centre.z), CVector(0, 0, 1), l, d, &v)) return 0;
  j = RoundVector(v + centre, 4);
  // GetKeyState is negative while Shift is held down; the dialog then opens with the clicked
  // point, ready to be changed by typing.
  if (GetKeyState(VK_SHIFT) < 0) {
    CAxisInputDlg dlg;
    dlg.m_nMode = 0;
    dlg.m_strInput.Format("%g,%g,%g", j.x, j.y, j.z);
    if (dlg.DoModal() != IDOK) return 0;
    j = dlg.m_vResult;
  }
  return 1;
}

CQzActionInsertPlate::CQzActionInsertPlate()
    : m_dThickness(0.01),
      m_dDepth(1.0),
      m_nOffsetMode(1),
      m_dWorkElevation(0.0),
      m_nHostHandle(0),
      m_hCursor1(LoadCursor(nullptr, MAKEINTRESOURCE(17004))),
      m_hCursor2(LoadCursor(nullptr, MAKEINTRESOURCE(17005))) {
  m_arrPoint.SetSize(0, 16);
}

void CQzActionInsertPlate::RenderAfterSwap(CQzRenderWnd* wnd) {
  if (wnd == nullptr) return;
  if (m_nStep == 1 || m_nStep == 3 || m_nStep == 5) {
    DrawOutline(wnd);
    wnd->DrawLine(wnd->m_vBasePoint, m_vCursorModel, 1.0, CVector(1, 1, 1), kInvert);
  }
  wnd->m_bPointInput = 0;
}

void CQzActionInsertPlate::DrawOutline(CQzRenderWnd* wnd) const {
  if (wnd->m_pManage == nullptr) return;
  const CVector centre = wnd->m_pManage->GetcbCenterVector(-1);
  // Only neighbouring points are joined; the closing edge from the last point to the first is not
  // drawn.
  for (INT_PTR i = 0; i + 1 < m_arrPoint.GetSize(); ++i)
    wnd->DrawLine(m_arrPoint.GetAt(i) - centre, m_arrPoint.GetAt(i + 1) - centre, 3.0, CVector(0, 1, 0), kCopy);
}

void CQzActionInsertPlate::InitAction(CQzRenderWnd* wnd) {
  m_nStep = 0;
  m_arrPoint.RemoveAll();
  if (wnd != nullptr) {
    wnd->m_bPointInput = 1;
    wnd->ResetSelection(1, 1, 1);
  }
  ShowPrompt("Pick start point");
}

void CQzActionInsertPlate::OnLButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  m_ptPress = CPoint(x, y);
  // Steps outside 0 to 5 are refused, so the parity test below sees valid steps only.
  if (wnd == nullptr || wnd->m_pManage == nullptr || m_nStep < 0 || m_nStep > 5) return;
  const CVector centre = wnd->m_pManage->GetcbCenterVector(-1);
  CPoint pt(x, y);
  CVector v;
  CVector j;
  if (m_nStep % 2 == 0) {
    if (PickPoint(wnd, wnd->m_vBasePoint, pt, 0, flags, 0xFFFF)) {
      m_arrPoint.Add(wnd->m_vBasePoint + centre);
    } else {
      if (!qz::GetWorkPlanePoint(wnd, x, y, m_dWorkElevation, v, j)) return;
      wnd->m_vBasePoint = v;
      m_arrPoint.Add(j);
    }
    m_nStep += 1;
  } else {
    CPoint typedAt = pt;
    CVector point;
    // A typed point is tried first and skips the pick. It arrives in point and has to be copied to
    // the view, whereas PickPoint is given m_vCurPoint directly.
    if (GetTypedPoint(wnd, flags, point, typedAt) || PickPoint(wnd, wnd->m_vCurPoint, pt, 1, flags, 0xFFFF)) {
      if (flags == 0xFFFF) wnd->m_vCurPoint = point;
      j = wnd->m_vCurPoint + centre;
    } else {
      if (!qz::GetWorkPlanePoint(wnd, x, y, m_dWorkElevation, v, j)) return;
      wnd->m_vCurPoint = v;
    }
    // Inverting the same line again erases it, so this must run while m_vBasePoint is still the
    // old start. The second call, after the base has moved, draws the line from the new point.
    wnd->DrawLine(wnd->m_vBasePoint, m_vCursorModel, 1.0, CVector(1, 1, 1), kInvert);
    wnd->m_bFirstPoint = 1;
    m_arrPoint.Add(j);
    wnd->m_vBasePoint = wnd->m_vCurPoint;
    wnd->DrawLine(wnd->m_vBasePoint, m_vCursorModel, 1.0, CVector(1, 1, 1), kInvert);
    wnd->ResetOsnapCursor();
    DrawOutline(wnd);
  }
  ShowPrompt("Pick next point");
}

// Ties a new plate or body to the host named by m_nHostHandle, where 0 means no host. A null hole
// is accepted, so the caller can pass on a plate that was not made. The host's list is rebuilt
// after the hole is attached, so that it takes the hole into account.
void CQzActionInsertPlate::AttachToHost(CQzRenderWnd* wnd, CQzEntityObj* hole) const {
  if (hole == nullptr || m_nHostHandle == 0) return;
  hole->m_nHostHandle = m_nHostHandle;
  if (CQzEntityObj* host = wnd->m_pManage->GetEtt(m_nHostHandle)) {
    host->AttachHole(hole);
    host->RecreateCallList(-1);
  }
}

void CQzActionInsertPlate::OnRButtonDown(CQzRenderWnd* wnd, UINT, int, int) {
  SetContextMenuFlag(0);
  if (wnd == nullptr || wnd->m_pManage == nullptr) return;
  CQzEttManage* model = wnd->m_pManage;
  if (m_nStep == 1) {
    CQzEttPlate* plate = model->AddPlate(-1, -1, m_arrPoint, m_nOffsetMode, m_dThickness, CVector(1, 0.5, 0), 1.0,
                                         "", 0, "Plate", 0, 1);
    AttachToHost(wnd, plate);
  } else if (m_nStep == 3) {
    // A face is not attached to the host, unlike the plate and the body.
    if (CQzEttFace* face = model->AddFace(m_arrPoint)) face->CreateCallList(-1);
  } else if (m_nStep == 5 && m_arrPoint.GetSize() >= 3 && m_arrPoint.GetArea(nullptr, FALSE) >= 0.00001) {
    // As for the plate, an outline without area makes no body.
    const CVector n = m_arrPoint.GetNormal(0);
    // The offset places the body about the outline along its normal. With depth 1.0, mode 0 spans
    // -0.5 to 0.5, mode 1 spans -1.0 to 0 and any other mode spans 0 to 1.0.
    const double o = m_nOffsetMode == 0 ? -0.5 * m_dDepth : (m_nOffsetMode == 1 ? -m_dDepth : 0.0);
    CVectorArray moved;
    for (INT_PTR i = 0; i < m_arrPoint.GetSize(); ++i) moved.Add(m_arrPoint.GetAt(i) + n * o);
    auto* body = new CQzEttExtrudeSolid(moved, n * m_dDepth);
    model->AddEtt(body, 1, 1);
    body->CreateCallList(-1);
    AttachToHost(wnd, body);
  }
  ShowPrompt("");
  // Back from the odd step to the even one of the same kind, for example 5 to 4; the next left
  // click starts a new outline.
  if (m_nStep == 1 || m_nStep == 3 || m_nStep == 5) m_nStep -= 1;
  m_arrPoint.RemoveAll();
  wnd->InvalidateAllWnd();
}

void CQzActionInsertPlate::OnMouseMove(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  SetViewMousePos(wnd, flags, x, y);
  // Only the odd steps have a start point in m_vBasePoint from which a rubber line can run.
  if (m_nStep == 1 || m_nStep == 3 || m_nStep == 5) {
    CPoint pt(x, y);
    ApplyOrthoToCursor(wnd, pt);
    TrackRubberBand(wnd, pt.x, pt.y);
  }
  m_ptCursor = CPoint(x, y);
}

void CQzActionInsertPlate::OnMButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  OnMButtonDownCommon(wnd, flags, x, y);
}
void CQzActionInsertPlate::OnMButtonUp(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  OnMButtonUpCommon(wnd, flags, x, y, FALSE);
}
void CQzActionInsertPlate::OnMouseWheel(CQzRenderWnd* wnd, UINT flags, short delta, int x, int y) {
  OnMouseWheelZoomPause(wnd, flags, delta, x, y);
}
void CQzActionInsertPlate::OnRealTimeSelection(CQzRenderWnd* wnd) { OnRealTimeSnap(wnd); }
BOOL CQzActionInsertPlate::OnSetCursor(CQzRenderWnd*) { return 0; }
BOOL CQzActionInsertPlate::TestAndSetFlag() { return 0; }
