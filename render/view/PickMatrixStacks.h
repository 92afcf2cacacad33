// The two pick passes push matrices inside a guarded pass; whatever a
// failure left pushed is popped again afterwards, so that a later frame
// cannot overflow the stacks.
#pragma once

#include "platform/gl/OpenGL.h"

namespace qz {

// The depths of the projection and modelview stacks before a pass.
struct MatrixStackDepths {
  GLint projection = 1;
  GLint model = 1;
};

MatrixStackDepths SaveMatrixStackDepths();

// Pops the modelview, then the projection stack back to the saved depths,
// leaves the modelview stack current and flushes.
void RestoreMatrixStacks(const MatrixStackDepths& saved);

}  // namespace qz
