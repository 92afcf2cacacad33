// The annotations of the model: the linear dimension's record (entity base
// part, then its own), read into the model as the document reads an entity,
// then measured as the views measure it; and the text's record, read into a
// model with two small shape fonts so that the text's bound is measured
// with real glyphs.
#include <iterator>
#include <string>

#include "data/fonts/ShxWriter.h"
#include "frame/auxiliary/QzEttDimension.h"
#include "frame/auxiliary/QzEttText.h"
#include "frame/entity/CubeRange.h"
#include "geometry/VectorArray.h"
#include "tests/fuzz/FuzzModel.h"

namespace {

void LoadDimension(CArchive& ar) {
  CQzEttDimension dimension(&qzfuzz::Model());
  dimension.Serialize(ar);
  dimension.InitAfterSerialize();
  CCubeRange range;
  dimension.GetRange(range);
  dimension.GetDirection();
  dimension.GetNormal();
  dimension.GetLenSupportLine(0);
  dimension.GetLenSupportLine(1);
  CVectorArray grips;
  dimension.GetSnapMovePointArrayStt(grips);
  dimension.GetSnapMovePointArrayEnd(grips);
  dimension.GetSnapMoveAllPointArray(grips);
  qzfuzz::StoreWith([&](CArchive& out) { dimension.Serialize(out); });
}

// A model of its own with a normal font (letters, digits, blank, the
// percent sign and the degree sign) and a big font of two Hangul syllables,
// loaded once from scratch files; no views.
CQzEttManage& FontModel() {
  static CQzEttManage* model = [] {
    namespace fonts = qz::fonts;
    // One stroke up and an advance, as every glyph needs no more here.
    const std::vector<uint8_t> stroke{0x01, 0x8C, 0x02, 0x08, 6, static_cast<uint8_t>(-12), 0x00};
    fonts::GlyphBytes normal;
    for (uint16_t c = ' '; c < 127; ++c) normal[c] = stroke;
    normal[0x00B0] = stroke;
    fonts::GlyphBytes big;
    big[0xB0A1] = stroke;
    big[0xB1E2] = stroke;
    const std::vector<uint8_t> normalBytes = fonts::WriteUnicodeFont("T", 10, 2, 0, normal);
    const std::vector<uint8_t> bigBytes = fonts::WriteBigFont("B", 10, 10, {{0x81, 0xFE}}, big);
    const std::string normalPath = qzfuzz::WriteScratchFile(normalBytes.data(), normalBytes.size(), "-normal.shx");
    const std::string bigPath = qzfuzz::WriteScratchFile(bigBytes.data(), bigBytes.size(), "-big.shx");
    auto* m = new CQzEttManage(0, 0);
    m->LoadFontDirect(normalPath.c_str(), bigPath.c_str());
    qzfuzz::ForgetMessageBoxes();
    return m;
  }();
  return *model;
}

void LoadText(CArchive& ar) {
  CQzEttText text(&FontModel());
  text.Serialize(ar);
  text.InitAfterSerialize();
  CCubeRange range;
  text.GetRange(range);
  CVector corners[4];
  text.GetTextBound(corners, 0);
  text.GetTextBound(corners, 1);
  CQzEttText::GetCountMatchStr(text.GetText(), "%%");
  qzfuzz::StoreWith([&](CArchive& out) { text.Serialize(out); });
}

const qzfuzz::RecordKind kKinds[] = {
    {"dimension", LoadDimension},
    {"text", LoadText},
};

}  // namespace

QZ_FUZZ_ENTRY(data, size) { return qzfuzz::LoadRecord(kKinds, std::size(kKinds), data, size); }

QZ_FUZZ_SEEDS(out) {
  CQzEttDimension dimension(&qzfuzz::Model());
  dimension.m_vecStart = CVector(0, 0, 0);
  dimension.m_vecEnd = CVector(6, 0, 0);
  dimension.m_vecOffsetDir = CVector(0, -1, 0);
  dimension.m_dSpare = 1.5;
  dimension.m_nSpare = 7;
  auto store = [&](CArchive& ar) { dimension.Serialize(ar); };
  out.Add("dimension", qzfuzz::RecordSeed(0, store));
  // Schema 0 held one integer where the eight values are now.
  out.Add("dimension-schema0", qzfuzz::RecordSeed(0, [&](CArchive& ar) {
            dimension.CQzEntityObj::Serialize(ar);
            ar << 0 << dimension.m_vecStart << dimension.m_vecEnd << dimension.m_vecOffsetDir << 0;
          }));
  CQzEttDimension point(&qzfuzz::Model());
  point.m_vecStart = point.m_vecEnd = CVector(1, 2, 3);
  out.Add("dimension-point", qzfuzz::RecordSeed(0, [&](CArchive& ar) { point.Serialize(ar); }));

  CQzEttText text(&FontModel());
  text.SetText("A1 %%d \xB0\xA1\xB1\xE2 x");  // code page 949 syllables
  text.SetPos(CVector(1, 2, 3));
  text.SetDir(CVector(0, 2, 0));
  text.SetAngleDegreee(90.0);
  text.SetTextHeight(0.25);
  text.SetLineHeight(0.5);
  text.SetGroupKey("G1");
  text.SetBoundType(1);
  text.SetBoundLine(1);
  text.SetLinkLine(1);
  text.SetLinkElement(0);
  text.SetLinkJoint(2);
  out.Add("text", qzfuzz::RecordSeed(1, [&](CArchive& ar) { text.Serialize(ar); }));
  CQzEttText empty(&FontModel());
  out.Add("text-empty", qzfuzz::RecordSeed(1, [&](CArchive& ar) { empty.Serialize(ar); }));
}
