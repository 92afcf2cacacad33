// Handrail post layouts: the data centre's, from its current set, the
// handrails it builds from them, and the multi-piece layout object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StyleModelFixture.h"
#include "components/handrail/QzEttCompHandrail.h"
#include "components/style/HandrailPostLayout.h"
#include "components/style/SetMultiHRPieceInfo.h"

namespace {

using Numbers = std::vector<double>;

// The list holds pointers to doubles on the heap; they are copied out by value, so the result
// stays valid when the layout is cleared or built again.
Numbers NumbersOf(const CPtrArray& list) {
  Numbers out;
  for (INT_PTR i = 0; i < list.GetSize(); ++i) out.push_back(qz::HeapDoubleAt(list, i));
  return out;
}

// The array stores untyped pointers, so the cast is right only for lists of CVector, such as the
// piece ends; a list of numbers must go through NumbersOf.
std::vector<CVector> PointsOf(const CPtrArray& list) {
  std::vector<CVector> out;
  for (INT_PTR i = 0; i < list.GetSize(); ++i) out.push_back(*static_cast<const CVector*>(list.GetAt(i)));
  return out;
}

// The size check stops this helper before the loop could read past the shorter list. It does not
// stop the calling test, which goes on with its next line.
void ExpectNumbers(const Numbers& got, const Numbers& expected) {
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], 1e-9) << "at " << i;
}

void ExpectPoints(const std::vector<CVector>& got, const std::vector<CVector>& expected) {
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].x, expected[i].x, 1e-9) << "at " << i;
    EXPECT_NEAR(got[i].y, expected[i].y, 1e-9) << "at " << i;
    EXPECT_NEAR(got[i].z, expected[i].z, 1e-9) << "at " << i;
  }
}

// The run of the HR-A example: 10 m along x, lifted and shifted.
const CVector kStart(2, 3, 1.5);
// Ten metres from the start in x alone, so a position along the run shows up in x, while y and z
// must come through unchanged.
const CVector kEnd(12, 3, 1.5);
// Layout positions are millimetres from the start and model points are metres: Along(80) is x =
// 2.08.
CVector Along(double mm) { return CVector(2 + mm * 0.001, 3, 1.5); }

// Each end gives up 20 + 60 = 80, leaving 9840 of 10000. Two full pieces of 3750, each followed by
// a gap of 100, leave 2140 for the last one.
const Numbers kExamplePieces = {3750, 3750, 2140};
// A -1 stands before, between and after the pieces. Posts divide each piece evenly with no bay
// above 1500: 3750 needs three bays of 1250, and 2140 needs two of 1070.
const Numbers kExamplePosts = {-1, 80, 1330, 2580, 3830, -1, 3930, 5180, 6430, 7680, -1, 7780, 8850, 9920, -1};
// Two points a piece, its first and last post, so piece i has its ends at 2i and 2i + 1.
const std::vector<CVector> kExampleEnds = {Along(80), Along(3830), Along(3930), Along(7680), Along(7780), Along(9920)};

class LayoutTest : public qztest::StyleModelTest {
 protected:
  // The factory values the example names.
  void SetUp() override {
    // The table tests call SetUp again for each case, so a value that a case changes here has to
    // be reset here too. The records of types 4, 6 and 7 are not reset; cases that rely on them
    // set their own.
    _handrail_type1& t1 = dc->m_stCurHandrailType1;
    t1.max_piece_length = 3750;
    t1.max_post_spacing = 1500;
    t1.piece_gap_on = 1;
    t1.piece_gap = 100;
    _handrail_type3& t3 = dc->m_stCurHandrailType3;
    t3.start_margin = t3.end_margin = 20;
    t3.start_rail_extension = t3.end_rail_extension = 60;
    dc->m_nCurWorkingComponentType = 0;
  }
  // The boxes of the layouts: the handrails built meanwhile have no
  // sections here, and their post builders say so.
  static std::vector<std::string> LayoutTexts(std::vector<std::string> texts) {
    // Drops only that one text and keeps the order of the rest, so an unexpected message still
    // fails the comparison.
    std::vector<std::string> out;
    for (std::string& t : texts)
      if (t != "Section hasn't been defined!") out.push_back(std::move(t));
    return out;
  }
  std::vector<std::string> LayoutBoxes() const { return LayoutTexts(Boxes()); }
  Numbers Pieces() const { return NumbersOf(dc->m_arrPieceLength); }
  Numbers Posts() const { return NumbersOf(dc->m_arrPostPos); }
  std::vector<CVector> Ends() const { return PointsOf(dc->m_arrPieceEnd); }
  // Model indices start at 1 and the maximum is included. An object of another class would come
  // back as null, which the first test checks for.
  std::vector<CQzEttCompHandrail*> Handrails() const {
    std::vector<CQzEttCompHandrail*> out;
    for (LONG i = 1; i <= model->GetMaxIndex(ENT_COMPHANDRAIL); ++i)
      out.push_back(dynamic_cast<CQzEttCompHandrail*>(model->GetObjectByIndex(ENT_COMPHANDRAIL, i)));
    return out;
  }
};

