#include "ground/ElevationBand.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

using qz::BandPoint;
using qz::BandPolygon;
using qz::RampColor;

TEST(ElevationBand, BandLevels) {
  EXPECT_EQ(qz::BandLevel(2, 6, 1, 0), 4.0);
  EXPECT_EQ(qz::BandLevel(0, 11, 12, 3), 3.0);
  EXPECT_EQ(qz::BandLevel(-1, 1, 5, 4), 1.0);
  EXPECT_EQ(qz::BandLevel(0, 1, 4, 1), 1.0 / 3);
}

using P3 = std::array<double, 3>;

std::vector<P3> Corners(const BandPolygon& p) {
  std::vector<P3> out;
  for (int i = 0; i < p.n; ++i) out.push_back({p.x[i], p.y[i], p.z[i]});
  return out;
}

// The triangle a = (0, 0, 0), b = (10, 0, 5), c = (0, 10, 10) with its
// heights as values, given in both windings.
TEST(ElevationBand, SlicesKeepTheBandAndTheWinding) {
  const P3 a{0, 0, 0}, b{10, 0, 5}, c{0, 10, 10};
  const BandPoint abc[3] = {{0, 0, 0}, {10, 0, 5}, {0, 10, 10}};
  const double vabc[3] = {0, 5, 10};
  const BandPoint acb[3] = {abc[0], abc[2], abc[1]};
  const double vacb[3] = {0, 10, 5};
  struct Case {
    double lo, hi;
    std::vector<P3> forward;  // from abc; acb gives the reverse
  };
  const Case cases[] = {
      {2, 4, {{0, 2, 2}, {4, 0, 2}, {8, 0, 4}, {0, 4, 4}}},
      {5, 10, {{0, 5, 5}, b, c}},   // b met twice (crossing and corner), merged
      {0, 3, {a, {6, 0, 3}, {0, 3, 3}}},
      {6, 12, {{0, 6, 6}, {8, 2, 6}, c}},
      {10, 12, {c}},                // touches the top corner only
      {-2, 0, {}},                  // touches the bottom corner only
      {11, 12, {}},
      {-5, -1, {}},
  };
  for (const Case& k : cases) {
    EXPECT_EQ(Corners(qz::SliceBand(abc, vabc, k.lo, k.hi)), k.forward) << k.lo << ".." << k.hi;
    std::vector<P3> reversed(k.forward.rbegin(), k.forward.rend());
    if (k.forward.size() < 3) reversed = k.forward;
    EXPECT_EQ(Corners(qz::SliceBand(acb, vacb, k.lo, k.hi)), reversed) << k.lo << ".." << k.hi << " reversed";
  }

  // A triangle inside the band comes back whole, in its own order.
  EXPECT_EQ(Corners(qz::SliceBand(acb, vacb, -1, 11)), (std::vector<P3>{a, c, b}));
  BandPolygon whole = qz::SliceBand(abc, vabc, 0, 10);
  EXPECT_EQ(whole.n, 3);
  EXPECT_EQ(whole.v[2], 10.0);

  // A level triangle on a band boundary belongs to both bands.
  const BandPoint flat[3] = {{0, 0, 3}, {1, 0, 3}, {0, 1, 3}};
  const double vflat[3] = {3, 3, 3};
  EXPECT_EQ(qz::SliceBand(flat, vflat, 2, 3).n, 3);
  EXPECT_EQ(qz::SliceBand(flat, vflat, 3, 4).n, 3);
  EXPECT_EQ(qz::SliceBand(flat, vflat, 3.5, 4).n, 0);
}

TEST(ElevationBand, EqualValuesKeepTheirOrder) {
  // a and b share the highest value: sorted, a stays M and b is H, so the
  // lower crossings run on c-b (L-H) then c-a (L-M). Taking b as M would
  // start the slice at (0, 6, 2) instead.
  const BandPoint p[3] = {{0, 0, 5}, {10, 0, 5}, {0, 10, 0}};
  const double v[3] = {5, 5, 0};
  EXPECT_EQ(Corners(qz::SliceBand(p, v, 1, 2)), (std::vector<P3>{{2, 8, 1}, {0, 8, 1}, {0, 6, 2}, {4, 6, 2}}));
}

void ExpectRamp(const RampColor& c, double r, double g, double b, const char* what) {
  EXPECT_DOUBLE_EQ(c.r, r) << what;
  EXPECT_DOUBLE_EQ(c.g, g) << what;
  EXPECT_DOUBLE_EQ(c.b, b) << what;
}

