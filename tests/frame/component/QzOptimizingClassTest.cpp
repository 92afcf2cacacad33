// Member classification on small frames written as text tables, the bulk
// passes with their progress reports, and the orderings along a direction.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "frame/auxiliary/QzEttGridInfo.h"
#include "frame/auxiliary/QzEttJoint.h"
#include "frame/component/QzEttComponent.h"
#include "frame/component/QzOptimizing.h"
#include "frame/manager/QzEttManage.h"
#include "frame/manager/QzProgressBar.h"
#include "frame/member/QzEttElement.h"
#include "platform/afx/MapEntries.h"
#include "platform/afx/WinApp.h"
#include "platform/afx/Wnd.h"
#include "support/ProgressRecorder.h"

namespace {

// Builds a model from lines:
//   N <number> x y z [R]          a node, R: a fixed support
//   M <number> <node> <node>      a member between two nodes
//   F <number> x y z x y z        a member without joints
void Build(CQzEttManage& m, const char* table) {
  std::istringstream in(table);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream f(line);
    std::string kind;
    LONG number = 0;
    // Blank lines and lines without a number are skipped.
    if (!(f >> kind >> number)) continue;
    if (kind == "N") {
      double x, y, z;
      std::string flag;
      // The support mark is optional. When it is absent the read fails and the flag stays empty,
      // which does no harm because each line has its own stream.
      f >> x >> y >> z >> flag;
      auto* j = new CQzEttJoint(number, CVector(x, y, z));
      if (flag == "R") j->SetSupportType(1, "");
      m.AddEtt(j, 0, 0);
    } else if (kind == "M") {
      LONG a, b;
      f >> a >> b;
      // Nodes are looked up by number at this moment, so a table has to list its N lines before
      // the M lines that use them.
      m.AddEtt(new CQzEttElement(number, m.GetJoint(a), m.GetJoint(b)), 0, 0);
    } else if (kind == "F") {
      double v[6];
      for (double& d : v) f >> d;
      m.AddEtt(new CQzEttElement(number, CVector(v[0], v[1], v[2]), CVector(v[3], v[4], v[5])), 0, 0);
    }
  }
}

// The codes after SetElementTypeTotal, by member number.
std::map<LONG, LONG> Classify(const char* table) {
  // Each table is classified in a fresh model. The result is ordered by member number, so
  // comparing it does not depend on the order of the handle map, and a missing or surplus member
  // fails the comparison too.
  CQzEttManage m(0, 0);
  Build(m, table);
  m.m_pOptimizing->SetElementTypeTotal();
  std::map<LONG, LONG> codes;
  for (auto [key, value] : qz::Entries(m.m_mapEttType[ENT_ELEMENT]))
    codes[static_cast<CQzEttElement*>(value)->m_nIndex] = static_cast<CQzEttElement*>(value)->GetShapeType();
  return codes;
}

enum { U = 0, COL = 1, POST = 2, GIR = 3, CANT = 4, BEAM = 5, VBR = 6, HBR = 7 };

