// The lines OpenGL draws, captured from the feedback buffer in a view whose
// projection maps model x and y in -kReach .. kReach onto the window, and
// mapped back to model coordinates (z is dropped). Segments come in drawing
// order; a strip gives one segment per pair of neighbouring vertices.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "geometry/DPoint.h"
#include "platform/gl/OpenGL.h"

namespace qztest {

struct Line {
  CDPoint a;
  CDPoint b;
};

class StrokeCapture {
 public:
  static constexpr double kReach = 20.0;  // model units either side of the origin
  static constexpr int kSize = 200;

  // Sets the viewport and the projection of the current context; the
  // model-view matrix becomes the identity.
  static void UseProjection() {
    glViewport(0, 0, kSize, kSize);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-kReach, kReach, -kReach, kReach, -kReach, kReach);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
  }

  // Runs draw in feedback mode; the lines it drew.
  static std::vector<Line> Lines(const std::function<void()>& draw) {
    std::vector<GLfloat> buffer(1 << 20);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint n = glRenderMode(GL_RENDER);
    EXPECT_GE(n, 0) << "feedback buffer overflow";
    std::vector<Line> lines;
    for (GLint i = 0; i < n;) {
      const GLfloat token = buffer[i++];
      if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
        lines.push_back({Model(&buffer[i]), Model(&buffer[i + 3])});
        i += 6;
      } else if (token == GL_POINT_TOKEN || token == GL_PASS_THROUGH_TOKEN) {
        i += token == GL_POINT_TOKEN ? 3 : 1;
      } else if (token == GL_POLYGON_TOKEN) {
        const GLint vertices = static_cast<GLint>(buffer[i++]);
        i += 3 * vertices;
      } else {
        i += 3;  // bitmap and pixel tokens carry one vertex
      }
    }
    return lines;
  }

  // The filled polygons drawn, each by its vertices.
  static std::vector<std::vector<CDPoint>> Polygons(const std::function<void()>& draw) {
    std::vector<GLfloat> buffer(1 << 16);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint n = glRenderMode(GL_RENDER);
    std::vector<std::vector<CDPoint>> polygons;
    for (GLint i = 0; i < n;) {
      const GLfloat token = buffer[i++];
      if (token == GL_POLYGON_TOKEN) {
        const GLint vertices = static_cast<GLint>(buffer[i++]);
        std::vector<CDPoint> polygon;
        for (GLint v = 0; v < vertices; ++v) polygon.push_back(Model(&buffer[i + 3 * v]));
        polygons.push_back(polygon);
        i += 3 * vertices;
      } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
        i += 6;
      } else if (token == GL_PASS_THROUGH_TOKEN) {
        i += 1;
      } else {
        i += 3;
      }
    }
    return polygons;
  }

 private:
  static CDPoint Model(const GLfloat* window) {
    const double scale = 2.0 * kReach / kSize;
    return CDPoint(window[0] * scale - kReach, window[1] * scale - kReach);
  }
};

}  // namespace qztest
