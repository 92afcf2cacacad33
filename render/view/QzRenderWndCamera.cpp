// CQzRenderWnd's camera: the parallel and perspective projections, framing
// a box with its animation, the clip planes, the user coordinate system of
// the selection, the conversions and vector helpers, panning and zoom-all.
#include <algorithm>
#include <cmath>

#include "frame/entity/QzEntityObj.h"
#include "frame/manager/QzEttManage.h"
#include "frame/manager/QzTexture.h"
#include "frame/member/QzEttElement.h"
#include "frame/plate/QzEttPlate.h"
#include "platform/afx/MapEntries.h"
#include "platform/gl/OpenGL.h"
#include "render/view/QzRenderWnd.h"

namespace {

const double kDegreesPerRadian = 57.29577951308232;
// More entities than this are framed in one frame: every step renders the whole model.
const LONG kAnimatedEntityLimit = 10000;

// False only when both corners coincide; a flat or line-shaped box still counts as having extent.
bool HasExtent(const CCube& box) { return !(box.m_vMin == box.m_vMax); }

}  // namespace

// Keeps the centre and the scale, and lets the visible area grow or shrink. At 0.5 units per pixel
// an 800-pixel window spans 400 units; widened to 1000 pixels it spans 500 around the same centre.
// A size below one pixel is ignored, so the last usable window stays in force.
void CQzRenderWnd::SetSize(long cx, long cy) {
  if (cx < 1 || cy < 1) return;
  m_nClientWidth = static_cast<int>(cx);
  m_nClientHeight = static_cast<int>(cy);
  OpenGLRenderStart();
  glViewport(0, 0, m_nClientWidth, m_nClientHeight);
  const double p = m_dPixelLength;
  const double centreX = (m_dOrthoLeft + m_dOrthoRight) / 2.0;
  const double centreY = (m_dOrthoBottom + m_dOrthoTop) / 2.0;
  m_dOrthoLeft = centreX - cx * p / 2.0;
  m_dOrthoRight = centreX + cx * p / 2.0;
  m_dOrthoBottom = centreY - cy * p / 2.0;
  m_dOrthoTop = centreY + cy * p / 2.0;
  SetClippingVolume(0);
  OpenGLRenderEnd();
  InvalidateWnd();
}

// Loads the projection from the camera fields. A non-zero recompute also renews the depth range
// from m_cubeClip, so that box must be set first. The parallel branch returns with GL_MODELVIEW
// current, the perspective branch with GL_PROJECTION current.
void CQzRenderWnd::SetClippingVolume(int recompute) {
  const CVector c = m_cubeClip.GetCenter();
  const double d = (m_cubeClip.m_vMin - c).GetLength();
  const bool perspective = m_nViewType == VIEW_PERSPECTIVE;
  // d is half the box's diagonal, so the parallel range is the whole diagonal: a 6 by 8 by 0 box
  // gives d = 5 and a range of 10. A box shrunk to a point keeps the former range.
  if (recompute != 0 && d > 1e-10) m_dDepthRange = perspective ? 1000.0 : 2.0 * d;
  if (perspective) {
    // An empty clip volume would make the scale infinite and every later
    // eye and target NaN; the scale in force stays instead.
    const double diagonal = (m_cubeClip.m_vMax - m_cubeClip.m_vMin).GetLength();
    if (diagonal > 0.0) m_dViewScale = 1.0 / diagonal;
  }
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  if (!perspective) {
    const double h = m_dDepthRange;
    // m_dDepthRatio moves only the near plane. With h = 10, a ratio of 1 gives -10 to 10 and a
    // ratio of 0.5 gives 0 to 10. A negative near value is legal in a parallel projection and
    // keeps what lies behind the eye plane.
    glOrtho(m_dOrthoLeft, m_dOrthoRight, m_dOrthoBottom, m_dOrthoTop, -(2.0 * h * m_dDepthRatio - h), h);
    if (std::fabs(static_cast<double>(m_nClientWidth)) > 1e-10) {
      // Only the width sets the pixel size, so whoever changes the window must keep its height in
      // proportion to the client area. The fallback of 1.0 prevents a size of zero, with which
      // Move and SetSize could no longer change anything.
      m_dPixelLength = (m_dOrthoRight - m_dOrthoLeft) / m_nClientWidth;
      if (std::fabs(m_dOrthoRight - m_dOrthoLeft) < 1e-10) m_dPixelLength = 1.0;
    }
    glMatrixMode(GL_MODELVIEW);
    return;
  }
  // Eye and target live in scaled coordinates, where the clip box's diagonal has length 1; the
  // centre is in model units and must be multiplied by the scale first.
  const CVector target = c * m_dViewScale;
  m_vViewDir = (target - m_vEyePos).Unit();
  const double aspect = m_nClientHeight != 0 ? static_cast<double>(m_nClientWidth) / m_nClientHeight : 1.0;
  gluPerspective(m_dFovy, aspect, 0.001, m_vEyePos.GetLength() + 100.0 * m_dSkyRadius + m_dDepthRange);
  // The camera is multiplied into the projection matrix, so the modelview matrix does not have to
  // carry it.
  gluLookAt(m_vEyePos.x, m_vEyePos.y, m_vEyePos.z, target.x, target.y, target.z, 0.0, 0.0, 1.0);
}