TEST_F(LayoutTest, TheTenMetreExampleAndItsThreeHandrails) {
  // -1 means that nothing has been laid out yet, as against 0 for a layout that found no piece.
  EXPECT_EQ(dc->HR_GetPieceCount(), -1);
  // A first argument of 0 lays out the run and makes handrails; 1 rebuilds the current handrail
  // instead.
  dc->HR_Build_Handrail(0, kStart, kEnd, CVector());
  ExpectNumbers(Pieces(), kExamplePieces);
  ExpectNumbers(Posts(), kExamplePosts);
  ExpectPoints(Ends(), kExampleEnds);
  EXPECT_EQ(dc->HR_GetPieceCount(), 3);

  const std::vector<CQzEttCompHandrail*> made = Handrails();
  ASSERT_EQ(made.size(), 3u);
  for (size_t i = 0; i < made.size(); ++i) {
    ASSERT_NE(made[i], nullptr);
    // With several pieces the types count from 1 in order along the run; a lone piece gets 4 and
    // the styles without a layout get 0.
    EXPECT_EQ(made[i]->m_cPieceType, i + 1);
    EXPECT_EQ(made[i]->GetVrkType(), 0);
    EXPECT_EQ(made[i]->m_bSetPostPos, 1);
    ExpectPoints({made[i]->m_vSttPoint, made[i]->m_vEndPoint}, {kExampleEnds[2 * i], kExampleEnds[2 * i + 1]});
  }
  // Each handrail becomes current as it is made, so the last one remains.
  EXPECT_EQ(dc->GetCurWorkingVrkComponent(), made[2]);
  EXPECT_TRUE(LayoutBoxes().empty());
}

TEST_F(LayoutTest, CopiesOfThePostPositions) {
  ASSERT_EQ(dc->HR_SetPostPos(kStart, kEnd), 1);
  // Separators are left out of the copy. With all set, the piece number is ignored, which the 7
  // shows; otherwise it counts from 0, and a number outside the layout gives an empty list.
  const struct {
    int all;
    LONG piece;
    Numbers expected;
  } cases[] = {{1, 7, {80, 1330, 2580, 3830, 3930, 5180, 6430, 7680, 7780, 8850, 9920}},
               {0, 0, {80, 1330, 2580, 3830}},
               {0, 1, {3930, 5180, 6430, 7680}},
               {0, 2, {7780, 8850, 9920}},
               {0, 3, {}},
               {0, -1, {}}};
  for (const auto& c : cases) {
    CDoubleArray out;
    qz::AddHeapDouble(out, 12345);  // emptied first
    dc->HR_CopyPostPosArray(c.all, c.piece, out);
    SCOPED_TRACE(c.piece);
    ExpectNumbers(NumbersOf(out), c.expected);
  }
}

