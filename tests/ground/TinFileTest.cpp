// TIN files and point lists: the written bytes, the number forms, save and
// reopen, and files that must be refused without touching the triangulation.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "ground/PointList.h"
#include "ground/QzSimCom.h"
#include "platform/karto/DRect.h"

namespace {

namespace fs = std::filesystem;

bool Same(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool SameMaps(const CQzSimCom& a, const CQzSimCom& b) {
  if (a.GetPointMap().size() != b.GetPointMap().size() || a.GetTriangleMap().size() != b.GetTriangleMap().size()) {
    return false;
  }
  auto q = b.GetPointMap().begin();
  for (const auto& p : a.GetPointMap()) {
    const CQzsimplex0 &u = p.second, &v = (q++)->second;
    if (u.getID() != v.getID() || !Same(u.getX(), v.getX()) || !Same(u.getY(), v.getY()) || !Same(u.getZ(), v.getZ())) {
      return false;
    }
  }
  auto r = b.GetTriangleMap().begin();
  for (const auto& t : a.GetTriangleMap()) {
    const CQzsimplex2 &u = t.second, &v = (r++)->second;
    if (u.getID() != v.getID() || u.getP1() != v.getP1() || u.getP2() != v.getP2() || u.getP3() != v.getP3() ||
        u.getR1() != v.getR1() || u.getR2() != v.getR2() || u.getR3() != v.getR3() || !Same(u.getMx(), v.getMx()) ||
        !Same(u.getMy(), v.getMy()) || !Same(u.getRadius(), v.getRadius())) {
      return false;
    }
  }
  return true;
}

class TinFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "qztin-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_dir = pattern;
  }
  void TearDown() override { fs::remove_all(m_dir); }

