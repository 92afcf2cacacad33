// CQzActionInsertDimension: action 11, a dimension by a start, an end and a
// position point.
#pragma once

#include "platform/afx/PtrArray.h"
#include "render/actions/QzActionBase.h"

class CQzActionInsertDimension : public CQzActionBase {
 public:
  CQzActionInsertDimension();
  ~CQzActionInsertDimension() override;

  void RenderAfterSwap(CQzRenderWnd* wnd) override;  // empty
  void InitAction(CQzRenderWnd* wnd) override;
  void OnLButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  void OnMouseMove(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  void OnMButtonDown(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  void OnMButtonUp(CQzRenderWnd* wnd, UINT flags, int x, int y) override;
  void OnRealTimeSelection(CQzRenderWnd* wnd) override;
  BOOL OnSetCursor(CQzRenderWnd* wnd) override;  // the default cursor

  void RemoveAllPoints();

  CPtrArray m_arrPoint;  // heap CVector, view coordinates, in picking order; owned

 private:
  void MakeDimension(CQzRenderWnd* wnd);
};
