// The post-to-beam connection's record behind a connection record, written
// by hand for every schema; the splice sizes it does not hold; its copies and
// its take-off texts.
#include <gtest/gtest.h>

#include <vector>

#include "platform/afx/Archive.h"
#include "support/ArchiveBytes.h"
#include "support/CatchException.h"
#include "support/ConnectionRecordBytes.h"
#include "support/PostToBeamFixture.h"

namespace {

using qztest::RecordBytes;

// Writes a connection's byte record by hand and holds loading, storing and copying to it. Fields()
// supplies the shared connection part, Record() appends the own items of one schema, and Items()
// reads a loaded object back in the same order, so a swapped or skipped item shows up as a shifted
// value. Stored bytes are compared with Record(3, true), the form in which a schema 3 record is
// written back. The last two tests place a connection in the fixture's model, where copies and
// take-off texts need real members.
qztest::ConnectionPartFields Fields() {
  qztest::ConnectionPartFields f;
  f.kind = ENT_COMPPOSTTOBEAM;
  f.index = 3;
  f.handle = 0x11110050u;
  f.references[0] = 301;
  f.references[1] = 302;
  f.subtype = 1;
  f.fix = 0;
  f.code = DB_PTB;
  f.atStart = 1;
  f.rowsX = {{1.0, 0.155}};
  f.rowsY = {{1.0, 0.04}, {1.0, 0.23}};
  f.category = "ENT_COMPCONNECT_PTB";
  f.mark = "PTOB_3";
  f.sectionMain = "H-400X200X8X13";
  f.sectionConnect = "H-150X150X7X10";
  return f;
}

// The own part of a record of that schema: the flags 2 to 4, 20 and 21 hold
// 0, 7, 0, 9 and 11 (any non-zero value is set), every double item k holds
// k / 1000.
RecordBytes Record(int schema, bool asWritten = false) {
  // The shared part comes first, then the schema number opens the own part. With asWritten the set
  // flags hold 1 instead of 7, 9 and 11, because loading turns a non-zero flag into 1 and storing
  // writes that 1.
  RecordBytes r = qztest::ConnectionPart(Fields());
  r.Put(schema).Put(0).Put(asWritten ? 1 : 7).Put(0);
  for (int item = 5; item <= 18; ++item) r.Put(item / 1000.0);
  // Later schemas append and do not reorder: 1 adds item 19, 2 adds item 20, 3 adds items 21 to
  // 23. A record of schema 4 therefore has the items of schema 3 behind a higher number.
  if (schema >= 1) r.Put(0.019);
  if (schema >= 2) r.Put(asWritten ? 1 : 9);
  if (schema >= 3) r.Put(asWritten ? 1 : 11).Put(0.022).Put(0.023);
  return r;
}

// The own fields in the record's item order (2 to 23).
std::vector<double> Items(const CQzEttCompPostToBeam& c) {
  // The flags are widened to double so that one vector comparison covers the 22 values. A new
  // stored field belongs here at its place in the record, otherwise the comparisons do not see it.
  return {double(c.m_bPostAboveBeam), double(c.m_bFixedEnd), double(c.m_bStiffnerInMain), c.m_dWidthPlate,
          c.m_dHeightPlate,          c.m_dThickBasePlate,     c.m_dThickRib,               c.m_dThickStiffInMain,
          c.m_dGauge1,               c.m_dGauge2,             c.m_dOutstandMain,           c.m_dReserved1,
          c.m_dReserved2,            c.m_dClearDepthMain,     c.m_dReserved3,              c.m_dHeightRibTop,
          c.m_dHeightRibOuter,       c.m_dSetbackRibTop,      double(c.m_bWebAcrossBeam),  double(c.m_bSlottedSplice),
          c.m_dSlotLengthSplice,     c.m_dOffsetSpliceV};
}

TEST(PostToBeamRecord, EverySchemaReadsItsItemsAndWritesSchemaThree) {
  for (int schema : {4, 3, 2, 1, 0}) {
    SCOPED_TRACE(testing::Message() << "schema " << schema);
    CQzEttCompPostToBeam c;
    // What an older record lacks stays as it was.
    c.m_dSetbackRibTop = c.m_dSlotLengthSplice = c.m_dOffsetSpliceV = -1;
    // 5 is neither TRUE nor FALSE, so a flag the record lacks can be told from one that was read
    // and became 1.
    c.m_bWebAcrossBeam = c.m_bSlottedSplice = 5;
    ASSERT_EQ(qztest::LoadBytes(c, Record(schema).b), 0u) << "every byte read";
    EXPECT_EQ(c.GetReferenceHandle(1), 302) << "the connection part comes first";
    EXPECT_EQ(c.m_nSubType, 1);
    EXPECT_EQ(c.m_nTypeConnectDB, DB_PTB);
    // The stored 7 comes back as 1. From item 19 on, the record's value is expected where the
    // schema has it and the marker set above where it has not: schema 1 gives 0.019, 5, 5, -1, -1.
    std::vector<double> want{0, 1, 0};
    for (int item = 5; item <= 18; ++item) want.push_back(item / 1000.0);
    want.push_back(schema >= 1 ? 0.019 : -1);
    want.push_back(schema >= 2 ? 1 : 5);
    want.push_back(schema >= 3 ? 1 : 5);
    want.push_back(schema >= 3 ? 0.022 : -1);
    want.push_back(schema >= 3 ? 0.023 : -1);
    EXPECT_EQ(Items(c), want);
    if (schema >= 3) {
      // Below schema 3 the markers would be stored in place of the lacking items, so those bytes
      // could not equal this record.
      EXPECT_EQ(qztest::StoreBytes(c), Record(3, true).b) << "written back as schema 3";
    }
  }
}

TEST(PostToBeamRecord, TheSpliceSizesAreNotStored) {
  CQzEttCompPostToBeam c;
  ASSERT_EQ(qztest::LoadBytes(c, Record(3).b), 0u);
  // 0.5 differs from the construction values, so the 0.012, 0.2 and 0.1 below can come only from
  // the new object's constructor and not from the bytes.
  c.m_dThickSplice = c.m_dWidthSplice = c.m_dHeightSplice = 0.5;
  CQzEttCompPostToBeam loaded;
  ASSERT_EQ(qztest::LoadBytes(loaded, qztest::StoreBytes(c)), 0u);
  EXPECT_EQ(loaded.m_dThickSplice, 0.012);
  EXPECT_EQ(loaded.m_dWidthSplice, 0.2);
  EXPECT_EQ(loaded.m_dHeightSplice, 0.1);
  EXPECT_EQ(loaded.GetThick(), 0.012) << "subtype 1 reads the splice";
  EXPECT_EQ(qztest::StoreBytes(loaded), Record(3, true).b);
}

TEST(PostToBeamRecord, AShortRecordThrows) {
  qztest::Bytes bytes = Record(3).b;
  // Takes away the eight bytes of item 23, the last double, so the load runs out of data at its
  // final read.
  bytes.resize(bytes.size() - 8);
  CQzEttCompPostToBeam c;
  EXPECT_NE(qztest::CatchException<CArchiveException>([&] { qztest::LoadBytes(c, bytes); }), nullptr);
}

TEST(PostToBeamRecord, ConstructionValues) {
  CQzEttCompPostToBeam c;
  EXPECT_EQ(c.m_pManage, nullptr);
  EXPECT_EQ(c.m_nEttType, ENT_COMPPOSTTOBEAM);
  EXPECT_EQ(c.m_nTypeConnectDB, DB_PTB);
  EXPECT_STREQ(c.GetRuntimeClass()->m_lpszClassName, "CQzEttCompPostToBeam");
  EXPECT_EQ(c.GetTeklaConnectCode(), "qzPostToBeam39");
  EXPECT_EQ(c.m_bStiffnerInMain, TRUE);
  EXPECT_EQ(c.m_bPostAboveBeam, TRUE);
  EXPECT_EQ(c.m_bFixedEnd, TRUE);
  EXPECT_EQ(c.m_bWebAcrossBeam, FALSE);
  EXPECT_EQ(c.GetThick(), 0.0) << "subtype 0 reads the base plate";
  c.m_nSubType = 2;
  EXPECT_EQ(c.GetWidth(), 0.2);
  EXPECT_EQ(c.GetHeight(), 0.1);
  EXPECT_EQ(c.CheckValidStatus(), 1);
  CQzEttManage model(0, 0);
  CQzEttCompPostToBeam bound(&model);
  EXPECT_EQ(bound.m_pManage, &model);
  EXPECT_EQ(bound.m_nEttType, ENT_COMPPOSTTOBEAM);
}

using qztest::PostToBeamTest;

TEST_F(PostToBeamTest, SelfAssignmentAndACopyWithoutChildren) {
  CQzEttCompPostToBeam* c = Placed(beam, Post(kWebAlong, false));
  ASSERT_GT(c->GetEntityCount(), 0);
  c->m_dSlotLengthSplice = 0.0227;
  c->m_dThickSplice = 0.015;
  CQzEttCompPostToBeam* copy = nullptr;
  ASSERT_NO_FATAL_FAILURE(ExpectCopiesWithoutChildren(*c, Items, copy));
  // Items() leaves the splice sizes out because they are not in the record, so the copied one is
  // checked by itself.
  EXPECT_EQ(copy->m_dThickSplice, 0.015);
  EXPECT_EQ(copy->GetEntityOfReference(0), beam);
  EXPECT_EQ(copy->m_arrBoltArrangeX.GetSize(), 2);
}

TEST_F(PostToBeamTest, TakeOffTexts) {
  model->SetDefaultMarkForBM();
  CQzEttCompPostToBeam* c = Placed(beam, Post(kWebAlong));
  EXPECT_EQ(c->m_stMTOInfo.m_sCategory, "ENT_COMPCONNECT_PTB");
  CString mark;
  mark.Format("PTOB_%d", static_cast<int>(c->m_nIndex));
  EXPECT_EQ(c->m_stMTOInfo.m_sMark, mark);
  EXPECT_EQ(c->m_stMTOInfo.m_sSectionMain, "H-400X200X8X13");
  EXPECT_EQ(c->m_stMTOInfo.m_sSectionConnect, "H-150X150X7X10");
}

}  // namespace
