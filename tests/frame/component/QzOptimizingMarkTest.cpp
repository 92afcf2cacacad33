// The optimiser's drawing mark data: plan marks by level, elevation and
// section marks by grid line, the members' mark texts, the queries they
// use, the joints of a range and the string utilities; the gathered forms
// against a plain walk on generated models.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "frame/auxiliary/QzEttGridInfo.h"
#include "frame/auxiliary/QzEttJoint.h"
#include "frame/component/QzOptimizing.h"
#include "frame/entity/QzDrawingMarkData.h"
#include "frame/entity/QzDrawingRange.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "platform/afx/MapEntries.h"

namespace {

// Ties members to the range under test: Model writes it to the range's m_nGroupID, and a member
// belongs when either its m_nMarkLevel1 or its m_nMarkLevel2 holds the same number.
constexpr int kRangeNumber = 7;

// A small model of one grid and one range. The range refers to its grid by handle, not by pointer,
// so a test can detach the grid by changing m_nGridHandle. The field m has to stay declared before
// range: the range is constructed from its address and must be destroyed before it.
struct Model {
  Model() : range(&m) {
    grid = new CQzEttGridInfo();
    m.AddEtt(grid, 0, 0);
    range.m_nGridHandle = grid->m_nHandle;
    range.m_nGroupID = kRangeNumber;
  }
  // Creates the next member, numbered from 1, and adds it to the manager. The three texts start as
  // "old", a value no label uses, so a test can tell a member that was passed over ("old") from
  // one marked with a line or level without a label ("").
  CQzEttElement* Member(CVector a, CVector b, bool inRange = true, bool inComponent = false) {
    auto* e = new CQzEttElement(++index, a, b);
    m.AddEtt(e, 0, 0);
    // Odd members carry the range number in the first field and even ones in the second, so both
    // ways of belonging get exercised. In the plan test, member 1 belongs through m_nMarkLevel1
    // and member 2 through m_nMarkLevel2.
    if (inRange) (index % 2 != 0 ? e->m_nMarkLevel1 : e->m_nMarkLevel2) = kRangeNumber;
    if (inComponent) e->m_nParent = 99999;
    e->m_sMarkPlan = e->m_sMarkElevation = e->m_sMarkSection = "old";
    return e;
  }
  CQzOptimizing& o() { return *m.m_pOptimizing; }
  CQzEttManage m{0, 0};
  CQzEttGridInfo* grid = nullptr;
  CQzDrawingRange range;
  LONG index = 0;
};

// The part of a mark that differs between marks. The level is compared exactly, because a mark is
// expected to carry the grid's own level value and not a member's height near it.
struct Mark {
  std::string name;
  double level;
  int number;
  bool operator==(const Mark& o) const { return name == o.name && level == o.level && number == o.number; }
};

// Copies a mark list into comparable values and, on the way, checks the fields that are the same
// in each mark. It expects m_dAbove and m_dBelow to be zero, so call it before a test alters the
// reach of a mark.
std::vector<Mark> Marks(const CObArray& list) {
  std::vector<Mark> out;
  for (INT_PTR i = 0; i < list.GetSize(); ++i) {
    auto* d = static_cast<CQzDrawingMarkData*>(list.GetAt(i));
    EXPECT_EQ(d->m_sText2, d->m_sMark);
    EXPECT_EQ(d->m_sText3, "");
    EXPECT_EQ(d->m_nFlag, 1);
    EXPECT_EQ(d->m_dAbove, 0.0);
    EXPECT_EQ(d->m_dBelow, 0.0);
    out.push_back({static_cast<LPCTSTR>(d->m_sMark), d->m_dLevel, d->m_nNumber});
  }
  return out;
}

// A level is stored as a pointer to its own double, which is why WalkPlan casts the entry back to
// double* before reading it.
void AddLevel(CQzEttGridInfo& g, double z) { g.m_arrLevel.qz::PtrArray::Add(new double(z)); }

// Five levels but four labels, so level 8.0 ends up with an empty name. Level 0.0 is marked
// although no member starts there, since the first level needs none. Level 4.0 is dropped, yet the
// numbers stay tied to the grid position: 1, 2, 4, 5, with 3 left out.
TEST(OptimizingMark, PlanMarksByLevel) {
  Model t;
  for (double z : {0.0, 2.0, 4.0, 6.0, 8.0}) AddLevel(*t.grid, z);
  for (const char* label : {"B1", "L1", "L2", "L3"}) t.grid->m_arrLabel[2].Add(label);
  // The bound z + 0.01 of level 2.0 admits a start at 2.01: the rule is
  // "within 0.01, bounds included", not a rounding.
  ASSERT_LE(2.01, 2.0 + 0.01);
  ASSERT_GT(2.011, 2.0 + 0.01);
  CQzEttElement* at = t.Member({0, 0, 2.01}, {5, 0, 2.01});
  CQzEttElement* above = t.Member({0, 1, 2.011}, {5, 1, 2.011});
  CQzEttElement* below = t.Member({0, 2, 1.99}, {5, 2, 1.99});
  CQzEttElement* column = t.Member({0, 0, 4.0}, {0, 0, 6.0});   // level 4: no level member
  t.Member({0, 3, 4.0}, {5, 3, 4.0}, false);                      // not of the range
  CQzEttElement* part = t.Member({0, 0, 6.0}, {5, 0, 6.0}, true, true);  // a component's
  // Starts on the same level as topBeam. A column does not bring a level into being, but once a
  // level member has done so, the column is given the text too. Compare the column on level 4.0,
  // which keeps "old".
  CQzEttElement* top = t.Member({0, 0, 8.0}, {0, 0, 9.0});
  CQzEttElement* topBeam = t.Member({0, 1, 8.0}, {4, 1, 8.0});
  for (int pass = 0; pass < 2; ++pass) {  // a rebuild replaces the list
    t.o().CreateDrawingMarkDataPlan(&t.range);
    EXPECT_EQ(Marks(t.range.m_arrPlanMark),
              (std::vector<Mark>{{"B1", 0.0, 1}, {"L1", 2.0, 2}, {"L3", 6.0, 4}, {"", 8.0, 5}}));
  }
  EXPECT_EQ(at->m_sMarkPlan, "L1");
  EXPECT_EQ(below->m_sMarkPlan, "L1");
  EXPECT_EQ(above->m_sMarkPlan, "old") << "0.011 above the level";
  EXPECT_EQ(column->m_sMarkPlan, "old") << "it starts on level 4, which has no mark";
  EXPECT_EQ(part->m_sMarkPlan, "old") << "a component's member makes its level count but gets no text";
  EXPECT_EQ(top->m_sMarkPlan, "") << "no label";
  EXPECT_EQ(topBeam->m_sMarkPlan, "");

  EXPECT_EQ(t.o().IsExistElementAtRangeAndEL(4.0, &t.range), 0);
  EXPECT_EQ(t.o().IsExistElementAtRangeAndEL(6.0, &t.range), 1);
  // The query works for any height, not just the grid's levels. At 1.99 it finds the member drawn
  // there; the one at 2.01 is 0.02 away and would not count.
  EXPECT_EQ(t.o().IsExistElementAtRangeAndEL(1.99, &t.range), 1);
  CQzDrawingMarkData* mark = t.o().GetDrawingPlanMarkData(&t.range, at);
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->m_sMark, "L1");
  EXPECT_EQ(t.o().GetDrawingPlanMarkData(&t.range, above), nullptr);
  // Entry 1 is the mark of level 2.0. The start at 2.011 lies 0.011 above it and was refused just
  // before; with a reach of 0.002 it is 0.009 beyond the reach and so within 0.01. This comes last
  // because Marks expects a reach of zero.
  static_cast<CQzDrawingMarkData*>(t.range.m_arrPlanMark.GetAt(1))->m_dAbove = 0.002;
  EXPECT_EQ(t.o().GetDrawingPlanMarkData(&t.range, above), t.range.m_arrPlanMark.GetAt(1)) << "reach above";
}

