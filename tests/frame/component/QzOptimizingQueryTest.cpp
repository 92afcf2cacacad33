// The optimiser's member and node look-ups at their tolerances, its list
// utilities, the schedule existence test and the member's cantilever test
// that rests on them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "database/QDB.h"
#include "database/QDBStatement.h"
#include "frame/auxiliary/QzEttJoint.h"
#include "frame/component/ConnectScheduleTable.h"
#include "frame/component/OptimizingQuery.h"
#include "frame/component/QzOptimizing.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "platform/afx/MapEntries.h"
#include "platform/win/OsPath.h"
#include "support/TempFolderFixture.h"

namespace {

using Members = std::vector<CQzEttElement*>;

// Adds a numbered node to the manager and returns it for use as a member end or as the subject of
// a query.
CQzEttJoint* Node(CQzEttManage& m, LONG index, const CVector& at) {
  auto* j = new CQzEttJoint(index, at);
  m.AddEtt(j, 0, 0);
  return j;
}

// Joins two given nodes, for tests where it matters which node a member holds. The overload below
// takes plain coordinates, for tests that depend on geometry alone.
CQzEttElement* Member(CQzEttManage& m, LONG index, CQzEttJoint* a, CQzEttJoint* b) {
  auto* e = new CQzEttElement(index, a, b);
  m.AddEtt(e, 0, 0);
  return e;
}

CQzEttElement* Member(CQzEttManage& m, LONG index, const CVector& a, const CVector& b) {
  auto* e = new CQzEttElement(index, a, b);
  m.AddEtt(e, 0, 0);
  return e;
}

// Puts one node at a time near a beam from x = 0 to 1 and asks by node and by position; both must
// agree. A distance of exactly 0.01 from the segment counts, 0.0101 does not.
TEST(OptimizingQuery, TolerancesOfPointsAndSegments) {
  CQzEttManage m(0, 0);
  CQzOptimizing& o = *m.m_pOptimizing;
  CQzEttElement* beam = Member(m, 1, CVector(0, 0, 0), CVector(1, 0, 0));
  struct Case {
    const char* what;
    CVector at;
    bool found;
  } cases[] = {
      {"exactly 0.01 from the segment", {0.5, 0.01, 0}, true},
      {"0.0101 from the segment", {0.5, 0.0101, 0}, false},
      {"0.01 before the start: not equal, but on the segment", {-0.01, 0, 0}, true},
      {"0.0101 before the start", {-0.0101, 0, 0}, false},
  };
  for (const Case& c : cases) {
    CQzEttJoint* node = Node(m, 50, c.at);
    Members included, atPos;
    o.GetElementArrIncludeJoint(node, included, 1);
    o.GetElementArrAtJointPos(c.at, atPos, 1, 0);
    EXPECT_EQ(included, c.found ? Members{beam} : Members{}) << c.what;
    EXPECT_EQ(atPos, c.found ? Members{beam} : Members{}) << c.what;
    // Number 50 is used again by the next case, so the node has to leave the manager first.
    m.DeleteEtt(node, 1, 0, 1);
  }
  // Point equality excludes a difference of exactly 0.01, unlike the segment test. The node at
  // -0.01 is therefore found through the segment and not as the beam's start point.
  EXPECT_FALSE(CQzEntityObj::EQUAL_Vec(CVector(-0.01, 0, 0), CVector(0, 0, 0), 0.01));

  Members none;
  o.GetElementArrIncludeJoint(nullptr, none, 1);
  EXPECT_TRUE(none.empty()) << "a null node appends nothing";
}

TEST(OptimizingQuery, JointsByNumberAndCounts) {
  CQzEttManage m(0, 0);
  CQzOptimizing& o = *m.m_pOptimizing;
  CQzEttJoint* mid = Node(m, 7, CVector(0, 0, 3));
  // A member whose joint is another node numbered 7, far from node 7.
  CQzEttJoint stray(7, CVector(40, 40, 40));
  // This member holds the stray node, which is not in the manager but shares number 7 with mid. It
  // separates look-ups by number, which give 4 members for mid, from those by node, which give 3.
  CQzEttElement* byNumber = Member(m, 1, &stray, Node(m, 8, CVector(41, 40, 40)));
  CQzEttElement* up = Member(m, 2, mid, Node(m, 9, CVector(0, 0, 6)));
  CQzEttElement* down = Member(m, 3, mid, Node(m, 10, CVector(0, 0, 0)));
  CQzEttElement* beam = Member(m, 4, mid, Node(m, 11, CVector(4, 0, 3)));
  Members at;
  o.GetElementArrIncludeJoint(mid, at, 1);
  EXPECT_EQ(at.size(), 4u);
  EXPECT_NE(std::find(at.begin(), at.end(), byNumber), at.end()) << "compared by number";
  // Two vertical members meet at mid, one drawn from z = 3 to 6 and the other from 3 to 0; the
  // second points down and is not counted.
  EXPECT_EQ(o.GetElementSizeIncludeJointHorVer(mid, 0, 1), 1) << "only the member drawn upwards";
  EXPECT_EQ(o.GetElementSizeIncludeJointHorVer(mid, 1, 1), 2) << "the level ones: the beam and the stray member";
  EXPECT_EQ(o.GetElementSizeIncludeJoint(mid), 3) << "members on that very node";
  EXPECT_EQ(o.GetElementByJoint(mid, m.GetJoint(9)), up);
  EXPECT_EQ(o.GetElementByJoint(m.GetJoint(10), mid), down);
  // The member is drawn from mid down to node 10. With node 10 as the base the direction is turned
  // round, from (0, 0, -1) to (0, 0, 1).
  EXPECT_EQ(o.GetDirectionByBaseJoint(down, m.GetJoint(10)), CVector(0, 0, 1)) << "away from the base node";
  (void)beam;

  std::vector<CQzEttJoint*> nodes = {mid, &stray, mid, m.GetJoint(9), &stray};
  o.RemoveSameJoint(nodes);
  // Duplicates are judged by node and not by number, so mid and stray both stay although each is
  // numbered 7. The first of each is kept, in the original order.
  EXPECT_EQ(nodes, (std::vector<CQzEttJoint*>{mid, &stray, m.GetJoint(9)}));
  o.RemoveJoint(nodes, &stray);
  EXPECT_EQ(nodes, (std::vector<CQzEttJoint*>{mid, m.GetJoint(9)}));
  // Empties the model while the stray node still exists. Being declared after the manager, stray
  // is destroyed before it, and a member would otherwise still hold its address.
  m.RemoveAllData(0);
}

TEST(OptimizingQuery, LevelSegmentsAndConnectedMembers) {
  CQzEttManage m(0, 0);
  CQzOptimizing& o = *m.m_pOptimizing;
  CQzEttJoint* a = Node(m, 1, CVector(0, 0, 0));
  CQzEttJoint* b = Node(m, 2, CVector(10, 0, 0));
  CQzEttElement* level = Member(m, 1, CVector(1, 0, 0), CVector(2, 0, 0));
  CQzEttElement* almost = Member(m, 2, CVector(3, 0, 0), CVector(4, 0, 1e-12));
  Members between, levelOnly;
  o.GetElementArrBetweenJoint(a, b, between, 0);
  // The last argument restricts the result to level members. That test is far tighter than the
  // 0.01 of the position test: a rise of 1e-12 is enough to fail.
  o.GetElementArrBetweenJoint(a, b, levelOnly, 1);
  EXPECT_EQ(between.size(), 2u) << "both lie between the nodes";
  EXPECT_EQ(levelOnly, (Members{level})) << "direction z 1e-12 is not level";

  // A member starting inside a collinear member's span continues it.
  CQzEttElement* span = Member(m, 3, CVector(0, 5, 0), CVector(10, 5, 0));
  CQzEttElement* inside = Member(m, 4, CVector(5, 5, 0), CVector(15, 5, 0));
  // The second argument picks the end: 1 asks at the start, 0 at the end. The start at x = 5 lies
  // inside the span from 0 to 10, while nothing continues the end at x = 15.
  EXPECT_EQ(o.GetElementConnected(inside, 1, 0, 0), span);
  EXPECT_EQ(o.GetElementConnected(inside, 0, 0, 0), nullptr);

  // Two parallel candidates: the first in member-map order, walk or index.
  CQzEttElement* probe = Member(m, 5, CVector(20, 0, 0), CVector(21, 0, 0));
  CQzEttElement* p1 = Member(m, 6, CVector(21, 0, 0), CVector(25, 0, 0));
  // Covers the probe's end at x = 21 from 19 to 23, while p1 starts right there, so both qualify
  // and the order of the search decides.
  CQzEttElement* p2 = Member(m, 22, CVector(19, 0, 0), CVector(23, 0, 0));
  CQzEttElement* firstInMap = nullptr;
  // The expected member is read from the map, whose order need not follow the order of creation.
  for (auto [key, value] : qz::Entries(m.m_mapEttType[ENT_ELEMENT])) {
    if (value == p1 || value == p2) {
      firstInMap = static_cast<CQzEttElement*>(value);
      break;
    }
  }
  EXPECT_EQ(o.GetElementConnected(probe, 0, 0, 0), firstInMap);
  {
    // While the scope lives, the same question is answered through an index, which must keep the
    // map's order to give the same member.
    qz::OptimizingQueryScope scope(m);
    EXPECT_EQ(o.GetElementConnected(probe, 0, 0, 0), firstInMap) << "with the index";
  }

  // Members on the line of another, reached by the 100000 extension.
  Members line, onLine;
  line = {level, almost, span, Member(m, 7, CVector(90000, 0, 0), CVector(90001, 0, 0))};
  o.GetElementArrAtSameDir(level, line, onLine);
  // The level member itself, the almost level one and the one at x = 90000, which the extension
  // still reaches. The span lies 5 to the side and is left out.
  EXPECT_EQ(onLine.size(), 3u);
}

TEST(OptimizingQuery, ListUtilitiesAndVerticalMembers) {
  CQzEttManage m(0, 0);
  CQzOptimizing& o = *m.m_pOptimizing;
  CQzEttElement* a = Member(m, 1, CVector(0, 0, 0), CVector(0, 0, 3));
  CQzEttElement* b = Member(m, 2, CVector(0, 0, 3), CVector(0, 0, 6));
  // Lies elsewhere and is not in the manager, but has the number of the first member, so
  // RemoveSameElement drops it as a duplicate.
  CQzEttElement twin(1, CVector(5, 5, 5), CVector(6, 6, 6));
  Members list = {a, b, a, &twin, a};
  o.RemoveSameElement(list);
  EXPECT_EQ(list, (Members{a, b})) << "by number, the first kept";
  CQzOptimizing::CElementArray typed;
  // Three equal neighbours in a row: after one is removed the next moves into its place and must
  // be checked again, or two would remain.
  typed.Add(b);
  typed.Add(b);
  typed.Add(b);
  o.RemoveSameElement(typed);
  ASSERT_EQ(typed.GetSize(), 1);

  CStringArray texts;
  for (const char* t : {"a", "A", "a", "b", "A"}) texts.Add(t);
  o.RemoveSameString(texts);
  // Strings are compared with case, so "a" and "A" both stay, followed by "b".
  ASSERT_EQ(texts.GetSize(), 3);
  EXPECT_EQ(texts.GetAt(1), CString("A"));

  Members vertical;
  o.GetElementArrVerticalAtSamePos(CDPoint(0, 0), vertical);
  ASSERT_EQ(vertical.size(), 2u);
  EXPECT_EQ(o.GetElementVertAtPoint(CVector(0, 0, 3)), vertical[0]) << "at the joint: the first listed";
  // Height is stricter than plan position: 0.001 above the top finds nothing, while the next check
  // accepts a point 0.005 to the side.
  EXPECT_EQ(o.GetElementVertAtPoint(CVector(0, 0, 6.001)), nullptr) << "above both";
  EXPECT_EQ(o.GetElementVertAtPoint(CVector(0.005, 0, 1)), a);

  LONG number = -5;
  Node(m, 12, CVector(1, 1, 1));
  // The number is written only on a match: a node 0.009 away gives 12, and one 0.01 away leaves
  // the -5 set beforehand, which no node here has.
  EXPECT_EQ(o.IsSamePosWithManage(CVector(1, 1, 1.009), number, 0.01), 1);
  EXPECT_EQ(number, 12);
  number = -5;
  EXPECT_EQ(o.IsSamePosWithManage(CVector(1, 1, 1.01), number, 0.01), 0);
  EXPECT_EQ(number, -5) << "unchanged";
  EXPECT_EQ(o.IsJointIndexInManage(12), 1);
  EXPECT_EQ(o.IsJointIndexInManage(13), 0);
}

// The beam starts on top of a column at z = 3 in each case; what varies is its end at x = 4. A
// second column or a collinear member there holds that end, and the beam is no longer a
// cantilever.
TEST(OptimizingQuery, CantileverRestsOnOneEnd) {
  struct Case {
    const char* what;
    bool columnAtEnd;
    bool continuation;
    BOOL cantilever;
  } cases[] = {
      {"a column at the start, nothing at the end", false, false, TRUE},
      {"a collinear member continues the end", false, true, FALSE},
      {"columns at both ends", true, false, FALSE},
  };
  for (const Case& c : cases) {
    CQzEttManage m(0, 0);
    Member(m, 1, CVector(0, 0, 0), CVector(0, 0, 3));
    CQzEttElement* beam = Member(m, 2, CVector(0, 0, 3), CVector(4, 0, 3));
    if (c.columnAtEnd) Member(m, 3, CVector(4, 0, 0), CVector(4, 0, 3));
    if (c.continuation) Member(m, 4, CVector(4, 0, 3), CVector(8, 0, 3));
    EXPECT_EQ(beam->IsCantilever(), c.cantilever) << c.what;
  }
}

// Places the module path inside a temporary folder, where the schedule file is also written, so
// that the look-up finds the test's file. The path is reset before the folder is removed.
class ScheduleTest : public qztest::TempFolderFixture {
 protected:
  ScheduleTest() : TempFolderFixture("qz-optimizing-schedule") {}
  void SetUp() override {
    TempFolderFixture::SetUp();
    qz::SetModulePath(qz::FromOsPath(OsPath("qzhost")));
  }
  void TearDown() override {
    qz::SetModulePath("");
    TempFolderFixture::TearDown();
  }
  // A schedule file with a DB_HINGE table of those names.
  void MakeSchedule(const std::vector<const char*>& names) {
    CQDB db;
    // A failed assertion here leaves only this helper, and the calling test goes on.
    ASSERT_TRUE(db.CreateDB(Path("DEFAULT.SCHQDB")));
    db.ExecCommand("CREATE TABLE [DB_HINGE] (NAME TEXT, N INTEGER)");
    for (const char* name : names) {
      // Names are bound as values, so a quote as in L'75 is stored as it is. The statement ends
      // with each turn of the loop and is therefore gone before the database is closed.
      CQDBStatement insert = db.CompilePreparedQuery("INSERT INTO [DB_HINGE] VALUES (?, 1)");
      insert.Bind(1, CString(name));
      insert.ExecCommand();
    }
    db.CloseDB();
  }
};

TEST_F(ScheduleTest, RowsBySectionName) {
  CQzEttManage m(0, 0);
  CQzOptimizing& o = *m.m_pOptimizing;
  CQzSection section;
  CQzEttElement* member = Member(m, 1, CVector(0, 0, 0), CVector(1, 0, 0));
  EXPECT_EQ(o.IsExistSchedule(DB_HINGE, member), 0) << "no schedule file";
  MakeSchedule({"H-400x200", "L'75", "X' OR '1'='1"});
  EXPECT_EQ(o.IsExistSchedule(DB_HINGE, member), 0) << "a member without section";
  EXPECT_EQ(o.IsExistSchedule(DB_HINGE, nullptr), 0);
  member->m_pSection = &section;
  struct Case {
    const char* name;
    LONG code;
    int found;
  } cases[] = {
      {"H-400x200", DB_HINGE, 1},
      {"L'75", DB_HINGE, 1},  // a quote, looked up unchanged
      {"h-400x200", DB_HINGE, 0},
      {"X", DB_HINGE, 0},
      {"H-400x200", 11, 0},          // the simple base plate names no table
      {"H-400x200", -1, 0},
      {"H-400x200", DB_BTC_FIX, 0},  // a file without that table
  };
  // Each case renames the one shared section, so the member itself stays the same. The name has to
  // match whole and with its case: neither "h-400x200" nor "X" finds a row.
  for (const Case& c : cases) {
    section.SetName(0, c.name);
    EXPECT_EQ(o.IsExistSchedule(c.code, member), c.found) << c.name << " " << c.code;
  }
  // The section is a local that goes before the manager does, so the member must not be left
  // pointing to it; the same is done at the end of the test.
  member->m_pSection = nullptr;
  // Closed again: the file can be replaced at once.
  std::filesystem::remove(OsPath("DEFAULT.SCHQDB"));
  MakeSchedule({"L'75"});
  member->m_pSection = &section;
  section.SetName(0, "L'75");
  EXPECT_EQ(o.IsExistSchedule(DB_HINGE, member), 1);
  member->m_pSection = nullptr;
}

}  // namespace
