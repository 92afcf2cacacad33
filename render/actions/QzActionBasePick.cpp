// The picking behaviour the actions share: the point pick with its typed
// point, object snap, ortho tracking and distance dialog; the rubber band;
// the grip selection check; and the shared event handlers.
#include <cstdlib>
#include <exception>

#include "frame/entity/QzEntityObj.h"
#include "frame/manager/QzEttManage.h"
#include "platform/afx/Exception.h"
#include "platform/afx/MapEntries.h"
#include "platform/afx/MapPtrToPtr.h"
#include "platform/afx/Rect.h"
#include "platform/win/Clock.h"
#include "platform/win/Cursor.h"
#include "platform/win/GdiObject.h"
#include "platform/win/Input.h"
#include "platform/win/WinConst.h"
#include "platform/win/Window.h"
#include "render/actions/QzActionBase.h"
#include "render/actions/QzActionSelect.h"
#include "render/actions/SnapPointManage.h"
#include "render/actions/dialogs/InputDistanceDlg.h"
#include "render/view/QzRenderWnd.h"

namespace {

constexpr int kInvert = 0x150A;  // GL_INVERT: drawing the band twice removes it

// The stored size is half the box's width: a size of 5 at (100, 50) gives the box from (95, 45) to
// (105, 55).
CRect SnapBox(const CQzRenderWnd* wnd, const CPoint& pt) {
  const int half = static_cast<int>(wnd->m_nSelectionRectSize);
  return CRect(pt.x - half, pt.y - half, pt.x + half, pt.y + half);
}

}  // namespace

// View coordinates are model coordinates less the view's centre, so a typed x of 12 with the
// centre at x 10 becomes 2. When the result is 0, point and pt are left as they came.
int CQzActionBase::GetTypedPoint(CQzRenderWnd* wnd, UINT flags, CVector& point, CPoint& pt) {
  if (flags != 0xFFFF || wnd == nullptr || wnd->m_pManage == nullptr) return 0;
  point = m_vLastPoint - wnd->m_pManage->GetcbCenterVector(-1);
  pt = wnd->ExtToClient(point);
  return 1;
}

// Tries the typed point, then an object snap, then, on a second pick with m_nVHDraw set, the
// distance dialog. When none of them applies it returns 0 but still stores the plain cursor
// position in point and pt, so a caller must test the result before it moves to its next step.
int CQzActionBase::PickPoint(CQzRenderWnd* wnd, CVector& point, CPoint& pt, int second, UINT flags, int options) {
  if (wnd == nullptr) return 0;
  // Worked on copies: a cancelled distance dialog leaves everything as it was.
  CVector picked = point;
  CPoint pixel = pt;
  CPoint press = m_ptPress;
  int got = GetTypedPoint(wnd, flags, picked, press);
  const CRect box = SnapBox(wnd, pt);
  int ortho = m_bOrtho;
  bool planRect = false;
  // Callers that pass 0xFFFF set both option bits, so for them a typed point skips the snap and
  // the dialog and leaves m_bOrtho as it was.
  if (!((options & 1) != 0 && got != 0)) {
    picked = wnd->ClientToExt(pixel, 0);
    if (wnd->GetOSnapPoint(picked, box, wnd->m_nPickSnapMask, 3)) {
      got = 1;
      pixel = wnd->ExtToClient(picked);
    } else if (second != 0 && (options & 2) != 0 && wnd->m_nVHDraw != 0) {
      picked = wnd->GetVHNearPoint(pixel, wnd->m_nVHDraw);
      pixel = wnd->ExtToClient(picked);
      const CVector base = wnd->m_vBasePoint;
      CInputDistanceDlg dlg;
      dlg.m_strDistance.Format("%.5f", (picked - base).GetLength() * 1000.0);
      if (dlg.DoModal() != IDOK) return 0;
      const double distance = std::atof(dlg.m_strDistance);
      const CVector along = picked - base;
      if (!along.IsZero()) picked = base + along.Unit() * distance;  // no direction: the point stays at the base
      pixel = wnd->ExtToClient(picked);
      got = 1;
    }
    // A cursor pick ends the ortho hold; only a first pick with m_nVHDraw set turns it on again,
    // for the moves up to the second point.
    ortho = 0;
    if (second == 0 && (options & 2) != 0 && wnd->m_nVHDraw != 0) {
      ortho = 1;
      planRect = true;
    }
  }
  // No return lies between here and the end, so the results are stored together. point may be the
  // view's own m_vBasePoint, so it must be written before the plan rectangle and m_vCursorModel
  // below read that field.
  point = picked;
  pt = pixel;
  m_ptPress = press;
  m_bOrtho = ortho;
  if (planRect) wnd->DrawPlanRectOnDC(wnd->m_vBasePoint);
  m_ptPress = wnd->ExtToClient(point);
  if (got != 0) wnd->m_bFirstPoint = second != 0 ? 0 : 1;
  // Both ends of the band start at the base point, so the first erasing draw in TrackRubberBand
  // covers no length.
  if (second == 0) m_vCursorModel = wnd->m_vBasePoint;
  return got;
}

