// CQzActionInsertLinkNode: action 26, link nodes placed one by one and the
// polylines that join them (kept for the host). Step 0: no polyline under
// way; step 1: a polyline under way.
#pragma once

#include <vector>

#include "geometry/VectorArray.h"
#include "platform/afx/DWordArray.h"
#include "platform/win/WinTypes.h"
#include "render/actions/QzActionBase.h"

class CQzActionInsertLinkNode : public CQzActionBase {
 public:
  CQzActionInsertLinkNode();

  void RenderAfterSwap(CQzRenderWnd* wnd) override;
  void InitAction(CQzRenderWnd* wnd) override;
  void OnLButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  void OnRButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  void OnMouseMove(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  void OnRealTimeSelection(CQzRenderWnd* wnd) override;
  BOOL OnSetCursor(CQzRenderWnd* wnd) override;
  void OnKeyDown(CQzRenderWnd* wnd, UINT key, UINT repeat, UINT flags) override;
  void CancelAction(CQzRenderWnd* wnd) override;

  // "C": the last made node and the polyline's last point go, with a delete
  // undo step, when two nodes were made and the polyline has two points.
  void RemoveLastNode(CQzRenderWnd* wnd);

  HCURSOR m_hCursor;                      // cursor 17016
  CVectorArray m_arrPoint;                // the polyline under way, model coordinates
  std::vector<CVectorArray> m_arrFinished;  // every closed polyline, oldest first
  // The nodes this action made since InitAction, by handle: an undo may
  // take one out of the model between two events.
  CDWordArray m_arrNodeHandle;
  double m_dWorkElevation;                // 0.0

 private:
  void DrawPolyline(CQzRenderWnd* wnd, const CVectorArray& points) const;
  void AddNode(CQzRenderWnd* wnd, const CVector& at);
};
