// The static OpenGL drawing functions of CQzEntityObj with which the kinds
// build their display lists: colours that remember what they passed, a
// sphere, bitmap-font text, a small triangle, two frame transforms, and
// plates through the GLU tessellator.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "frame/entity/QzEntityObj.h"
#include "frame/entity/TessDraw.h"
#include "frame/plate/QzHoleArray.h"
#include "platform/gl/OpenGL.h"
#include "platform/gl/Sphere.h"
#include "platform/gl/VertexRun.h"

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;

void Normal(const CVector& n) { glNormal3d(n.x, n.y, n.z); }
void Vertex(const CVector& p) { glVertex3d(p.x, p.y, p.z); }

// Starts a polygon of the tessellator with its normal, which is also the
// OpenGL normal of its triangles.
void BeginFace(GLUtesselator* tess, const CVector& normal) {
  // The polygon stays open on return, so the caller adds its contours and then calls
  // gluEndPolygon.
  Normal(normal);
  // With a normal given, GLU projects the contours along it instead of working out a plane of its
  // own, and the sense of each contour is judged around it.
  gluTessNormal(tess, normal.x, normal.y, normal.z);
  gluBeginPolygon(tess);
}

// One flat normal serves all four corners. It must run between glBegin(GL_QUADS) and glEnd, since
// it opens no primitive itself.
void Quad(const CVector& normal, const CVector& a, const CVector& b, const CVector& c, const CVector& d) {
  Normal(normal);
  Vertex(a);
  Vertex(b);
  Vertex(c);
  Vertex(d);
}

}  // namespace

// Colours.

void CQzEntityObj::glColor3fQz(double r, double g, double b) {
  glColor3f(static_cast<GLfloat>(r), static_cast<GLfloat>(g), static_cast<GLfloat>(b));
  // Remembered in double, before the narrowing to GLfloat; m_dDrawnTrans is not touched.
  m_vDrawnColor = CVector(r, g, b);
}

void CQzEntityObj::glColor4fQz(double r, double g, double b, double a) {
  glColor4f(static_cast<GLfloat>(r), static_cast<GLfloat>(g), static_cast<GLfloat>(b), static_cast<GLfloat>(a));
  m_vDrawnColor = CVector(r, g, b);
  m_dDrawnTrans = a;
}

// Shapes, text and transforms.

void CQzEntityObj::EntitySphere(CVector centre, double radius, int wire) {
  // The push and pop keep the move to centre from reaching whatever is drawn next.
  glPushMatrix();
  glTranslatef(static_cast<GLfloat>(centre.x), static_cast<GLfloat>(centre.y), static_cast<GLfloat>(centre.z));
  if (wire != 0) {
    GLUquadric* quadric = gluNewQuadric();
    gluQuadricDrawStyle(quadric, GLU_LINE);
    gluQuadricNormals(quadric, GLU_SMOOTH);
    gluSphere(quadric, radius, 15, 5);
    gluDeleteQuadric(quadric);
  } else {
    qz::gl::SolidSphere(radius, 15, 5);
  }
  glPopMatrix();
}

void CQzEntityObj::FontPuts(int listBase, const char* text) {
  if (listBase == 0 || text == nullptr) return;
  // The font's first list belongs to the space, code 32, so the base is set 32 lower. With
  // listBase 1000, 'A' (65) calls list 968 + 65 = 1033. A code below 32 would reach lists in front
  // of the font's.
  glListBase(static_cast<GLuint>(listBase - 32));
  glCallLists(static_cast<GLsizei>(std::strlen(text)), GL_UNSIGNED_BYTE, text);
}

// The two edges leave the apex at plus and minus angle from dir, in the plane of dir and ref, so
// angle is half the opening. With dir (1,0,0), ref (0,1,0), angle 30 and size 2 the far corners
// lie at apex + (1.73, ±1, 0). The size holds only for a unit dir, and a ref parallel to dir spans
// no plane.
void CQzEntityObj::DrawTriangle3D(CVector apex, double size, CVector dir, CVector ref, double angle, int side) {
  const CVector axis = dir.Cross(ref).Unit();
  const CVector d1 = dir.Rotate(CVector(), axis, CDPoint::FromDegree(angle));
  const CVector d2 = dir.Rotate(CVector(), axis, CDPoint::FromDegree(-angle));
  // Side 0 turns the triangle to the other side of the apex, against dir.
  const double s = side != 0 ? size : -size;
  glPushAttrib(GL_ENABLE_BIT);
  glBegin(GL_TRIANGLES);
  Vertex(apex);
  Vertex(apex + d1 * s);
  Vertex(apex + d2 * s);
  qz::gl::EndPrimitiveAndRun();
  glPopAttrib();
}

