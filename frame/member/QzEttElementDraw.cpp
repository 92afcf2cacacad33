// The member in the views: its two display lists per view, the cut solid
// of attached holes, the wire outline, the analytic line, the member
// number, the end-release marks and the axis arrows. The shaded body by
// section shape is in QzEttElementBody.cpp.
#include <TopoDS_Shape.hxx>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "frame/component/QzOptimizing.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/MemberOutlines.h"
#include "frame/member/OpenListGuard.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "frame/member/SolidCut.h"
#include "platform/gl/OpenGL.h"
#include "platform/gl/VertexRun.h"

namespace {

// Added to the z of the member's midpoint, in model units, when the number is placed.
const double kNumberLift = 0.2;
// The arrow's proportions: at scale 1 it is 40 long, the head begins at 24 and its rim is 4.4 from
// the axis. The diagonal factor is about 1 over the square root of 2, which keeps the corner
// points on the same circle as the others.
const double kArrowLength = 40.0;
const double kArrowBase = 0.6;
const double kArrowSide = 0.11;
const double kArrowDiagonal = 0.71;

void Vertex(const CVector& p) { glVertex3d(p.x, p.y, p.z); }

void Line(const CVector& a, const CVector& b) {
  glBegin(GL_LINES);
  Vertex(a);
  Vertex(b);
  qz::gl::EndPrimitiveAndRun();
}

// The two ends of an edge inside the outline's one GL_LINES primitive.
void Edge(const CVector& a, const CVector& b, const CVector& centre) {
  Vertex(a - centre);
  Vertex(b - centre);
}

// Every edge of the closed outline, the zero-length closing edge included.
void OutlineEdges(const CVectorArray& outline, const CVector& centre) {
  // An empty outline never enters the loop, so the remainder by n is not taken with n zero.
  const INT_PTR n = outline.GetSize();
  for (INT_PTR i = 0; i < n; ++i) Edge(outline.GetAt(i), outline.GetAt((i + 1) % n), centre);
}

void LongitudinalEdges(const CVectorArray& s, const CVectorArray& e, const CVector& centre) {
  // The shorter outline sets the count, so outlines of unequal size leave the surplus points
  // without an edge.
  const INT_PTR n = std::min(s.GetSize(), e.GetSize());
  for (INT_PTR i = 0; i < n; ++i) Edge(s.GetAt(i), e.GetAt(i), centre);
}

}  // namespace

// ---------------------------------------------------------------------------
// The lists

