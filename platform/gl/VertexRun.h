// Ending the run of vertices that a display list is collecting.
#pragma once

#include <GL/gl.h>

namespace qz {
namespace gl {

// Mesa merges the vertices of consecutive primitives of a display list into
// one run, and a run of polygons followed by quads crashes it when the list
// is called in selection or feedback mode (picking, the pick index, EPS). Any
// state command compiled between them starts a new run; this one changes no
// state at all.
inline void EndVertexRun() {
  glPushAttrib(0);
  glPopAttrib();
}

}  // namespace gl
}  // namespace qz