  std::string Path(const char* name) const { return m_dir + "/" + name; }
  std::string Read(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::string Write(const char* name, const std::string& bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
    return Path(name);
  }

  std::string m_dir;
};

TEST_F(TinFileTest, SavesTheExampleTriangulationByteForByte) {
  CQzSimCom s;
  s.SetBoundryRect(CDRect(0, 0, 10, 20), 5, 0);
  s.AddPoint(0, 0, 5);
  s.AddPoint(10, 0, 6);
  s.AddPoint(10, 20, 7);
  ASSERT_TRUE(s.Save(Path("a.tin")));
  EXPECT_EQ(Read(Path("a.tin")), "0 0 10 20\r\n@\r\n1 0 0 5\r\n2 10 0 6\r\n3 10 20 7\r\n@\r\n1 1 2 3 5 10 11.1803\r\n");
}

TEST_F(TinFileTest, CirclesKeepFourDecimalsInSixDigitsWhereTheyHoldWhilePointsKeepEveryDigit) {
  // The circles come from the file, so the written forms can be checked exactly.
  std::string in = Write("in.tin",
                         "-0.5 2.25 300000.25 1e+20\n@\n"
                         "1 123456.789 300000.25 -0.1\n2 0 1 2\n3 5 0 1\n@\n"
                         "1 1 2 3 1.23456 -1.23456 1234567.891\n"
                         "2 1 2 3 300000.25 -250000.5 0.00004\n"
                         "3 3 2 1 inf nan -inf\n");
  CQzSimCom s;
  ASSERT_TRUE(s.Open(in));
  ASSERT_TRUE(s.Save(Path("out.tin")));
  EXPECT_EQ(Read(Path("out.tin")),
            "-0.5 2.25 300000.25 1e+20\r\n@\r\n"
            "1 123456.789 300000.25 -0.1\r\n2 0 1 2\r\n3 5 0 1\r\n@\r\n"
            "1 1 2 3 1.2346 -1.2345 1234567.891\r\n"
            "2 1 2 3 300000.25 -250000.4999 0\r\n"  // the rounding truncates toward zero
            "3 3 2 1 inf nan -inf\r\n");
  // Non-finite circles read back as they were written.
  CQzSimCom back;
  ASSERT_TRUE(back.Open(Path("out.tin")));
  const CQzsimplex2& t = *back.GetTriangleMap().Find(3);
  EXPECT_TRUE(std::isinf(t.getMx()) && std::isnan(t.getMy()) && std::isinf(t.getRadius()) && t.getRadius() < 0);
}

TEST_F(TinFileTest, SaveAndOpenGiveTheSamePointsAndTriangles) {
  CQzSimCom s;
  s.SetBoundryRect(CDRect(300000, 4100000, 300100, 4100080), 12.5, 0.1);
  s.New();
  for (int i = 0; i < 200; ++i) {
    s.AddPoint(300000 + std::fmod(i * 37.3713, 100.0), 4100000 + std::fmod(i * 51.1279, 80.0), 10 + i * 0.01);
  }
  ASSERT_TRUE(s.Save(Path("a.tin")));
  CQzSimCom back;
  back.AddPoint(1, 1, 1);
  ASSERT_TRUE(back.Open(Path("a.tin")));
  EXPECT_TRUE(back.GetFirstPart());
  EXPECT_TRUE(back.GetBorder().empty());
  EXPECT_EQ(back.GetPLastID(), s.GetPLastID());
  EXPECT_EQ(back.GetTLastID(), s.GetTLastID());
  // Points come back exactly; circles as written; saving again changes nothing.
  ASSERT_EQ(back.GetPointMap().size(), s.GetPointMap().size());
  auto q = back.GetPointMap().begin();
  for (const auto& p : s.GetPointMap()) {
    EXPECT_TRUE(Same(p.second.getX(), q->second.getX()) && Same(p.second.getY(), q->second.getY()));
    ++q;
  }
  ASSERT_TRUE(back.Save(Path("b.tin")));
  EXPECT_EQ(Read(Path("a.tin")), Read(Path("b.tin")));
}

// At national grid coordinates six digits would keep a circle's centre only
// to tens of metres, and every later insertion would test against wrong
// circles. Reopened, the triangulation goes on exactly as if never saved:
// the same points and triangles, and circles that differ only by the
// four-decimal rounding (new ones not at all).
TEST_F(TinFileTest, SurveyCoordinatesReopenedGoOnAsIfNeverSaved) {
  CQzSimCom kept;
  kept.SetBoundryRect(CDRect(300000, 4100000, 300400, 4100300), 12.5, 0.1);
  kept.New();
  unsigned seed = 12345;
  auto next = [&seed](double span) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) / double(1u << 24) * span;
  };
  for (int i = 0; i < 300; ++i) kept.AddPoint(300000 + next(400), 4100000 + next(300), 10 + next(5));
  ASSERT_TRUE(kept.Save(Path("survey.tin")));
  CQzSimCom reopened;
  ASSERT_TRUE(reopened.Open(Path("survey.tin")));
  std::map<int, double> circleError;
  for (const auto& t : kept.GetTriangleMap()) circleError[t.first] = 0.5e-4;
  for (int i = 0; i < 300; ++i) {
    // Inside the first points' hull, where the reopened file's circles decide.
    const double x = 300050 + next(300), y = 4100050 + next(200), z = next(5);
    kept.AddPoint(x, y, z);
    reopened.AddPoint(x, y, z);
  }
  ASSERT_EQ(kept.GetPointMap().size(), reopened.GetPointMap().size());
  auto q = reopened.GetPointMap().begin();
  for (const auto& p : kept.GetPointMap()) {
    const CQzsimplex0& r = (q++)->second;
    EXPECT_TRUE(p.first == r.getID() && Same(p.second.getX(), r.getX()) && Same(p.second.getY(), r.getY()) &&
                Same(p.second.getZ(), r.getZ()))
        << p.first;
  }
  ASSERT_EQ(kept.GetTriangleMap().size(), reopened.GetTriangleMap().size());
  auto r = reopened.GetTriangleMap().begin();
  for (const auto& t : kept.GetTriangleMap()) {
    const CQzsimplex2 &u = t.second, &v = (r++)->second;
    SCOPED_TRACE(t.first);
    ASSERT_EQ((std::vector<int>{u.getID(), u.getP1(), u.getP2(), u.getP3()}),
              (std::vector<int>{v.getID(), v.getP1(), v.getP2(), v.getP3()}));
    const auto saved = circleError.find(t.first);
    const double tolerance = saved != circleError.end() ? saved->second + 1e-8 : 0.0;
    EXPECT_LE(std::fabs(u.getMx() - v.getMx()), tolerance);
    EXPECT_LE(std::fabs(u.getMy() - v.getMy()), tolerance);
    EXPECT_LE(std::fabs(u.getRadius() - v.getRadius()), tolerance);
  }
}

