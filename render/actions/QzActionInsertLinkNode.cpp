/*
 * Places link nodes click by click and draws the polylines that join them. OnLButtonDown appends
 * to m_arrPoint, and to m_arrNodeHandle when it made a node; a right click moves the points to
 * m_arrFinished, and RenderAfterSwap redraws both sets. Stored points are in model coordinates
 * while m_vBasePoint is in view coordinates, so the model centre is added or subtracted at each
 * crossing between them.
 */
#include "render/actions/QzActionInsertLinkNode.h"

#include "frame/auxiliary/QzEttLinkNode.h"
#include "frame/manager/QzEttManage.h"
#include "platform/afx/Map.h"
#include "platform/afx/MapEntries.h"
#include "platform/afx/Rect.h"
#include "platform/win/Cursor.h"
#include "render/actions/WorkPlanePoint.h"
#include "render/view/QzRenderWnd.h"

namespace {

constexpr int kCopy = 0x1503;
// GL_INVERT flips the pixels under a line, so drawing the same line a second time restores the
// picture.
constexpr int kInvert = 0x150A;

}  // namespace

CQzActionInsertLinkNode::CQzActionInsertLinkNode()
    : m_hCursor(LoadCursor(nullptr, MAKEINTRESOURCE(17016))), m_dWorkElevation(0.0) {}

void CQzActionInsertLinkNode::DrawPolyline(CQzRenderWnd* wnd, const CVectorArray& points) const {
  const CVector centre = wnd->m_pManage->GetcbCenterVector(-1);
  // With fewer than two points the loop does not run and nothing is drawn.
  for (INT_PTR i = 0; i + 1 < points.GetSize(); ++i)
    wnd->DrawLine(wnd->ExtToClient(points.GetAt(i) - centre), wnd->ExtToClient(points.GetAt(i + 1) - centre), 5.0,
                  CVector(1, 0, 1), kCopy);
}

void CQzActionInsertLinkNode::RenderAfterSwap(CQzRenderWnd* wnd) {
  if (wnd == nullptr || wnd->m_pManage == nullptr) return;
  if (m_nStep == 1) {
    // The swap brought a fresh frame without the rubber line, so it is drawn once here for the
    // next mouse move to erase.
    wnd->DrawLine(wnd->ExtToClient(wnd->m_vBasePoint), m_ptCursor, 2.0, CVector(1, 1, 1), kInvert);
    DrawPolyline(wnd, m_arrPoint);
  }
  wnd->m_bPointInput = 0;
  for (const CVectorArray& finished : m_arrFinished) DrawPolyline(wnd, finished);
}

void CQzActionInsertLinkNode::InitAction(CQzRenderWnd* wnd) {
  SetStep(0, "");
  m_arrPoint.RemoveAll();
  // Only the handles are forgotten; nodes already made stay in the model.
  m_arrNodeHandle.RemoveAll();
  m_arrFinished.clear();
  if (wnd != nullptr) wnd->ResetSelection(1, 1, 1);
}

void CQzActionInsertLinkNode::AddNode(CQzRenderWnd* wnd, const CVector& at) {
  auto* node = new CQzEttLinkNode(-1, at);
  wnd->m_pManage->AddEtt(node, 1, 1);
  node->CreateCallList(-1);
  // The handle is read once the node is in the model, because RemoveLastNode finds the node there
  // by it.
  m_arrNodeHandle.Add(node->m_nHandle);
}

void CQzActionInsertLinkNode::OnLButtonDown(CQzRenderWnd* wnd, UINT, int x, int y) {
  m_ptPress = CPoint(x, y);
  SetContextMenuFlag(0);
  if (wnd == nullptr || wnd->m_pManage == nullptr) return;
  CQzEttManage* model = wnd->m_pManage;
  const CVector centre = model->GetcbCenterVector(-1);
  const CPoint at(x, y);
  wnd->m_vBasePoint = wnd->ClientToExt(at, 0);
  const int half = static_cast<int>(wnd->m_nSelectionRectSize);
  const CRect box(x - half, y - half, x + half, y + half);
  if (wnd->GetOSnapPoint(wnd->m_vBasePoint, box, wnd->m_nPickSnapMask, 3)) {
    CMapPtrToPtr hits;
    wnd->SelectionPoint(at, wnd->m_sizeSelection, 1, 0, &hits, 0, 0, 1, 0);
    int found = 0;
    for (auto [key, value] : qz::Entries(hits)) {
      auto* e = static_cast<CQzEntityObj*>(key);
      if (e != nullptr && e->m_nEttType == ENT_LINKNODE) {
        // An existing link node under the cursor is reused: its point joins the polyline, but no
        // handle is recorded, as this action did not make it.
        m_arrPoint.Add(static_cast<CQzEttLinkNode*>(e)->m_vecPoint);
        ++found;
      }
    }
    if (found == 0) {
      // With the work elevation at 0.0, a snap at model point (2,3,5) makes the node at (2,3,5)
      // and the polyline point at (2,3,0).
      const CVector n = wnd->m_vBasePoint + centre;
      AddNode(wnd, n);
      // The polyline runs on the working plane while the node stands at
      // the snapped point.
      m_arrPoint.Add(CVector(n.x, n.y, m_dWorkElevation));
    }
  } else {
    CVector v;
    CVector j;
    // No snap point was hit, so the click falls on the working plane: j is the model point for the
    // node and the polyline, v the view point where the rubber line starts.
    if (!qz::GetWorkPlanePoint(wnd, x, y, m_dWorkElevation, v, j)) return;
    m_arrPoint.Add(j);
    AddNode(wnd, j);
    wnd->m_vBasePoint = v;
  }
  m_nStep = 1;
  wnd->ResetOsnapCursor();
  wnd->InvalidateAllWnd();
}

