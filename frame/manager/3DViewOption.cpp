/*
 * Keeps the state of one 3D view. Construction and ResetForNextView give the depth and view
 * settings the same first values, while SetUCS and ResetUCS switch the user frame that
 * ChangeUCSApplyPosition converts through. Serialize writes one full layout and reads shorter ones
 * by version.
 */
#include "frame/manager/3DViewOption.h"

#include "geometry/LocalFrame.h"

QZ_3DVIEW_OPTION::QZ_3DVIEW_OPTION(CQzEttManage* pManage)
    : m_pRenderWnd(nullptr),
      m_nGLCount(0),
      m_hDC(nullptr),
      m_hRC(nullptr),
      m_nDepthState(2),
      m_nDepthMode(0),
      m_dDepth1(0.0),
      m_dDepth2(1.0),
      m_dDepth3(1.0),
      m_nDepthValue(0),
      m_nViewSetting1(1),
      m_nViewSetting2(0),
      m_nDepthParam1(-1),
      m_nDepthParam2(0),
      m_bUCS(FALSE),
      m_vUCSOrigin(0.0, 0.0, 0.0),
      m_vUCSAxisX(1.0, 0.0, 0.0),
      m_vUCSAxisY(0.0, 1.0, 0.0),
      m_pTess(nullptr),
      m_rangeModel(pManage),
      m_rangeZoom(pManage) {}

// The context handles are only set to null, not released here, and m_pTess keeps its value.
void QZ_3DVIEW_OPTION::ResetForNextView() {
  m_nViewSetting1 = 1;
  m_nViewSetting2 = 0;
  m_nDepthState = 2;
  m_nDepthMode = 0;
  m_dDepth1 = 0.0;
  m_dDepth2 = 1.0;
  m_dDepth3 = 1.0;
  m_nDepthValue = 0;
  m_nDepthParam1 = -1;
  m_nDepthParam2 = 0;
  m_pRenderWnd = nullptr;
  m_nGLCount = 0;
  m_hDC = nullptr;
  m_hRC = nullptr;
}

void QZ_3DVIEW_OPTION::SetUCS(const CVector& origin, const CVector& axisX, const CVector& axisY) {
  m_vUCSOrigin = origin;
  m_vUCSAxisX = axisX;
  m_vUCSAxisY = axisY;
  m_bUCS = TRUE;
}

void QZ_3DVIEW_OPTION::ResetUCS() {
  // The origin and axes keep their last values and are still stored; the cleared flag alone stops
  // their use.
  m_bUCS = FALSE;
  m_nDepthState = 2;
}

CVector QZ_3DVIEW_OPTION::ChangeUCSApplyPosition(CVector v, int fromUCS, int usePosition) const {
  if (!m_bUCS) return v;
  const CVector zero(0.0, 0.0, 0.0);
  // With origin (10, 0, 0) and unturned axes, user point (1, 2, 0) becomes model point (11, 2, 0);
  // with usePosition 0 it stays (1, 2, 0).
  const CVector origin = usePosition != 0 ? m_vUCSOrigin : zero;
  const CVector modelX(1.0, 0.0, 0.0);
  const CVector modelY(0.0, 1.0, 0.0);
  if (fromUCS != 0) {
    RepositPoint(v, zero, origin, modelX, m_vUCSAxisX, modelY, m_vUCSAxisY);
  } else {
    RepositPoint(v, origin, zero, m_vUCSAxisX, modelX, m_vUCSAxisY, modelY);
  }
  return v;
}

void QZ_3DVIEW_OPTION::Serialize(CArchive& ar, int version) {
  if (ar.IsStoring()) {
    ar << m_sName << m_nDepthState << m_nDepthMode << m_dDepth1 << m_dDepth2 << m_dDepth3;
    ar << m_nDepthValue << m_nViewSetting1 << m_nViewSetting2 << m_nDepthParam1 << m_nDepthParam2;
    ar << m_rangeModel.m_vMin << m_rangeModel.m_vMax << m_rangeZoom.m_vMin << m_rangeZoom.m_vMax;
    ar << m_bUCS << m_vUCSOrigin << m_vUCSAxisX << m_vUCSAxisY;
    return;
  }
  // Each test must stay at its place in the stored order, or later fields are read from the wrong
  // bytes. Version 4, for example, has the name and the user frame but neither m_nViewSetting2 nor
  // the two depth parameters.
  if (version > 1) ar >> m_sName;
  ar >> m_nDepthState >> m_nDepthMode >> m_dDepth1 >> m_dDepth2 >> m_dDepth3;
  ar >> m_nDepthValue >> m_nViewSetting1;
  if (version > 8) ar >> m_nViewSetting2;
  if (version > 4) ar >> m_nDepthParam1 >> m_nDepthParam2;
  ar >> m_rangeModel.m_vMin >> m_rangeModel.m_vMax >> m_rangeZoom.m_vMin >> m_rangeZoom.m_vMax;
  if (version > 2) ar >> m_bUCS >> m_vUCSOrigin >> m_vUCSAxisX >> m_vUCSAxisY;
}