void CQzActionBase::TrackRubberBand(CQzRenderWnd* wnd, int x, int y) {
  if (wnd == nullptr) return;
  const CVector white(1.0, 1.0, 1.0);
  // Erases the band by drawing it over itself, so both ends must still be those of the last draw.
  // If the base point or m_vCursorModel changes without a redraw, the old line stays on the screen
  // and a second one appears.
  wnd->DrawLine(wnd->m_vBasePoint, m_vCursorModel, 1.0, white, kInvert);
  const CPoint at(x, y);
  m_vCursorModel = wnd->ClientToExt(at, 0);
  wnd->GetOSnapPoint(m_vCursorModel, SnapBox(wnd, at), wnd->m_nPickSnapMask, 3);
  wnd->DrawLine(wnd->m_vBasePoint, m_vCursorModel, 1.0, white, kInvert);
}

void CQzActionBase::RedrawRubberBand(CQzRenderWnd* wnd, int step) {
  if (wnd == nullptr) return;
  wnd->ResetOsnapCursor();
  if (m_bOrtho != 0 && wnd->m_nVHDraw != 0) {
    wnd->DrawPlanRectOnDC(wnd->m_vBasePoint);
    m_ptCursor = wnd->ExtToClient(wnd->GetVHNearPoint(m_ptCursor, wnd->m_nVHDraw));
  }
  // The band was drawn on the front buffer and is gone after the swap, so a single draw shows it
  // and a second would remove it. step must be the step at which the action's move handler tracks
  // the band.
  if (m_nStep == step) {
    m_ptPress = wnd->ExtToClient(wnd->m_vBasePoint);
    wnd->DrawLine(wnd->m_vBasePoint, m_vCursorModel, 1.0, CVector(1.0, 1.0, 1.0), kInvert);
  }
  wnd->m_bPointInput = 0;
}

void CQzActionBase::ApplyOrthoToCursor(CQzRenderWnd* wnd, CPoint& pt) {
  if (wnd == nullptr || m_bOrtho == 0 || wnd->m_nVHDraw == 0) return;
  pt = wnd->ExtToClient(wnd->GetVHNearPoint(pt, wnd->m_nVHDraw));
}

void CQzActionBase::CheckGripSelection(CQzRenderWnd* wnd) {
  if (wnd == nullptr || wnd->m_pManage == nullptr) return;
  CQzEttManage* model = wnd->m_pManage;
  // The first entry of the map and its count: no walk over the selection.
  DWORD first = 0;
  for (auto [key, value] : qz::Entries(model->m_mapSelection)) {
    first = static_cast<CQzEntityObj*>(key)->m_nHandle;
    break;
  }
  const int count = model->m_mapSelection.GetCount();
  // The first handle and the count stand for the whole selection, and both are 0 when it is empty.
  // Clearing a selection of one entity with handle 12 compares (0, 1 less) as (0, 0) against (12,
  // 1) and so refreshes the grips.
  if (first == model->m_dwGripFirstHandle && count == model->m_nGripSelCount) return;
  auto* select = dynamic_cast<CQzActionSelect*>(wnd->GetAction(0));
  if (select != nullptr && select->m_pSnapManage != nullptr) select->m_pSnapManage->OnChangeSelectedMember(wnd);
  wnd->InvalidateAllWnd();
  model->m_dwGripFirstHandle = first;
  model->m_nGripSelCount = count;
}

void CQzActionBase::OnLButtonUpReturn(CQzRenderWnd* wnd, int done) {
  if (wnd != nullptr && done != 0) wnd->SetAction(0, -1, 0);
}

void CQzActionBase::OnMouseWheelZoom(CQzRenderWnd* wnd, UINT flags, short delta, int x, int y) {
  if (wnd == nullptr) return;
  wnd->ResetOsnapCursor();
  SetCapture(wnd);
  // The qualified name bypasses virtual dispatch. An action's OnMouseWheel override calls this
  // helper, so a plain call would come back here without end.
  CQzActionBase::OnMouseWheel(wnd, flags, delta, x, y);
  ReleaseCapture();
  m_ptPress = wnd->ExtToClient(wnd->m_vBasePoint);
  wnd->ResetOsnapCursor();
}