BOOL CQzEttElement::ExcuteCallList(CALL_LIST_TYPE type, UINT mode, LONG view) {
  // These values go to the depth test when no view can be resolved. A negative view stands for the
  // current one here only; it does not select a list further down.
  LONG spare = -1;
  DWORD grid = static_cast<DWORD>(-1);
  if (m_pManage != nullptr) {
    const LONG v = view < 0 ? m_pManage->m_nCurView : view;
    if (v >= 0 && v < CQzEttManage::VIEW_COUNT) {
      spare = m_pManage->m_View[v].m_nDepthParam1;
      grid = static_cast<DWORD>(m_pManage->m_View[v].m_nDepthParam2);
    }
  }
  // 0 is returned only for a member outside the depth band; every other exit gives 1, even when
  // nothing was drawn.
  if (!IsInDepthBand(view, spare, grid)) return 0;
  if (type != CALL_LIST_FACE && type != CALL_LIST_LINE) return 1;
  // A member outside a model has no view to draw in.
  if (m_pManage == nullptr) return 1;
  if (!BeginCallList(type, view)) return 1;
  // The range check also protects the index into m_nCallList on the next line, which is why the
  // guard gets null for direct drawing or a view outside the range.
  const bool listed = !m_pManage->IsDrawDirect() && view >= 0 && view < CQzEttManage::VIEW_COUNT;
  qz::OpenListGuard guard(listed ? &m_nCallList[view][type] : nullptr);

  // Without a section the outline routines draw nothing, so the line is drawn whatever the option
  // says.
  const bool analytic = m_pManage->IsOption(qz::OPTION_ANALYTIC_LINE) != 0 || m_pSection == nullptr;
  const CVector centre = m_pManage->GetcbCenterVector(-1);
  if (type == CALL_LIST_FACE) {
    DrawBody(type, mode, view);
    if (analytic) DrawAnalyticLine(mode);
    const CVector d = GetDirection(0);
    const double length = GetLength(0, 0);
    // The marks sit a tenth of the length in from each end: for a member from x = 0 to 10 they are
    // at 1 and 9, less the centre. DrawElementRelease reads them, so it depends on this face pass
    // having run.
    m_vReleaseMarkStt = GetPosStt(0, 0) + d * (length / 10.0) - centre;
    m_vReleaseMarkEnd = GetPosEnd(0, 0) - d * (length / 10.0) - centre;
    GLint renderMode = GL_RENDER;
    // The query runs at once and is not stored in the list, so the mode in force at compile time
    // decides. In selection mode a valid raster position counts as a hit, and the number would
    // make the member pickable at its text.
    glGetIntegerv(GL_RENDER_MODE, &renderMode);
    if (analytic && m_pManage->IsOption(qz::OPTION_MEMBER_NUMBER) != 0 && renderMode != GL_SELECT) {
      glPushAttrib(GL_ENABLE_BIT);
      glDisable(GL_DEPTH_TEST);
      glDisable(GL_LIGHTING);
      // The raster position takes its colour when it is set, so both the colour and the disabled
      // lighting must come before glRasterPos3d. The attribute pop does not bring the old colour
      // back.
      glColor3fQz(0.0, 0.0, 0.0);
      const CVector at = (GetPosStt(0, 0) + GetPosEnd(0, 0)) / 2.0 - centre;
      glRasterPos3d(at.x, at.y, at.z + kNumberLift);
      CString number;
      // The empty precision means zero, so index 0 prints no characters while 12 prints "12".
      number.Format("%.d", m_nIndex);
      FontPuts(m_pManage->m_nFontBase, number.GetString());
      glPopAttrib();
    }
  } else {
    // Lighting is switched off for the whole line pass and on again at its end, whatever its state
    // was before.
    glDisable(GL_LIGHTING);
    DrawBody(type, mode, view);
    if (analytic) DrawAnalyticLine(mode);
    if (m_pManage->IsCutbackDisplay()) {
      m_CutbackStt.ExcuteCallList(CALL_LIST_LINE, mode, view);
      m_CutbackEnd.ExcuteCallList(CALL_LIST_LINE, mode, view);
    }
    glEnable(GL_LIGHTING);
  }
  EndCallList(type, view);
  // Called only after EndCallList, so an exception during the drawing above leaves the guard still
  // in charge of the open list.
  guard.Done();
  return 1;
}

void CQzEttElement::DrawBody(CALL_LIST_TYPE type, UINT mode, LONG view) {
  // The order of the tests matters: the model is checked before it is used, and DrawSolid comes
  // last because it draws as well as answers. When it returns true the body is done and the
  // outlines must not be drawn over it.
  if (m_pManage == nullptr || m_pManage->IsOption(qz::OPTION_MEMBER_BODY) == 0 || DrawSolid(type, mode, view)) return;
  if (type == CALL_LIST_FACE) {
    DrawElementFull();
  } else {
    DrawElementOutLine(1, 1);
  }
}

void CQzEttElement::DeleteCallList(LONG view) {
  // Dropping a list also resets the solid flag that DrawSolid hands to DrawHoleCutSolid. The flag
  // is one per member, so deleting a single view's list resets it for all views.
  m_bSolidBuilt = 0;
  CQzEttSolid::DeleteCallList(view);
}

// ---------------------------------------------------------------------------
// The solid

TopoDS_Shape CQzEttElement::GetSolidSection() {
  std::vector<CVectorArray> outlines{GetSectionVertexArr(TRUE), GetSectionVertexArr(FALSE)};
  // A null shape stands for "no outline", so callers must test IsNull; DrawElementWithPropUser
  // does, and also catches a failing loft.
  if (outlines[0].GetSize() == 0 || outlines[1].GetSize() == 0) return TopoDS_Shape();
  return GetTopoDS_Shape_ThruSection(&outlines, 1);
}

