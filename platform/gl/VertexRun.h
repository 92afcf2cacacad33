// Ending the run of vertices that a display list is collecting.
#pragma once

#include <GL/gl.h>

namespace qz {
namespace gl {

// Mesa (22.3) collects the vertices of consecutive primitives of a display
// list, up to the next command that is not a vertex or an attribute inside
// glBegin/glEnd (any state change, a colour or normal set outside a
// primitive, a list call), into one vertex run. It draws a run as merged
// draws, but plays it back primitive by primitive when the list is called
// in selection or feedback mode (picking, the pick index, EPS), and that
// playback is only right for a run of one mode:
//   - a run may hold any number of points, of lines and line strips
//     together, of triangles, of quads, of fans, of polygons or of quad
//     strips;
//   - a run that mixes modes goes wrong: of two primitives (neighbouring
//     points, lines, triangles or quads count as one) it loses the second
//     (no feedback, no selection hit); of three or more it crashes
//     (polygons then quads, a filled sphere's fans and strips, a
//     tessellated outline's fans, strips and triangles);
//   - two line loops in a run lose the second, three crash; two triangle
//     strips come back with extra triangles;
//   - a line strip of two vertices counts as lines, a fan or triangle strip
//     of three vertices as triangles.
// So a drawing ends the run where its mode changes, after every line loop
// and triangle strip, and where what follows it is not known (a body that a
// member's pieces or a list's next drawing may follow); primitives of one
// mode share a run, and where one mode repeats they are one primitive. This
// call ends the run and changes no state at all.
inline void EndVertexRun() {
  glPushAttrib(0);
  glPopAttrib();
}

// glEnd, then the end of the run: for primitives that may not share a run
// with the next one (line loops, and the fans, strips and triangles a GLU
// tessellator emits). Fits the tessellator's GLU_TESS_END callback.
inline void GLAPIENTRY EndPrimitiveAndRun() {
  glEnd();
  EndVertexRun();
}

}  // namespace gl
}  // namespace qz