TEST(OptimizingClass, FramesAsTables) {
  // End points at distance 1 from the origin, at 5 and 5.01 degrees in plan, lie on and just
  // beyond the limit for a level member. They are printed with 17 significant digits so that
  // reading the text gives back the same doubles; fewer digits could push the first case over the
  // limit.
  const double c5 = std::cos(5.0 * std::acos(-1.0) / 180.0), s5 = std::sin(5.0 * std::acos(-1.0) / 180.0);
  const double c501 = std::cos(5.01 * std::acos(-1.0) / 180.0), s501 = std::sin(5.01 * std::acos(-1.0) / 180.0);
  char angles[256];
  std::snprintf(angles, sizeof angles, "F 1 0 0 0 %.17g %.17g 0\nF 2 0 0 0 %.17g %.17g 0\n", c5, s5, c501, s501);
  // In the case of the vertical component the members have length 1 to within rounding (0.99995
  // squared plus 0.01 squared is about 1), so the z difference is the direction's z component. In
  // the cantilever tables the posts at x = -3 have no support below them; the one rising from z =
  // 3 to 5 turns its member into a beam, while the one hanging down to z = 1 does not.
  struct Case {
    const char* what;
    std::string table;
    std::map<LONG, LONG> codes;
  } cases[] = {
      {"an upper storey over a support is a column",
       "N 1 0 0 0 R\nN 2 0 0 3\nN 3 0 0 6\nM 1 1 2\nM 2 2 3", {{1, COL}, {2, COL}}},
      {"over a free lowest node: posts", "N 1 0 0 0\nN 2 0 0 3\nN 3 0 0 6\nM 1 1 2\nM 2 2 3", {{1, POST}, {2, POST}}},
      {"the lowest node decides, not the member's own",
       "N 1 0 0 -2\nN 2 0 0 0 R\nN 3 0 0 3\nM 1 2 3", {{1, POST}}},
      {"a vertical member without joints", "F 1 0 0 0 0 0 3", {{1, COL}}},
      {"a support at 1e9 is never found", "N 1 0 0 1e9 R\nN 2 0 0 1.000000003e9\nM 1 1 2", {{1, POST}}},
      {"plan angle 5 degrees is level, 5.01 a horizontal brace", angles, {{1, BEAM}, {2, HBR}}},
      {"vertical component 0.01 is level, 0.0101 a vertical brace",
       "F 1 0 0 0 0.99995 0 0.01\nF 2 0 0 0 0.99994899 0 0.0101", {{1, BEAM}, {2, VBR}}},
      {"a girder between columns that continue above",
       "N 1 0 0 0 R\nN 2 0 0 6\nN 3 6 0 0 R\nN 4 6 0 6\nN 5 0 0 3\nN 6 6 0 3\nM 1 1 2\nM 2 3 4\nM 3 5 6",
       {{1, COL}, {2, COL}, {3, GIR}}},
      {"one end on a column: a cantilever; a post above its free joint makes a beam",
       "N 1 0 0 0 R\nN 2 0 0 6\nN 3 0 0 3\nN 4 -3 0 3\nN 5 -3 0 5\nN 6 0 5 3\nN 7 -3 5 3\nN 8 -3 5 1\n"
       "M 1 1 2\nM 2 3 4\nM 3 4 5\nM 4 6 7\nM 5 7 8",
       {{1, COL}, {2, BEAM}, {3, POST}, {4, BEAM}, {5, POST}}},
      {"a hanging post leaves the cantilever",
       "N 1 0 0 0 R\nN 2 0 0 6\nN 3 0 0 3\nN 4 -3 0 3\nN 5 -3 0 1\nM 1 1 2\nM 2 3 4\nM 3 4 5",
       {{1, COL}, {2, CANT}, {3, POST}}},
      {"inclined in plan and upwards", "F 1 0 0 0 1 1 1", {{1, VBR}}},
  };
  for (const Case& c : cases) EXPECT_EQ(Classify(c.table.c_str()), c.codes) << c.what;
}

TEST(OptimizingClass, ComponentMembersAndLookups) {
  CQzEttManage m(0, 0);
  Build(m, "N 1 0 0 0 R\nN 2 0 0 3\nN 3 4 0 3\nM 1 1 2\nM 2 2 3");
  CQzOptimizing& o = *m.m_pOptimizing;
  auto* component = new CQzEttComponent(&m);
  m.AddEtt(component, 0, 0);
  CQzEttElement* part = m.GetElement(2);
  // The parent handle is set directly and the component's child list stays empty, so it is this
  // handle that keeps the member from being classified.
  part->m_nParent = component->m_nHandle;
  part->m_nShapeType = HBR;
  o.SetElementType(part);
  EXPECT_EQ(part->GetShapeType(), HBR) << "a component's member keeps its code";
  o.SetElementTypeTotal();
  EXPECT_EQ(part->GetShapeType(), U) << "the bulk pass resets it first";
  EXPECT_EQ(m.GetElement(1)->GetShapeType(), COL);

  // The column stands at the plan origin. An offset of 0.009 still matches and 0.01 does not,
  // whereas the joint lookup below already fails at 0.001.
  EXPECT_TRUE(o.IsColumnPos(CDPoint(0.009, 0)));
  EXPECT_FALSE(o.IsColumnPos(CDPoint(0.01, 0)));
  // Nodes 1 and 2 share this plan position at heights 0 and 3, and the lower one is returned.
  EXPECT_EQ(o.GetJointLowerEL(CDPoint(0, 0)), m.GetJoint(1));
  EXPECT_EQ(o.GetJointLowerEL(CDPoint(0.001, 0)), nullptr) << "within the plant tolerance only";
  EXPECT_TRUE(o.IsPosInColumn(CVector(0, 0, 1.5)));
  EXPECT_FALSE(o.IsPosInColumn(CVector(0, 0, 3.011)));
  // The level member from (0, 0, 3) to (4, 0, 3) is declared a post by hand. With no height
  // difference between its ends, their order decides which is lower and which is upper.
  part->m_nShapeType = POST;
  EXPECT_TRUE(o.IsPostPosLower(CVector(0, 0, 3))) << "level: the start is the lower end";
  EXPECT_TRUE(o.IsPostPosUpper(CVector(4, 0, 3))) << "level: the end is the upper end";
  EXPECT_FALSE(o.IsPostPosUpper(CVector(0, 0, 3)));
  EXPECT_TRUE(o.IsPostPos(CVector(2, 0, 3)));
  EXPECT_TRUE(o.IsExistRestraint());
  CQzOptimizing::CJointArray columns;
  o.GetJointArrAtColumnPos(columns);
  EXPECT_EQ(columns.GetSize(), 2) << "the support and the node above it";
}