BOOL CQzEttElement::DrawSolid(CALL_LIST_TYPE type, UINT mode, LONG view) {
  // Without holes, or without a solid, the body is drawn from the outlines.
  return qz::DrawHoleCutSolid(*this, m_bSolidBuilt, type, mode, view);
}

// ---------------------------------------------------------------------------
// Outline, analytic line, release marks

void CQzEttElement::DrawElementOutLine(int startCap, int endCap) {
  if (m_pSection == nullptr) return;
  qz::MemberOutlines w;
  qz::PrepareMemberOutlines(*this, false, startCap != 0, endCap != 0, w);
  if (w.s.GetSize() == 0 || w.e.GetSize() == 0) return;
  const int type = m_pSection->GetSectionType();
  // The second half is made only once both outlines are known to have points; the flag is true for
  // the double channel and false for the double angle.
  if (type == SECTION_C2 || type == SECTION_L2) qz::MakeDoubleSection(*this, type == SECTION_C2, w);
  const CVector centre = qz::DrawCentre(*this);
  // Every edge, the fire proofing's too, in one primitive and one vertex run.
  glBegin(GL_LINES);
  for (int pair = 0; pair < (w.doubled ? 2 : 1); ++pair) {
    const CVectorArray& s = pair == 0 ? w.s : w.s2;
    const CVectorArray& e = pair == 0 ? w.e : w.e2;
    // The cap flags drop only the end outlines; the edges along the member are drawn in any case.
    if (startCap != 0) OutlineEdges(s, centre);
    if (endCap != 0) OutlineEdges(e, centre);
    LongitudinalEdges(s, e, centre);
  }
  if (m_pManage != nullptr && IsInstallFireProofing() && m_pManage->IsFireProofingDisplay()) {
    const CVectorArray s = GetSectionFPVertexArr(TRUE);
    const CVectorArray e = GetSectionFPVertexArr(FALSE);
    OutlineEdges(s, centre);
    OutlineEdges(e, centre);
    LongitudinalEdges(s, e, centre);
  }
  glEnd();
  qz::gl::EndVertexRun();  // the cutbacks' loops may follow at once
}

void CQzEttElement::DrawElementYosoLine(UINT mode) {
  if (m_pManage == nullptr) return;
  // A merged member draws its pieces instead of its own line. Each piece gets mode + i + 1, and
  // bit 0 picks the width: from mode 0 the pieces receive 1, 2, 3 and come out wide, thin, wide,
  // which makes the joints visible.
  if (IsElementHasMergedElement()) {
    for (int i = 0; i < GetMergedElementSize(); ++i)
      GetMergedElement(i)->DrawElementYosoLine(mode + static_cast<UINT>(i) + 1u);
    return;
  }
  const CVector centre = m_pManage->GetcbCenterVector(-1);
  // The widths set around the line end its vertex run.
  glLineWidth((mode & 1u) != 0 ? 3.0f : 1.0f);
  glBegin(GL_LINES);
  Vertex(GetPosStt(0, 0) - centre);
  Vertex(GetPosEnd(0, 0) - centre);
  glEnd();
  glLineWidth(1.0f);
}

void CQzEttElement::DrawElementRelease() {
  if (m_pManage == nullptr || m_pManage->m_pOptimizing == nullptr) return;
  // Half the section height is the reach of each arm: a height of 300 gives arms of 150 to either
  // side of the mark.
  const double r = GetHeightSection() * 0.5;
  for (int start = 1; start >= 0; --start) {
    if (!m_pManage->m_pOptimizing->IsEndReleaseHinge(this, start)) continue;
    // The marks were stored relative to the drawing centre, so it must not be subtracted again.
    const CVector& p = start != 0 ? m_vReleaseMarkStt : m_vReleaseMarkEnd;
    glBegin(GL_POINTS);
    Vertex(p);
    qz::gl::EndPrimitiveAndRun();
    glBegin(GL_LINES);
    // The cross follows the model axes, not the member's own direction.
    for (const CVector& axis : {CVector(r, 0, 0), CVector(0, r, 0), CVector(0, 0, r)}) {
      Vertex(p - axis);
      Vertex(p + axis);
    }
    qz::gl::EndPrimitiveAndRun();
  }
}

// ---------------------------------------------------------------------------
// Axis arrows

