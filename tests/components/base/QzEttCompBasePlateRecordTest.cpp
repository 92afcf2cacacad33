// The base plate's record behind a connection record, written by hand for
// every schema, its copies and its take-off texts.
#include <gtest/gtest.h>

#include <vector>

#include "components/base/QzEttCompBasePlate.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "platform/afx/Archive.h"
#include "support/ArchiveBytes.h"
#include "support/CatchException.h"
#include "support/ConnectionRecordBytes.h"
#include "support/RecordBytes.h"

namespace {

using qztest::ConnectionPart;
using qztest::RecordBytes;

// Items 3 to 19 hold their own number / 100; the offsets are [(2, 0.1),
// (1, 0.05)]; the obsolete values are sentinels.
RecordBytes BasePlateRecord(int schema, int flange = 1) {
  // The connection part leads the record, so the base plate's own schema number follows it rather
  // than opening the stream.
  RecordBytes r = ConnectionPart();
  r.Put(schema);
  // The list is a count followed by x, y pairs. Schema 0 has no list, not even a count of zero.
  if (schema > 0) r.Put(2).Put(2.0).Put(0.1).Put(1.0).Put(0.05);
  // Schemas below 4 carry four obsolete doubles here and two obsolete integers after the flags. A
  // reader that skipped too few or too many would shift every later item, and the negative values
  // would show up in the fields.
  if (schema < 4) r.Put(-91.0).Put(-92.0).Put(-93.0).Put(-94.0);
  for (int item = 3; item <= 11; ++item) r.Put(item / 100.0);
  // The three flags differ on purpose: a swap of the second with a neighbour shows. The first can
  // be given a value other than 1 to test how it is normalised.
  r.Put(flange).Put(0).Put(1);
  if (schema < 4) r.Put(-95).Put(-96);
  // Each later schema only appends: one item from 2, two more from 3 and two more from 4, so
  // schema 4 ends with 0.15 to 0.19.
  if (schema > 1) r.Put(0.15);
  if (schema > 2) r.Put(0.16).Put(0.17);
  if (schema > 3) r.Put(0.18).Put(0.19);
  return r;
}

TEST(BasePlateRecord, EverySchemaReadsItsItemsAndLeavesTheRestAtInit) {
  for (int schema : {4, 3, 2, 1, 0}) {
    SCOPED_TRACE(schema);
    CQzEttCompBasePlate p;
    // The helper's result is compared with 0, the count of bytes left over, so a reader that stops
    // early fails here even if its fields look right.
    ASSERT_EQ(qztest::LoadBytes(p, BasePlateRecord(schema, 7).b), 0u) << "every byte read";
    EXPECT_EQ(p.GetReferenceHandle(0), 101);
    ASSERT_EQ(p.m_arrBoltArrangeY.GetSize(), 2) << "the connection part comes first";
    EXPECT_EQ(p.m_arrOffsetStiffFlange.GetSize(), schema > 0 ? 2 : 0);
    if (schema > 0) {
      EXPECT_EQ(p.m_arrOffsetStiffFlange.GetAt(1).y, 0.05);
    }
    // Listed in stored order, items 3 to 11, so that an index gives the expected value: i = 0 is
    // item 3, hence 0.03.
    const double items[] = {p.m_dHeightStiffFlange, p.m_dHeightStiffFlangeEdge, p.m_dWidthStiffFlangeTop,
                            p.m_dThickStiffFlange,  p.m_dLevelHStiff,           p.m_dThickHStiff,
                            p.m_dLengthBasePlate,   p.m_dWidthBasePlate,        p.m_dThickBasePlate};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(items[i], (i + 3) / 100.0) << "item " << i + 3;
    // TRUE is 1, so this fails if the raw 7 is kept in the flag.
    EXPECT_EQ(p.m_bStiffFlange, TRUE) << "a stored 7 is set";
    EXPECT_EQ(p.m_bStiffFlangeSide, FALSE);
    EXPECT_EQ(p.m_bHStiff, TRUE);
    // From here on the expected value depends on the schema that introduced the item; below it the
    // field keeps the 0.0 of a fresh object. With schema 2, 0.15 is read and the four after it
    // stay 0.
    EXPECT_EQ(p.m_dThickStiffFlangeSide, schema > 1 ? 0.15 : 0.0);
    EXPECT_EQ(p.m_dHeightStiffFlangeSide, schema > 2 ? 0.16 : 0.0);
    EXPECT_EQ(p.m_dHeightStiffFlangeSideEdge, schema > 2 ? 0.17 : 0.0);
    EXPECT_EQ(p.m_dGapStiffFlangeSide, schema > 3 ? 0.18 : 0.0);
    EXPECT_EQ(p.m_dWidthStiffFlangeSideTop, schema > 3 ? 0.19 : 0.0);
    EXPECT_EQ(p.m_nEttType, ENT_COMPBASEPLATE);
  }
  CQzEttCompBasePlate p;
  // Only schema 4 with a flag of 1 can come back byte for byte: an older record holds obsolete
  // items, and a flag of 7 would be written as 1.
  const RecordBytes current = BasePlateRecord(4);
  ASSERT_EQ(qztest::LoadBytes(p, current.b), 0u);
  EXPECT_EQ(qztest::StoreBytes(p), current.b) << "written as read";
}

TEST(BasePlateRecord, PitchesAreNotStoredAndBoltRunsSurvive) {
  CQzEttCompBasePlate p;
  ASSERT_EQ(qztest::LoadBytes(p, BasePlateRecord(4).b), 0u);
  // Values other than zero, so that the zeros found in the reloaded object prove that the record
  // does not carry them.
  p.m_dPitchBolt4 = 0.36;
  p.m_dPitchBolt6 = 0.2;
  p.m_dGaugeBoltRow = 0.4;
  p.m_dEdgeDistBolt = 0.05;
  CQzEttCompBasePlate q;
  ASSERT_EQ(qztest::LoadBytes(q, qztest::StoreBytes(p)), 0u);
  EXPECT_EQ(q.m_dPitchBolt4, 0.0);
  EXPECT_EQ(q.m_dPitchBolt6, 0.0);
  EXPECT_EQ(q.m_dGaugeBoltRow, 0.0);
  EXPECT_EQ(q.m_dEdgeDistBolt, 0.0);
  // The bolt runs belong to the connection part, which is stored, unlike the pitches above.
  ASSERT_EQ(q.m_arrBoltArrangeX.GetSize(), 1);
  EXPECT_EQ(q.m_arrBoltArrangeX.GetAt(0).x, 2.0);
  ASSERT_EQ(q.m_arrBoltArrangeY.GetSize(), 2);
  EXPECT_EQ(q.m_arrBoltArrangeY.GetAt(1).y, 0.2);
}

TEST(BasePlateRecord, AnOffsetCountPastTheDataThrowsBeforeAllocating) {
  // The data holds two points. Three is one too many, -1 is no count at all, and 0x10000000 points
  // of 16 bytes make 2^32 bytes, which would wrap to 0 in a 32-bit product.
  for (int count : {-1, 3, 0x10000000}) {
    RecordBytes r = ConnectionPart();
    r.Put(4).Put(count).Put(2.0).Put(0.1).Put(1.0).Put(0.05);
    CQzEttCompBasePlate p;
    // A point from before the load shows that the old list is emptied even though the load throws.
    p.m_arrOffsetStiffFlange.Add(CDPoint(1, 0.5));
    EXPECT_NE(qztest::CatchException<CArchiveException>([&] { qztest::LoadBytes(p, r.b); }), nullptr) << count;
    EXPECT_EQ(p.m_arrOffsetStiffFlange.GetSize(), 0) << count;
  }
}

// The own fields as numbers, for comparisons.
std::vector<double> OwnFields(const CQzEttCompBasePlate& p) {
  // The order is free, since results are only compared with each other. The four pitches are
  // included although no record stores them, so a copy that went through a record would differ.
  std::vector<double> v = {p.m_dGapStiffFlangeSide,  p.m_dWidthStiffFlangeTop,     p.m_dHeightStiffFlangeEdge,
                           p.m_dHeightStiffFlange,   p.m_dThickStiffFlange,        p.m_dWidthStiffFlangeSideTop,
                           p.m_dHeightStiffFlangeSideEdge, p.m_dHeightStiffFlangeSide, p.m_dThickStiffFlangeSide,
                           p.m_dThickHStiff,         p.m_dLevelHStiff,             p.m_dLengthBasePlate,
                           p.m_dWidthBasePlate,      p.m_dThickBasePlate,          double(p.m_bStiffFlange),
                           double(p.m_bStiffFlangeSide), double(p.m_bHStiff),      p.m_dPitchBolt6,
                           p.m_dGaugeBoltRow,        p.m_dEdgeDistBolt,            p.m_dPitchBolt4};
  // The points are appended flat, so a lost or extra offset changes the length and fails the
  // comparison too.
  for (INT_PTR i = 0; i < p.m_arrOffsetStiffFlange.GetSize(); ++i) {
    v.push_back(p.m_arrOffsetStiffFlange.GetAt(i).x);
    v.push_back(p.m_arrOffsetStiffFlange.GetAt(i).y);
  }
  return v;
}

TEST(BasePlateCopy, SelfAssignmentAndCopyIntoTheModel) {
  CQzEttManage model(0, 0);
  auto* p = new CQzEttCompBasePlate(&model);
  model.AddEtt(p, 0, 0);
  ASSERT_EQ(qztest::LoadBytes(*p, BasePlateRecord(4).b), 0u);
  p->m_dPitchBolt4 = 0.36;
  p->m_dEdgeDistBolt = 0.05;
  const std::vector<double> before = OwnFields(*p);
  // Assigning through a reference still hits the same object. An assignment that emptied the
  // target's list before reading the source would lose both offsets here.
  CQzEttCompBasePlate& same = *p;
  *p = same;
  EXPECT_EQ(OwnFields(*p), before) << "onto itself";
  EXPECT_EQ(p->m_arrOffsetStiffFlange.GetSize(), 2);

  auto* copy = dynamic_cast<CQzEttCompBasePlate*>(p->Copy(1));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(model.GetEtt(copy->m_nHandle), copy) << "in the model";
  EXPECT_NE(copy->m_nHandle, p->m_nHandle);
  EXPECT_EQ(OwnFields(*copy), before) << "the unstored pitches too";
  EXPECT_EQ(copy->GetReferenceHandle(0), 101);
  EXPECT_EQ(copy->m_arrBoltArrangeY.GetSize(), 2);
  EXPECT_TRUE(copy->GetWorkingPoint() == CVector(1, 2, 3));
  // Emptying the source after the copy shows whether the two share one list.
  p->m_arrOffsetStiffFlange.RemoveAll();
  EXPECT_EQ(copy->m_arrOffsetStiffFlange.GetSize(), 2) << "a deep copy";
  EXPECT_EQ(copy->GetTeklaConnectCode(), "qzBasePlate1042");
}

TEST(BasePlateMto, AMissingCategoryIsAddedEmpty) {
  CQzEttManage model(0, 0);
  // With key 0 gone, the first call has no category to find and must cope with the gap.
  model.m_mapMarkForBM.RemoveKey(0);
  CQzSection* section = model.AddSection("H-300X300X10X15", SECTION_HB, 0.3, 0.3, 0.015, 0.01);
  auto* column = new CQzEttElement(-1, CVector(0, 0, 0), CVector(0, 0, 3));
  model.AddEtt(column, 0, 0);
  column->m_pSection = section;
  auto* p = new CQzEttCompBasePlate(&model);
  model.AddEtt(p, 0, 0);
  p->SetEntityOfReference(column, 0);
  // Stale text, which the call has to clear because no connected member is set, only the column as
  // reference 0.
  p->m_stMTOInfo.m_sSectionConnect = "old";
  p->SetMTOInfo();
  EXPECT_EQ(p->m_stMTOInfo.m_sCategory, "");
  CString entry;
  EXPECT_TRUE(model.m_mapMarkForBM.Lookup(0, entry));
  CString mark;
  mark.Format("BPLT_%d", static_cast<int>(p->m_nIndex));
  EXPECT_EQ(p->m_stMTOInfo.m_sMark, mark);
  EXPECT_EQ(p->m_stMTOInfo.m_sSectionMain, "H-300X300X10X15");
  EXPECT_EQ(p->m_stMTOInfo.m_sSectionConnect, "");
  // The defaults replace the empty entry that the first call left under key 0, so the second call
  // finds a real category.
  model.SetDefaultMarkForBM();
  p->SetMTOInfo();
  EXPECT_EQ(p->m_stMTOInfo.m_sCategory, "ENT_COMPCONNECT_BASEPLATE");
}

}  // namespace
