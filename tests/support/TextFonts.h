// A model in an off-screen view with two small fonts of its own, for the
// vector-text tests. Every glyph of the normal font draws one vertical
// stroke whose height in tenths of the text height tells which glyph it is,
// then advances by the text height; the big font's glyphs do the same.
#pragma once

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "frame/manager/QzEttManage.h"
#include "support/ModelViews.h"
#include "support/ShxFontWriter.h"
#include "support/StrokeCapture.h"
#include "support/TempFolderFixture.h"

namespace qztest {

// One stroke of id tenths of the height at the glyph's start, then an
// advance of the height (above = 10).
inline Bytes IdGlyph(int id) {
  return Bytes{1, 8, 0, static_cast<BYTE>(id), 2, 8, 10, static_cast<BYTE>(-id), 0};
}

inline GlyphDefs NormalTestGlyphs() {
  return {{'A', IdGlyph(1)},  {'B', IdGlyph(2)},  {'%', IdGlyph(3)},  {176, IdGlyph(4)},   {177, IdGlyph(5)},
          {216, IdGlyph(6)},  {'?', IdGlyph(7)},  {'\\', IdGlyph(8)}, {'U', IdGlyph(9)},   {'+', IdGlyph(10)},
          {'0', IdGlyph(11)}, {';', IdGlyph(12)}, {'1', IdGlyph(13)}, {'P', IdGlyph(14)},  {' ', Bytes{2, 8, 10, 0, 0}}};
}

inline GlyphDefs BigTestGlyphs() { return {{0xB0A1, IdGlyph(20)}, {0xB000, IdGlyph(21)}}; }

// A glyph seen in the captured lines: where its stroke starts (in units of
// the height) and its id.
struct SeenGlyph {
  int x;
  int id;
  bool operator==(const SeenGlyph& o) const { return x == o.x && id == o.id; }
};

inline void PrintTo(const SeenGlyph& g, std::ostream* os) { *os << "(" << g.x << ", " << g.id << ")"; }

class VectorTextFixture : public TempFolderFixture {
 protected:
  static constexpr int kView = StrokeCapture::kSize;

  VectorTextFixture() : TempFolderFixture("qz-text"), m_views(1, kView, kView) {}

  void SetUp() override {
    TempFolderFixture::SetUp();
    ASSERT_TRUE(m_views.windows[0]->MakeCurrent());
    StrokeCapture::UseProjection();
    WriteFont("normal.shx", UnicodeFontBytes(NormalTestGlyphs()));
    WriteFont("big.shx", BigFontBytes(BigTestGlyphs(), {{0xB0, 0xC8}}));
    ASSERT_EQ(Model().LoadFontDirect(Path("normal.shx"), Path("big.shx")), 1);
  }

  CQzEttManage& Model() { return m_views.model; }

  void WriteFont(const char* name, const Bytes& bytes) { WriteAll(OsPath(name), std::string(bytes.begin(), bytes.end())); }

  // The glyphs a text draws at height 1 from the origin, unaligned.
  std::vector<SeenGlyph> Seen(const CString& text, int* result = nullptr) {
    int r = 0;
    const std::vector<Line> lines = StrokeCapture::Lines([&] {
      r = Model().OutVectorText(CVector(), CVector(1, 0, 0), CVector(0, 0, 1), text, 1.0, 1.0, 0, 0, 0.0, 1,
                                CVector(1, 1, 1), 0, 0.0);
    });
    if (result != nullptr) *result = r;
    std::vector<SeenGlyph> seen;
    for (const Line& l : lines) {
      seen.push_back({static_cast<int>(std::lround(l.a.x)), static_cast<int>(std::lround((l.b.y - l.a.y) * 10))});
    }
    return seen;
  }

  ModelViews m_views;
};

}  // namespace qztest
