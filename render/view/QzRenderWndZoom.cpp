// CQzRenderWnd's navigation: the zoom stack, zooming by a rectangle, a
// ratio, the wheel about the cursor and to entities, fitting the model,
// the rotation pivot of the selection, the trackball drag, the arrow-key
// walk and the view rotation by pixel deltas.
#include <cmath>

#include "frame/entity/CubeRange.h"
#include "frame/entity/QzEntityObj.h"
#include "frame/manager/QzEttManage.h"
#include "platform/afx/MapEntries.h"
#include "platform/gl/OpenGL.h"
#include "platform/win/Clock.h"
#include "platform/win/Input.h"
#include "platform/win/Window.h"
#include "render/view/QzMatrix.h"
#include "render/view/QzRenderWnd.h"

namespace {

const double kRadiansPerDegree = 0.017453292519943295;
const double kWheelStepShare = 0.08333333333333333;
const DWORD kOverviewPause = 200;  // ms the user sees the whole model before the zoom to the entities

bool KeyDown(int key) { return (GetKeyState(key) & 0x8000) != 0; }

// The angle brought into [0, 360].
double WrapDegrees(double a) {
  while (a < 0.0) a += 360.0;
  while (a > 360.0) a -= 360.00000001;
  return a;
}

// v turned by angle (radians) about the unit axis through the origin.
CVector TurnAbout(const CVector& v, const CVector& axis, double angle) {
  const CVector a = axis * v.Dot(axis);
  const CVector q = v - a;
  return a + q * std::cos(angle) + axis.Cross(q) * std::sin(angle);
}

}  // namespace

void CQzRenderWnd::PushZoomStack() {
  if (m_arrZoomStack.size() < static_cast<size_t>(ZOOM_STACK_SIZE)) m_arrZoomStack.resize(ZOOM_STACK_SIZE);
  std::array<double, ZOOM_ENTRY_SIZE>& entry = m_arrZoomStack[static_cast<size_t>(m_nZoomStackPos)];
  entry = {m_dRotateX,          m_dRotateY,          m_dRotateZ,          m_dOrthoLeft,        m_dOrthoTop,
           m_dOrthoRight,       m_dOrthoBottom,      m_cubeClip.m_vMin.x, m_cubeClip.m_vMin.y, m_cubeClip.m_vMin.z,
           m_cubeClip.m_vMax.x, m_cubeClip.m_vMax.y, m_cubeClip.m_vMax.z};
  m_nZoomStackPos = (m_nZoomStackPos + 1) % ZOOM_STACK_SIZE;
  if (m_nZoomStackPos == m_nZoomStackCount) m_nZoomStackCount = (m_nZoomStackCount + 1) % ZOOM_STACK_SIZE;
}

void CQzRenderWnd::PopZoomStack() {
  if (!CanPopZoom() || m_arrZoomStack.size() < static_cast<size_t>(ZOOM_STACK_SIZE)) return;
  m_nZoomStackPos = (m_nZoomStackPos + ZOOM_STACK_SIZE - 1) % ZOOM_STACK_SIZE;
  const std::array<double, ZOOM_ENTRY_SIZE>& e = m_arrZoomStack[static_cast<size_t>(m_nZoomStackPos)];
  m_dRotateX = e[0];
  m_dRotateY = e[1];
  m_dRotateZ = e[2];
  m_dOrthoLeft = e[3];
  m_dOrthoTop = e[4];
  m_dOrthoRight = e[5];
  m_dOrthoBottom = e[6];
  m_cubeClip.m_vMin = CVector(e[7], e[8], e[9]);
  m_cubeClip.m_vMax = CVector(e[10], e[11], e[12]);
  SetClippingVolume(0);
  InvalidateWnd();
}

// The head is m_nZoomStackPos, the tail m_nZoomStackCount.
BOOL CQzRenderWnd::CanPopZoom() const { return m_nZoomStackPos != m_nZoomStackCount ? TRUE : FALSE; }

void CQzRenderWnd::Zoom(const CRect& r) {
  const long steps = m_pManage != nullptr ? m_pManage->m_nZoomMargin : 1;
  CalcClippingVolume(r.left, r.right, m_nClientHeight - r.bottom, m_nClientHeight - r.top, 1.0, 1, steps);
  InvalidateWnd();
}

