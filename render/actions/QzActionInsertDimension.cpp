// The point insertion actions: joints, reference lines, dimensions and the
// model copy.
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "frame/auxiliary/QzEttDimension.h"
#include "frame/auxiliary/QzEttJoint.h"
#include "frame/auxiliary/QzEttRefLine.h"
#include "frame/entity/QzEntityObj.h"
#include "frame/manager/QzEttManage.h"
#include "geometry/SpaceLines.h"
#include "platform/afx/MapEntries.h"
#include "platform/afx/Rect.h"
#include "platform/win/Cursor.h"
#include "render/actions/QzActionCopyMember.h"
#include "render/actions/QzActionInsertDimension.h"
#include "render/actions/QzActionInsertJoint.h"
#include "render/actions/QzActionInsertRefLine.h"
#include "render/document/QzManage.h"
#include "render/view/QzRenderWnd.h"

namespace {

constexpr int kCursorInsert = 17019;

HCURSOR InsertCursor() { return LoadCursor(nullptr, MAKEINTRESOURCE(kCursorInsert)); }

}  // namespace

// ---- joint -----------------------------------------------------------------

CQzActionInsertJoint::CQzActionInsertJoint() : m_hCursor(InsertCursor()), m_nBC{0, 0, 0, 0, 0, 0} {}

void CQzActionInsertJoint::RenderAfterSwap(CQzRenderWnd* wnd) {
  if (wnd != nullptr) wnd->m_bPointInput = 0;
}

void CQzActionInsertJoint::InitAction(CQzRenderWnd* wnd) {
  if (wnd != nullptr) wnd->m_bPointInput = 0;
  ShowPrompt("Pick Position");
}

void CQzActionInsertJoint::OnLButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  m_ptPress = CPoint(x, y);
  if (wnd == nullptr || wnd->m_pManage == nullptr) return;
  const CPoint at(x, y);
  CVector p = wnd->ClientToExt(at, 0);
  CPoint typedAt = at;
  if (!GetTypedPoint(wnd, flags, p, typedAt)) {
    const int half = static_cast<int>(wnd->m_nSelectionRectSize);
    const CRect box(x - half, y - half, x + half, y + half);
    if (!wnd->GetOSnapPoint(p, box, wnd->m_nPickSnapMask, 3)) return;  // nodes only on snap points
  }
  CQzEttManage* model = wnd->m_pManage;
  CQzEttJoint* joint = model->AddJoint(-1, p + model->GetcbCenterVector(-1), "Joint", 0);
  if (joint == nullptr) return;
  joint->m_vDrawColor = (joint->m_nStatus & 1) != 0 ? wnd->GetColorSelectedNode() : wnd->GetColorNode();
  joint->m_bModify = TRUE;
  for (int i = 0; i < 6; ++i) joint->m_nBC[i] = m_nBC[i];
  joint->CreateCallList(-1);
  wnd->InvalidateAllWnd();
  ShowPrompt("Pick Position");
}

void CQzActionInsertJoint::OnLButtonUp(CQzRenderWnd*, UINT, int, int) {}

void CQzActionInsertJoint::OnMouseMove(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  OnMouseMoveCommon(wnd, flags, x, y);
}

void CQzActionInsertJoint::OnMouseWheel(CQzRenderWnd* wnd, UINT flags, short delta, int x, int y) {
  OnMouseWheelZoomPause(wnd, flags, delta, x, y);
}

void CQzActionInsertJoint::OnRealTimeSelection(CQzRenderWnd* wnd) { OnRealTimeSnap(wnd); }

BOOL CQzActionInsertJoint::OnSetCursor(CQzRenderWnd*) { return OnSetCursorOwn(m_hCursor); }

// ---- reference line --------------------------------------------------------

CQzActionInsertRefLine::CQzActionInsertRefLine() : m_hCursor(InsertCursor()), m_dExtension(4.0) {}

void CQzActionInsertRefLine::RenderAfterSwap(CQzRenderWnd* wnd) { RenderAfterSwapBand(wnd); }

void CQzActionInsertRefLine::InitAction(CQzRenderWnd* wnd) { InitActionTwoPoint(wnd); }

void CQzActionInsertRefLine::OnLButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  if (wnd == nullptr || wnd->m_pManage == nullptr) return;
  if (!PickStartOrEnd(wnd, flags, x, y)) return;
  CQzEttManage* model = wnd->m_pManage;
  const CVector centre = model->GetcbCenterVector(-1);
  auto* line = new CQzEttRefLine;
  line->m_dExtension = m_dExtension;
  line->m_vecStart = wnd->m_vBasePoint + centre;
  line->m_vecEnd = wnd->m_vCurPoint + centre;
  model->AddEtt(line, 1, 1);
  line->CreateCallList(-1);
  wnd->InvalidateAllWnd();
  ShowPrompt("Pick start point");
}

