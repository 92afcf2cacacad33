// CQzPsRenderer: the EPS text of a feedback buffer.
#include "render/view/QzPsRenderer.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/afx/Exception.h"
#include "platform/afx/FileException.h"
#include "platform/afx/StdioFile.h"
#include "platform/afx/WinApp.h"
#include "platform/gl/OpenGL.h"

namespace qz {

// Gathers the EPS text in memory and passes it to the file in pieces of about 1 MB, so that the
// many short lines do not each cause a write. The destructor writes nothing: the owner must call
// Flush at the end, where a failure can still be thrown and caught. The file is only referenced
// and must outlive this object.
class EpsOut {
 public:
  explicit EpsOut(CStdioFile& file) : m_file(file) {}
  ~EpsOut() = default;

  void Printf(const char* format, ...) __attribute__((format(printf, 2, 3))) {
    char line[512];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    // vsnprintf returns the length the whole text would need, so a longer line is cut to the 511
    // characters that line holds. The longest formats here write nine %g numbers and stay well
    // below that.
    if (n > 0) m_text.append(line, static_cast<size_t>(n) < sizeof line ? static_cast<size_t>(n) : sizeof line - 1);
    if (m_text.size() >= kFlushBytes) Flush();
  }
  void Put(const char* text) {
    m_text.append(text);
    if (m_text.size() >= kFlushBytes) Flush();
  }
  // Throws CFileException when the file cannot take the text.
  void Flush() {
    if (m_text.empty()) return;
    m_file.WriteString(m_text.c_str());
    m_text.clear();
  }

 private:
  static constexpr size_t kFlushBytes = 1 << 20;
  CStdioFile& m_file;
  std::string m_text;
};

}  // namespace qz

namespace {

// Floats of one vertex of GL_3D_COLOR: x, y, z, r, g, b, a.
constexpr int kVertex = 7;
// Colour steps per unit of length for a colour difference of 1; a higher value makes smoother
// lines and larger files.
constexpr double kSmoothFactor = 0.06;
// Colour difference from which the shading procedure splits a triangle further; it is written into
// the EPS as /threshold.
constexpr double kThreshold = 0.05;
constexpr double kLineWidth = 0.1;

// The floats the token at loc takes with its values; 1 for an unknown token
// (the token alone); 0 when the token's values do not fit before end.
int TokenSize(const float* loc, const float* end, bool* known) {
  // Tokens are stored as floats in the buffer. The caller guarantees loc < end, so this first read
  // is within it. The sizes here must agree with how far spewPrimitiveEPS advances, since that
  // method does no bounds checks of its own.
  const int token = static_cast<int>(*loc);
  int size = 1;
  *known = true;
  switch (token) {
    case GL_PASS_THROUGH_TOKEN:
      size = 2;
      break;
    case GL_POINT_TOKEN:
    case GL_BITMAP_TOKEN:
      size = 1 + kVertex;
      break;
    case GL_LINE_TOKEN:
    case GL_LINE_RESET_TOKEN:
      size = 1 + 2 * kVertex;
      break;
    case GL_POLYGON_TOKEN: {
      // The vertex count itself must be inside the buffer before it is read.
      if (end - loc < 2) return 0;
      const float n = loc[1];
      // A count that is no whole number of vertices that fit is damage.
      if (!(n >= 0.0f) || static_cast<double>(n) * kVertex > static_cast<double>(end - loc - 2)) return 0;
      // Token, count and seven floats a vertex: a triangle takes 2 + 7 x 3 = 23. The check above
      // is written with a negation so that a NaN count fails it too, and it comes before the
      // conversion to int.
      size = 2 + kVertex * static_cast<int>(n);
      break;
    }
    default:
      *known = false;
      return 1;
  }
  return end - loc < size ? 0 : size;
}

// The message goes to standard output, not into the EPS. The walks then go on one float further.
void Unexpected(const float* loc) {
  std::printf("Incomplete implementation.  Unexpected token (%d).\n", static_cast<int>(*loc));
  std::fflush(stdout);
}

// The 25 lines of the shading procedures: /bd binds and defines; /triangle
// fills [x0 x1 x2 y0 y1 y2] in [r g b]; /computediff1 (three numbers) and
// /computediff3 (three colours) say whether two corners differ by threshold
// or more; /middlecolor is the mean of two colours; /gouraudtriangle splits
// at the edge midpoints until the corners are close, then fills flat with
// the mean of its corners.
const char* const kGouraudPrologue[] = {
    "/bd { bind def } bind def",
    "/triangle { newpath aload pop setrgbcolor aload pop",
    "  5 index 3 index moveto 4 index 2 index lineto 3 index 1 index lineto",
    "  6 { pop } repeat closepath fill } bd",
    "/computediff1 { 2 copy sub abs threshold ge 4 1 roll",
    "  3 copy pop sub abs threshold ge 4 1 roll",
    "  exch pop sub abs threshold ge or or } bd",
    "/computediff3 { false 0 1 2 {",
    "  4 index 1 index get 4 index 2 index get 4 index 3 index get",
    "  computediff1 exch pop or } for 4 1 roll pop pop pop } bd",
    "/middlecolor { aload pop 4 -1 roll aload pop 4 -1 roll add 2 div 5 1 roll",
    "  3 -1 roll add 2 div 3 1 roll add 2 div 3 1 roll exch 3 array astore } bd",
    "/gouraudtriangle { 16 dict begin /c2 exch def /c1 exch def /c0 exch def /v exch def",
    "  c0 c1 c2 computediff3 {",
    "    /m01 c0 c1 middlecolor def /m12 c1 c2 middlecolor def /m02 c0 c2 middlecolor def",
    "    /a v 0 get v 1 get add 2 div def /b v 1 get v 2 get add 2 div def",
    "    /c v 0 get v 2 get add 2 div def /d v 3 get v 4 get add 2 div def",
    "    /e v 4 get v 5 get add 2 div def /f v 3 get v 5 get add 2 div def",
    "    [ v 0 get a c v 3 get d f ] c0 m01 m02 gouraudtriangle",
    "    [ a v 1 get b d v 4 get e ] m01 c1 m12 gouraudtriangle",
    "    [ c b v 2 get f e v 5 get ] m02 m12 c2 gouraudtriangle",
    "    [ a b c d e f ] m01 m12 m02 gouraudtriangle",
    "  } { v [ 0 1 2 { dup c0 exch get exch dup c1 exch get exch c2 exch get",
    "    add add 3 div } for ] triangle } ifelse",
    "  end } bd",
};
static_assert(sizeof kGouraudPrologue / sizeof kGouraudPrologue[0] == 25, "the shading prologue has 25 lines");

}  // namespace

