// The line segments that OpenGL feedback reports for some drawing, with the
// colour each segment's first vertex arrived with (the lit colour while
// lighting is on, the current colour while it is off).
#pragma once

#include <vector>

#include "geometry/Vector.h"
#include "platform/gl/OpenGL.h"

namespace qztest {

struct FedLine {
  CVector a;
  CVector b;
  GLfloat rgba[4];
};

// Runs draw in feedback mode (GL_3D_COLOR, an RGBA context) on the current
// context; points, bitmaps and polygons make the result empty, and so does
// a drawing that overflows the buffer of that many floats.
template <class F>
std::vector<FedLine> LineFeedback(F&& draw, size_t floats = 1 << 16) {
  std::vector<GLfloat> buffer(floats);
  glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR, buffer.data());
  glRenderMode(GL_FEEDBACK);
  draw();
  const GLint n = glRenderMode(GL_RENDER);
  std::vector<FedLine> lines;
  for (GLint i = 0; i + 15 <= n; i += 15) {
    const GLint token = static_cast<GLint>(buffer[i]);
    if (token != GL_LINE_TOKEN && token != GL_LINE_RESET_TOKEN) return {};
    const GLfloat* v = &buffer[i + 1];
    lines.push_back({CVector(v[0], v[1], v[2]), CVector(v[7], v[8], v[9]), {v[3], v[4], v[5], v[6]}});
  }
  return lines;
}

// Lighting on with nothing to light: a lit vertex comes out black.
inline void DarkLighting() {
  const GLfloat none[4] = {0, 0, 0, 1};
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, none);
  glDisable(GL_LIGHT0);
  glDisable(GL_COLOR_MATERIAL);
  glEnable(GL_LIGHTING);
  glColor4f(1, 1, 1, 1);
}

}  // namespace qztest