// The rectangle is in window pixels counted from the left and bottom edges, y upwards, as
// gluProject returns them. It is grown to the client area's proportions, then the ortho window
// moves there in the given number of steps, each one rendered. FALSE means that nothing was
// changed or drawn.
BOOL CQzRenderWnd::CalcClippingVolume(double l, double r, double b, double t, double margin, int recompute,
                                      long steps) {
  if (m_nClientWidth == 0 || m_nClientHeight == 0) return FALSE;
  const double p = m_dPixelLength;
  const double cx = m_dOrthoLeft + p * (l + r) / 2.0;
  const double cy = m_dOrthoBottom + p * (b + t) / 2.0;
  double w = 0.0;
  double h = 0.0;
  // Compares the two proportions by cross-multiplying, so a rectangle of zero height needs no
  // division. For 200 by 100 pixels in an 800 by 600 client, 120000 > 80000, so the width decides:
  // with margin 1.1 and pixel size 0.5, w = 55 and h = 41.25, both half sizes.
  if ((r - l) * m_nClientHeight > m_nClientWidth * (t - b)) {
    w = margin * (r - l) * p / 2.0;
    h = m_nClientHeight * w / m_nClientWidth;
  } else {
    h = margin * (t - b) * p / 2.0;
    w = m_nClientWidth * h / m_nClientHeight;
  }
  // A rectangle without size would make the window all zeros (and the pixel
  // size 1.0): nothing changes, and SetOrtho pans to it instead.
  if (w == 0.0 && h == 0.0) return FALSE;
  const double target[4] = {cx - w, cy + h, cx + w, cy - h};  // left, top, right, bottom
  if (steps <= 0) steps = 1;
  if (steps > 1 && m_pManage != nullptr && m_pManage->GetCountAllEtt() > kAnimatedEntityLimit) steps = 1;
  double* window[4] = {&m_dOrthoLeft, &m_dOrthoTop, &m_dOrthoRight, &m_dOrthoBottom};
  double start[4];
  // The fields are overwritten on every step, so the interpolation needs its own copy of where it
  // began.
  for (int k = 0; k < 4; ++k) start[k] = *window[k];
  for (long i = 1; i <= steps; ++i) {
    // Going from 0 to 100 in four steps, the first gives 25. The last step assigns the target
    // itself, so no rounding error remains in the window.
    for (int k = 0; k < 4; ++k) {
      *window[k] = i == steps ? target[k] : start[k] - (start[k] - target[k]) * i / steps;
    }
    SetClippingVolume(recompute);
    Render();
  }
  return TRUE;
}

