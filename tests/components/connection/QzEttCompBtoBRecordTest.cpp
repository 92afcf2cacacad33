// The beam-to-beam connection's record behind a connection record, written
// by hand for every schema; its copies and its take-off texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "support/BeamToBeamFixture.h"
#include "platform/afx/Archive.h"
#include "support/ArchiveBytes.h"
#include "support/CatchException.h"
#include "support/ConnectionRecordBytes.h"

namespace {

using qztest::RecordBytes;

// The shared connection part that opens the record in each schema. Its values differ from one
// another where the tests look, so a misplaced read shows: reference 1 must come back as 202, the
// subtype as 3 and the second bolt list with two entries.
qztest::ConnectionPartFields Fields() {
  qztest::ConnectionPartFields f;
  f.kind = ENT_COMPBTOB;
  f.index = 7;
  f.handle = 0x11110040u;
  f.references[0] = 201;
  f.references[1] = 202;
  f.subtype = 3;
  f.fix = 0;
  f.code = DB_HINGE;
  f.atStart = 1;
  f.scallop = 0.025;
  f.scallopCorner = 0.005;
  f.gapEdge = 0;
  f.gapMember = 0.005;
  f.pitch = 0.06;
  f.first = 0.04;
  f.length = 0.05;
  f.diameter = 0.02;
  f.rowsX = {{1.0, 0.04}};
  f.rowsY = {{1.0, 0.04}, {3.0, 0.06}};
  f.category = "ENT_COMPCONNECT_BTB";
  f.mark = "BTOB_7";
  f.sectionMain = "H-400X200X8X13";
  f.sectionConnect = "H-300X150X6.5X9";
  return f;
}

// The flag items of the record, in its order.
const int kFlagItems[] = {5, 7, 8, 9, 13, 14, 15};

// The own part of a record of that schema: every double item k holds k /
// 1000, the flag item hot holds hotValue and the other flags 0; dropped
// values are sentinels. initTail writes items 14 to 18 as Init gives them
// (what a schema-0 record is written back with).
RecordBytes Record(int schema, int hot, int hotValue, bool initTail = false) {
  RecordBytes r = qztest::ConnectionPart(Fields());
  // At most one flag is set per record, so two flags read in swapped order cannot cancel out. On
  // load the hot flag holds its own item number, such as 7, which must still read as 1.
  auto flag = [&](int item) { return item == hot ? hotValue : 0; };
  r.Put(schema);
  // Schemas 0 and 1 carry one more integer after the schema number, which the reader has to skip
  // to stay aligned.
  if (schema < 2) r.Put(-77);
  r.Put(0.002).Put(0.003).Put(0.004).Put(flag(5)).Put(0.006).Put(flag(7)).Put(flag(8)).Put(flag(9));
  if (schema == 0) {
    // Six dropped doubles, -90 to -95, sit between items 9 and 10 in schema 0 only. One more, -97,
    // follows item 10.
    for (int i = 0; i < 6; ++i) r.Put(-90.0 - i);
  }
  r.Put(0.010);
  if (schema == 0) r.Put(-97.0);
  r.Put(0.011).Put(0.012).Put(flag(13));
  // Schema 0 ends at item 13, so a hot item of 14 or 15 leaves all its flags at 0.
  if (schema == 0) return r;
  if (initTail) return r.Put(1).Put(1).Put(0.05).Put(0.06).Put(0.0);
  return r.Put(flag(14)).Put(flag(15)).Put(0.016).Put(0.017).Put(0.018);
}

// The own fields in the record's item order (2 to 18).
std::vector<double> Items(const CQzEttCompBtoB& c) {
  // Position i holds item i + 2, so item 14 is at index 12. The order must stay that of Record,
  // because the vectors are compared element by element.
  return {c.m_dThickHStiff,          c.m_dThickVStiff,        c.m_dThickPlate,         double(c.m_bSlottedHole),
          c.m_dSlotLength,           double(c.m_bFrontVStiff), double(c.m_bBackVStiff), double(c.m_bHStiff),
          c.m_dCutHeightBackVStiff,  c.m_dCutWidthBackVStiff, c.m_dHeight2,            double(c.m_bHunched),
          double(c.m_bHeight2ToBottomFlange), double(c.m_bHeight1BySubMember), c.m_dWidthAddPlate,
          c.m_dDistTopToFirstBolt,   c.m_dHeight1};
}

TEST(BtoBRecord, EverySchemaReadsItsItemsInTheirOrderAndWritesSchemaTwo) {
  // Schema 3 has the same layout as schema 2 here and differs only in the number; it too is
  // written back as 2.
  for (int schema : {3, 2, 1, 0}) {
    for (int hot : kFlagItems) {
      SCOPED_TRACE(testing::Message() << "schema " << schema << ", flag item " << hot);
      CQzEttCompBtoB c;
      // Values a schema-0 record lacks must come back as Init gives them.
      c.m_dWidthAddPlate = c.m_dDistTopToFirstBolt = c.m_dHeight1 = -1;
      c.m_bHeight1BySubMember = c.m_bHeight2ToBottomFlange = FALSE;
      ASSERT_EQ(qztest::LoadBytes(c, Record(schema, hot, hot).b), 0u) << "every byte read";
      EXPECT_EQ(c.GetReferenceHandle(1), 202) << "the connection part comes first";
      EXPECT_EQ(c.m_arrBoltArrangeY.GetSize(), 2);
      EXPECT_EQ(c.m_nSubType, 3);
      std::vector<double> want;
      for (int item = 2; item <= 18; ++item) {
        const bool isFlag = std::find(std::begin(kFlagItems), std::end(kFlagItems), item) != std::end(kFlagItems);
        // Exact comparison works because item / 1000.0 rounds to the same double as the literal in
        // Record, for instance 16 / 1000.0 and 0.016.
        want.push_back(isFlag ? (item == hot ? 1.0 : 0.0) : item / 1000.0);
      }
      if (schema == 0) {
        const double tail[] = {1, 1, 0.05, 0.06, 0};
        for (int i = 0; i < 5; ++i) want[12 + i] = tail[i];
      }
      EXPECT_EQ(Items(c), want);
      EXPECT_EQ(c.m_nEttType, ENT_COMPBTOB);
      // The whole byte string is compared, so the dropped values must be gone and the hot flag,
      // loaded as its item number, must be stored as 1.
      EXPECT_EQ(qztest::StoreBytes(c), Record(2, hot, 1, schema == 0).b) << "written back as schema 2";
    }
  }
}

TEST(BtoBRecord, AShortRecordThrows) {
  qztest::Bytes bytes = Record(2, 5, 1).b;
  // Item 18, a double, ends the record, so cutting four bytes leaves only half of it.
  bytes.resize(bytes.size() - 4);
  CQzEttCompBtoB c;
  EXPECT_NE(qztest::CatchException<CArchiveException>([&] { qztest::LoadBytes(c, bytes); }), nullptr);
}

using qztest::BeamToBeamTest;

TEST_F(BeamToBeamTest, SelfAssignmentAndACopyWithoutChildren) {
  CQzEttCompBtoB* c = Placed(girder, beam);
  // Without children in the source, a copy that has none would prove nothing.
  ASSERT_GT(c->GetEntityCount(), 0);
  c->m_dSlotLength = 0.0227;
  c->m_bHunched = TRUE;
  CQzEttCompBtoB* copy = nullptr;
  // A fatal failure inside the helper only leaves the helper. This wrapper ends the test as well,
  // before copy is dereferenced while it may still be null.
  ASSERT_NO_FATAL_FAILURE(ExpectCopiesWithoutChildren(*c, Items, copy));
  EXPECT_EQ(copy->GetEntityOfReference(1), beam);
  EXPECT_EQ(copy->m_arrBoltArrangeY.GetSize(), 2);
  EXPECT_EQ(copy->GetTeklaConnectCode(), "qzShearNormal185");
}

TEST_F(BeamToBeamTest, TakeOffTextsMakeTheirCategoryAndNameSectionsOnlyWithBothMembers) {
  // With key 1 gone, the first SetMTOInfo has no category text to find; it yields an empty
  // category and leaves an empty entry in the map.
  model->m_mapMarkForBM.RemoveKey(1);
  auto* c = new CQzEttCompBtoB(model.get());
  model->AddEtt(c, 0, 0);
  c->SetEntityOfReference(girder, 0);
  // The marker text shows whether SetMTOInfo touched the section names at all, which an empty
  // string would not.
  c->m_stMTOInfo.m_sSectionMain = c->m_stMTOInfo.m_sSectionConnect = "old";
  c->SetMTOInfo();
  EXPECT_EQ(c->m_stMTOInfo.m_sCategory, "");
  CString entry;
  EXPECT_TRUE(model->m_mapMarkForBM.Lookup(1, entry)) << "the empty entry is made";
  CString mark;
  mark.Format("BTOB_%d", static_cast<int>(c->m_nIndex));
  EXPECT_EQ(c->m_stMTOInfo.m_sMark, mark);
  EXPECT_EQ(c->m_stMTOInfo.m_sSectionMain, "old") << "one reference names nothing";
  EXPECT_EQ(c->m_stMTOInfo.m_sSectionConnect, "old");
  c->SetEntityOfReference(beam, 1);
  // Refills the category text under key 1, where the first call left an empty entry; the second
  // call then finds it.
  model->SetDefaultMarkForBM();
  c->SetMTOInfo();
  EXPECT_EQ(c->m_stMTOInfo.m_sCategory, "ENT_COMPCONNECT_BTB");
  EXPECT_EQ(c->m_stMTOInfo.m_sSectionMain, "H-400X200X8X13");
  EXPECT_EQ(c->m_stMTOInfo.m_sSectionConnect, "H-300X150X6.5X9");
}

}  // namespace
