// qzshxgen: writes the system's default shape fonts from free font data.
//
//   qzshxgen normal ROWMANS.jhf MATHLOW.jhf Romans.shx
//     the normal font (Unicode-style layout) from the Hershey Roman simplex
//     strokes for the codes 32 to 126, the degree sign (176) and plus-minus
//     (177) from the Hershey math font, and a diameter sign (216) made of
//     the "O" with a stroke through it.
//   qzshxgen big OUTLINES.ttf Ghs.shx
//     the big font (big-font layout, one escape range 0x81 to 0xFE) from an
//     outline font: every double-byte character of code page 949 that the
//     outline font has, as closed polylines on a grid of 100 units per em.
//
// Each font carries its source's notice in its information name.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

#include "data/fonts/HersheyFont.h"
#include "data/fonts/OutlineSource.h"
#include "data/fonts/ShxWriter.h"
#include "data/fonts/StrokeGlyph.h"
#include "platform/win/CodePage.h"

namespace qz::fonts {

namespace {

// Hershey capitals run from y = -12 to the baseline at 9.
const int kHersheyBaseline = 9;
const int kHersheyAbove = 21;
const int kHersheyBelow = 7;
const int kFirstCode = 32;
const int kLastCode = 126;

const char kNormalName[] =
    "Romans, from the Hershey Roman simplex and math fonts (1967 Dr. A. V. Hershey, James Hurt). The Hershey Fonts "
    "were originally created by Dr. A. V. Hershey while working at the U. S. National Bureau of Standards.";
const char kBigName[] = "Ghs. Copyright (c) 1986-2002 Kim Jeong-Hwan";

// Grid units per em of the big font: every displacement within a glyph
// fits a signed byte.
const int kGrid = 100;
const double kTolerance = 0.25 / kGrid;  // ems a flattened curve may stray

std::vector<uint8_t> Encode(StrokeGlyph glyph) {
  CleanStrokes(glyph, false);
  return EncodeGlyph(glyph);
}

int WriteNormal(const std::string& romans, const std::string& math, const std::string& out) {
  const std::vector<HersheyGlyph> letters = ReadHersheyFile(romans);
  const std::vector<HersheyGlyph> symbols = ReadHersheyFile(math);
  if (letters.size() < kLastCode - kFirstCode + 1) throw std::runtime_error(romans + ": too few glyphs");
  const size_t graveAccent = '`' - kFirstCode;
  const size_t exclamation = '!' - kFirstCode;
  if (symbols.size() <= graveAccent) throw std::runtime_error(math + ": too few glyphs");

  GlyphBytes glyphs;
  for (int code = kFirstCode; code <= kLastCode; ++code) {
    glyphs[static_cast<uint16_t>(code)] = Encode(ToShape(letters[code - kFirstCode], kHersheyBaseline));
  }
  // In the math font the degree sign stands where the grave accent is, and
  // plus-minus where '!' is.
  glyphs[176] = Encode(ToShape(symbols[graveAccent], kHersheyBaseline));
  glyphs[177] = Encode(ToShape(symbols[exclamation], kHersheyBaseline));

  HersheyGlyph diameter = letters['O' - kFirstCode];
  int minX = 1000, maxX = -1000, minY = 1000, maxY = -1000;
  for (const Stroke& s : diameter.strokes) {
    for (const GridPoint& p : s) {
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
  }
  // From below left to above right, a little past the ring (file y is down).
  diameter.strokes.push_back({{minX - 1, maxY + 1}, {maxX + 1, minY - 1}});
  glyphs[216] = Encode(ToShape(diameter, kHersheyBaseline));

  if (!WriteFile(out, WriteUnicodeFont(kNormalName, kHersheyAbove, kHersheyBelow, 0, glyphs))) {
    throw std::runtime_error("cannot write " + out);
  }
  std::printf("%s: %zu glyphs\n", out.c_str(), glyphs.size());
  return 0;
}

bool IsTrailByte(int b) { return (b >= 0x41 && b <= 0x5A) || (b >= 0x61 && b <= 0x7A) || (b >= 0x81 && b <= 0xFE); }

// The UTF-16 code of a double-byte character of code page 949; 0 for a pair
// that is none.
char16_t Cp949ToUtf16(int lead, int trail) {
  const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
  WCHAR wide[2] = {};
  if (MultiByteToWideChar(qz::kAnsiCodePage, 0, pair, 2, wide, 2) != 1) return 0;
  if (wide[0] < 0x80) return 0;  // '?' for a pair the code page lacks
  return wide[0];
}

bool IsHangulSyllable(char16_t c) { return c >= 0xAC00 && c <= 0xD7A3; }

int WriteBig(const std::string& source, const std::string& out) {
  std::unique_ptr<OutlineSource> outlines = OpenFreeTypeOutlines(source);
  GlyphBytes glyphs;
  int above = 0;
  size_t codes = 0, missing = 0, advanceOnly = 0, points = 0, longest = 0;
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    for (int trail = 0x41; trail <= 0xFE; ++trail) {
      if (!IsTrailByte(trail)) continue;
      const char16_t wide = Cp949ToUtf16(lead, trail);
      if (wide == 0) continue;
      ++codes;
      Outline outline;
      if (!outlines->Glyph(wide, kTolerance, outline)) {
        ++missing;
        continue;
      }
      StrokeGlyph glyph;
      glyph.advance = static_cast<int>(std::lround(outline.advance * kGrid));
      for (const auto& contour : outline.contours) {
        Stroke stroke;
        for (const OutlinePoint& p : contour) {
          stroke.push_back({static_cast<int>(std::lround(p.x * kGrid)), static_cast<int>(std::lround(p.y * kGrid))});
        }
        if (!stroke.empty()) stroke.push_back(stroke.front());  // closed
        glyph.strokes.push_back(std::move(stroke));
      }
      CleanStrokes(glyph, true);
      if (glyph.strokes.empty()) ++advanceOnly;
      for (const Stroke& s : glyph.strokes) {
        points += s.size();
        if (IsHangulSyllable(wide)) {
          for (const GridPoint& p : s) above = std::max(above, p.y);
        }
      }
      std::vector<uint8_t> bytes = EncodeGlyph(glyph);
      longest = std::max(longest, bytes.size());
      glyphs[static_cast<uint16_t>(lead * 256 + trail)] = std::move(bytes);
    }
  }
  if (above <= 0) throw std::runtime_error(source + ": no Hangul syllable outlines");
  if (!WriteFile(out, WriteBigFont(kBigName, above, kGrid, {{0x81, 0xFE}}, glyphs))) {
    throw std::runtime_error("cannot write " + out);
  }
  std::printf("%s: %zu of %zu codes (%zu only advance, %zu missing), %zu points, above %d, longest %zu bytes\n",
              out.c_str(), glyphs.size(), codes, advanceOnly, missing, points, above, longest);
  return 0;
}

}  // namespace

}  // namespace qz::fonts

int main(int argc, char** argv) {
  try {
    const std::string kind = argc > 1 ? argv[1] : "";
    if (kind == "normal" && argc == 5) return qz::fonts::WriteNormal(argv[2], argv[3], argv[4]);
    if (kind == "big" && argc == 4) return qz::fonts::WriteBig(argv[2], argv[3]);
    std::fprintf(stderr, "usage: qzshxgen normal ROWMANS.jhf MATHLOW.jhf OUT.shx\n       qzshxgen big OUTLINES.ttf OUT.shx\n");
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "qzshxgen: %s\n", e.what());
    return 1;
  }
}
