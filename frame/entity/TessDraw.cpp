/*
 * Feeds outlines to the GLU tessellator as contours and draws the side faces between two outlines
 * directly.
 */
#include "frame/entity/TessDraw.h"

#include "platform/gl/VertexRun.h"

namespace qz {

void TessVertexStore::Contour(GLUtesselator* tess, GLenum type, const CVectorArray& points, bool reversed) {
  gluNextContour(tess, type);
  const INT_PTR n = points.GetSize();
  for (INT_PTR k = 0; k < n; ++k) {
    // m_used runs on across contours, so each vertex keeps its own slot and address.
    std::array<GLdouble, 3>& v = m_vertex.at(m_used++);
    const CVector p = points.GetAt(reversed ? n - 1 - k : k);
    v = {p.x, p.y, p.z};
    // The same address serves as coordinates and as the data handed to the vertex callback.
    gluTessVertex(tess, v.data(), v.data());
  }
}

void DrawSideQuads(const CVectorArray& bottom, const CVectorArray& top, INT_PTR n) {
  glBegin(GL_QUADS);
  for (INT_PTR i = 0; i < n; ++i) {
    // Closes the outline: with n = 4, side 3 joins points 3 and 0.
    const INT_PTR j = (i + 1) % n;
    CVectorArray quad;
    quad.Add(bottom.GetAt(i));
    quad.Add(bottom.GetAt(j));
    quad.Add(top.GetAt(j));
    quad.Add(top.GetAt(i));
    const CVector normal = quad.GetNormal(0);
    glNormal3d(normal.x, normal.y, normal.z);
    for (INT_PTR k = 0; k < 4; ++k) {
      const CVector& p = quad.GetAt(k);
      glVertex3d(p.x, p.y, p.z);
    }
  }
  glEnd();
  gl::EndVertexRun();  // the body is a run of its own
}

}  // namespace qz
