// The plate's display lists and solid: the list builder, the cut solid of
// attached hole entities, the simple and the tessellated shaded bodies, the
// outlines and the hatch of a grating. Every vertex is drawn less the view's
// centre c.
#include <TopoDS_Face.hxx>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "frame/manager/QzEttManage.h"
#include "frame/manager/QzTexture.h"
#include "frame/member/SolidCut.h"
#include "frame/plate/QzEttEdgeArray.h"
#include "frame/plate/QzEttFace.h"
#include "frame/plate/QzEttPlate.h"
#include "geometry/CircleCross.h"
#include "geometry/PlanLines.h"
#include "geometry/PointArrayOps.h"
#include "platform/gl/OpenGL.h"
#include "platform/gl/VertexRun.h"

static_assert(GLU_TESS_VERTEX == 100101, "the tessellator's vertex callback code");

namespace {

// The hatch of a grating: lines this far apart, this far above the lower face.
const double kHatchSpacing = 0.1;
const double kHatchLift = 0.005;
// Hole outlines drawn only when this close to parallel with the plate.
const double kParallel = 0.001;
// The texture coordinates of a side quad's corners.
const double kQuadTexture = 10.0;

// The texture values of the plate being drawn, which the tessellation
// callback reads (it receives no plate).
struct TextureMapping {
  double originX = 1.0;
  double originY = 1.0;
  double scaleX = 1.0;
  double scaleY = 1.0;

  // The coordinates of a point already less the view's centre.
  void Coordinates(double x, double y) const {
    const double s = scaleX != 0.0 ? (x - originX) / scaleX : 0.0;
    const double t = scaleY != 0.0 ? (originY - y) / scaleY : 0.0;
    glTexCoord2d(s, t);
  }
};

TextureMapping g_mapping;

void Normal(const CVector& n) { glNormal3d(n.x, n.y, n.z); }
void Vertex(const CVector& p) { glVertex3d(p.x, p.y, p.z); }

// Sorts crossings along x (or y) by repeated neighbour swaps.
void SortCrossings(CVectorArray& points, bool alongX) {
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (INT_PTR i = 0; i + 1 < points.GetSize(); ++i) {
      const CVector a = points.GetAt(i), b = points.GetAt(i + 1);
      if ((alongX ? a.x : a.y) > (alongX ? b.x : b.y)) {
        points.SetAt(i, b);
        points.SetAt(i + 1, a);
        swapped = true;
      }
    }
  }
}

// When drawing throws: ends the list the builder opened (0: none) and
// restores the attributes, so that no half-compiled list stays open.
class ListGuard {
 public:
  explicit ListGuard(GLint list) : m_list(list) {}
  ~ListGuard() {
    if (m_done) return;
    GLint open = 0;
    glGetIntegerv(GL_LIST_INDEX, &open);
    if (m_list != 0 && open == m_list) glEndList();
    glPopAttrib();
  }
  void Done() { m_done = true; }
  ListGuard(const ListGuard&) = delete;
  ListGuard& operator=(const ListGuard&) = delete;

 private:
  GLint m_list;
  bool m_done = false;
};

}  // namespace

// ---------------------------------------------------------------------------
// The list builder

