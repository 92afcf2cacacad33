// The 2D drawing layer: the drawing calls keep objects on named layers, a
// drawing made from another takes its settings only, << appends, and the
// DXF writer's output reads back through GDAL's DXF driver.
#include "platform/karto/Karto.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <variant>

#include "platform/afx/Exception.h"
#include "platform/karto/DxfWriter.h"
#include "platform/karto/QuarvOptionStd.h"
#include "support/CatchException.h"
#include "support/OgrInfo.h"
#include "support/TempFolderFixture.h"

namespace {

// at throws for a missing object and std::get for another kind of shape, so a wrong expectation
// fails the test instead of reading the wrong data. The reference must not outlive the drawing.
template <class T>
const T& Shape(const CKartoBase& k, size_t i) {
  return std::get<T>(k.GetObjects().at(i).shape);
}

TEST(Karto, CallsKeepObjectsOnTheCurrentLayer) {
  CKarto k;
  EXPECT_STREQ(k.GetCurrentLayer(), "0");
  ASSERT_EQ(k.GetLayers().size(), 1u);

  k.MoveTo(1, 2);
  // The current point moves from (1, 2) to (4, 6) and then to (5, 6), which is why the second line
  // starts at x = 4.
  k.LineTo(4, 6, 3);
  k.LineTo(5, 6, -1);
  EXPECT_EQ(k.GetCurrentPoint().x, 5.0) << "the end of a LineTo becomes the current point";
  k.LineTo(0, 0, 9, 9, 1);
  EXPECT_EQ(k.GetCurrentPoint().x, 5.0) << "the two-point form leaves the current point";

  CQuarvOptionStd option;
  option.SetEnvType(&k, 12, 0, -1);
  EXPECT_STREQ(k.GetCurrentLayer(), "12");
  k.Arc(0, 0, 1, 1, 2, 0);
  EXPECT_EQ(k.Circle(3, 3, 0.5, 4, 0.0), 4) << "Circle answers the object's index";
  // The same layer number again: only "0" and "12" may exist afterwards.
  option.SetEnvType(&k, 12, 0, -1);
  EXPECT_EQ(k.GetLayers().size(), 2u) << "a layer is added once";

  // Three lines on layer "0", then the arc and the circle on "12", in the order of the calls.
  ASSERT_EQ(k.GetObjects().size(), 5u);
  const auto& first = Shape<qz::KartoLine>(k, 0);
  EXPECT_EQ(first.start.x, 1.0);
  EXPECT_EQ(first.end.y, 6.0);
  EXPECT_EQ(k.GetObjects()[0].color, 3);
  EXPECT_EQ(Shape<qz::KartoLine>(k, 1).start.x, 4.0);
  EXPECT_EQ(k.GetObjects()[1].color, -1);
  EXPECT_STREQ(k.GetObjects()[2].layer, "0");
  EXPECT_STREQ(k.GetObjects()[3].layer, "12");
  EXPECT_EQ(Shape<qz::KartoArc>(k, 3).middle.y, 1.0);
  EXPECT_EQ(Shape<qz::KartoCircle>(k, 4).kind, 4);

  EXPECT_TRUE(qztest::CatchException<CInvalidArgException>([&] { option.SetEnvType(nullptr, 1, 0, -1); }));
}

TEST(Karto, TextHeightKindsAndTextSettings) {
  CKarto k;
  k.m_dScale = 50.0;
  k.m_dTextHeight = 3.0;
  // 3 paper units at scale 50 are 150 drawing units, the height that TextOut stores with the text
  // below.
  EXPECT_EQ(k.GetTextHeight(1), 150.0) << "kind 1: drawing units";
  EXPECT_EQ(k.GetTextHeight(0), 3.0) << "other kinds: paper units";
  // Alignment and angle are set before TextOut, which records them in the text object.
  k.SetTextAlignHorz(6);
  k.SetTextAngle(30.0);
  k.TextOut(CDPoint(1, 2), "A");
  const auto& t = Shape<qz::KartoText>(k, 0);
  EXPECT_EQ(t.height, 150.0);
  EXPECT_EQ(t.angle, 30.0);
  EXPECT_EQ(t.alignHorz, 6);
  EXPECT_EQ(t.text, "A");
}

TEST(Karto, MadeFromAnotherTakesSettingsNotObjects) {
  CKarto source;
  source.m_dScale = 20.0;
  source.m_dTextHeight = 5.0;
  source.SetTextAngle(45.0);
  source.SetTextAlignHorz(2);
  source.MakeLayerCurrent("7");
  source.MoveTo(3, 3);
  source.LineTo(4, 4, -1);

  // Height 5 at scale 20 gives the 100 below. The layer name and the text settings come along, but
  // the line and the current point (4, 4) do not.
  CKarto k(&source);
  EXPECT_EQ(k.m_dScale, 20.0);
  EXPECT_EQ(k.GetTextHeight(1), 100.0);
  EXPECT_EQ(k.GetTextAngle(), 45.0);
  EXPECT_EQ(k.GetTextAlignHorz(), 2);
  EXPECT_STREQ(k.GetCurrentLayer(), "7");
  EXPECT_TRUE(k.GetObjects().empty());
  EXPECT_EQ(k.GetCurrentPoint().x, 0.0);

  CKarto fromNothing(nullptr);
  EXPECT_EQ(fromNothing.m_dScale, 1.0);
}

TEST(Karto, AppendingCopiesObjectsAndMissingLayers) {
  CKarto target;
  target.MoveTo(0, 0);
  target.LineTo(1, 0, -1);
  // Made from target, marks starts without target's line, so appending it adds just the circle.
  CKarto marks(&target);
  marks.MakeLayerCurrent("marks");
  marks.Circle(0, 0, 1, 0, 0.0);

  target << marks;
  ASSERT_EQ(target.GetObjects().size(), 2u);
  EXPECT_STREQ(target.GetObjects()[1].layer, "marks");
  EXPECT_NE(target.FindLayer("marks"), nullptr);
  EXPECT_STREQ(target.GetCurrentLayer(), "0") << "appending does not change the current layer";
  EXPECT_EQ(marks.GetObjects().size(), 1u);

  // Source and target are the same list here, so the append has to stop at the 2 objects present
  // at its start and not follow the list as it grows.
  target << target;
  EXPECT_EQ(target.GetObjects().size(), 4u) << "a drawing appended to itself doubles";
  EXPECT_EQ(target.GetLayers().size(), 2u);
}

class KartoDxf : public qztest::TempFolderFixture {
 protected:
  KartoDxf() : TempFolderFixture("qz-karto") {}

