// Drawing straight into the front buffer over the finished picture, as the
// snap markers, the measuring line and the rubber bands do: while the guard
// lives the logic op is on with the given op, depth test and line smoothing
// are off, lines have the given width and colour; all is restored and
// finished when it goes.
#pragma once

#include "geometry/Vector.h"
#include "platform/gl/OpenGL.h"

namespace qz {

class FrontBufferOverlay {
 public:
  FrontBufferOverlay(double width, const CVector& colour, GLenum op);
  ~FrontBufferOverlay();
  FrontBufferOverlay(const FrontBufferOverlay&) = delete;
  FrontBufferOverlay& operator=(const FrontBufferOverlay&) = delete;

 private:
  GLint m_nSavedOp = GL_COPY;
};

}  // namespace qz