using Report = qztest::ProgressReport;
using RecordingWnd = qztest::ProgressRecordingWnd;

TEST(OptimizingClass, ProgressOfTheBulkPasses) {
  RecordingWnd main;
  CWinApp app;
  // The reports reach the recorder through the application's main window, so it has to be
  // installed before a pass runs.
  app.m_pMainWnd = &main;
  {
    CQzEttManage m(0, 0);
    // The level member is listed first and has the lower number. Member 6 leading the reports of
    // the full pass therefore shows that columns are handled first, not that creation or number
    // order is followed.
    Build(m, "N 1 0 0 0 R\nN 2 0 0 3\nN 3 4 0 3\nM 5 2 3\nM 6 1 2");
    auto* grid = new CQzEttGridInfo();
    m.AddEtt(grid, 0, 0);
    std::vector<CQzEttElement*> order;
    // The grid is selected but is no member. It counts in the total of 3 and yet produces no
    // report of its own.
    m.m_mapSelection.SetAt(grid, grid);
    for (LONG n : {5, 6}) m.m_mapSelection.SetAt(m.GetElement(n), m.GetElement(n));
    for (auto [key, value] : qz::Entries(m.m_mapSelection)) {
      if (value != grid) order.push_back(static_cast<CQzEttElement*>(value));
    }
    m.m_pOptimizing->SetElementTypeSelected();
    auto text = [](const char* format, int i, int total, LONG n) {
      CString t;
      t.Format(format, i, static_cast<double>(total), static_cast<int>(n));
      return std::string(static_cast<LPCTSTR>(t));
    };
    // The percentage is the share finished before the current member: 0 of 3 gives 0, and 1 of 3
    // gives 33 with the fraction dropped.
    EXPECT_EQ(main.got, (std::vector<Report>{{"Start set element type..", 0},
                                             {text("[%d/%.0lf] Set element %d ", 1, 3, order[0]->m_nIndex), 0},
                                             {text("[%d/%.0lf] Set element %d ", 2, 3, order[1]->m_nIndex), 33}}));
    EXPECT_EQ(main.got[1].text.back(), ' ') << "with the trailing blank";

    main.got.clear();
    m.m_pOptimizing->SetElementTypeTotal();
    // Texts are compared exactly, including the capital E that only the column's line has. With
    // two members the second report stands at 1 of 2, or 50.
    EXPECT_EQ(main.got, (std::vector<Report>{{"Start set element type..", 0},
                                             {"[1/2] Set Element 6", 0},
                                             {"[2/2] Set element 5", 50}}))
        << "the column first";
  }
  // The window is a local of this test, so the application lets go of it before both are
  // destroyed.
  app.m_pMainWnd = nullptr;
}

// ---------------------------------------------------------------------------
// Orderings

std::vector<LONG> Numbers(const std::vector<CQzEttElement*>& members) {
  std::vector<LONG> out;
  for (CQzEttElement* e : members) out.push_back(e->m_nIndex);
  return out;
}

