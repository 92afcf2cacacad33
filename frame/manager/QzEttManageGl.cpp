// The OpenGL side of the view records of CQzEttManage: the nested context
// bracket and the conversions between model points and window pixels.
#include "frame/manager/QzEttManage.h"

#include <cmath>

#include "geometry/Rounding.h"
#include "platform/gl/OpenGL.h"
#include "platform/win/Input.h"
#include "platform/win/Window.h"

namespace {

struct GlView {
  GLint viewport[4];
  GLdouble modelView[16];
  GLdouble projection[16];

  GlView() {
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
  }
};

}  // namespace

void CQzEttManage::OpenGLRenderStart(LONG view, int skip) {
  if (skip != 0) return;
  _3DVIEW_OPTION_* r = ViewRecord(view);
  if (r == nullptr) return;
  if (m_hCurDC != nullptr && m_hCurDC != r->m_hDC) {
    wglMakeCurrent(m_hCurDC, nullptr);
    wglMakeCurrent(r->m_hDC, r->m_hRC);
    m_hCurDC = r->m_hDC;
    ++r->m_nGLCount;
    return;
  }
  if (++r->m_nGLCount <= 1) {
    wglMakeCurrent(r->m_hDC, r->m_hRC);
    m_hCurDC = r->m_hDC;
  }
}

void CQzEttManage::OpenGLRenderEnd(LONG view, int skip) {
  if (skip != 0) return;
  _3DVIEW_OPTION_* r = ViewRecord(view);
  if (r == nullptr) return;
  if (r->m_nGLCount-- <= 1) wglMakeCurrent(r->m_hDC, nullptr);
}

CPoint CQzEttManage::ExtToClient(CVector point, LONG) const {
  const GlView gl;
  GLdouble x = 0.0, y = 0.0, z = 0.0;
  gluProject(point.x, point.y, point.z, gl.modelView, gl.projection, gl.viewport, &x, &y, &z);
  // Points far off screen project beyond the int range: convert as the x86
  // conversion does rather than with undefined behaviour.
  return CPoint(qz::TruncToInt32(x), qz::TruncToInt32(gl.viewport[3] - std::trunc(y)));
}

CVector CQzEttManage::ClientToExt(CPoint pixel, LONG depth, LONG) const {
  const GlView gl;
  CVector p;
  // In doubles: ExtToClient gives INT_MIN for points far off screen, which
  // the int subtraction would overflow.
  gluUnProject(pixel.x, gl.viewport[3] - static_cast<GLdouble>(pixel.y), static_cast<GLdouble>(depth), gl.modelView,
               gl.projection, gl.viewport, &p.x, &p.y, &p.z);
  return p;
}

CVector CQzEttManage::GetNormalByDepth(HWND hwnd, LONG mode, LONG axis, LONG view) {
  if (mode == 0) return ChangeUCSApplyPosition(CVector(0.0, 0.0, 1.0), 1, 0, -1);
  if (mode == 1) {
    if (axis == 0) return ChangeUCSApplyPosition(CVector(0.0, 1.0, 0.0), 1, 0, -1);
    if (axis == 1) return ChangeUCSApplyPosition(CVector(1.0, 0.0, 0.0), 1, 0, -1);
    return CVector();
  }
  POINT cursor{};
  GetCursorPos(&cursor);
  ScreenToClient(hwnd, &cursor);
  const CPoint pixel(cursor.x, cursor.y);
  return (ClientToExt(pixel, 0, view) - ClientToExt(pixel, 1, view)).Unit();
}