void CQzActionInsertRefLine::OnMouseMove(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  OnMouseMoveBand(wnd, flags, x, y);
}
void CQzActionInsertRefLine::OnMButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  OnMButtonDownCommon(wnd, flags, x, y);
}
void CQzActionInsertRefLine::OnMButtonUp(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  OnMButtonUpCommon(wnd, flags, x, y, TRUE);
}
void CQzActionInsertRefLine::OnRealTimeSelection(CQzRenderWnd* wnd) { OnRealTimeSnap(wnd); }
BOOL CQzActionInsertRefLine::OnSetCursor(CQzRenderWnd*) { return OnSetCursorOwn(m_hCursor); }

// ---- dimension -------------------------------------------------------------

CQzActionInsertDimension::CQzActionInsertDimension() { m_arrPoint.SetSize(0, 16); }

CQzActionInsertDimension::~CQzActionInsertDimension() { RemoveAllPoints(); }

void CQzActionInsertDimension::RemoveAllPoints() {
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
  const CVector normal = std::abs(a.z - b.z) > 0.001 ? CVector(1, 0, 0) : CVector(0, 0, 1);
  const CPoint at(x, y);
  const CVector l = wnd->ClientToExt(at, 0);
  const CVector f = wnd->ClientToExt(at, 1);
  CVector crossing;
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

// ---- model copy ------------------------------------------------------------

CQzActionCopyMember::CQzActionCopyMember() : m_hCursor(InsertCursor()), m_pSrcManage(nullptr) {}

void CQzActionCopyMember::RenderAfterSwap(CQzRenderWnd* wnd) { RenderAfterSwapBand(wnd); }

void CQzActionCopyMember::InitAction(CQzRenderWnd* wnd) { InitActionTwoPoint(wnd); }

void CQzActionCopyMember::OnLButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  if (wnd == nullptr || wnd->m_pManage == nullptr) return;
  if (!PickStartOrEnd(wnd, flags, x, y)) return;
  CopyModel(wnd);
  ShowPrompt("Pick start point");
}

void CQzActionCopyMember::CopyModel(CQzRenderWnd* wnd) {
  CQzEttManage* source = m_pSrcManage;
  CQzEttManage* model = wnd->m_pManage;
  if (source == nullptr || model == nullptr || source == model) return;
  // The unit plan direction of the pick: a sloped pick turns as its plan
  // projection, a vertical one turns nothing.
  const CVector u = (wnd->m_vCurPoint - wnd->m_vBasePoint).Unit();
  CDPoint turn(1.0, 0.0);
  if (const double plan = std::sqrt(u.x * u.x + u.y * u.y); plan > 0.0) turn = CDPoint(u.x / plan, u.y / plan);
  const CVector place = wnd->m_vBasePoint + model->GetcbCenterVector(-1);

  std::vector<CQzEntityObj*> sources;
  for (auto [key, value] : qz::Entries(source->m_mapEtt)) sources.push_back(static_cast<CQzEntityObj*>(value));
  model->SetHistoryStart();
  // Source handle -> copy's handle, and the copies that were holes, so hole
  // links are made between copies only (a source handle means something
  // else, or nothing, in this model).
  std::vector<std::pair<DWORD, DWORD>> copied;
  std::vector<std::pair<DWORD, DWORD>> holes;  // copy's handle, source host handle
  for (CQzEntityObj* e : sources) {
    if (e->m_nEttType == ENT_OSNAPNODE) continue;
    CQzEntityObj* c = e->Copy(0);
    if (c == nullptr) continue;
    c->m_pManage = model;
    c->m_nIndex = -1;
    c->m_nHandle = 0;
    const DWORD host = e->m_nHostHandle;
    c->m_nHostHandle = 0;
    c->Rotate(m_vReference, CVector(0, 0, 1), turn);
    c->Move(CVector(0, 0, 0) - m_vReference);
    c->Move(place);
    model->AddEtt(c, 1, 1);
    c->RecreateCallList(-1);
    copied.emplace_back(e->m_nHandle, c->m_nHandle);
    if (host != 0) holes.emplace_back(c->m_nHandle, host);
  }
  for (const auto& [holeHandle, sourceHost] : holes) {
    DWORD hostCopy = 0;
    for (const auto& [from, to] : copied)
      if (from == sourceHost) hostCopy = to;
    CQzEntityObj* hole = model->GetEtt(holeHandle);
    CQzEntityObj* host = hostCopy != 0 ? model->GetEtt(hostCopy) : nullptr;
    if (hole == nullptr || host == nullptr) continue;
    hole->m_nHostHandle = hostCopy;
    host->AttachHole(hole);
    host->RecreateCallList(-1);
  }
  model->SetHistoryEnd();
  wnd->InvalidateAllWnd();
}

void CQzActionCopyMember::OnMouseMove(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  OnMouseMoveBand(wnd, flags, x, y);
}
void CQzActionCopyMember::OnMButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  OnMButtonDownCommon(wnd, flags, x, y);
}
void CQzActionCopyMember::OnMButtonUp(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  OnMButtonUpCommon(wnd, flags, x, y, TRUE);
}
void CQzActionCopyMember::OnRealTimeSelection(CQzRenderWnd* wnd) { OnRealTimeSnap(wnd); }
BOOL CQzActionCopyMember::OnSetCursor(CQzRenderWnd*) { return OnSetCursorOwn(m_hCursor); }