// Needs the view's context current, because the parallel branch reads the viewport and matrices
// back from GL. The box is stored first since SetClippingVolume takes its centre and depth from
// it.
void CQzRenderWnd::SetOrtho(const CCube& box, int recompute, long steps) {
  m_cubeClip = box;
  if (m_nViewType != VIEW_PERSPECTIVE) {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The corners must be projected under the rotation in force, so it is rebuilt here rather than
    // taken from whatever the last drawing left in the matrix.
    RenderRotateAndTrans();
    GLint viewport[4];
    GLdouble model[16];
    GLdouble projection[16];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    double minX = 0.0, maxX = 0.0, minY = 0.0, maxY = 0.0;
    // The bits of corner pick the maximum or minimum per axis: corner 5 is max x, min y, max z.
    // All eight are needed, since under a rotation any of them can be the outermost on screen.
    for (int corner = 0; corner < 8; ++corner) {
      const double x = (corner & 1) != 0 ? box.m_vMax.x : box.m_vMin.x;
      const double y = (corner & 2) != 0 ? box.m_vMax.y : box.m_vMin.y;
      const double z = (corner & 4) != 0 ? box.m_vMax.z : box.m_vMin.z;
      GLdouble wx = 0.0, wy = 0.0, wz = 0.0;
      gluProject(x, y, z, model, projection, viewport, &wx, &wy, &wz);
      if (corner == 0 || wx < minX) minX = wx;
      if (corner == 0 || wx > maxX) maxX = wx;
      if (corner == 0 || wy < minY) minY = wy;
      if (corner == 0 || wy > maxY) maxY = wy;
    }
    // The 1.1 leaves a margin of about 5 percent of the box on each side in the tighter direction.
    // When there is nothing to fit, Move centres the box instead: a point at x = 700 in an
    // 800-pixel window gives dx = -300 and lands at 400.
    if (!CalcClippingVolume(minX, maxX, minY, maxY, 1.1, recompute, steps)) {
      Move(static_cast<long>(-(maxX + minX - m_nClientWidth) / 2.0),
           static_cast<long>((maxY + minY - m_nClientHeight) / 2.0));
    }
    return;
  }
  m_vViewTrans = CVector();
  const CVector target = box.GetCenter() * m_dViewScale;
  m_vViewDir = (target - m_vEyePos).Unit();
  // The eye stays on the line from its old place to the new centre, two scaled diagonals short of
  // that centre.
  m_vEyePos = target - m_vViewDir * ((box.m_vMax - box.m_vMin).GetLength() * m_dViewScale * 2.0);
  SetClippingVolume(recompute);
}

// The type is stored before anything else because SetOrtho and SetClippingVolume branch on it. A
// view without a record, or whose range is a single point, changes type and lights but keeps its
// framing.
void CQzRenderWnd::SetViewType(VIEW_TYPE type) {
  m_nViewType = type;
  const QZ_3DVIEW_OPTION* record = GetCurViewOption();
  CCube range;
  if (record != nullptr) range = (m_bMoveCenter != 0 ? record->m_rangeZoom : record->m_rangeModel).GetCubeGen();
  OpenGLRenderStart();
  if (type == VIEW_PERSPECTIVE) {
    m_vLight[0] = CVector(1.0, -0.25, 1.0).Unit();
    m_vLight[1] = CVector(-1.0, -0.25, -1.0).Unit();
  } else {
    m_vLight[0] = CVector(1.0, 1.0, -0.25).Unit();
    m_vLight[1] = CVector(-1.0, -1.0, -0.25).Unit();
  }
  for (int k = 0; k < 2; ++k) {
    // The fourth component of 0 makes the light directional. GL transforms the direction by the
    // modelview matrix current at the call.
    const GLfloat position[4] = {static_cast<GLfloat>(m_vLight[k].x), static_cast<GLfloat>(m_vLight[k].y),
                                 static_cast<GLfloat>(m_vLight[k].z), 0.0f};
    glLightfv(GL_LIGHT0 + k, GL_POSITION, position);
  }
  if (record != nullptr && HasExtent(range)) SetOrtho(range, 1, 1);
  OpenGLRenderEnd();
  InvalidateWnd();
}