TEST(OptimizingOrder, MembersPointsAndNodes) {
  CQzEttManage m(0, 0);
  CQzOptimizing& o = *m.m_pOptimizing;
  // The midpoints lie at x = 2.5, 0.5 and 1.5. Along +x the distances are taken from x = 0, giving
  // 2, 3, 1; along -x they are taken from x = 3, giving 1, 3, 2.
  CQzEttElement a(1, CVector(2, 0, 0), CVector(3, 0, 0));
  CQzEttElement b(2, CVector(0, 0, 0), CVector(1, 0, 0));
  CQzEttElement c(3, CVector(1, 0, 0), CVector(2, 0, 0));
  std::vector<CQzEttElement*> out = {&a};
  o.SortElementArrByDir({&a, &b, &c}, out, CVector(1, 0, 0));
  EXPECT_EQ(Numbers(out), (std::vector<LONG>{1, 2, 3, 1})) << "appended, by midpoint from A";
  // From the origin as well, but measured from the far end the order flips.
  out.clear();
  o.SortElementArrByDir({&a, &b, &c}, out, CVector(-1, 0, 0));
  EXPECT_EQ(Numbers(out), (std::vector<LONG>{1, 3, 2})) << "from B";
  // Members beside the x axis: only an exact direction takes an extreme point.
  CQzEttElement d(4, CVector(0, 5, 0), CVector(1, 5, 0));
  CQzEttElement e(5, CVector(9, 0, 0), CVector(10, 0, 0));
  out.clear();
  o.SortElementArrByDir({&e, &d}, out, CVector(0.7071, 0.7071, 0));
  EXPECT_EQ(Numbers(out), (std::vector<LONG>{4, 5})) << "from the origin: 5.02 before 9.5";

  // Members 5 and 3 along +X from the origin.
  CQzEttElement five(5, CVector(0, 0, 0), CVector(1, 0, 0));
  CQzEttElement three(3, CVector(1, 0, 0), CVector(2, 0, 0));
  out.clear();
  // The member with the lowest number has to come first. Member 3 lies at the greater x, so the
  // row runs from it towards member 5 and the returned direction is -x.
  EXPECT_EQ(o.SortElementArrFromMinIndex({&five, &three}, out), CVector(-1, 0, 0));
  EXPECT_EQ(Numbers(out), (std::vector<LONG>{3, 5}));
  CQzOptimizing::CElementArray empty, typedOut;
  // The two overloads differ on empty input: the typed array yields a zero vector, the std::vector
  // throws.
  EXPECT_EQ(o.SortElementArrFromMinIndex(empty, typedOut), CVector());
  std::vector<CQzEttElement*> none;
  EXPECT_THROW(o.SortElementArrFromMinIndex(none, out), std::out_of_range);

  CDPointArray points;
  for (CDPoint p : {CDPoint(1, 0), CDPoint(0, 0), CDPoint(0, 0)}) points.Add(p);
  o.SortPointArrByDir(points, CVector(1, 0, 0));
  ASSERT_EQ(points.GetSize(), 2) << "(0, 0) twice reduces to one";
  EXPECT_EQ(points.GetAt(0).x, 0.0);

  CQzEttJoint* n1 = new CQzEttJoint(1, CVector(5, 0, 0));
  CQzEttJoint* n2 = new CQzEttJoint(2, CVector(1, 0, 0));
  CQzEttJoint* n3 = new CQzEttJoint(3, CVector(0, 3, 0));
  for (CQzEttJoint* j : {n1, n2, n3}) m.AddEtt(j, 0, 0);
  CQzOptimizing::CJointArray nodes;
  for (CQzEttJoint* j : {n1, n3, n2, n1}) nodes.Add(j);
  // Distances from n2 are 0 for itself, about 3.16 for n3 and 4 for n1. Four entries go in and
  // three come out, because n1 was listed twice.
  o.SortJointArrByDir(nodes, n2, nullptr);
  ASSERT_EQ(nodes.GetSize(), 3);
  EXPECT_EQ(nodes.GetAt(0), n2);
  EXPECT_EQ(nodes.GetAt(1), n3);
  EXPECT_EQ(nodes.GetAt(2), n1);
  std::vector<CQzEttJoint*> single = {n1};
  EXPECT_TRUE(o.SortJointArrByDir(single, CVector(), CVector(1, 0, 0)).empty()) << "a single node gives no row";
}

}  // namespace
