// An 80 x 60 view whose model range is centred on (-10, -20, 0), so that
// display points are model points plus (10, 20, 0), under a projection in
// which display x and y are window coordinates and display z runs from -10
// (far) to 10 (near); the model has two small fonts of its own, for the
// entities that draw vector text. Every digit d of the normal font draws one
// vertical stroke of d + 1 tenths of the text height and advances by the
// height, as do 'A' (11 tenths) and 'B' (12 tenths).
#pragma once

#include <cmath>
#include <vector>

#include "frame/manager/QzEttManage.h"
#include "support/ModelViews.h"
#include "support/ShxFontWriter.h"
#include "support/TempFolderFixture.h"
#include "support/TextFonts.h"

namespace qztest {

// The lines and filled polygons that feedback reports, in display
// coordinates, with the colour of each line's first vertex.
struct FedDrawing {
  struct FedLine {
    CVector a;
    CVector b;
    CVector rgb;
  };
  std::vector<FedLine> lines;
  std::vector<std::vector<CVector>> polygons;
};

class FontView : public TempFolderFixture {
 protected:
  static constexpr int kWidth = 80;
  static constexpr int kHeight = 60;
  static constexpr double kDepth = 10.0;

  FontView() : TempFolderFixture("qz-fontview"), views(1, kWidth, kHeight) {}

  void SetUp() override {
    TempFolderFixture::SetUp();
    StartWindowView(m, Centre(), kWidth, kHeight, kDepth);
    if (!withFonts) return;
    GlyphDefs glyphs;
    for (int d = 0; d <= 9; ++d) glyphs.push_back({static_cast<WORD>('0' + d), IdGlyph(d + 1)});
    glyphs.push_back({'A', IdGlyph(11)});
    glyphs.push_back({'B', IdGlyph(12)});
    const Bytes normal = UnicodeFontBytes(glyphs);
    const Bytes big = BigFontBytes(BigTestGlyphs(), {{0xB0, 0xC8}});
    WriteAll(OsPath("normal.shx"), std::string(normal.begin(), normal.end()));
    WriteAll(OsPath("big.shx"), std::string(big.begin(), big.end()));
    ASSERT_EQ(m.LoadFontDirect(Path("normal.shx"), Path("big.shx")), 1);
  }
  void TearDown() override {
    m.OpenGLRenderEnd(0, 0);
    TempFolderFixture::TearDown();
  }

  static CVector Centre() { return CVector(-10, -20, 0); }
  // The display point of a model point, and the model point of a display point.
  static CVector D(const CVector& model) { return model - Centre(); }
  static CVector M(double x, double y, double z = 0) { return CVector(x, y, z) + Centre(); }

  // Runs draw in feedback mode (GL_3D_COLOR).
  template <class F>
  static FedDrawing Feedback(F&& draw) {
    std::vector<GLfloat> buffer(1 << 16);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint n = glRenderMode(GL_RENDER);
    EXPECT_GE(n, 0) << "feedback buffer overflow";
    FedDrawing out;
    auto vertex = [&](GLint at) {
      return CVector(buffer[at], buffer[at + 1], (0.5 - buffer[at + 2]) * 2.0 * kDepth);
    };
    for (GLint i = 0; i < n;) {
      const GLint token = static_cast<GLint>(buffer[i++]);
      if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
        out.lines.push_back({vertex(i), vertex(i + 7), CVector(buffer[i + 3], buffer[i + 4], buffer[i + 5])});
        i += 14;
      } else if (token == GL_POLYGON_TOKEN) {
        const GLint count = static_cast<GLint>(buffer[i++]);
        std::vector<CVector> polygon;
        for (GLint v = 0; v < count; ++v) polygon.push_back(vertex(i + 7 * v));
        out.polygons.push_back(polygon);
        i += 7 * count;
      } else if (token == GL_PASS_THROUGH_TOKEN) {
        i += 1;
      } else {
        i += 7;  // points, bitmaps and pixels carry one vertex
      }
    }
    return out;
  }

  // Set before SetUp to leave the model without fonts.
  bool withFonts = true;
  ModelViews views;
  CQzEttManage& m = views.model;
};

}  // namespace qztest
