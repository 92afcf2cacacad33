// CQzRenderWnd's tessellated polygons: a face with one hole, a prism on an
// outline, a solid between two outlines and a tapered box on a
// quadrilateral. Faces go through the view's tessellator, whose callbacks
// are glBegin, glVertex3dv and an end of the vertex run; side faces are
// quadrilaterals. None opens a rendering bracket: they draw into whatever
// list or frame is open.
#include "frame/entity/QzEntityObj.h"
#include "frame/entity/TessDraw.h"
#include "geometry/VectorArray.h"
#include "platform/gl/OpenGL.h"
#include "platform/gl/VertexRun.h"
#include "render/view/QzRenderWnd.h"

namespace {

void Normal(const CVector& n) { glNormal3d(n.x, n.y, n.z); }

// The normal goes to GL for lighting and to the tessellator as its projection direction, which
// spares it from deriving one. The contour is left open for the caller's vertices, and EndFace
// must follow.
void BeginFace(GLUtesselator* tess, const CVector& normal) {
  Normal(normal);
  gluTessNormal(tess, normal.x, normal.y, normal.z);
  gluTessBeginPolygon(tess, nullptr);
  gluTessBeginContour(tess);
}

// GLU may put off its work until the polygon ends, so the vertex store has to live past this call;
// the callers declare it before BeginFace.
void EndFace(GLUtesselator* tess) {
  gluTessEndContour(tess);
  gluTessEndPolygon(tess);
}

void Face(GLUtesselator* tess, qz::TessVertexStore& store, const CVectorArray& points, const CVector& normal,
          bool reversed) {
  BeginFace(tess, normal);
  store.Contour(tess, GLU_EXTERIOR, points, reversed);
  EndFace(tess);
}

}  // namespace

// The leading :: reaches the GL function; without it the name would resolve to the member
// overloads.
void CQzRenderWnd::glVertex3d(const CVector& p) { ::glVertex3d(p.x, p.y, p.z); }

void CQzRenderWnd::glVertex3d(double x, double y, double z) { ::glVertex3d(x, y, z); }

void CQzRenderWnd::Entity_Tess_FaceAndHole(CVectorArray& outline, CVectorArray& hole) {
  if (m_pTess == nullptr || outline.GetSize() == 0) return;
  qz::TessVertexStore store(static_cast<size_t>(outline.GetSize() + hole.GetSize()));
  BeginFace(m_pTess, outline.GetNormal(0));
  store.Contour(m_pTess, GLU_EXTERIOR, outline, false);
  store.Contour(m_pTess, GLU_INTERIOR, hole, false);
  EndFace(m_pTess);
}

void CQzRenderWnd::Entity_Tess(CVectorArray& outline, double height) {
  CQzEntityObj::EntityTess(m_pTess, outline, height, CVector(0.0, 0.0, 0.0));
}

void CQzRenderWnd::Entity_Tess_Change(CVectorArray& bottom, CVectorArray& top, const CVector& origin) {
  const INT_PTR n = bottom.GetSize();
  // Points are paired by index, so a top outline with fewer points draws nothing, and surplus top
  // points are ignored.
  if (m_pTess == nullptr || n == 0 || top.GetSize() < n) return;
  CVectorArray lower;
  CVectorArray upper;
  for (INT_PTR i = 0; i < n; ++i) {
    lower.Add(bottom.GetAt(i) - origin);
    upper.Add(top.GetAt(i) - origin);
  }
  // One store serves both faces, hence twice the count: outlines of 4 points need 8 vertices.
  qz::TessVertexStore store(static_cast<size_t>(2 * n));
  // The lower face is turned over, in normal and in point order, so that it looks away from the
  // upper one.
  Face(m_pTess, store, lower, -lower.GetNormal(0), true);
  Face(m_pTess, store, upper, upper.GetNormal(0), false);
  qz::DrawSideQuads(lower, upper, n);
}

void CQzRenderWnd::Entity_Quad(CVectorArray& quad, double height, double inset, int flipSides, int caps) {
  if (quad.GetSize() < 4) return;
  CVectorArray bottom;
  for (INT_PTR k = 0; k < 4; ++k) bottom.Add(quad.GetAt(k));
  const CVector n = bottom.GetNormal(0);
  // The signs fit a quadrilateral that starts at its lowest x and y and runs counterclockwise. The
  // square (0,0), (4,0), (4,4), (0,4) with inset 1 and height 2 gets the top (1,1,2), (3,1,2),
  // (3,3,2), (1,3,2).
  const CVector offset[4] = {CVector(inset, inset, 0.0), CVector(-inset, inset, 0.0), CVector(-inset, -inset, 0.0),
                             CVector(inset, -inset, 0.0)};
  CVectorArray top;
  for (INT_PTR k = 0; k < 4; ++k) top.Add(bottom.GetAt(k) + n * height + offset[k]);
  if (caps != 0) {
    glBegin(GL_QUADS);
    Normal(-bottom.GetNormal(0));
    for (INT_PTR k = 0; k < 4; ++k) glVertex3d(bottom.GetAt(k));
    Normal(top.GetNormal(0));
    for (INT_PTR k = 0; k < 4; ++k) glVertex3d(top.GetAt(k));
    qz::gl::EndPrimitiveAndRun();
  }
  // Flipping reverses the side normals alone; the vertex order and the caps stay as they are.
  const double s = flipSides != 0 ? -1.0 : 1.0;
  for (INT_PTR i = 0; i < 4; ++i) {
    // Wraps around, so the last side joins corner 3 to corner 0.
    const INT_PTR j = (i + 1) % 4;
    CVectorArray side;
    side.Add(bottom.GetAt(i));
    side.Add(bottom.GetAt(j));
    side.Add(top.GetAt(j));
    side.Add(top.GetAt(i));
    glBegin(GL_POLYGON);
    Normal(side.GetNormal(0) * s);
    for (INT_PTR k = 0; k < 4; ++k) glVertex3d(side.GetAt(k));
    qz::gl::EndPrimitiveAndRun();
  }
}
