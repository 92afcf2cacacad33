/*
 * Strokes a line of text into the model with shape fonts, with an optional frame and a link line
 * to a member. GetTextBound measures the text and gives the rectangle that the frame, the range
 * and the window and fence tests share, so a change there moves them together. ExcuteCallList
 * compiles the frame and then DrawTextA, which adds the link line and passes the text to the shape
 * text routines through OutVectorText. The model supplies the fonts and the view's centre, so
 * without one no frame or text appears. Serialize also reads older records, skipping the fields
 * they lack.
 */
#include "frame/auxiliary/QzEttText.h"

#include "frame/auxiliary/ShapeText.h"
#include "frame/entity/CompileListAlways.h"
#include "frame/entity/CubeRange.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "geometry/PlanLines.h"
#include "platform/afx/Archive.h"
#include "platform/gl/OpenGL.h"
#include "platform/gl/VertexRun.h"

IMPLEMENT_DYNAMIC(CQzEttText, CQzEntityObj)

namespace {

const int kSchema = 2;
const double kBoundHeightFactor = 1.1;  // the frame's height over the text height

void Vertex(const CVector& p) { glVertex3d(p.x, p.y, p.z); }

CDPoint Plan(const CPoint& p) { return CDPoint(p.x, p.y); }

}  // namespace

CQzEttText::CQzEttText() { Init(); }

CQzEttText::CQzEttText(CQzEttManage* pManage) : CQzEntityObj(pManage) { Init(); }

void CQzEttText::Init() {
  m_nEttType = ENT_TEXT;
  SetDrawColor(1.0, 1.0, 0.0);
  m_strText.Empty();
  m_vPos = CVector(0, 0, 0);
  m_vDir = CVector(1, 0, 0);
  m_dAngle = 90.0;
  m_strGroupKey.Empty();
  m_nBoundType = 1;
  // -1 means unlinked: GetLinkLine answers FALSE, so no link line is drawn or tested.
  m_nLinkElement = -1;
  m_nLinkJoint = -1;
  m_dTextHeight = 0.15;
  m_dWidthFactor = 1.0;
  m_dLineHeight = 0.0;
  m_bUseDepth = TRUE;
  m_bBoundLine = TRUE;
  m_bLinkLine = TRUE;
  m_vSpare = CVector(0, 0, 0);
}

CQzEttText& CQzEttText::operator=(const CQzEttText& src) {
  if (this == &src) return *this;
  CQzEntityObj::operator=(src);
  m_strText = src.m_strText;
  m_vPos = src.m_vPos;
  m_vDir = src.m_vDir;
  m_dAngle = src.m_dAngle;
  m_strGroupKey = src.m_strGroupKey;
  m_nBoundType = src.m_nBoundType;
  m_nLinkElement = src.m_nLinkElement;
  m_nLinkJoint = src.m_nLinkJoint;
  m_dTextHeight = src.m_dTextHeight;
  m_dWidthFactor = src.m_dWidthFactor;
  m_dLineHeight = src.m_dLineHeight;
  m_bUseDepth = src.m_bUseDepth;
  m_bBoundLine = src.m_bBoundLine;
  m_bLinkLine = src.m_bLinkLine;
  m_vSpare = src.m_vSpare;
  return *this;
}

BOOL CQzEttText::GetTextBound(CVector corners[4], int relative) {
  if (m_pManage == nullptr) return FALSE;
  const qz::ShapeFonts fonts = qz::ShapeTextModel::Of(*m_pManage).fonts;
  if (fonts.normal == nullptr || fonts.big == nullptr) return FALSE;
  const CVector u = m_vDir.Unit();
  const double w = qz::ShapeTextWidth(m_strText, m_dTextHeight, m_dWidthFactor, fonts);
  const CVector up(0, 0, kBoundHeightFactor * m_dTextHeight);
  CVector b = m_vPos + CVector(0, 0, m_dLineHeight);
  if (relative != 0) b = b - m_pManage->GetcbCenterVector(-1);
  // For a measured width of 2, height 0.15, no lift and a position at the origin along x, the
  // corners are (-1, 0, 0), (1, 0, 0), (1, 0, 0.165) and (-1, 0, 0.165).
  corners[0] = b - u * (w / 2.0);
  corners[1] = corners[0] + u * w;
  corners[2] = corners[1] + up;
  corners[3] = corners[0] + up;
  return TRUE;
}

