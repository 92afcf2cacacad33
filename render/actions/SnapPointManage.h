// CSnapPointManage: the grips of the selected entities, owned by the select
// action (action 0), which calls it only while the model's grip option (32)
// is on; CSnapPointData: the grip points of one entity of one kind.
//
// Grip kinds: 1 the plate corners (blue), 2 a member's start (red), 3 its
// end (green), 4 its middle, which moves the whole entity (magenta). A first
// click on grips picks every grip within reach and starts a drag; the second
// click's target (snapped, on the working plane, or typed) moves them.
#pragma once

#include <vector>

#include "geometry/LongArray.h"
#include "geometry/Vector.h"
#include "geometry/VectorArray.h"
#include "platform/afx/ByteArray.h"
#include "platform/afx/Point.h"
#include "platform/win/WinTypes.h"

class CQzEntityObj;
class CQzRenderWnd;

class CSnapPointData {
 public:
  CSnapPointData() = default;
  virtual ~CSnapPointData() = default;
  CSnapPointData(const CSnapPointData& other);
  CSnapPointData& operator=(const CSnapPointData& other);

  DWORD m_nHandle = 0xFFFFFFFF;  // the entity the grips belong to
  int m_nKind = 0;               // 1 to 4
  CVectorArray m_arrPoint;       // model coordinates
};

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

  // One grip of an entity (from and to in model coordinates); an entity that
  // has gone is skipped.
  void MoveElement(CQzRenderWnd* wnd, DWORD handle, BYTE kind, CVector from, CVector to);
  // Every picked grip, in one history group.
  void MoveElement(CQzRenderWnd* wnd, CVector from, CVector to);
  // The other end of the one picked member (view coordinates); pos otherwise.
  CVector GetOppositePos(CQzRenderWnd* wnd, CVector pos);
  // Takes queued messages msg of the window (any window for null) out of the queue.
  void RemoveWMMassage(CQzRenderWnd* wnd, UINT msg);

  std::vector<CSnapPointData> m_arrSnapData;  // the grip sets
  CPoint m_ptLast;                            // the rubber band's free end while dragging
  CLongArray m_arrPickHandle;                 // the entities of the grips the first click hit
  CByteArray m_arrPickKind;                   // their grip kinds
  int m_bDragging = 0;                        // 1 between a grip's first click and the click that ends the move
  int m_bCopyMode = 0;                        // Ctrl at the first click: a kind-4 move moves a new copy
  int m_bCutbackMode = 0;                     // the target lies on the member's axis: end grips change the cutback
  int m_bDialogShown = 0;                     // the last double click opened a grip dialog

 private:
  // The free end of the rubber band for the cursor at point.
  CPoint BandEnd(CQzRenderWnd* wnd, UINT flags, CPoint point);
  int SecondClick(CQzRenderWnd* wnd, UINT flags, CPoint point);
};