void CQzRenderWnd::SetClipPlan() {
  for (int k = 0; k < 4; ++k) {
    const GLenum plane = GL_CLIP_PLANE0 + k;
    if (m_bClipPlane[k] == 0) {
      glDisable(plane);
      continue;
    }
    const CVector& n = m_vClipNormal[k];
    // GL keeps the side where the equation is not negative, the side the normal points to. Normal
    // (0, 0, 1) through a point at z = 3 gives (0, 0, 1, -3) and keeps z >= 3. The modelview
    // matrix current at glClipPlane decides which space this is in, so it must be loaded
    // beforehand.
    const GLdouble equation[4] = {n.x, n.y, n.z, -n.Dot(m_vClipPoint[k])};
    glClipPlane(plane, equation);
    glEnable(plane);
  }
}

CPoint CQzRenderWnd::ExtToClient(CVector p) {
  return m_pManage != nullptr ? m_pManage->ExtToClient(p, m_nViewIndex) : CPoint(0, 0);
}

CVector CQzRenderWnd::ClientToExt(CPoint p, long depth) {
  return m_pManage != nullptr ? m_pManage->ClientToExt(p, depth, m_nViewIndex) : CVector();
}

CVector CQzRenderWnd::GetNormalByDepth(HWND wnd, long kind, long type) {
  return m_pManage != nullptr ? m_pManage->GetNormalByDepth(wnd, kind, type, m_nViewIndex) : CVector();
}

CVector CQzRenderWnd::GetPlanVector() { return GetNormalByDepth(m_hWnd, GetCurViewKind(), GetCurViewType()); }

// Without a manager or a view index the point comes back unchanged.
CVector CQzRenderWnd::ChangeUCSApplyPosition(CVector p, int a, int b) {
  return m_pManage != nullptr && m_nViewIndex >= 0 ? m_pManage->ChangeUCSApplyPosition(p, a, b, m_nViewIndex) : p;
}

// Works in two passes over the selection. Every plate with at least two base points writes the
// record, so the last one visited stands; then the first member found overwrites origin and axes
// and ends the search. TRUE is returned only for a member.
BOOL CQzRenderWnd::SetUcsOnSelectedElement() {
  QZ_3DVIEW_OPTION* record = GetCurViewOption();
  if (record == nullptr) return FALSE;
  for (auto [key, value] : qz::Entries(m_pManage->m_mapSelection)) {
    auto* e = static_cast<CQzEntityObj*>(key);
    auto* plate = e->is(ENT_PLATE) ? dynamic_cast<CQzEttPlate*>(e) : nullptr;
    if (plate == nullptr || plate->m_arrBase.GetSize() < 2) continue;
    const CVector n = plate->GetNormal();
    const CVector p0 = plate->m_arrBase.GetAt(0);
    // A normal within 0.001 of vertical means a horizontal plate: the user system is switched off
    // and only the depth is taken from the plate. Any other plate gets X along its first edge and
    // Y from turning X about the normal.
    if (std::fabs(std::fabs(n.z) - 1.0) > 0.001) {
      const CVector axisX = (plate->m_arrBase.GetAt(1) - p0).Unit();
      record->m_vUCSOrigin = p0;
      record->m_vUCSAxisX = axisX;
      record->m_vUCSAxisY = axisX.Rotate(CVector(), n, CDPoint(0.0, 1.0));
      record->m_bUCS = TRUE;
      record->m_nDepthState = 0;
      record->m_dDepth1 = p0.z;
      // The depth just stored is a plain z, so it is converted after the origin and axes are in
      // the record.
      ResetDepthByUCS();
    } else {
      record->m_bUCS = FALSE;
      record->m_nDepthState = 0;
      record->m_dDepth1 = p0.z;
    }
    record->m_nViewSetting2 = 1;
  }
  if (m_pManage->m_mapSelection.IsEmpty()) return FALSE;
  for (auto [key, value] : qz::Entries(m_pManage->m_mapSelection)) {
    auto* e = static_cast<CQzEntityObj*>(key);
    auto* member = e->is(ENT_ELEMENT) ? dynamic_cast<CQzEttElement*>(e) : nullptr;
    if (member == nullptr) continue;
    record->m_vUCSOrigin = member->GetPosStt(FALSE, FALSE);
    record->m_vUCSAxisX = member->GetLocalAxisX();
    record->m_vUCSAxisY = member->GetLocalAxisY();
    record->m_bUCS = TRUE;
    record->m_nViewSetting2 = 1;
    return TRUE;
  }
  return FALSE;
}

