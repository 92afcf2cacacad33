// The stroke interpreter through the model's vector-text members: decoding
// of texts, the shape commands and arcs, measuring and placing, with the
// lines captured from the OpenGL feedback buffer of an off-screen view.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "frame/auxiliary/ShapeText.h"
#include "frame/entity/QzEntityObj.h"
#include "frame/exchange/drawing/QzObFontMap.h"
#include "frame/exchange/drawing/QzObShp.h"
#include "support/TextFonts.h"

namespace {

using qztest::Bytes;
using qztest::Line;
using qztest::SeenGlyph;
using qztest::StrokeCapture;
using SeenGlyphs = std::vector<SeenGlyph>;

const double kPi = 3.14159265358979323846;

class VectorText : public qztest::VectorTextFixture {
 protected:
  // The lines one glyph draws from the origin at scale 1 (above = height).
  std::vector<Line> Glyph(const Bytes& bytes, CDPoint* pen = nullptr, double widthFactor = 1.0, double angle = 0.0) {
    CByteArray glyph;
    for (BYTE b : bytes) glyph.Add(b);
    CDPoint at;
    std::vector<Line> lines =
        StrokeCapture::Lines([&] { Model().DrawVectorText(at, 10, glyph, 10.0, widthFactor, angle); });
    if (pen != nullptr) *pen = at;
    return lines;
  }
  // The vertices of the lines as one strip: the first start, then every end.
  static std::vector<CDPoint> Strip(const std::vector<Line>& lines) {
    std::vector<CDPoint> points;
    if (lines.empty()) return points;
    points.push_back(lines[0].a);
    for (const Line& l : lines) points.push_back(l.b);
    return points;
  }
};

void ExpectAt(const CDPoint& p, double x, double y, const char* what, double tolerance = 1e-4) {
  EXPECT_NEAR(p.x, x, tolerance) << what;
  EXPECT_NEAR(p.y, y, tolerance) << what;
}

double Distance(const CDPoint& a, double x, double y) { return std::hypot(a.x - x, a.y - y); }

TEST_F(VectorText, DecodesSequencesAndDoubleByteCharacters) {
  struct Case {
    const char* text;
    SeenGlyphs seen;
  };
  const Case cases[] = {
      {"AB", {{0, 1}, {1, 2}}},
      {"%%d", {{0, 4}}},                            // degree
      {"%%D%%p%%P", {{0, 4}, {1, 5}, {2, 5}}},     // upper and lower case
      {"%%%", {{0, 3}}},                            // one '%'
      {"%%c%%d", {{0, 6}, {1, 4}}},                 // diameter, then degree
      {"A%", {{0, 1}, {1, 3}}},                     // '%' as the last character
      {"A%%", {{0, 1}, {1, 3}, {2, 3}}},            // and as the second-last
      {"%%x", {{0, 3}, {1, 3}}},                    // no sequence: the '%' stands, 'x' takes the next byte
      {"\\U+00B0", {{0, 4}}},                       // a code of the normal font
      {"\\U+00b1A", {{0, 5}, {1, 1}}},              // lower-case digits
      {"\\U+0", {{0, 8}, {1, 9}, {2, 10}, {3, 11}}},  // too short: its own characters
      {"\\U+0G41", {{0, 1}}},                       // a digit that is none counts 0: 0x0041
      {"\\A1;B\\PA", {{0, 8}, {1, 1}, {2, 13}, {3, 12}, {4, 2}, {5, 8}, {6, 14}, {7, 1}}},  // drawn as they are
      {"A가", {{0, 1}, {1, 20}}},                   // the big font's 0xB0A1
      {"A\xB0", {{0, 1}, {1, 21}}},                 // a lone lead byte: 0xB000
      {"A B", {{0, 1}, {2, 2}}},                    // the normal font's space
  };
  for (const Case& c : cases) EXPECT_EQ(Seen(c.text), c.seen) << c.text;
}

TEST_F(VectorText, MissingCharactersDrawNothing) {
  int result = 0;
  EXPECT_TRUE(Seen("xyz", &result).empty());
  EXPECT_EQ(result, 1);
  EXPECT_TRUE(Seen("", &result).empty());
  EXPECT_EQ(result, 1);
  // Without a big font, a missing character draws the normal font's '?'.
  qz::ShapeFonts normalOnly;
  normalOnly.normal = qz::ShapeTextModel::Of(Model()).fonts.normal;
  const std::vector<qz::ShapeGlyph> glyphs = qz::DecodeShapeText("xA", normalOnly, false);
  ASSERT_EQ(glyphs.size(), 2u);
  EXPECT_EQ(glyphs[0].glyph, normalOnly.normal->GetGlyph('?'));
  EXPECT_EQ(glyphs[1].glyph, normalOnly.normal->GetGlyph('A'));
}

TEST_F(VectorText, SpacesComeFromTheBigFontWhenItHasOne) {
  WriteFont("spaced.shx", qztest::BigFontBytes({{' ', Bytes{2, 8, 30, 0, 0}}}));
  CString path = Path("spaced.shx");
  CQzObShp spaced;
  ASSERT_EQ(spaced.LoadSHXFontFile(path), 1);
  qz::ShapeFonts fonts = qz::ShapeTextModel::Of(Model()).fonts;
  EXPECT_NEAR(qz::ShapeTextWidth("A A", 1.0, 1.0, fonts), 3.0, 1e-12);
  fonts.big = &spaced;
  const std::vector<qz::ShapeGlyph> glyphs = qz::DecodeShapeText(" ", fonts, false);
  ASSERT_EQ(glyphs.size(), 1u);
  EXPECT_EQ(glyphs[0].font, &spaced);
  EXPECT_NEAR(qz::ShapeTextWidth("A A", 1.0, 1.0, fonts), 5.0, 1e-12) << "the big font's space is 3 wide";
}

TEST_F(VectorText, MeasuringSkipsBackslashAAndStopsAtBackslashP) {
  const qz::ShapeTextModel m = qz::ShapeTextModel::Of(Model());
  CQzObShp* normal = const_cast<CQzObShp*>(m.fonts.normal);
  CQzObShp* big = const_cast<CQzObShp*>(m.fonts.big);
  EXPECT_DOUBLE_EQ(Model().GetShxTextWidth("AB", 0.5, 1.0, normal, big), 1.0);
  EXPECT_DOUBLE_EQ(Model().GetShxTextWidth("A\\A1;B", 0.5, 1.0, normal, big), 1.0);
  EXPECT_DOUBLE_EQ(Model().GetShxTextWidth("A\\a1", 0.5, 1.0, normal, big), 0.5) << "\\A near the end";
  EXPECT_DOUBLE_EQ(Model().GetShxTextWidth("AB\\PAAAA", 0.5, 1.0, normal, big), 1.0);
  EXPECT_DOUBLE_EQ(Model().GetShxTextWidth("A가", 0.5, 2.0, normal, big), 2.0);
  EXPECT_DOUBLE_EQ(Model().GetShxTextWidth("A", 0.5, 1.0, nullptr, big), -1.0);
  EXPECT_DOUBLE_EQ(Model().GetShxTextWidth("AxyA", 0.5, 1.0, normal, nullptr), 2.0) << "'?' for the missing x and y";

  // One glyph: the pen moves to its end; the highest y it reached.
  CByteArray glyph;
  for (BYTE b : Bytes{8, 3, 7, 8, 2, static_cast<BYTE>(-9), 0}) glyph.Add(b);
  CDPoint pen(1, 0);
  EXPECT_DOUBLE_EQ(Model().GetShxTextWidthChar(pen, 10, 1.0, 1.0, glyph), 0.7);
  ExpectAt(pen, 1.5, -0.2, "pen");
  CDPoint low(0, -5);
  CByteArray down;
  for (BYTE b : Bytes{8, 0, static_cast<BYTE>(-3), 0}) down.Add(b);
  EXPECT_EQ(Model().GetShxTextWidthChar(low, 10, 1.0, 1.0, down), 0.0) << "at least 0";
}

TEST_F(VectorText, AlignmentShiftsTheStart) {
  struct Case {
    LONG horizontal;
    LONG vertical;
    double fit;
    double x;
    double y;
  };
  // "AB" is 0.3 wide at height 0.15.
  const Case cases[] = {
      {1, 0, 2.0, -1.0, 0.0},     {1, 0, 0.0, -0.15, 0.0}, {4, 0, 0.0, -0.15, -0.075}, {2, 0, 2.0, -0.3, 0.0},
      {0, 3, 0.0, 0.0, -0.15},    {0, 2, 0.0, 0.0, -0.075}, {4, 3, 2.0, -1.0, -0.225},  {3, 1, 0.0, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    std::vector<Line> lines = StrokeCapture::Lines([&] {
      Model().OutVectorText(CVector(), CVector(1, 0, 0), CVector(0, 0, 1), "AB", 0.15, 1.0, c.horizontal, c.vertical,
                            c.fit, 0, CVector(), 0, 0.0);
    });
    ASSERT_EQ(lines.size(), 2u);
    ExpectAt(lines[0].a, c.x, c.y, "start");
  }
  // The no-align flag leaves the start at the position.
  std::vector<Line> lines = StrokeCapture::Lines([&] {
    Model().OutVectorText(CVector(2, 3, 0), CVector(1, 0, 0), CVector(0, 0, 1), "A", 0.15, 1.0, 1, 3, 2.0, 1,
                          CVector(), 0, 0.0);
  });
  ASSERT_EQ(lines.size(), 1u);
  ExpectAt(lines[0].a, 2, 3, "unaligned");
}

TEST_F(VectorText, FrameTiltAndColour) {
  // Along y, upright: the glyph's x runs along the model's y.
  std::vector<Line> lines = StrokeCapture::Lines([&] {
    Model().OutVectorText(CVector(1, 0, 0), CVector(0, 1, 0), CVector(0, 0, 1), "AB", 1.0, 1.0, 0, 0, 0.0, 1,
                          CVector(0, 0.5, 1), 1, 0.0);
  });
  ASSERT_EQ(lines.size(), 2u);
  ExpectAt(lines[1].a, 1, 1, "B starts one height along y");
  ExpectAt(lines[1].b, 1 - 0.2, 1, "its stroke goes up the local y, that is -x");
  EXPECT_TRUE(CQzEntityObj::GetDrawnColor() == CVector(0, 0.5, 1)) << "the colour through glSetColorQz";
  // A tilt of 90 stands the text up: its strokes go along z, so in this
  // projection they shrink to points; a tilt of 0 or less is ignored.
  lines = StrokeCapture::Lines([&] {
    Model().OutVectorText(CVector(), CVector(1, 0, 0), CVector(0, 0, 1), "A", 1.0, 1.0, 0, 0, 0.0, 1, CVector(), 0,
                          90.0);
  });
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NEAR(lines[0].b.y - lines[0].a.y, 0.0, 1e-4);
  lines = StrokeCapture::Lines([&] {
    Model().OutVectorText(CVector(), CVector(1, 0, 0), CVector(0, 0, 1), "A", 1.0, 1.0, 0, 0, 0.0, 1, CVector(), 0,
                          -90.0);
  });
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NEAR(lines[0].b.y - lines[0].a.y, 0.1, 1e-4);
}

TEST_F(VectorText, OctantArcs) {
  struct Case {
    BYTE octants;
    double cx, cy;    // centre
    double ex, ey;    // where the pen ends
    size_t minPoints;
  };
  const Case cases[] = {
      {0x02, -1, 0, -1, 1, 16},                 // from octant 0, two octants counter-clockwise
      {0x12, -0.70710678, -0.70710678, -1.41421356, 0, 16},  // from octant 1
      {0x80, -1, 0, 0, 0, 63},                  // clockwise, count 0: a full circle
      {0x92, -0.70710678, -0.70710678, 0, -1.41421356, 16},   // clockwise from octant 1 to -45 degrees
  };
  for (const Case& c : cases) {
    CDPoint pen;
    const std::vector<CDPoint> points = Strip(Glyph({10, 1, c.octants, 0}, &pen));
    ASSERT_GE(points.size(), c.minPoints) << int(c.octants);
    ExpectAt(points.front(), 0, 0, "the arc starts at the pen");
    for (const CDPoint& p : points) EXPECT_NEAR(Distance(p, c.cx, c.cy), 1.0, 1e-4) << int(c.octants);
    ExpectAt(points.back(), c.ex, c.ey, "the last point");
    ExpectAt(pen, c.ex, c.ey, "the pen");
  }
  // Clockwise from 45 degrees: the second point lies right of and below the first.
  const std::vector<CDPoint> points = Strip(Glyph({10, 1, 0x92, 0}));
  ASSERT_GE(points.size(), 2u);
  EXPECT_GT(points[1].x, 0.0);
  EXPECT_LT(points[1].y, 0.0);
}

TEST_F(VectorText, FractionalArcOfThePublishedExample) {
  // 11,(56,28,0,3,012): radius 3 from 45 + 56 x 45 / 256 to 90 + 28 x 45 / 256
  // degrees counter-clockwise.
  CDPoint pen;
  const std::vector<CDPoint> points = Strip(Glyph({11, 56, 28, 0, 3, 0x12, 0}, &pen));
  const double start = (45.0 + 56.0 * 45.0 / 256.0) * kPi / 180.0;
  const double end = (90.0 + 28.0 * 45.0 / 256.0) * kPi / 180.0;
  const double cx = -3 * std::cos(start);
  const double cy = -3 * std::sin(start);
  ASSERT_GE(points.size(), 7u);
  ExpectAt(points.front(), 0, 0, "start");
  for (const CDPoint& p : points) EXPECT_NEAR(Distance(p, cx, cy), 3.0, 1e-4);
  ExpectAt(points.back(), cx + 3 * std::cos(end), cy + 3 * std::sin(end), "end");
  ExpectAt(pen, cx + 3 * std::cos(end), cy + 3 * std::sin(end), "pen");

  // The clockwise form mirrors it: from 45 - 56 x 45 / 256 down to 0 - 28 x 45 / 256.
  const std::vector<CDPoint> cw = Strip(Glyph({11, 56, 28, 0, 3, 0x92, 0}, &pen));
  const double cwStart = (45.0 - 56.0 * 45.0 / 256.0) * kPi / 180.0;
  const double cwEnd = (0.0 - 28.0 * 45.0 / 256.0) * kPi / 180.0;
  const double ccx = -3 * std::cos(cwStart);
  const double ccy = -3 * std::sin(cwStart);
  for (const CDPoint& p : cw) EXPECT_NEAR(Distance(p, ccx, ccy), 3.0, 1e-4);
  ExpectAt(pen, ccx + 3 * std::cos(cwEnd), ccy + 3 * std::sin(cwEnd), "clockwise end");
}

TEST_F(VectorText, PenSaveSkipAndScaleCommands) {
  // Command 14 passes over the whole code 9 list up to (0, 0).
  CDPoint pen;
  std::vector<Line> lines = Glyph({14, 9, 2, 3, 4, 5, 0, 0, 8, 1, 0, 0}, &pen);
  ASSERT_EQ(lines.size(), 1u);
  ExpectAt(lines[0].a, 0, 0, "skipped list: no move");
  ExpectAt(pen, 1, 0, "pen");
  // 14 before 14: the second is passed over, the next command runs.
  lines = Glyph({14, 14, 8, 1, 0, 0}, &pen);
  EXPECT_EQ(lines.size(), 1u);
  // Code 9 draws one strip; pen up moves without drawing; the one save slot.
  lines = Glyph({9, 1, 0, 0, 1, 0, 0, 2, 5, 8, 3, 3, 1, 5, 8, 1, 0, 6, 8, 0, 1, 0}, &pen);
  ASSERT_EQ(lines.size(), 4u);
  ExpectAt(lines[1].b, 1, 1, "strip");
  ExpectAt(lines[2].a, 4, 4, "after the pen-up move");
  ExpectAt(lines[3].a, 4, 4, "the second save replaced the first");
  // Scale codes: a factor of 0 leaves the scale alone.
  lines = Glyph({3, 2, 8, 4, 0, 4, 0, 8, 2, 0, 4, 4, 8, 1, 0, 0}, &pen);
  ASSERT_EQ(lines.size(), 3u);
  ExpectAt(lines[0].b, 2, 0, "halved");
  ExpectAt(lines[1].b, 3, 0, "factor 0");
  ExpectAt(lines[2].b, 5, 0, "doubled again");
  // A vector byte: length 2 in direction 3 (0.5, 1).
  lines = Glyph({0x23, 0}, &pen);
  ASSERT_EQ(lines.size(), 1u);
  ExpectAt(lines[0].b, 1, 2, "vector");
  // Code 7's sub-shape number is passed over; 15 does nothing.
  lines = Glyph({7, 0x23, 15, 0x10, 0}, &pen);
  ASSERT_EQ(lines.size(), 1u);
  ExpectAt(pen, 1, 0, "one vector only");
}

TEST_F(VectorText, BulgeArcs) {
  CDPoint pen;
  std::vector<Line> lines = Glyph({12, 4, 0, 0, 0}, &pen);
  ASSERT_EQ(lines.size(), 1u) << "bulge 0: a straight segment";
  ExpectAt(lines[0].b, 4, 0, "segment end");
  // Bulge 127: a half circle to the right of the chord (below it here),
  // counter-clockwise from (0, 0) to (4, 0).
  const std::vector<CDPoint> arc = Strip(Glyph({12, 4, 0, 127, 0}, &pen));
  ASSERT_GE(arc.size(), 10u);
  for (const CDPoint& p : arc) {
    EXPECT_NEAR(Distance(p, 2, 0), 2.0, 1e-4);
    EXPECT_LE(p.y, 1e-6);
  }
  ExpectAt(pen, 4, 0, "pen");
  // Code 13: triples up to (0, 0).
  lines = Glyph({13, 2, 0, 0, 0, 2, 0, 0, 0, 8, 0, 1, 0}, &pen);
  ASSERT_EQ(lines.size(), 3u);
  ExpectAt(pen, 2, 3, "pen after the list and a move");
}

TEST_F(VectorText, WidthFactorThenAngleThenScale) {
  // (1, 0): x doubled to (2, 0), turned by 90 degrees to (0, 2).
  CDPoint pen;
  std::vector<Line> lines = Glyph({8, 1, 0, 0}, &pen, 2.0, kPi / 2);
  ASSERT_EQ(lines.size(), 1u);
  ExpectAt(lines[0].b, 0, 2, "x times the width factor before the turn");
  ExpectAt(pen, 0, 2, "pen");
  // The scale comes last: half the height doubles nothing but the result.
  CByteArray glyph;
  for (BYTE b : Bytes{8, 1, 0, 0}) glyph.Add(b);
  CDPoint at;
  lines = StrokeCapture::Lines([&] { Model().DrawVectorText(at, 10, glyph, 5.0, 2.0, kPi / 2); });
  ExpectAt(at, 0, 1, "scaled");
  // A font whose above is 0 draws nothing and advances nothing.
  at = CDPoint(1, 1);
  lines = StrokeCapture::Lines([&] { Model().DrawVectorText(at, 0, glyph, 5.0, 1.0, 0.0); });
  EXPECT_TRUE(lines.empty());
  ExpectAt(at, 1, 1, "no advance");
}

TEST_F(VectorText, BoundedReads) {
  const struct {
    Bytes bytes;
    qz::GlyphEnd end;
    size_t lines;
  } cases[] = {
      {{8, 1, 0, 0}, qz::GlyphEnd::ZeroByte, 1},
      {{8, 1, 0, 8, 1}, qz::GlyphEnd::CutOperands, 1},         // inside code 8's operands
      {{9, 1, 0, 1, 0}, qz::GlyphEnd::EndOfBytes, 2},          // a list without (0, 0)
      {{9, 1, 0, 1}, qz::GlyphEnd::CutOperands, 1},
      {{13, 2, 0, 0, 2, 0}, qz::GlyphEnd::CutOperands, 1},
      {{11, 1, 2, 3}, qz::GlyphEnd::CutOperands, 0},
      {{0x14}, qz::GlyphEnd::EndOfBytes, 1},
      {{}, qz::GlyphEnd::EndOfBytes, 0},
  };
  for (const auto& c : cases) {
    CByteArray glyph;
    for (BYTE b : c.bytes) glyph.Add(b);
    qz::GlyphWalk walk;
    qz::GlStrokeSink gl;
    const std::vector<Line> lines =
        StrokeCapture::Lines([&] { walk = qz::WalkGlyph(CDPoint(), 10, glyph, 10.0, 1.0, 0.0, &gl); });
    EXPECT_EQ(walk.end, c.end) << c.bytes.size();
    EXPECT_EQ(lines.size(), c.lines) << c.bytes.size();
  }
}

TEST_F(VectorText, CentreRadiusAndThreePointArcs) {
  // Start 0, sweep -90: from -90 up to 0 degrees, the first vertex twice.
  std::vector<CDPoint> points = Strip(StrokeCapture::Lines([&] { Model().DrawArc(CVector(1, 1, 0), 2, 0, -90); }));
  ASSERT_EQ(points.size(), 1u + 16u + 1u) << "-pi/2 + 0.1 k below 0 for k = 0 to 15";
  ExpectAt(points[0], 1, -1, "first");
  ExpectAt(points[1], 1, -1, "again");
  ExpectAt(points[2], 1 + 2 * std::cos(-kPi / 2 + 0.1), 1 + 2 * std::sin(-kPi / 2 + 0.1), "0.1 radian on");
  ExpectAt(points.back(), 3, 1, "exactly the upper angle");
  // Sweep 0: three vertices at angle 0.
  points = Strip(StrokeCapture::Lines([&] { EXPECT_EQ(Model().DrawArc(CVector(1, 1, 0), 2, 0, 0), 1); }));
  ASSERT_EQ(points.size(), 3u);
  for (const CDPoint& p : points) ExpectAt(p, 3, 1, "angle 0");

  // Through three points, whichever way they turn.
  for (bool clockwise : {false, true}) {
    CDPoint p1(2, 0), p2(0, 2), p3(-2, 0);
    if (clockwise) std::swap(p1, p3);
    points = Strip(StrokeCapture::Lines([&] { Model().DrawArc(p1, p2, p3); }));
    ASSERT_GE(points.size(), 30u);
    for (const CDPoint& p : points) {
      EXPECT_NEAR(Distance(p, 0, 0), 2.0, 1e-4);
      EXPECT_GE(p.y, -1e-4) << "the upper half, through p2";
    }
    ExpectAt(points.front(), 2, 0, "from 0 degrees");
    ExpectAt(points.back(), -2, 0, "to 180 degrees");
  }
}

}  // namespace
