// The member's shaded body drawn straight from its section outlines, one
// routine per section shape: quads for the flat-sided shapes, fans and a
// smooth-shaded tube for the round ones, strips for the deck sheet, and a
// temporary solid of the loft for a user section.
#include <Standard_Failure.hxx>
#include <TopoDS_Shape.hxx>
#include <algorithm>

#include "frame/manager/QzEttManage.h"
#include "frame/member/MemberOutlines.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "geometry/PointArrayOps.h"
#include "platform/gl/OpenGL.h"
#include "platform/gl/VertexRun.h"

namespace {

// The round shapes use the first 17 outline points; the last repeats the first.
const int kRoundPoints = 17;
const int kSheetPoints = 12;
const int kHBeamMinPoints = 12;
const double kFireProofingGrey = 0.5;
const double kFireProofingAlpha = 0.7;

void Normal(const CVector& n) { glNormal3d(n.x, n.y, n.z); }
void Vertex(const CVector& p, const CVector& centre) { glVertex3d(p.x - centre.x, p.y - centre.y, p.z - centre.z); }

// One cap quad of the group: t0 to t3 at the start, t3 to t0 at the end.
void CapQuad(const qz::QuadShape& shape, const std::array<int, 4>& t, const CVectorArray& p, bool start,
             const CVector& centre) {
  if (p.GetSize() == 0 || !qz::FitsOutline(p, t)) return;
  Normal(GetTriangleNormal(p.GetAt(t[shape.normal[0]]), p.GetAt(t[shape.normal[1]]), p.GetAt(t[shape.normal[2]]),
                           shape.flag));
  for (int k = 0; k < 4; ++k) Vertex(p.GetAt(t[start ? k : 3 - k]), centre);
}

// The caps of one pair and, when both outlines have points, its sides;
// false when an outline was empty, which ends a double section's drawing.
bool QuadPair(const qz::QuadShape& shape, const CVectorArray& s, const CVectorArray& e, const CVector& centre) {
  for (const auto& group : shape.caps) {
    CapQuad(shape, group, s, true, centre);
    CapQuad(shape, group, e, false, centre);
  }
  if (s.GetSize() == 0 || e.GetSize() == 0) return false;
  const INT_PTR n = std::min(s.GetSize(), e.GetSize());
  for (int i = 0; i < shape.sides && i + 1 < n; ++i) {
    Normal(GetTriangleNormal(s.GetAt(i), s.GetAt(i + 1), e.GetAt(i), TRUE));
    Vertex(s.GetAt(i + 1), centre);
    Vertex(s.GetAt(i), centre);
    Vertex(e.GetAt(i), centre);
    Vertex(e.GetAt(i + 1), centre);
  }
  return true;
}

// Every cap and side quad of the body, in their order, as one primitive
// with a normal per quad.
void QuadBody(const qz::QuadShape& shape, const qz::MemberOutlines& w, const CVector& centre) {
  if (w.s.GetSize() == 0 && w.e.GetSize() == 0) return;
  glBegin(GL_QUADS);
  if (QuadPair(shape, w.s, w.e, centre) && w.doubled) QuadPair(shape, w.s2, w.e2, centre);
  glEnd();
}

// The sixteen smooth-shaded side quads of a round bar or pipe, as one
// primitive. Vertex i of quad i takes the sum of the face normals i and
// i + 1, not made unit.
void RoundSides(const CVectorArray& s, const CVectorArray& e, const CVector& centre) {
  if (s.GetSize() < kRoundPoints || e.GetSize() < kRoundPoints) return;
  CVector f[kRoundPoints];
  for (int j = 0; j < kRoundPoints; ++j)
    f[j] = GetTriangleNormal(s.GetAt(j), s.GetAt((j + 1) % kRoundPoints), e.GetAt(j), TRUE);
  CVector n[kRoundPoints];
  for (int j = 0; j < kRoundPoints; ++j) n[j] = f[j] + f[(j + 1) % kRoundPoints];
  glBegin(GL_QUADS);
  for (int i = 0; i + 1 < kRoundPoints; ++i) {
    Normal(n[i + 1]);
    Vertex(s.GetAt(i + 1), centre);
    Normal(n[i]);
    Vertex(s.GetAt(i), centre);
    Vertex(e.GetAt(i), centre);
    Normal(n[i + 1]);
    Vertex(e.GetAt(i + 1), centre);
  }
  glEnd();
}

// A cap fan of 17 vertices: P0, P1 ... P16 at the start, P0, P15 ... P0 at
// the end. The two fans share a vertex run; the side quads that follow
// need one of their own.
void RoundCap(const CVectorArray& p, bool start, const CVector& centre) {
  if (p.GetSize() < kRoundPoints) return;
  glBegin(GL_TRIANGLE_FAN);
  Normal(GetTriangleNormal(p.GetAt(0), p.GetAt(1), p.GetAt(2), TRUE));
  Vertex(p.GetAt(0), centre);
  for (int k = 1; k < kRoundPoints; ++k)
    Vertex(p.GetAt(start ? k : (kRoundPoints - 1 - k) % (kRoundPoints - 1)), centre);
  glEnd();
}

// The cap strip S[11], S[0], S[10], S[1] ... S[6], S[5]; the winding set
// around each strip ends its vertex run.
void SheetCap(const CVectorArray& p, const CVector& centre) {
  glBegin(GL_TRIANGLE_STRIP);
  Normal(p.GetNormal(0));
  for (int k = 0; k < kSheetPoints / 2; ++k) {
    Vertex(p.GetAt(kSheetPoints - 1 - k), centre);
    Vertex(p.GetAt(k), centre);
  }
  glEnd();
}

}  // namespace