void CQzActionInsertLinkNode::OnRButtonDown(CQzRenderWnd* wnd, UINT, int, int) {
  if (wnd != nullptr) {
    wnd->ResetSelection(1, 1, 1);
    wnd->ResetOsnapCursor();
    wnd->InvalidateAllWnd();
  }
  m_nStep = 0;
  // The copy must be taken before RemoveAll. A polyline with no point or just one is stored as
  // well; DrawPolyline shows nothing for it.
  m_arrFinished.push_back(m_arrPoint);
  m_arrPoint.RemoveAll();
}

void CQzActionInsertLinkNode::OnMouseMove(CQzRenderWnd* wnd, UINT flags, int x, int y) {
  if (m_nStep == 1 && wnd != nullptr) {
    m_ptPress = wnd->ExtToClient(wnd->m_vBasePoint);
    // The first call erases the line to the old cursor position and the second draws it to the new
    // one, so m_ptCursor may change only after both.
    wnd->DrawLine(m_ptPress, m_ptCursor, 2.0, CVector(1, 1, 1), kInvert);
    wnd->DrawLine(m_ptPress, CPoint(x, y), 2.0, CVector(1, 1, 1), kInvert);
  }
  SetViewMousePos(wnd, flags, x, y);
  m_ptCursor = CPoint(x, y);
}

void CQzActionInsertLinkNode::OnRealTimeSelection(CQzRenderWnd* wnd) { OnRealTimeSnap(wnd); }

BOOL CQzActionInsertLinkNode::OnSetCursor(CQzRenderWnd*) { return OnSetCursorOwn(m_hCursor); }

void CQzActionInsertLinkNode::OnKeyDown(CQzRenderWnd* wnd, UINT key, UINT repeat, UINT flags) {
  CQzActionBase::OnKeyDown(wnd, key, repeat, flags);
  if (key == 67 || key == 99) RemoveLastNode(wnd);
}

void CQzActionInsertLinkNode::RemoveLastNode(CQzRenderWnd* wnd) {
  if (wnd == nullptr || wnd->m_pManage == nullptr) return;
  CQzEttManage* model = wnd->m_pManage;
  // A node an undo took out of the model is no longer this action's to delete.
  while (m_arrNodeHandle.GetSize() > 0 && model->GetEtt(m_arrNodeHandle[m_arrNodeHandle.GetSize() - 1]) == nullptr)
    m_arrNodeHandle.RemoveAt(m_arrNodeHandle.GetSize() - 1);
  // One made node and one polyline point are kept, so the rubber line still has a start.
  if (m_arrNodeHandle.GetSize() < 2 || m_arrPoint.GetSize() < 2) return;
  // The base goes back to the last but one point before the last is removed: with three points it
  // becomes the one at index 1.
  wnd->m_vBasePoint = m_arrPoint.GetAt(m_arrPoint.GetSize() - 2) - model->GetcbCenterVector(-1);
  m_arrPoint.RemoveAt(m_arrPoint.GetSize() - 1);
  const INT_PTR last = m_arrNodeHandle.GetSize() - 1;
  // The lookup cannot fail here, since the loop above dropped trailing handles that are no longer
  // in the model.
  model->DeleteEtt(model->GetEtt(m_arrNodeHandle[last]), 0, 1, 1);
  m_arrNodeHandle.RemoveAt(last);
  wnd->InvalidateAllWnd();
}

void CQzActionInsertLinkNode::CancelAction(CQzRenderWnd* wnd) {
  if (wnd != nullptr) wnd->ResetSelection(1, 1, 1);
  CQzActionBase::CancelAction(wnd);
}
