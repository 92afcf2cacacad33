#include "data/fonts/ShxWriter.h"

#include <cstdio>
#include <stdexcept>

namespace qz::fonts {

namespace {

const char kUnicodeHeader[] = "AutoCAD-86 unifont 1.0\r\n\x1A";
const char kBigHeader[] = "AutoCAD-86 bigfont 1.0\r\n\x1A";
static_assert(sizeof kUnicodeHeader - 1 == 25 && sizeof kBigHeader - 1 == 25, "25-byte header texts");

struct Out {
  std::vector<uint8_t> b;
  void U8(unsigned v) { b.push_back(static_cast<uint8_t>(v)); }
  void U16(unsigned v) {
    U8(v & 0xFF);
    U8((v >> 8) & 0xFF);
  }
  void U32(unsigned long v) {
    U16(static_cast<unsigned>(v & 0xFFFF));
    U16(static_cast<unsigned>((v >> 16) & 0xFFFF));
  }
  void Text(const char* s, size_t n) { b.insert(b.end(), s, s + n); }
  void Name(const std::string& s) {
    Text(s.data(), s.size());
    U8(0);
  }
};

void CheckByte(int v, const char* what) {
  if (v < 0 || v > 255) throw std::runtime_error(std::string(what) + " does not fit a byte");
}

}  // namespace

std::vector<uint8_t> WriteUnicodeFont(const std::string& name, int above, int below, int modes,
                                      const GlyphBytes& glyphs) {
  CheckByte(above, "above");
  CheckByte(below, "below");
  CheckByte(modes, "modes");
  const size_t count = glyphs.size();
  if ((count & 0xFF) == 8) throw std::runtime_error("the shape count's low byte would read as a big font");
  const size_t info = name.size() + 1 + 6;
  if (info > 0xFFFF) throw std::runtime_error("font name too long");
  Out out;
  out.Text(kUnicodeHeader, 25);
  out.U32(static_cast<unsigned long>(count));
  out.U16(static_cast<unsigned>(info));
  out.Name(name);
  out.U8(static_cast<unsigned>(above));
  out.U8(static_cast<unsigned>(below));
  out.U8(static_cast<unsigned>(modes));
  out.U8(0);  // encoding
  out.U8(0);  // embedding
  out.U8(0);
  for (const auto& [code, bytes] : glyphs) {
    if (bytes.size() + 1 > 0xFFFF) throw std::runtime_error("a definition longer than 65534 bytes");
    out.U16(code);
    out.U16(static_cast<unsigned>(bytes.size() + 1));
    out.U8(0);  // the empty name
    out.b.insert(out.b.end(), bytes.begin(), bytes.end());
  }
  return out.b;
}

std::vector<uint8_t> WriteBigFont(const std::string& name, int above, int width,
                                  const std::vector<std::pair<uint16_t, uint16_t>>& ranges,
                                  const GlyphBytes& glyphs) {
  CheckByte(above, "above");
  CheckByte(width, "width");
  if (ranges.size() > 0xFFFF) throw std::runtime_error("too many ranges");
  const unsigned long indexStart = 31 + 4 * ranges.size() + 8;
  const unsigned long infoOffset = indexStart + 8 * (glyphs.size() + 1);  // the entries and the padding entry
  const size_t infoLength = name.size() + 1 + 5;
  Out out;
  out.Text(kBigHeader, 25);
  out.U8(8);
  out.U8(0);
  out.U16(static_cast<unsigned>((glyphs.size() + 1) & 0xFFFF));  // index entries, not read
  out.U16(static_cast<unsigned>(ranges.size()));
  for (const auto& [first, last] : ranges) {
    out.U16(first);
    out.U16(last);
  }
  out.U16(0);
  out.U16(static_cast<unsigned>(infoLength));
  out.U32(infoOffset);
  unsigned long offset = infoOffset + infoLength;
  for (const auto& [code, bytes] : glyphs) {
    if (code == 0) throw std::runtime_error("code 0 is no glyph");
    if (bytes.size() > 0xFFFF) throw std::runtime_error("a definition longer than 65535 bytes");
    out.U16(code);
    out.U16(static_cast<unsigned>(bytes.size()));
    out.U32(offset);
    offset += 1 + bytes.size();
  }
  out.U16(0);  // the padding entry, whose end reaches the information
  out.U16(0);
  out.U32(0);
  if (out.b.size() != infoOffset) throw std::logic_error("index size");
  out.Name(name);
  out.U8(static_cast<unsigned>(above));
  out.U8(0);
  out.U8(0);
  out.U8(static_cast<unsigned>(width));
  out.U8(0);
  for (const auto& entry : glyphs) {
    out.U8(0);  // the empty name
    out.b.insert(out.b.end(), entry.second.begin(), entry.second.end());
  }
  if (offset > 0xFFFFFFFFul) throw std::runtime_error("font larger than 4 GB");
  return out.b;
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  const std::string temporary = path + ".part";
  FILE* f = std::fopen(temporary.c_str(), "wb");
  if (f == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  if (std::fclose(f) != 0 || !written) {
    std::remove(temporary.c_str());
    return false;
  }
  return std::rename(temporary.c_str(), path.c_str()) == 0;
}

}  // namespace qz::fonts