// Puts the depth on its own axis with the other two coordinates zero, converts that point and
// reads the same axis back: a depth of 3 in state 0 goes in as (0, 0, 3) and the z of the result
// replaces it. It converts in place, so a second call would convert the converted value.
void CQzRenderWnd::ResetDepthByUCS() {
  QZ_3DVIEW_OPTION* record = GetCurViewOption();
  if (record == nullptr) return;
  const int kind = record->m_nDepthState;
  if (kind != 0 && kind != 1) return;  // a 3D view keeps its value
  CVector v;
  double* slot = nullptr;
  if (kind == 0) {
    v.z = record->m_dDepth1;
  } else if (record->m_nDepthMode == 2) {
    v.y = record->m_dDepth1;
  } else {
    v.x = record->m_dDepth1;
  }
  const CVector w = ChangeUCSApplyPosition(v, 0, 1);
  slot = &record->m_dDepth1;
  if (kind == 0) {
    *slot = w.z;
  } else if (record->m_nDepthMode == 2) {
    *slot = w.y;
  } else {
    *slot = w.x;
  }
}

// Splits p into the part along the axis, which stays, and the rest, which turns about the origin
// by angle in radians. Point (1, 0, 5) about Z by a quarter turn gives (0, 1, 5). The axis must
// already have length 1, because it is used as passed; a zero axis returns p.
CVector CQzRenderWnd::GetRotatePos(CVector p, CVector axis, double angle) const {
  if (axis.Unit().IsZero()) return p;
  const CVector a = axis * p.Dot(axis);
  const CVector q = p - a;
  return a + q * std::cos(angle) + axis.Cross(q) * std::sin(angle);
}

// Takes radians: a turns from X towards Y, b lifts towards Z. The result has length 1.
CVector CQzRenderWnd::GetVectorFromAngle(double a, double b) const {
  return CVector(std::cos(b) * std::cos(a), std::cos(b) * std::sin(a), std::sin(b));
}

CVector CQzRenderWnd::GetAxisVector(char c) const {
  switch (c) {
    case 'X': case 'x': return CVector(1.0, 0.0, 0.0);
    case 'Y': case 'y': return CVector(0.0, 1.0, 0.0);
    case 'Z': case 'z': return CVector(0.0, 0.0, 1.0);
    default: return CVector();
  }
}

// Upper-case modes return a world axis and do not read base. Lower-case modes build a frame on
// base: with base (1, 0, 0) and axis 'Z', 'y' gives (0, 1, 0) and 'z' gives (0, 0, 1). A base
// parallel to the axis makes both of these zero.
CVector CQzRenderWnd::GetUnitVector(CVector* base, char axis, char mode) const {
  CVector v;
  switch (mode) {
    case 'X': case 'Y': case 'Z': v = GetAxisVector(mode); break;
    case 'x': v = *base; break;
    case 'y': v = GetAxisVector(axis).Cross(*base); break;
    case 'z': v = base->Cross(GetAxisVector(axis).Cross(*base)); break;
    default: break;
  }
  return v.Unit();  // a zero vector stays zero
}

// Multiplies the current matrix by the turn that takes b onto a: for b along X and a along Y, 90
// degrees about Z.
void CQzRenderWnd::VectorRotate(CVector a, CVector b) const {
  const CVector k = b.Cross(a).Unit();
  const CDPoint cs = b.GetBetweenAngle(a);  // (0, 0) when a vector is zero; the sine never negative
  double theta = 0.0;
  if (cs.x != 0.0 || cs.y != 0.0) {
    // Rounding can push the cosine slightly past 1, where acos would return NaN.
    theta = std::acos(std::max(-1.0, std::min(1.0, cs.x)));
    if (cs.y < 0.0) theta = 2.0 * M_PI - theta;
  }
  glRotated(theta * kDegreesPerRadian, k.x, k.y, k.z);
}