// Despite its name this strokes the frame; the line to the member comes from DrawTextA. The modulo
// joins the last corner back to the first.
void CQzEttText::DrawLinkLine() {
  if (m_nBoundType != 1) return;
  CVector corners[4];
  if (!GetTextBound(corners, 1)) return;
  glBegin(GL_LINES);
  for (int i = 0; i < 4; ++i) {
    Vertex(corners[i]);
    Vertex(corners[(i + 1) % 4]);
  }
  qz::gl::EndPrimitiveAndRun();
}

BOOL CQzEttText::GetLinkLine(CVector& member, CVector& text, bool forWindow) const {
  // member and text are written only when the result is TRUE, so callers test it before using
  // them.
  if (m_pManage == nullptr || m_nLinkElement == -1) return FALSE;
  const CQzEttElement* e = m_pManage->GetElement(m_nLinkElement);
  if (e == nullptr) return FALSE;
  const CVector c = m_pManage->GetcbCenterVector(-1);
  member = (e->GetPosStt(FALSE, FALSE) + e->GetPosEnd(FALSE, FALSE)) / 2.0 - c;
  CVector lift(0, 0, 1);
  if (forWindow) {
    CVector x, y;
    // The third local axis lands in lift, replacing world z.
    e->GetLocalAxis(x, y, lift);
  }
  text = m_vPos + lift * m_dLineHeight - c;
  return TRUE;
}

void CQzEttText::DrawTextA() {
  // Without fonts the text draws nothing, its link line included.
  CVector unused[4];
  // GetTextBound also fails without a model, which is why m_pManage is used unchecked further
  // down.
  if (!GetTextBound(unused, 0)) return;
  CVector member, end;
  if (m_bLinkLine && GetLinkLine(member, end, false)) {
    glBegin(GL_LINES);
    Vertex(member);
    Vertex(end);
    qz::gl::EndPrimitiveAndRun();
  }
  const CVector pos = m_vPos + CVector(0, 0, m_dLineHeight) - m_pManage->GetcbCenterVector(-1);
  // The two ones centre the text on pos along its baseline, matching the half width GetTextBound
  // steps back; change one alone and the frame no longer surrounds the text.
  OutVectorText(pos, m_vDir.Unit(), CVector(0, 0, 1), m_strText, 1, 1, 0.0, 0);
}

int CQzEttText::OutVectorText(CVector pos, CVector xDirection, CVector zDirection, const CString& text,
                              LONG horizontalAlign, LONG verticalAlign, double fitWidth, int noAlign) {
  qz::ShapeTextStyle style;
  style.height = m_dTextHeight;
  style.widthFactor = m_dWidthFactor;
  style.tilt = m_dAngle;
  style.tiltAlways = true;
  style.colourSource = qz::ShapeTextStyle::PlainColour;
  style.colour = m_vDrawColor;
  style.emptyBeforeState = true;
  // Without a model the routine is still called, on a ShapeTextModel as its default constructor
  // leaves it.
  const qz::ShapeTextModel model = m_pManage != nullptr ? qz::ShapeTextModel::Of(*m_pManage) : qz::ShapeTextModel();
  return qz::OutShapeText(model, pos, xDirection, zDirection, text, horizontalAlign, verticalAlign, fitWidth,
                          noAlign, style);
}

CDPoint CQzEttText::DrawVectorText(CDPoint& pen, LONG above, CByteArray& bytes, double height, double widthFactor,
                                   double angle) {
  return qz::DrawGlyphGl(pen, above, bytes, height, widthFactor, angle);
}

void CQzEttText::DrawArc(CDPoint& p1, CDPoint& p2, CDPoint& p3) {
  qz::DrawArcGl(p1, p2, p3);
}

int CQzEttText::DrawArc(const CVector& centre, double radius, double start, double sweep) {
  qz::DrawArcGl(centre, radius, start, sweep);
  // The result is fixed and says nothing about what was drawn.
  return 1;
}

double CQzEttText::GetShxTextWidthChar(CDPoint& pen, LONG above, double height, double widthFactor,
                                       CByteArray& bytes) {
  return qz::MeasureGlyph(pen, above, bytes, height, widthFactor);
}

double CQzEttText::GetShxTextWidth(const CString& text, double height, double widthFactor, CQzObShp* normal,
                                   CQzObShp* big) {
  return qz::ShapeTextWidth(text, height, widthFactor, normal, big);
}

void CQzEttText::GLTransform(const CVector& a, const CVector& b, const CVector& c, const CVector& d,
                             const CVector& e, const CVector& f) {
  CQzEntityObj::GLTransform(a, b, c, d, e, f);
}

