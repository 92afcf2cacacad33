// Glyphs of a Hershey font file (.jhf): per glyph a number, a vertex count
// that includes the left and right bounds pair, then character pairs whose
// value minus 'R' is the coordinate (y grows downwards; " R" lifts the pen).
// Long glyphs wrap over lines. Only the data file is read.
#pragma once

#include <string>
#include <vector>

#include "data/fonts/StrokeGlyph.h"

namespace qz::fonts {

struct HersheyGlyph {
  int left = 0;
  int right = 0;
  std::vector<Stroke> strokes;  // the file's coordinates, y down
};

// The glyphs in file order; throws std::runtime_error for a file that cannot
// be read or a glyph cut short.
std::vector<HersheyGlyph> ReadHersheyFile(const std::string& path);

// The glyph in shape units: x from its left bound, y up from the baseline at
// file y = baseline; the advance is right - left.
StrokeGlyph ToShape(const HersheyGlyph& glyph, int baseline);

}  // namespace qz::fonts