void CQzRenderWnd::ZoomRatio(double ratio) {
  double c = 1.0 - ratio;
  if (c < 0.7) c = 0.7;
  const double cx = (m_dOrthoLeft + m_dOrthoRight) / 2.0;
  const double cy = (m_dOrthoTop + m_dOrthoBottom) / 2.0;
  m_dOrthoLeft = cx + (m_dOrthoLeft - cx) * c;
  m_dOrthoRight = cx + (m_dOrthoRight - cx) * c;
  m_dOrthoTop = cy + (m_dOrthoTop - cy) * c;
  m_dOrthoBottom = cy + (m_dOrthoBottom - cy) * c;
  const double width = m_dOrthoRight - m_dOrthoLeft;
  if (std::fabs(static_cast<double>(m_nClientWidth)) > 1e-10) m_dPixelLength = width / m_nClientWidth;
  if (std::fabs(width) < 1e-10) m_dPixelLength = 1.0;
  SetClippingVolume(0);
}

void CQzRenderWnd::ZoomIn(double ratio) {
  OpenGLRenderStart();
  ZoomRatio(ratio);
  OpenGLRenderEnd();
  InvalidateWnd();
}

void CQzRenderWnd::ZoomOut(double ratio) {
  OpenGLRenderStart();
  ZoomRatio(-ratio);
  OpenGLRenderEnd();
  InvalidateWnd();
}

BOOL CQzRenderWnd::ZoomPlusNegaExtOnBasePoint(int zoomIn, CPoint& screenPoint, int, double f) {
  const bool shift = KeyDown(VK_SHIFT);
  const bool ctrl = KeyDown(VK_CONTROL);
  double m = 1.0;
  if (shift && ctrl) {
    f *= 0.25;
    m = 0.0625;
  } else if (shift) {
    f *= 2.0;
    m = 4.0;
  } else if (ctrl) {
    f *= 0.5;
    m = 0.25;
  }
  PushZoomStack();
  CRect c(0, 0, m_nClientWidth, m_nClientHeight);
  if (m_hWnd != nullptr) GetClientRect(m_hWnd, &c);
  CPoint p = screenPoint;
  if (m_hWnd != nullptr) ScreenToClient(m_hWnd, &p);
  if (m_nViewType == VIEW_PARALLEL) {
    const double sign = zoomIn != 0 ? 1.0 : -1.0;
    const double dl = p.x * f * sign;
    const double dt = p.y * f * sign;
    const double dr = (c.right - p.x - c.left) * f * sign;
    const double db = (c.bottom - c.top - p.y) * f * sign;
    CRect r(static_cast<int>(c.left + dl), static_cast<int>(c.top + dt), static_cast<int>(c.right - dr),
            static_cast<int>(c.bottom - db));
    r.NormalizeRect();
    CalcClippingVolume(r.left, r.right, m_nClientHeight - r.bottom, m_nClientHeight - r.top, 1.0, 0, 1);
  } else {
    const CVector p1 = ClientToExt(p, 0);
    const CVector p2 = ClientToExt(CPoint(c.Width() / 2, c.Height() / 2), 0);
    const double diagonal = (m_cubeClip.m_vMax - m_cubeClip.m_vMin).GetLength();
    const double s = zoomIn != 0 ? 1.0 : -1.0;
    const CVector step = (p1 - p2) / (f * m_dViewScale) / (diagonal * kWheelStepShare / m) * s;
    const CVector target = m_cubeClip.GetCenter() * m_dViewScale;
    m_vViewDir = (target - m_vEyePos).Unit();
    // The eye would pass the target: the camera stays.
    if (!(zoomIn != 0 && f > (target - m_vEyePos).GetLength())) {
      m_vViewTrans += step;
      m_vEyePos += m_vViewDir * (f * s);
    }
    SetClippingVolume(0);
  }
  InvalidateWnd();
  return TRUE;
}

