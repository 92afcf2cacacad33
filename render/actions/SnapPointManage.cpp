/*
 * Shows square grips on the selected entities and moves them with two clicks.
 * OnChangeSelectedMember collects the points by entity and kind, RenderPre draws them, and
 * OnLButtonDown starts a drag, keeping what was hit in the pick arrays. While m_bDragging is set,
 * OnMouseMove and RenderPost keep up an inverted line to m_ptLast, and the next press goes to
 * SecondClick, which finds the target and calls MoveElement. That ends the drag and discards the
 * grips, so OnChangeSelectedMember has to run again before new ones can be drawn or hit.
 */
#include "render/actions/SnapPointManage.h"

#include <cstdlib>

#include "frame/auxiliary/QzEttDimension.h"
#include "frame/entity/QzEntityObj.h"
#include "frame/manager/QzEttManage.h"
#include "frame/plate/QzEttPlate.h"
#include "geometry/Rounding.h"
#include "geometry/SpaceLines.h"
#include "platform/afx/MapEntries.h"
#include "platform/afx/Rect.h"
#include "platform/afx/WinThread.h"
#include "platform/gl/OpenGL.h"
#include "platform/win/Input.h"
#include "platform/win/Message.h"
#include "render/actions/dialogs/AxisInputDlg.h"
#include "render/actions/dialogs/InputDistanceDlg.h"
#include "render/actions/dialogs/SetEdgeTypeDlg.h"
#include "render/view/QzRenderWnd.h"

namespace {

constexpr int kMaxGripObjects = 10;
constexpr int kHalf = 5;  // half the side of a grip square in pixels
constexpr int kInvert = 0x150A;
constexpr UINT kSelectionChanged = WM_USER + 110;

bool InSquare(const CPoint& grip, const CPoint& click) {
  // PtInRect leaves out the right and bottom edges: a grip at (100, 100) is hit from 95 to 104 in
  // x and y.
  return CRect(grip.x - kHalf, grip.y - kHalf, grip.x + kHalf, grip.y + kHalf).PtInRect(click) != FALSE;
}

CVector KindColour(int kind) {
  switch (kind) {
    case 1: return CVector(0, 0, 1);
    case 2: return CVector(1, 0, 0);
    case 3: return CVector(0, 1, 0);
    case 4: return CVector(1, 0, 1);
    default: return CVector(1, 1, 1);
  }
}

DWORD PickedHandle(const CLongArray& handles, INT_PTR i) {
  return static_cast<DWORD>(*static_cast<const int32_t*>(handles[i]));
}

// The offset between the two frames used here: grip points and move targets are model coordinates,
// and subtracting this vector gives the view coordinates of m_vBasePoint and m_vCurPoint.
CVector CentreOf(CQzRenderWnd* wnd) { return wnd->m_pManage->GetcbCenterVector(-1); }

}  // namespace

CSnapPointData::CSnapPointData(const CSnapPointData& other)
    : m_nHandle(other.m_nHandle), m_nKind(other.m_nKind), m_arrPoint(other.m_arrPoint) {}

CSnapPointData& CSnapPointData::operator=(const CSnapPointData& other) {
  if (this == &other) return *this;
  m_nHandle = other.m_nHandle;
  m_nKind = other.m_nKind;
  m_arrPoint = other.m_arrPoint;
  return *this;
}

int CSnapPointManage::OnChangeSelectedMember(CQzRenderWnd* wnd) {
  if (wnd == nullptr || wnd->m_pManage == nullptr) return 1;
  CQzEttManage* model = wnd->m_pManage;
  if (m_bDragging == 0 && m_arrPickHandle.GetSize() > 0) {
    // A grip move just ended: the moved entities stay selected.
    wnd->ResetSelection(1, 1, 1);
    for (INT_PTR i = 0; i < m_arrPickHandle.GetSize(); ++i) {
      CQzEntityObj* e = model->GetEtt(PickedHandle(m_arrPickHandle, i));
      if (e != nullptr) e->SetSelection(1);
    }
    // The pick arrays outlive MoveElement so that the moved entities can be found here; emptying
    // them keeps a later selection change from selecting those entities again.
    m_arrPickHandle.RemoveAll();
    m_arrPickKind.RemoveAll();
  }
  RemoveAllSnapData();
  CMapPtrToPtr objects;
  wnd->GetSelectedObjectTopOnly(objects);
  // The old grips are already gone at this point, so a selection of eleven objects shows none at
  // all.
  if (objects.GetCount() > kMaxGripObjects) return 0;
  for (auto [key, value] : qz::Entries(objects)) {
    auto* e = static_cast<CQzEntityObj*>(key);
    if (e->m_nHostHandle != 0 || !e->m_bSelectable) continue;
    // One set is stored for each kind, and the kind later decides the move: 1 to 3 move a single
    // point, 4 the whole entity or a copy of it.
    for (int kind = 1; kind <= 4; ++kind) {
      CSnapPointData data;
      data.m_nHandle = e->m_nHandle;
      data.m_nKind = kind;
      switch (kind) {
        case 1: e->GetSnapMovePointArray(data.m_arrPoint); break;
        case 2: e->GetSnapMovePointArrayStt(data.m_arrPoint); break;
        case 3: e->GetSnapMovePointArrayEnd(data.m_arrPoint); break;
        default: e->GetSnapMoveAllPointArray(data.m_arrPoint); break;
      }
      m_arrSnapData.push_back(data);
    }
  }
  return 1;
}