// The first value on an axis sets both ends, later ones only widen: 5, 2, 9 gives 5..5, 2..5,
// 2..9. The first-value flags live in the window and not in the box, so they must be cleared
// before another box is gathered.
void CQzRenderWnd::MaxMinChange(CCube& box, long axis, double v) {
  if (axis < 0 || axis > 2) return;
  double CVector::*component = axis == 0 ? &CVector::x : axis == 1 ? &CVector::y : &CVector::z;
  if (m_bMaxMinFirst[axis] == 0) {
    m_bMaxMinFirst[axis] = 1;
    box.m_vMin.*component = v;
    box.m_vMax.*component = v;
    return;
  }
  if (v < box.m_vMin.*component) box.m_vMin.*component = v;
  if (v > box.m_vMax.*component) box.m_vMax.*component = v;
}

// Takes pixels. In a parallel view the window shifts against dx: at 0.5 units per pixel, dx = 10
// lowers left and right by 5 and the picture moves 10 pixels right. A positive dy raises the
// window, so the picture moves down. The perspective branch only adds to m_vViewTrans.
void CQzRenderWnd::Move(long dx, long dy) {
  const double p = m_dPixelLength;
  if (m_nViewType != VIEW_PERSPECTIVE) {
    m_dOrthoLeft -= dx * p;
    m_dOrthoRight -= dx * p;
    m_dOrthoTop += dy * p;
    m_dOrthoBottom += dy * p;
    SetClippingVolume(0);
    return;
  }
  const CVector target = m_cubeClip.GetCenter() * m_dViewScale;
  const CVector d = (target - m_vEyePos).Unit();
  m_vViewDir = d;
  CVector up;
  // The double cross product gives the upward direction at right angles to the view. Looking
  // straight up or down it would be zero, so the direction then comes from m_dRotateX, converted
  // from degrees.
  if (d.x != 0.0 || d.y != 0.0) {
    up = d.Cross(CVector(0.0, 0.0, 1.0)).Cross(d);
  } else {
    up = GetVectorFromAngle(m_dRotateX / kDegreesPerRadian, 0.0);
  }
  const CVector side = d.Cross(up);
  m_vViewTrans += up * (dy * p) - side * (dx * p);
}

void CQzRenderWnd::ZoomAll(long steps) {
  const QZ_3DVIEW_OPTION* record = GetCurViewOption();
  if (record == nullptr) return;
  // The view position is set before framing because SetOrtho measures the box under the rotation
  // in force. Depth states other than 0 and 1 keep their orientation.
  if (record->m_nDepthState == 1) {
    if (record->m_nDepthMode == 0) SetViewPos(VIEW_POS_LEFT);
    if (record->m_nDepthMode == 1) SetViewPos(VIEW_POS_FRONT);
  } else if (record->m_nDepthState == 0) {
    SetViewPos(VIEW_POS_TOP);
  }
  const CCube model = record->m_rangeModel.GetCubeGen();
  if ((model.m_vMax - model.m_vMin).GetLength() != 0.0) {
    OpenGLRenderStart();
    SetOrtho(m_bMoveCenter != 0 ? record->m_rangeZoom.GetCubeGen() : model, 1, steps);
    OpenGLRenderEnd();
  }
  InvalidateWnd();
}

// Texture display lists, one per view record: a list compiled in one
// view's context names nothing in another's.