// Where six digits hold every rounded circle value (here all are below 100),
// each triangle line is what the six-digit form ("%g") always wrote.
TEST_F(TinFileTest, SmallCoordinateFilesKeepTheSixDigitCircles) {
  CQzSimCom s;
  s.SetBoundryRect(CDRect(0, 0, 10, 8), 1, 0.5);
  s.New();
  for (int i = 0; i < 40; ++i) s.AddPoint(1 + std::fmod(i * 3.3713, 8.0), 1 + std::fmod(i * 2.1279, 6.0), i * 0.01);
  ASSERT_TRUE(s.Save(Path("small.tin")));
  std::string expected;
  for (const auto& e : s.GetTriangleMap()) {
    const CQzsimplex2& t = e.second;
    char line[256];
    auto round4 = [](double v) { return std::trunc(v * 10000 + 0.5) / 10000; };
    std::snprintf(line, sizeof line, "%d %d %d %d %g %g %g\r\n", t.getID(), t.getP1(), t.getP2(), t.getP3(),
                  round4(t.getMx()), round4(t.getMy()), round4(t.getRadius()));
    expected += line;
  }
  const std::string file = Read(Path("small.tin"));
  const size_t triangles = file.find("@\r\n", file.find("@\r\n") + 1) + 3;
  EXPECT_EQ(file.substr(triangles), expected);
}

TEST_F(TinFileTest, OpenReadsLineFeedFilesNeighboursAndRepeatedIds) {
  std::string in = Write("in.tin",
                         "0 0 10 10\n@\n"
                         "5 4 4 1\n1 2 3 7\n2 9 1 0\n3 1 9 2\n3 50 50 50\n@\n"
                         "1 1 2 3 5 5 5\n1 3 2 1 6 6 6\n"
                         "@\n1 2 0 0\n9 1 1 1\n@\nthe rest is not read\n");
  CQzSimCom s;
  ASSERT_TRUE(s.Open(in));
  // The id-1 line sets the box anew; a repeated point id keeps its first line but widens the box.
  EXPECT_EQ((std::vector<double>{s.GetMinX(), s.GetMaxX(), s.GetMinY(), s.GetMaxY(), s.GetMinZ(), s.GetMaxZ()}),
            (std::vector<double>{1, 50, 1, 50, 0, 50}));
  EXPECT_EQ(s.GetPointMap().Find(3)->getX(), 1);
  EXPECT_EQ(s.GetPLastID(), 3);
  // A repeated triangle id keeps its corners and takes the later circle.
  const CQzsimplex2& t = *s.GetTriangleMap().Find(1);
  EXPECT_EQ((std::vector<int>{t.getP1(), t.getP2(), t.getP3(), t.getR1(), t.getR2(), t.getR3()}),
            (std::vector<int>{1, 2, 3, 2, 0, 0}));
  EXPECT_EQ(t.getMx(), 6);
  EXPECT_EQ(s.GetTriangleMap().size(), 1u);
}

// A file whose ids do not ascend leaves held ids above the last one read:
// later insertions must not reuse them, or a new point or triangle is lost
// and the fan is built on a point elsewhere.
TEST_F(TinFileTest, InsertionAfterOpenSkipsIdsTheFileAlreadyHolds) {
  CQzSimCom s;
  ASSERT_TRUE(s.Open(Write("ids.tin",
                           "0 0 10 10\n@\n1 0 0 0\n2 10 0 0\n3 10 10 0\n4 0 10 0\n6 3 3 0\n5 9 1 0\n@\n"
                           "1 1 2 3 5 5 7.07107\n2 4 1 3 5 5 7.07107\n")));
  ASSERT_EQ(s.GetPLastID(), 5);
  s.AddPoint(2, 7, 4);
  const CQzsimplex0* held = s.GetPointMap().Find(6);
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->getX(), 3);  // the point read from the file stays
  EXPECT_EQ(s.GetPointMap().size(), 7u);
  const int id = s.GetPLastID();
  const CQzsimplex0* added = s.GetPointMap().Find(id);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ((std::vector<double>{added->getX(), added->getY(), added->getZ()}), (std::vector<double>{2, 7, 4}));
  // The cavity of the two triangles is fanned round the new point: four triangles.
  EXPECT_EQ(s.GetTriangleMap().size(), 4u);
  for (const auto& e : s.GetTriangleMap()) {
    const CQzsimplex2& t = e.second;
    EXPECT_TRUE(t.getP1() == id || t.getP2() == id || t.getP3() == id) << e.first;
  }
}