TEST(ElevationBand, ColourRampsByType) {
  struct Case {
    int type, i, n;
    double r, g, b;
  };
  const Case cases[] = {
      {0, 0, 10, 0, 0, 1},   {0, 1, 10, 0, 0.4, 1}, {0, 1, 4, 0, 1, 1},     {0, 3, 10, 0, 1, 0.8},
      {0, 6, 10, 0.4, 1, 0}, {0, 3, 4, 1, 1, 0},    {0, 9, 10, 1, 0.4, 0},  {0, 10, 10, 1, 0, 0},
      {1, 1, 10, 1, 0.4, 0}, {1, 3, 10, 0.8, 1, 0}, {1, 6, 10, 0, 1, 0.4},  {1, 9, 10, 0, 0.4, 1},
      {2, 1, 12, 0, 1, 0.5}, {2, 3, 12, 0, 0.5, 1}, {2, 5, 12, 0.5, 0, 1},  {2, 7, 12, 1, 0, 0.5},
      {2, 9, 12, 1, 0.5, 0}, {2, 11, 12, 1, 1, 0.5}, {2, 1, 6, 0, 1, 1},    {3, 1, 4, 0, 0.5, 1},
      {3, 1, 2, 1, 1, 0},    {3, 3, 4, 1, 0.5, 0},  {4, 3, 10, 0.3, 0.3, 0.3}, {4, 10, 10, 1, 1, 1},
      {0, 0, 0, 0, 0, 1},    {9, 1, 2, 1, 1, 1},    // no count: t = 0; unknown type: white
  };
  for (const Case& c : cases) {
    std::string what = "type " + std::to_string(c.type) + " " + std::to_string(c.i) + "/" + std::to_string(c.n);
    ExpectRamp(qz::ColorRamp(c.i, c.n, c.type), c.r, c.g, c.b, what.c_str());
  }
  qz::MeshColor red = qz::FaceColor(qz::ColorRamp(10, 10, 0));
  EXPECT_EQ(red.r, 255);
  EXPECT_EQ(red.g, 0);
  EXPECT_EQ(red.a, 255);
  EXPECT_EQ(qz::FaceColor({0.4, 0.999, 1e-9}).g, 254);  // truncated, not rounded
}

// The thresholds of type 2 are the decimals 0.166666667, 0.333333333 and
// 0.833333333, not sixths: t between the decimal and the exact sixth takes
// the row the decimal gives, which shows in a channel that is exactly 0 or 1
// on one side only. (0.6666666667 lies too close to 2/3 for any i / n of
// 32-bit integers to fall between them.)
TEST(ElevationBand, RampTwoUsesDecimalThresholds) {
  RampColor below = qz::ColorRamp(357913941, 2147483645, 2);  // 1/6 < t < 0.166666667
  EXPECT_EQ(below.g, 1.0);
  EXPECT_EQ(qz::FaceColor(below).g, 255);
  RampColor third = qz::ColorRamp(715827882, 2147483647, 2);  // 0.333333333 < t < 1/3
  EXPECT_EQ(third.g, 0.0);
  EXPECT_LT(third.r, 0.0);
  EXPECT_EQ(qz::FaceColor(third).r, 0);
  RampColor top = qz::ColorRamp(1789569704, 2147483645, 2);  // 0.833333333 < t < 5/6
  EXPECT_EQ(top.g, 1.0);
  EXPECT_EQ(qz::FaceColor(top).g, 255);
}

TEST(ElevationBand, RampsAreContinuousAcrossTheirThresholds) {
  const int n = 1000000000;
  struct Case {
    int type;
    double t;
  };
  const Case cases[] = {{0, 0.25},       {0, 0.5},        {0, 0.75},         {1, 0.25},        {1, 0.5},
                        {1, 0.75},       {2, 0.166666667}, {2, 0.333333333}, {2, 0.5},         {2, 0.6666666667},
                        {2, 0.833333333}};
  for (const Case& c : cases) {
    int i = static_cast<int>(c.t * n);
    RampColor lo = qz::ColorRamp(i - 1, n, c.type);
    RampColor hi = qz::ColorRamp(i + 1, n, c.type);
    EXPECT_NEAR(lo.r, hi.r, 1e-7) << c.type << " at " << c.t;
    EXPECT_NEAR(lo.g, hi.g, 1e-7) << c.type << " at " << c.t;
    EXPECT_NEAR(lo.b, hi.b, 1e-7) << c.type << " at " << c.t;
  }
}

}  // namespace
