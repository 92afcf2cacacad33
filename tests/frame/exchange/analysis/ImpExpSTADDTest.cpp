// The STAAD reading frame: the command and load-type tables, the id lists
// and their text, the axis convention, the logical lines of a file, the
// progress of an import and the budgets on what counts may expand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/exchange/analysis/ImpExpSTADD.h"
#include "frame/exchange/analysis/StaddData.h"
#include "frame/manager/QzEttManage.h"
#include "support/ExpectVector.h"
#include "tests/frame/exchange/analysis/StaddFixture.h"

namespace {

using qztest::Ids;

CLongArray MakeIds(const std::vector<int>& values) {
  CLongArray ids;
  for (int v : values) ids.Add(new int32_t(v));
  return ids;
}

TEST(ImpExpSTADDTest, CommandAndLoadTypeWordsArePrefixes) {
  struct Case {
    const char* line;
    int command;
    int loadType;
  };
  const Case cases[] = {
      {"SUPPORTS", 11, -1},
      {"SUPPORT DISPLACEMENT LOAD", 11, -1},
      {"SUPPOR", -1, -1},
      {"CONSTANTS", 9, -1},
      {"LOAD COMB 5", 19, -1},
      {"MEMB PROP AMERICAN", 14, -1},
      {"MEMBER PROPERTIES", 15, -1},  // "MEMBER PROPERTY" is no prefix of it
      {"LOADING 2", 18, -1},
      {"LOAD LIST 1", 17, -1},
      {"MEMBER INCIDENCES", 2, -1},
      {"ELEMENT INCIDENCES SHELL", 5, -1},
      {"JOINT COORDINATES", 0, -1},
      {"JOINT COORD CYL", 1, -1},
      {"JOINT LOAD", -1, 1},
      {"MEMBER LOAD", -1, 3},
      {"MEMB LOAD", -1, 2},
      {"SELFWEIGHT Y -1", -1, 0},
      {"CALCULATE RAYLEIGH", -1, 10},
      {"START USER TABLE", 34, -1},
      {"member incidences", -1, -1},
      {"", -1, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CImpExpSTADD::GetComHead(c.line), c.command) << c.line;
    EXPECT_EQ(CImpExpSTADD::GetLoadType(c.line), c.loadType) << c.line;
  }
}

class IdListTest : public qztest::StaddFixture {
 protected:
  IdListTest() {
    _STD_GROUP group;
    group.m_nKind = 1;
    group.m_sName = "_G1";
    group.m_arrID.Add(new int32_t(20));
    group.m_arrID.Add(new int32_t(21));
    model->m_pStaddData->m_vecGroup.push_back(group);
    group.m_arrID.RemoveAll();
    group.m_arrID.Add(new int32_t(99));  // a second group of that name is never read
    model->m_pStaddData->m_vecGroup.push_back(group);
  }
};

TEST_F(IdListTest, RangesGroupsAndNumbers) {
  struct Case {
    const char* line;
    int first;
    std::vector<int> ids;
    int next;
  };
  const Case cases[] = {
      {"1 TO 10 BY 3 FIXED", 0, {1, 4, 7, 10}, 5},
      {"2 5 _G1 7", 0, {2, 5, 20, 21}, 3},
      {"5 TO", 0, {}, 3},
      {"3 TO 1 PINNED", 0, {}, 3},
      {"1 TO 7 BY 0", 0, {1, 2, 3, 4, 5, 6, 7}, 5},
      {"1 TO 5 BY -2", 0, {1, 2, 3, 4, 5}, 5},
      {"_G1 TO 3", 0, {0, 1, 2, 3}, 3},  // the range test comes first
      {"_NONE 4", 0, {}, 1},
      {"BETA 90 MEMB 4 0 5", 3, {4}, 4},
      {"FIXED", 0, {}, 0},
      {"1 2 3", 7, {}, 7},
      {"", 0, {}, 0},
      {"99999999999 1", 0, {2147483647, 1}, 2},
  };
  for (const Case& c : cases) {
    CImpExpSTADD reader(model.get(), 0);
    CLongArray ids;
    EXPECT_EQ(reader.GetIDList(model.get(), ids, c.line, c.first), c.next) << c.line;
    EXPECT_EQ(Ids(ids), c.ids) << c.line;
  }
  EXPECT_TRUE(main.reports.empty());
}

TEST_F(IdListTest, ExpansionsPastTheBudgetAddNothingAndAreReportedOncePerLine) {
  qztest::BudgetScope budget(10, 10);
  CImpExpSTADD reader(model.get(), 0);
  CLongArray ids;
  EXPECT_EQ(reader.GetIDList(model.get(), ids, "1 TO 2000000000 5 1 TO 3000000000", 0), 7);
  EXPECT_EQ(Ids(ids), (std::vector<int>{5}));
  EXPECT_EQ(main.reports,
            std::vector<std::string>{"Too many ids or entities, passed over: 1 TO 2000000000 5 1 TO 3000000000\r\n"});
  // What is left of the budget still serves: 9 more ids, then nothing.
  ids.RemoveAll();
  reader.GetIDList(model.get(), ids, "1 TO 9", 0);
  reader.GetIDList(model.get(), ids, "_G1", 0);
  EXPECT_EQ(Ids(ids), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(main.reports.size(), 1u) << "one report per logical line read, and these calls read none";
  // A group past what is left, in a file: its line is reported.
  main.reports.clear();
  ASSERT_EQ(ImportText("START GROUP DEFINITION\nJOINT\n_BIG 1 TO 9\n_MORE _BIG\n_G2 1 TO 5\n"
                       "END GROUP DEFINITION\n"),
            1);
  EXPECT_EQ(main.reports, (std::vector<std::string>{"Too many ids or entities, passed over: _BIG\r\n",
                                                    "Too many ids or entities, passed over: 1 TO 5\r\n"}));
  ASSERT_EQ(model->m_pStaddData->m_vecGroup.size(), 5u);
  EXPECT_EQ(Ids(model->m_pStaddData->m_vecGroup[2].m_arrID).size(), 9u);
  EXPECT_TRUE(model->m_pStaddData->m_vecGroup[3].m_arrID.GetSize() == 0);  // _MORE: 9 more ids would pass 10
  EXPECT_EQ(Ids(model->m_pStaddData->m_vecGroup[4].m_arrID).size(), 0u);  // nor would 5
}

TEST(ImpExpSTADDTest, IdListTextValuesAndAxes) {
  EXPECT_EQ(std::string(CImpExpSTADD::GetStaddStringIndex(MakeIds({1, 2, 3, 5, 6, 8}))), "1 TO 3 5 6 8 ");
  EXPECT_EQ(std::string(CImpExpSTADD::GetStaddStringIndex(MakeIds({1, 2, 3, 5, 7, 8}))), "1 TO 3 5 7 8 ");
  EXPECT_EQ(std::string(CImpExpSTADD::GetStaddStringIndex(MakeIds({5, 4, 3}))), "5 4 3 ");
  EXPECT_EQ(std::string(CImpExpSTADD::GetStaddStringIndex(MakeIds({}))), "");

  EXPECT_DOUBLE_EQ(CImpExpSTADD::GetValueByString("PRIS YD 0.5 ZD 0.3 YD 9", "YD"), 0.5);  // the first key
  EXPECT_DOUBLE_EQ(CImpExpSTADD::GetValueByString("PRIS YD 0.5 ZD", "ZD"), 0.0);          // key last
  EXPECT_DOUBLE_EQ(CImpExpSTADD::GetValueByString("PRIS YD 0.5", "AX"), 0.0);             // absent

  CImpExpSTADD flat(nullptr, 0);
  CImpExpSTADD yUp(nullptr, 1);
  qztest::ExpectNear(flat.GetInvert(CVector(1, 2, 3)), CVector(1, 2, 3));
  qztest::ExpectNear(yUp.GetInvert(CVector(1, 2, 3)), CVector(3, 1, 2));
  qztest::ExpectNear(yUp.GetBeforeInvert(CVector(3, 1, 2)), CVector(1, 2, 3));
  qztest::ExpectNear(flat.GetBeforeInvert(CVector(3, 1, 2)), CVector(3, 1, 2));
}

TEST(ImpExpSTADDTest, LogicalLines) {
  using Lines = std::vector<std::string>;
  struct Case {
    const char* name;
    std::string bytes;
    Lines lines;
  };
  const Case cases[] = {
      {"comments", "* column one\r\n   * after blanks\r\nunit feet kip\r\n", {"* AFTER BLANKS", "UNIT FEET KIP"}},
      {"block", "A\n<! opens\nB\n!> closes\n*\n* more\n<! not again\nC\n",
       {"A", "<! NOT AGAIN", "C"}},
      {"continuation", "1 2 -\r\n    5 6 -\n* no comment here\nX\n", {"1 2 5 6 * NO COMMENT HERE", "X"}},
      {"line ends", "a\r\nb\nc", {"A", "B", "C"}},
      {"empty lines", "\r\n  \r\nd\r\n", {"", "", "D"}},
      {"end in a block", "a\n<! open\nb\n", {"A"}},
      {"end after a block", "a\n<!\n!>\n*\n", {"A"}},
      {"end in a continuation", "a\nb -\n", {"A"}},
      // A trail byte in the range of the small letters stays as it is.
      {"double bytes", "\x81\x61" "a\xC7\xD1z\n", {"\x81\x61" "A\xC7\xD1Z"}},
  };
  for (const Case& c : cases) EXPECT_EQ(qztest::LogicalLines(c.bytes), c.lines) << c.name;
}

class ImportTest : public qztest::StaddFixture {};

TEST_F(ImportTest, ProgressCountsCommandsAndUnrecognisedLines) {
  // FINISH is passed over: the lines after it read as unrecognised ones,
  // each a step, and UNIT takes the line after it only for its code.
  ASSERT_EQ(ImportText("JOINT COORDINATES\n1 0 0 0\nUNIT METER KN\nFINISH\nWHAT\nIS THIS\n"), 1);
  EXPECT_EQ(main.progress, (std::vector<qztest::ProgressReport>{{"", 0},
                                                                {"[0/3] JOINT COORDINATES", 0},
                                                                {"[1/3] UNIT METER KN", 33},
                                                                {"[2/3] FINISH", 66},
                                                                {"[3/3] WHAT", 100},
                                                                {"[4/3] IS THIS", 100}}));

  main.progress.clear();
  ASSERT_EQ(ImportText(""), 1);
  EXPECT_EQ(main.progress, (std::vector<qztest::ProgressReport>{{"", 0}}));
  main.progress.clear();
  ASSERT_EQ(ImportText("A\nB\n"), 1);
  EXPECT_EQ(main.progress, (std::vector<qztest::ProgressReport>{{"", 0}, {"[0/0] A", 0}, {"[1/0] B", 0}}));
}

TEST_F(ImportTest, ExpansionsStopAtTheBudget) {
  qztest::BudgetScope budget(1000, 1000);
  // REPEAT ALL ten deep would double the joints ten times: 2^10 x 2.
  std::string text = "JOINT COORDINATES\n1 0 0 0; 2 1 0 0\n";
  for (int i = 0; i < 10; ++i) text += "REPEAT ALL 1 0 1 0\n";
  text += "3 0 0 5 600 0 0 5\n";                // a generation past what is left
  text += "10 0 0 0 2000000000 1 0 0\n";        // a generation of 2 x 10^9
  text += "MEMBER INCIDENCES\n1 1 2 1000000000\n";  // four tokens for 10^9 members
  text += "SUPPORTS\n1 TO 7 BY 0 PINNED\n";        // BY 0 ends
  ASSERT_EQ(ImportText(text), 1);
  const LONG joints = static_cast<LONG>(model->m_mapEttType[ENT_JOINT].GetCount());
  EXPECT_EQ(joints, 2 * 256) << "the repetitions up to the eighth fit, the ninth and tenth do not";
  EXPECT_EQ(model->m_mapEttType[ENT_ELEMENT].GetCount(), 0);
  EXPECT_EQ(main.reports, (std::vector<std::string>{
                              "Too many ids or entities, passed over: REPEAT ALL 1 0 1 0\r\n",
                              "Too many ids or entities, passed over: REPEAT ALL 1 0 1 0\r\n",
                              "Too many ids or entities, passed over: 3 0 0 5 600 0 0 5\r\n",
                              "Too many ids or entities, passed over: 10 0 0 0 2000000000 1 0 0\r\n",
                              "Too many ids or entities, passed over: 1 1 2 1000000000\r\n",
                          }));
  EXPECT_EQ(model->GetJoint(1)->GetSupportType(), 2);

  // Repetitions of a part that makes no joint are work all the same: forty
  // of them would read it 2^40 times.
  main.reports.clear();
  model = std::make_unique<CQzEttManage>(1, 0);
  text = "JOINT COORDINATES\n-1 0 0 0\n";
  for (int i = 0; i < 40; ++i) text += "REPEAT ALL 1\n";
  ASSERT_EQ(ImportText(text), 1);
  EXPECT_EQ(model->m_mapEttType[ENT_JOINT].GetCount(), 0);
  EXPECT_EQ(main.reports.size(), 32u) << "the first eight fit";
}

}  // namespace
