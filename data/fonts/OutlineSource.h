// Where the big font's outlines come from: one reader behind this interface,
// so that another outline source is one change.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace qz::fonts {

struct OutlinePoint {
  double x = 0;  // ems, y up from the baseline
  double y = 0;
};

// A character's outline: closed contours flattened into polylines (the
// closing segment back to the first point may or may not be there), and
// the advance, in ems.
struct Outline {
  std::vector<std::vector<OutlinePoint>> contours;
  double advance = 0;
};

class OutlineSource {
 public:
  virtual ~OutlineSource() = default;
  // false when the source lacks the character (a UTF-16 code); a character
  // without contours only advances. Curves are flattened to within
  // tolerance ems.
  virtual bool Glyph(char16_t code, double tolerance, Outline& outline) = 0;
};

// The outlines of a TrueType or OpenType file, read through FreeType; throws
// std::runtime_error when the file cannot be opened.
std::unique_ptr<OutlineSource> OpenFreeTypeOutlines(const std::string& path);

}  // namespace qz::fonts