BOOL CQzPsRenderer::Run(const char* path, float* buffer, int count, int sorted) {
  CStdioFile file;
  if (path == nullptr || !file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::typeText)) {
    AfxMessageBox("Unable to open file for writing", MB_OK);
    return FALSE;
  }
  try {
    // The writer lives inside the try block because a full buffer can be written, and throw, at
    // any point of the export. The final Flush has to come before Close or the last text would be
    // lost.
    qz::EpsOut out(file);
    // glRenderMode reports a feedback buffer that was too small with a negative count. That, like
    // a null buffer, is taken as no primitives, and the file then has only the prologue and the
    // background.
    spewWireFrameEPS(out, sorted, count < 0 || buffer == nullptr ? 0 : count, buffer);
    out.Flush();
    file.Close();
  } catch (CException* e) {
    // These exceptions are thrown as pointers, and the catcher has to release them. Abort then
    // closes the file without raising another.
    e->Delete();
    file.Abort();
    return FALSE;
  }
  return TRUE;
}

void CQzPsRenderer::spewWireFrameEPS(qz::EpsOut& file, int sorted, int count, float* buffer) {
  GLint viewport[4] = {0, 0, 0, 0};
  GLfloat clearColor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  GLfloat lineWidth = 1.0f;  // read as the picture's state; the strokes use the fixed width
  GLfloat pointSize = 1.0f;
  // The state is read at export time, so the context must be current and still have the viewport
  // the feedback was made with.
  glGetIntegerv(GL_VIEWPORT, viewport);
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor);
  glGetFloatv(GL_LINE_WIDTH, &lineWidth);
  glGetFloatv(GL_POINT_SIZE, &pointSize);
  // Kept for spewPrimitiveEPS, as the feedback buffer carries no point sizes; every point gets
  // this one.
  m_fPointSize = pointSize;

  file.Put("%!PS-Adobe-2.0 EPSF-2.0\n");
  // Printf turns each doubled percent sign into one, so this line begins with two of them. Put
  // writes its text unchanged.
  file.Printf("%%%%BoundingBox: %g %g %g %g\n", static_cast<double>(viewport[0]), static_cast<double>(viewport[1]),
              static_cast<double>(viewport[2]), static_cast<double>(viewport[3]));
  file.Put("%%EndComments\n\ngsave\n\n");
  // The shading procedures look the name up when they run, so it must be defined before the first
  // triangle is drawn.
  file.Printf("/threshold %g def\n", kThreshold);
  // P, S and T each call C first, and C takes the top three numbers off the stack. That is why
  // every primitive's line ends with its colour, just before the operator.
  file.Put("\n% RGB color command - r g b C\n/C { setrgbcolor } bind def\n");
  file.Put("\n% Point - x_center y_center PointSize/2 0 360 r g b P\n/P { C arc fill } bind def\n");
  file.Put("\n% Segment - x2 y2 x1 y1 r g b S\n/S { C moveto lineto stroke } bind def\n");
  file.Put("\n% Flat-shaded triangle - x3 y3 x2 y2 x1 y1 r g b T\n"
           "/T { C newpath moveto lineto lineto closepath fill } bind def\n");
  file.Put("% The gouraudtriangle PostScript fragement below is free\n");
  file.Put("% for any use: it was written afresh for this exporter.\n");
  for (const char* line : kGouraudPrologue) {
    file.Put(line);
    file.Put("\n");
  }
  file.Printf("\n%g setlinewidth\n", kLineWidth);
  file.Printf("%g %g %g setrgbcolor\n", static_cast<double>(clearColor[0]), static_cast<double>(clearColor[1]),
              static_cast<double>(clearColor[2]));
  // PostScript paints later marks over earlier ones, so the background has to come before the
  // primitives.
  file.Printf("%g %g %g %g rectfill\n\n", static_cast<double>(viewport[0]), static_cast<double>(viewport[1]),
              static_cast<double>(viewport[2]), static_cast<double>(viewport[3]));

  if (sorted != 0) {
    spewSortedFeedback(file, count, buffer);
  } else {
    spewUnsortedFeedback(file, count, buffer);
  }

  // The grestore pairs with the gsave written before the prologue.
  file.Put("\ngrestore\nshowpage\n");
}

