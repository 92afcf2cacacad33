// Everything OpenGL feedback reports for some drawing, token by token
// (GL_3D_COLOR, an RGBA context): points, lines, polygons, bitmaps (the
// raster position of a glBitmap) and pixel rectangles, each with its
// vertices in window coordinates and their colours.
#pragma once

#include <vector>

#include "geometry/Vector.h"
#include "platform/gl/OpenGL.h"

namespace qztest {

struct FedVertex {
  CVector p;  // window x, y and depth
  GLfloat rgba[4];
};

struct FedToken {
  GLint token;  // GL_POINT_TOKEN, GL_LINE_TOKEN (a GL_LINE_RESET_TOKEN reads as one), ...
  std::vector<FedVertex> v;
};

template <class F>
std::vector<FedToken> TokenFeedback(F&& draw, size_t floats = 1 << 16) {
  std::vector<GLfloat> buffer(floats);
  glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR, buffer.data());
  glRenderMode(GL_FEEDBACK);
  draw();
  const GLint n = glRenderMode(GL_RENDER);
  std::vector<FedToken> tokens;
  auto vertex = [&](GLint at) {
    const GLfloat* f = &buffer[at];
    return FedVertex{CVector(f[0], f[1], f[2]), {f[3], f[4], f[5], f[6]}};
  };
  for (GLint i = 0; i < n;) {
    FedToken t{static_cast<GLint>(buffer[i++]), {}};
    int count = 0;
    switch (t.token) {
      case GL_POINT_TOKEN:
      case GL_BITMAP_TOKEN:
      case GL_DRAW_PIXEL_TOKEN:
      case GL_COPY_PIXEL_TOKEN:
        count = 1;
        break;
      case GL_LINE_RESET_TOKEN:
        t.token = GL_LINE_TOKEN;
        count = 2;
        break;
      case GL_LINE_TOKEN:
        count = 2;
        break;
      case GL_POLYGON_TOKEN:
        count = static_cast<int>(buffer[i++]);
        break;
      case GL_PASS_THROUGH_TOKEN:
        ++i;
        break;
      default:
        return {};  // not a token: the buffer is not what it seems
    }
    for (int k = 0; k < count; ++k, i += 7) t.v.push_back(vertex(i));
    tokens.push_back(t);
  }
  return tokens;
}

}  // namespace qztest