// Grid lines are kept as paired start and end arrays, with labels in m_arrLabel[1] for the Y lines
// and m_arrLabel[0] for the X lines. Marks made from lines carry level 0 and number 0, unlike plan
// marks.
TEST(OptimizingMark, ElevationAndSectionMarksByLine) {
  Model t;
  auto line = [](CVectorArray& s, CVectorArray& e, CVector a, CVector b) {
    s.Add(a);
    e.Add(b);
  };
  // Y lines along x at y = 0, 5, 10, and a fourth on top of the first.
  for (double y : {0.0, 5.0, 10.0, 0.0}) line(t.grid->m_arrYLineStart, t.grid->m_arrYLineEnd, {0, y, 0}, {10, y, 0});
  for (const char* label : {"A", "B", "C", "D"}) t.grid->m_arrLabel[1].Add(label);
  // X lines along y at x = 0 and 10; one label only.
  for (double x : {0.0, 10.0}) line(t.grid->m_arrXLineStart, t.grid->m_arrXLineEnd, {x, 0, 0}, {x, 10, 0});
  t.grid->m_arrLabel[0].Add("1");
  CQzEttElement* beam = t.Member({1, 5, 3}, {4, 5, 3});
  CQzEttElement* column = t.Member({10, 10.005, 0}, {10, 10.005, 3});
  CQzEttElement* across = t.Member({2, 0, 3}, {2, 10, 3});    // lies on no Y line
  CQzEttElement* twice = t.Member({3, 0, 3}, {6, 0, 3});      // Y lines 0 and 3
  t.Member({1, 10, 6}, {9, 10, 6}, true, true);               // a component's, on Y line 2
  t.o().CreateDrawingMarkDataEL(&t.range);
  EXPECT_EQ(Marks(t.range.m_arrElevationMark),
            (std::vector<Mark>{{"A", 0, 0}, {"B", 0, 0}, {"C", 0, 0}, {"D", 0, 0}}));
  EXPECT_EQ(beam->m_sMarkElevation, "B");
  EXPECT_EQ(column->m_sMarkElevation, "C") << "by its midpoint";
  EXPECT_EQ(across->m_sMarkElevation, "old");
  EXPECT_EQ(twice->m_sMarkElevation, "D") << "the later line";
  t.o().CreateDrawingMarkDataSection(&t.range);
  EXPECT_EQ(Marks(t.range.m_arrSectionMark), (std::vector<Mark>{{"", 0, 0}})) << "only X line 1 holds a member";
  EXPECT_EQ(column->m_sMarkSection, "");
  EXPECT_EQ(across->m_sMarkSection, "old");
  EXPECT_EQ(t.o().IsExistElementAtRangeAndXY({0, 0, 0}, {0, 10, 0}, &t.range), 0);
  // The segment need not be a grid line: x = 2 is none, and the member running from y = 0 to 10
  // along it is still found.
  EXPECT_EQ(t.o().IsExistElementAtRangeAndXY({2, -1, 0}, {2, 11, 0}, &t.range), 1);
}