void CQzPsRenderer::spewUnsortedFeedback(qz::EpsOut& file, int count, float* buffer) {
  if (buffer == nullptr) return;
  float* loc = buffer;
  float* const end = buffer + count;
  while (loc < end) {
    bool known = false;
    const int size = TokenSize(loc, end, &known);
    // Once a token's values do not fit, there is no telling where the next token starts, so the
    // walk ends and what was written so far is kept.
    if (size == 0) break;
    if (!known) {
      Unexpected(loc);
      loc += size;
      continue;
    }
    loc = spewPrimitiveEPS(file, loc);
  }
}

// Walks the buffer twice, first to count and then to collect the keys, and writes the primitives
// in order of depth. The items point into the buffer, which must stay unchanged until the last one
// is written. Each primitive has a single key, so surfaces that cut through each other are not
// split.
void CQzPsRenderer::spewSortedFeedback(qz::EpsOut& file, int count, float* buffer) {
  if (buffer == nullptr) return;
  float* const end = buffer + count;
  // Count the primitives.
  size_t primitives = 0;
  for (float* loc = buffer; loc < end;) {
    bool known = false;
    const int size = TokenSize(loc, end, &known);
    if (size == 0) break;
    // Reported in this walk only; the second one passes over the same tokens silently.
    if (!known) Unexpected(loc);
    if (known && static_cast<int>(*loc) != GL_PASS_THROUGH_TOKEN) ++primitives;
    loc += size;
  }
  // Their keys: a point's depth, the mean depth of a line's or polygon's
  // vertices; a bitmap writes nothing, so its key does not matter.
  std::vector<DepthIndex> items;
  items.reserve(primitives);
  for (float* loc = buffer; loc < end;) {
    bool known = false;
    const int size = TokenSize(loc, end, &known);
    if (size == 0) break;
    const int token = static_cast<int>(*loc);
    if (known && token != GL_PASS_THROUGH_TOKEN) {
      DepthIndex item{loc, 0.0f};
      if (token == GL_POINT_TOKEN) {
        item.depth = loc[1 + 2];
      } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
        // Skips the token and x, y: the first z is at loc[3], the second, seven floats on, at
        // loc[10].
        item.depth = (loc[1 + 2] + loc[1 + kVertex + 2]) / 2.0f;
      } else if (token == GL_POLYGON_TOKEN) {
        const int n = static_cast<int>(loc[1]);
        float sum = 0.0f;
        // Two floats, the token and the count, come before the first vertex, so z of vertex i is
        // at loc[4 + 7i].
        for (int i = 0; i < n; ++i) sum += loc[2 + i * kVertex + 2];
        item.depth = n > 0 ? sum / static_cast<float>(n) : 0.0f;
      }
      items.push_back(item);
    }
    loc += size;
  }
  // qsort does not promise to keep primitives of equal depth in buffer order.
  if (!items.empty()) std::qsort(items.data(), items.size(), sizeof(DepthIndex), compare);
  for (const DepthIndex& item : items) spewPrimitiveEPS(file, item.ptr);
}

