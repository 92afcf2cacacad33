// The outline source on FreeType: glyph outlines in font units, unhinted.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "data/fonts/OutlineSource.h"

namespace qz::fonts {

namespace {

// Carries the state of one decomposition through FreeType's user pointer. The callbacks get no
// start point for a segment, so last keeps the pen position, and Add must be the one way points
// enter a contour.
struct Flattener {
  double scale;      // ems per font unit
  double tolerance;  // ems
  std::vector<std::vector<OutlinePoint>>* contours;
  OutlinePoint last;

  OutlinePoint At(const FT_Vector* v) const { return {v->x * scale, v->y * scale}; }
  void Add(const OutlinePoint& p) {
    contours->back().push_back(p);
    last = p;
  }
  // Segments enough that the curve strays less than the tolerance from them.
  int Segments(double deviation) const {
    if (deviation <= tolerance) return 1;
    // The deviation falls with the square of the segment count: 0.01 against a tolerance of 0.001
    // gives sqrt(10) = 3.16, so 4 segments. The cap of 64 wins once the ratio passes 4096, and the
    // tolerance may then be exceeded.
    return std::min(64, static_cast<int>(std::ceil(std::sqrt(deviation / tolerance))));
  }
};

Flattener& Of(void* user) { return *static_cast<Flattener*>(user); }

int MoveTo(const FT_Vector* to, void* user) {
  Flattener& f = Of(user);
  f.contours->emplace_back();
  f.Add(f.At(to));
  return 0;
}

int LineTo(const FT_Vector* to, void* user) {
  Of(user).Add(Of(user).At(to));
  return 0;
}

int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
  Flattener& f = Of(user);
  const OutlinePoint p0 = f.last;
  const OutlinePoint p1 = f.At(control);
  const OutlinePoint p2 = f.At(to);
  // A quadratic strays furthest from its chord at t = 1/2, by a quarter of this second difference.
  // For (0,0), (0.5,1), (1,0) that is 2 / 4 = 0.5.
  const double dev = std::hypot(p0.x - 2 * p1.x + p2.x, p0.y - 2 * p1.y + p2.y) / 4.0;
  const int n = f.Segments(dev);
  // Starts at 1 because p0 is already in the contour; at i = n, u is 0 and the point is exactly
  // p2.
  for (int i = 1; i <= n; ++i) {
    const double t = static_cast<double>(i) / n;
    const double u = 1.0 - t;
    f.Add({u * u * p0.x + 2 * u * t * p1.x + t * t * p2.x, u * u * p0.y + 2 * u * t * p1.y + t * t * p2.y});
  }
  return 0;
}

int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
  Flattener& f = Of(user);
  const OutlinePoint p0 = f.last;
  const OutlinePoint p1 = f.At(c1);
  const OutlinePoint p2 = f.At(c2);
  const OutlinePoint p3 = f.At(to);
  // An upper bound: the second derivative is at most 6 times the larger second difference, and the
  // chord error at most an eighth of that, hence 6 / 8.
  const double dev = 0.75 * std::max(std::hypot(p0.x - 2 * p1.x + p2.x, p0.y - 2 * p1.y + p2.y),
                                     std::hypot(p1.x - 2 * p2.x + p3.x, p1.y - 2 * p2.y + p3.y));
  const int n = f.Segments(dev);
  for (int i = 1; i <= n; ++i) {
    const double t = static_cast<double>(i) / n;
    const double u = 1.0 - t;
    const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    f.Add({a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y});
  }
  return 0;
}

class FreeTypeOutlines : public OutlineSource {
 public:
  explicit FreeTypeOutlines(const std::string& path) {
    if (FT_Init_FreeType(&m_library) != 0) throw std::runtime_error("FreeType does not start");
    if (FT_New_Face(m_library, path.c_str(), 0, &m_face) != 0) {
      // The destructor does not run when the constructor throws, so the library is released here.
      FT_Done_FreeType(m_library);
      throw std::runtime_error("cannot open the outline font " + path);
    }
    FT_Select_Charmap(m_face, FT_ENCODING_UNICODE);
  }
  ~FreeTypeOutlines() override {
    // The face goes first, since closing the library also destroys its faces.
    FT_Done_Face(m_face);
    FT_Done_FreeType(m_library);
  }

  bool Glyph(char16_t code, double tolerance, Outline& outline) override {
    outline = Outline();
    const FT_UInt index = FT_Get_Char_Index(m_face, code);
    // Index 0 means the font has no glyph for the code; the outline stays empty.
    if (index == 0) return false;
    if (FT_Load_Glyph(m_face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return false;
    // Unscaled loading leaves font units: with 2048 per em, an advance of 1024 becomes 0.5.
    const double scale = 1.0 / m_face->units_per_EM;
    outline.advance = m_face->glyph->advance.x * scale;
    // A glyph without an outline still succeeds, with its advance and no contours.
    if (m_face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) return true;
    // Zeroed so that shift and delta leave the coordinates unchanged.
    FT_Outline_Funcs funcs{};
    funcs.move_to = MoveTo;
    funcs.line_to = LineTo;
    funcs.conic_to = ConicTo;
    funcs.cubic_to = CubicTo;
    Flattener flattener{scale, tolerance, &outline.contours, {}};
    if (FT_Outline_Decompose(&m_face->glyph->outline, &funcs, &flattener) != 0) {
      throw std::runtime_error("an outline FreeType cannot walk");
    }
    return true;
  }

 private:
  FT_Library m_library = nullptr;
  FT_Face m_face = nullptr;
};

}  // namespace

std::unique_ptr<OutlineSource> OpenFreeTypeOutlines(const std::string& path) {
  return std::make_unique<FreeTypeOutlines>(path);
}

}  // namespace qz::fonts