// When the range's grid handle finds no grid, the three builders must return before emptying their
// lists or touching a text. The grid is filled and the member lies on its level and on a Y line,
// so the unknown handle is the one thing that holds the marks back.
TEST(OptimizingMark, MissingGridLeavesEverything) {
  Model t;
  AddLevel(*t.grid, 0.0);
  t.grid->m_arrYLineStart.Add(CVector(0, 0, 0));
  t.grid->m_arrYLineEnd.Add(CVector(10, 0, 0));
  t.grid->m_arrXLineStart.Add(CVector(0, 0, 0));
  t.grid->m_arrXLineEnd.Add(CVector(0, 10, 0));
  CQzEttElement* e = t.Member({0, 0, 0}, {5, 0, 0});
  t.range.m_nGridHandle = 987654;  // names nothing
  for (CObArray* list : {&t.range.m_arrPlanMark, &t.range.m_arrElevationMark, &t.range.m_arrSectionMark}) {
    auto* d = new CQzDrawingMarkData();
    // Just the two texts that Marks compares with each other are set. The flag, the empty third
    // text and the zero reach it also checks have to come from the constructor.
    d->m_sMark = d->m_sText2 = "kept";
    list->Add(d);
  }
  t.o().CreateDrawingMarkDataPlan(&t.range);
  t.o().CreateDrawingMarkDataEL(&t.range);
  t.o().CreateDrawingMarkDataSection(&t.range);
  for (CObArray* list : {&t.range.m_arrPlanMark, &t.range.m_arrElevationMark, &t.range.m_arrSectionMark}) {
    EXPECT_EQ(Marks(*list), (std::vector<Mark>{{"kept", 0, 0}}));
  }
  EXPECT_EQ(e->m_sMarkPlan, "old");
  EXPECT_EQ(e->m_sMarkElevation, "old");
  EXPECT_EQ(e->m_sMarkSection, "old");
  // The member lies on this very segment, so the 0 comes from the missing grid and not from the
  // geometry.
  EXPECT_EQ(t.o().IsExistElementAtRangeAndXY({0, 0, 0}, {10, 0, 0}, &t.range), 0);
}