// Sorts larger depths first, which with the usual depth range means far before near, so that
// nearer primitives cover those behind them. The floats are compared, not subtracted, because a
// difference such as 0.3 would become 0 as an int.
int CQzPsRenderer::compare(const void* a, const void* b) {
  const float da = static_cast<const DepthIndex*>(a)->depth;
  const float db = static_cast<const DepthIndex*>(b)->depth;
  if (db > da) return 1;
  if (db < da) return -1;
  return 0;
}

// Writes one primitive and returns the place just after it. The caller must have had the token
// accepted by TokenSize, because the values are read here without a bound. Depth and alpha are not
// written.
float* CQzPsRenderer::spewPrimitiveEPS(qz::EpsOut& file, float* loc) {
  const int token = static_cast<int>(*loc);
  loc++;
  switch (token) {
    case GL_LINE_RESET_TOKEN:
    case GL_LINE_TOKEN: {
      const float* v1 = loc;
      const float* v2 = loc + kVertex;
      const double dr = static_cast<double>(v2[3]) - v1[3];
      const double dg = static_cast<double>(v2[4]) - v1[4];
      const double db = static_cast<double>(v2[5]) - v1[5];
      // Only a line with exactly the same colour at both ends goes out as a single segment.
      if (dr != 0.0 || dg != 0.0 || db != 0.0) {
        // Colour steps along the line, the first starting half a step before it.
        const double dx = static_cast<double>(v2[0]) - v1[0];
        const double dy = static_cast<double>(v2[1]) - v1[1];
        const double distance = std::sqrt(dx * dx + dy * dy);
        const double colorMax = std::fmax(std::fabs(dr), std::fmax(std::fabs(dg), std::fabs(db)));
        double stepsReal = distance * colorMax * kSmoothFactor;
        if (stepsReal < 1.0) stepsReal = 1.0;
        // Bounded so that a damaged buffer cannot make a file without end.
        const int steps = stepsReal > 1.0e6 ? 1000000 : static_cast<int>(stepsReal);
        const double xStep = dx / steps;
        const double yStep = dy / steps;
        const double rStep = dr / steps;
        const double gStep = dg / steps;
        const double bStep = db / steps;
        // Starting half a step back centres each colour on its piece. For x from 0 to 60 in 3
        // steps of 20, the pieces end at 10, 30, 50 and 60, with red 0, 1/6, 1/2 and 5/6.
        double xNext = v1[0] - xStep / 2.0;
        double yNext = v1[1] - yStep / 2.0;
        double rNext = v1[3] - rStep / 2.0;
        double gNext = v1[4] - gStep / 2.0;
        double bNext = v1[5] - bStep / 2.0;
        file.Printf("%g %g %g setrgbcolor\n", static_cast<double>(v1[3]), static_cast<double>(v1[4]),
                    static_cast<double>(v1[5]));
        file.Printf("%g %g moveto\n", static_cast<double>(v1[0]), static_cast<double>(v1[1]));
        for (int i = 0; i < steps; ++i) {
          xNext += xStep;
          yNext += yStep;
          // stroke clears the current path, so each piece needs its own moveto, and its colour
          // must be set before the next stroke.
          file.Printf("%g %g lineto stroke\n", xNext, yNext);
          rNext += rStep;
          gNext += gStep;
          bNext += bStep;
          file.Printf("%g %g %g setrgbcolor\n", rNext, gNext, bNext);
          file.Printf("%g %g moveto\n", xNext, yNext);
        }
        // The loop ends half a step short of v2, so the last half piece is drawn here in the last
        // colour set.
        file.Printf("%g %g lineto stroke\n", static_cast<double>(v2[0]), static_cast<double>(v2[1]));
      } else {
        file.Printf("%g %g %g %g %g %g %g S\n", static_cast<double>(v2[0]), static_cast<double>(v2[1]),
                    static_cast<double>(v1[0]), static_cast<double>(v1[1]), static_cast<double>(v1[3]),
                    static_cast<double>(v1[4]), static_cast<double>(v1[5]));
      }
      return loc + 2 * kVertex;
    }
    case GL_POLYGON_TOKEN: {
      const int n = static_cast<int>(*loc);
      loc++;
      const float* v = loc;
      // Fields 0 to 2 are x, y and z, 3 to 5 are red, green and blue.
      auto at = [v](int i, int field) { return static_cast<double>(v[i * kVertex + field]); };
      bool smooth = false;
      for (int i = 1; i < n; ++i) {
        // Each vertex is compared with vertex 0; alpha is ignored, as it has no place in the
        // output.
        if (v[i * kVertex + 3] != v[3] || v[i * kVertex + 4] != v[4] || v[i * kVertex + 5] != v[5]) smooth = true;
      }
      if (n >= 3 && smooth) {
        // A fan of triangles about vertex 0.
        for (int i = 0; i < n - 2; ++i) {
          // gouraudtriangle expects the three x values first, then the three y values, and the
          // colours in the same corner order.
          file.Printf("[%g %g %g %g %g %g]", at(0, 0), at(i + 1, 0), at(i + 2, 0), at(0, 1), at(i + 1, 1),
                      at(i + 2, 1));
          file.Printf(" [%g %g %g] [%g %g %g] [%g %g %g] gouraudtriangle\n", at(0, 3), at(0, 4), at(0, 5),
                      at(i + 1, 3), at(i + 1, 4), at(i + 1, 5), at(i + 2, 3), at(i + 2, 4), at(i + 2, 5));
        }
      } else if (n == 3) {
        // The corners are written last to first because T takes its moveto point from the top of
        // the stack, which makes corner 0 the start.
        file.Printf("%g %g %g %g %g %g %g %g %g T\n", at(2, 0), at(2, 1), at(1, 0), at(1, 1), at(0, 0), at(0, 1),
                    at(0, 3), at(0, 4), at(0, 5));
      } else if (n >= 4) {
        file.Printf("newpath\n%g %g %g setrgbcolor\n%g %g moveto\n", at(0, 3), at(0, 4), at(0, 5), at(0, 0),
                    at(0, 1));
        // All corners have the same colour here, so one fill of the whole outline is enough.
        for (int i = 1; i < n; ++i) file.Printf("%g %g lineto\n", at(i, 0), at(i, 1));
        file.Put("closepath fill\n\n");
      }
      // Fewer than three corners enclose nothing.
      return loc + n * kVertex;
    }
    case GL_POINT_TOKEN: {
      const float* v = loc;
      // The third number is the radius for arc, hence half of the point size: a size of 3 gives
      // 1.5.
      file.Printf("%g %g %g 0 360 %g %g %g P\n", static_cast<double>(v[0]), static_cast<double>(v[1]),
                  static_cast<double>(m_fPointSize) / 2.0, static_cast<double>(v[3]), static_cast<double>(v[4]),
                  static_cast<double>(v[5]));
      return loc + kVertex;
    }
    case GL_BITMAP_TOKEN:
      // Text drawn with bitmap fonts has no outline to write.
      return loc + kVertex;
    case GL_PASS_THROUGH_TOKEN:
      return loc + 1;
    default:
      // loc already stands behind the token, so it goes one back for the message. The walks above
      // skip unknown tokens before they get here.
      Unexpected(loc - 1);
      return loc;
  }
}
