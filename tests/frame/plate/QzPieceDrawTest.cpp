// Sketches of plate pieces drawn into the 2D drawing layer, written as DXF
// and read back with GDAL's DXF driver.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "frame/plate/QzPieceObject.h"
#include "platform/afx/Exception.h"
#include "platform/karto/DxfWriter.h"
#include "platform/karto/Karto.h"
#include "platform/karto/QuarvOptionStd.h"
#include "support/CatchException.h"
#include "support/OgrInfo.h"
#include "support/TempFolderFixture.h"

namespace {

using qztest::OgrFeature;
using qztest::OgrPoint;

void AddLines(CQzPieceObject& piece, const std::vector<CDPoint>& points) {
  // Position -1 appends, so vertex indexes follow the order of the points.
  for (const CDPoint& p : points) piece.AddElement(p, PT_LINE, -1, 0.0);
}

using Segment = std::pair<std::pair<double, double>, std::pair<double, double>>;

std::pair<double, double> Key(const OgrPoint& p) {
  // Rounding to nine decimals lets the pairs be compared exactly. Adding 0.0 turns -0.0 into 0.0,
  // which compares equal but prints differently in a failure message.
  auto r = [](double v) { return std::round(v * 1e9) / 1e9 + 0.0; };
  return {r(p.x), r(p.y)};
}

class QzPieceDraw : public qztest::TempFolderFixture {
 protected:
  QzPieceDraw() : TempFolderFixture("qz-piece-draw") {}

  // Writes the drawing to a fixed name in the test's folder and reads it back. The status is
  // checked with EXPECT because ASSERT cannot be used in a function that returns a value, so after
  // a failed read the caller goes on with whatever features came back.
  std::vector<OgrFeature> Read(const CKarto& drawing) {
    qz::WriteDxf(drawing, Path("piece.dxf"));
    qztest::OgrResult r = qztest::ReadOgrFeatures(OsPath("piece.dxf"));
    EXPECT_EQ(r.status, 0) << r.output;
    return r.features;
  }

  // The straight lines as (start, end), in drawing order.
  static std::vector<Segment> Lines(const std::vector<OgrFeature>& features) {
    std::vector<Segment> out;
    // Stroked arcs and circles have more than two points and texts have one, so the point count
    // keeps them out.
    for (const OgrFeature& f : features)
      if (f.geometry == "LINESTRING" && f.points.size() == 2) out.emplace_back(Key(f.points[0]), Key(f.points[1]));
    return out;
  }