void CQzEttElement::DrawCoordinateByPos(CVector origin, CVector axisX, CVector axisY, CVector axisZ, UINT fontBase,
                                        DWORD_PTR scaleAddress) {
  // The scale arrives as the address of a double, which must stay valid during the call. Address 0
  // gives scale 0, and arrows and letters shrink to the origin.
  const double scale = scaleAddress != 0 ? *reinterpret_cast<const double*>(scaleAddress) : 0.0;
  glPushAttrib(GL_ENABLE_BIT);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_LIGHTING);
  // Must equal the length DrawArrow works out from its factors 1.0 and scale, or the letters leave
  // the tips; at scale 0.5 both are 20.
  const double length = scale * kArrowLength;
  const CVector colours[3] = {CVector(1, 1, 0.36), CVector(1, 0.6, 0.26), CVector(1, 0.2, 0.16)};
  const CVector axes[3] = {axisX, axisY, axisZ};
  for (int i = 0; i < 3; ++i) {
    glSetColorQz(colours[i]);
    DrawArrow(&origin, axes[i], 1.0, 1.0, scale);
  }
  glColor3fQz(0.0, 0.0, 0.0);
  const char* letters[3] = {"X", "Y", "Z"};
  for (int i = 0; i < 3; ++i) {
    const CVector at = origin + axes[i] * length;
    glRasterPos3d(at.x, at.y, at.z);
    FontPuts(static_cast<int>(fontBase), letters[i]);
  }
  glPopAttrib();
}

void CQzEttElement::DrawArrow(CVector* from, CVector d, double a, double, double c) {
  const double length = a * c * kArrowLength;
  CVector s1(1, 0, 0);
  CVector s2(0, 1, 0);
  // A direction along z has no cross product with the Z axis, so the head then keeps the x and y
  // axes set above. For d = (1, 0, 0) the calls give s1 = (0, 0, 1) and s2 = (0, 1, 0).
  if (!(d.x == 0.0 && d.y == 0.0)) {
    s1 = GetUnitVector(&d, 'Z', 'z');
    s2 = GetUnitVector(&d, 'Z', 'y');
  }
  const CVector tip = *from + d * length;
  const CVector base = *from + d * (kArrowBase * length);
  s1 = s1 * (kArrowSide * length);
  s2 = s2 * (kArrowSide * length);
  glLineWidth(2.0f);
  Line(*from, tip);
  glLineWidth(1.0f);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  // The head is a cone of eight triangles around the tip; the ninth rim point repeats the first to
  // close it. The base stays open.
  glBegin(GL_TRIANGLE_FAN);
  for (const CVector& p :
       {tip, base - s1, base - (s1 + s2) * kArrowDiagonal, base - s2, base + (s1 - s2) * kArrowDiagonal, base + s1,
        base + (s1 + s2) * kArrowDiagonal, base + s2, base - (s1 - s2) * kArrowDiagonal, base - s1})
    Vertex(p);
  qz::gl::EndPrimitiveAndRun();
}

// An upper-case mode returns that model axis and ignores v. Lower-case modes build a frame on v:
// 'x' is v itself, 'y' is axis x v, and 'z' is v x (axis x v), each made unit.
CVector CQzEttElement::GetUnitVector(CVector* v, char axis, char mode) {
  if (mode == 'X' || mode == 'Y' || mode == 'Z') return GetAxisVector(mode);
  const CVector a = GetAxisVector(axis);
  CVector t;
  if (mode == 'x') {
    t = *v;
  } else if (mode == 'y') {
    t = a.Cross(*v);
  } else if (mode == 'z') {
    t = v->Cross(a.Cross(*v));
  }
  const double length = t.GetLength();
  // When v is parallel to the axis, the cross products vanish; the zero vector is returned as it
  // is rather than divided by zero.
  return length == 0.0 ? t : t / length;
}

CVector CQzEttElement::GetAxisVector(char letter) {
  switch (letter) {
    case 'X':
    case 'x':
      return CVector(1, 0, 0);
    case 'Y':
    case 'y':
      return CVector(0, 1, 0);
    case 'Z':
    case 'z':
      return CVector(0, 0, 1);
    default:
      return CVector();
  }
}
