/*
 * Collects three clicks, start, end and position, and turns them into one dimension in the model.
 * OnLButtonDown moves m_nStep from 0 to 2 while it appends points to m_arrPoint; the third click
 * is projected onto a plane through the start point. MakeDimension then shifts all three by the
 * model centre and restarts through InitAction. Step and array must agree, since MakeDimension
 * reads entries 0, 1 and 2 unchecked.
 */
#include "render/actions/QzActionInsertDimension.h"

#include <cmath>

#include "frame/manager/QzEttManage.h"
#include "geometry/SpaceLines.h"
#include "render/document/QzManage.h"
#include "render/view/QzRenderWnd.h"

CQzActionInsertDimension::CQzActionInsertDimension() { m_arrPoint.SetSize(0, 16); }

CQzActionInsertDimension::~CQzActionInsertDimension() { RemoveAllPoints(); }

void CQzActionInsertDimension::RemoveAllPoints() {
  // The array holds untyped pointers, so RemoveAll alone would leak the vectors; each is deleted
  // through its real type first.
  for (int i = 0; i < m_arrPoint.GetSize(); ++i) delete static_cast<CVector*>(m_arrPoint.GetAt(i));
  m_arrPoint.RemoveAll();
}

void CQzActionInsertDimension::RenderAfterSwap(CQzRenderWnd*) {}

void CQzActionInsertDimension::InitAction(CQzRenderWnd* wnd) {
  CQzActionBase::InitAction(wnd);
  m_nStep = 0;
  if (wnd != nullptr) wnd->m_bPointInput = 1;
  RemoveAllPoints();
  ShowPrompt("Pick start point");
}

void CQzActionInsertDimension::OnLButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  m_ptPress = CPoint(x, y);
  const CPoint press = m_ptPress;
  if (wnd == nullptr || wnd->m_pManage == nullptr) return;
  CPoint pt(x, y);
  if (m_nStep == 0 || m_nStep == 1) {
    // A failed pick leaves the step and the array as they were, so the user simply clicks again.
    if (!PickPoint(wnd, wnd->m_vBasePoint, pt, 0, flags, 1)) return;
    m_arrPoint.Add(new CVector(wnd->m_vBasePoint));
    if (m_nStep == 0) {
      DrawFirstPointMark(wnd, press, wnd->m_vBasePoint);
      m_nStep = 1;
      ShowPrompt("Pick end point");
    } else {
      m_nStep = 2;
      ShowPrompt("Pick position point");
    }
    return;
  }
  if (m_nStep != 2 || m_arrPoint.GetSize() < 2) return;
  const CVector a = *static_cast<CVector*>(m_arrPoint.GetAt(0));
  const CVector b = *static_cast<CVector*>(m_arrPoint.GetAt(1));
  // The plane is vertical when the ends differ in z by more than 0.001, else horizontal. Ends
  // (0,0,0) and (0,0,3) keep the position at x = 0; ends (0,0,0) and (4,0,0) keep it at z = 0.
  const CVector normal = std::abs(a.z - b.z) > 0.001 ? CVector(1, 0, 0) : CVector(0, 0, 1);
  const CPoint at(x, y);
  // The same pixel at depths 0 and 1 gives two points on the line of sight.
  const CVector l = wnd->ClientToExt(at, 0);
  const CVector f = wnd->ClientToExt(at, 1);
  CVector crossing;
  // Without a crossing the click is ignored and step 2 stays.
  if (!GetCrossLineToPlane(a, normal, l, (l - f).Unit(), &crossing)) return;
  m_arrPoint.Add(new CVector(crossing));
  MakeDimension(wnd);
}

void CQzActionInsertDimension::MakeDimension(CQzRenderWnd* wnd) {
  const CVector centre = wnd->m_pManage->GetcbCenterVector(-1);
  const CVector a = *static_cast<CVector*>(m_arrPoint.GetAt(0)) + centre;
  const CVector b = *static_cast<CVector*>(m_arrPoint.GetAt(1)) + centre;
  const CVector c = *static_cast<CVector*>(m_arrPoint.GetAt(2)) + centre;
  const CVector u = (b - a).Unit();
  // For a (0,0,0), b (4,0,0) and c (2,1,0), u is (1,0,0), n is (0,0,1) and r becomes (0,1,0), the
  // side on which c lies.
  const CVector n = (a - c).Unit().Cross((b - c).Unit()).Unit();
  // A quarter turn about N toward C; a position on the line gives no plane,
  // and the turn about a zero axis is the zero vector.
  const CVector r = n.IsZero() ? CVector(0, 0, 0) : u.Rotate(CVector(0, 0, 0), n, CDPoint(0.0, 1.0));
  if (auto* document = dynamic_cast<CQzManage*>(wnd->m_pManage))
    document->AddDimension(a, b, r, 0.4, "Dimension", CVector(1, 0, 0), CVector(1, 1, 0));
  wnd->InvalidateAllWnd();
  InitAction(wnd);
}

void CQzActionInsertDimension::OnMouseMove(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  OnMouseMoveBand(wnd, flags, x, y);
}
void CQzActionInsertDimension::OnMButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  OnMButtonDownCommon(wnd, flags, x, y);
}
void CQzActionInsertDimension::OnMButtonUp(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  OnMButtonUpCommon(wnd, flags, x, y, TRUE);
}
void CQzActionInsertDimension::OnRealTimeSelection(CQzRenderWnd* wnd) { OnRealTimeSnap(wnd); }
BOOL CQzActionInsertDimension::OnSetCursor(CQzRenderWnd*) { return 0; }