BOOL CQzEttPlate::ExcuteCallList(CALL_LIST_TYPE type, UINT mode, LONG view) {
  if (!IsValidPlate()) return FALSE;
  const INT_PTR nTop = m_arrTop.GetSize();
  if (nTop != m_arrBottom.GetSize() || nTop != m_arrBase.GetSize()) {
    for (CVectorArray* a : {&m_arrTop, &m_arrVertexTop, &m_arrBottom, &m_arrVertexBottom, &m_arrBase})
      RemoveSameNextPoint(*a);
  }
  RegenVertex();
  ModifyHoleArr();
  if (!IsInDepthBand(view, -1, static_cast<DWORD>(-1))) return FALSE;

  glPushAttrib(GL_ENABLE_BIT);
  const bool lit = m_pManage == nullptr || (m_pManage->IsPlateLighting1() && m_pManage->IsPlateLighting2());
  if (!lit) {
    glDisable(GL_LIGHTING);
  } else if (type != CALL_LIST_LINE) {
    glEnable(GL_LIGHTING);
  }
  GLint renderMode = GL_RENDER;
  glGetIntegerv(GL_RENDER_MODE, &renderMode);
  if (m_nVertexCount < 3) {
    glPopAttrib();
    return FALSE;
  }
  // A list that exists is not built again; the attributes pushed above go
  // back all the same, or every call on a built plate would leave one level
  // (and the lighting set here) behind.
  if (!BeginCallList(type, view)) {
    glPopAttrib();
    return TRUE;
  }
  GLint open = 0;
  glGetIntegerv(GL_LIST_INDEX, &open);
  const bool ours = view >= 0 && view < CQzEttManage::VIEW_COUNT && (type == CALL_LIST_FACE || type == CALL_LIST_LINE) &&
                    open == m_nCallList[view][type];
  ListGuard guard(ours ? open : 0);
  if (type == CALL_LIST_LINE) {
    glDisable(GL_LIGHTING);
    if (!DrawSolid(type, mode, view)) DrawPlateOutline();
    glEnable(GL_LIGHTING);
  } else if (type == CALL_LIST_FACE) {
    if (!DrawSolid(type, mode, view)) DrawShaded(view, renderMode);
  }
  guard.Done();
  EndCallList(type, view);
  glPopAttrib();
  return TRUE;
}

void CQzEttPlate::DeleteCallList(LONG view) {
  m_bSolidBuilt = 0;
  CQzEttSolid::DeleteCallList(view);
}

void CQzEttPlate::DrawShaded(LONG view, int renderMode) {
  glPushAttrib(GL_ENABLE_BIT);
  const bool textured = m_pManage != nullptr && m_nAttr4 >= 0 && m_nAttr4 < m_pManage->m_arrTexture.GetSize();
  if (renderMode == GL_SELECT) {
    glDisable(GL_LIGHTING);
  } else if (textured) {
    glEnable(GL_TEXTURE_2D);
    const CQzTexture* texture = static_cast<const CQzTexture*>(m_pManage->m_arrTexture.GetAt(m_nAttr4));
    // The texture's list of the record being drawn: another view's names nothing here.
    const int list = texture != nullptr ? texture->GetCallList(view >= 0 ? view : m_pManage->m_nCurView) : -1;
    if (list != -1) glCallList(static_cast<GLuint>(list));
  }
  if (m_nGrateType != 0) {
    glLineWidth(2.0f);
    HatchingByCDPointArray(LowerFaceZ() + kHatchLift, kHatchSpacing);
    glLineWidth(1.0f);
  } else if (m_arrVertexTop.GetSize() != m_arrVertexBottom.GetSize()) {
    // The faces do not pair up: neither body can be drawn from them.
  } else if (m_nVertexCount > 4 || m_arrPlateHole.GetSize() > 0) {
    if (view < 0 && m_pManage != nullptr) view = m_pManage->m_nCurView;
    GLUtesselator* tess = nullptr;
    if (m_pManage != nullptr && view >= 0 && view < CQzEttManage::VIEW_COUNT) tess = m_pManage->m_View[view].m_pTess;
    if (tess != nullptr) {
      g_mapping = {m_dTextureOriginX, m_dTextureOriginY, m_dTextureScaleX, m_dTextureScaleY};
      gluTessCallback(tess, GLU_TESS_VERTEX, reinterpret_cast<_GLUfuncptr>(&CQzEttPlate::vertexCallback));
      EntityTessChange(tess, m_arrVertexTop, m_arrVertexBottom, DrawCentre(), &m_arrPlateHole, 1);
      gluTessCallback(tess, GLU_TESS_VERTEX, reinterpret_cast<_GLUfuncptr>(&glVertex3dv));
    }
  } else {
    DrawOnlyRectTriangle();
  }
  glPopAttrib();
}

