// CQzRenderWnd's OpenGL context: taking a view record, the pixel format,
// the default state, the bitmap fonts and the context bracket.
#include <cstring>

#include "frame/entity/QzEntityObj.h"
#include "frame/manager/QzEttManage.h"
#include "platform/afx/DC.h"
#include "platform/gl/OpenGL.h"
#include "platform/gl/VertexRun.h"
#include "render/view/QzRenderWnd.h"

namespace {

// The model's drawing option that turns lighting on for shaded drawing.
const LONG kOptionLighting = 13;
const int kSkyDivisions = 16;

void Material(GLenum what, GLfloat r, GLfloat g, GLfloat b) {
  const GLfloat v[4] = {r, g, b, 1.0f};
  glMaterialfv(GL_FRONT, what, v);
}

// The fourth component of 0 makes this a directional light, so only the direction counts and not
// the distance. OpenGL transforms the position by the modelview matrix current at the call, so a
// later matrix change doesn't move the light.
void Light(GLenum light, const CVector& direction) {
  const GLfloat position[4] = {static_cast<GLfloat>(direction.x), static_cast<GLfloat>(direction.y),
                               static_cast<GLfloat>(direction.z), 0.0f};
  const GLfloat ambient[4] = {0.23f, 0.23f, 0.23f, 1.0f};
  const GLfloat diffuse[4] = {0.15f, 0.15f, 0.15f, 1.0f};
  const GLfloat specular[4] = {0.1f, 0.1f, 0.1f, 1.0f};
  glLightfv(light, GL_POSITION, position);
  glLightfv(light, GL_AMBIENT, ambient);
  glLightfv(light, GL_DIFFUSE, diffuse);
  glLightfv(light, GL_SPECULAR, specular);
}

}  // namespace

BOOL CQzRenderWnd::InitializeOpenGL(HWND hwnd, CDC* dc) {
  // With all four records taken the view must not write outside them: it
  // takes nothing and draws nothing.
  if (m_pManage == nullptr || m_nViewIndex >= 0) return FALSE;
  // A fixed view takes record 0 directly; any other takes the index the manager hands out, and one
  // outside 0 to VIEW_COUNT - 1 ends the call before anything is changed.
  const LONG index = m_bFixedView != 0 ? 0 : m_pManage->GetSafeViewIndex();
  if (index < 0 || index >= CQzEttManage::VIEW_COUNT) return FALSE;

  // Must be set before OpenGLRenderStart below, which does nothing while the index is negative.
  m_nViewIndex = index;
  QZ_3DVIEW_OPTION& record = m_pManage->m_View[index];
  record.m_pRenderWnd = this;
  m_hWnd = hwnd;
  ++m_pManage->m_nViewCount;

  m_pDC = dc;
  SetDC(dc != nullptr ? dc->GetSafeHdc() : nullptr);

  // The pixel format has to be on the device context before wglCreateContext, which builds the
  // context for that format.
  SetupPixelFormat();
  SetRC(wglCreateContext(GetDC()));

  OpenGLRenderStart();
  SetOpenGLDefaultOption();
  CompileMappingOfOtherViews();

  m_pTess = gluNewTess();
  record.m_pTess = m_pTess;
  // The manager keeps one address inside this window, so the view initialized last is the one it
  // points to.
  m_pManage->m_pRenderWndData = &m_dPixelLength;
  if (m_pTess != nullptr) {
    gluTessCallback(m_pTess, GLU_TESS_BEGIN, reinterpret_cast<_GLUfuncptr>(&glBegin));
    // GLU hands this callback the data pointer given with each vertex, so that pointer must lead
    // to three consecutive doubles.
    gluTessCallback(m_pTess, GLU_TESS_VERTEX, reinterpret_cast<_GLUfuncptr>(&glVertex3dv));
    // Each piece of a tessellated face in a vertex run of its own.
    gluTessCallback(m_pTess, GLU_TESS_END, reinterpret_cast<_GLUfuncptr>(&qz::gl::EndPrimitiveAndRun));
  }

  m_SkyDome.Create(kSkyDivisions, static_cast<float>(m_dSkyRadius), static_cast<float>(4.0 * m_dSkyRadius), 1.0f,
                   1.0f);

  OpenGLRenderEnd();
  return TRUE;
}

BOOL CQzRenderWnd::SetupPixelFormat() {
  PIXELFORMATDESCRIPTOR pfd{};
  pfd.nSize = sizeof pfd;
  pfd.nVersion = 1;
  pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  pfd.iPixelType = PFD_TYPE_RGBA;
  pfd.cColorBits = 24;
  pfd.cDepthBits = 32;
  pfd.iLayerType = PFD_MAIN_PLANE;
  const HDC dc = GetDC();
  m_nPixelFormat = ChoosePixelFormat(dc, &pfd);
  // ChoosePixelFormat returns 0 on failure. Format indices start at 1, so the first format is
  // tried and pfd is refilled with its real description; if that fails too, no format is set.
  if (m_nPixelFormat == 0) {
    m_nPixelFormat = 1;
    if (DescribePixelFormat(dc, m_nPixelFormat, sizeof pfd, &pfd) == 0) return FALSE;
  }
  SetPixelFormat(dc, m_nPixelFormat, &pfd);
  return TRUE;
}