  // Writes the drawing and reads it back with GDAL.
  qztest::OgrResult RoundTrip(const CKartoBase& k) {
    // Path and OsPath name the same file: the first form goes to the writer, the second to GDAL
    // and the file system.
    qz::WriteDxf(k, Path("drawing.dxf"));
    qztest::OgrResult r = qztest::ReadOgrFeatures(OsPath("drawing.dxf"));
    // A failed read is noted but the result is still returned, so callers assert the feature count
    // before they index into it.
    EXPECT_EQ(r.status, 0) << r.output;
    return r;
  }
};

bool Near(const qztest::OgrPoint& p, double x, double y) {
  return std::fabs(p.x - x) < 1e-9 && std::fabs(p.y - y) < 1e-9;
}

// GDAL strokes an arc and may list its points from either end: the ends as a set.
std::set<std::pair<double, double>> Ends(const qztest::OgrFeature& f) {
  // Rounded to 9 decimals, because a set compares exactly and a tiny residue from the stroking
  // would make equal ends differ.
  auto key = [](const qztest::OgrPoint& p) { return std::make_pair(std::round(p.x * 1e9) / 1e9, std::round(p.y * 1e9) / 1e9); };
  return {key(f.points.front()), key(f.points.back())};
}

TEST_F(KartoDxf, LinesCirclesAndLayersReadBack) {
  CKarto k;
  k.MoveTo(0, 0);
  k.LineTo(10, 0, -1);
  k.LineTo(10, 10, 3);
  k.MakeLayerCurrent("5");
  k.Circle(5, 5, 11.0, 2, 0.0);
  k.MakeLayerCurrent("벽");  // code page 949 bytes, as the program holds its texts
  k.LineTo(0, 0, 1, 1, -1);

  const qztest::OgrResult r = RoundTrip(k);
  ASSERT_EQ(r.features.size(), 4u) << r.output;
  EXPECT_EQ(r.features[0].layer, "0");
  ASSERT_EQ(r.features[0].points.size(), 2u);
  EXPECT_TRUE(Near(r.features[0].points[0], 0, 0));
  EXPECT_TRUE(Near(r.features[0].points[1], 10, 0));
  // The line was drawn with colour -1, which leaves the colour to its layer; the next one carries
  // its own colour 3.
  EXPECT_EQ(r.features[0].style, "PEN(c:#000000)") << "by layer: the layer's colour 7";
  EXPECT_EQ(r.features[1].style, "PEN(c:#00ff00)") << "colour 3";
  EXPECT_EQ(r.features[2].layer, "5");
  EXPECT_NEAR(r.features[2].HalfWidth(), 11.0, 1e-9);
  // The name is written as code page 949 bytes and comes back as UTF-8, hence the u8 literal here
  // and the plain one above.
  EXPECT_EQ(r.features[3].layer, u8"벽") << "GDAL reads the code page the header names";
}

// A DXF arc runs counter-clockwise from its start angle to its end angle, so one given clockwise
// has to be written with its ends exchanged. Otherwise the rest of the circle would be drawn.
TEST_F(KartoDxf, ArcsRunThroughTheirThreePoints) {
  struct Case {
    const char* name;
    CDPoint a, m, b;
  };
  const Case cases[] = {
      {"counter-clockwise", {2, 0}, {0, 2}, {-2, 0}},
      {"clockwise", {-2, 0}, {0, 2}, {2, 0}},
      {"clockwise across 0 degrees", {0, -2}, {2, 0}, {0, 2}},
      {"more than a half turn", {2, 0}, {0, -2}, {0, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CKarto k;
    // The points lie on a circle of radius 2 around the origin and are moved by 1 each way, so a
    // centre wrongly left at (0, 0) shows up.
    k.Arc(c.a.x + 1, c.a.y + 1, c.m.x + 1, c.m.y + 1, c.b.x + 1, c.b.y + 1);
    const qztest::OgrResult r = RoundTrip(k);
    ASSERT_EQ(r.features.size(), 1u) << r.output;
    const qztest::OgrFeature& f = r.features[0];
    ASSERT_GE(f.points.size(), 3u);
    EXPECT_EQ(Ends(f), (std::set<std::pair<double, double>>{{c.a.x + 1, c.a.y + 1}, {c.b.x + 1, c.b.y + 1}}));
    // The arc and the rest of its circle share both ends, so only the middle point tells them
    // apart.
    bool throughMiddle = false;
    for (const qztest::OgrPoint& p : f.points) {
      EXPECT_NEAR(std::hypot(p.x - 1, p.y - 1), 2.0, 1e-9);
      // The middle point need not be one of the stroked points. On radius 2 a distance of 0.2 is
      // about 6 degrees of arc.
      if (std::hypot(p.x - (c.m.x + 1), p.y - (c.m.y + 1)) < 0.2) throughMiddle = true;
    }
    EXPECT_TRUE(throughMiddle) << "the stroked arc passes the middle point";
  }

  CKarto straight;
  // No circle passes through three points on one line, so there is no centre to compute.
  straight.Arc(0, 0, 1, 1, 2, 2);
  const qztest::OgrResult r = RoundTrip(straight);
  ASSERT_EQ(r.features.size(), 1u);
  ASSERT_EQ(r.features[0].points.size(), 2u) << "three points on a line make a line";
  EXPECT_TRUE(Near(r.features[0].points[1], 2, 2));
}

TEST_F(KartoDxf, TextsKeepHeightAngleAndJustification) {
  struct Case {
    int align;
    const char* anchor;  // GDAL's label position: 1 left, 2 centre, 3 right (on the base line)
  };
  // Alignments 0, 6 and 2 must arrive as left, centre and right.
  for (const Case& c : {Case{0, "1"}, Case{6, "2"}, Case{2, "3"}}) {
    SCOPED_TRACE(c.align);
    CKarto k;
    k.m_dScale = 2.0;
    k.SetTextAlignHorz(c.align);
    k.SetTextAngle(90.0);
    k.TextOut(CDPoint(3, 4), "VS45");
    const qztest::OgrResult r = RoundTrip(k);
    ASSERT_EQ(r.features.size(), 1u) << r.output;
    const qztest::OgrFeature& f = r.features[0];
    EXPECT_EQ(f.text, "VS45");
    EXPECT_EQ(f.geometry, "POINT");
    EXPECT_TRUE(Near(f.points.at(0), 3, 4));
    EXPECT_EQ(f.StyleValue("t"), "VS45");
    EXPECT_EQ(f.StyleNumber("a"), 90.0);
    // The height was not set, so the default 2.5 applies: 2.5 x 2 = 5. The g marks ground units in
    // GDAL's style strings.
    EXPECT_EQ(f.StyleValue("s"), "5g") << "2.5 paper units at scale 2";
    EXPECT_EQ(f.StyleValue("p"), c.anchor);
  }
}

TEST_F(KartoDxf, PolylinesReadBackClosed) {
  CKarto k;
  qz::KartoObject p;
  p.layer = "PL";
  p.shape = qz::KartoPolyline{{CDPoint(0, 0), CDPoint(1, 0), CDPoint(1, 1)}, true};
  // The object names its layer itself, and AddObject adds that layer when the drawing lacks it.
  k.AddObject(p);
  EXPECT_NE(k.FindLayer("PL"), nullptr);
  const qztest::OgrResult r = RoundTrip(k);
  ASSERT_EQ(r.features.size(), 1u) << r.output;
  EXPECT_EQ(r.features[0].layer, "PL");
  // Three corners with the closed flag read back as four points, the last repeating the first.
  ASSERT_EQ(r.features[0].points.size(), 4u);
  EXPECT_TRUE(Near(r.features[0].points[3], 0, 0));
}

TEST_F(KartoDxf, FileFormAndValuesNoReaderCouldTake) {
  CKarto k;
  k.TextOut(CDPoint(0, 0), "two\nlines");
  qz::WriteDxf(k, Path("text.dxf"));
  std::string bytes = ReadAll(OsPath("text.dxf"));
  // rfind with position 0 tests only the start of the text. The group codes are right-aligned to
  // three characters and each line ends in CR LF.
  EXPECT_EQ(bytes.rfind("  0\r\nSECTION\r\n  2\r\nHEADER\r\n  9\r\n$ACADVER\r\n  1\r\nAC1009\r\n", 0), 0u);
  EXPECT_NE(bytes.find("\r\ntwo lines\r\n"), std::string::npos) << "a line break would end the value";
  // The last 10 characters are the closing pair: 3 + 2 for the code line and 3 + 2 for EOF.
  EXPECT_EQ(bytes.substr(bytes.size() - 10), "  0\r\nEOF\r\n");

  CKarto bad;
  bad.Circle(0, 0, std::nan(""), 0, 0.0);
  // The values have to be checked before the file is created, or a refused drawing would leave a
  // partial file behind.
  EXPECT_TRUE(qztest::CatchException<CInvalidArgException>([&] { qz::WriteDxf(bad, Path("bad.dxf")); }));
  EXPECT_FALSE(std::filesystem::exists(OsPath("bad.dxf"))) << "nothing is written";
}

}  // namespace
