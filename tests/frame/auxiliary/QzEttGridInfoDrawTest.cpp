// The grid in an off-screen view whose centre is not the origin: the lines,
// label circles and label texts of plan, XZ and YZ drawings read back
// through OpenGL feedback, the 3D drawing, lines without labels, the
// display lists and the view's grid, the stipple in pixels, the snap points
// of each view kind and the cross-point snap.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "frame/auxiliary/QzEttGridInfo.h"
#include "frame/manager/QzEttManage.h"
#include "support/CentredView.h"
#include "support/LineFeedback.h"

namespace {

using qztest::CentredView;
using qztest::FedLine;

struct Seg {
  CVector a, b;
};

bool Near(const CVector& a, const CVector& b, double tol = 1e-3) { return (a - b).GetLength() < tol; }

bool SameColour(const GLfloat* rgba, const CVector& c) {
  return std::abs(rgba[0] - c.x) < 2e-3 && std::abs(rgba[1] - c.y) < 2e-3 && std::abs(rgba[2] - c.z) < 2e-3;
}

class GridViewTest : public testing::Test, public CentredView {
 protected:
  const CVector kWhite{1, 1, 1};
  const CVector kRed{1, 0, 0};

  void SetUp() override {
    m.SetOption(0, qz::OPTION_LIGHTING);  // the vector text leaves lighting alone
    glDisable(GL_LIGHTING);
    glColor3f(1, 1, 1);
  }

  // A grid with its origin at display point (x, y), its X axis along
  // (ax, ay), added to the model and generated.
  CQzEttGridInfo* Grid(double x, double y, double ax, double ay, const char* spacingX, const char* spacingY,
                       const char* levels) {
    auto* g = new CQzEttGridInfo(&m);
    const CVector o = M(x, y);
    g->m_ptOrigin = CDPoint(o.x, o.y);
    g->m_ptXDirPos = CDPoint(o.x + ax, o.y + ay);
    g->m_strSpacingX = spacingX;
    g->m_strSpacingY = spacingY;
    g->m_strLevel = levels;
    g->GenerateGridPoint();
    m.AddEtt(g, 0, 0);
    return g;
  }
  // The small turned grid: origin (20, 15), X along (0.6, 0.8), X lines at
  // 0 and 10, Y lines at 0 and 8, levels 0 and 2, labels A, B and 1, 2.
  CQzEttGridInfo* TurnedGrid() {
    CQzEttGridInfo* g = Grid(20, 15, 3, 4, "0 10000", "0 8000", "0 2000");
    g->m_strLabelX = "A,B";
    g->m_strLabelY = "1,2";
    g->m_strLabelZ = "E0,E2";
    g->GenerateGridPoint();
    return g;
  }
  // The current view: its kind, side, index, section and grid; a band wide
  // enough for any grid here.
  void View(int kind, int side, int index, const CQzEttGridInfo* grid, double section = 0.0) {
    QZ_3DVIEW_OPTION& r = m.m_View[0];
    r.m_nDepthState = kind;
    r.m_nDepthMode = side;
    r.m_nDepthParam1 = index;
    r.m_nDepthParam2 = grid != nullptr ? static_cast<int>(grid->m_nHandle) : 0;
    r.m_dDepth1 = section;
    r.m_dDepth2 = 1000;
    r.m_dDepth3 = 1000;
  }
  // What the grid draws at once (the model drawing directly), from white.
  std::vector<FedLine> Draw(CQzEttGridInfo* grid) {
    m.SetOption(1, qz::OPTION_IMMEDIATE_DRAWING);
    glColor3f(1, 1, 1);
    std::vector<FedLine> fed =
        qztest::LineFeedback([&] { grid->ExcuteCallList(CALL_LIST_FACE, 0, 0); }, size_t{1} << 22);
    m.SetOption(0, qz::OPTION_IMMEDIATE_DRAWING);
    return fed;
  }
  // Display points (model point minus the view's centre) of the segments
  // fed in one colour.
  static std::vector<Seg> InColour(const std::vector<FedLine>& fed, const CVector& colour) {
    std::vector<Seg> out;
    for (const FedLine& f : fed) {
      if (!SameColour(f.rgba, colour)) continue;
      out.push_back({CVector(f.a.x, f.a.y, DisplayZ(f.a.z)), CVector(f.b.x, f.b.y, DisplayZ(f.b.z))});
    }
    return out;
  }
  // Display point of a model point.
  static CVector D(const CVector& model) { return model - Centre(); }

