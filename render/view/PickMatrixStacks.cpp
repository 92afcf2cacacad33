/*
 * Records how deep OpenGL's projection and modelview stacks are before a pass and afterwards pops
 * whatever lies above those depths; a stack at or below its saved depth is left as it is.
 */
#include "render/view/PickMatrixStacks.h"

namespace qz {

MatrixStackDepths SaveMatrixStackDepths() {
  MatrixStackDepths saved;
  glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &saved.projection);
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &saved.model);
  return saved;
}

void RestoreMatrixStacks(const MatrixStackDepths& saved) {
  GLint depth = 0;
  glMatrixMode(GL_MODELVIEW);
  for (glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth); depth > saved.model; --depth) glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  for (glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &depth); depth > saved.projection; --depth) glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glFlush();
}

}  // namespace qz
