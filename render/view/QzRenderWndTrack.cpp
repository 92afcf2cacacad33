// The rubber bands and the working-plane marker drawn over the picture, and
// the two point constructions that keep a picked point on a line.
#include "frame/entity/QzEntityObj.h"
#include "geometry/SpaceLines.h"
#include "platform/gl/OpenGL.h"
#include "render/view/FrontBufferOverlay.h"
#include "render/view/QzRenderWnd.h"

namespace {

// Both bands invert what they cross: drawing twice restores the pixels.
const CVector kWhite(1.0, 1.0, 1.0);

void Vertex(const CVector& p) { glVertex3d(p.x, p.y, p.z); }

}  // namespace

void CQzRenderWnd::SetRCZoomWindow(CPoint p) { m_rcZoomWindow = CRect(p.x, p.y, p.x, p.y); }

void CQzRenderWnd::DrawZoomWindowOnDC(int, int, int diagonals) {
  const CRect& r = m_rcZoomWindow;
  const CVector corner[4] = {ClientToExt(CPoint(r.left, r.bottom), 0), ClientToExt(CPoint(r.right, r.bottom), 0),
                             ClientToExt(CPoint(r.right, r.top), 0), ClientToExt(CPoint(r.left, r.top), 0)};
  qz::FrontBufferOverlay overlay(1.0, kWhite, GL_INVERT);
  // Dragged up or to the left: a crossing window, shown dashed.
  const bool dashed = r.bottom < r.top || r.right < r.left;
  GLint savedPattern = 0xFFFF;
  GLint savedFactor = 1;
  if (dashed) {
    glEnable(GL_LINE_STIPPLE);
    glGetIntegerv(GL_LINE_STIPPLE_PATTERN, &savedPattern);
    glGetIntegerv(GL_LINE_STIPPLE_REPEAT, &savedFactor);
    glLineStipple(1, 0xCCCC);
  }
  glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
  glBegin(GL_POLYGON);
  for (const CVector& c : corner) Vertex(c);
  glEnd();
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  if (diagonals != 0) {
    glBegin(GL_LINES);
    Vertex(corner[0]);
    Vertex(corner[2]);
    Vertex(corner[1]);
    Vertex(corner[3]);
    glEnd();
  }
  if (dashed) glLineStipple(savedFactor, static_cast<GLushort>(savedPattern));
}

void CQzRenderWnd::DrawZoomWindowLineOnDC(int) {
  const CVector a = ClientToExt(CPoint(m_rcZoomWindow.left, m_rcZoomWindow.top), 0);
  const CVector b = ClientToExt(CPoint(m_rcZoomWindow.right, m_rcZoomWindow.bottom), 0);
  qz::FrontBufferOverlay overlay(1.0, kWhite, GL_INVERT);
  glBegin(GL_LINES);
  Vertex(a);
  Vertex(b);
  glEnd();
}

void CQzRenderWnd::DrawPlanRectOnDC(CVector p) {
  const CVector x = ChangeUCSApplyPosition(CVector(1, 0, 0), 1, 0);
  const CVector y = ChangeUCSApplyPosition(CVector(0, 1, 0), 1, 0);
  const CVector z = ChangeUCSApplyPosition(CVector(0, 0, 1), 1, 0);
  CVector u, v;  // the marker's first and second axis; zero for another mode
  switch (m_nVHDraw) {
    case 1: u = x, v = y; break;
    case 2: u = x, v = z; break;
    case 3: u = y, v = z; break;
    default: break;
  }
  // Another mode leaves every point at the origin, as the drawing expects.
  const bool onPlane = !u.IsZero();
  auto at = [&](double a, double b) { return onPlane ? p + u * a + v * b : CVector(); };
  glDisable(GL_LINE_SMOOTH);
  glPushAttrib(GL_LINE_BIT);
  glLineWidth(2.0f);
  glColor3d(1.0, 0.0, 0.0);
  glDisable(GL_DEPTH_TEST);
  glDrawBuffer(GL_FRONT);
  glBegin(GL_LINE_LOOP);
  Vertex(at(-0.2, -0.2));
  Vertex(at(0.2, -0.2));
  Vertex(at(0.2, 0.2));
  Vertex(at(-0.2, 0.2));
  glEnd();
  // A mark across the middle of each side, along the axis that crosses it.
  glBegin(GL_LINES);
  Vertex(at(0.0, -0.3));
  Vertex(at(0.0, -0.1));
  Vertex(at(0.1, 0.0));
  Vertex(at(0.3, 0.0));
  Vertex(at(0.0, 0.1));
  Vertex(at(0.0, 0.3));
  Vertex(at(-0.3, 0.0));
  Vertex(at(-0.1, 0.0));
  glEnd();
  glEnable(GL_DEPTH_TEST);
  glDrawBuffer(GL_BACK);
  glEnable(GL_LINE_SMOOTH);
  glPopAttrib();
  glFinish();
}

CVector CQzRenderWnd::GetVHNearPoint(CPoint cursor, LONG plane) {
  const CVector x = ChangeUCSApplyPosition(CVector(1, 0, 0), 1, 0);
  const CVector y = ChangeUCSApplyPosition(CVector(0, 1, 0), 1, 0);
  const CVector z = ChangeUCSApplyPosition(CVector(0, 0, 1), 1, 0);
  CVector normal, first, second;
  switch (plane) {
    case 1: normal = z, first = x, second = y; break;
    case 2: normal = y, first = x, second = z; break;
    case 3: normal = x, first = y, second = z; break;
    default: return CVector();
  }
  const CVector n = ClientToExt(cursor, 0);
  const CVector f = ClientToExt(cursor, 1);
  const CVector ray = (n - f).Unit();
  CVector c;
  GetCrossLineToPlane(m_vBasePoint, normal, n, ray, &c);
  // The foot on each axis line: the line crossed with the plane through c
  // perpendicular to it.
  CVector foot1 = m_vBasePoint;
  CVector foot2 = m_vBasePoint;
  GetCrossLineToPlane(c, first, m_vBasePoint, first, &foot1);
  GetCrossLineToPlane(c, second, m_vBasePoint, second, &foot2);
  return (foot1 - m_vBasePoint).GetLength() > (foot2 - m_vBasePoint).GetLength() ? foot1 : foot2;
}

CVector CQzRenderWnd::GetDirectionPoint(CPoint cursor, CVector base, CVector towards) {
  const CVector d = (towards - base).Unit();
  const bool vertical = CQzEntityObj::EQUAL_Vec(d, CVector(0, 0, 1), 0.01) ||
                        CQzEntityObj::EQUAL_Vec(d, CVector(0, 0, -1), 0.01);
  const CVector up = vertical ? CVector(1, 0, 0) : CVector(0, 0, 1);
  const CVector n = ClientToExt(cursor, 0);
  const CVector f = ClientToExt(cursor, 1);
  // The plane that holds the line and the up direction; a ray parallel to
  // it leaves c at the origin.
  CVector c;
  GetCrossLineToPlane(base, d.Cross(up), n, (n - f).Unit(), &c);
  return GetPerpendicularFoot(c, base, d);
}
