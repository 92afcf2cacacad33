// Measures, faces and placement of a plate piece.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "frame/plate/QzPieceObject.h"
#include "platform/afx/Exception.h"
#include "support/CatchException.h"

namespace {

constexpr double kPi = 3.141592653589793;

void AddLines(CQzPieceObject& piece, const std::vector<CDPoint>& points) {
  for (const CDPoint& p : points) piece.AddElement(p, PT_LINE, -1, 0.0);
}

// The tolerance is absolute and inclusive, per coordinate. A NaN coordinate fails, since
// comparisons with NaN are false.
bool Near(const CDPoint& a, double x, double y, double tol = 1e-12) {
  return std::fabs(a.x - x) <= tol && std::fabs(a.y - y) <= tol;
}

TEST(QzPieceMeasure, StraightLengthsAndDistances) {
  CQzPieceObject piece;
  AddLines(piece, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  // Three edges of 1: the edge from the last vertex back to vertex 0 is not counted.
  EXPECT_EQ(piece.GetLength(0), 3.0);
  EXPECT_EQ(piece.GetLength(0, piece.GetObjSize()), piece.GetLength(0));
  EXPECT_EQ(piece.GetLength(1, 2), 0.0) << "vertex j is the exclusive end";
  EXPECT_EQ(piece.GetLength(1, 3), 1.0);
  // Measured along the outline, so 3 and not the straight distance of 1, and the same whichever
  // index comes first.
  EXPECT_EQ(piece.GetDistance(0, 3, 0), 3.0);
  EXPECT_EQ(piece.GetDistance(3, 0, 0), 3.0);
  EXPECT_EQ(piece.GetDistance(3, 4, 0), 1.0) << "after the last vertex: back to vertex 0";
  EXPECT_EQ(piece.GetDistanceHor(1, 2, 0), 0.0) << "a vertical edge";
  // The steps in x are added without their sign: 1 + 0 + 1 = 2, although vertices 0 and 3 share
  // the same x.
  EXPECT_EQ(piece.GetDistanceHor(0, 3, 0), 2.0);

  piece.RegenVertex();
  // After RegenVertex this changes the active list alone, so the last argument of GetDistance
  // decides between the moved vertex and the one in the base list.
  piece.SetPoint(1, CDPoint(5, 0));
  EXPECT_EQ(piece.GetDistance(0, 1, 0), 5.0);
  EXPECT_EQ(piece.GetDistance(0, 1, 1), 1.0) << "from the base list";

  piece.GetPointObj(2)->SetEnd();
  EXPECT_EQ(piece.GetLength(0), 5.0) << "stops before the vertex that does not continue";
  CQzPieceObject empty;
  EXPECT_EQ(empty.GetLength(0), 0.0);
}

TEST(QzPieceMeasure, OutlineLengthWithArcs) {
  // A 2 x 2 square whose top edge is an arc of height 0.5 (radius 1.25).
  CQzPieceObject piece;
  AddLines(piece, {{0, 0}, {0, 2}});
  piece.AddElement(CDPoint(2, 2), PT_ARC, -1, 0.5);
  AddLines(piece, {{2, 0}});
  // A chord of 2 and a height of 0.5 give the radius (1 + 0.25) / (2 * 0.5) = 1.25. The arc is 2 *
  // 1.25 * asin(0.8), about 2.318, and the other three sides add 6.
  const double arc = 1.25 * 2.0 * std::asin(1.0 / 1.25);
  EXPECT_NEAR(piece.GetLengthOutline(), 6.0 + arc, 1e-12);

  piece.SetPTType(2, PT_ARC);
  piece.GetPointObj(2)->SetLength(-0.5);
  EXPECT_NEAR(piece.GetLengthOutline(), 6.0 + arc, 1e-12) << "bulging in, the same length";

  // The arc is the edge from vertex 1 to vertex 2, so this mark takes it out and leaves the three
  // straight sides.
  piece.GetPointObj(1)->SetEnd();
  EXPECT_NEAR(piece.GetLengthOutline(), 6.0, 1e-12) << "no edge leaves a vertex that does not continue";

  // A scallop at vertex 0: the control corner is passed over on the way round.
  CQzPieceObject scalloped;
  scalloped.AddElement(CDPoint(0, 0), PT_SCALLOP, -1, 0.1);
  AddLines(scalloped, {{0, 1}, {1, 1}, {1, 0}});
  scalloped.RegenVertex();
  // The scallop of radius 0.1 shortens two sides by 0.1 each, 4 - 0.2 = 3.8, and adds a quarter
  // circle of 0.1 * pi / 2.
  EXPECT_NEAR(scalloped.GetLengthOutline(), 3.8 + 0.1 * kPi / 2.0, 1e-12);

  EXPECT_EQ(CQzPieceObject().GetLengthOutline(), 0.0);
}

TEST(QzPieceMeasure, AreaWithAHoleChild) {
  CQzPieceObject piece;
  AddLines(piece, {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  auto* hole = new CQzPieceObject();
  AddLines(*hole, {{0.1, 0.1}, {0.1, 0.6}, {0.6, 0.6}, {0.6, 0.1}});
  // A child that is not solid is subtracted: 1 - 0.5 * 0.5 = 0.75.
  hole->SetSolid(0);
  hole->SetParentObj(&piece);
  CVector c;
  EXPECT_DOUBLE_EQ(piece.GetAreaInfo(c, 0, 0), 0.75);
  // The hole's own centroid is at 0.35, so x = (0.5 - 0.0875) / 0.75 = 0.55.
  EXPECT_NEAR(c.x, (0.5 - 0.25 * 0.35) / 0.75, 1e-12) << "the hole moves the centroid away";
  EXPECT_NEAR(c.y, c.x, 1e-15);
  EXPECT_DOUBLE_EQ(piece.GetAreaInfo(c, 1, 0), 0.75);

  CDPoint size = piece.GetRectSize(CDPoint(1, 0), 0);
  EXPECT_NEAR(size.x, 1.0, 1e-12);
  EXPECT_NEAR(size.y, 1.0, 1e-12);
  EXPECT_TRUE(Near(CQzPieceObject().GetRectSize(CDPoint(1, 0), 0), 0, 0));
}

TEST(QzPieceMeasure, FacesAndMatchingVertices) {
  CQzPieceObject band;
  AddLines(band, {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}});
  band.SetFaceRange(0, 2);
  band.SetFaceRange(2, 3);
  band.SetFaceRange(3, 5);
  band.SetFaceRange(5, 0);
  // Vertex 2 ends face 0 and starts face 1; the second argument decides which of the two claims
  // it.
  EXPECT_EQ(band.GetFace(2, 1), 0) << "a shared end, inclusive: the first face";
  EXPECT_EQ(band.GetFace(2, 0), 1) << "exclusive: the second";
  EXPECT_EQ(band.GetFace(5, 0), -1) << "a face whose start is not below its end is never found";
  // The match is counted back from the end of the face, here vertex 5: 5 - 1 = 4, and in the next
  // check 5 - 0 = 5.
  EXPECT_EQ(band.GetMatchIndex(2, 1, 0), 4) << "across the band";
  EXPECT_EQ(band.GetMatchIndex(2, 0, 0), 5);
  EXPECT_EQ(band.GetMatchIndex(3, 0, 0), 0) << "an end of 0 counts from the end of the list";
  EXPECT_TRUE(Near(band.GetSttFacePoint(1), 2, 0));
  EXPECT_TRUE(Near(band.GetEndFacePoint(2), 0, 1));
}

TEST(QzPieceMeasure, OffsetPointsAndFaceCorners) {
  CQzPieceObject trapezoid;
  AddLines(trapezoid, {{0, 0}, {4, 0}, {3, 2}, {1, 2}});
  trapezoid.SetClockWise(0);
  CDPoint a, b;
  // The bottom edge moves up by 0.5 while its ends slide along the neighbouring sides. The side
  // from (4, 0) to (3, 2) loses 1 in x over a height of 2, so x = 4 - 0.25 = 3.75.
  trapezoid.GetOffset(1, 0, a, b, 0.5);
  EXPECT_TRUE(Near(a, 3.75, 0.5));
  EXPECT_TRUE(Near(b, 0.25, 0.5));
  // Naming the vertices in the other order swaps a and b and turns the sense of the offset, hence
  // the minus sign.
  trapezoid.GetOffset(0, 1, a, b, -0.5);
  EXPECT_TRUE(Near(a, 0.25, 0.5));
  EXPECT_TRUE(Near(b, 3.75, 0.5));
  trapezoid.GetOffset(0, 1, a, b, 0.5);
  EXPECT_TRUE(Near(a, 0, 0)) << "the neighbouring edge runs along a-b: the point stays at its vertex";
  // Lines that run along one another have no single crossing, so b is held to being finite and not
  // to a place.
  EXPECT_TRUE(std::isfinite(b.x) && std::isfinite(b.y));

  CQzPieceObject cut;
  AddLines(cut, {{0, 0}, {3, 0}, {4, 1}, {4, 3}});
  cut.SetFaceRange(0, 1);
  cut.SetFaceRange(1, 2);
  cut.SetFaceRange(2, 3);
  // The first distance counts from face 0 (y = 0) and the second from face 2 (x = 4), so x = 4 -
  // 0.5 = 3.5 and y = 0.25.
  EXPECT_TRUE(Near(cut.GetP1P2(0, 2, 0.25, 0.5), 3.5, 0.25)) << "the faces' lines meet at (4, 0)";
  // Face 1 leaves (3, 0) at 45 degrees. The two lines moved in by 0.25 meet at y = 0.25 and x = 3
  // - 0.25 * 0.414, about 2.896.
  EXPECT_TRUE(Near(cut.GetP1P2(0, 1, 0.25, 0.25), 3.0 - 0.25 * (std::sqrt(2.0) - 1.0), 0.25, 1e-12))
      << "a shared vertex is the corner";
}

TEST(QzPieceMeasure, TurnsAndScales) {
  CQzPieceObject piece;
  AddLines(piece, {{0, 1}, {2, 1}});
  auto* child = new CQzPieceObject();
  AddLines(*child, {{0, 1}});
  piece.AddChildObj(child);
  // The direction from the first point to the second is turned onto +x, here by -90 degrees about
  // the origin: (2, 1) becomes (1, -2).
  piece.RotateByPoint(CDPoint(0, 0), CDPoint(0, 1));
  EXPECT_TRUE(Near(piece.GetPoint(0), 1, 0));
  EXPECT_TRUE(Near(piece.GetPoint(1), 1, -2));
  EXPECT_TRUE(Near(child->GetPoint(0), 1, 0)) << "children turn with the piece";

  // A first argument of 1 stretches x and 0 stretches y. Repeated factors multiply, 2 * 2 = 4, in
  // the points as well as in the stored scale.
  piece.ResizeByHVScale(1, 2.0);
  piece.ResizeByHVScale(1, 2.0);
  EXPECT_EQ(piece.m_dScaleHor, 4.0);
  EXPECT_EQ(piece.m_dScaleVer, 1.0);
  EXPECT_EQ(child->m_dScaleHor, 4.0);
  EXPECT_EQ(piece.GetPoint(0).x, 4.0);
  piece.ResizeByHVScale(0, 3.0);
  EXPECT_EQ(piece.GetPoint(1).y, -6.0);

  // A 2 x 1 rectangle turned by 30 degrees lies square again.
  const double c = std::cos(kPi / 6), s = std::sin(kPi / 6);
  CQzPieceObject rect;
  AddLines(rect, {{0, 0}, {2 * c, 2 * s}, {2 * c - s, 2 * s + c}, {-s, c}});
  rect.RotateByRectSize();
  EXPECT_TRUE(Near(rect.GetPoint(1), 2, 0, 1e-12));
  EXPECT_TRUE(Near(rect.GetPoint(3), 0, 1, 1e-12));

  CQzPieceObject dot;
  AddLines(dot, {{3, 4}});
  dot.RotateByRectSize();
  EXPECT_TRUE(Near(dot.GetPoint(0), 3, 4)) << "no direction: no turn";

  CQzPieceObject faced;
  AddLines(faced, {{1, 1}, {1, 3}, {0, 3}});
  faced.SetFaceRange(0, 1);
  // The turn is about the face's first vertex: (1, 3) lies 2 above (1, 1) and ends 2 to its right
  // at (3, 1). A turn about the origin would give (3, -1).
  faced.RotateByFace(0);
  EXPECT_TRUE(Near(faced.GetPoint(1), 3, 1, 1e-12)) << "the face now runs along +x";
}

TEST(QzPieceMeasure, LongSidesInRunningOrder) {
  CQzPieceObject band;
  // Vertices 1 and 2 are out of order along the first side, x = 2 before x = 1. The circle type
  // set on vertex 1 shows whether the whole record moves or just the coordinates.
  AddLines(band, {{0, 0}, {2, 0}, {1, 0}, {3, 0}, {3, 1}, {0, 1}});
  band.GetPointObj(1)->SetType(PT_CIRCLE);
  band.SetFaceRange(0, 3);
  band.SetFaceRange(3, 4);
  EXPECT_TRUE(qztest::CatchException<CInvalidArgException>([&] { band.SetVerifyFlange(); }))
      << "faces 0 and 2 are needed";
  EXPECT_TRUE(Near(band.GetPoint(1), 2, 0)) << "nothing changed";
  band.SetFaceRange(4, 5);
  band.SetVerifyFlange();
  EXPECT_TRUE(Near(band.GetPoint(1), 1, 0));
  EXPECT_TRUE(Near(band.GetPoint(2), 2, 0));
  EXPECT_EQ(band.GetPTType(2), PT_CIRCLE) << "whole records change places";
  EXPECT_TRUE(Near(band.GetPoint(5), 0, 1));
}

}  // namespace
