// The model's shape fonts and vector text: font loading into the model's
// font map, and the text, arc and dimension-mark drawing that grids,
// dimensions and the views' overlays call. The drawing is the stroke
// interpreter's (frame/auxiliary/ShapeText.h).
#include <cmath>

#include "frame/auxiliary/ShapeText.h"
#include "frame/entity/QzEntityObj.h"
#include "frame/exchange/drawing/QzObShp.h"
#include "frame/manager/QzEttManage.h"
#include "platform/afx/WinApp.h"
#include "platform/gl/OpenGL.h"
#include "platform/gl/VertexRun.h"

namespace {

// The folder a font is looked for in when its own path fails.
const char* const kFallbackFolder = "C:\\";

}  // namespace

int CQzEttManage::LoadFont(CString normal, CString big) {
  m_sShxFont.Empty();
  m_sShxBigFont.Empty();
  const int normalLoaded = LoadFont1(CQzEntityObj::MakeExeFullPath(normal), normal);
  const int bigLoaded = LoadFont2(CQzEntityObj::MakeExeFullPath(big), big);
  return normalLoaded != 0 || bigLoaded != 0 ? 1 : 0;
}

int CQzEttManage::LoadFontDirect(const char* normalPath, const char* bigPath) {
  m_sShxFont.Empty();
  m_sShxBigFont.Empty();
  const int normalLoaded = LoadFont1(normalPath, "Romans.shx");
  const int bigLoaded = LoadFont2(bigPath, "Ghs.shx");
  return normalLoaded != 0 || bigLoaded != 0 ? 1 : 0;
}

namespace {

// Loads the font at path, else at the fallback folder and name; the name
// the model knows it by, or empty with the warning box when neither loads.
int LoadWithFallback(CQzEttManage& model, CString path, const CString& fallbackName, CString& name) {
  if (model.LoadShxFont(path, name)) return 1;
  path.Format("%s%s", kFallbackFolder, static_cast<LPCTSTR>(fallbackName));
  if (model.LoadShxFont(path, name)) return 1;
  AfxMessageBox(path + " Font File Open Error !", MB_OK | MB_ICONWARNING);
  return 0;
}

}  // namespace

int CQzEttManage::LoadFont1(CString path, const CString& fallbackName) {
  CString name;
  if (!LoadWithFallback(*this, path, fallbackName, name)) return 0;
  m_sShxFont = name;
  return 1;
}

int CQzEttManage::LoadFont2(CString path, const CString& fallbackName) {
  CString name;
  if (!LoadWithFallback(*this, path, fallbackName, name)) return 0;
  m_sShxBigFont = name;
  return 1;
}

int CQzEttManage::LoadShxFont(CString path, CString& name) {
  // The map is keyed by this name, which the current font names hold; the
  // font keeps the name its own reader gives it.
  name = qz::ShapeFontKey(path);
  void* loaded = nullptr;
  if (m_mapShxFont.Lookup(name, loaded)) return 1;
  CQzObShp* font = new CQzObShp;
  if (!font->LoadSHXFontFile(path)) {
    delete font;
    return 0;
  }
  qz::FileShapeFont(m_mapShxFont, name, font);
  return 1;
}

int CQzEttManage::AddShpArr(CQzObShp* font) {
  if (font == nullptr) return 0;
  return qz::FileShapeFont(m_mapShxFont, font->m_sName, font);
}

double CQzEttManage::GetShxTextWidth(const CString& text, double height, double widthFactor, CQzObShp* normal,
                                     CQzObShp* big) {
  return qz::ShapeTextWidth(text, height, widthFactor, normal, big);
}

double CQzEttManage::GetShxTextWidthChar(CDPoint& pen, LONG above, double height, double widthFactor,
                                         CByteArray& bytes) {
  return qz::MeasureGlyph(pen, above, bytes, height, widthFactor);
}

CDPoint CQzEttManage::DrawVectorText(CDPoint& pen, LONG above, CByteArray& bytes, double height,
                                     double widthFactor, double angle) {
  return qz::DrawGlyphGl(pen, above, bytes, height, widthFactor, angle);
}

int CQzEttManage::OutVectorText(CVector pos, CVector xDirection, CVector zDirection, const CString& text,
                                double height, double widthFactor, LONG horizontalAlign, LONG verticalAlign,
                                double fitWidth, int noAlign, CVector colour, int useColour, double tilt) {
  qz::ShapeTextStyle style;
  style.height = height;
  style.widthFactor = widthFactor;
  style.tilt = tilt;
  style.colourSource = useColour != 0 ? qz::ShapeTextStyle::RememberedColour : qz::ShapeTextStyle::KeepColour;
  style.colour = colour;
  return qz::OutShapeText(qz::ShapeTextModel::Of(*this), pos, xDirection, zDirection, text, horizontalAlign,
                          verticalAlign, fitWidth, noAlign, style);
}

void CQzEttManage::DrawArc(CDPoint& p1, CDPoint& p2, CDPoint& p3) {
  qz::DrawArcGl(p1, p2, p3);
}

int CQzEttManage::DrawArc(const CVector& centre, double radius, double start, double sweep) {
  qz::DrawArcGl(centre, radius, start, sweep);
  return 1;
}

void CQzEttManage::DimCreate(LONG view, CVector p1, CVector p2, CVector direction, LONG level, CVector colour,
                             int useColour) {
  const double kArrowSize = 0.1;
  const double kArrowHalfAngle = 15.0;  // degrees
  glDisable(GL_LINE_SMOOTH);
  glDisable(GL_LIGHTING);
  if (useColour != 0) CQzEntityObj::glSetColorQz(colour);
  const CVector u = (p2 - p1).Unit();
  const CVector c = GetcbCenterVector(view);
  const double g = level + 1.0;
  const CVector& d = direction;
  auto vertex = [&](const CVector& p) {
    const CVector v = p - c;
    glVertex3d(v.x, v.y, v.z);
  };

  glBegin(GL_LINES);
  for (const CVector& p : {p1, p2}) {
    vertex(p + d * 0.4);
    vertex(p + d * (0.45 * g + 0.4));
  }
  const double w = 0.05 * level + 0.4 * g + 0.4;
  const CVector inset = u * (kArrowSize * std::cos(kArrowHalfAngle / 57.29577951308232));
  vertex(p1 + d * w + inset);
  vertex(p2 + d * w - inset);
  qz::gl::EndPrimitiveAndRun();

  if (useColour != 0) CQzEntityObj::glSetColorQz(colour * 0.5);
  CQzEntityObj::DrawTriangle3D(p1 + d * w - c, kArrowSize, u, d, kArrowHalfAngle, 1);
  CQzEntityObj::DrawTriangle3D(p2 + d * w - c, kArrowSize, u, d, kArrowHalfAngle, 0);
  glEnable(GL_LINE_SMOOTH);
  glEnable(GL_LIGHTING);
}