TEST_F(LayoutTest, LayoutsOfTheStraightStyles) {
  // In the first case the allowances are 80 and 35 + 60 = 95, so 3950 of 4125 remain. After one
  // piece of 3750 and the gap of 100 a rest of 100 is left, which is dropped. HR-C subtracts its
  // two distances: 2000 - 100 - 150 = 1750.
  const struct {
    const char* name;
    LONG style;
    CVector start, end;
    std::function<void(CVrkDataCenter&)> set;
    Numbers pieces, posts;
    std::vector<CVector> ends;
  } cases[] = {
      // A rest of exactly 100 after the last full piece is dropped; the one
      // piece left is the only one.
      {"HR-A rest 100", 0, CVector(), CVector(4.125, 0, 0),
       [](CVrkDataCenter& d) { d.m_stCurHandrailType3.end_margin = 35; },
       {3750}, {-1, 80, 1330, 2580, 3830, -1}, {CVector(0.08, 0, 0), CVector(3.83, 0, 0)}},
      // Shorter than its allowances: the leading separator and a only.
      {"HR-A short", 0, CVector(), CVector(0.1, 0, 0), [](CVrkDataCenter&) {}, {}, {-1, 80}, {CVector(0.08, 0, 0)}},
      // HR-B takes _handrail_type4's margins, not type 3's; its rail
      // extension is no allowance.
      {"HR-B extras off", 1, CVector(), CVector(0, 2, 0),
       [](CVrkDataCenter& d) {
         // Both extras are switched off, so their 500s must not count: 2000 - 30 - 50 = 1920, in
         // two bays of 960. The 777 below would shorten the piece if type 3's margin were read. In
         // the next case the start takes 10 + 20 + 30 = 60 and 1890 remains.
         d.m_stCurHandrailType4 = {0, 500, 500, 1, 30, 0, 500, 500, 1, 50, 999};
         d.m_stCurHandrailType3.start_margin = 777;
       },
       {1920}, {-1, 30, 990, 1950, -1}, {CVector(0, 0.03, 0), CVector(0, 1.95, 0)}},
      // Here the extras add to the margin.
      {"HR-B extras on", 1, CVector(), CVector(0, 2, 0),
       [](CVrkDataCenter& d) { d.m_stCurHandrailType4 = {1, 10, 20, 0, 30, 0, 500, 500, 0, 50, 999}; },
       {1890}, {-1, 60, 1005, 1950, -1}, {CVector(0, 0.06, 0), CVector(0, 1.95, 0)}},
      // One piece between the distances; the ends are the rounded picked points.
      {"HR-C", 2, CVector(1.00004, 0, 0), CVector(3, 0, 0),
       [](CVrkDataCenter& d) { d.m_stCurHandrailType6 = {100, 150}; },
       {1750}, {-1, 100, 1850, -1}, {CVector(1, 0, 0), CVector(3, 0, 0)}},
      {"HR-D 3 m", 3, CVector(), CVector(3, 0, 0),
       [](CVrkDataCenter& d) { d.m_stCurHandrailType7.fMaxSpacingBwtPosts = 1000; },
       {3000}, {-1, 0, 1000, 2000, 3000, -1}, {CVector(), CVector(3, 0, 0)}},
      // 10000 / (10000 / 7) truncates to 6: the last post must not go.
      {"HR-D 10 m", 3, CVector(), CVector(10, 0, 0),
       [](CVrkDataCenter& d) { d.m_stCurHandrailType7.fMaxSpacingBwtPosts = 1500; },
       {10000},
       {-1, 0, 10000.0 / 7, 20000.0 / 7, 30000.0 / 7, 40000.0 / 7, 50000.0 / 7, 60000.0 / 7, 10000, -1},
       {CVector(), CVector(10, 0, 0)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Undoes what the case before changed; the margin of 35 from the first case would otherwise
    // shift the second.
    SetUp();
    c.set(*dc);
    dc->m_nCurWorkingComponentType = c.style;
    // The run that is too short also returns 1, so the return value alone does not tell that there
    // are pieces.
    EXPECT_EQ(dc->HR_SetPostPos(c.start, c.end), 1);
    ExpectNumbers(Pieces(), c.pieces);
    ExpectNumbers(Posts(), c.posts);
    ExpectPoints(Ends(), c.ends);
  }
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(LayoutTest, ASinglePieceAndARunTooShort) {
  // The same run as the case with a rest of exactly 100, so a single piece is left.
  dc->m_stCurHandrailType3.end_margin = 35;
  dc->HR_Build_Handrail(0, CVector(), CVector(4.125, 0, 0), CVector());
  std::vector<CQzEttCompHandrail*> made = Handrails();
  ASSERT_EQ(made.size(), 1u);
  // The type of a piece that is first and last at once.
  EXPECT_EQ(made[0]->m_cPieceType, 4);

  // 100 mm is less than the two allowances of 80, so no piece fits; the handrail counted below is
  // the one made before.
  dc->HR_Build_Handrail(0, CVector(), CVector(0.1, 0, 0), CVector());
  EXPECT_EQ(dc->HR_GetPieceCount(), 0);
  EXPECT_EQ(Handrails().size(), 1u);
}

TEST_F(LayoutTest, HandrailsEAndFAreOneHandrailWithoutALayout) {
  // Leaves a known layout behind, so that the checks in the loop can show that styles 4 and 5 do
  // not touch it.
  ASSERT_EQ(dc->HR_SetPostPos(kStart, kEnd), 1);
  const CVector p1(1, 0, 0), p2(2, 0, 0), p3(3, 1, 0);
  for (LONG style : {4, 5}) {
    SCOPED_TRACE(style);
    // The handrails of earlier rounds stay in the model, so each round counts from what is there
    // and takes the last one as its own.
    const size_t before = Handrails().size();
    dc->m_nCurWorkingComponentType = style;
    dc->HR_Build_Handrail(0, p1, p2, p3);
    const std::vector<CQzEttCompHandrail*> made = Handrails();
    ASSERT_EQ(made.size(), before + 1);
    const CQzEttCompHandrail* h = made.back();
    EXPECT_EQ(h->m_cPieceType, 0);
    EXPECT_EQ(h->GetVrkType(), style);
    // The third point counts only for these styles; the straight layouts are given an empty vector
    // for it.
    EXPECT_TRUE(h->m_vPos3 == p3);
    EXPECT_TRUE(h->m_vSttPoint == p1);
    EXPECT_TRUE(h->m_vEndPoint == p2);
    // Composing puts type E's origin at its start point too.
    EXPECT_TRUE(h->m_vLocalOrigin == p1);
    EXPECT_EQ(dc->GetCurWorkingVrkComponent(), h);
    ExpectNumbers(Pieces(), kExamplePieces);
    ExpectNumbers(Posts(), kExamplePosts);
    ExpectPoints(Ends(), kExampleEnds);
  }
}

// An unknown style clears the pieces and posts and returns 0, but keeps the piece ends of the
// previous layout. Code that reads the ends must look at the result or the piece count first.
TEST_F(LayoutTest, OtherStylesLayNothingOut) {
  ASSERT_EQ(dc->HR_SetPostPos(kStart, kEnd), 1);
  dc->m_nCurWorkingComponentType = 6;
  EXPECT_EQ(dc->HR_SetPostPos(kStart, kEnd), 0);
  EXPECT_TRUE(Pieces().empty());
  EXPECT_TRUE(Posts().empty());
  ExpectPoints(Ends(), kExampleEnds);
  // Called directly, type E's layout does not ask for the current style, which is still 6 here.
  EXPECT_EQ(dc->HR_SetPostPos_TypeE(kStart, kEnd), 1);
}

TEST_F(LayoutTest, LoopsThatRunAwayAreRefused) {
  // The step limit counts differently by style. With a spacing of 0.625 a piece of 3750 takes 6000
  // steps; type A adds up its pieces and gives up during the second, while type B counts each
  // piece afresh and finishes. Type D has already stored its one piece of 10000 when the spacing
  // is refused.
  const struct {
    LONG style;
    std::function<void(CVrkDataCenter&)> set;
    const char* box;
    Numbers pieces;  // the first pieces found before the refusal
  } cases[] = {
      {0, [](CVrkDataCenter& d) {
         // The gap has to be off as well: with 100 added to each step the run would be used up
         // after fewer than a hundred pieces and the loop would end by itself.
         d.m_stCurHandrailType1.max_piece_length = 0.001;
         d.m_stCurHandrailType1.piece_gap_on = 0;
       },
       "Routing roop 1 in CVrkDataCenter::HR_SetPostPos_TypeA()", {0.001, 0.001}},
      {1, [](CVrkDataCenter& d) {
         d.m_stCurHandrailType1.max_piece_length = 0.001;
         d.m_stCurHandrailType1.piece_gap_on = 0;
       },
       "Routing roop 1 in CVrkDataCenter::HR_SetPostPos_TypeB()", {0.001, 0.001}},
      {0, [](CVrkDataCenter& d) { d.m_stCurHandrailType1.max_post_spacing = 0.001; },
       "Routing roop 2 in CVrkDataCenter::HR_SetPostPos_TypeA()", {3750, 3750}},
      {1, [](CVrkDataCenter& d) { d.m_stCurHandrailType1.max_post_spacing = 0.001; },
       "Routing roop 2 in CVrkDataCenter::HR_SetPostPos_TypeB()", {3750, 3750}},
      // About 6000 steps a piece: too many for all pieces together, not for
      // one piece alone.
      {0, [](CVrkDataCenter& d) { d.m_stCurHandrailType1.max_post_spacing = 0.625; },
       "Routing roop 2 in CVrkDataCenter::HR_SetPostPos_TypeA()", {3750, 3750}},
      {1, [](CVrkDataCenter& d) { d.m_stCurHandrailType1.max_post_spacing = 0.625; }, nullptr, {3750, 3750}},
      {3, [](CVrkDataCenter& d) { d.m_stCurHandrailType7.fMaxSpacingBwtPosts = 0.001; },
       "Routing roop 1 in CVrkDataCenter::HR_SetPostPos_TypeD()", {10000}},
      {3, [](CVrkDataCenter& d) { d.m_stCurHandrailType7.fMaxSpacingBwtPosts = 0; },
       "m_stCurHandrailType7.fMaxSpacingBwtPosts hasn't to be zero", {10000}},
  };
  for (const auto& c : cases) {
    // The one case that is expected to succeed has a null box, which must not be passed on as a
    // text.
    SCOPED_TRACE(c.box ? c.box : "per piece");
    SetUp();
    c.set(*dc);
    dc->m_nCurWorkingComponentType = c.style;
    // A script for each case, so that the texts compared below are those of this case alone.
    qz::MessageBoxScript local;
    const size_t before = Handrails().size();
    dc->HR_Build_Handrail(0, kStart, kEnd, CVector());
    const Numbers pieces = Pieces();
    // Guards the next line, whose iterator would run past the end of a shorter list.
    ASSERT_GE(pieces.size(), c.pieces.size());
    // Only the leading pieces are compared, because a runaway piece loop leaves many more behind.
    ExpectNumbers(Numbers(pieces.begin(), pieces.begin() + static_cast<long>(c.pieces.size())), c.pieces);
    if (c.box != nullptr) {
      // A refusal gives one message, empties the posts and makes no handrail, yet the piece
      // lengths found so far remain.
      EXPECT_EQ(LayoutTexts(local.Texts()), std::vector<std::string>{c.box});
      EXPECT_TRUE(Posts().empty());
      EXPECT_EQ(Handrails().size(), before);
    } else {
      EXPECT_TRUE(LayoutTexts(local.Texts()).empty());
      EXPECT_EQ(dc->HR_GetPieceCount(), 3);
    }
  }
}

TEST_F(LayoutTest, TheRebuildFormRebuildsTheCurrentHandrail) {
  auto* h = new CQzEttCompHandrail(model.get(), CVector(), CVector(1, 0, 0), 2);
  model->AddEtt(h, 0, 0);
  // The handrail carries a type 6 record of its own; its 60 must reach the data centre's current
  // record during the rebuild.
  h->m_pstHandrailType6 = new _handrail_type6{40, 60};
  dc->SetCurWorkingVrkComponent(h, 1);
  // Differs from the handrail's style 2, so that the change to 2 below proves the style was taken
  // from the handrail.
  dc->m_nCurWorkingComponentType = 0;
  dc->HR_Build_Handrail(1, kStart, kEnd, CVector());
  // Its style and records were taken; no layout, no new handrail.
  EXPECT_EQ(dc->m_nCurWorkingComponentType, 2);
  EXPECT_EQ(dc->m_stCurHandrailType6.end_distance, 60);
  // Still -1: the points passed in were not laid out.
  EXPECT_EQ(dc->HR_GetPieceCount(), -1);
  EXPECT_EQ(Handrails().size(), 1u);
  EXPECT_TRUE(LayoutBoxes().empty());
}

// The multi-piece layout object, its parameters set directly.
class MultiPieceTest : public testing::Test {
 protected:
  // The values match those of LayoutTest, so both implementations can be held to the same example.
  // The copied flag comes first among the conditions: while it is 0, none of the layouts runs.
  void SetUp() override {
    info.copied = 1;
    info.max_piece_length = 3750;
    info.max_post_spacing = 1500;
    info.piece_gap_on = 1;
    info.piece_gap = 100;
    info.start_margin = info.end_margin = 20;
    info.start_rail_extension = info.end_rail_extension = 60;
  }
  qz::MessageBoxScript boxes;
  CSetMultiHRPieceInfo info;
};

TEST_F(MultiPieceTest, HR001MatchesTheDataCentre) {
  EXPECT_EQ(info.SetAllPieceHR001(kStart, kEnd), 1);
  ExpectNumbers(NumbersOf(info.m_arrPieceLength), kExamplePieces);
  ExpectNumbers(NumbersOf(info.m_arrPostPos), kExamplePosts);
  ExpectPoints(PointsOf(info.m_arrPieceEnd), kExampleEnds);
  EXPECT_EQ(info.GetHandrailPieceCount(), 3);
  // A second layout describes itself alone.
  EXPECT_EQ(info.SetAllPieceHR001(kStart, kEnd), 1);
  EXPECT_EQ(info.GetHandrailPieceCount(), 3);
  ExpectNumbers(NumbersOf(info.m_arrPostPos), kExamplePosts);
  info.Init();
  // After Init the count is 0, where the data centre reports -1 before its first layout.
  EXPECT_EQ(info.GetHandrailPieceCount(), 0);
  EXPECT_EQ(info.copied, 0);
  EXPECT_EQ(info.max_piece_length, 0);
  EXPECT_EQ(info.m_arrPieceEnd.GetSize(), 0);
}

TEST_F(MultiPieceTest, WithoutACopyNothingIsLaidOut) {
  // A layout to be left behind: 2000 less the margins of 20 at each end is 1960. The rail
  // extensions of 60 do not count for HR003.
  ASSERT_EQ(info.SetAllPieceHR003(CVector(), CVector(2, 0, 0)), 1);
  info.copied = 0;
  const CVector s, e(10, 0, 0);
  // All four layouts refuse quietly, without a message, and the earlier lists stay as they were
  // instead of being emptied.
  EXPECT_EQ(info.SetAllPieceHR001(s, e), 0);
  EXPECT_EQ(info.SetAllPieceHR002(s, e), 0);
  EXPECT_EQ(info.SetAllPieceHR003(s, e), 0);
  EXPECT_EQ(info.SetAllPieceHR004(s, e), 0);
  ExpectNumbers(NumbersOf(info.m_arrPieceLength), {1960});
  ExpectNumbers(NumbersOf(info.m_arrPostPos), {-1, 20, 1980, -1});
  EXPECT_TRUE(boxes.Texts().empty());
}

TEST_F(MultiPieceTest, LayoutsOfTheFourStyles) {
  // The allowances differ by style. HR001 takes margin and rail extension; HR002 takes the margins
  // without the extension, so 10 m gives 9960 and a last piece of 9960 - 7500 - 200 = 2260; HR004
  // uses the full length. Piece lengths survive a refused spacing, while the posts end up empty.
  const struct {
    const char* name;
    int (CSetMultiHRPieceInfo::*layout)(CVector, CVector);
    std::function<void(CSetMultiHRPieceInfo&)> set;
    CVector end;
    int result;
    Numbers pieces, posts;
    const char* box;
  } cases[] = {
      // The extras replace the margin: 30 + 40, not 90.
      {"HR002", &CSetMultiHRPieceInfo::SetAllPieceHR002,
       [](CSetMultiHRPieceInfo& i) {
         // The end keeps its margin of 50, so 2000 - 70 - 50 = 1880, split into two bays of 940.
         // The data centre's HR-B adds the extras to the margin instead, so the two results cannot
         // be swapped.
         i.start_extra_on = 1;
         i.start_extra_1 = 30;
         i.start_extra_2 = 40;
         i.end_margin = 50;
       },
       CVector(2, 0, 0), 1, {1880}, {-1, 70, 1010, 1950, -1}, nullptr},
      {"HR003", &CSetMultiHRPieceInfo::SetAllPieceHR003,
       [](CSetMultiHRPieceInfo& i) {
         // These margins play the part of the two distances in the data centre's type 6 record and
         // give the same 1750.
         i.start_margin = 100;
         i.end_margin = 150;
       },
       CVector(2, 0, 0), 1, {1750}, {-1, 100, 1850, -1}, nullptr},
      {"HR004 spacing 0", &CSetMultiHRPieceInfo::SetAllPieceHR004,
       [](CSetMultiHRPieceInfo& i) { i.max_post_spacing = 0; }, CVector(3, 0, 0), 0, {3000}, {},
       "Maximum spacing between posts can't be zero!"},
      {"HR004 10 m", &CSetMultiHRPieceInfo::SetAllPieceHR004, [](CSetMultiHRPieceInfo&) {}, CVector(10, 0, 0), 1,
       {10000},
       {-1, 0, 10000.0 / 7, 20000.0 / 7, 30000.0 / 7, 40000.0 / 7, 50000.0 / 7, 60000.0 / 7, 10000, -1},
       nullptr},
      {"HR001 piece loop", &CSetMultiHRPieceInfo::SetAllPieceHR001,
       [](CSetMultiHRPieceInfo& i) {
         // As with the data centre, the loop runs away only without the gap, which would otherwise
         // use up the run in large steps.
         i.max_piece_length = 0.001;
         i.piece_gap_on = 0;
       }, CVector(10, 0, 0), 0, {}, {},
       "Maximum length for a piece may be not proper value!"},
      {"HR001 spacing loop", &CSetMultiHRPieceInfo::SetAllPieceHR001,
       [](CSetMultiHRPieceInfo& i) { i.max_post_spacing = 0.625; }, CVector(10, 0, 0), 0, kExamplePieces, {},
       "Error-CSetMultiHRPieceInfo::SetAllPieceHR001()"},
      {"HR002 piece loop", &CSetMultiHRPieceInfo::SetAllPieceHR002,
       [](CSetMultiHRPieceInfo& i) {
         i.max_piece_length = 0.001;
         i.piece_gap_on = 0;
       }, CVector(10, 0, 0), 0, {}, {},
       "Maximum length for a piece may be not proper value!"},
      {"HR002 spacing loop", &CSetMultiHRPieceInfo::SetAllPieceHR002,
       [](CSetMultiHRPieceInfo& i) { i.max_post_spacing = 0.001; }, CVector(10, 0, 0), 0, {3750, 3750, 2260}, {},
       "Maximum spacing between posts may be not proper value"},
      {"HR004 spacing loop", &CSetMultiHRPieceInfo::SetAllPieceHR004,
       [](CSetMultiHRPieceInfo& i) { i.max_post_spacing = 0.001; }, CVector(10, 0, 0), 0, {10000}, {},
       "Maximum spacing between posts may be not proper value!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Init must come before SetUp: it zeroes all the parameters, the copied flag among them. It is
    // needed because SetUp does not touch the extras, which the first HR002 case switches on and
    // the later ones expect off.
    info.Init();
    SetUp();
    c.set(info);
    qz::MessageBoxScript local;
    // The call through a member pointer needs the inner parentheses, since the call binds more
    // tightly than the selection.
    EXPECT_EQ((info.*c.layout)(CVector(), c.end), c.result);
    const Numbers pieces = NumbersOf(info.m_arrPieceLength);
    // The case's name selects this check, so renaming a case can change what is tested. The loop
    // stops at 10000 pieces and leaves them in the list, too many to spell out in the table.
    if (std::string(c.name).find("piece loop") != std::string::npos) {
      EXPECT_EQ(pieces.size(), 10000u);
    } else {
      ExpectNumbers(pieces, c.pieces);
    }
    ExpectNumbers(NumbersOf(info.m_arrPostPos), c.posts);
    // A null box stands for no message at all, so a successful layout must also be silent.
    EXPECT_EQ(local.Texts(), c.box ? std::vector<std::string>{c.box} : std::vector<std::string>{});
  }
}

}  // namespace