void CSnapPointManage::RenderPre(CQzRenderWnd* wnd) {
  if (wnd == nullptr || wnd->m_pManage == nullptr) return;
  const CVector centre = CentreOf(wnd);
  for (const CSnapPointData& data : m_arrSnapData) {
    CQzEntityObj* e = wnd->m_pManage->GetEtt(data.m_nHandle);
    if (e == nullptr || !e->IsVisible() || !e->m_bSelectEnable) continue;
    const CVector colour = KindColour(data.m_nKind);
    glColor3d(colour.x, colour.y, colour.z);
    for (INT_PTR i = 0; i < data.m_arrPoint.GetSize(); ++i) {
      const CPoint p = wnd->ExtToClient(data.m_arrPoint.GetAt(i) - centre);
      // Laid out in client pixels and only then converted back to space, so a grip stays 10 pixels
      // wide at every zoom.
      const CPoint corners[] = {{p.x - kHalf, p.y - kHalf}, {p.x - kHalf, p.y + kHalf}, {p.x + kHalf, p.y + kHalf},
                                {p.x + kHalf, p.y - kHalf}, {p.x - kHalf, p.y - kHalf}};
      // Unprojected before glBegin: the conversions read the matrices, and
      // no state can be read between glBegin and glEnd.
      CVector v[5];
      for (int k = 0; k < 5; ++k) v[k] = wnd->ClientToExt(corners[k], 1);
      glDisable(GL_DEPTH_TEST);
      glBegin(GL_POLYGON);
      for (const CVector& c : v) glVertex3d(c.x, c.y, c.z);
      glEnd();
      glEnable(GL_DEPTH_TEST);
    }
  }
}

CPoint CSnapPointManage::BandEnd(CQzRenderWnd* wnd, UINT flags, CPoint point) {
  // Tested first, so Ctrl affects the line only while m_nVHDraw is 0.
  if (wnd->m_nVHDraw != 0) return wnd->ExtToClient(wnd->GetVHNearPoint(point, wnd->m_nVHDraw));
  if ((flags & MK_CONTROL) != 0 && m_arrPickHandle.GetSize() == 1) {
    CQzEntityObj* e = wnd->m_pManage->GetEtt(PickedHandle(m_arrPickHandle, 0));
    if (e != nullptr && e->is(ENT_ELEMENT)) {
      const CVector other = GetOppositePos(wnd, wnd->m_vBasePoint);
      return wnd->ExtToClient(wnd->GetDirectionPoint(point, wnd->m_vBasePoint, other));
    }
  }
  return point;
}

void CSnapPointManage::RenderPost(CQzRenderWnd* wnd) {
  if (wnd == nullptr || m_bDragging == 0) return;
  if (wnd->m_nVHDraw != 0) wnd->DrawPlanRectOnDC(wnd->m_vBasePoint);
  // Draws the line with the ends OnMouseMove last used, so the next move can erase it by drawing
  // it once more.
  wnd->DrawLine(wnd->ExtToClient(wnd->m_vBasePoint), m_ptLast, 2.0, CVector(1, 1, 1), kInvert);
}

int CSnapPointManage::OnMouseMove(CQzRenderWnd* wnd, UINT flags, CPoint point) {
  if (wnd == nullptr || wnd->m_pManage == nullptr || m_bDragging == 0) return 1;
  const CPoint base = wnd->ExtToClient(wnd->m_vBasePoint);
  const CPoint end = BandEnd(wnd, flags, point);
  wnd->DrawLine(base, m_ptLast, 2.0, CVector(1, 1, 1), kInvert);  // drawn again, it is gone
  wnd->DrawLine(base, end, 2.0, CVector(1, 1, 1), kInvert);
  // Has to hold the end just drawn, since the next move erases the line from it.
  m_ptLast = end;
  return 1;
}

