// The rebar bundle without a view: defaults, range, and its record with the
// nested bar records, against hand-written fixtures: the bar list brought to
// the stored count, a negative count, and damaged counts.
#include "frame/auxiliary/QzEttRebarBundle.h"

#include <gtest/gtest.h>

#include "frame/entity/CubeRange.h"
#include "frame/manager/QzEttManage.h"
#include "platform/afx/ArchiveException.h"
#include "support/ArchiveBytes.h"
#include "support/CatchException.h"
#include "support/EntityRecordBytes.h"

namespace {

using qztest::RecordBytes;

// A complete bar record (schema 5, unit 0) of one straight piece from a to b.
RecordBytes& Bar(RecordBytes& r, unsigned handle, int detail, CVector a, CVector b) {
  qztest::EntityBase(r, ENT_REBAR, 2, handle);
  r.Put(5).Put(2).Put(-1).Put(0).Put(0.02).Put(3000.0).Put(1.03).Text("").Put(1).Put(detail);
  r.Put(1);
  qztest::CurveRecord(r, 0, a, b, CVector(), CVector(0, 0, 1));
  return r.Put(0).Put(0);  // no second run
}

RecordBytes Bundle(int count) {
  RecordBytes r;
  qztest::EntityBase(r, ENT_REBARBUNDLE, 3, 0x11110030u);
  r.Put(0).Put(3).Put(5).Put(6).Put(count);  // schema, index, the two values, bars
  return r;
}

RecordBytes TwoBars() {
  RecordBytes r = Bundle(2);
  Bar(r, 0x11110031u, 11, CVector(0, 0, 0), CVector(1, 0, 0));
  Bar(r, 0x11110032u, 12, CVector(0, 1, 0), CVector(1, 1, 0));
  return r;
}

void AddBars(CQzEttRebarBundle& bundle, int n) {
  for (int i = 0; i < n; ++i) bundle.m_arrRebar.Add(new CQzEttRebar(static_cast<LONG>(0)));
}

TEST(QzEttRebarBundle, DefaultsAndRange) {
  CQzEttManage m(0, 0);
  CQzEttRebarBundle bundle(&m);
  EXPECT_STREQ(bundle.GetRuntimeClass()->m_lpszClassName, "CQzEttRebarBundle");
  EXPECT_EQ(bundle.m_nEttType, ENT_REBARBUNDLE);
  EXPECT_EQ(bundle.m_nIndex, 0);
  EXPECT_EQ(bundle.m_nBundleValue1, 0);
  EXPECT_EQ(bundle.m_nBundleValue2, 1);
  EXPECT_EQ(bundle.m_pManage, &m);
  EXPECT_EQ(CQzEttRebarBundle().m_pManage, nullptr);

  // The range takes the first runs only.
  auto* bar = new CQzEttRebar(static_cast<LONG>(0));
  CQzGeoCurve piece(CVector(0, 0, 0), CVector(2, 1, 0));
  CQzGeoCurve far(CVector(0, 0, 9), CVector(-5, 0, 9));
  bar->AddEdge(piece, 0);
  bar->AddEdge2(far, 0);
  bar->m_bUseCurve2 = TRUE;
  bundle.m_arrRebar.Add(bar);
  CCubeRange range(&m);
  bundle.GetRange(range);
  EXPECT_TRUE(range.m_vMin == CVector(0, 0, 0));
  EXPECT_TRUE(range.m_vMax == CVector(2, 1, 0));

  bundle.m_nBundleValue1 = 4;
  bundle.Init();
  EXPECT_EQ(bundle.m_arrRebar.GetSize(), 0) << "Init deletes the bars";
  EXPECT_EQ(bundle.m_nBundleValue1, 0);
}

TEST(QzEttRebarBundleRecord, TwoBarsWrittenAsLaidOutAndReadBack) {
  CQzEttRebarBundle bundle;
  ASSERT_EQ(qztest::LoadBytes(bundle, TwoBars().b), 0u);
  EXPECT_EQ(bundle.m_nIndex, 3);
  EXPECT_EQ(bundle.m_nBundleValue1, 5);
  EXPECT_EQ(bundle.m_nBundleValue2, 6);
  ASSERT_EQ(bundle.m_arrRebar.GetSize(), 2);
  EXPECT_EQ(bundle.m_arrRebar.GetAt(1)->m_nHandle, 0x11110032u);
  EXPECT_EQ(bundle.m_arrRebar.GetAt(1)->m_nDetailNumber, 12);
  EXPECT_EQ(bundle.m_arrRebar.GetAt(1)->m_pManage, nullptr) << "the bars are no entities of a model";
  EXPECT_TRUE(bundle.m_arrRebar.GetAt(1)->m_arrCurve.GetPtr(0)->m_vEnd == CVector(1, 1, 0));

  const qztest::Bytes written = qztest::StoreBytes(bundle);
  EXPECT_EQ(written, TwoBars().b);
  CQzEttRebarBundle again;
  ASSERT_EQ(qztest::LoadBytes(again, written), 0u);
  EXPECT_EQ(qztest::StoreBytes(again), written);
}

TEST(QzEttRebarBundleRecord, TheBarListFollowsTheCount) {
  // Count 0 into a bundle of three bars deletes them.
  CQzEttRebarBundle bundle;
  AddBars(bundle, 3);
  ASSERT_EQ(qztest::LoadBytes(bundle, Bundle(0).b), 0u);
  EXPECT_EQ(bundle.m_arrRebar.GetSize(), 0);

  // Two into three: the last one goes, the first two read.
  AddBars(bundle, 3);
  CQzEttRebar* firstBar = bundle.m_arrRebar.GetAt(0);
  ASSERT_EQ(qztest::LoadBytes(bundle, TwoBars().b), 0u);
  ASSERT_EQ(bundle.m_arrRebar.GetSize(), 2);
  EXPECT_EQ(bundle.m_arrRebar.GetAt(0), firstBar) << "the bars there read their records";
  EXPECT_EQ(firstBar->m_nDetailNumber, 11);

  // A negative count keeps the three bars, and each reads its own record.
  CQzEttRebarBundle kept;
  AddBars(kept, 3);
  RecordBytes negative = Bundle(-1);
  for (int i = 0; i < 3; ++i) Bar(negative, 0x11110040u + i, 20 + i, CVector(i, 0, 0), CVector(i, 1, 0));
  ASSERT_EQ(qztest::LoadBytes(kept, negative.b), 0u);
  ASSERT_EQ(kept.m_arrRebar.GetSize(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(kept.m_arrRebar.GetAt(i)->m_nDetailNumber, 20 + i);
}

TEST(QzEttRebarBundleRecord, DamagedRecordsThrow) {
  // A count of 10^9: the count check throws before any bar is made.
  RecordBytes huge = Bundle(1000000000);
  Bar(huge, 0x11110031u, 11, CVector(0, 0, 0), CVector(1, 0, 0));
  CQzEttRebarBundle bundle;
  auto e = qztest::CatchException<CArchiveException>([&] { qztest::LoadBytes(bundle, huge.b); });
  ASSERT_TRUE(e);
  EXPECT_EQ(bundle.m_arrRebar.GetSize(), 0);

  // A count the data can hold, but a bar record cut short.
  RecordBytes cut = TwoBars();
  cut.b.resize(cut.b.size() - 30);
  EXPECT_TRUE(qztest::CatchException<CArchiveException>([&] { qztest::LoadBytes(bundle, cut.b); }));

  // A bar whose curve count runs past the data.
  RecordBytes curves = Bundle(1);
  qztest::EntityBase(curves, ENT_REBAR, 2, 0x11110031u);
  curves.Put(5).Put(2).Put(-1).Put(0).Put(0.02).Put(3000.0).Put(1.03).Text("").Put(1).Put(1);
  curves.Put(50000000).Put(0).Put(0);
  CQzEttRebarBundle other;
  EXPECT_TRUE(qztest::CatchException<CArchiveException>([&] { qztest::LoadBytes(other, curves.b); }));
  ASSERT_EQ(other.m_arrRebar.GetSize(), 1);
  EXPECT_EQ(other.m_arrRebar.GetAt(0)->m_arrCurve.GetSize(), 0);
}

}  // namespace
