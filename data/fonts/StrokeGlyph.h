// The glyphs the font generator writes: strokes on an integer grid (y up,
// the baseline at 0) and an advance, and their shape command bytes.
#pragma once

#include <cstdint>
#include <vector>

namespace qz::fonts {

struct GridPoint {
  int x = 0;
  int y = 0;
  bool operator==(const GridPoint& o) const { return x == o.x && y == o.y; }
  bool operator!=(const GridPoint& o) const { return !(*this == o); }
};

using Stroke = std::vector<GridPoint>;

struct StrokeGlyph {
  std::vector<Stroke> strokes;
  int advance = 0;
};

// Drops each point equal to the one before it and, with dropCollinear, each
// point on the straight line from the point before it to the point after
// it (between them). A stroke of fewer than two points is dropped.
void CleanStrokes(StrokeGlyph& glyph, bool dropCollinear);

// The shape command bytes, without a name: for each stroke pen up, code 8
// moves to its first point, pen down and one code 9 list ended by (0, 0);
// then pen up, code 8 moves to (advance, 0), and the 0 byte. Displacements
// larger than a signed byte are split into equal parts.
std::vector<uint8_t> EncodeGlyph(const StrokeGlyph& glyph);

}  // namespace qz::fonts