TEST_F(TinFileTest, InsertionAfterOpenSkipsTriangleIdsTheFileAlreadyHolds) {
  CQzSimCom s;
  ASSERT_TRUE(s.Open(Write("tids.tin",
                           "0 0 20 10\n@\n1 0 0 0\n2 10 0 0\n3 10 10 0\n4 0 10 0\n5 20 0 0\n6 20 10 0\n@\n"
                           "9 2 5 6 15 5 7.07107\n7 1 2 3 5 5 7.07107\n8 4 1 3 5 5 7.07107\n")));
  ASSERT_EQ(s.GetTLastID(), 8);
  s.AddPoint(2, 7, 4);
  // Triangle 9 lies away from the point and keeps its corners; the two
  // others give way to a fan of four round point 7.
  const CQzsimplex2* kept = s.GetTriangleMap().Find(9);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ((std::vector<int>{kept->getP1(), kept->getP2(), kept->getP3()}), (std::vector<int>{2, 5, 6}));
  EXPECT_EQ(s.GetTriangleMap().size(), 5u);
  int fan = 0;
  for (const auto& e : s.GetTriangleMap()) {
    const CQzsimplex2& t = e.second;
    if (t.getP1() == 7 || t.getP2() == 7 || t.getP3() == 7) ++fan;
  }
  EXPECT_EQ(fan, 4);
}

TEST_F(TinFileTest, MalformedFilesLeaveTheTriangulationAsItWas) {
  const char* good = "0 0 10 10\r\n@\r\n1 0 0 0\r\n2 10 0 0\r\n3 0 10 0\r\n@\r\n";
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"no second @", "0 0 10 10\n@\n1 0 0 0\n2 10 0 0\n3 0 10 0\n"},
      {"no @ at all", "0 0 10 10\n"},
      {"empty file", ""},
      {"short point line", std::string(good) + "1 1 2 3 5 5\n"},
      {"short header", "0 0 10\n@\n@\n"},
      {"not a number", "0 0 10 10\n@\n1 0 zero 0\n@\n"},
      {"fractional id", "0 0 10 10\n@\n1.5 0 0 0\n@\n"},
      {"missing corner", std::string(good) + "1 1 2 4 5 5 5\n"},
      {"long line", std::string(good) + "1 1 2 3 5 5 5 5\n"},
  };
  CQzSimCom s;
  s.SetBoundryRect(CDRect(0, 0, 100, 100), 0, 0.1);
  s.New();
  s.AddPoint(40, 50, 1);
  const CQzSimCom before = s;
  for (const Case& c : cases) {
    EXPECT_FALSE(s.Open(Write("bad.tin", c.text))) << c.what;
    EXPECT_TRUE(SameMaps(s, before)) << c.what;
    EXPECT_EQ(s.GetBorder().size(), before.GetBorder().size()) << c.what;
  }
  EXPECT_FALSE(s.Open(Path("no-such.tin")));
  EXPECT_TRUE(SameMaps(s, before));
  EXPECT_TRUE(s.Open(Write("good.tin", good)));
}