int CSnapPointManage::OnLButtonDown(CQzRenderWnd* wnd, UINT flags, CPoint point) {
  if (wnd == nullptr || wnd->m_pManage == nullptr) return 1;
  // A drag lasts from one press to a later one, not from press to release; SecondClick returns 0
  // on each path, so the caller treats this press as used.
  if (m_bDragging != 0) return SecondClick(wnd, flags, point);
  m_bCutbackMode = 0;
  m_bCopyMode = 0;
  m_arrPickHandle.RemoveAll();
  m_arrPickKind.RemoveAll();
  const CVector centre = CentreOf(wnd);
  for (const CSnapPointData& data : m_arrSnapData) {
    for (INT_PTR i = 0; i < data.m_arrPoint.GetSize(); ++i) {
      const CPoint at = wnd->ExtToClient(data.m_arrPoint.GetAt(i) - centre);
      if (!InSquare(at, point)) continue;
      // The loop goes on after a hit, so grips lying on top of each other are all picked, as where
      // two entities meet, and move together. The base point is that of the last hit.
      wnd->m_vBasePoint = data.m_arrPoint.GetAt(i) - centre;
      m_ptLast = at;
      m_arrPickHandle.Add(new int32_t(static_cast<int32_t>(data.m_nHandle)));
      m_arrPickKind.Add(static_cast<BYTE>(data.m_nKind));
      m_bDragging = 1;
      // Ctrl on the first click asks for a copy, which MoveElement makes only for kind 4; Ctrl on
      // the second click has a different meaning, moving along the member.
      if ((flags & MK_CONTROL) != 0) m_bCopyMode = 1;
      if (wnd->m_nVHDraw != 0) wnd->DrawPlanRectOnDC(wnd->m_vBasePoint);
    }
  }
  return m_bDragging != 0 ? 0 : 1;
}

// Finds the target from a snap point, a plane crossing or a dialog, depending on the view and the
// keys. A return without MoveElement, as after Cancel, leaves m_bDragging set, so the line keeps
// following the cursor and another click can try again.
int CSnapPointManage::SecondClick(CQzRenderWnd* wnd, UINT flags, CPoint point) {
  const CVector centre = CentreOf(wnd);
  const CVector from = wnd->m_vBasePoint + centre;
  m_bCutbackMode = 0;
  wnd->m_vCurPoint = wnd->ClientToExt(point, 0);
  const bool alongMember = (flags & MK_CONTROL) != 0 && m_arrPickHandle.GetSize() == 1;
  if (wnd->m_nVHDraw == 0 && !alongMember) {
    const CRect box(point.x - kHalf, point.y - kHalf, point.x + kHalf, point.y + kHalf);
    // A snap point within 5 pixels of the click wins over the plane crossings below.
    if (wnd->GetOSnapPoint(wnd->m_vCurPoint, box, wnd->m_nPickSnapMask, 3)) {
      MoveElement(wnd, from, wnd->m_vCurPoint + centre);
      return 0;
    }
    const CVector direction = wnd->GetNormalByDepth(wnd->GetWnd(), 2, 0);
    CVector crossing;
    if (wnd->GetCurViewKind() != 2) {
      // Outside view kind 2 the target lies in the horizontal plane at the view's depth. The depth
      // is a model height, so the centre is taken off: depth 3 with centre.z 1 gives the plane z =
      // 2 in view coordinates. A line of sight that misses the plane moves nothing.
      const double depth = wnd->m_pManage->m_View[wnd->m_pManage->m_nCurView].m_dDepth1;
      if (GetCrossLineToPlane(CVector(0, 0, depth - centre.z), CVector(0, 0, 1), wnd->m_vCurPoint, direction,
                              &crossing)) {
        MoveElement(wnd, from, crossing + centre);
      }
      return 0;
    }
    // In view kind 2 a click without a snap point counts only with Shift; it is then projected
    // onto the horizontal plane through the base point and offered for editing in model
    // coordinates.
    if ((flags & MK_SHIFT) == 0) return 0;
    if (!GetCrossLineToPlane(wnd->m_vBasePoint, CVector(0, 0, 1), wnd->m_vCurPoint, direction, &crossing)) return 0;
    CAxisInputDlg dlg;
    dlg.m_nMode = CAxisInputDlg::MODE_POINT;
    const CVector shown = crossing + centre;
    dlg.m_strInput.Format("%g,%g,%g", shown.x, shown.y, shown.z);
    if (dlg.DoModal() == IDOK) MoveElement(wnd, from, dlg.m_vResult);
    return 0;
  }
  if (alongMember) {
    const CVector other = GetOppositePos(wnd, wnd->m_vBasePoint);
    wnd->m_vCurPoint = wnd->GetDirectionPoint(point, wnd->m_vBasePoint, other);
    // Makes MoveElement call MoveCutback instead of MoveOnePoint for an element; it was reset
    // above, so it holds for this click only.
    m_bCutbackMode = 1;
  } else {
    wnd->m_vCurPoint = wnd->GetVHNearPoint(point, wnd->m_nVHDraw);
  }
  CInputDistanceDlg dlg;
  dlg.m_strDistance.Format("%.5f", (wnd->m_vCurPoint - wnd->m_vBasePoint).GetLength() * 1000.0);
  if (dlg.DoModal() != IDOK) return 0;
  const CVector along = wnd->m_vCurPoint - wnd->m_vBasePoint;
  wnd->m_vCurPoint = wnd->m_vBasePoint + along.Unit() * std::atof(dlg.m_strDistance);
  MoveElement(wnd, from, wnd->m_vCurPoint + centre);
  return 0;
}