// Five nodes, of which (1, 1), (5, 9) and (9.5, 0.5) lie inside the 10 by 10 range. Their heights
// 0, 3 and 7 show that z plays no part.
TEST(OptimizingMark, JointsInTheRange) {
  Model t;
  std::vector<CQzEttJoint*> inside;
  LONG n = 1;
  for (CVector p : {CVector(1, 1, 0), CVector(11, 1, 0), CVector(5, 9, 3), CVector(-1, 5, 0), CVector(9.5, 0.5, 7)}) {
    auto* j = new CQzEttJoint(n++, p);
    t.m.AddEtt(j, 0, 0);
    if (p.x > 0 && p.x < 10 && p.y > 0 && p.y < 10) inside.push_back(j);
  }
  std::vector<CQzEttJoint*> expected;
  // The result is expected in the order of the manager's joint map, which need not be the order of
  // creation, so the expected list is gathered by walking that map.
  for (auto [key, value] : qz::Entries(t.m.m_mapEttType[ENT_JOINT])) {
    for (CQzEttJoint* j : inside) {
      if (j == value) expected.push_back(j);
    }
  }
  t.range.m_vCorner1 = CDPoint(0, 0);
  t.range.m_vCorner2 = CDPoint(10, 10);
  CQzOptimizing::CJointArray joints;
  joints.Add(nullptr);  // emptied first
  t.o().GetJointArrInRange(joints, &t.range);
  std::vector<CQzEttJoint*> got;
  for (INT_PTR i = 0; i < joints.GetSize(); ++i) got.push_back(joints.GetAt(i));
  EXPECT_EQ(got, expected);

  // A range of no width has a polygon of fewer than four points.
  t.range.m_vCorner2 = CDPoint(10, 0);
  CDPointArray polygon;
  t.range.GetPolygonOfRange(polygon);
  ASSERT_LT(polygon.GetSize(), 4);
  // The array still holds the three joints of the first call, so a size of 0 shows that it is
  // emptied even when the polygon is too small to search.
  t.o().GetJointArrInRange(joints, &t.range);
  EXPECT_EQ(joints.GetSize(), 0);
}

// The separator goes between parts and empty parts are kept: two empty strings give "," while no
// parts give "".
TEST(OptimizingMark, StringUtilities) {
  CQzEttManage m(0, 0);
  CQzOptimizing& o = *m.m_pOptimizing;
  struct Case {
    std::vector<const char*> parts;
    const char* joined;
  } cases[] = {{{"A", "B", "C"}, "A,B,C"}, {{"A"}, "A"}, {{}, ""}, {{"", ""}, ","}};
  for (const Case& k : cases) {
    CStringArray parts;
    for (const char* p : k.parts) parts.Add(p);
    EXPECT_EQ(o.MakeOneString(parts, ","), k.joined);
  }
  for (const char* name : {"H-400x200", "C-150x75"}) {
    auto* s = new CQzSection();
    s->SetName(0, name);
    m.m_arrSection.Add(s);
  }
  CStringArray names;
  names.Add("stale");
  o.GetSectionStringArr(names);
  // The names are read from the end, so the check holds even if the manager already had sections
  // of its own before the two were added. The equal sizes show that "stale" was thrown away.
  ASSERT_EQ(names.GetSize(), m.m_arrSection.GetSize());
  EXPECT_EQ(names.GetAt(names.GetSize() - 2), "H-400x200");
  EXPECT_EQ(names.GetAt(names.GetSize() - 1), "C-150x75");
}

