// Internal to platform/gl: the fixed bitmap faces that wglUseFontBitmaps
// draws (platform/gl/FontBitmaps.h), read from the BDF texts embedded from
// data/fonts/misc-fixed at build time.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/win/WinTypes.h"

namespace qz {
namespace gl {

// One glyph as BDF gives it: a box of width x height pixels whose lower-left
// corner lies xOffset, yOffset from the origin, and the advance to the next
// origin. rows holds the box bottom row first, (width + 7) / 8 bytes a row,
// the leftmost pixel in the high bit: what glBitmap takes with an unpack
// alignment of 1.
struct FixedGlyph {
  int width = 0;
  int height = 0;
  int xOffset = 0;
  int yOffset = 0;
  int advance = 0;
  std::vector<BYTE> rows;
};

struct FixedFace {
  std::string name;      // the file name without ".bdf", as "6x12"
  int pixelHeight = 0;   // PIXEL_SIZE: ascent plus descent
  int cellWidth = 0;     // the advance of a character the face lacks
  std::map<int, FixedGlyph> glyphs;  // by character code
};

// Reads a BDF text; false (face unchanged) for a text that is not one: no
// PIXEL_SIZE, no FONTBOUNDINGBOX, or a glyph whose box or rows do not fit.
bool ParseBdf(const char* text, FixedFace& face);

// The embedded faces, lowest pixel height first; parsed once, on first use.
const std::vector<FixedFace>& FixedFaces();

// The face whose pixel height is nearest to height (ties: the smaller);
// 0 asks for the 12-pixel face.
const FixedFace& NearestFixedFace(int height);

// Generated from data/fonts/misc-fixed (cmake/EmbedText.cmake).
extern const char* const kFixedFontBdf[];
extern const char* const kFixedFontBdf_NAMES[];
extern const int kFixedFontBdf_COUNT;

}  // namespace gl
}  // namespace qz