void CSnapPointManage::MoveElement(CQzRenderWnd* wnd, CVector from, CVector to) {
  CQzEttManage* model = wnd->m_pManage;
  // The history start and end enclose all the single moves, so the grips picked by one click are
  // recorded as one group.
  model->SetHistoryStart();
  // The entries are copied: each single move ends the drag and may rebuild.
  std::vector<std::pair<DWORD, BYTE>> picked;
  for (INT_PTR i = 0; i < m_arrPickHandle.GetSize(); ++i) {
    picked.emplace_back(PickedHandle(m_arrPickHandle, i), m_arrPickKind[i]);
  }
  for (const auto& p : picked) MoveElement(wnd, p.first, p.second, from, to);
  model->SetHistoryEnd();
}

void CSnapPointManage::MoveElement(CQzRenderWnd* wnd, DWORD handle, BYTE kind, CVector from, CVector to) {
  CQzEttManage* model = wnd->m_pManage;
  CQzEntityObj* e = model->GetEtt(handle);
  // Only kind 2 acts on the start; kinds 1 and 3 both pass 0.
  const int start = kind == 2 ? 1 : 0;
  if (e != nullptr && kind >= 1 && kind <= 3) {
    if (m_bCutbackMode != 0 && e->is(ENT_ELEMENT)) {
      e->MoveCutback(from, to, start);
      model->AddHistory_ActionCutback(handle, from, to, start);
    } else {
      CVector target = to;
      e->MoveOnePoint(from, target, start);
      model->AddHistory_ActionOneNode(handle, from, target, start);
    }
  } else if (e != nullptr && kind == 4) {
    if (m_bCopyMode != 0) {
      // From here on e is the copy and the original stays in place, which is why the records below
      // take e->m_nHandle and not handle. If Copy returns null, the original itself is moved.
      if (CQzEntityObj* copy = e->Copy(1)) e = copy;
    }
    // The entities' whole move records nothing, and without a record the next
    // undo would take back the step before. A dimension's whole grip sets its
    // offset instead of moving it: the old offset is recorded.
    auto* dimension = e->is(ENT_DIMENSION) ? dynamic_cast<CQzEttDimension*>(e) : nullptr;
    const double offset = dimension != nullptr ? dimension->m_dOffset : 0.0;
    e->MoveAllPoint(from, to);
    if (dimension != nullptr) {
      model->AddHistory_ChangeDimOffset(e->m_nHandle, offset);
    } else if (!e->is(ENT_DIMENSION)) {
      model->AddHistory_ActionMove(e->m_nHandle, to - from);
    }
  }
  // Reached even when the entity no longer exists, so a stale handle cannot leave the drag
  // running. The grips go because their points are from before the move.
  m_bDragging = 0;
  RemoveAllSnapData();
  wnd->InvalidateAllWnd();
  if (wnd->GetWnd() != nullptr) {
    ::PostMessage(wnd->GetWnd(), kSelectionChanged, static_cast<WPARAM>(model->m_mapSelection.GetCount()), 0);
  }
}

