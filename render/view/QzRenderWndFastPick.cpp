// CQzRenderWnd's fast picking through its pick index: the point pick draws
// only the entities whose bounds meet the pick volume, in the pick pass's
// own order and filters, so the selection buffer receives the records of
// the full pass; the window and fence selection tests only the entities
// whose test points can lie in the region.
#include <Standard_Failure.hxx>

#include <exception>
#include <memory>

#include "frame/manager/QzEttManage.h"
#include "platform/afx/Exception.h"
#include "platform/gl/OpenGL.h"
#include "render/view/PickIndex.h"
#include "render/view/PickMatrixStacks.h"
#include "render/view/QzRenderWnd.h"

namespace {

const int kOverflowHits = 65535;
const int kRectSlack = 2;  // pixels: the tests round their projections to whole pixels

// Row i of the column-major matrix product p x m (clip = p m x).
void Multiply(const GLdouble p[16], const GLdouble m[16], GLdouble out[16]) {
  for (int col = 0; col < 4; ++col) {
    for (int row = 0; row < 4; ++row) {
      double v = 0.0;
      for (int k = 0; k < 4; ++k) v += p[k * 4 + row] * m[col * 4 + k];
      out[col * 4 + row] = v;
    }
  }
}

// The half-space  s_a . row_a + s_b . row_b >= 0  of the matrix's rows.
qz::HalfSpace Rows(const GLdouble m[16], int a, double sa, int b, double sb) {
  qz::HalfSpace h;
  for (int j = 0; j < 3; ++j) h.a[j] = sa * m[j * 4 + a] + sb * m[j * 4 + b];
  h.d = sa * m[12 + a] + sb * m[12 + b];
  return h;
}

double MaxOver(const qz::HalfSpace& h, const double lo[3], const double hi[3]) {
  double v = h.d;
  for (int k = 0; k < 3; ++k) v += h.a[k] * (h.a[k] >= 0.0 ? hi[k] : lo[k]);
  return v;
}

}  // namespace

BOOL CQzRenderWnd::SelectionPointFast(const CPoint& point, CSize pickSize, int useFilter, int ignoreFilter,
                                      int* hitCount) {
  if (m_pManage == nullptr || m_nViewIndex < 0 || m_bSuspend != 0 || m_pManage->IsDrawDirect()) return FALSE;
  if (!m_pPickIndex) m_pPickIndex = std::make_unique<qz::PickIndex>(*this);
  if (!m_pPickIndex->Update()) return FALSE;
  if (m_arrSelectBuffer.size() < static_cast<size_t>(SELECT_BUFFER_SIZE)) m_arrSelectBuffer.resize(SELECT_BUFFER_SIZE);
  const qz::MatrixStackDepths depths = qz::SaveMatrixStackDepths();
  qz::PickCandidates candidates;
  try {
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    SetPickProjection(point, pickSize);
    if (m_bMoveCenter != 0) {
      glPushMatrix();
      glTranslated(m_vMoveCenter.x, m_vMoveCenter.y, m_vMoveCenter.z);
    }
    // The pick volume and the enabled clip planes, as OpenGL holds them,
    // in the drawing's coordinates.
    GLdouble projection[16], model[16], clip[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    Multiply(projection, model, clip);
    std::vector<qz::HalfSpace> volume;
    for (int axis = 0; axis < 3; ++axis) {
      volume.push_back(Rows(clip, 3, 1.0, axis, 1.0));
      volume.push_back(Rows(clip, 3, 1.0, axis, -1.0));
    }
    GLint planes = 6;
    glGetIntegerv(GL_MAX_CLIP_PLANES, &planes);
    for (int k = 0; k < planes; ++k) {
      if (!glIsEnabled(GL_CLIP_PLANE0 + k)) continue;
      GLdouble eye[4];
      glGetClipPlane(GL_CLIP_PLANE0 + k, eye);
      qz::HalfSpace h;
      // The plane as a row vector times the model-view matrix.
      for (int j = 0; j <= 3; ++j) {
        double v = 0.0;
        for (int i = 0; i < 4; ++i) v += eye[i] * model[j * 4 + i];
        (j < 3 ? h.a[j] : h.d) = v;
      }
      volume.push_back(h);
    }
    m_pPickIndex->PointCandidates(volume, candidates);
    glSelectBuffer(SELECT_BUFFER_SIZE, m_arrSelectBuffer.data());
    glRenderMode(GL_SELECT);
    m_pPickOnly = &candidates;
    RenderCallListForPick(useFilter, ignoreFilter);
  } catch (CException* e) {
    e->Delete();
  } catch (const Standard_Failure&) {
  } catch (const std::exception&) {
  }
  m_pPickOnly = nullptr;
  qz::RestoreMatrixStacks(depths);
  GLint mode = GL_RENDER;
  glGetIntegerv(GL_RENDER_MODE, &mode);
  int hits = mode == GL_SELECT ? glRenderMode(GL_RENDER) : 0;
  if (hits < 0) hits = kOverflowHits;
  *hitCount = hits;
  return TRUE;
}

BOOL CQzRenderWnd::SelectionRectFast(const CRect& rect, CPoint p1, CPoint p2, int window,
                                     std::vector<CQzEntityObj*>& out) {
  if (m_pManage == nullptr || m_nViewIndex < 0 || m_bSuspend != 0) return FALSE;
  if (!m_pPickIndex) m_pPickIndex = std::make_unique<qz::PickIndex>(*this);
  if (!m_pPickIndex->Update()) return FALSE;
  // The tests project with the matrices in force now.
  GLint viewport[4];
  GLdouble projection[16], model[16], clip[16];
  glGetIntegerv(GL_VIEWPORT, viewport);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  glGetDoublev(GL_MODELVIEW_MATRIX, model);
  if (viewport[2] <= 0 || viewport[3] <= 0) return FALSE;
  Multiply(projection, model, clip);
  CRect region = rect;
  if (window == 0) {
    region = CRect(p1, p2);
    region.NormalizeRect();
  }
  region.InflateRect(kRectSlack, kRectSlack);
  // Client x and y (downwards) to normalised device coordinates.
  const double x0 = 2.0 * (region.left - viewport[0]) / viewport[2] - 1.0;
  const double x1 = 2.0 * (region.right - viewport[0]) / viewport[2] - 1.0;
  const double y0 = 2.0 * (viewport[3] - region.bottom - viewport[1]) / viewport[3] - 1.0;
  const double y1 = 2.0 * (viewport[3] - region.top - viewport[1]) / viewport[3] - 1.0;
  // x >= x0 w and so on: exact where w > 0; what may lie at or behind the
  // eye (w <= 0) is always tested.
  const qz::HalfSpace sides[4] = {Rows(clip, 0, 1.0, 3, -x0), Rows(clip, 3, x1, 0, -1.0), Rows(clip, 1, 1.0, 3, -y0),
                                  Rows(clip, 3, y1, 1, -1.0)};
  const qz::HalfSpace front = Rows(clip, 3, 1.0, 3, 0.0);
  qz::HalfSpace behind = front;
  for (double& a : behind.a) a = -a;
  behind.d = -behind.d;
  m_pPickIndex->RectCandidates(
      [&](const double* lo, const double* hi) {
        if (MaxOver(behind, lo, hi) >= -1e-12) return true;
        for (const qz::HalfSpace& h : sides) {
          if (MaxOver(h, lo, hi) < 0.0) return false;
        }
        return true;
      },
      out);
  return TRUE;
}
