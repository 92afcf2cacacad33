// CQzSimCom against the plain full scan, compared after every insertion: the
// point and triangle maps (circles bit for bit), the border, the cut list,
// the cavity polygon and the removal list, over point sets that exercise the
// index: uniform, a regular grid (cocircular quadruples), clusters, points
// before seeding, outside the box, duplicates, collinear starts, copies and
// a reopened file, and thin boxes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "ReferenceSimCom.h"
#include "geometry/Vector.h"
#include "ground/QzSimCom.h"
#include "platform/karto/DRect.h"
#include "platform/win/MessageBox.h"

namespace {

using qztest::ReferenceSimCom;

bool Same(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

template <class LibMap, class RefMap, class Eq>
::testing::AssertionResult SameMap(const char* what, const LibMap& lib, const RefMap& ref, Eq eq) {
  if (lib.size() != ref.size()) {
    return ::testing::AssertionFailure() << what << ": " << lib.size() << " entries, expected " << ref.size();
  }
  auto r = ref.begin();
  for (auto l = lib.begin(); l != lib.end(); ++l, ++r) {
    if (!Same(static_cast<double>(l->first), static_cast<double>(r->first)) || !eq(l->second, r->second)) {
      return ::testing::AssertionFailure() << what << ": entry " << l->first << " differs from " << r->first;
    }
  }
  return ::testing::AssertionSuccess();
}

bool SameTriangle(const CQzsimplex2& t, const qztest::RefTriangle& r) {
  return t.getID() == r.id && t.getP1() == r.p1 && t.getP2() == r.p2 && t.getP3() == r.p3 && t.getR1() == r.r1 &&
         t.getR2() == r.r2 && t.getR3() == r.r3 && Same(t.getMx(), r.mx) && Same(t.getMy(), r.my) &&
         Same(t.getRadius(), r.radius);
}

::testing::AssertionResult SameState(const CQzSimCom& lib, const ReferenceSimCom& ref) {
  auto intEq = [](int a, int b) { return a == b; };
  ::testing::AssertionResult r = SameMap("points", lib.GetPointMap(), ref.points, [](const CQzsimplex0& p, const qztest::RefPoint& q) {
    return p.getID() == q.id && Same(p.getX(), q.x) && Same(p.getY(), q.y) && Same(p.getZ(), q.z);
  });
  if (r) r = SameMap("triangles", lib.GetTriangleMap(), ref.triangles, SameTriangle);
  if (r) r = SameMap("border", lib.GetBorder(), ref.border, intEq);
  if (r) r = SameMap("previous border", lib.GetPreviousBorder(), ref.preBorder, intEq);
  if (r) r = SameMap("cut list", lib.GetCutList(), ref.cut, SameTriangle);
  if (r) r = SameMap("cut points", lib.GetCutPoints(), ref.cutPoints, intEq);
  if (r) r = SameMap("polygon", lib.GetPolygon(), ref.polygon, intEq);
  if (r) r = SameMap("removal list", lib.GetRemoveList(), ref.removal, intEq);
  if (r) r = SameMap("border counts", lib.GetBorderCount(), ref.borderCount, intEq);
  if (!r) return r;
  const double libScalars[] = {lib.GetMinX(), lib.GetMaxX(), lib.GetMinY(), lib.GetMaxY(), lib.GetMinZ(),
                               lib.GetMaxZ(), lib.GetX0(),   lib.GetY0(),   lib.GetX1(),   lib.GetY1(),
                               lib.GetCenterX(), lib.GetCenterY()};
  const double refScalars[] = {ref.minX, ref.maxX, ref.minY, ref.maxY, ref.minZ, ref.maxZ,
                               ref.x0,   ref.y0,   ref.x1,   ref.y1,   ref.cx,   ref.cy};
  for (std::size_t i = 0; i < std::size(libScalars); ++i) {
    if (!Same(libScalars[i], refScalars[i])) return ::testing::AssertionFailure() << "box or centre value " << i;
  }
  if (lib.GetPLastID() != ref.lastPoint || lib.GetTLastID() != ref.lastTriangle) {
    return ::testing::AssertionFailure() << "last ids " << lib.GetPLastID() << "/" << lib.GetTLastID();
  }
  if (lib.GetFirstPart() != ref.firstPart || lib.GetChanged() != ref.changed) {
    return ::testing::AssertionFailure() << "flags";
  }
  return ::testing::AssertionSuccess();
}

// Drives both triangulations through the same calls and compares after each.
class Twin {
 public:
  Twin() { m_lib.Initialize(); }

  void Box(double x0, double y0, double x1, double y1, double z, double margin) {
    m_lib.SetBoundryRect(CDRect(x0, y0, x1, y1), z, margin);
    m_ref.SetBox(x0, y0, x1, y1, z, margin);
  }
  ::testing::AssertionResult New() {
    m_lib.New();
    m_ref.New();
    return Check("New");
  }
  ::testing::AssertionResult Add(double x, double y, double z = 0.0) {
    m_lib.AddPoint(x, y, z);
    m_ref.AddPoint(x, y, z);
    return Check("point");
  }
  // Adds the points in order; stops at the first difference.
  ::testing::AssertionResult AddAll(const std::vector<std::array<double, 2>>& pts) {
    for (std::size_t i = 0; i < pts.size(); ++i) {
      ::testing::AssertionResult r = Add(pts[i][0], pts[i][1], 0.25 * static_cast<double>(i % 7));
      if (!r) return r << " after point " << i << " (" << pts[i][0] << ", " << pts[i][1] << ")";
    }
    return ::testing::AssertionSuccess();
  }
  // Both saved by the library and read back, each its own way.
  ::testing::AssertionResult SaveAndReopen() {
    const std::string path =
        (std::filesystem::temp_directory_path() / ("qzground-eq-" + std::to_string(getpid()) + ".tin")).string();
    if (!m_lib.Save(path) || !m_lib.Open(path)) return ::testing::AssertionFailure() << "the TIN file";
    m_ref.Open(path);
    std::filesystem::remove(path);
    return Check("Open");
  }
  ::testing::AssertionResult Check(const char* step) {
    ::testing::AssertionResult r = SameState(m_lib, m_ref);
    if (!r) r << " [" << step << "]";
    std::vector<std::string> shown = m_box.Texts();
    if (r && shown != m_ref.messages) r = ::testing::AssertionFailure() << "messages differ [" << step << "]";
    return r;
  }

  CQzSimCom& Lib() { return m_lib; }
  ReferenceSimCom& Ref() { return m_ref; }

 private:
  qz::MessageBoxScript m_box;
  CQzSimCom m_lib;
  ReferenceSimCom m_ref;
};

using Points = std::vector<std::array<double, 2>>;

Points Uniform(std::size_t n, double w, double h, unsigned seed) {
  std::mt19937_64 rng(seed);
  std::uniform_real_distribution<double> ux(0.0, w), uy(0.0, h);
  Points pts(n);
  for (auto& p : pts) p = {ux(rng), uy(rng)};
  return pts;
}

TEST(SimComEquivalence, UniformPointsThenCopiesThenReopenedFile) {
  Twin twin;
  twin.Box(0, 0, 1000, 800, 10, 0.1);
  ASSERT_TRUE(twin.New());
  Points pts = Uniform(5000, 1000, 800, 17);
  ASSERT_TRUE(twin.AddAll(Points(pts.begin(), pts.begin() + 2500)));

  // A copy carries on exactly, and so does an object assigned over a used one.
  CQzSimCom copy(twin.Lib());
  CQzSimCom used;
  used.AddPoint(1, 2, 3);
  used = copy;
  twin.Lib() = CQzSimCom();
  twin.Lib() = used;
  ASSERT_TRUE(twin.AddAll(Points(pts.begin() + 2500, pts.begin() + 4000)));

  // Saved and reopened, the circles are the file's (four decimals); both carry on from them.
  ASSERT_TRUE(twin.SaveAndReopen());
  ASSERT_TRUE(twin.AddAll(Points(pts.begin() + 4000, pts.end())));
}

TEST(SimComEquivalence, RegularGridInRowOrder) {
  Twin twin;
  twin.Box(0, 0, 99, 49, 0, 0.1);
  ASSERT_TRUE(twin.New());
  Points pts;
  for (int j = 0; j < 50; ++j) {
    for (int i = 0; i < 100; ++i) pts.push_back({static_cast<double>(i), static_cast<double>(j)});
  }
  ASSERT_TRUE(twin.AddAll(pts));
}

TEST(SimComEquivalence, ClusteredPoints) {
  Twin twin;
  twin.Box(0, 0, 500, 500, 0, 0.1);
  ASSERT_TRUE(twin.New());
  std::mt19937_64 rng(5);
  std::uniform_real_distribution<double> centre(50, 450);
  Points pts;
  for (int c = 0; c < 6; ++c) {
    double cx = centre(rng), cy = centre(rng);
    std::normal_distribution<double> dx(cx, 3.0), dy(cy, 3.0);
    for (int i = 0; i < 400; ++i) pts.push_back({dx(rng), dy(rng)});
  }
  Points background = Uniform(600, 500, 500, 6);
  pts.insert(pts.end(), background.begin(), background.end());
  std::shuffle(pts.begin(), pts.end(), rng);
  ASSERT_TRUE(twin.AddAll(pts));
}

TEST(SimComEquivalence, PointsBeforeSeeding) {
  // Two points, then the seed corners join them as points 3 to 6.
  Twin few;
  few.Box(0, 0, 100, 100, 0, 0.1);
  ASSERT_TRUE(few.Add(40, 60));
  ASSERT_TRUE(few.Add(70, 20));
  ASSERT_TRUE(few.New());
  ASSERT_TRUE(few.AddAll(Uniform(300, 100, 100, 8)));

  // Many points first: only the border grows, New refuses, and points keep being added without refill.
  Twin many;
  many.Box(0, 0, 100, 100, 0, 0.1);
  ASSERT_TRUE(many.AddAll(Uniform(300, 100, 100, 9)));
  ASSERT_TRUE(many.New());
  ASSERT_TRUE(many.AddAll(Uniform(100, 100, 100, 10)));
  ASSERT_EQ(many.Ref().messages.size(), 1u);
}

TEST(SimComEquivalence, PointsOutsideTheBoxAndDuplicates) {
  Twin twin;
  twin.Box(0, 0, 100, 100, 0, 0.1);
  ASSERT_TRUE(twin.New());
  Points pts = Uniform(400, 100, 100, 11);
  // Outside the seeded corners: the border grows, some inside circles as well.
  pts.insert(pts.begin() + 100, {{-30, 50}, {150, -20}, {50, 180}, {-5, -5}, {300, 300}});
  // Duplicates after rounding up to five decimals, -0.0 against +0.0.
  pts.insert(pts.begin() + 200, {{0.0, 5.0}, {-0.0, 5.0}, {3.000004, 4}, {3.000001, 4}, {3.00002, 4}, {3.000004, 4}});
  pts.push_back(pts[10]);
  ASSERT_TRUE(twin.AddAll(pts));
  EXPECT_FALSE(twin.Ref().messages.empty());
}

TEST(SimComEquivalence, CornersReplacedByALeveledRectangle) {
  Twin twin;
  twin.Box(0, 0, 100, 100, 0, 0.1);
  ASSERT_TRUE(twin.New());
  ASSERT_TRUE(twin.AddAll(Uniform(300, 100, 100, 14)));
  // The corners move a little: later insertions see them (and their
  // positions) where they now are, while the triangles keep their circles.
  const double t = 0.01;
  CVector c0(-12, -8, 3), ex(std::cos(t), std::sin(t), 0.0), ey(-std::sin(t), std::cos(t), 0.05);
  CVector corners[4] = {c0, c0 + ex * 125, c0 + ex * 125 + ey * 118, c0 + ey * 118};
  twin.Lib().SetBoundryRectOrgin(corners);
  twin.Ref().SetBoundryRectOrgin(corners);
  ASSERT_TRUE(twin.Check("SetBoundryRectOrgin"));
  Points pts = Uniform(300, 100, 100, 15);
  pts.push_back({twin.Lib().GetPointMap().Find(3)->getX(), twin.Lib().GetPointMap().Find(3)->getY()});
  pts.push_back({-10, -10});  // where the first corner was
  ASSERT_TRUE(twin.AddAll(pts));
}

TEST(SimComEquivalence, CollinearFirstPoints) {
  Twin twin;
  ASSERT_TRUE(twin.Add(0, 0));
  ASSERT_TRUE(twin.Add(1, 1));
  ASSERT_TRUE(twin.Add(2, 2));
  ASSERT_TRUE(twin.AddAll(Uniform(200, 10, 10, 12)));
  ASSERT_TRUE(twin.New());
}

// Thin boxes, where circles are tested by the triangles' corners, along y
// and along x, carried on after a saved and reopened file; and a box just
// short of thin, which keeps the circles' test.
TEST(SimComEquivalence, ThinBoxesAndABoxJustShortOfThin) {
  struct Case {
    double width, height;
    bool thin;
  } cases[] = {{1000, 1e-5, true}, {1e-7, 1000, true}, {1000, 1.001e-3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
    Twin twin;
    twin.Box(0, 0, c.width, c.height, 0, 0.1);
    ASSERT_TRUE(twin.New());
    Points pts = Uniform(600, c.width, c.height, 21);
    ASSERT_TRUE(twin.AddAll(Points(pts.begin(), pts.begin() + 400)));
    EXPECT_EQ(twin.Ref().thin, c.thin);
    ASSERT_TRUE(twin.SaveAndReopen());
    ASSERT_TRUE(twin.AddAll(Points(pts.begin() + 400, pts.end())));
  }
}

TEST(SimComEquivalence, ImportSeeding) {
  Twin twin;
  twin.Lib().NewForImport(100, 50);
  twin.Ref().NewForImport(100, 50);
  ASSERT_TRUE(twin.Check("NewForImport"));
  ASSERT_TRUE(twin.AddAll(Uniform(300, 100, 50, 13)));
}

}  // namespace
