// A small writer of compiled shape fonts for the tests, in the two layouts
// that CQzObShp reads, from codes and definition bytes; the tests give each
// case fonts with glyphs made for it. Glyphs are written in the order given
// (a code may come twice).
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "support/RecordBytes.h"

namespace qztest {

using GlyphDefs = std::vector<std::pair<WORD, Bytes>>;

// Header text, byte 25 (the type: 4 for type 1; never 8), three bytes, the
// information length h, the information (the name and its 0 byte, above,
// below, modes, three bytes), then per glyph its code, length and an empty
// name (one 0 byte, counted by the length) before the definition.
inline Bytes UnicodeFontBytes(const GlyphDefs& glyphs, BYTE above = 10, BYTE below = 2, BYTE typeByte = 4,
                              const std::string& name = "T") {
  RecordBytes r;
  r.Raw("AutoCAD-86 unifont 1.0\r\n\x1A");
  r.Put(typeByte).Put(BYTE(0)).Put(WORD(0));
  r.Put(static_cast<WORD>(name.size() + 1 + 6));
  r.Raw(name).Put(BYTE(0)).Put(above).Put(below).Put(BYTE(0)).Put(BYTE(0)).Put(BYTE(0)).Put(BYTE(0));
  for (const auto& [code, bytes] : glyphs) {
    r.Put(code).Put(static_cast<WORD>(bytes.size() + 1)).Put(BYTE(0));
    r.b.insert(r.b.end(), bytes.begin(), bytes.end());
  }
  return r.b;
}

// Header text, byte 25 = 8, three bytes, the range count, the ranges, an
// 8-byte entry whose last four bytes give the offset D of the font
// information, the index (code, definition length, offset of the
// definition's empty name), one padding entry ending at D, the information
// (name, above, two bytes, width, one byte), each definition after a 0 byte.
inline Bytes BigFontBytes(const GlyphDefs& glyphs, const std::vector<std::pair<WORD, WORD>>& ranges = {{0x81, 0xFE}},
                          BYTE above = 10, BYTE width = 10, const std::string& name = "B") {
  const DWORD info = static_cast<DWORD>(31 + 4 * ranges.size() + 8 + 8 * (glyphs.size() + 1));
  const DWORD infoLength = static_cast<DWORD>(name.size() + 1 + 5);
  RecordBytes r;
  r.Raw("AutoCAD-86 bigfont 1.0\r\n\x1A");
  r.Put(BYTE(8)).Put(BYTE(0)).Put(WORD(0));
  r.Put(static_cast<WORD>(ranges.size()));
  for (const auto& [first, last] : ranges) r.Put(first).Put(last);
  r.Put(WORD(0)).Put(static_cast<WORD>(infoLength)).Put(info);
  DWORD offset = info + infoLength;
  for (const auto& [code, bytes] : glyphs) {
    r.Put(code).Put(static_cast<WORD>(bytes.size())).Put(offset);
    offset += static_cast<DWORD>(1 + bytes.size());
  }
  r.Put(WORD(0)).Put(WORD(0)).Put(DWORD(0));
  r.Raw(name).Put(BYTE(0)).Put(above).Put(BYTE(0)).Put(BYTE(0)).Put(width).Put(BYTE(0));
  for (const auto& entry : glyphs) {
    r.Put(BYTE(0));
    r.b.insert(r.b.end(), entry.second.begin(), entry.second.end());
  }
  return r.b;
}

}  // namespace qztest