void CQzEttPlate::vertexCallback(double* v) {
  g_mapping.Coordinates(v[0], v[1]);
  glVertex3d(v[0], v[1], v[2]);
}

// ---------------------------------------------------------------------------
// The solid

BOOL CQzEttPlate::DrawSolid(CALL_LIST_TYPE type, UINT mode, LONG view) {
  // Without holes, or without a solid, the body is drawn from the outlines.
  return qz::DrawHoleCutSolid(*this, m_bSolidBuilt, type, mode, view);
}

TopoDS_Shape CQzEttPlate::GetSolidSection() {
  if (m_arrTop.GetSize() == 0 || m_arrBottom.GetSize() == 0) return TopoDS_Shape();
  CQzEttEdgeArray edges;
  GetEdgeArray(edges);
  const TopoDS_Face face = CQzEttFace::GetTopoDS_Face(edges);
  if (face.IsNull()) return TopoDS_Shape();
  CVector along = m_arrBottom.GetAt(0) - m_arrTop.GetAt(0);
  if (along.IsZero()) return face;
  return GetTopoDS_Shape_Extrude(face, along);
}

// ---------------------------------------------------------------------------
// Shaded bodies and outlines

void CQzEttPlate::DrawOnlyRectTriangle() {
  const CVectorArray& top = m_arrVertexTop;
  const CVectorArray& bottom = m_arrVertexBottom;
  if (top.GetSize() <= 2 || bottom.GetSize() <= 2) return;
  // No more vertices than both working outlines hold.
  const INT_PTR k = std::min<INT_PTR>({m_nVertexCount, top.GetSize(), bottom.GetSize()});
  if (k < 3) return;
  const CVector c = DrawCentre();
  const TextureMapping mapping{m_dTextureOriginX, m_dTextureOriginY, m_dTextureScaleX, m_dTextureScaleY};
  const bool faceTexture = m_pManage == nullptr || m_pManage->IsFaceTexture();
  const bool textured = m_pManage != nullptr && m_nAttr4 >= 0 && m_nAttr4 < m_pManage->m_arrTexture.GetSize();
  const bool quadTexture = textured && m_pManage->IsQuadTexture() && k == 4;

  glBegin(GL_POLYGON);
  Normal(GetTriangleNormal(top.GetAt(0), top.GetAt(1), top.GetAt(2), TRUE));
  for (INT_PTR i = 0; i < k; ++i) {
    const CVector p = top.GetAt(i) - c;
    if (faceTexture) mapping.Coordinates(p.x, p.y);
    Vertex(p);
  }
  glEnd();

  glBegin(GL_POLYGON);
  Normal(GetTriangleNormal(bottom.GetAt(2), bottom.GetAt(1), bottom.GetAt(0), TRUE));
  for (INT_PTR i = 0; i < k; ++i) {
    const CVector p = bottom.GetAt(i) - c;
    mapping.Coordinates(p.x, p.y);
    Vertex(p);
  }
  glEnd();
  qz::gl::EndVertexRun();  // polygons, then quads

  // The sides as one primitive, a normal per quad.
  glBegin(GL_QUADS);
  for (INT_PTR i = 0; i < k; ++i) {
    const INT_PTR j = (i + 1) % k;
    const CVector ti = top.GetAt(i), tj = top.GetAt(j), bi = bottom.GetAt(i), bj = bottom.GetAt(j);
    Normal(GetTriangleNormal(ti, tj, bi, TRUE));
    const struct {
      CVector p;
      double s, t;
    } corners[] = {{tj, 0, 0}, {ti, kQuadTexture, 0}, {bi, kQuadTexture, kQuadTexture}, {bj, 0, kQuadTexture}};
    for (const auto& corner : corners) {
      if (quadTexture) glTexCoord2d(corner.s, corner.t);
      Vertex(corner.p - c);
    }
  }
  glEnd();
}