void CQzRenderWnd::FitArea(int avoidJoints, long view, int removeLists, int rangeSelectedOnly, int rangeDepthFilter,
                           int listsSelectedOnly, int selectAll) {
  if (m_bFitArea != 0) return;
  m_bFitArea = 1;
  if (m_pManage != nullptr) {
    OpenGLRenderStart();
    if (selectAll != 0 && m_nViewIndex >= 0) {
      for (auto [key, value] : qz::Entries(m_pManage->m_mapEtt)) {
        auto* e = static_cast<CQzEntityObj*>(value);
        if (e->IsCreateCallList(m_nViewIndex)) e->SetSelection(TRUE);
      }
    }
    if (removeLists != 0) RemoveAllDataCallList(view);
    m_pManage->ResetBoundRange(view, selectAll != 0 || rangeSelectedOnly != 0 ? 1 : 0, rangeDepthFilter);
    const int selectedOnly = selectAll != 0 || listsSelectedOnly != 0 ? 1 : 0;
    if (avoidJoints != 0) {
      CreateAllDataCallListAvoidJoint(view, selectedOnly);
    } else {
      CreateAllDataCallList(0, view, selectedOnly);
    }
    OpenGLRenderEnd();
  }
  ResetSelection(1, 1, 1);
  ZoomAll(1);
  m_bFitArea = 0;
}

void CQzRenderWnd::ZoomAndGoSelectedMember(CPtrArray* entities, int, int zoomAllFirst) {
  if (m_pManage == nullptr) return;
  if (entities == nullptr && m_pManage->m_mapSelection.GetCount() == 0) return;
  CCubeRange range(m_pManage);
  if (entities != nullptr) {
    for (INT_PTR i = 0; i < entities->GetSize(); ++i) {
      if (auto* e = static_cast<CQzEntityObj*>(entities->GetAt(i))) e->GetRange(range);
    }
  } else {
    for (auto [key, value] : qz::Entries(m_pManage->m_mapSelection)) static_cast<CQzEntityObj*>(key)->GetRange(range);
  }
  if (zoomAllFirst != 0) {
    ZoomAll(m_pManage->m_nZoomMargin);
    Sleep(kOverviewPause);
  }
  OpenGLRenderStart();
  const CVector c = m_pManage->GetcbCenterVector(m_nViewIndex);
  const CPoint a = ExtToClient(range.m_vMin - c);
  const CPoint b = ExtToClient(range.m_vMax - c);
  CRect r(a, b);
  r.NormalizeRect();
  r.InflateRect(5, 5);
  Zoom(r);
  OpenGLRenderEnd();
}

void CQzRenderWnd::ZooInOfSelection(int on) {
  if (m_pManage == nullptr) return;
  OpenGLRenderStart();
  const CVector centre = m_pManage->GetcbCenterVector(m_nViewIndex);
  if (on == 0) {
    m_bPivot = 0;
    if (m_nViewType == VIEW_PARALLEL) {
      const CPoint a = ExtToClient(m_vPivot - centre);
      const CPoint b = ExtToClient(m_cubeClip.GetCenter());
      Move(b.x - a.x, b.y - a.y);
    }
    InvalidateWnd();
  } else if (m_pManage->m_mapSelection.GetCount() > 0) {
    PushZoomStack();
    CCubeRange range(m_pManage);
    for (auto [key, value] : qz::Entries(m_pManage->m_mapSelection)) static_cast<CQzEntityObj*>(key)->GetRange(range);
    if (!(range.m_vMin == range.m_vMax)) {
      m_vPivot = range.GetCenter();
      m_bPivot = 1;
      const CPoint a = ExtToClient(m_vPivot - centre);
      const CPoint b = ExtToClient(m_cubeClip.GetCenter());
      Move(a.x - b.x, a.y - b.y);
      InvalidateWnd();
    }
  }
  OpenGLRenderEnd();
}

void CQzRenderWnd::TrackBallRotate(int x1, int y1, int x2, int y2) {
  if (m_nViewType == VIEW_PERSPECTIVE) {
    Rotate(x2 - x1, y2 - y1, 0);
    return;
  }
  CRect client(0, 0, m_nClientWidth, m_nClientHeight);
  if (m_hWnd != nullptr) GetClientRect(m_hWnd, &client);
  const double w = client.Width() > 0 ? client.Width() : 1.0;
  const double h = client.Height() > 0 ? client.Height() : 1.0;
  m_TrackBall.Rotate(2.0 * x1 / w - 1.0, 1.0 - 2.0 * y1 / h, 2.0 * x2 / w - 1.0, 1.0 - 2.0 * y2 / h);
  if (m_TrackBall.m_nAxisIndex >= 0 && m_TrackBall.m_nAxisIndex <= 2) {
    CQzMatrix m;
    m_TrackBall.getValue(m);
    for (int i = 0; i < 3; ++i) m_TrackBall.m_vAxis[i] = CVector(m[i][0], m[i][1], m[i][2]);
  }
}

