/*
 * Puts OpenGL into front buffer drawing for the guard's lifetime; afterwards drawing goes to the
 * back buffer with depth testing on, whatever was set before.
 */
#include "render/view/FrontBufferOverlay.h"

namespace qz {

FrontBufferOverlay::FrontBufferOverlay(double width, const CVector& colour, GLenum op) {
  glDisable(GL_LINE_SMOOTH);
  glPushAttrib(GL_LINE_BIT);
  glLineWidth(static_cast<GLfloat>(width));
  glEnable(GL_COLOR_LOGIC_OP);
  // GL_LINE_BIT does not cover the logic op, so it is saved separately.
  glGetIntegerv(GL_LOGIC_OP_MODE, &m_nSavedOp);
  glColor3d(colour.x, colour.y, colour.z);
  glLogicOp(op);
  glDisable(GL_DEPTH_TEST);
  glDrawBuffer(GL_FRONT);
}

FrontBufferOverlay::~FrontBufferOverlay() {
  glEnable(GL_DEPTH_TEST);
  glLogicOp(static_cast<GLenum>(m_nSavedOp));
  glDisable(GL_COLOR_LOGIC_OP);
  glDrawBuffer(GL_BACK);
  glEnable(GL_LINE_SMOOTH);
  glPopAttrib();
  glFinish();
}

}  // namespace qz