void CQzEttPlate::DrawPlateOutline() {
  const CVectorArray& top = m_arrVertexTop;
  const CVectorArray& bottom = m_arrVertexBottom;
  const CVector c = DrawCentre();
  const CVector n = top.GetNormal(0);
  const double t = m_dThickness;
  CQzHoleArray holes(m_arrPlateHole);

  // A hole's outline the other way round when it runs with the plate, less
  // c, moved by half the thickness along its own normal.
  auto firstLoop = [&](CVectorArray& outline) {
    if (outline.GetNormal(0).Dot(n) > 0.0) outline.Reverse();
    outline.Move(-c);
    const CVector own = outline.GetNormal(0);
    outline.Move(own * t / 2.0);
    return own;
  };
  auto loop = [](const CVectorArray& outline) {
    glBegin(GL_LINE_LOOP);
    for (INT_PTR i = 0; i < outline.GetSize(); ++i) Vertex(outline.GetAt(i));
    qz::gl::EndPrimitiveAndRun();  // the hole loops of one list must not merge
  };
  auto edges = [&](const CVectorArray& outline, const CVector& shift) {
    const INT_PTR count = outline.GetSize();
    for (INT_PTR i = 0; i < count; ++i) {
      Vertex(outline.GetAt(i) - c - shift);
      Vertex(outline.GetAt((i + 1) % count) - c - shift);
    }
  };

  if (m_nGrateType != 0) {
    glLineWidth(3.0f);
    HatchingByCDPointArray(LowerFaceZ() + kHatchLift, kHatchSpacing);
    glBegin(GL_LINES);
    edges(top, n * t / 2.0);
    qz::gl::EndPrimitiveAndRun();  // the hatch's lines and these, then the hole loops
    for (INT_PTR h = 0; h < holes.GetSize(); ++h) {
      CVectorArray& outline = holes.ElementAt(h).m_arrVertex;
      firstLoop(outline);
      loop(outline);
    }
    glLineWidth(1.0f);
    return;
  }

  glBegin(GL_LINES);
  // Side edges only where both outlines have the vertex.
  const INT_PTR common = std::min(top.GetSize(), bottom.GetSize());
  for (INT_PTR i = 0; i < common; ++i) {
    Vertex(top.GetAt(i) - c);
    Vertex(bottom.GetAt(i) - c);
  }
  edges(top, CVector());
  edges(bottom, CVector());
  qz::gl::EndPrimitiveAndRun();
  for (INT_PTR h = 0; h < holes.GetSize(); ++h) {
    CQzHole& hole = holes.ElementAt(h);
    const bool parallel = hole.m_arrVertex.GetNormal(0).Cross(n).GetLength() < kParallel;
    const CVector own = firstLoop(hole.m_arrVertex);
    hole.m_arrVertex2 = hole.m_arrVertex;
    hole.m_arrVertex2.Move(-(own * t));
    if (!parallel) continue;
    loop(hole.m_arrVertex);
    loop(hole.m_arrVertex2);
  }
}

double CQzEttPlate::LowerFaceZ() const {
  if (m_arrVertexTop.GetSize() == 0) return m_arrVertexBottom.GetSize() > 0 ? m_arrVertexBottom.GetAt(0).z : 0.0;
  const double top = m_arrVertexTop.GetAt(0).z;
  if (m_arrVertexBottom.GetSize() == 0) return top;
  const double bottom = m_arrVertexBottom.GetAt(0).z;
  return top < bottom ? top : bottom;
}

// ---------------------------------------------------------------------------
// The hatch of a grating

void CQzEttPlate::Covert3To2(CVectorArray& in, CDPointArray& out) {
  out.RemoveAll();
  for (INT_PTR i = 0; i < in.GetSize(); ++i) {
    const CVector p = in.GetAt(i);
    out.Add(CDPoint(p.x, p.y));
  }
}

