// Compiled shape font files in the two layouts that CQzObShp reads.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace qz::fonts {

// Definitions by character code (shape command bytes, no name).
using GlyphBytes = std::map<uint16_t, std::vector<uint8_t>>;

// The Unicode-style layout: the 25-byte header text, a 32-bit shape count
// whose low byte (byte 25) the reader takes as the type (so it must not be
// 8), the 16-bit length h of the information block, the block (the name and
// its 0 byte in h - 6 bytes, above, below, modes and three bytes the reader
// skips), then one record per glyph: code, length, an empty name (one 0
// byte, which the length counts) and the definition.
std::vector<uint8_t> WriteUnicodeFont(const std::string& name, int above, int below, int modes,
                                      const GlyphBytes& glyphs);

// The big-font layout: the header text, byte 25 = 8, the range table, an
// 8-byte entry that gives the offset D of the font information, the index
// (code, definition length, offset of the definition's empty name) and one
// padding entry that ends at D (the reader never uses the entry that
// reaches D), the font information (name, above, two bytes, width, one
// byte), then each definition after its one 0 byte.
std::vector<uint8_t> WriteBigFont(const std::string& name, int above, int width,
                                  const std::vector<std::pair<uint16_t, uint16_t>>& ranges, const GlyphBytes& glyphs);

// Writes the bytes to the file; false when that fails.
bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace qz::fonts
