// CQzRenderWnd's background: the flat clear, the gradient or sky picture
// kept in the view's background list, and the focus frame.
#include "frame/manager/QzEttManage.h"
#include "frame/manager/QzTexture.h"
#include "platform/gl/OpenGL.h"
#include "platform/win/Window.h"
#include "render/view/QzRenderWnd.h"

namespace {

const LONG kOptionSky = 10;
const LONG kOptionPicture = 12;
const LONG kOptionLighting = 13;
const LONG kOptionRefresh = 20;

void Colour(COLORREF c) { glColor3ub(GetRValue(c), GetGValue(c), GetBValue(c)); }

// Both matrices on the window as 0..1 in x and y.
void PushUnitFrame() {
  // Callers draw with glVertex2d, whose z of 0 lies exactly on the near plane and so stays
  // visible. Returns with GL_MODELVIEW current. Each call needs a matching PopUnitFrame, since a
  // projection stack may be only two deep.
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0.0, 1.0, 0.0, 1.0, 0.0, 1.0);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
}

void PopUnitFrame() {
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopMatrix();
}

}  // namespace

void CQzRenderWnd::EraseBackground() {
  glPushAttrib(GL_ENABLE_BIT);
  // The clip planes would cut the full-window quad as they cut the model; the GL_ENABLE_BIT push
  // above brings them back at either exit.
  for (int k = 0; k < 4; ++k) glDisable(GL_CLIP_PLANE0 + k);
  const bool picture = m_pManage != nullptr && m_pManage->IsOption(kOptionPicture);
  if (!picture) {
    glClearColor(GetRValue(m_crBackTop) / 255.0f, GetGValue(m_crBackTop) / 255.0f, GetBValue(m_crBackTop) / 255.0f,
                 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPopAttrib();
    return;
  }
  const bool lighting = m_pManage->IsOption(kOptionLighting) != 0;
  const bool direct = m_pManage->IsOption(kOptionRefresh) != 0;
  if (lighting) glDisable(GL_LIGHTING);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // The list keeps the colours and the choice of picture as they were when it was compiled, so a
  // later change shows only after DeleteEraseBackList has put the number back to -1. With
  // kOptionRefresh on, the background is drawn afresh and a stored list is left alone.
  if (!direct && m_nEraseBackList != -1) {
    glCallList(static_cast<GLuint>(m_nEraseBackList));
  } else {
    if (!direct) {
      m_nEraseBackList = static_cast<int>(glGenLists(1));
      glNewList(static_cast<GLuint>(m_nEraseBackList), GL_COMPILE_AND_EXECUTE);
    }
    glPushAttrib(GL_ENABLE_BIT | GL_DEPTH_BUFFER_BIT | GL_LIGHTING_BIT | GL_POLYGON_BIT);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    // With the depth test off GL writes no depth either, so what is drawn next meets a depth
    // buffer still at its cleared value.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_COLOR_MATERIAL);
    PushUnitFrame();
    CQzTexture* sky = nullptr;
    void* index = nullptr;
    if (m_pManage->IsOption(kOptionSky) && m_pManage->m_mapTexture.Lookup("SKY", index)) {
      const INT_PTR i = reinterpret_cast<INT_PTR>(index);
      // The map keeps an array index in the pointer value; one outside the array falls back to the
      // gradient.
      if (i >= 0 && i < m_pManage->m_arrTexture.GetSize()) sky = static_cast<CQzTexture*>(m_pManage->m_arrTexture[i]);
    }
    if (sky != nullptr) {
      if (sky->GetCallList(m_nViewIndex) != -1) glCallList(static_cast<GLuint>(sky->GetCallList(m_nViewIndex)));
      glEnable(GL_TEXTURE_2D);
      // White leaves the texture's colours unchanged under the GL_MODULATE that CompileTexture
      // sets.
      glColor3f(1.0f, 1.0f, 1.0f);
      glBegin(GL_QUAD_STRIP);
      glTexCoord2d(0.0, 1.0);
      glVertex2d(0.0, 1.0);
      glTexCoord2d(0.0, 0.0);
      glVertex2d(0.0, 0.0);
      glTexCoord2d(1.0, 1.0);
      glVertex2d(1.0, 1.0);
      glTexCoord2d(1.0, 0.0);
      glVertex2d(1.0, 0.0);
      glEnd();
    } else {
      glShadeModel(GL_SMOOTH);
      glBegin(GL_QUAD_STRIP);
      Colour(m_crBackTop);
      glVertex2d(0.0, 1.0);
      Colour(m_crBackBottom);
      glVertex2d(0.0, 0.0);
      Colour(m_crBackTop);
      glVertex2d(1.0, 1.0);
      Colour(m_crBackBottom);
      glVertex2d(1.0, 0.0);
      glEnd();
    }
    PopUnitFrame();
    glPopAttrib();
    if (!direct) glEndList();
  }
  if (lighting) glEnable(GL_LIGHTING);
  glPopAttrib();
}

void CQzRenderWnd::DeleteEraseBackList() {
  if (m_nEraseBackList == -1) return;
  // List numbers belong to a context, so the delete has to run between these two calls.
  OpenGLRenderStart();
  glDeleteLists(static_cast<GLuint>(m_nEraseBackList), 1);
  OpenGLRenderEnd();
  m_nEraseBackList = -1;
}

// Draws only while this window has the keyboard focus. The loop runs along the very edge of the
// unit frame, so about half of the 7-pixel line falls outside it.
void CQzRenderWnd::EraseBackgroundFocusRound() {
  if (m_hWnd == nullptr || ::GetFocus() != m_hWnd) return;
  const bool selected = m_pManage != nullptr && !m_pManage->m_mapSelection.IsEmpty();
  glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_CURRENT_BIT);
  glDisable(GL_LIGHTING);
  glDisable(GL_DEPTH_TEST);
  PushUnitFrame();
  glLineWidth(7.0f);
  if (selected) {
    glColor3f(0.0f, 0.5f, 0.5f);
  } else {
    glColor3f(1.0f, 0.5f, 0.5f);
  }
  glBegin(GL_LINE_LOOP);
  glVertex2d(0.0, 0.0);
  glVertex2d(1.0, 0.0);
  glVertex2d(1.0, 1.0);
  glVertex2d(0.0, 1.0);
  glEnd();
  PopUnitFrame();
  glPopAttrib();
}
