// The shape fonts: the first byte picks the reader (modulo 3) and the rest
// is its input: a compiled font (.shx) or a font source (.shp) as a file the
// loader reads, or the font's archive record. A loaded font is copied and
// every glyph walked, measured and drawn (into a sink that keeps nothing),
// and a text decoded and measured with it as the normal and the big font.
#include <algorithm>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "data/fonts/ShxWriter.h"
#include "data/fonts/StrokeGlyph.h"
#include "frame/auxiliary/ShapeText.h"
#include "frame/exchange/drawing/QzObFontMap.h"
#include "frame/exchange/drawing/QzObShp.h"
#include "platform/afx/MapEntries.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

class NoStrokes : public qz::StrokeSink {
 public:
  void Segment(const CVector&, const CVector&) override {}
  void Strip(const std::vector<CVector>&) override {}
};

void UseFont(const CQzObShp& font) {
  CQzObShp copy;
  copy = font;
  NoStrokes sink;
  for (const auto& [code, value] : qz::Entries(font.m_mapGlyph)) {
    (void)code;
    const auto* glyph = static_cast<const CQzObFontMap*>(value);
    qz::WalkGlyph(CDPoint(0, 0), font.m_nAbove, glyph->m_arrBytes, 2.5, 0.8, 0.0, nullptr);
    qz::WalkGlyph(CDPoint(1, 1), font.m_nAbove, glyph->m_arrBytes, 2.5, 1.0, 0.3, &sink);
  }
  qz::ShapeFonts fonts;
  fonts.normal = &font;
  fonts.big = &font;
  const CString text("Ab%%d%%c\\U+00B0\xB0\xA1 x\\A1;y\\P");
  qz::DecodeShapeText(text, fonts, false);
  qz::ShapeTextWidth(text, 2.5, 1.0, fonts);
}

void LoadFile(const uint8_t* data, size_t size, bool source) {
  const std::string& path = qzfuzz::WriteScratchFile(data, size, source ? ".shp" : ".shx");
  CString file(path.c_str());
  CQzObShp font;
  if (source ? font.LoadSHPFontFile(file) : font.LoadSHXFontFile(file)) UseFont(font);
}

void LoadFontRecord(CArchive& ar) {
  CQzObShp font;
  font.Serialize(ar);
  UseFont(font);
  qzfuzz::StoreWith([&](CArchive& out) { font.Serialize(out); });
}

const qzfuzz::RecordKind kRecord[] = {{"font-record", LoadFontRecord}};

qzfuzz::Bytes Picked(uint8_t reader, const std::vector<uint8_t>& bytes) {
  qzfuzz::Bytes out(bytes.size() + 1);
  out[0] = reader;
  std::copy(bytes.begin(), bytes.end(), out.begin() + 1);
  return out;
}

}  // namespace

QZ_FUZZ_ENTRY(data, size) {
  if (size == 0) return 0;
  switch (data[0] % 3) {
    case 0:
      LoadFile(data + 1, size - 1, false);
      break;
    case 1:
      LoadFile(data + 1, size - 1, true);
      break;
    default:
      // The record's own bytes follow the picking byte, as LoadRecord wants.
      qzfuzz::LoadRecord(kRecord, 1, data, size);
      return 0;
  }
  qzfuzz::ForgetMessageBoxes();
  return 0;
}

QZ_FUZZ_SEEDS(out) {
  namespace fonts = qz::fonts;
  // Glyphs as the font generator strokes them, and definitions with the
  // other shape commands: vectors, scale, push and pop, octant arcs,
  // fractional arcs, bulge arcs and the vertical-only escape.
  fonts::StrokeGlyph letter;
  letter.strokes = {{{0, 0}, {4, 12}, {8, 0}}, {{2, 5}, {6, 5}}};
  letter.advance = 10;
  fonts::StrokeGlyph wide;
  wide.strokes = {{{0, 0}, {300, 0}, {300, 200}}};
  wide.advance = 310;
  fonts::GlyphBytes glyphs;
  glyphs['A'] = fonts::EncodeGlyph(letter);
  glyphs['W'] = fonts::EncodeGlyph(wide);
  glyphs['b'] = {0x02, 0x14, 0x01, 0x8C, 0x03, 2, 0x04, 3, 0x05, 0x06, 0x0A, 3, 0x12, 0x00};
  glyphs['c'] = {0x0B, 1, 2, 0, 3, 0x12, 0x0C, 5, 5, 40, 0x0D, 1, 1, 10, 2, 2, 0xFB, 0, 0, 0x00};
  glyphs['d'] = {0x0E, 0x08, 1, 1, 0x07, 'A', 0x00};
  glyphs[0x00B0] = fonts::EncodeGlyph(letter);
  glyphs[' '] = {0x08, 5, 0, 0x00};
  out.Add("unicode-font", Picked(0, fonts::WriteUnicodeFont("T", 10, 2, 0, glyphs)));
  fonts::GlyphBytes big;
  big[0xB0A1] = fonts::EncodeGlyph(letter);
  big[0xB0A2] = glyphs['c'];
  big[' '] = glyphs[' '];
  out.Add("big-font", Picked(0, fonts::WriteBigFont("B", 10, 10, {{0x81, 0xFE}}, big)));

  const std::string source =
      "*UNIFONT,6,T\n10,2,0,0,0,0\n*00041,5,A\n2,014,1,08C,0\n*0042,3,B\n(1,-2),0\n"
      "*00043,9,C\n2,8,(5,0),1,0A,(3,012),0\n";
  out.Add("font-source", Picked(1, std::vector<uint8_t>(source.begin(), source.end())));

  CQzObShp record;
  record.m_nAbove = 10;
  record.m_nBelow = 2;
  record.m_nWidth = 10;
  record.m_sName = "ROMANS";
  out.Add("font-record", qzfuzz::RecordSeed(2, [&](CArchive& ar) { record.Serialize(ar); }));
}