// Points and extents are finite numbers; the line that holds another is
// named. Circles may be unbounded, as a degenerate triangle's is written.
TEST_F(TinFileTest, NonFiniteCoordinatesAreRefusedWithTheirLine) {
  const std::string points = "1 0 0 0\r\n2 10 0 0\r\n3 0 10 0\r\n";
  const std::string triangle = "@\r\n1 1 2 3 5 5 7.0711\r\n";
  struct Case {
    std::string text;
    const char* error;
  } cases[] = {
      {"0 0 10 inf\r\n@\r\n" + points + triangle, "line 1 is not the extent (four finite numbers)"},
      {"0 0 10 10\r\n@\r\n1 0 0 0\r\n2 nan 0 0\r\n3 0 10 0\r\n" + triangle,
       "line 4 is not a point (an id and three finite numbers)"},
      {"0 0 10 10\r\n@\r\n1 0 0 0\r\n2 10 0 -infinity\r\n3 0 10 0\r\n" + triangle,
       "line 4 is not a point (an id and three finite numbers)"},
      {"0 0 10 10\r\n@\r\n1 0 0 1e999\r\n2 10 0 0\r\n3 0 10 0\r\n" + triangle,
       "line 3 is not a point (an id and three finite numbers)"},
      {"0 0 10 10\r\n@\r\n" + points + "@\r\n1 1 2 4 5 5 5\r\n", "triangle 1 names a point the file does not hold"},
      {"0 0 10 10\r\n", "has no point or no triangle section"},
  };
  for (const Case& c : cases) {
    CQzSimCom s;
    std::string error;
    EXPECT_FALSE(s.Open(Write("bad.tin", c.text), &error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
  CQzSimCom s;
  std::string error;
  EXPECT_FALSE(s.Open(Path("no-such.tin"), &error));
  EXPECT_EQ(error, "cannot be read");
  ASSERT_TRUE(s.Open(Write("unbounded.tin", "0 0 10 10\r\n@\r\n" + points + "@\r\n1 1 2 3 inf nan inf\r\n")));
  EXPECT_TRUE(std::isinf(s.GetTriangleMap().Find(1)->getRadius()));

  std::vector<qz::GroundPoint> list;
  EXPECT_FALSE(qz::ReadPointList(Write("nan.xyz", "0 0 1\n10 0 2\nnan 5 3\n"), list, &error));
  EXPECT_EQ(error, "line 3 is not three numbers");
  EXPECT_FALSE(qz::ReadPointList(Write("inf.xyz", "0 0 1\n5 inf 3\n"), list, &error));
  EXPECT_EQ(error, "line 2 is not three numbers");
}

TEST_F(TinFileTest, ExportWritesTheSurveyPointsAndImportReadsThemBackInsideTheBox) {
  CQzSimCom s;
  s.SetBoundryRect(CDRect(0, 0, 100, 50), 0, 0);
  s.New();
  s.AddPoint(10.125, 20, 1);
  s.AddPoint(30, 40.5, 2);
  s.AddPoint(70, 5, 300000.25);
  ASSERT_TRUE(s.Export(Path("p.xyz")));
  EXPECT_EQ(Read(Path("p.xyz")), "10.125 20 1\r\n30 40.5 2\r\n70 5 300000.25\r\n");

  CQzSimCom t;
  t.NewForImport(100, 50);
  // On the box's edge (x = 0) and outside it: skipped; a repeated position: one point.
  std::string list = Write("q.xyz", "0 10 1\n-1 10 1\n" + Read(Path("p.xyz")) + "\n30 40.5 9\n");
  t.SetChanged(false);
  ASSERT_TRUE(t.Import(list));
  EXPECT_TRUE(t.GetChanged());
  EXPECT_EQ(t.GetPointMap().size(), 7u);
  EXPECT_EQ(t.GetPointMap().Find(7)->getZ(), 300000.25);

  const CQzSimCom before = t;
  EXPECT_FALSE(t.Import(Write("bad.xyz", "1 2 3\n4 5\n")));
  EXPECT_FALSE(t.Import(Path("missing.xyz")));
  EXPECT_TRUE(SameMaps(t, before));

  std::vector<qz::GroundPoint> points;
  std::string error;
  EXPECT_FALSE(qz::ReadPointList(Write("bad2.xyz", "1 2 3\n1 2 x\n"), points, &error));
  EXPECT_NE(error.find("line 2"), std::string::npos);
  EXPECT_TRUE(points.empty());
}

TEST_F(TinFileTest, UnwritablePathsReportFailure) {
  CQzSimCom s;
  EXPECT_FALSE(s.Save(m_dir + "/no-such-folder/a.tin"));
  EXPECT_FALSE(s.Export(m_dir + "/no-such-folder/a.xyz"));
}

}  // namespace