void CQzEttElement::DrawElementFull() {
  if (m_pSection == nullptr) return;
  switch (m_pSection->GetSectionType()) {
    case SECTION_HB:
      DrawElementWithPropHBeam(0);
      if (m_pManage != nullptr && IsInstallFireProofing() && m_pManage->IsFireProofingDisplay())
        DrawElementWithPropHBeam(1);
      break;
    case SECTION_C1:
      DrawElementWithPropCBeam(0);
      break;
    case SECTION_C2:
      DrawElementWithPropCBeam(1);
      break;
    case SECTION_CT:
      DrawElementWithPropTBeam();
      break;
    case SECTION_L1:
      DrawElementWithPropLBeam(0);
      break;
    case SECTION_L2:
      DrawElementWithPropLBeam(1);
      break;
    case SECTION_PP:
      DrawElementWithPropPipe();
      break;
    case SECTION_RT:
      DrawElementWithPropRect();
      break;
    case SECTION_CC:
      DrawElementWithPropCircle();
      break;
    case SECTION_SHEET:
      DrawElementWithPropSheet();
      break;
    case SECTION_CONE:
      DrawElementWithPropCone();
      break;
    case SECTION_USER:
      DrawElementWithPropUser();
      break;
    default:
      break;  // the box and the other shapes have no body
  }
  // A body is a vertex run of its own, whatever the list draws next (the
  // pieces of a curved or multi-section member may be of another shape).
  qz::gl::EndVertexRun();
}

void CQzEttElement::DrawElementWithPropHBeam(int fireProofing) {
  qz::MemberOutlines w;
  qz::PrepareMemberOutlines(*this, fireProofing != 0, true, true, w);
  if (w.s.GetSize() < kHBeamMinPoints || w.e.GetSize() < kHBeamMinPoints) return;
  // The grey stays current for whatever the list draws after it.
  if (fireProofing != 0) glColor4fQz(kFireProofingGrey, kFireProofingGrey, kFireProofingGrey, kFireProofingAlpha);
  QuadBody(qz::HBeamShape(), w, qz::DrawCentre(*this));
}

void CQzEttElement::DrawElementWithPropCBeam(int doubled) {
  qz::MemberOutlines w;
  qz::PrepareMemberOutlines(*this, false, true, true, w);
  if (doubled != 0) qz::MakeDoubleSection(*this, true, w);
  QuadBody(qz::ChannelShape(), w, qz::DrawCentre(*this));
}

void CQzEttElement::DrawElementWithPropLBeam(int doubled) {
  qz::MemberOutlines w;
  qz::PrepareMemberOutlines(*this, false, true, true, w);
  if (doubled != 0) qz::MakeDoubleSection(*this, false, w);
  QuadBody(qz::AngleShape(), w, qz::DrawCentre(*this));
}

void CQzEttElement::DrawElementWithPropTBeam() {
  qz::MemberOutlines w;
  qz::PrepareMemberOutlines(*this, false, true, true, w);
  QuadBody(qz::TeeShape(), w, qz::DrawCentre(*this));
}

void CQzEttElement::DrawElementWithPropRect() {
  qz::MemberOutlines w;
  qz::PrepareMemberOutlines(*this, false, true, true, w);
  QuadBody(qz::RectShape(), w, qz::DrawCentre(*this));
}

void CQzEttElement::DrawElementWithPropCircle() {
  qz::MemberOutlines w;
  qz::PrepareMemberOutlines(*this, false, true, true, w);
  const CVector centre = qz::DrawCentre(*this);
  RoundCap(w.s, true, centre);
  RoundCap(w.e, false, centre);
  qz::gl::EndVertexRun();  // fans, then quads
  RoundSides(w.s, w.e, centre);
}

void CQzEttElement::DrawElementWithPropPipe() {
  qz::MemberOutlines w;
  qz::PrepareMemberOutlines(*this, false, true, true, w);
  RoundSides(w.s, w.e, qz::DrawCentre(*this));
}

void CQzEttElement::DrawElementWithPropCone() { DrawElementWithPropPipe(); }

void CQzEttElement::DrawElementWithPropSheet() {
  const CVectorArray s = GetSectionVertexArr(TRUE);
  const CVectorArray e = GetSectionVertexArr(FALSE);
  if (s.GetSize() < kSheetPoints || e.GetSize() < kSheetPoints) return;
  const CVector centre = qz::DrawCentre(*this);
  glFrontFace(GL_CW);
  SheetCap(s, centre);
  glFrontFace(GL_CCW);
  SheetCap(e, centre);
  glFrontFace(GL_CW);
  const CVector n = s.GetNormal(0);
  glBegin(GL_QUAD_STRIP);
  for (int i = 0; i < kSheetPoints; ++i) {
    Normal(n);
    Vertex(s.GetAt(i), centre);
    Vertex(e.GetAt(i), centre);
  }
  glEnd();
  glFrontFace(GL_CCW);
}

void CQzEttElement::DrawElementWithPropUser() {
  TopoDS_Shape shape;
  try {
    shape = GetSolidSection();
  } catch (const Standard_Failure&) {
    return;  // no body: the view goes on with the other entities
  }
  if (shape.IsNull()) return;
  // The temporary solid draws in the member's model, but leaves it before it
  // is freed: freeing an entity of a model visits every view's context, and
  // this one's list is still being compiled.
  struct Temporary {
    CQzEttSolid solid;
    Temporary(const TopoDS_Shape& s, CQzEttManage* model) : solid(s, 0) { solid.m_pManage = model; }
    ~Temporary() { solid.m_pManage = nullptr; }
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;
  } temporary(shape, m_pManage);
  glPushAttrib(GL_ENABLE_BIT);
  temporary.solid.ExcuteMain(CALL_LIST_FACE, 0, 0);
  glPopAttrib();
}
