// Ending the run of vertices that a display list is collecting.
#pragma once

#include <GL/gl.h>

namespace qz {
namespace gl {

// Mesa merges the vertices of consecutive primitives of a display list into
// one run, and a run of three or more primitives of mixed modes (after
// neighbours of one mode are merged), or of three or more line loops,
// crashes it when the list is called in selection or feedback mode (picking,
// the pick index, EPS): polygons then quads, a tessellated outline's pieces,
// a filled quadric sphere. Any state command compiled between them starts a
// new run; this one changes no state at all.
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
