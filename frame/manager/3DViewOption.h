// QZ_3DVIEW_OPTION: one of the model's four view records (the model
// container's _3DVIEW_OPTION_): the view that owns it, its OpenGL contexts,
// its member-depth settings, its user coordinate system and its two
// bounding ranges.
//
// A record is in use while m_pRenderWnd is set. The render window fills the
// window and context fields; none of them is stored.
#pragma once

#include "frame/entity/CubeRange.h"
#include "geometry/Vector.h"
#include "platform/afx/Archive.h"
#include "platform/afx/String.h"
#include "platform/win/WinTypes.h"

class CQzEttManage;
struct GLUtesselator;

struct QZ_3DVIEW_OPTION {
  // The two ranges are bound to the model (null: a record without one).
  explicit QZ_3DVIEW_OPTION(CQzEttManage* pManage = nullptr);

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

  // The record as the model document of the given version holds it (the
  // file's names for the fields in brackets): name (from version 2), view
  // kind [m_nDepthState], view type [m_nDepthMode], the three view reals
  // [m_dDepth1 to 3], view integers 1 and 2 [m_nDepthValue,
  // m_nViewSetting1], integer 3 (from version 9) [m_nViewSetting2],
  // integers 4 and 5 (from version 5) [m_nDepthParam1, m_nDepthParam2], the
  // corners of the model range and of the second range [m_rangeZoom], then
  // (from version 3) the user coordinate system. Window, contexts and
  // nesting count are never stored; a field that the version lacks keeps
  // its value. Storing always writes the whole record.
  void Serialize(CArchive& ar, int version);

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
  CCubeRange m_rangeModel;  // bounding box of what the view shows
  CCubeRange m_rangeZoom;   // the range the view is zoomed to
};