// The builders as a plain walk over the model per level and per line.
void WalkPlan(Model& t, std::vector<Mark>& marks) {
  std::vector<CQzEttElement*> members;
  for (auto [key, value] : qz::Entries(t.m.m_mapEttType[ENT_ELEMENT])) members.push_back(static_cast<CQzEttElement*>(value));
  for (INT_PTR i = 0; i < t.grid->m_arrLevel.GetSize(); ++i) {
    const double z = *static_cast<double*>(t.grid->m_arrLevel.GetAt(i));
    // The first level is marked without asking whether it holds a member; each later one has to
    // pass the query.
    if (i > 0 && !t.o().IsExistElementAtRangeAndEL(z, &t.range)) continue;
    const CString name = t.grid->GetName(2, static_cast<int>(i));
    marks.push_back({static_cast<LPCTSTR>(name), z, static_cast<int>(i + 1)});
    for (CQzEttElement* e : members) {
      const bool belongs = e->m_nMarkLevel1 == kRangeNumber || e->m_nMarkLevel2 == kRangeNumber;
      const double s = e->GetPosStt(FALSE, FALSE).z;
      // The existence query counts a component's member, but the text is withheld from it, hence
      // the extra IsVrkElement test here. Only the start height decides, with both bounds
      // included.
      if (belongs && !e->IsVrkElement() && s >= z - 0.01 && s <= z + 0.01) e->m_sMarkPlan = name;
    }
  }
}

void WalkLines(Model& t, std::vector<Mark>& marks) {
  std::vector<CQzEttElement*> members;
  for (auto [key, value] : qz::Entries(t.m.m_mapEttType[ENT_ELEMENT])) members.push_back(static_cast<CQzEttElement*>(value));
  for (INT_PTR i = 0; i < t.grid->m_arrYLineStart.GetSize(); ++i) {
    const CVector a = t.grid->m_arrYLineStart.GetAt(i), b = t.grid->m_arrYLineEnd.GetAt(i);
    // Every line has to pass the query here, the first one too.
    if (!t.o().IsExistElementAtRangeAndXY(a, b, &t.range)) continue;
    const CString name = t.grid->GetName(1, static_cast<int>(i));
    marks.push_back({static_cast<LPCTSTR>(name), 0, 0});
    const CDPoint pa(a.x, a.y), pb(b.x, b.y);
    for (CQzEttElement* e : members) {
      const bool belongs = e->m_nMarkLevel1 == kRangeNumber || e->m_nMarkLevel2 == kRangeNumber;
      if (!belongs || e->IsVrkElement()) continue;
      const CVector mid = (e->GetPosStt(FALSE, FALSE) + e->GetPosEnd(FALSE, FALSE)) / 2.0;
      // In plan a column shrinks to a point, so it is judged by its midpoint; any member may also
      // qualify by lying along the line. Lines are walked in grid order, so on overlapping lines
      // the last name stays.
      if ((e->IsVert() && t.o().IsPointInRange2D(CDPoint(mid.x, mid.y), pa, pb)) ||
          t.o().IsElementInRange2D(e, pa, pb)) {
        e->m_sMarkElevation = name;
      }
    }
  }
}