void CQzActionBase::OnMouseWheelZoomPause(CQzRenderWnd* wnd, UINT flags, short delta, int x, int y) {
  OnMouseWheelZoom(wnd, flags, delta, x, y);
  Sleep(20);
}

void CQzActionBase::OnMouseMoveBand(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  SetViewMousePos(wnd, flags, x, y);
  CPoint pt(x, y);
  ApplyOrthoToCursor(wnd, pt);
  if (m_nStep == 1) TrackRubberBand(wnd, pt.x, pt.y);
  m_ptCursor = pt;
}

void CQzActionBase::OnMouseMoveCommon(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  SetViewMousePos(wnd, flags, x, y);
  m_ptCursor = CPoint(x, y);
}

void CQzActionBase::InitActionTwoPoint(CQzRenderWnd* wnd) {
  CQzActionBase::InitAction(wnd);
  m_nStep = 0;
  if (wnd != nullptr) wnd->ResetSelection(1, 1, 1);
  ShowPrompt("Pick start point");
}

// Needs a view that is not null. A failed pick keeps the step, so the next click tries the same
// point again; after the end point the step is 0 and the next click starts a new pair.
BOOL CQzActionBase::PickStartOrEnd(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  CPoint pt(x, y);
  m_ptPress = pt;
  // Kept apart because PickPoint overwrites both pt and m_ptPress, while the mark has to start at
  // the click itself.
  const CPoint press = pt;
  if (m_nStep == 0) {
    if (!PickPoint(wnd, wnd->m_vBasePoint, pt, 0, flags, 0xFFFF)) return FALSE;
    DrawFirstPointMark(wnd, press, wnd->m_vBasePoint);
    m_nStep = 1;
    ShowPrompt("Pick end point");
    return FALSE;
  }
  if (!PickPoint(wnd, wnd->m_vCurPoint, pt, 1, flags, 0xFFFF)) return FALSE;
  m_nStep = 0;
  return TRUE;
}

void CQzActionBase::DrawFirstPointMark(CQzRenderWnd* wnd, const CPoint& press, const CVector& point) {
  wnd->DrawLine(press, wnd->ExtToClient(point), 2.0, CVector(1.0, 1.0, 1.0), kInvert);
}

BOOL CQzActionBase::OnSetCursorOwn(HCURSOR cursor) {
  ::SetCursor(cursor);
  return 1;
}

void CQzActionBase::OnMButtonDownCommon(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  CQzActionBase::OnMButtonDown(wnd, flags, x, y);
  if (wnd != nullptr) wnd->ResetOsnapCursor();
}

void CQzActionBase::OnMButtonUpCommon(CQzRenderWnd* wnd, UINT flags, int x, int y, BOOL gdiFlush) {
  CQzActionBase::OnMButtonUp(wnd, flags, x, y);
  if (wnd == nullptr) return;
  m_ptPress = wnd->ExtToClient(wnd->m_vBasePoint);
  if (gdiFlush) GdiFlush();
  wnd->ResetOsnapCursor();
}

void CQzActionBase::OnRealTimeSnap(CQzRenderWnd* wnd) {
  if (wnd != nullptr && wnd->m_nOsnapMode != 0) wnd->CheckOsnapSub(3);
}

void CQzActionBase::HighlightUnderCursor(CQzRenderWnd* wnd) {
  POINT cursor{};
  GetCursorPos(&cursor);
  ::ScreenToClient(wnd->GetWnd(), &cursor);
  try {
    wnd->SelectionPoint(CPoint(cursor.x, cursor.y), wnd->GetSlectionSize(), 1, 0, &wnd->m_pManage->m_mapHighlight, 1,
                        1, 0, 0);
  } catch (CException* e) {
    // An MFC exception caught by pointer has to be released with Delete. The grip check below runs
    // whether or not the pick failed.
    e->Delete();
  } catch (const std::exception&) {
  }
  CheckGripSelection(wnd);
}

namespace qz {

CQzEntityObj* PickFirstHit(CQzRenderWnd* wnd, int x, int y) {
  CMapPtrToPtr hits;
  wnd->SelectionPoint(CPoint(x, y), CSize(5, 5), 1, 0, &hits, 0, 0, 0, 0);
  // Returns in the first round, with the first entry in the map's own order; no distances are
  // compared.
  for (auto [key, value] : qz::Entries(hits)) return static_cast<CQzEntityObj*>(key);
  return nullptr;
}

std::vector<CQzEntityObj*> SelectedEntities(const CQzEttManage& model) {
  std::vector<CQzEntityObj*> out;
  for (auto [key, value] : qz::Entries(model.m_mapSelection)) {
    if (key != nullptr) out.push_back(static_cast<CQzEntityObj*>(key));
  }
  return out;
}

}  // namespace qz