void CQzRenderWnd::SetOpenGLDefaultOption() {
  glFrontFace(GL_CW);
  glEdgeFlag(GL_TRUE);

  Material(GL_AMBIENT, 0.25f, 0.25f, 0.25f);
  Material(GL_DIFFUSE, 0.15f, 0.15f, 0.15f);
  Material(GL_SPECULAR, 0.1f, 0.1f, 0.1f);
  glMaterialf(GL_FRONT, GL_SHININESS, 128.0f);

  Light(GL_LIGHT0, m_vLight[0]);
  Light(GL_LIGHT1, m_vLight[1]);

  // The two lights are enabled whatever the option says, so switching GL_LIGHTING alone is enough
  // to turn shading on or off later.
  if (m_pManage != nullptr && m_pManage->IsOption(kOptionLighting)) glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glEnable(GL_LIGHT1);
  // From here the current color drives ambient and diffuse, replacing the values given to Material
  // above; specular and shininess stay as set.
  glEnable(GL_COLOR_MATERIAL);
  glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);

  glDrawBuffer(GL_BACK);
  glDepthFunc(GL_LESS);
  glShadeModel(GL_SMOOTH);
  glEnable(GL_DEPTH_TEST);
  // Smoothed points and lines carry their edge coverage in alpha, so they need this blending to
  // look smooth.
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glEnable(GL_BLEND);
  glEnable(GL_POINT_SMOOTH);
  glEnable(GL_LINE_SMOOTH);
  // Rescales normals to unit length after the modelview transform, so a scaled view doesn't change
  // the lighting.
  glEnable(GL_NORMALIZE);

  LOGFONT lf;
  std::memset(&lf, 0, sizeof lf);
  std::strcpy(lf.lfFaceName, "MS Sans Serif");
  lf.lfHeight = 12;
  lf.lfWeight = FW_BOLD;
  SetFont(lf, 1);
  // The same lf goes through both SetFont calls by reference, so the second starts from whatever
  // the first left in it.
  lf.lfWeight = FW_NORMAL;
  SetFont(lf, 0);
}

void CQzRenderWnd::OpenGLRenderStart() {
  if (m_pManage != nullptr && m_nViewIndex >= 0) m_pManage->OpenGLRenderStart(m_nViewIndex, m_bSuspend);
}

void CQzRenderWnd::OpenGLRenderEnd() {
  if (m_pManage != nullptr && m_nViewIndex >= 0) m_pManage->OpenGLRenderEnd(m_nViewIndex, m_bSuspend);
}

// Returns the first display list of the font, or 0 if any step fails, with the lists already
// reserved given back.
int CQzRenderWnd::CreateBitmapFont(LOGFONT& lf) const {
  const GLuint base = glGenLists(FONT_LIST_COUNT);
  const HDC dc = GetDC();
  HFONT font = base != 0 && dc != nullptr ? CreateFontIndirect(&lf) : nullptr;
  if (font == nullptr) {
    if (base != 0) glDeleteLists(base, FONT_LIST_COUNT);
    return 0;
  }
  qz::gl::GetRealizedFont(font, &lf);
  // The glyphs come from the font selected into the device context that is
  // current for OpenGL.
  const HDC current = wglGetCurrentDC();
  HGDIOBJ previous = SelectObject(current, font);
  // Character 32 lands in list base, so 'A' (65) is list base + 33.
  const BOOL built = wglUseFontBitmaps(current, 32, FONT_LIST_COUNT, base);
  // A font must not be deleted while selected into a device context, so the previous one goes back
  // first.
  if (previous != nullptr) SelectObject(current, previous);
  DeleteObject(font);
  if (!built) {
    glDeleteLists(base, FONT_LIST_COUNT);
    return 0;
  }
  return static_cast<int>(base);
}

void CQzRenderWnd::DeleteBitmapFont(int base) const {
  if (base > 0) glDeleteLists(static_cast<GLuint>(base), FONT_LIST_COUNT);
}

// The list bases live in the manager and the LOGFONT copies in this window. A failed build leaves
// 0 in the slot, which DeleteBitmapFont skips next time. Deleting and building lists both need a
// current OpenGL context.
void CQzRenderWnd::SetFont(LOGFONT& lf, int bold) {
  if (m_pManage != nullptr) {
    LONG& slot = bold != 0 ? m_pManage->m_nFontBaseBold : m_pManage->m_nFontBase;
    DeleteBitmapFont(slot);
    slot = CreateBitmapFont(lf);
  }
  (bold != 0 ? m_lfBold : m_lfNormal) = lf;
}

void CQzRenderWnd::FontPuts(int base, const char* text) const { CQzEntityObj::FontPuts(base, text); }