// Compares the plan and elevation builders with the walks on 400 random members per seed. The
// walks call the optimiser's own existence and range queries, so this checks how the builders
// gather and order members; the queries themselves are checked by the tests above.
TEST(OptimizingMark, GatheredBuildersAgreeWithTheWalk) {
  for (unsigned seed : {1u, 2u, 3u}) {
    std::mt19937 random(seed);
    auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    Model t;
    const int lines = 6;
    for (int i = 0; i < 8; ++i) AddLevel(*t.grid, i * 3.0);
    for (int i = 0; i < 7; ++i) t.grid->m_arrLabel[2].Add(CString("L") + CString(std::to_string(i).c_str()));
    for (int i = 0; i < lines; ++i) {
      // A slanted family, so that the lines are not along the axes.
      t.grid->m_arrYLineStart.Add(CVector(0, i * 4.0, 0));
      t.grid->m_arrYLineEnd.Add(CVector(30, i * 4.0 + 6, 0));
      if (i < 5) t.grid->m_arrLabel[1].Add(CString("Y") + CString(std::to_string(i).c_str()));
    }
    t.grid->m_arrYLineStart.Add(CVector(0, 8, 0));  // a repeat of line 2
    t.grid->m_arrYLineEnd.Add(CVector(30, 14, 0));
    for (int k = 0; k < 400; ++k) {
      const int line = pick(lines);
      const double s = pick(20) * 1.5, l = 0.5 + pick(6);
      // Members sit on a line and a level with small shifts. In y a quarter may move by 0.008 or
      // 0.016, about 0.0078 and 0.0157 off the slanted line, so on either side of 0.01. In z the
      // shift is at most 0.01 up or down, which reaches the bound of a level.
      const CVector a(s, line * 4.0 + s * 0.2 + (pick(4) == 0 ? 0.008 * pick(3) : 0), pick(8) * 3.0 + (pick(3) - 1) * 0.005 * pick(3));
      // The slope of the grid lines, 6 over 30, so that an unshifted member runs exactly along its
      // line.
      const CVector dir = CVector(1, 0.2, 0).Unit();
      CVector b = a + dir * l;
      if (pick(4) == 0) b = a + CVector(0, 0, 3);                 // a column
      // Comes after the column choice and can replace it, so some of the columns become members
      // across the lines.
      if (pick(6) == 0) b = a + CVector(0, 3, pick(2) * 1.0);     // across the lines
      t.Member(a, b, pick(5) != 0, pick(8) == 0);
    }
    std::vector<CQzEttElement*> members;
    for (auto [key, value] : qz::Entries(t.m.m_mapEttType[ENT_ELEMENT])) members.push_back(static_cast<CQzEttElement*>(value));

    std::vector<Mark> walked;
    WalkPlan(t, walked);
    WalkLines(t, walked);
    std::vector<std::string> texts;
    for (CQzEttElement* e : members) {
      texts.push_back(std::string(static_cast<LPCTSTR>(e->m_sMarkPlan)) + "|" + static_cast<LPCTSTR>(e->m_sMarkElevation));
      // Must follow the reading of the walk's texts and precede the builders; otherwise texts left
      // by the walk could hide a member that the builders missed.
      e->m_sMarkPlan = e->m_sMarkElevation = "old";
    }
    t.o().CreateDrawingMarkDataPlan(&t.range);
    t.o().CreateDrawingMarkDataEL(&t.range);
    // Plan marks first, then elevation marks, the order in which the two walks filled their common
    // list.
    std::vector<Mark> built = Marks(t.range.m_arrPlanMark);
    for (const Mark& k : Marks(t.range.m_arrElevationMark)) built.push_back(k);
    EXPECT_EQ(built, walked) << "seed " << seed;
    std::vector<std::string> got;
    for (CQzEttElement* e : members) {
      got.push_back(std::string(static_cast<LPCTSTR>(e->m_sMarkPlan)) + "|" + static_cast<LPCTSTR>(e->m_sMarkElevation));
    }
    EXPECT_EQ(got, texts) << "seed " << seed;
    int marked = 0;
    for (const std::string& s : got) marked += s != "old|old";
    // Guards against an empty agreement: if hardly any member were marked, both sides would match
    // without proving anything.
    EXPECT_GT(marked, 100) << "the generated model exercises the marks";
  }
}

}  // namespace