// Takes and returns view coordinates. At the entity's first start point the result is its first
// end point, and at any other position the start point. Without exactly one pick, an entity or
// both points, pos comes back unchanged.
CVector CSnapPointManage::GetOppositePos(CQzRenderWnd* wnd, CVector pos) {
  if (m_arrPickHandle.GetSize() != 1) return pos;
  CQzEntityObj* e = wnd->m_pManage->GetEtt(PickedHandle(m_arrPickHandle, 0));
  if (e == nullptr) return pos;
  CVectorArray starts, ends;
  e->GetSnapMovePointArrayStt(starts);
  e->GetSnapMovePointArrayEnd(ends);
  if (starts.GetSize() == 0 || ends.GetSize() == 0) return pos;
  const CVector centre = CentreOf(wnd);
  if (pos + centre == starts.GetAt(0)) return ends.GetAt(0) - centre;
  return starts.GetAt(0) - centre;
}

int CSnapPointManage::OnLButtonDblClk(CQzRenderWnd* wnd, UINT flags, CPoint point) {
  if (wnd == nullptr || wnd->m_pManage == nullptr) return 0;
  const CVector centre = CentreOf(wnd);
  // Copies: a move rebuilds nothing here, but a dialog's OK removes the sets.
  const std::vector<CSnapPointData> sets = m_arrSnapData;
  for (const CSnapPointData& data : sets) {
    for (INT_PTR i = 0; i < data.m_arrPoint.GetSize(); ++i) {
      const CVector grip = data.m_arrPoint.GetAt(i);
      if (!InSquare(wnd->ExtToClient(grip - centre), point)) continue;
      CQzEntityObj* e = wnd->m_pManage->GetEtt(data.m_nHandle);
      if (e == nullptr) continue;  // gone since the grips were built: nothing to type a point for
      const bool plate = e->is(ENT_PLATE);
      if ((flags & MK_CONTROL) == 0 || !plate) {
        CAxisInputDlg dlg;
        dlg.m_nMode = CAxisInputDlg::MODE_POINT;
        const CVector shown = RoundVector(grip, 4);
        dlg.m_strInput.Format("%g,%g,%g", shown.x, shown.y, shown.z);
        // The move starts from m_vBasePoint and applies to the pick arrays, both set by an earlier
        // single click; the grip found here only fills the dialog.
        if (dlg.DoModal() == IDOK) MoveElement(wnd, wnd->m_vBasePoint + centre, dlg.m_vResult);
        // Cleared after Cancel too, or a drag begun by the first click of the double click would
        // go on.
        m_bDragging = 0;
        m_bDialogShown = 1;
        return 1;
      }
      auto* p = static_cast<CQzEttPlate*>(e);
      const LONG corner = static_cast<LONG>(i);
      // A plate changed since the grips were built may have no corner i.
      if (corner >= p->m_arrBase.GetSize() || (p->m_arrAttrib.GetSize() != 0 && corner >= p->m_arrAttrib.GetSize())) continue;
      CSetEdgeTypeDlg dlg;
      dlg.m_nEdgeType = p->GetAttribType(corner);
      // The value is shown times 1000 and stored times 0.001: 0.012 appears as 12, and a typed 12
      // is stored as 0.012 again.
      dlg.m_strLength.Format("%g", p->GetAttribValue(corner, 0) * 1000.0);
      m_bDragging = 0;
      m_bDialogShown = 1;
      if (dlg.DoModal() != IDOK) continue;
      p->SetAttribType(corner, dlg.m_nEdgeType);
      p->SetAttribValue(corner, std::atof(dlg.m_strLength) * 0.001, 0, 0, 0);
      p->RecreateCallList(-1);
      wnd->InvalidateAllWnd();
      return 1;
    }
  }
  m_bDialogShown = 0;
  return 0;
}

int CSnapPointManage::OnMouseWheel(CQzRenderWnd* wnd, UINT, short, CPoint) {
  if (wnd != nullptr) wnd->ResetOsnapCursor();
  return 1;
}

void CSnapPointManage::RemoveAllSnapData() { m_arrSnapData.clear(); }

void CSnapPointManage::RemoveWMMassage(CQzRenderWnd* wnd, UINT msg) {
  HWND window = wnd != nullptr ? wnd->GetWnd() : nullptr;
  MSG queued{};
  CWinThread* thread = AfxGetThread();
  // Both ends of the filter are msg, so only this message is taken out and dropped. With a null
  // window, PeekMessage looks through the messages of all the thread's windows.
  while (::PeekMessage(&queued, window, msg, msg, PM_REMOVE)) {
    // The pump waits for a message when the queue is empty: it runs only
    // when one is there, or taking out the last message would hang.
    MSG next{};
    if (thread != nullptr && ::PeekMessage(&next, nullptr, 0, 0, PM_NOREMOVE)) thread->PumpMessage();
  }
}
