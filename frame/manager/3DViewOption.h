// QZ_3DVIEW_OPTION: one of the model's four view records (the model
// container's _3DVIEW_OPTION_): the view that owns it, its OpenGL contexts,
// its member-depth settings, its user coordinate system and its two
// bounding ranges.
//
// A record is in use while m_pRenderWnd is set. The render window fills the
// window and context fields; none of them is stored.
#pragma once

#include "geometry/Vector.h"
#include "platform/afx/String.h"
#include "platform/win/WinTypes.h"

struct GLUtesselator;

struct QZ_3DVIEW_OPTION {
  QZ_3DVIEW_OPTION();

  // Frees the record for the next view: owner, nesting count and contexts
  // cleared, the depth and view settings back to their first values. The
  // name, the user coordinate system and the ranges stay.
  void ResetForNextView();

  // Switches the record to a user coordinate system (the vectors are kept as
  // given), or back to the model system; going back also turns the
  // member-depth display off.
  void SetUCS(const CVector& origin, const CVector& axisX, const CVector& axisY);
  void ResetUCS();

  // Without a user coordinate system v comes back unchanged. Otherwise v is
  // moved between the model frame and the user frame (origin, X axis, Y
  // axis): fromUCS set reads v as user coordinates and gives model
  // coordinates, fromUCS 0 gives the user coordinates of a model point.
  // usePosition 0 leaves the origin out, for directions.
  CVector ChangeUCSApplyPosition(CVector v, int fromUCS, int usePosition) const;

  void* m_pRenderWnd;  // the render window; null while the record is free
  int m_nGLCount;      // nesting count of the context bracket
  HDC m_hDC;
  HGLRC m_hRC;
  CString m_sName;
  // Member-depth display ("view kind"): 2 off; 0 tests with mode 2, any
  // other value with m_nDepthMode.
  int m_nDepthState;
  int m_nDepthMode;  // "view type"
  double m_dDepth1;
  double m_dDepth2;
  double m_dDepth3;
  int m_nDepthValue;
  int m_nViewSetting1;
  int m_nViewSetting2;
  int m_nDepthParam1;
  int m_nDepthParam2;
  BOOL m_bUCS;
  CVector m_vUCSOrigin;
  CVector m_vUCSAxisX;
  CVector m_vUCSAxisY;
  GLUtesselator* m_pTess;  // made and freed by the render window
};
