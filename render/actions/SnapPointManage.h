// CSnapPointManage: the grips of the selected entities, owned by the select
// action (action 0), which calls it only while the model's grip option (32)
// is on; CSnapPointData: the grip points of one entity of one kind.
#pragma once

#include <vector>

#include "geometry/Vector.h"
#include "platform/afx/Point.h"
#include "platform/win/WinTypes.h"

class CQzEntityObj;
class CQzRenderWnd;

// Deferred: the grip points of one entity and their filling, completed by issue 62.
class CSnapPointData {
 public:
  CQzEntityObj* m_pEtt = nullptr;
  BYTE m_nKind = 0;
  std::vector<CVector> m_arrPoint;
};

// Deferred: building, drawing, dragging and the grip dialogs (neutral bodies: no grip is ever hit), completed by issue 62.
class CSnapPointManage {
 public:
  CSnapPointManage() = default;
  virtual ~CSnapPointManage() = default;
  CSnapPointManage(const CSnapPointManage&) = delete;
  CSnapPointManage& operator=(const CSnapPointManage&) = delete;

  // Rebuilds the grip sets of the selection: 0 when more than 10 objects are
  // selected, else 1.
  virtual int OnChangeSelectedMember(CQzRenderWnd* wnd);
  virtual void RenderPre(CQzRenderWnd* wnd);
  virtual void RenderPost(CQzRenderWnd* wnd);
  // 0 when the grips took the click, 1 when no grip was hit.
  virtual int OnLButtonDown(CQzRenderWnd* wnd, UINT flags, CPoint point);
  virtual int OnMouseMove(CQzRenderWnd* wnd, UINT flags, CPoint point);
  // 1 when a grip dialog was handled.
  virtual int OnLButtonDblClk(CQzRenderWnd* wnd, UINT flags, CPoint point);
  virtual int OnMouseWheel(CQzRenderWnd* wnd, UINT flags, short delta, CPoint point);
  // Removes every grip set.
  virtual void RemoveAllSnapData();

  std::vector<CSnapPointData> m_arrSnapData;  // the grip sets
  CPoint m_ptLast;                            // the rubber band's free end while dragging
  int m_bDragging = 0;                        // 1 between a grip's first click and the click that ends the move
};
