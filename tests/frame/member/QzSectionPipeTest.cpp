/*
 * Checks how three section records (pipe, pipe end, manhole) are read from and written to bytes.
 * Each test builds a record by hand, loads it, checks the fields, then stores the object and
 * compares the bytes with the expected record, which fixes the field order. Members that a record
 * leaves out are set before the load, to show that loading keeps them.
 */
#include "frame/member/QzSectionPipe.h"

#include <gtest/gtest.h>

#include "support/CatchException.h"

#include "platform/afx/ArchiveException.h"
#include "support/RecordBytes.h"

namespace {

using qztest::LoadBytes;
using qztest::RecordBytes;
using qztest::StoreBytes;

TEST(QzSectionPipe, RecordFromFixture) {
  CQzSectionPipe p;
  EXPECT_EQ(p.m_bDitchEnd + p.m_nKind, 0);
  for (double v : p.m_dValue) EXPECT_EQ(v, 0.0);

  // A stored schema other than 0 is read and not used.
  RecordBytes r;
  r.Put(3).Put(1).Put(2).Put(300.0).Put(12.5).Put(-1.0).Put(0.25);
  EXPECT_EQ(LoadBytes(p, r.b), 0u);
  EXPECT_EQ(p.m_bDitchEnd, 1);
  EXPECT_EQ(p.m_nKind, 2);
  EXPECT_EQ(p.m_dValue[0], 300.0);
  EXPECT_EQ(p.m_dValue[3], 0.25);

  // Storing writes schema 0 and the same fields.
  RecordBytes w;
  w.Put(0).Put(1).Put(2).Put(300.0).Put(12.5).Put(-1.0).Put(0.25);
  EXPECT_EQ(StoreBytes(p), w.b);

  CQzSectionPipe q;
  q = p;
  EXPECT_EQ(StoreBytes(q), w.b);

  // One byte less leaves the last double incomplete, and the load must throw.
  r.b.pop_back();
  EXPECT_TRUE(qztest::CatchException<CArchiveException>([&] { LoadBytes(q, r.b); }));
}

TEST(QzSectionPipe, EndRecordKeepsTheUnstoredValues) {
  CQzSectionPipeEnd e;
  EXPECT_EQ(e.m_strName, "");
  // The presets run from 100 to 112 and the record holds 10.5 to 19.5, so a kept value cannot be
  // mistaken for a loaded one.
  for (int i = 0; i < 13; ++i) e.m_dValue[i] = 100.0 + i;

  RecordBytes r;
  r.Put(5).Text("BELL").Text("흄관");  // code page 949 bytes
  for (int k = 7; k <= 13; ++k) r.Put(k * 1.5);
  EXPECT_EQ(LoadBytes(e, r.b), 0u);
  EXPECT_EQ(e.m_strName, "BELL");
  EXPECT_EQ(e.m_strShape, "흄관");
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(e.m_dValue[k - 1], 100.0 + (k - 1)) << k;
  for (int k = 7; k <= 13; ++k) EXPECT_EQ(e.m_dValue[k - 1], k * 1.5) << k;

  RecordBytes w;
  w.Put(0).Text("BELL").Text("흄관");
  for (int k = 7; k <= 13; ++k) w.Put(k * 1.5);
  EXPECT_EQ(StoreBytes(e), w.b);

  // Assignment copies all thirteen values.
  CQzSectionPipeEnd f;
  f = e;
  EXPECT_EQ(f.m_dValue[0], 100.0);
  EXPECT_EQ(f.m_strShape, "흄관");
  f = f;
  EXPECT_EQ(f.m_dValue[12], 13 * 1.5);
}

TEST(QzSectionPipe, ManholeKeepsItsFirstExtraValue) {
  CQzSectionManhole m;
  EXPECT_EQ(m.m_nExtra1 + m.m_nExtra2, 0);
  m.m_nExtra1 = 42;

  RecordBytes r;
  // Schema 0 is what storing writes, so these same bytes serve as the expected output below.
  r.Put(0).Text("MH-1");
  for (int k = 1; k <= 11; ++k) r.Put(k * 10.0);
  r.Put(-7);
  EXPECT_EQ(LoadBytes(m, r.b), 0u);
  EXPECT_EQ(m.m_strName, "MH-1");
  EXPECT_EQ(m.m_dValue[10], 110.0);
  EXPECT_EQ(m.m_nExtra2, -7);
  EXPECT_EQ(m.m_nExtra1, 42);
  EXPECT_EQ(StoreBytes(m), r.b);
}

}  // namespace
