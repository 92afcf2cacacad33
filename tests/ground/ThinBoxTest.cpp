// Working boxes much thinner than they are long (survey lines): the
// triangulation of random points is a valid one (2n - 2 - h triangles for n
// points with h on the hull, every edge of two triangles or of the hull,
// the triangles' areas adding up to the box, every circumcircle empty
// within a tolerance scaled to the box), along x and along y and down to
// widths far below the 1e-8 of the direction angles; and the circle the
// index files a thin box's triangle by holds every point of the strip that
// the triangle's circle holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <utility>
#include <vector>

#include "ground/Circumcircle.h"
#include "ground/QzSimCom.h"
#include "platform/karto/DRect.h"

namespace {

using Real = long double;

struct Corner {
  Real x, y;
};

Corner At(const CQzSimCom& tin, int id) {
  const CQzsimplex0* p = tin.GetPointMap().Find(id);
  return p != nullptr ? Corner{p->getX(), p->getY()} : Corner{0, 0};
}

Real Turn(const Corner& a, const Corner& b, const Corner& c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// How far inside the circle through a, b and c the point q lies (negative
// outside): the in-circle determinant over the corners' turn is
// R^2 - |q - centre|^2, about 2 R times that distance.
Real Inside(const Corner& a, const Corner& b, const Corner& c, const Corner& q) {
  const Corner m[3] = {{a.x - q.x, a.y - q.y}, {b.x - q.x, b.y - q.y}, {c.x - q.x, c.y - q.y}};
  Real det = 0;
  for (int i = 0; i < 3; ++i) {
    const Corner& u = m[(i + 1) % 3];
    const Corner& v = m[(i + 2) % 3];
    det += (m[i].x * m[i].x + m[i].y * m[i].y) * (u.x * v.y - u.y * v.x);
  }
  const Real bx = b.x - a.x, by = b.y - a.y, cx = c.x - a.x, cy = c.y - a.y;
  const Real d = 2 * (bx * cy - by * cx);
  const Real ux = (cy * (bx * bx + by * by) - by * (cx * cx + cy * cy)) / d;
  const Real uy = (bx * (cx * cx + cy * cy) - cx * (bx * bx + by * by)) / d;
  const Real r = std::sqrt(ux * ux + uy * uy);
  return det / Turn(a, b, c) / (2 * r);
}

struct Case {
  int points;
  double width, height;
};

TEST(ThinBox, RandomPointsGiveAValidTriangulation) {
  const Case cases[] = {
      {1000, 1000, 1e-5}, {300, 1000, 1e-5}, {1000, 1000, 1e-7}, {300, 1000, 1e-7},
      {1000, 1e-5, 1000}, {1000, 1e-9, 1000}, {1000, 1000, 1e-10}, {1000, 1000, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.points << " points in " << c.width << " x " << c.height);
    std::mt19937_64 rng(11);
    std::uniform_real_distribution<double> ux(0, c.width), uy(0, c.height);
    CQzSimCom tin;
    tin.SetBoundryRect(CDRect(0, 0, c.width, c.height), 0, 0.1);
    tin.New();
    for (int i = 0; i < c.points; ++i) tin.AddPoint(ux(rng), uy(rng), 0);

    // The four corners are the hull.
    const size_t n = tin.GetPointMap().size();
    ASSERT_EQ(tin.GetBorder().size(), 4u);
    ASSERT_EQ(tin.GetTriangleMap().size(), 2 * n - 2 - 4);

    // Every edge is a hull edge of one triangle or an inner edge of two
    // that lie on its two sides; the areas add up to the box's.
    std::map<std::pair<int, int>, std::vector<Real>> sides;  // edge -> the third corner's side of it
    Real area = 0;
    for (const auto& e : tin.GetTriangleMap()) {
      const CQzsimplex2& t = e.second;
      const int v[3] = {t.getP1(), t.getP2(), t.getP3()};
      area += std::fabs(Turn(At(tin, v[0]), At(tin, v[1]), At(tin, v[2]))) / 2;
      for (int k = 0; k < 3; ++k) {
        const int a = std::min(v[k], v[(k + 1) % 3]), b = std::max(v[k], v[(k + 1) % 3]);
        sides[{a, b}].push_back(Turn(At(tin, a), At(tin, b), At(tin, v[(k + 2) % 3])));
      }
    }
    int hull = 0;
    for (const auto& [edge, turns] : sides) {
      ASSERT_LE(turns.size(), 2u) << "edge " << edge.first << "-" << edge.second;
      if (turns.size() == 1) {
        ++hull;
        EXPECT_LE(edge.second, 4) << "a lone edge off the hull";
      } else {
        EXPECT_LT(turns[0] * turns[1], 0) << "triangles on one side of " << edge.first << "-" << edge.second;
      }
    }
    EXPECT_EQ(hull, 4);
    const Real box = (tin.GetMaxX() - tin.GetMinX()) * (tin.GetMaxY() - tin.GetMinY());
    EXPECT_NEAR(static_cast<double>(area / box), 1.0, 1e-6);

    // No point inside a circle by more than a millionth of the box's width.
    const Real tolerance = 1e-6L * std::min(tin.GetMaxX() - tin.GetMinX(), tin.GetMaxY() - tin.GetMinY());
    Real worst = -1;
    for (const auto& e : tin.GetTriangleMap()) {
      const CQzsimplex2& t = e.second;
      const Corner a = At(tin, t.getP1()), b = At(tin, t.getP2()), k = At(tin, t.getP3());
      for (const auto& p : tin.GetPointMap()) {
        const int id = p.first;
        if (id == t.getP1() || id == t.getP2() || id == t.getP3()) continue;
        worst = std::max(worst, Inside(a, b, k, At(tin, id)));
      }
    }
    EXPECT_LT(worst, tolerance) << "a point inside a circumcircle";
  }
}

TEST(ThinBox, TheStripCircleHoldsWhatTheCircleHoldsOfTheStrip) {
  std::mt19937_64 rng(4);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (double width : {1e-3, 1e-5, 1e-7, 1e-10}) {
    SCOPED_TRACE(width);
    for (bool alongX : {false, true}) {
      // A strip lo..hi across, 1000 long; corners of every spread along it,
      // some nearly in line.
      const double lo = 5.0, hi = 5.0 + width;
      auto point = [&](double along, double across) {
        return alongX ? std::make_pair(lo + across * width, along) : std::make_pair(along, lo + across * width);
      };
      int held = 0;
      for (int t = 0; t < 300; ++t) {
        const double spread = std::pow(10.0, 3 * unit(rng));
        const double start = 1000 * unit(rng);
        std::pair<double, double> c[3];
        for (auto& p : c) p = point(start + spread * unit(rng), t % 10 == 0 ? 0.5 + 1e-9 * unit(rng) : unit(rng));
        const qz::GroundCircle strip =
            qz::GroundCircleInStrip(c[0].first, c[0].second, c[1].first, c[1].second, c[2].first, c[2].second, alongX, lo, hi);
        for (int q = 0; q < 200; ++q) {
          const auto p = point(start - spread + 3 * spread * unit(rng), unit(rng));
          if (!qz::GroundInCircleOfCorners(p.first, p.second, c[0].first, c[0].second, c[1].first, c[1].second,
                                           c[2].first, c[2].second)) {
            continue;
          }
          ++held;
          ASSERT_TRUE(qz::GroundInCircle(p.first, p.second, strip.mx, strip.my, strip.radius))
              << "triangle " << t << ", point " << q;
        }
      }
      EXPECT_GT(held, 1000) << "enough points held to tell";
    }
  }
}

TEST(ThinBox, BoxesFromAMillionToOneAreThin) {
  EXPECT_FALSE(qz::GroundThinBox(1000, 1.001e-3));
  EXPECT_TRUE(qz::GroundThinBox(1000, 1e-3));
  EXPECT_TRUE(qz::GroundThinBox(1e-5, 1000));
  EXPECT_TRUE(qz::GroundThinBox(1000, 0));
  EXPECT_FALSE(qz::GroundThinBox(0, 0));
  EXPECT_FALSE(qz::GroundThinBox(1, 1));
  // A vertical direction is exactly vertical only in a thin box.
  EXPECT_DOUBLE_EQ(qz::GroundRiwiIn(1, 0, true), std::atan(1.0) * 2);
  EXPECT_DOUBLE_EQ(qz::GroundRiwiIn(-1, 0, true), std::atan(1.0) * 6);
  EXPECT_EQ(qz::GroundRiwiIn(1, 0, false), qz::GroundRiwi(1, 1e-8));
}

}  // namespace
