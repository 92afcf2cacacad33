// The bolt group's drawing: each bolt as two or three regular prisms.
#include "frame/component/QzEttBolts.h"
#include "frame/manager/QzEttManage.h"
#include "platform/gl/OpenGL.h"
#include "platform/gl/VertexRun.h"

namespace {

// Draws bolts with immediate OpenGL calls, gathered in one list of filled faces and one of
// outlines. ExcuteCallList opens the list for a view and runs ExcuteMain between its begin and
// end; ExcuteMain places the prisms of each bolt, and RenderPlate sends their two end polygons and
// the sides between them. Vertices go out relative to the model's centre vector, or unshifted when
// the group has no model.
void Vertex(const CVector& p, const CVector& c) { glVertex3d(p.x - c.x, p.y - c.y, p.z - c.z); }
void Normal(const CVector& n) { glNormal3d(n.x, n.y, n.z); }

}  // namespace

void CQzEttBolts::RenderPlate(const CVector& base, const CVector& direction, int corners, double size,
                              double thickness, int outline) {
  const CVector d = direction.Unit();
  CVectorArray p, q;
  GetVecArrRegularPolygon(p, base, d, corners, size);
  GetVecArrRegularPolygon(q, base + d * thickness, d, corners, size);
  // Both polygons lose their first point, so that p and q still pair corner by corner for the side
  // faces.
  p.RemoveAt(0);
  q.RemoveAt(0);
  const INT_PTR n = p.GetSize();
  if (n == 0) return;
  const CVector c = m_pManage != nullptr ? m_pManage->GetcbCenterVector(-1) : CVector();
  const CVector normal = p.GetNormal(0);
  const GLenum primitive = outline != 0 ? GL_LINE_LOOP : GL_POLYGON;
  // A list's polygons share one vertex run; each line loop needs its own.
  auto end = outline != 0 ? &qz::gl::EndPrimitiveAndRun : &glEnd;
  for (const CVectorArray* face : {&p, &q}) {
    glBegin(primitive);
    Normal(normal);
    for (INT_PTR i = 0; i < n; ++i) Vertex(face->GetAt(i), c);
    Vertex(face->GetAt(0), c);
    end();
  }
  for (INT_PTR i = 0; i < n; ++i) {
    // The last side wraps round: with 8 corners, i = 7 joins corner 7 to corner 0.
    const INT_PTR next = (i + 1) % n;
    glBegin(primitive);
    Normal((p.GetAt(i) - p.GetAt(next)).Unit().Cross((p.GetAt(next) - q.GetAt(next)).Unit()));
    Vertex(p.GetAt(i), c);
    Vertex(p.GetAt(next), c);
    Vertex(q.GetAt(next), c);
    Vertex(q.GetAt(i), c);
    Vertex(p.GetAt(i), c);
    end();
  }
}

void CQzEttBolts::ExcuteMain(CALL_LIST_TYPE type, UINT, LONG) {
  const int outline = type == CALL_LIST_LINE ? 1 : 0;
  const CVector n = m_vecNormal;
  for (INT_PTR i = 0; i < m_arrPosBolt.GetSize(); ++i) {
    const CVector p = m_arrPosBolt.GetAt(i);
    RenderPlate(p, n, m_nSideHead, m_dSizeHead, m_dHeightHead, outline);
    // The rise is added to the length as well, so the lower end stays put: with head height 0.01
    // and shank length 0.3 the prism starts 0.02 above the position, is 0.32 long and ends 0.3
    // below it.
    if (m_bAnchor != 0) {
      // An anchor's shank shows through the head.
      RenderPlate(p + n * (m_dHeightHead + kAnchorShankRise), -n, m_nSideShank, m_dSizeShank,
                  m_dLengthBolt + m_dHeightHead + kAnchorShankRise, outline);
    } else {
      RenderPlate(p, -n, m_nSideShank, m_dSizeShank, m_dLengthBolt, outline);
      RenderPlate(p - n * m_dLengthNut, -n, m_nSideShank, m_dSizeNut, kNutThickness, outline);
    }
  }
}

BOOL CQzEttBolts::ExcuteCallList(CALL_LIST_TYPE type, UINT mode, LONG view) {
  if (!IsInDepthBand(view, -1, static_cast<DWORD>(-1))) return FALSE;
  if (type != CALL_LIST_FACE && type != CALL_LIST_LINE) return TRUE;
  // When no list is begun there is nothing to draw or to end, yet the group still counts as
  // accepted by the view.
  if (!BeginCallList(type, view)) return TRUE;
  if (type == CALL_LIST_FACE) {
    ExcuteMain(type, mode, view);
  } else {
    // The saved lighting state is restored afterwards, so switching it off does not reach what is
    // drawn next.
    glPushAttrib(GL_LIGHTING_BIT);
    glDisable(GL_LIGHTING);
    ExcuteMain(type, mode, view);
    glPopAttrib();
  }
  EndCallList(type, view);
  return TRUE;
}