void CQzEttPlate::GetMatchOnPolygon(const CDPointArray& polygon, CDPoint p, CDPoint d, double z, CVectorArray& out) {
  for (INT_PTR k = 0; k + 1 < polygon.GetSize(); ++k) {
    CDPoint x;
    if (GetCrossSegToLine(polygon.GetAt(k), polygon.GetAt(k + 1), p, d, &x)) out.Add(CVector(x.x, x.y, z));
  }
}

void CQzEttPlate::GetMatchOnCircleHole(const CQzHole& hole, CDPoint p, CDPoint d, double z, CVectorArray& out) {
  CDPoint a, b;
  const int n = GetCrossLineToCircle(p, d, CDPoint(hole.m_vCenter.x, hole.m_vCenter.y), hole.m_dRadius, &a, &b);
  if (n >= 1) out.Add(CVector(a.x, a.y, z));
  if (n == 2) out.Add(CVector(b.x, b.y, z));
}

void CQzEttPlate::HatchingByCDPointArray(double z, double spacing) {
  if (!(spacing > 0.0)) return;
  CDPointArray outline;
  Covert3To2(m_arrVertexTop, outline);
  if (outline.GetSize() == 0) return;
  outline.Add(outline.GetAt(0));
  double minX = outline.GetAt(0).x, maxX = minX, minY = outline.GetAt(0).y, maxY = minY;
  for (INT_PTR i = 1; i < outline.GetSize(); ++i) {
    const CDPoint q = outline.GetAt(i);
    minX = std::min(minX, q.x);
    maxX = std::max(maxX, q.x);
    minY = std::min(minY, q.y);
    maxY = std::max(maxY, q.y);
  }
  // The outline holes in plan, closed as the plate's outline is.
  std::vector<CDPointArray> holeOutlines;
  for (INT_PTR h = 0; h < m_arrPlateHole.GetSize(); ++h) {
    const CQzHole& hole = m_arrPlateHole.ElementAt(h);
    if (hole.m_nType != CQzHole::HOLE_OUTLINE) continue;
    CVectorArray points(hole.m_arrVertex);
    holeOutlines.emplace_back();
    Covert3To2(points, holeOutlines.back());
    if (holeOutlines.back().GetSize() > 0) holeOutlines.back().Add(holeOutlines.back().GetAt(0));
  }
  const CVector c = DrawCentre();

  auto scan = [&](CDPoint p, CDPoint d, bool alongX) {
    CVectorArray crossings;
    GetMatchOnPolygon(outline, p, d, z, crossings);
    for (INT_PTR h = 0; h < m_arrPlateHole.GetSize(); ++h) {
      const CQzHole& hole = m_arrPlateHole.ElementAt(h);
      if (hole.m_nType == CQzHole::HOLE_CIRCLE) GetMatchOnCircleHole(hole, p, d, z, crossings);
    }
    for (const CDPointArray& hole : holeOutlines) GetMatchOnPolygon(hole, p, d, z, crossings);
    SortCrossings(crossings, alongX);
    for (INT_PTR k = 0; k + 1 < crossings.GetSize(); k += 2) {
      const CVector first = crossings.GetAt(k);
      const double length = (crossings.GetAt(k + 1) - first).GetLength();
      if (!(length > 0.0)) continue;
      Vertex(first - c);
      Vertex(first - c + (alongX ? CVector(length, 0, 0) : CVector(0, length, 0)));
    }
  };
  // Every hatch line in one primitive. The scan values grow by repeated
  // addition, as the hatch always has.
  glBegin(GL_LINES);
  for (double y = minY + spacing; y < maxY; y += spacing) scan(CDPoint(0, y), CDPoint(1, 0), true);
  for (double x = minX + spacing; x < maxX; x += spacing) scan(CDPoint(x, 0), CDPoint(0, 1), false);
  glEnd();
}