void CQzRenderWnd::MovePerspectivePos(UINT key) {
  OpenGLRenderStart();
  const bool shift = KeyDown(VK_SHIFT);
  const bool ctrl = KeyDown(VK_CONTROL);
  if (m_nViewType != VIEW_PERSPECTIVE) {
    switch (key) {
      case VK_LEFT:
        if (shift) {
          Move(5, 0);
        } else {
          m_dRotateZ += 1.0;
        }
        break;
      case VK_RIGHT:
        if (shift) {
          Move(-5, 0);
        } else {
          m_dRotateZ -= 1.0;
        }
        break;
      case VK_UP:
        if (shift) {
          Move(0, -5);
        } else if (ctrl) {
          ZoomIn(0.05);
        } else {
          m_dRotateX -= 1.0;
        }
        break;
      case VK_DOWN:
        if (shift) {
          Move(0, 5);
        } else if (ctrl) {
          ZoomIn(-0.05);
        } else {
          m_dRotateX += 1.0;
        }
        break;
      default:
        break;
    }
  } else {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const double a = std::sqrt(m_dPixelLength / m_dDepthRange) * 12.0 * 5.0 * kRadiansPerDegree;
    // The view direction is turned as a direction, about axes through the
    // origin, so the walk does not veer with the eye's distance from it.
    CVector dir = m_vViewDir;
    if (key == VK_LEFT) dir = TurnAbout(dir, CVector(0.0, 0.0, 1.0), a);
    if (key == VK_RIGHT) dir = TurnAbout(dir, CVector(0.0, 0.0, 1.0), -a);
    if ((key == VK_UP || key == VK_DOWN) && ctrl) {
      dir = TurnAbout(dir, CVector(1.0, 1.0, 0.0).Unit(), key == VK_UP ? a : -a);
    } else if (key == VK_UP || key == VK_DOWN) {
      const double step = (key == VK_UP ? 0.05 : -0.05) * (shift ? 0.25 : 1.0);
      m_vEyePos += dir.Unit() * step;
    }
    m_vViewDir = dir;
    const CVector target = m_vEyePos + dir;
    const double aspect = m_nClientHeight != 0 ? static_cast<double>(m_nClientWidth) / m_nClientHeight : 1.0;
    gluPerspective(m_dFovy, aspect, 0.001, 100.0 * m_dSkyRadius + m_dDepthRange + m_vEyePos.GetLength());
    gluLookAt(m_vEyePos.x, m_vEyePos.y, m_vEyePos.z, target.x, target.y, target.z, 0.0, 0.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
  }
  OpenGLRenderEnd();
  InvalidateWnd();
}

void CQzRenderWnd::Rotate(double dz, double dx, double) {
  if (GetCurViewKind() != 2) return;
  const double k = KeyDown(VK_CONTROL) ? 8.0 : 4.0;
  const double root = std::sqrt(m_dPixelLength / m_dDepthRange);
  if (m_nViewType == VIEW_PARALLEL) {
    const double f = k * root;
    m_dRotateX = WrapDegrees(m_dRotateX + f * dx);
    m_dRotateZ = WrapDegrees(m_dRotateZ + f * dz);
    return;
  }
  const double f = 3.0 * k * root;
  const CVector c = m_cubeClip.GetCenter() * m_dViewScale;
  CVector eye = c + TurnAbout(m_vEyePos - c, CVector(0.0, 0.0, 1.0), -f * dz * kRadiansPerDegree);
  const CVector u = (eye - c).Unit();
  const CVector horizontal = CVector(-u.y, u.x, 0.0).Unit();
  // Straight above or below the centre there is no horizontal axis.
  if (!horizontal.IsZero()) eye = c + TurnAbout(eye - c, horizontal, -f * dx * kRadiansPerDegree);
  m_vEyePos = eye;
  SetClippingVolume(0);
}
