// The splice's record behind a connection record, written by hand; its
// copies, the section test and the take-off texts.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "components/bracing/BeamSpliceFixture.h"
#include "platform/afx/Archive.h"
#include "support/ArchiveBytes.h"
#include "support/CatchException.h"
#include "support/ConnectionRecordBytes.h"
#include "support/HistoryReplay.h"

namespace {

using qztest::BeamSpliceTest;
using qztest::RecordBytes;

// Checks that a beam splice survives loading, storing, assignment and copying, and that its
// section comparison and take-off texts follow the members it refers to. Fields supplies the
// connection part and Record appends the splice's own items, so the same bytes serve as input for
// loading and as the expected result of storing. Doubles, Flags and Runs flatten an object into
// plain vectors for whole-list comparison. The model tests build members through the fixture
// instead and attach them at reference positions 0 and 1.
qztest::ConnectionPartFields Fields() {
  qztest::ConnectionPartFields f;
  f.kind = ENT_COMPBEAMSPLICE;
  f.index = 2;
  f.handle = 0x11110050u;
  f.references[0] = 301;
  f.references[1] = 301;
  f.code = DB_SPLICE_BEAM;
  f.pitch = 0.06;
  f.count = 8;
  f.length = 0.06;
  f.diameter = 0.02;
  f.rowsX = {{1.0, 0.04}, {3.0, 0.06}, {1.0, 0.085}, {3.0, 0.06}};
  f.rowsY = {{1.0, 0.04}, {1.0, 0.12}};
  f.category = "ENT_COMPCONNECT_BEAM_SP";
  f.mark = "BSPC_2";
  f.sectionMain = f.sectionConnect = "H-400X200X8X13";
  return f;
}

// The splice's own items: item k of the eleven doubles holds 0.1 + k /
// 1000; flag holds the value of the three plate flags, the start flag and
// the stagger flag (0 or 1 as written back).
RecordBytes Record(int flag, int webCount = 2) {
  RecordBytes r = qztest::ConnectionPart(Fields());
  r.Put(0).Put(flag).Put(flag).Put(flag).Put(2);
  // Each double has its own value, from 0.1 at k = 0 to 0.11 at k = 10, so two items read in the
  // wrong order show up as a mismatch.
  for (int k = 0; k < 11; ++k) r.Put(0.1 + k / 1000.0);
  r.Put(flag).Put(2).Put(0.012).Put(0.2);
  // Only the stored count follows webCount; the two points behind it are written regardless. A
  // value other than 2 therefore makes the count disagree with the data.
  r.Put(webCount).Put(1.0).Put(0.04).Put(1.0).Put(0.085);
  r.Put(2).Put(1.0).Put(0.04).Put(3.0).Put(0.06);
  return r.Put(0.02).Put(0.06).Put(flag);
}

// The order here is the stored order of the eleven doubles: position k must hold 0.1 + k / 1000.
// Rearranging the list breaks the comparison even when loading is right.
std::vector<double> Doubles(const CQzEttCompBeamSplice& s) {
  return {s.m_dWidthFlangePlate, s.m_dLengthFlangePlate, s.m_dWidthInnerPlate, s.m_dWidthWebPlate,
          s.m_dLengthWebPlate,   s.m_dThickOuterPlate,   s.m_dThickInnerPlate, s.m_dThickWebPlate,
          s.m_dThickBasePlate,   s.m_dMarginBasePlate,   s.m_dPosTobeCreated};
}

std::vector<int> Flags(const CQzEttCompBeamSplice& s) {
  return {s.m_bUpperFlangePlate, s.m_bLowerFlangePlate, s.m_bWebPlate, s.m_bPosFromStt, s.m_bStaggerBolt};
}

std::vector<double> Runs(const CDPointArray& list) {
  std::vector<double> out;
  for (INT_PTR i = 0; i < list.GetSize(); ++i) {
    out.push_back(list.GetAt(i).x);
    out.push_back(list.GetAt(i).y);
  }
  return out;
}

TEST(BeamSpliceRecord, ReadsItsItemsAfterTheConnectionPartAndWritesThemBack) {
  for (int flag : {0, 1, 7}) {
    SCOPED_TRACE(flag);
    CQzEttCompBeamSplice s;
    ASSERT_EQ(qztest::LoadBytes(s, Record(flag).b), 0u) << "every byte read";
    EXPECT_EQ(s.GetReferenceHandle(1), 301) << "the connection part comes first";
    EXPECT_EQ(Runs(s.m_arrBoltArrangeX), (std::vector<double>{1, 0.04, 3, 0.06, 1, 0.085, 3, 0.06}));
    EXPECT_EQ(s.m_nSpliceType, 2);
    std::vector<double> doubles;
    for (int k = 0; k < 11; ++k) doubles.push_back(0.1 + k / 1000.0);
    EXPECT_EQ(Doubles(s), doubles);
    EXPECT_EQ(Flags(s), std::vector<int>(5, flag != 0 ? 1 : 0)) << "a stored flag counts when it is not 0";
    EXPECT_EQ(s.m_nCountRib, 2);
    EXPECT_EQ(s.m_dThickRib, 0.012);
    EXPECT_EQ(s.m_dWidthRib, 0.2);
    EXPECT_EQ(Runs(s.m_arrBoltArrangeWebX), (std::vector<double>{1, 0.04, 1, 0.085}));
    EXPECT_EQ(Runs(s.m_arrBoltArrangeWebY), (std::vector<double>{1, 0.04, 3, 0.06}));
    EXPECT_EQ(s.m_dDiaBoltWeb, 0.02);
    EXPECT_EQ(s.m_dLengthBoltWeb, 0.06);
    // The six unstored fields keep what construction gave them.
    EXPECT_EQ(s.m_nCountBoltWeb + s.m_nCountBoltWebRow + s.m_nCountBoltWebCol, 0);
    EXPECT_EQ(s.m_dGaugeBoltFlange + s.m_dEdgeBoltFlange + s.m_dGaugeBoltFlange2, 0.0);
    // Storing writes the normalised flags, so a record loaded with 7 comes back as the one made
    // with 1.
    EXPECT_EQ(qztest::StoreBytes(s), Record(flag != 0 ? 1 : 0).b);
  }
}

TEST(BeamSpliceRecord, AWebListLongerThanItsDataThrowsBeforeItIsMade) {
  // Counting 4 bytes for an int and 8 for a double, 88 bytes follow the web count. Five points of
  // 16 bytes take 80, six need 96, so 6 is the smallest count the data cannot hold. For 1 << 28
  // the byte size is 2 to the 32nd, which wraps to 0 in 32-bit arithmetic.
  for (int count : {6, 1 << 28, -1}) {
    CQzEttCompBeamSplice s;
    EXPECT_NE(qztest::CatchException<CArchiveException>([&] { qztest::LoadBytes(s, Record(1, count).b); }), nullptr)
        << count;
    EXPECT_EQ(s.m_arrBoltArrangeWebX.GetSize(), 0) << count;
  }
}

TEST_F(BeamSpliceTest, AssignmentCopiesTheWebListsAndCopyAddsOnlyWhenAsked) {
  CQzEttElement* beam = H("H-400X200X8X13", CVector(0, 0, 3), CVector(12, 0, 3));
  auto* s = new CQzEttCompBeamSplice(model.get());
  model->AddEtt(s, 1, 1);
  s->SetEntityOfReference(beam, 0);
  s->SetEntityOfReference(beam, 1);
  s->m_nSpliceType = 2;
  s->m_dPosTobeCreated = 6;
  s->m_arrBoltArrangeWebX.Add(CDPoint(1, 0.04));
  s->m_arrBoltArrangeWebY.Add(CDPoint(3, 0.06));
  s->ComposeComponent();
  // Twelve parts on the source give the later check for no children its meaning: a copy of an
  // empty splice would pass it anyway.
  ASSERT_EQ(s->GetEntityCount(), 12);

  // The alias makes this a self-assignment. A list copy that empties its target before reading the
  // source would lose the one entry here.
  CQzEttCompBeamSplice& same = *s;
  *s = same;
  EXPECT_EQ(s->m_arrBoltArrangeWebX.GetSize(), 1) << "onto itself";

  const LONG entities = model->GetCountAllEtt();
  const INT_PTR records = model->m_arrHistory.GetSize();
  auto* copy = dynamic_cast<CQzEttCompBeamSplice*>(s->Copy(1));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(model->GetCountAllEtt(), entities + 1);
  ASSERT_EQ(model->m_arrHistory.GetSize(), records + 1);
  EXPECT_EQ(qztest::HistoryRecord(*model, static_cast<LONG>(records))->m_nAction, CQzHistory::ACTION_CREATE);
  EXPECT_EQ(copy->GetEntityCount(), 0) << "no children";
  EXPECT_EQ(copy->m_dPosTobeCreated, 6);
  EXPECT_EQ(copy->GetEntityOfReference(1), beam);
  copy->m_arrBoltArrangeWebX.RemoveAll();
  copy->m_arrBoltArrangeWebX.Add(CDPoint(5, 0.04));
  copy->m_arrBoltArrangeWebY.RemoveAll();
  EXPECT_EQ(s->m_arrBoltArrangeWebX.GetAt(0).x, 1) << "the lists are the copy's own";
  EXPECT_EQ(s->m_arrBoltArrangeWebY.GetSize(), 1);
  EXPECT_EQ(copy->GetTeklaConnectCode(), "");

  // Copy(0) leaves the object out of the model, so the unique_ptr has to delete it, although its
  // m_pManage already points to the model.
  std::unique_ptr<CQzEntityObj> loose(s->Copy(0));
  EXPECT_EQ(loose->m_pManage, model.get());
  EXPECT_EQ(model->GetCountAllEtt(), entities + 1) << "not added";
}

TEST_F(BeamSpliceTest, SectionsWithinATenthOfAMillimetreAreTheSame) {
  struct Case {
    double h0, h1;  // 0: no section
    BOOL same;
  };
  const Case cases[] = {{0.25, 0.2501, TRUE}, {0.25, 0.25011, FALSE}, {0, 0.0001, TRUE}, {0.2501, 0.25, TRUE}};
  // Binary doubles cannot hold 0.2501 exactly, so the difference could land just above the limit;
  // this stops the test if it does.
  ASSERT_LE(0.2501 - 0.25, 0.0001) << "the rule, not a rounding, decides the first case";
  int n = 0;
  for (const Case& c : cases) {
    // The counter and the suffix give the two members of a case different section names, such as
    // S0a and S0b, so a TRUE cannot come from equal names.
    const std::string name = "S" + std::to_string(n++);
    auto member = [&](double h, const char* suffix) {
      return Member(h > 0 ? (name + suffix).c_str() : nullptr, SECTION_HB, h, 0.2, 0.01, 0.008, CVector(0, 0, 0),
                    CVector(5, 0, 0));
    };
    auto* s = new CQzEttCompBeamSplice(model.get());
    model->AddEtt(s, 0, 0);
    s->SetEntityOfReference(member(c.h0, "a"), 0);
    s->SetEntityOfReference(member(c.h1, "b"), 1);
    EXPECT_EQ(s->IsSameSection(), c.same) << c.h0 << " " << c.h1;
  }
  CQzEttElement* one = H("H-400X200X8X13", CVector(0, 0, 3), CVector(12, 0, 3));
  EXPECT_EQ(Defaulted(one, one)->IsSameSection(), TRUE);
}

TEST_F(BeamSpliceTest, TakeOffTextsMakeTheirCategoryAndNameBothSections) {
  model->m_mapMarkForBM.RemoveKey(4);
  CQzEttElement* lower = H("H-400X400X13X21", CVector(0, 0, 0), CVector(0, 0, 4));
  CQzEttElement* upper = H("H-300X300X10X15", CVector(0, 0, 4), CVector(0, 0, 8));
  auto* s = new CQzEttCompBeamSplice(model.get());
  model->AddEtt(s, 0, 0);
  s->SetEntityOfReference(lower, 0);
  s->SetMTOInfo();
  CString category;
  // Lookup does not insert a missing key, so finding 4 proves that SetMTOInfo made the entry after
  // its removal above.
  EXPECT_TRUE(model->m_mapMarkForBM.Lookup(4, category)) << "an empty entry is made";
  EXPECT_EQ(category, "");
  EXPECT_EQ(std::string(s->m_stMTOInfo.m_sMark.GetString()), "BSPC_" + std::to_string(s->m_nIndex));
  EXPECT_EQ(s->m_stMTOInfo.m_sSectionMain, "") << "not without both members";
  s->SetEntityOfReference(upper, 1);
  model->m_mapMarkForBM[4] = "ENT_COMPCONNECT_BEAM_SP";
  s->SetMTOInfo();
  EXPECT_EQ(s->m_stMTOInfo.m_sCategory, "ENT_COMPCONNECT_BEAM_SP");
  EXPECT_EQ(s->m_stMTOInfo.m_sSectionMain, "H-400X400X13X21");
  EXPECT_EQ(s->m_stMTOInfo.m_sSectionConnect, "H-300X300X10X15");
}

}  // namespace
