// Pieces that the entities' and the view's tessellated drawings share: the
// store of the vertices handed to the GLU tessellator, and the side
// quadrilaterals between two outlines.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "geometry/VectorArray.h"
#include "platform/gl/OpenGL.h"

namespace qz {

// The vertices handed to GLU. The tessellator keeps their addresses until
// the polygon is ended and hands them to the vertex callback then, so the
// store is sized for the whole drawing once and never reallocates: feeding
// more points than it holds throws std::out_of_range.
class TessVertexStore {
 public:
  explicit TessVertexStore(size_t capacity) : m_vertex(capacity) {}

  // Feeds one contour; reversed feeds it from its last point to its first.
  void Contour(GLUtesselator* tess, GLenum type, const CVectorArray& points, bool reversed);

 private:
  std::vector<std::array<GLdouble, 3>> m_vertex;
  size_t m_used = 0;
};

// The quadrilaterals bottom i, bottom i+1, top i+1, top i for the first n
// points (wrapping at n), each with its own normal, as one GL_QUADS
// primitive that ends its vertex run.
void DrawSideQuads(const CVectorArray& bottom, const CVectorArray& top, INT_PTR n);

}  // namespace qz
