// Ending the run of vertices that a display list is collecting.
#pragma once

#include <GL/gl.h>

namespace qz {
namespace gl {

// Mesa merges the vertices of consecutive primitives of a display list into
// one run, and a run of polygons followed by quads (or of several line loops,
// or of a tessellated outline's pieces) crashes it when the list
// is called in selection or feedback mode (picking, the pick index, EPS). Any
// state command compiled between them starts a new run; this one changes no
// state at all.
inline void EndVertexRun() {
  glPushAttrib(0);
  glPopAttrib();
}

// glEnd, then the end of the run: for primitives that Mesa merges with the
// next one (line loops, the fans, strips and triangles a GLU tessellator
// emits), whose merged runs crash the same playback. Fits the tessellator's
// GLU_TESS_END callback.
inline void GLAPIENTRY EndPrimitiveAndRun() {
  glEnd();
  EndVertexRun();
}

}  // namespace gl
}  // namespace qz
