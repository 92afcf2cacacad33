// The beam-to-column-web connection's record behind a connection record,
// written by hand for every schema with sentinels in its skipped values;
// its copies and its take-off texts.
#include <gtest/gtest.h>

#include <vector>

#include "platform/afx/Archive.h"
#include "support/ArchiveBytes.h"
#include "support/BeamToColumnWebFixture.h"
#include "support/CatchException.h"
#include "support/ConnectionRecordBytes.h"

namespace {

using qztest::RecordBytes;

qztest::ConnectionPartFields Fields() {
  qztest::ConnectionPartFields f;
  f.kind = ENT_COMPBTOCWEB;
  f.index = 5;
  f.handle = 0x11110041u;
  f.references[0] = 301;
  f.references[1] = 302;
  f.subtype = 1;
  f.fix = 0;
  f.code = DB_HINGE;
  f.atStart = 1;
  f.scallop = 0.025;
  f.scallopCorner = 0.005;
  f.gapEdge = 0.005;
  f.gapMember = 0.005;
  f.pitch = 0.06;
  f.first = 0.04;
  f.length = 0.05;
  f.diameter = 0.02;
  f.rowsX = {{1.0, 0.04}};
  f.rowsY = {{1.0, 0.04}, {3.0, 0.06}};
  f.category = "ENT_COMPCONNECT_BTCW";
  f.mark = "BTCW_5";
  f.sectionMain = "H-300X300X10X15";
  f.sectionConnect = "H-300X150X6.5X9";
  return f;
}

constexpr int kFlags = 9;

// The own part of a record of that schema: the doubles of items 2 to 10
// and 21 to 24 hold item / 1000, flag item 12 + hot holds hotValue and the
// other flags 0; the first slotted-holes value is 0 and the second 1, so
// that the one read last shows (schema 0 has only the first, 1); skipped
// values are sentinels.
RecordBytes Record(int schema, int hot, int hotValue) {
  RecordBytes r = qztest::ConnectionPart(Fields());
  r.Put(schema);
  for (int item = 2; item <= 9; ++item) r.Put(item / 1000.0);
  if (schema == 0) r.Put(-91.0);
  r.Put(0.010);
  if (schema < 2) r.Put(-92);
  r.Put(schema == 0 ? 1 : 0);
  if (schema == 0) {
    for (int i = 0; i < 5; ++i) r.Put(-93.0 - i);
  }
  for (int i = 0; i < kFlags; ++i) r.Put(i == hot ? hotValue : 0);
  if (schema == 0) return r;
  r.Put(0.021).Put(0.022).Put(0.023).Put(0.024).Put(1);
  if (schema == 1 || schema == 2) r.Put(-94);
  return r.Put(0).Put(7);
}

// What a connection read from Record writes: schema 3, the slotted-holes
// flag it read in both places, the flags as 0 or 1.
RecordBytes Written(int hot, bool initTail) {
  RecordBytes r = qztest::ConnectionPart(Fields());
  r.Put(3);
  for (int item = 2; item <= 9; ++item) r.Put(item / 1000.0);
  r.Put(0.010).Put(1);
  for (int i = 0; i < kFlags; ++i) r.Put(i == hot ? 1 : 0);
  if (initTail) return r.Put(0.0).Put(0.0).Put(0.0).Put(0.06).Put(1).Put(1).Put(0);
  return r.Put(0.021).Put(0.022).Put(0.023).Put(0.024).Put(1).Put(0).Put(1);
}

// The own fields in the record's item order (2 to 27, the slotted-holes
// flag once at item 11).
std::vector<double> Items(const CQzEttCompBtoCWeb& c) {
  return {c.m_dThickStiffNear,    c.m_dThickStiff,         c.m_dThickPlate,        c.m_dOffsetCorner,
          c.m_dSetbackStiffWeb,   c.m_dMinWidthStiff,      c.m_dReservedSize,      c.m_dGapUpperDnStiff,
          c.m_dSlotLength,        double(c.m_bSlottedHole), double(c.m_bHStiffUpNear), double(c.m_bHStiffDnNear),
          double(c.m_bHStiffUpFar), double(c.m_bHStiffDnFar), double(c.m_bVStiffFar), double(c.m_bSideStiffUpper),
          double(c.m_bUpperDnStiff), double(c.m_bSideStiffLower), double(c.m_bBracket), c.m_dThickStiffFar,
          c.m_dHeight1,           c.m_dHeightSplice,       c.m_dDistTopToFirstBolt, double(c.m_bHeight1BySubMember),
          double(c.m_bBoltInOneRow)};
}

TEST(BtoCWebRecord, EverySchemaReadsItsItemsInTheirOrderAndWritesSchemaThree) {
  for (int schema : {3, 2, 1, 0}) {
    for (int hot = 0; hot < kFlags; ++hot) {
      SCOPED_TRACE(testing::Message() << "schema " << schema << ", flag " << hot);
      CQzEttCompBtoCWeb c;
      // What a schema-0 record lacks must come back as Init gives it.
      c.m_dThickStiffFar = c.m_dHeight1 = c.m_dHeightSplice = c.m_dDistTopToFirstBolt = -1;
      c.m_bHeight1BySubMember = FALSE;
      c.m_bBoltInOneRow = TRUE;
      ASSERT_EQ(qztest::LoadBytes(c, Record(schema, hot, 5).b), 0u) << "every byte read";
      EXPECT_EQ(c.GetReferenceHandle(1), 302) << "the connection part comes first";
      EXPECT_EQ(c.m_nSubType, 1);
      EXPECT_EQ(c.m_arrBoltArrangeY.GetSize(), 2);
      std::vector<double> want;
      for (int item = 2; item <= 10; ++item) want.push_back(item / 1000.0);
      want.push_back(1);  // slotted holes: the value read last
      for (int i = 0; i < kFlags; ++i) want.push_back(i == hot ? 1 : 0);
      if (schema == 0) {
        for (double v : {0.0, 0.0, 0.0, 0.06, 1.0, 0.0}) want.push_back(v);
      } else {
        for (double v : {0.021, 0.022, 0.023, 0.024, 0.0, 1.0}) want.push_back(v);
      }
      EXPECT_EQ(Items(c), want);
      EXPECT_EQ(c.m_nEttType, ENT_COMPBTOCWEB);
      EXPECT_EQ(qztest::StoreBytes(c), Written(hot, schema == 0).b) << "written back as schema 3";
    }
  }
}

TEST(BtoCWebRecord, ALaterSchemaReadsAsThreeAndAShortRecordThrows) {
  RecordBytes later = Record(3, 0, 1);
  RecordBytes r = qztest::ConnectionPart(Fields());
  const size_t own = r.b.size();
  later.b[own] = 4;  // the schema's low byte
  CQzEttCompBtoCWeb c;
  EXPECT_EQ(qztest::LoadBytes(c, later.b), 0u);
  EXPECT_DOUBLE_EQ(c.m_dHeightSplice, 0.023);

  qztest::Bytes bytes = Record(3, 0, 1).b;
  bytes.resize(bytes.size() - 4);
  CQzEttCompBtoCWeb shortRecord;
  EXPECT_NE(qztest::CatchException<CArchiveException>([&] { qztest::LoadBytes(shortRecord, bytes); }), nullptr);
}

using qztest::BeamToColumnWebTest;

TEST_F(BeamToColumnWebTest, InitSelfAssignmentAndACopyWithoutChildren) {
  const CQzEttCompBtoCWeb fresh;
  EXPECT_STREQ(fresh.GetRuntimeClass()->m_lpszClassName, "CQzEttCompBtoCWeb");
  EXPECT_EQ(fresh.m_nEttType, 25);
  EXPECT_EQ(fresh.m_nTypeConnectDB, DB_HINGE);
  EXPECT_EQ(fresh.m_nSubType, 0);
  EXPECT_EQ(fresh.IsFixType(), FALSE);
  EXPECT_EQ(fresh.m_dDistTopToFirstBolt, 0.06);
  EXPECT_EQ(fresh.m_bHeight1BySubMember, TRUE);
  EXPECT_EQ(fresh.GetTeklaConnectCode(), "qzMoment31");

  CQzEttCompBtoCWeb* c = Placed(column, beam);
  ASSERT_GT(c->GetEntityCount(), 0);
  c->m_dSlotLength = 0.0227;
  c->m_bBracket = TRUE;
  CQzEttCompBtoCWeb* copy = nullptr;
  ASSERT_NO_FATAL_FAILURE(ExpectCopiesWithoutChildren(*c, Items, copy));
  EXPECT_EQ(copy->GetEntityOfReference(1), beam);
}

TEST_F(BeamToColumnWebTest, TakeOffTextsOfCategoryTwo) {
  model->SetDefaultMarkForBM();
  CQzEttCompBtoCWeb* c = Placed(column, beam);
  CString mark;
  mark.Format("BTCW_%d", static_cast<int>(c->m_nIndex));
  EXPECT_EQ(c->m_stMTOInfo.m_sCategory, "ENT_COMPCONNECT_BTCW");
  EXPECT_EQ(c->m_stMTOInfo.m_sMark, mark);
  EXPECT_EQ(c->m_stMTOInfo.m_sSectionMain, "H-300X300X10X15");
  EXPECT_EQ(c->m_stMTOInfo.m_sSectionConnect, "H-300X150X6.5X9");
}

}  // namespace