// Multiplies the current matrix and does not restore it, so a caller that needs the old one pushes
// it first. Vertices are turned from c towards d and then moved by b - a, because OpenGL applies
// the last transform given first.
void CQzEntityObj::GLTransform(const CVector& a, const CVector& b, const CVector& c, const CVector& d,
                               const CVector& e, const CVector&) {
  const CVector move = b - a;
  glTranslated(move.x, move.y, move.z);
  const CDPoint angle = c.GetBetweenAngle(d);
  CVector axis = c.Cross(d).Unit();
  // Opposite directions have a zero cross product and so no axis. The half turn then goes about
  // the normal of c and e, which needs an e that is not parallel to c.
  if (angle.x == -1.0 && angle.y == 0.0) axis = c.Cross(e).Unit();
  // Equal directions leave the axis zero, and no rotation is needed.
  if (!axis.IsZero()) glRotated(angle.GetAngle() * kDegreesPerRadian, axis.x, axis.y, axis.z);
}

// Turns ref onto the direction from p1 to p2; both points are only read. For ref (0,0,1) and a
// line along x the axis is (0,1,0) and the angle 90 degrees.
void CQzEntityObj::VectorRotate(CVector& p1, CVector& p2, CVector ref) {
  const CVector dir = (p2 - p1).Unit();
  const CVector axis = ref.Cross(dir).Unit();
  const CDPoint angle = ref.GetBetweenAngle(dir);
  const double length = angle.GetLength();
  // The division allows for an angle pair that is not of unit length. acos yields only 0 to pi,
  // which is enough because the order of the cross product already gives the axis its sense.
  const double radians = ((angle.x != 0.0 || angle.y != 0.0) && length > 0.0) ? std::acos(angle.x / length) : 0.0;
  glRotated(radians * kDegreesPerRadian, axis.x, axis.y, axis.z);
}

// Tessellated plates.

void CQzEntityObj::EntityTess(GLUtesselator* tess, CVectorArray& outline, double thickness, const CVector& origin) {
  const INT_PTR n = outline.GetSize();
  if (tess == nullptr || n == 0) return;
  const bool solid = thickness > 0.0;
  // The outline itself is the lower face, and the copy keeps the shift by origin away from the
  // caller's points.
  CVectorArray bottom(outline);
  CVectorArray top;
  if (solid) {
    const CVector normal = outline.GetNormal(0);
    for (INT_PTR i = 0; i < n; ++i) top.Add(outline.GetAt(i) + normal * thickness);
  }
  // The lower face looks away from the top, which lies along the outline's own normal.
  const CVector bottomNormal = -bottom.GetNormal(0);
  const CVector topNormal = top.GetNormal(0);
  bottom.Move(-origin);
  top.Move(-origin);

  // GLU holds on to the vertex pointers until the polygon ends, so the store must outlive both
  // faces.
  qz::TessVertexStore store(static_cast<size_t>(solid ? 2 * n : n));
  BeginFace(tess, bottomNormal);
  store.Contour(tess, GLU_EXTERIOR, bottom, true);
  gluEndPolygon(tess);
  // Without a positive thickness the plate is this single face.
  if (!solid) return;

  BeginFace(tess, topNormal);
  store.Contour(tess, GLU_EXTERIOR, top, false);
  gluEndPolygon(tess);
  qz::gl::EndVertexRun();  // the faces' pieces, then quads
  qz::DrawSideQuads(bottom, top, n);
}

