// CQzSimCom on small, hand-checked cases: seeding, duplicates, the strict
// circle test, the first three points, the import seeding, the messages.
#include "ground/QzSimCom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "geometry/Cube.h"
#include "geometry/Vector.h"
#include "platform/karto/DRect.h"
#include "platform/win/MessageBox.h"

namespace {

std::vector<int> BorderIds(const CQzSimCom& s) {
  std::vector<int> ids;
  for (const auto& e : s.GetBorder()) ids.push_back(e.second);
  return ids;
}

std::vector<std::vector<int>> Triangles(const CQzSimCom& s) {
  std::vector<std::vector<int>> out;
  for (const auto& e : s.GetTriangleMap()) {
    out.push_back({e.first, e.second.getP1(), e.second.getP2(), e.second.getP3()});
  }
  return out;
}

CQzSimCom Seeded(double x0, double y0, double x1, double y1, double z, double margin) {
  CQzSimCom s;
  s.SetBoundryRect(CDRect(x0, y0, x1, y1), z, margin);
  s.New();
  return s;
}

TEST(QzSimCom, SeedingPutsTheCornersOfTheWidenedBoxAsPointsOneToFour) {
  CQzSimCom s;
  CCube box;
  box.m_vMin = CVector(0, 0, 7);
  box.m_vMax = CVector(10, 20, 5);  // the lower z of the two corners is taken
  s.SetBoundryCube(box, 0.1);
  s.New();
  std::vector<std::vector<double>> corners;
  for (const auto& e : s.GetPointMap()) corners.push_back({e.second.getX(), e.second.getY(), e.second.getZ()});
  EXPECT_EQ(corners, (std::vector<std::vector<double>>{{-1, -2, 5}, {11, -2, 5}, {11, 22, 5}, {-1, 22, 5}}));
  EXPECT_EQ(Triangles(s), (std::vector<std::vector<int>>{{1, 1, 2, 3}, {2, 4, 1, 3}}));
  EXPECT_EQ(BorderIds(s), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(s.GetTLastID(), 2);
  EXPECT_TRUE(s.GetFirstPart());
  EXPECT_EQ((std::vector<double>{s.GetX0(), s.GetY0(), s.GetX1(), s.GetY1()}), (std::vector<double>{0, 0, 10, 20}));

  // Seeding again only marks the triangulation changed.
  s.SetChanged(false);
  s.New();
  EXPECT_EQ(s.GetPointMap().size(), 4u);
  EXPECT_TRUE(s.GetChanged());
}

TEST(QzSimCom, PositionsThatRoundUpAlikeToFiveDecimalsAreOnePoint) {
  CQzSimCom s = Seeded(0, 0, 10, 10, 0, 0.1);
  s.AddPoint(3.000004, 4, 9);
  s.SetChanged(false);
  struct Case {
    double x, y;
    bool added;
  } cases[] = {
      {3.000001, 4, false},  // both round up to 3.00001
      {3.0000099, 3.9999999, false},
      {3.000001, 4.0000001, true},  // y rounds up to 4.00001
      {3.00002, 4, true},
      {0.0, 5, true},
      {-0.0, 5, false},  // -0.0 and +0.0 are the same position
      {-0.000001, 5, false},  // rounds up to -0.0
      {-0.00001, 5, true},
  };
  for (const Case& c : cases) {
    int last = s.GetPLastID();
    std::size_t triangles = s.GetTriangleMap().size();
    s.AddPoint(c.x, c.y, 1);
    EXPECT_EQ(s.GetPLastID(), c.added ? last + 1 : last) << c.x << ", " << c.y;
    if (!c.added) {
      EXPECT_FALSE(s.GetChanged()) << c.x << ", " << c.y;
      EXPECT_EQ(s.GetTriangleMap().size(), triangles);
    }
    s.SetChanged(false);
  }
}

TEST(QzSimCom, InsertionReplacesExactlyTheTrianglesWhoseCircleHoldsThePoint) {
  CQzSimCom s = Seeded(0, 0, 10, 10, 0, 0);
  // Inside both seed circles: both go, and the corners are fanned around the
  // point counterclockwise, from the corner in the smallest direction (3, up right).
  s.AddPoint(5, 4, 1);
  EXPECT_EQ(s.GetRemoveList().size(), 2u);
  EXPECT_EQ(Triangles(s), (std::vector<std::vector<int>>{{3, 3, 4, 5}, {4, 4, 1, 5}, {5, 1, 2, 5}, {6, 2, 3, 5}}));
  // Below it, only the circle of (1, 2, 5) holds the next point: one triangle
  // goes, three come (from corner 5, straight up), and the ids keep rising past the gap.
  s.AddPoint(5, 1, 1);
  EXPECT_EQ(s.GetRemoveList().size(), 1u);
  EXPECT_EQ(Triangles(s), (std::vector<std::vector<int>>{
                              {3, 3, 4, 5}, {4, 4, 1, 5}, {6, 2, 3, 5}, {7, 5, 1, 6}, {8, 1, 2, 6}, {9, 2, 5, 6}}));
  for (const auto& e : s.GetTriangleMap()) {
    for (int p : {e.second.getP1(), e.second.getP2(), e.second.getP3()}) EXPECT_NE(s.GetPointMap().Find(p), nullptr);
  }
}

TEST(QzSimCom, ALeveledRectangleReplacesTheFourCornersAndTheirPositions) {
  CQzSimCom s = Seeded(0, 0, 10, 10, 0, 0);
  s.AddPoint(5, 5, 1);
  std::size_t triangles = s.GetTriangleMap().size();
  // A 4 x 3 rectangle turned by 30 degrees and tilted by 20 about its first edge.
  const double t = 30 * M_PI / 180, u = 20 * M_PI / 180;
  CVector c0(10, 10, 5), ex(std::cos(t), std::sin(t), 0), ey(-std::sin(t) * std::cos(u), std::cos(t) * std::cos(u), std::sin(u));
  CVector corners[4] = {c0, c0 + ex * 4, c0 + ex * 4 + ey * 3, c0 + ey * 3};
  s.SetBoundryRectOrgin(corners);
  const double expected[4][2] = {{10, 10}, {14, 10}, {14, 13}, {10, 13}};
  for (int k = 1; k <= 4; ++k) {
    const CQzsimplex0& p = *s.GetPointMap().Find(k);
    EXPECT_NEAR(p.getX(), expected[k - 1][0], 1e-9) << k;
    EXPECT_NEAR(p.getY(), expected[k - 1][1], 1e-9) << k;
    EXPECT_EQ(p.getZ(), 0) << k;
  }
  EXPECT_EQ(s.GetTriangleMap().size(), triangles);
  // The old corner positions are free again; the new ones are taken.
  int last = s.GetPLastID();
  s.AddPoint(0, 10, 0);
  EXPECT_EQ(s.GetPLastID(), last + 1);
  s.AddPoint(10, 10, 0);
  EXPECT_EQ(s.GetPLastID(), last + 1);
}

TEST(QzSimCom, APointOnACircleIsNotInIt) {
  EXPECT_FALSE(qz::GroundInCircle(3, 4, 0, 0, 5));
  EXPECT_TRUE(qz::GroundInCircle(3, 4, 0, 0, std::nextafter(5.0, 6.0)));
  EXPECT_FALSE(qz::GroundInCircle(3, 4, 0, 0, NAN));
  EXPECT_FALSE(qz::GroundInCircle(3, 4, INFINITY, 0, INFINITY));
}

TEST(QzSimCom, TheFirstThreePointsMakeTriangleOneTwoThreeInEitherTurn) {
  for (double turn : {1.0, -1.0}) {
    CQzSimCom s;
    s.AddPoint(0, 0, 0);
    s.AddPoint(4, 0, 0);
    EXPECT_TRUE(s.GetTriangleMap().empty());
    s.AddPoint(0, 3 * turn, 0);
    EXPECT_EQ(Triangles(s), (std::vector<std::vector<int>>{{1, 1, 2, 3}}));
    const CQzsimplex2& t = *s.GetTriangleMap().Find(1);
    // A vertical direction is taken with dx = 1e-8, which moves the circle a little.
    EXPECT_NEAR(t.getMx(), 2, 1e-7);
    EXPECT_NEAR(t.getMy(), 1.5 * turn, 1e-7);
    EXPECT_NEAR(t.getRadius(), 2.5, 1e-7);
    EXPECT_DOUBLE_EQ(s.GetCenterX(), 4 * 0.3333333333333333);
  }
}

TEST(QzSimCom, CollinearCornersGiveACircleThatHoldsNothingFinite) {
  CQzSimCom s;
  s.AddPoint(0, 0, 0);
  s.AddPoint(1, 0, 0);
  s.AddPoint(2, 0, 0);
  const CQzsimplex2& t = *s.GetTriangleMap().Find(1);
  EXPECT_FALSE(std::isfinite(t.getRadius()) && std::isfinite(t.getMx()) && std::isfinite(t.getMy()));
  s.AddPoint(1, 1, 0);
  EXPECT_TRUE(s.GetCutList().empty());
}

TEST(QzSimCom, ImportSeedingMakesTwoTrianglesThatKnowEachOther) {
  CQzSimCom s;
  s.NewForImport(100, 50);
  std::vector<std::vector<double>> corners;
  for (const auto& e : s.GetPointMap()) corners.push_back({e.second.getX(), e.second.getY()});
  EXPECT_EQ(corners, (std::vector<std::vector<double>>{{0, 0}, {100, 0}, {0, 50}, {100, 50}}));
  EXPECT_EQ(Triangles(s), (std::vector<std::vector<int>>{{1, 1, 2, 3}, {2, 2, 3, 4}}));
  const CQzsimplex2& t1 = *s.GetTriangleMap().Find(1);
  const CQzsimplex2& t2 = *s.GetTriangleMap().Find(2);
  EXPECT_EQ((std::vector<int>{t1.getR1(), t1.getR2(), t1.getR3()}), (std::vector<int>{2, 0, 0}));
  EXPECT_EQ((std::vector<int>{t2.getR1(), t2.getR2(), t2.getR3()}), (std::vector<int>{0, 0, 1}));
  EXPECT_NEAR(t2.getMx(), 50, 1e-9);
  EXPECT_NEAR(t2.getRadius(), std::hypot(50, 25), 1e-9);
  EXPECT_EQ(s.GetTLastID(), 2);
  EXPECT_EQ(BorderIds(s), (std::vector<int>{1, 2, 4, 3}));
  EXPECT_TRUE(s.GetFirstPart());
  EXPECT_EQ(s.GetMaxX(), 100);
  EXPECT_EQ(s.GetMaxY(), 50);
}

TEST(QzSimCom, MessagesForASecondSeedingAndForAPointOutsideButInACircle) {
  qz::MessageBoxScript box;
  CQzSimCom s;
  s.SetBoundryRect(CDRect(0, 0, 10, 10), 0, 0);
  s.AddPoint(1, 1, 0);
  s.AddPoint(9, 1, 0);
  s.AddPoint(5, 9, 0);
  s.AddPoint(5, 4, 0);
  s.New();
  EXPECT_FALSE(s.GetFirstPart());
  EXPECT_EQ(s.GetPointMap().size(), 4u);

  CQzSimCom seeded = Seeded(0, 0, 10, 10, 0, 0);
  // Just outside the seeded box, still inside the circle through its corners:
  // the border grows, the cavity is fanned and the cut triangles stay.
  seeded.AddPoint(5, -1, 0);
  EXPECT_EQ(seeded.GetTriangleMap().count(1), 1u);
  EXPECT_EQ(seeded.GetTriangleMap().count(2), 1u);
  EXPECT_GT(seeded.GetTriangleMap().size(), 3u);
  EXPECT_EQ(box.Texts(), (std::vector<std::string>{
                             "The first part of calculation can started only once. \nNow it's only possible to add points",
                             "Der Punkt liegt au?rhalb und in mindestens einem Umkreis!"}));
}

TEST(QzSimCom, DirectionAnglesAndConstants) {
  CQzSimCom s;
  const double pi = s.pi();
  EXPECT_EQ(pi, 4 * std::atan(1.0));
  struct Case {
    double dy, dx, angle;
  } cases[] = {
      {0, 1, 0},
      {1, 1, pi / 4},
      {1, 0, std::atan(1 / 1e-8)},  // a zero dx becomes 1e-8
      {-1, 0, std::atan(-1 / 1e-8) + 2 * pi},
      {0, -1, pi},
      {-1, -1, pi + pi / 4},
      {-1, 1, 2 * pi - pi / 4},
      {0, 0, 0},  // no direction
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(s.riwi(c.dy, c.dx), c.angle) << c.dy << ", " << c.dx;
  EXPECT_EQ(s.GetTriangleRadius(1), 0.0);
  EXPECT_EQ(s.GetTriangleRadius(-7), 0.0);
}

}  // namespace