  // The segments are exactly the expected ones (either way round).
  static void ExpectSegments(const std::vector<Seg>& got, const std::vector<Seg>& want, const char* what) {
    ASSERT_EQ(got.size(), want.size()) << what;
    for (const Seg& w : want) {
      const bool found = std::any_of(got.begin(), got.end(), [&](const Seg& g) {
        return (Near(g.a, w.a) && Near(g.b, w.b)) || (Near(g.a, w.b) && Near(g.b, w.a));
      });
      EXPECT_TRUE(found) << what << ": " << w.a.x << " " << w.a.y << " " << w.a.z << " to " << w.b.x << " " << w.b.y
                         << " " << w.b.z;
    }
  }
  // Every circle vertex lies at the radius from one of the centres, and
  // every centre has a whole circle around it (its two points along the
  // in-plane direction among them).
  static void ExpectCircles(const std::vector<Seg>& got, const std::vector<CVector>& centres, double r,
                            const CVector& along, const char* what) {
    for (const Seg& s : got) {
      for (const CVector& p : {s.a, s.b}) {
        const bool onOne = std::any_of(centres.begin(), centres.end(), [&](const CVector& c) {
          return std::abs((p - c).GetLength() - r) < 1e-3;
        });
        EXPECT_TRUE(onOne) << what << ": stray circle vertex " << p.x << " " << p.y << " " << p.z;
      }
    }
    for (const CVector& c : centres) {
      int around = 0;
      CVector sum;
      bool first = false, second = false;
      for (const Seg& s : got) {
        for (const CVector& p : {s.a, s.b}) {
          if (std::abs((p - c).GetLength() - r) >= 1e-3) continue;
          ++around;
          sum = sum + p;
          first = first || Near(p, c - along * r);
          second = second || Near(p, c + along * r);
        }
      }
      ASSERT_GE(around, 16) << what << ": no circle at " << c.x << " " << c.y << " " << c.z;
      EXPECT_TRUE(first && second) << what << ": circle at " << c.x << " " << c.y << " " << c.z;
      // Both halves: the vertices of a whole circle average to its centre.
      EXPECT_TRUE(Near(sum / around, c, 0.02)) << what << ": half a circle at " << c.x << " " << c.y << " " << c.z;
    }
  }
  // Every text vertex lies within reach of one of the anchors, and every
  // anchor has text.
  static void ExpectTextAt(const std::vector<Seg>& got, const std::vector<CVector>& anchors, double reach,
                           const char* what) {
    for (const Seg& s : got) {
      const bool nearOne = std::any_of(anchors.begin(), anchors.end(),
                                       [&](const CVector& c) { return (s.a - c).GetLength() < reach; });
      EXPECT_TRUE(nearOne) << what << ": stray text at " << s.a.x << " " << s.a.y << " " << s.a.z;
    }
    for (const CVector& c : anchors) {
      const bool has = std::any_of(got.begin(), got.end(), [&](const Seg& s) { return (s.a - c).GetLength() < reach; });
      EXPECT_TRUE(has) << what << ": no text at " << c.x << " " << c.y << " " << c.z;
    }
  }
  void LoadFonts() {
    ASSERT_EQ(m.LoadFont("Romans.shx", "Ghs.shx"), 1) << "the default fonts beside the test program";
  }
};

TEST_F(GridViewTest, PlanLinesCirclesAndLabels) {
  LoadFonts();
  CQzEttGridInfo* g = TurnedGrid();
  View(0, 0, 1, g);  // level 1: raised by 2
  const std::vector<FedLine> fed = Draw(g);
  const CVector dx(0.6, 0.8, 0), dy(-0.8, 0.6, 0), up(0, 0, 2);
  const double e = 2.0, r = 0.3;
  auto xs = [&](int i) { return D(g->m_arrXLineStart.GetAt(i)); };
  auto xe = [&](int i) { return D(g->m_arrXLineEnd.GetAt(i)); };
  auto ys = [&](int j) { return D(g->m_arrYLineStart.GetAt(j)); };
  auto ye = [&](int j) { return D(g->m_arrYLineEnd.GetAt(j)); };
  ASSERT_TRUE(Near(xs(0), CVector(20, 15, 0))) << "generated about the view's centre";

  ExpectSegments(InColour(fed, kWhite),
                 {{CVector(21.6, 13.8, 2), CVector(12, 21, 2)},
                  {CVector(27.6, 21.8, 2), CVector(18, 29, 2)},
                  {CVector(18.8, 13.4, 2), CVector(27.2, 24.6, 2)},
                  {CVector(12.4, 18.2, 2), CVector(20.8, 29.4, 2)}},
                 "lines past the outer lines, in the current colour");

  std::vector<CVector> xCentres, yCentres;
  for (int i = 0; i < 2; ++i) {
    xCentres.push_back(xs(i) - dy * (e + r) + up);
    xCentres.push_back(xe(i) + dy * (e + r) + up);
    yCentres.push_back(ye(i) + dx * (e + r) + up);
    yCentres.push_back(ys(i) - dx * (e + r) + up);
  }
  std::vector<CVector> all = xCentres;
  all.insert(all.end(), yCentres.begin(), yCentres.end());
  ExpectCircles(InColour(fed, g->GetDrawColor()), all, r, dx, "plan circles in the draw colour");
  ExpectTextAt(InColour(fed, g->m_vecLabelColor1), xCentres, 1.2 * r, "X labels");
  ExpectTextAt(InColour(fed, g->m_vecLabelColor2), yCentres, 1.2 * r, "Y labels");

  std::vector<CVector> crossings;
  for (int j = 0; j < 2; ++j) {
    for (int i = 0; i < 2; ++i) crossings.push_back(xs(i) + dy * (ys(j) - ys(0)).GetLength() + up + dy * 0.1);
  }
  ExpectTextAt(InColour(fed, kRed), crossings, 0.25, "crossing labels");
  EXPECT_EQ(g->m_bDrawn3D, 0);
}

TEST_F(GridViewTest, ElevationsStandOnTheirLine) {
  LoadFonts();
  CQzEttGridInfo* g = TurnedGrid();
  const CVector dx(0.6, 0.8, 0), dy(-0.8, 0.6, 0), dz(0, 0, 1);
  const double e = 2.0, r = 0.3, height = 2.0;
  auto xs = [&](int i) { return D(g->m_arrXLineStart.GetAt(i)); };
  auto xe = [&](int i) { return D(g->m_arrXLineEnd.GetAt(i)); };
  auto ys = [&](int j) { return D(g->m_arrYLineStart.GetAt(j)); };
  auto ye = [&](int j) { return D(g->m_arrYLineEnd.GetAt(j)); };

  // XZ across Y line 1, 8 m along the Y axis.
  View(1, 0, 1, g);
  std::vector<FedLine> fed = Draw(g);
  const CVector t = dy * 8.0;
  std::vector<Seg> lines;
  std::vector<CVector> upright, level;
  for (int i = 0; i < 2; ++i) {
    lines.push_back({xs(i) + t - dz * e, xs(i) + t + dz * (height + e)});
    upright.push_back(xs(i) + t - dz * (r + e));
    upright.push_back(xs(i) + t + dz * (height + r + e));
  }
  for (int k = 0; k < 2; ++k) {
    lines.push_back({ys(1) + dz * (2.0 * k) - dx * e, ye(1) + dz * (2.0 * k) + dx * e});
    level.push_back(ys(1) + dz * (2.0 * k) - dx * (r + e));
    level.push_back(ye(1) + dz * (2.0 * k) + dx * (r + e));
  }
  ExpectSegments(InColour(fed, kWhite), lines, "XZ lines");
  std::vector<CVector> all = upright;
  all.insert(all.end(), level.begin(), level.end());
  ExpectCircles(InColour(fed, g->GetDrawColor()), all, r, dx, "XZ circles");
  ExpectTextAt(InColour(fed, g->m_vecLabelColor1), upright, 1.2 * r, "XZ line labels");
  ExpectTextAt(InColour(fed, g->m_vecLabelColor2), level, 1.2 * r, "XZ level labels");
  EXPECT_TRUE(InColour(fed, kRed).empty()) << "no crossing labels in elevations";

  // YZ across X line 1, 10 m along the X axis.
  View(1, 1, 1, g);
  fed = Draw(g);
  const CVector s = dx * 10.0;
  lines.clear();
  upright.clear();
  level.clear();
  for (int j = 0; j < 2; ++j) {
    lines.push_back({ys(j) + s - dz * e, ys(j) + s + dz * (height + e)});
    upright.push_back(ys(j) + s - dz * (r + e));
    upright.push_back(ys(j) + s + dz * (height + r + e));
  }
  for (int k = 0; k < 2; ++k) {
    lines.push_back({xs(1) + dz * (2.0 * k) - dy * e, xe(1) + dz * (2.0 * k) + dy * e});
    level.push_back(xs(1) + dz * (2.0 * k) - dy * (r + e));
    level.push_back(xe(1) + dz * (2.0 * k) + dy * (r + e));
  }
  ExpectSegments(InColour(fed, kWhite), lines, "YZ lines");
  all = upright;
  all.insert(all.end(), level.begin(), level.end());
  ExpectCircles(InColour(fed, g->GetDrawColor()), all, r, dy, "YZ circles");
  ExpectTextAt(InColour(fed, g->m_vecLabelColor1), upright, 1.2 * r, "YZ line labels");
  ExpectTextAt(InColour(fed, g->m_vecLabelColor2), level, 1.2 * r, "YZ level labels");
}

TEST_F(GridViewTest, The3DViewDrawsThePlanAtTheBaseLevel) {
  LoadFonts();
  CQzEttGridInfo* g = Grid(20, 15, 1, 0, "0 10000", "0 8000", "1000 3000");
  View(2, 0, 1, g);
  const std::vector<FedLine> fed = Draw(g);
  EXPECT_EQ(g->m_bDrawn3D, 1);
  const std::vector<Seg> lines = InColour(fed, kWhite);
  ASSERT_EQ(lines.size(), 4u);
  for (const Seg& l : lines) EXPECT_NEAR(l.a.z, 1.0, 1e-3) << "at the base level, not level 1";
  const std::vector<Seg> crossing = InColour(fed, kRed);
  ASSERT_FALSE(crossing.empty()) << "with crossing labels";
  for (const Seg& l : crossing) EXPECT_NEAR(l.a.z, 1.0, 1e-3);
  ASSERT_EQ(g->m_arrCrossPoint.GetSize(), 25);
  for (INT_PTR i = 0; i < g->m_arrCrossPoint.GetSize(); ++i) EXPECT_EQ(g->m_arrCrossPoint.GetAt(i).z, 1.0);
}

TEST_F(GridViewTest, LinesBeyondTheLabelsGetNoCirclesOrCrossingLabels) {
  LoadFonts();
  CQzEttGridInfo* g = Grid(5, 20, 1, 0, "0 59@1000", "0 5000", "0");
  ASSERT_EQ(g->m_arrXLineStart.GetSize(), 60);
  ASSERT_EQ(g->m_arrLabel[0].GetSize(), 52);
  View(0, 0, 0, g);
  const std::vector<FedLine> fed = Draw(g);
  ASSERT_FALSE(fed.empty());
  const std::vector<Seg> circles = InColour(fed, g->GetDrawColor());
  const std::vector<Seg> red = InColour(fed, kRed);
  const double e = 2.0, r = 0.3;
  for (int i = 0; i < 60; ++i) {
    const CVector below = D(g->m_arrXLineStart.GetAt(i)) - CVector(0, e + r, 0);
    const bool circled = std::any_of(circles.begin(), circles.end(),
                                     [&](const Seg& s) { return (s.a - below).GetLength() < r + 0.05; });
    EXPECT_EQ(circled, i < 52) << "line " << i;
    const CVector label = D(g->m_arrXLineStart.GetAt(i)) + CVector(0, 0.1, 0);
    const bool labelled =
        std::any_of(red.begin(), red.end(), [&](const Seg& s) { return (s.a - label).GetLength() < 0.3; });
    EXPECT_EQ(labelled, i < 52) << "line " << i;
  }
}

TEST_F(GridViewTest, NoIndexDrawsNothingButSnapsAtTheSection) {
  CQzEttGridInfo* g = TurnedGrid();
  View(0, 0, -1, g, 0.75);
  EXPECT_TRUE(Draw(g).empty());
  ASSERT_EQ(g->m_arrCrossPoint.GetSize(), 25) << "5 X by 5 Y snap lines";
  for (INT_PTR i = 0; i < 25; ++i) EXPECT_EQ(g->m_arrCrossPoint.GetAt(i).z, 0.75);

  // Plan at level 1: crossings at its height.
  View(0, 0, 1, g);
  Draw(g);
  ASSERT_EQ(g->m_arrCrossPoint.GetSize(), 25);
  EXPECT_TRUE(Near(g->m_arrCrossPoint.GetAt(0), g->m_arrXLineStart.GetAt(0) + CVector(0, 0, 2), 1e-9));

  // Indexes the grid has no level or line for: nothing, and no snaps.
  struct Bad {
    int kind, side, index;
  } bad[] = {{0, 0, 2}, {0, 0, -2}, {1, 0, 2}, {1, 1, 5}, {1, 1, -3}};
  for (const Bad& b : bad) {
    View(b.kind, b.side, b.index, g);
    EXPECT_TRUE(Draw(g).empty()) << b.kind << " " << b.side << " " << b.index;
    EXPECT_EQ(g->m_arrCrossPoint.GetSize(), 0) << b.kind << " " << b.side << " " << b.index;
  }
}

TEST_F(GridViewTest, SnapLinesGridFirstThenQuarters) {
  CQzEttGridInfo* g = Grid(10, 10, 1, 0, "0 2@5000", "0 4000", "0 3000");
  // An XZ elevation without index: the X start copy at every level.
  View(1, 0, -1, g);
  Draw(g);
  const double order[] = {0, 5, 10, 1.25, 2.5, 3.75, 6.25, 7.5, 8.75};
  ASSERT_EQ(g->m_arrCrossPoint.GetSize(), 18);
  for (int i = 0; i < 9; ++i) {
    for (int k = 0; k < 2; ++k) {
      const CVector p = g->m_arrCrossPoint.GetAt(2 * i + k);
      EXPECT_NEAR(p.x - M(10, 10).x, order[i], 1e-12) << i;
      EXPECT_EQ(p.z, 3.0 * k);
    }
  }
  // Across Y line 1: moved 4 m along the Y axis.
  View(1, 0, 1, g);
  Draw(g);
  EXPECT_NEAR(g->m_arrCrossPoint.GetAt(0).y - M(10, 10).y, 4.0, 1e-12);
  // YZ: the Y start copy (2 lines and 3 quarter lines) at every level,
  // moved along X; side 2 is drawn as YZ but has no snaps.
  View(1, 1, 2, g);
  Draw(g);
  ASSERT_EQ(g->m_arrCrossPoint.GetSize(), 10);
  EXPECT_NEAR(g->m_arrCrossPoint.GetAt(2).y - M(10, 10).y, 4.0, 1e-12) << "Y line 1 at level 0";
  EXPECT_NEAR(g->m_arrCrossPoint.GetAt(4).y - M(10, 10).y, 1.0, 1e-12) << "the first quarter line";
  EXPECT_NEAR(g->m_arrCrossPoint.GetAt(4).x - M(10, 10).x, 10.0, 1e-12);
  EXPECT_EQ(g->m_arrCrossPoint.GetAt(5).z, 3.0);
  View(1, 2, 1, g);
  EXPECT_FALSE(Draw(g).empty());
  EXPECT_EQ(g->m_arrCrossPoint.GetSize(), 0);
}

TEST_F(GridViewTest, CrossPointSnapNearestOnScreen) {
  CQzEttGridInfo* g = Grid(10, 10, 1, 0, "0", "0", "0");
  CVector out(7, 7, 7);
  int first = 1;
  EXPECT_EQ(g->GetOsnapCrossPoint(nullptr, Pick(30, 20), out, first), FALSE) << "no cross points";
  EXPECT_TRUE(out == CVector(7, 7, 7));
  EXPECT_EQ(first, 1);

  struct Case {
    std::vector<CVector> points;  // display points
    CVector want;
  } cases[] = {
      {{{10, 10, 0}, {30, 20, 1}, {50, 40, 0}}, {30, 20, 1}},
      // Two points on one pixel: the earlier stays.
      {{{50, 40, 0}, {30.2, 20.1, 0}, {30, 20, 0}}, {30.2, 20.1, 0}},
      {{{50, 40, 0}, {30, 20, 0}, {30.2, 20.1, 0}}, {30, 20, 0}},
  };
  for (const Case& c : cases) {
    g->m_arrCrossPoint.RemoveAll();
    for (const CVector& p : c.points) g->m_arrCrossPoint.Add(p + Centre());
    CVector result;
    int flag = 1;
    EXPECT_EQ(g->GetOsnapCrossPoint(nullptr, Pick(31, 21), result, flag), TRUE);
    EXPECT_EQ(flag, 0);
    EXPECT_TRUE(Near(result, c.want, 1e-9)) << result.x << " " << result.y << " " << result.z;
  }
  // A result already nearer than any cross point stays.
  CVector kept(31, 21, 0);
  int flag = 0;
  EXPECT_EQ(g->GetOsnapCrossPoint(nullptr, Pick(31, 21), kept, flag), FALSE);
  EXPECT_TRUE(kept == CVector(31, 21, 0));
}

TEST_F(GridViewTest, ListsAndTheViewsGrid) {
  CQzEttGridInfo* g = TurnedGrid();
  CQzEttGridInfo* other = TurnedGrid();
  View(0, 0, 1, g);
  // Compiled once; the view calls the list.
  EXPECT_TRUE(qztest::LineFeedback([&] { EXPECT_EQ(g->ExcuteCallList(CALL_LIST_FACE, 0, 0), TRUE); }).empty());
  const LONG face = g->m_nCallList[0][0];
  ASSERT_NE(face, -1);
  EXPECT_EQ(g->ExcuteCallList(CALL_LIST_FACE, 0, 0), TRUE);
  EXPECT_EQ(g->m_nCallList[0][0], face) << "built once";
  const std::vector<FedLine> listed = qztest::LineFeedback([&] { glCallList(static_cast<GLuint>(face)); });
  EXPECT_EQ(InColour(listed, kWhite).size(), 4u);

  // The plan view names g: the other grid is not shown.
  EXPECT_EQ(other->ExcuteCallList(CALL_LIST_FACE, 0, 0), FALSE);
  EXPECT_EQ(other->m_nCallList[0][0], -1);
  View(2, 0, 0, g);
  EXPECT_EQ(other->ExcuteCallList(CALL_LIST_FACE, 0, 0), TRUE) << "a 3D view shows every grid";

  // Drawing directly: no type-0 list, every call draws; the type-1 list is
  // still built, once, and draws nothing at the call.
  View(0, 0, 1, g);
  g->DeleteCallList(0);
  ASSERT_EQ(g->m_nCallList[0][0], -1);
  m.SetOption(1, qz::OPTION_IMMEDIATE_DRAWING);
  for (int call = 0; call < 2; ++call) {
    glColor3f(1, 1, 1);
    const std::vector<FedLine> fed = qztest::LineFeedback([&] { g->ExcuteCallList(CALL_LIST_FACE, 0, 0); });
    EXPECT_EQ(InColour(fed, kWhite).size(), 4u) << call;
    EXPECT_EQ(g->m_nCallList[0][0], -1);
  }
  EXPECT_TRUE(qztest::LineFeedback([&] { EXPECT_EQ(g->ExcuteCallList(CALL_LIST_LINE, 0, 0), TRUE); }).empty());
  const LONG line = g->m_nCallList[0][1];
  ASSERT_NE(line, -1);
  g->ExcuteCallList(CALL_LIST_LINE, 0, 0);
  EXPECT_EQ(g->m_nCallList[0][1], line);
  EXPECT_EQ(g->ExcuteCallList(static_cast<CALL_LIST_TYPE>(2), 0, 0), TRUE) << "other types draw nothing";
  m.SetOption(0, qz::OPTION_IMMEDIATE_DRAWING);
}

// A long Y line across the window's row 30: 8 pixels off and 8 on from its
// start (pattern 0xF0F0 from its low bit at factor 2); the stipple set
// before comes back.
TEST_F(GridViewTest, StippleInPixels) {
  CQzEttGridInfo* g = Grid(10.5, 30.5, 1, 0, "90000", "0", "0");
  g->m_strLabelX = g->m_strLabelY = "";
  g->m_dExtension = 5;
  g->GenerateGridPoint();
  View(0, 0, 0, g);
  glDisable(GL_DEPTH_TEST);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glLineStipple(3, 0x1234);
  glDisable(GL_LINE_STIPPLE);
  glLineWidth(4);
  ASSERT_EQ(g->ExcuteCallList(CALL_LIST_FACE, 0, 0), TRUE);
  glCallList(static_cast<GLuint>(g->m_nCallList[0][0]));
  glFinish();
  GLint pattern = 0, factor = 0;
  GLfloat width = 0;
  glGetIntegerv(GL_LINE_STIPPLE_PATTERN, &pattern);
  glGetIntegerv(GL_LINE_STIPPLE_REPEAT, &factor);
  glGetFloatv(GL_LINE_WIDTH, &width);
  EXPECT_EQ(pattern, 0x1234);
  EXPECT_EQ(factor, 3);
  EXPECT_EQ(width, 4.0f);
  EXPECT_FALSE(glIsEnabled(GL_LINE_STIPPLE));

  std::vector<int> lit;
  for (int x = 0; x < kWidth; ++x) lit.push_back(qztest::GlWindow::ReadPixel(x, 30) != 0 ? 1 : 0);
  EXPECT_EQ(qztest::GlWindow::ReadPixel(40, 32), 0u) << "one pixel wide";
  int x0 = 0;
  while (x0 < kWidth && lit[static_cast<size_t>(x0)] == 0) ++x0;
  // The line starts at 5.5: its first 8 pixels are off.
  ASSERT_GE(x0, 13);
  ASSERT_LE(x0, 14);
  for (int i = 0; x0 + i < kWidth; ++i) EXPECT_EQ(lit[static_cast<size_t>(x0 + i)], (i / 8) % 2 == 0 ? 1 : 0) << x0 + i;
  glEnable(GL_DEPTH_TEST);
}

}  // namespace
