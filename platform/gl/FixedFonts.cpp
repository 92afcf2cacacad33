/*
 * Turns the embedded BDF texts into bitmap faces and picks one by height. FixedFaces parses them
 * all on first use and sorts them by height; NearestFixedFace relies on that order to settle ties.
 * ParseBdf reads the header lines and hands the same stream to ReadGlyph at each STARTCHAR, which
 * consumes it up to ENDCHAR.
 */
#include "platform/gl/FixedFonts.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace qz {
namespace gl {

namespace {

const int kDefaultHeight = 12;
const int kLargestBox = 256;  // pixels a side; the embedded faces stay far below

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// One glyph from STARTCHAR to ENDCHAR; false for a damaged one.
bool ReadGlyph(std::istringstream& in, int defaultAdvance, int& code, FixedGlyph& g) {
  // A glyph without an ENCODING line keeps -1, and ParseBdf then leaves it out.
  code = -1;
  g.advance = defaultAdvance;
  bool box = false;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string key;
    words >> key;
    if (key == "ENCODING") {
      words >> code;
    } else if (key == "DWIDTH") {
      words >> g.advance;
    } else if (key == "BBX") {
      box = static_cast<bool>(words >> g.width >> g.height >> g.xOffset >> g.yOffset);
    } else if (key == "BITMAP") {
      // BBX must come before BITMAP, as it gives the row count and width. The limit is tested
      // before the rows are allocated, so a damaged box cannot ask for a huge buffer.
      if (!box || g.width < 0 || g.height < 0 || g.width > kLargestBox || g.height > kLargestBox) return false;
      // Rows are padded to whole bytes: a width of 6 takes 1 byte, or two hex digits, and a width
      // of 9 takes 2.
      const size_t rowBytes = (static_cast<size_t>(g.width) + 7) / 8;
      g.rows.assign(rowBytes * g.height, 0);
      for (int r = 0; r < g.height; ++r) {
        if (!std::getline(in, line) || line.size() < rowBytes * 2) return false;
        // With a height of 12, the first row read goes to index 11 and the last to index 0.
        BYTE* row = &g.rows[rowBytes * (g.height - 1 - r)];  // BDF rows run top down
        for (size_t b = 0; b < rowBytes; ++b) {
          const int hi = HexDigit(line[2 * b]);
          const int lo = HexDigit(line[2 * b + 1]);
          if (hi < 0 || lo < 0) return false;
          row[b] = static_cast<BYTE>(hi * 16 + lo);
        }
      }
    } else if (key == "ENDCHAR") {
      // A box with pixels but no BITMAP fails here, since rows is still empty; a box of no area
      // passes without one.
      return box && static_cast<int>(g.rows.size()) == static_cast<int>((g.width + 7) / 8) * g.height;
    }
  }
  return false;
}

}  // namespace

bool ParseBdf(const char* text, FixedFace& face) {
  if (text == nullptr) return false;
  std::istringstream in(text);
  // Parsing fills a separate face, so a failure half way leaves the caller's untouched; only the
  // name is carried over.
  FixedFace read;
  read.name = face.name;
  bool boundingBox = false;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string key;
    words >> key;
    if (key == "PIXEL_SIZE") {
      words >> read.pixelHeight;
    } else if (key == "FONTBOUNDINGBOX") {
      boundingBox = static_cast<bool>(words >> read.cellWidth);
    } else if (key == "STARTCHAR") {
      int code = -1;
      FixedGlyph g;
      // cellWidth stands in for a missing DWIDTH, so it takes effect only if FONTBOUNDINGBOX came
      // before the glyph.
      if (!ReadGlyph(in, read.cellWidth, code, g)) return false;
      // A code that occurs twice keeps the later glyph.
      if (code >= 0) read.glyphs[code] = std::move(g);
    }
  }
  if (read.pixelHeight <= 0 || !boundingBox) return false;
  face = std::move(read);
  return true;
}

const std::vector<FixedFace>& FixedFaces() {
  static const std::vector<FixedFace> faces = [] {
    std::vector<FixedFace> all;
    for (int i = 0; i < kFixedFontBdf_COUNT; ++i) {
      FixedFace f;
      f.name = kFixedFontBdf_NAMES[i];
      // Cuts from the last dot: "6x12.bdf" becomes "6x12".
      f.name = f.name.substr(0, f.name.rfind('.'));
      // The texts are our own data, checked by the tests: a damaged one is a build fault.
      if (!ParseBdf(kFixedFontBdf[i], f)) throw std::logic_error("damaged embedded font " + f.name);
      all.push_back(std::move(f));
    }
    std::stable_sort(all.begin(), all.end(),
                     [](const FixedFace& a, const FixedFace& b) { return a.pixelHeight < b.pixelHeight; });
    return all;
  }();
  return faces;
}

const FixedFace& NearestFixedFace(int height) {
  const std::vector<FixedFace>& faces = FixedFaces();
  // The height is widened before its sign is dropped, because the most negative int has no
  // positive int counterpart.
  const long long wanted = height == 0 ? kDefaultHeight : std::llabs(static_cast<long long>(height));
  const FixedFace* best = &faces.front();
  for (const FixedFace& f : faces) {
    // The strict comparison keeps the earlier, lower face on a tie: 11 lies between 10 and 12 and
    // gets 10.
    if (std::llabs(f.pixelHeight - wanted) < std::llabs(best->pixelHeight - wanted)) best = &f;
  }
  return *best;
}

}  // namespace gl
}  // namespace qz