void CQzEntityObj::EntityTessChange(GLUtesselator* tess, CVectorArray& bottom, CVectorArray& top,
                                    const CVector& origin, CQzHoleArray* holes, int withHoles) {
  const INT_PTR n = bottom.GetSize();
  // A top of fewer points has no side quad for every bottom edge.
  if (tess == nullptr || n == 0 || top.GetSize() < n) return;
  CVectorArray lower(bottom);
  lower.Reverse();
  lower.Move(-origin);
  CVectorArray upper(top);
  upper.Move(-origin);
  CQzHoleArray copies;
  if (holes != nullptr) copies = *holes;
  const bool cutHoles = holes != nullptr && withHoles != 0;
  // Measured between the first points, so bottom and top must start at corresponding corners.
  const double t = (bottom.GetAt(0) - top.GetAt(0)).GetLength();

  size_t holePoints = 0;
  for (INT_PTR h = 0; h < copies.GetSize(); ++h) holePoints += static_cast<size_t>(copies.ElementAt(h).m_arrVertex.GetSize());
  // Room for both faces with their holes: 4 corners and one hole of 8 points give 2 * (4 + 8) =
  // 24.
  qz::TessVertexStore store(2 * (static_cast<size_t>(n) + holePoints));

  const CVector lowerNormal = -lower.GetNormal(0);
  BeginFace(tess, lowerNormal);
  store.Contour(tess, GLU_EXTERIOR, lower, false);
  if (cutHoles) {
    for (INT_PTR h = 0; h < copies.GetSize(); ++h) {
      CVectorArray& first = copies.ElementAt(h).m_arrVertex;
      // Holes may be stored in either order; this makes each run against lowerNormal.
      if (first.GetNormal(0).Dot(lowerNormal) > 0.0) first.Reverse();
      first.Move(-origin);
      first.Move(lowerNormal * t / 2);
      store.Contour(tess, GLU_INTERIOR, first, true);
    }
  }
  gluEndPolygon(tess);

  const CVector upperNormal = upper.GetNormal(0);
  BeginFace(tess, upperNormal);
  store.Contour(tess, GLU_EXTERIOR, upper, false);
  if (cutHoles) {
    for (INT_PTR h = 0; h < copies.GetSize(); ++h) {
      CQzHole& hole = copies.ElementAt(h);
      // Taken after the first outline was turned and moved, so point k of both outlines matches
      // for the walls below.
      hole.m_arrVertex2 = hole.m_arrVertex;
      hole.m_arrVertex2.Move(upperNormal * t);
      store.Contour(tess, GLU_INTERIOR, hole.m_arrVertex2, false);
    }
  }
  gluEndPolygon(tess);

  // Back to the caller's order, since the side loop pairs lower and upper points by index.
  lower.Reverse();
  qz::gl::EndVertexRun();  // the faces' pieces, then quads
  // The sides, then the walls that join each hole's first outline to its
  // second one (an outline pair of different sizes walled as far as both
  // go), as one primitive.
  glBegin(GL_QUADS);
  for (INT_PTR i = 0; i < n; ++i) {
    // The last edge closes the outline: with n = 4, point 3 joins point 0.
    const INT_PTR j = (i + 1) % n;
    const CVector bi = lower.GetAt(i), bj = lower.GetAt(j), ti = upper.GetAt(i), tj = upper.GetAt(j);
    // Three corners give the normal, so the quad is taken as flat. Its sign follows the outline's
    // order: bi (0,0,0), bj (1,0,0), ti (0,0,1) give (0,1,0), and the reverse order gives
    // (0,-1,0).
    Quad((bj - bi).Cross(bj - ti).Unit(), bi, bj, tj, ti);
  }
  for (INT_PTR h = 0; h < copies.GetSize(); ++h) {
    const CQzHole& hole = copies.ElementAt(h);
    const INT_PTR m = std::min(hole.m_arrVertex.GetSize(), hole.m_arrVertex2.GetSize());
    // An empty outline makes m zero and skips the loop, so the remainder by m is never taken with
    // zero.
    for (INT_PTR k = 0; k < m; ++k) {
      const INT_PTR j = (k + 1) % m;
      const CVector fk = hole.m_arrVertex.GetAt(k), fj = hole.m_arrVertex.GetAt(j);
      const CVector sk = hole.m_arrVertex2.GetAt(k), sj = hole.m_arrVertex2.GetAt(j);
      Quad((fj - fk).Cross(fj - sk).Unit(), fk, fj, sj, sk);
    }
  }
  glEnd();
  qz::gl::EndVertexRun();  // the body is a run of its own
}