LONG CQzEttText::GetCountMatchStr(const CString& text, CString pattern) {
  return CQzEntityObj::GetCountMatchStr(text, pattern);
}

void CQzEttText::GetRange(CCubeRange& range) {
  CVector corners[4];
  // Absolute coordinates, so that the extent does not depend on where the view's centre lies.
  GetTextBound(corners, 0);
  for (const CVector& p : corners) range.Apply(p);
}

void CQzEttText::Move(const CVector& move) { m_vPos = MoveAPoint(m_vPos, move); }

BOOL CQzEttText::ExcuteCallList(CALL_LIST_TYPE type, UINT, LONG view) {
  if (!IsInDepthBand(view, -1, static_cast<DWORD>(-1))) return FALSE;
  if (type != CALL_LIST_FACE && type != CALL_LIST_LINE) return TRUE;
  // Both lists are compiled, also while the model draws directly; outside
  // the four view records the text draws at once.
  qz::CompileListAlways(*this, type, view, [this] {
    // The lighting switches sit inside the compiled content, so each replay of the list turns
    // lighting off for the text and on again after it. Lighting ends enabled, whatever it was
    // before.
    glDisable(GL_LIGHTING);
    if (m_bBoundLine) DrawLinkLine();
    DrawTextA();
    glEnable(GL_LIGHTING);
  });
  return TRUE;
}

BOOL CQzEttText::IsInRect(CRect rect) {
  if (m_pManage == nullptr) return FALSE;
  CVector corners[4];
  // Relative corners, in the same centred coordinates GetLinkLine gives, since both go through
  // ExtToClient.
  GetTextBound(corners, 1);
  for (const CVector& p : corners) {
    if (!rect.PtInRect(m_pManage->ExtToClient(p, -1))) return FALSE;
  }
  CVector member, end;
  // An unlinked text is settled by its corners alone.
  if (!GetLinkLine(member, end, true)) return TRUE;
  return rect.PtInRect(m_pManage->ExtToClient(member, -1)) && rect.PtInRect(m_pManage->ExtToClient(end, -1))
             ? TRUE
             : FALSE;
}

BOOL CQzEttText::IsFence(CPoint p1, CPoint p2) {
  if (m_pManage == nullptr) return FALSE;
  CVector corners[4];
  GetTextBound(corners, 1);
  CDPoint crossing;
  // The sides are tested as four separate segments, so a fence drawn wholly inside the rectangle
  // crosses none of them and selects the text only if it meets the link line.
  for (int i = 0; i < 4; ++i) {
    const CPoint a = m_pManage->ExtToClient(corners[i], -1);
    const CPoint b = m_pManage->ExtToClient(corners[(i + 1) % 4], -1);
    if (GetCrossSegToSeg(Plan(p1), Plan(p2), Plan(a), Plan(b), &crossing)) return TRUE;
  }
  CVector member, end;
  if (!GetLinkLine(member, end, true)) return FALSE;
  return GetCrossSegToSeg(Plan(p1), Plan(p2), Plan(m_pManage->ExtToClient(member, -1)),
                          Plan(m_pManage->ExtToClient(end, -1)), &crossing);
}

void CQzEttText::MoveLinkNode(CQzEttLinkNode*, const CVector& move) { Move(move); }

void CQzEttText::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    // The order of the fields is the format: the reading below must follow it step by step.
    ar << kSchema << m_strText << m_vPos << m_vDir;
    ar << m_dAngle << m_bUseDepth << m_bBoundLine << m_bLinkLine;
    ar << m_nBoundType << m_nLinkElement << m_nLinkJoint << m_dTextHeight << m_dWidthFactor;
    ar << m_strGroupKey << m_dLineHeight;
    return;
  }
  int schema = 0;
  ar >> schema >> m_strText >> m_vPos >> m_vDir;
  // A schema 1 record goes straight from the direction to the bound type, so a newly made text
  // keeps Init's 90 degrees and its three switches on.
  if (schema > 1) ar >> m_dAngle >> m_bUseDepth >> m_bBoundLine >> m_bLinkLine;
  ar >> m_nBoundType >> m_nLinkElement >> m_nLinkJoint >> m_dTextHeight >> m_dWidthFactor;
  // A schema 0 record ends at the width factor; reading on would take the bytes of whatever
  // follows it.
  if (schema > 0) ar >> m_strGroupKey >> m_dLineHeight;
}
