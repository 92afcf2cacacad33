// CQzPsRenderer: writes an OpenGL feedback buffer (GL_3D_COLOR) as an
// Encapsulated PostScript picture: points as filled circles, lines as
// strokes (in colour steps when the ends differ in colour), polygons as
// filled paths or, when their corners differ in colour, as fans of
// triangles shaded by a recursive PostScript procedure. Sorted output
// writes the primitives farthest first by their mean window depth.
//
// The walk never reads past the count it is given: a token whose values do
// not fit in what is left ends it.
#pragma once

#include "platform/win/WinTypes.h"

namespace qz {
// The EPS text being written, handed to the file in large pieces.
class EpsOut;
}  // namespace qz

class CQzPsRenderer {
 public:
  CQzPsRenderer() = default;
  ~CQzPsRenderer() = default;
  CQzPsRenderer(const CQzPsRenderer&) = default;
  CQzPsRenderer& operator=(const CQzPsRenderer&) = default;

  // Writes the picture of the first count floats of buffer to path, a text
  // file ("\n" written as "\r\n"), sorted when the flag is non-zero. The
  // header reads the viewport, clear colour and point size of the current
  // context. A file that cannot be opened shows "Unable to open file for
  // writing" and writes nothing (FALSE); FALSE also when writing fails.
  BOOL Run(const char* path, float* buffer, int count, int sorted);

 private:
  // One sort item: a primitive's token and its depth key.
  struct DepthIndex {
    float* ptr;
    float depth;
  };

  void spewWireFrameEPS(qz::EpsOut& file, int sorted, int count, float* buffer);
  void spewSortedFeedback(qz::EpsOut& file, int count, float* buffer);
  void spewUnsortedFeedback(qz::EpsOut& file, int count, float* buffer);
  // Writes the whole primitive at loc (the walk has checked that it fits)
  // and returns the next token.
  float* spewPrimitiveEPS(qz::EpsOut& file, float* loc);
  static int compare(const void* a, const void* b);

  float m_fPointSize = 1.0f;  // GL_POINT_SIZE at the start of a run
};