  CQuarvOptionStd m_option;
};

TEST_F(QzPieceDraw, OutlineOfASquareClosesOnItsFirstDrawnVertex) {
  CQzPieceObject piece;
  AddLines(piece, {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  piece.SetLayer(3);
  piece.SetLineColor(1);
  CKarto drawing;
  // Drawing sets out from vertex 1 and reaches vertex 0 near the end, so the line from (0, 0) to
  // (0, 1) comes last.
  piece.DrawPieceOutline(&drawing, &m_option, 0, 0);
  const std::vector<OgrFeature> features = Read(drawing);
  ASSERT_EQ(features.size(), 4u);
  EXPECT_EQ(Lines(features), (std::vector<Segment>{{{0, 1}, {1, 1}}, {{1, 1}, {1, 0}}, {{1, 0}, {0, 0}},
                                                  {{0, 0}, {0, 1}}}));
  for (const OgrFeature& f : features) {
    EXPECT_EQ(f.layer, "3") << "the piece's layer, made current by the option object";
    EXPECT_EQ(f.style, "PEN(c:#ff0000)") << "the line colour";
  }
  EXPECT_TRUE(qztest::CatchException<CInvalidArgException>([&] { piece.DrawPieceOutline(&drawing, nullptr, 0, 0); }))
      << "a layer to set needs the option object";
  EXPECT_TRUE(qztest::CatchException<CInvalidArgException>([&] { piece.DrawPieceOutline(nullptr, &m_option, 0, 0); }));
}

TEST_F(QzPieceDraw, AVertexAfterAnEndLeavesAGap) {
  CQzPieceObject piece;
  AddLines(piece, {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  // The mark removes the line that leaves vertex 1, from (0, 1) to (1, 1). The closing line that
  // arrives there from vertex 0 is still drawn.
  piece.GetPointObj(1)->SetEnd();
  CKarto drawing;
  piece.DrawPieceOutline(&drawing, nullptr, 0, 0);  // no layer: no option object needed
  const std::vector<OgrFeature> features = Read(drawing);
  EXPECT_EQ(Lines(features), (std::vector<Segment>{{{1, 1}, {1, 0}}, {{1, 0}, {0, 0}}, {{0, 0}, {0, 1}}}));
  EXPECT_EQ(features.at(0).layer, "0");
}

TEST_F(QzPieceDraw, ArcsAreDrawnThroughTheirApex) {
  CQzPieceObject piece;
  AddLines(piece, {{0, 0}, {0, 2}});
  // The arc type and height belong to the vertex where the arc ends, so this bends the edge from
  // (0, 2) to (2, 2). Its apex lies at y = 2 + 0.5 = 2.5.
  piece.AddElement(CDPoint(2, 2), PT_ARC, -1, 0.5);
  AddLines(piece, {{2, 0}});
  CKarto drawing;
  piece.DrawPieceOutline(&drawing, nullptr, 0, 0);
  const std::vector<OgrFeature> features = Read(drawing);
  ASSERT_EQ(features.size(), 4u);
  const OgrFeature& arc = features[0];  // drawing starts after vertex 0
  ASSERT_GT(arc.points.size(), 2u);
  // GDAL may list a stroked arc from its end angle: the ends as a set.
  EXPECT_EQ((std::set<std::pair<double, double>>{Key(arc.points.front()), Key(arc.points.back())}),
            (std::set<std::pair<double, double>>{{0, 2}, {2, 2}}));
  double top = 0.0;
  // The stroke points need not hit the apex exactly, so the highest one is compared with a wide
  // tolerance of 1e-3.
  for (const OgrPoint& p : arc.points) top = std::fmax(top, p.y);
  EXPECT_NEAR(top, 2.5, 1e-3) << "a height of 0.5 on the left of the chord";
}

TEST_F(QzPieceDraw, MillimetresScaleParentAndChildCircles) {
  CQzPieceObject piece;
  AddLines(piece, {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  piece.AddCircle(CDPoint(0.5, 0.5), 0.011);
  // The piece deletes its children, so the child is made with new and is not deleted here.
  auto* child = new CQzPieceObject();
  child->AddCircle(CDPoint(0.2, 0.2), 0.011);
  child->SetBoltHole(1);
  piece.AddChildObj(child);
  CKarto drawing;
  // The 3 comes back as the kind of each circle, and the 1 multiplies coordinates and radii by
  // 1000: the centre (0.5, 0.5) is drawn at (500, 500).
  piece.DrawPieceOutline(&drawing, nullptr, 3, 1);

  const std::vector<OgrFeature> features = Read(drawing);
  // Four edges, the piece's own circle and the child's circle.
  ASSERT_EQ(features.size(), 6u);
  EXPECT_EQ(Lines(features).at(0), (Segment{{0, 1000}, {1000, 1000}}));
  std::vector<std::pair<double, double>> centres;
  for (const OgrFeature& f : features) {
    if (f.points.size() <= 2) continue;
    EXPECT_NEAR(f.HalfWidth(), 11.0, 1e-9) << "radius 0.011 drawn as 11.0";
    // The mean of the stroked points stands for the centre, and rounding to whole units takes up
    // any small shift from how the points are spread.
    double cx = 0.0, cy = 0.0;
    for (const OgrPoint& p : f.points) {
      cx += p.x / f.points.size();
      cy += p.y / f.points.size();
    }
    centres.emplace_back(std::round(cx), std::round(cy));
  }
  EXPECT_EQ(centres, (std::vector<std::pair<double, double>>{{500, 500}, {200, 200}}));
  int kinds = 0;
  // The kind is taken from the drawing's own objects and not from the features read back.
  for (const qz::KartoObject& o : drawing.GetObjects())
    if (const auto* c = std::get_if<qz::KartoCircle>(&o.shape)) kinds += c->kind == 3 ? 1 : 0;
  EXPECT_EQ(kinds, 2) << "the circle kind is passed through";
}

TEST_F(QzPieceDraw, FaceEndingAtZeroClosesToVertexZero) {
  CQzPieceObject piece;
  AddLines(piece, {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0.5, -1}});
  // An end of 0 means the face runs on through the last vertex and back to vertex 0: 2, 3, 4, 0.
  piece.SetFaceRange(2, 0);
  piece.SetFaceRange(0, 2);
  // In a face this mark takes away the line that arrives at vertex 1, whereas DrawPieceOutline
  // leaves out the one that departs from it.
  piece.GetPointObj(1)->SetEnd();
  piece.AddChildObj(new CQzPieceObject());  // a child without faces draws nothing
  CKarto drawing;
  piece.DrawPieceFace(&drawing, 0, &m_option);
  EXPECT_EQ(Lines(Read(drawing)), (std::vector<Segment>{{{1, 1}, {1, 0}}, {{1, 0}, {0.5, -1}}, {{0.5, -1}, {0, 0}}}));

  CKarto second;
  piece.DrawPieceFace(&second, 1, &m_option);
  EXPECT_EQ(Lines(Read(second)), (std::vector<Segment>{{{0, 1}, {1, 1}}}))
      << "vertex 1 does not continue: reached by a move, then the line on to vertex 2";
  CKarto none;
  // There are two faces, and a number beyond them draws nothing instead of raising an exception.
  piece.DrawPieceFace(&none, 5, &m_option);
  EXPECT_TRUE(none.GetObjects().empty());
}

// One edge to be marked with its expected result. k becomes the scale of the drawing, label is the
// insertion point of the text, and angle is the text's direction in degrees.
struct ObliqueCase {
  const char* name;
  std::vector<CDPoint> outline;  // the marked edge runs from vertex 0 to vertex 1
  bool clockwise;
  double k;
  std::vector<double> starts;  // the marks' start points along the edge
  CDPoint label;
  double angle;
};

TEST_F(QzPieceDraw, ObliqueLinesAlongAnEdge) {
  // Distance from the edge to the label at scale 1: 0.7072 * 2.4 + 0.5, about 2.197, where 2.4 is
  // the length of a mark. Where the text would grow back towards the edge, its height of 2.5 is
  // added: below a horizontal edge the label sits at y = -(2.5 + 2.197) = -4.697.
  const double o = 0.7072135785007072 * 2.4 + 0.5;
  const ObliqueCase cases[] = {
      {"horizontal, clockwise", {{0, 0}, {10, 0}, {10, -5}, {0, -5}}, true, 1.0, {0, 1.5, 3, 4.5, 6, 7.5, 9},
       {5, -(2.5 + o)}, 0},
      {"horizontal, counter-clockwise", {{0, 0}, {10, 0}, {10, 5}, {0, 5}}, false, 1.0, {0, 1.5, 3, 4.5, 6, 7.5, 9},
       {5, o}, 0},
      {"vertical, clockwise", {{0, 0}, {0, 10}, {5, 10}, {5, 0}}, true, 1.0, {0, 1.5, 3, 4.5, 6, 7.5, 9},
       {2.5 + o, 5}, 90},
      {"horizontal at scale 2", {{0, 0}, {10, 0}, {10, -5}, {0, -5}}, true, 2.0, {0, 3, 6, 9},
       {5, -(5.0 + 0.7072135785007072 * 4.8 + 1.0)}, 0},
  };
  for (const ObliqueCase& c : cases) {
    SCOPED_TRACE(c.name);
    CQzPieceObject piece;
    AddLines(piece, c.outline);
    piece.SetClockWise(c.clockwise ? 1 : 0);
    piece.SetFaceRange(0, 1);
    CKarto drawing;
    drawing.m_dScale = c.k;
    // With 0 and 0 as the last two arguments the marks cover the whole face. The 1 before them
    // asks for the label.
    piece.DrawObliqueLine(&drawing, 0, 1, 0, 0);
    const std::vector<OgrFeature> features = Read(drawing);
    // The marks stand 1.5 * k apart, so an edge of 10 takes seven at scale 1 (0 to 9) and four at
    // scale 2 (0, 3, 6, 9). The label is the one feature more and comes last.
    ASSERT_EQ(features.size(), c.starts.size() + 1);

    const CDPoint e = c.outline[1];
    const CDPoint u = CDPoint(e.x - c.outline[0].x, e.y - c.outline[0].y).Unit();
    // The plate lies to the right of a clockwise edge and to the left of a counter-clockwise one:
    // for u = (1, 0) the sides are (0, -1) and (0, 1).
    const CDPoint side = c.clockwise ? CDPoint(u.y, -u.x) : CDPoint(-u.y, u.x);
    const double len = 1.6 * 1.5 * c.k;
    for (size_t i = 0; i < c.starts.size(); ++i) {
      const OgrFeature& f = features[i];
      ASSERT_EQ(f.points.size(), 2u);
      const OgrPoint& a = f.points[0];
      const OgrPoint& b = f.points[1];
      EXPECT_NEAR(a.x, u.x * c.starts[i], 1e-12);
      EXPECT_NEAR(a.y, u.y * c.starts[i], 1e-12);
      const double along = (b.x - a.x) * u.x + (b.y - a.y) * u.y;
      const double across = (b.x - a.x) * side.x + (b.y - a.y) * side.y;
      EXPECT_NEAR(along, across, 1e-12) << "at 45 degrees, on the side of the plate";
      // At scale 1 a whole mark reaches 2.4 / sqrt(2) = 1.697 along the edge. The mark starting at
      // 7.5 has 2.5 of room and stays whole; the one starting at 9 has 1.0 and is cut there.
      const double full = len / std::sqrt(2.0);
      const double room = 10.0 - c.starts[i];
      EXPECT_NEAR(along, std::fmin(full, room), 1e-12) << "cut at the perpendicular through the end";
    }
    const OgrFeature& text = features.back();
    EXPECT_EQ(text.text, "VS45");
    ASSERT_EQ(text.points.size(), 1u);
    EXPECT_NEAR(text.points[0].x, c.label.x, 1e-12);
    EXPECT_NEAR(text.points[0].y, c.label.y, 1e-12);
    EXPECT_NEAR(text.StyleNumber("a"), c.angle, 1e-9);
    EXPECT_NEAR(text.StyleNumber("s"), 2.5 * c.k, 1e-12);
    EXPECT_EQ(text.StyleValue("p"), "2") << "centred";
  }
}

TEST_F(QzPieceDraw, ObliqueLinesRunBetweenTreatments) {
  // The edge from (0, 0) to (10, 0) with chamfered corners at both ends.
  CQzPieceObject piece;
  piece.AddElement(CDPoint(0, 0), PT_CHAMFER, -1, 1.0);
  piece.AddElement(CDPoint(10, 0), PT_CHAMFER, -1, 1.0);
  AddLines(piece, {{10, -5}, {0, -5}});
  piece.SetFaceRange(0, 1);
  // The chamfers of 1.0 leave the stretch from x = 1 to x = 9. The face has to be renumbered
  // together with the vertices, because vertex 1 is no longer the far corner.
  piece.RegenVertex();  // 0 C, 1 (0, -1), 2 (1, 0), 3 C, 4 (9, 0), 5 (10, -1), 6, 7; the face is 0 to 3
  CKarto drawing;
  piece.DrawObliqueLine(&drawing, 0, 0, 0, 0);
  const std::vector<OgrFeature> features = Read(drawing);
  ASSERT_FALSE(features.empty());
  EXPECT_EQ(Lines(features).front().first, (std::pair<double, double>{1, 0}));
  double last = 0.0;
  // Taking the second point works for each feature because the 0 in the call asked for no label,
  // which would have one point.
  for (const OgrFeature& f : features) last = std::fmax(last, f.points.at(1).x);
  EXPECT_NEAR(last, 9.0, 1e-12) << "the marks stop at the next treatment's first point";
}

TEST_F(QzPieceDraw, ObliqueLabelAloneWhenFromEqualsTo) {
  CQzPieceObject piece;
  AddLines(piece, {{0, 0}, {10, 0}, {10, -5}, {0, -5}});
  piece.SetFaceRange(0, 1);
  CKarto drawing;
  // With from and to both 1 there is no stretch to mark, and the label sits right on vertex 1 at
  // (10, 0), without the distance it keeps from a marked edge.
  piece.DrawObliqueLine(&drawing, 0, 1, 1, 1);
  const std::vector<OgrFeature> features = Read(drawing);
  ASSERT_EQ(features.size(), 1u);
  EXPECT_EQ(features[0].text, "VS45");
  EXPECT_NEAR(features[0].points.at(0).x, 10.0, 1e-12) << "at the vertex";
  EXPECT_NEAR(features[0].points.at(0).y, 0.0, 1e-12);
  EXPECT_EQ(features[0].StyleNumber("a"), 0.0);

  CKarto nothing;
  // Neither a stretch nor a label is asked for, so the drawing stays empty.
  piece.DrawObliqueLine(&nothing, 0, 0, 1, 1);
  EXPECT_TRUE(nothing.GetObjects().empty());
}

TEST_F(QzPieceDraw, ChamferCentreLines) {
  CQzPieceObject piece;
  AddLines(piece, {{0, 0}});
  piece.AddElement(CDPoint(0, 1), PT_CHAMFER, -1, 0.2);
  AddLines(piece, {{1, 1}, {1, 0}});
  piece.RegenVertex();  // (0, 1) C, then (0, 0.8) and (0.2, 1)
  CKarto drawing;
  // -1 asks for no particular corner. The 0.5 is the share of the way from the corner to each
  // chamfer point: from (0, 1) towards (0, 0.8) the line ends at (0, 0.9).
  piece.DrawChamferCenterLine(&drawing, -1, 0.5);
  EXPECT_EQ(Lines(Read(drawing)), (std::vector<Segment>{{{0, 1}, {0, 0.9}}, {{0, 1}, {0.1, 1}}}));
  CKarto other;
  // The chamfered corner is vertex 1, before and after RegenVertex, so 2 does not match it.
  piece.DrawChamferCenterLine(&other, 2, 0.5);
  EXPECT_TRUE(other.GetObjects().empty()) << "only the corner asked for";
}

}  // namespace
