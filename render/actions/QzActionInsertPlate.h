// CQzActionInsertPlate: action 8, a plate, face or hole body from a closed
// outline. Steps 0 and 1 make plates, 2 and 3 faces, 4 and 5 hole bodies
// (the even step before the first point, the odd one after it).
#pragma once

#include "geometry/Vector.h"
#include "geometry/VectorArray.h"
#include "platform/win/WinTypes.h"
#include "render/actions/QzActionBase.h"

class CQzEntityObj;

class CQzActionInsertPlate : public CQzActionBase {
 public:
  CQzActionInsertPlate();

  void RenderAfterSwap(CQzRenderWnd* wnd) override;
  void InitAction(CQzRenderWnd* wnd) override;
  void OnLButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  void OnRButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  void OnMouseMove(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  void OnMButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  void OnMButtonUp(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  void OnMouseWheel(CQzRenderWnd* wnd, UINT flags, short delta, int x, int y) override;
  void OnRealTimeSelection(CQzRenderWnd* wnd) override;
  BOOL OnSetCursor(CQzRenderWnd* wnd) override;  // the default cursor
  BOOL TestAndSetFlag() override;                // no context menu

  CVectorArray m_arrPoint;   // the outline so far, model coordinates
  double m_dThickness;       // 0.01
  double m_dDepth;           // 1.0, the hole body's length along the outline normal
  LONG m_nOffsetMode;        // 1
  double m_dWorkElevation;   // 0.0, model height of the working plane
  DWORD m_nHostHandle;       // the entity the new plate or body cuts; 0 none
  HCURSOR m_hCursor1;        // cursor 17004, loaded but not shown
  HCURSOR m_hCursor2;        // cursor 17005

 private:
  void DrawOutline(CQzRenderWnd* wnd) const;
  void AttachToHost(CQzRenderWnd* wnd, CQzEntityObj* hole) const;
};
