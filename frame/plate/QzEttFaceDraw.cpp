// The face's display lists: the shaded mesh (list type 0) and the boundary
// lines (list type 1).
#include "frame/plate/QzEttFace.h"

#include "frame/manager/QzEttManage.h"
#include "platform/gl/OpenGL.h"
#include "platform/gl/VertexRun.h"

namespace {

// Sends a face to OpenGL, either as lit triangles or as boundary lines. ExcuteCallList decides
// whether anything has to be drawn and brackets the work with BeginCallList and EndCallList;
// ExcuteMain emits the geometry and can be called without that bracket. Vertices are drawn
// relative to the model's centre, so a list depends on the centre in force when it was built.
void Vertex(const CVector& p) { glVertex3d(p.x, p.y, p.z); }
void Normal(const CVector& n) { glNormal3d(n.x, n.y, n.z); }

}  // namespace

BOOL CQzEttFace::ExcuteCallList(CALL_LIST_TYPE type, UINT mode, LONG view) {
  if (!IsInDepthBand(view, -1, static_cast<DWORD>(-1))) return FALSE;
  if (type != CALL_LIST_FACE && type != CALL_LIST_LINE) return TRUE;
  // Nothing to build still counts as success. EndCallList is reached only after BeginCallList has
  // succeeded.
  if (!BeginCallList(type, view)) return TRUE;
  if (type == CALL_LIST_FACE) {
    ExcuteMain(CALL_LIST_FACE, mode, view);
  } else {
    glDisable(GL_LIGHTING);
    ExcuteMain(CALL_LIST_LINE, mode, view);
    glEnable(GL_LIGHTING);
  }
  EndCallList(type, view);
  return TRUE;
}

void CQzEttFace::ExcuteMain(CALL_LIST_TYPE type, UINT, LONG) {
  const CVector centre = m_pManage != nullptr ? m_pManage->GetcbCenterVector(-1) : CVector();
  if (m_arrTriangle.GetSize() == 0) type = CALL_LIST_LINE;
  if (type == CALL_LIST_FACE) {
    glPushAttrib(GL_ENABLE_BIT);
    glBegin(GL_TRIANGLES);
    for (INT_PTR i = 0; i < m_arrTriangle.GetSize(); ++i) {
      CVector p[3];
      GetTriangleVector(p, static_cast<LONG>(i));
      // OpenGL gives a vertex the normal current at that moment, so Normal has to precede Vertex.
      // The flat branch sets one normal for all three.
      if (m_bSmooth != 0) {
        CVector n[3];
        GetTriangleNormalVector(n, static_cast<LONG>(i));
        for (int k = 0; k < 3; ++k) {
          Normal(n[k]);
          Vertex(p[k] - centre);
        }
      } else {
        Normal((p[0] - p[1]).Cross(p[2] - p[1]).Unit());
        for (const CVector& q : p) Vertex(q - centre);
      }
    }
    glEnd();  // the pop below ends the vertex run
    // The texture index (m_nAttr4) that a textured entity carries.
    if (m_nAttr4 != -1) glDisable(GL_TEXTURE_2D);
    glPopAttrib();
    return;
  }
  if (type != CALL_LIST_LINE) return;
  for (INT_PTR i = 0; i < m_arrBoundary.GetSize(); ++i) m_arrBoundary.ElementAt(i)->m_Curve.DrawEdgeOne(centre, 1.0);
}