namespace {

CQzTexture* TextureAt(CQzEttManage* m, int i) { return static_cast<CQzTexture*>(m->m_arrTexture[i]); }

// The record's list of the texture, compiled in the current context.
void CompileTexture(CQzTexture* texture, LONG record) {
  // glGenLists returns 0 on failure; the texture's slot then keeps its former value.
  const GLuint list = glGenLists(1);
  if (list == 0) return;
  const bool anisotropy = gluCheckExtension(reinterpret_cast<const GLubyte*>("GL_EXT_texture_filter_anisotropic"),
                                            glGetString(GL_EXTENSIONS)) == GL_TRUE;
  glNewList(list, GL_COMPILE);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  // A context without the extension would only record an error here.
  if (anisotropy) glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, 1.0f);
  // glPixelStorei is not stored in a list but acts at once, which is what is needed: the pixels
  // are read while the list is being compiled. Alignment 4 means padded rows, so 5 RGB pixels take
  // 16 bytes rather than 15.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  if (texture->GetData() != nullptr) {
    gluBuild2DMipmaps(GL_TEXTURE_2D, 3, static_cast<GLint>(texture->GetWidth()),
                      static_cast<GLint>(texture->GetHeight()), GL_RGB, GL_UNSIGNED_BYTE, texture->GetData());
  }
  glEndList();
  // Overwrites the slot without deleting a list it may name, so that must be done beforehand.
  texture->m_nCallList[record] = static_cast<int>(list);
}

}  // namespace

// A negative index means all textures. Views form the outer loop because each one's lists can be
// deleted only in its own context, which is thus entered once per view.
void CQzRenderWnd::DeleteMapping(long index) {
  if (m_pManage == nullptr) return;
  const int count = static_cast<int>(m_pManage->m_arrTexture.GetSize());
  for (LONG record = 0; record < CQzEttManage::VIEW_COUNT; ++record) {
    if (m_pManage->GetRenderWnd(record) == nullptr) continue;
    m_pManage->OpenGLRenderStart(record, 0);
    for (int i = 0; i < count; ++i) {
      if (index >= 0 && i != index) continue;
      CQzTexture* texture = TextureAt(m_pManage, i);
      if (texture != nullptr && texture->m_nCallList[record] != -1) {
        glDeleteLists(static_cast<GLuint>(texture->m_nCallList[record]), 1);
      }
    }
    m_pManage->OpenGLRenderEnd(record, 0);
  }
}

void CQzRenderWnd::CompileMapping(long index) {
  if (m_pManage == nullptr) return;
  if (index >= 0) DeleteMapping(index);
  const int count = static_cast<int>(m_pManage->m_arrTexture.GetSize());
  for (LONG record = 0; record < CQzEttManage::VIEW_COUNT; ++record) {
    if (m_pManage->GetRenderWnd(record) == nullptr) continue;
    m_pManage->OpenGLRenderStart(record, 0);
    for (int i = 0; i < count; ++i) {
      if (index >= 0 && i != index) continue;
      if (CQzTexture* texture = TextureAt(m_pManage, i)) CompileTexture(texture, record);
    }
    m_pManage->OpenGLRenderEnd(record, 0);
  }
}

// Gives this view its own list of each texture that some other view has compiled; textures
// compiled nowhere else are passed over. It switches no context, so this view's must already be
// current.
void CQzRenderWnd::CompileMappingOfOtherViews() {
  if (m_pManage == nullptr || m_nViewIndex < 0) return;
  const int count = static_cast<int>(m_pManage->m_arrTexture.GetSize());
  for (int i = 0; i < count; ++i) {
    CQzTexture* texture = TextureAt(m_pManage, i);
    if (texture == nullptr) continue;
    bool elsewhere = false;
    for (LONG record = 0; record < CQzEttManage::VIEW_COUNT; ++record) {
      elsewhere = elsewhere || (record != m_nViewIndex && texture->m_nCallList[record] != -1);
    }
    if (elsewhere) CompileTexture(texture, m_nViewIndex);
  }
}

// Also relies on this view's context being current. Resetting the slot to -1 keeps
// CompileMappingOfOtherViews from taking a deleted list as a sign that the texture is in use here.
void CQzRenderWnd::DeleteMappingOfThisView() {
  if (m_pManage == nullptr || m_nViewIndex < 0) return;
  for (INT_PTR i = 0; i < m_pManage->m_arrTexture.GetSize(); ++i) {
    CQzTexture* texture = TextureAt(m_pManage, static_cast<int>(i));
    if (texture == nullptr || texture->m_nCallList[m_nViewIndex] == -1) continue;
    glDeleteLists(static_cast<GLuint>(texture->m_nCallList[m_nViewIndex]), 1);
    texture->m_nCallList[m_nViewIndex] = -1;
  }
}
