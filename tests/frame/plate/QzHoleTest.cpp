/*
 * Checks the byte record, copying and outline geometry of a single hole, and then the loading,
 * storing and assignment of a list of holes. The expected bytes are put together by hand: one
 * helper writes a hole record, another puts a count before a run of such records. Loaded objects
 * are compared member by member and stored again, while copies are checked after their source has
 * been changed. Round outlines, and the slot without a straight part, go through one shared check
 * of radius, spacing and turning sense.
 */
#include "frame/plate/QzHole.h"

#include <gtest/gtest.h>

#include <cmath>

#include "frame/plate/QzHoleArray.h"
#include "platform/afx/ArchiveException.h"
#include "support/CatchException.h"
#include "support/RecordBytes.h"

namespace {

using qztest::Bytes;
using qztest::LoadBytes;
using qztest::RecordBytes;
using qztest::StoreBytes;

// A hole record as a file holds it: schema, outline, flag, name, kind,
// centre, normal, radius, slot length.
RecordBytes HoleBytes(int schema, const char* name, double x) {
  RecordBytes r;
  // The 2 is the outline's point count. x goes into both outline points and the centre, so records
  // made with different x can be told apart.
  r.Put(schema).Put(2).Point(x, 0, 0).Point(x, 1, 0);
  // Flag 0 and kind 1 are the reverse of a new hole's 1 and 0, so a load that skipped either would
  // show.
  r.Put(0).Text(name).Put(1).Point(x, 2, 3).Point(0, 0, 1).Put(0.011).Put(0.05);
  return r;
}

TEST(QzHole, RecordFromFixture) {
  CQzHole h;
  EXPECT_EQ(h.m_nType, 0);
  EXPECT_EQ(h.m_nFlag, 1);
  EXPECT_TRUE(h.m_vNormal == CVector());
  // A marker point: loading a single hole must neither clear this list nor add to it.
  h.m_arrVertex2.Add(CVector(9, 9, 9));

  // A stored schema is read and not checked.
  EXPECT_EQ(LoadBytes(h, HoleBytes(5, "구멍", 4).b), 0u);  // a code page 949 name
  ASSERT_EQ(h.m_arrVertex.GetSize(), 2);
  EXPECT_TRUE(h.m_arrVertex.GetAt(1) == CVector(4, 1, 0));
  EXPECT_EQ(h.m_nFlag, 0);
  EXPECT_EQ(h.m_sName, "구멍");
  EXPECT_EQ(h.m_nType, 1);
  EXPECT_TRUE(h.m_vCenter == CVector(4, 2, 3));
  EXPECT_TRUE(h.m_vNormal == CVector(0, 0, 1));
  EXPECT_EQ(h.m_dRadius, 0.011);
  EXPECT_EQ(h.m_dSlotLength, 0.05);
  EXPECT_EQ(h.m_arrVertex2.GetSize(), 1) << "the second outline is not in the record";
  // Schema 5 was read but 0 is written, so the loaded schema is not carried over to the next
  // store.
  EXPECT_EQ(StoreBytes(h), HoleBytes(0, "구멍", 4).b);

  // One byte short, the record breaks off inside its last value, the slot length.
  Bytes cut = HoleBytes(0, "H", 4).b;
  cut.pop_back();
  CQzHole other;
  EXPECT_TRUE(qztest::CatchException<CArchiveException>([&] { LoadBytes(other, cut); }));
}

TEST(QzHole, CopiesAreDeep) {
  CQzHole h;
  h.SetCircleHole(CVector(1, 2, 3), CVector(0, 0, 1), 0.5);
  h.m_sName = "B1";
  h.m_nFlag = 7;
  h.m_dSlotLength = 2;
  h.m_arrVertex2.Add(CVector(1, 1, 1));
  CQzHole copy(h);
  h.m_arrVertex.SetAt(0, CVector(-1, -1, -1));
  h.m_arrVertex2.RemoveAll();
  // The lengths still agree because the source had a point overwritten, not removed, and its
  // second outline is not part of the record.
  EXPECT_EQ(StoreBytes(copy).size(), StoreBytes(h).size());
  EXPECT_FALSE(copy.m_arrVertex.GetAt(0) == CVector(-1, -1, -1));
  EXPECT_EQ(copy.m_arrVertex2.GetSize(), 1) << "assignment copies the working outline";
  EXPECT_EQ(copy.m_sName, "B1");
  EXPECT_EQ(copy.m_nFlag, 7);
  EXPECT_EQ(copy.m_nType, 1);
  EXPECT_EQ(copy.m_dSlotLength, 2.0);
  const Bytes before = StoreBytes(copy);
  // Self-assignment must not empty the arrays before they are read.
  copy = copy;
  EXPECT_EQ(StoreBytes(copy), before);
}

// Clockwise seen from the tip of normal: each next point turns by -22.5 degrees.
void ExpectClockwiseCircle(const CVectorArray& outline, const CVector& centre, const CVector& normal, double r) {
  ASSERT_EQ(outline.GetSize(), 16);
  for (int i = 0; i < 16; ++i) {
    // The remainder joins point 15 back to point 0, so the closing step is checked too.
    const CVector a = outline.GetAt(i) - centre, b = outline.GetAt((i + 1) % 16) - centre;
    EXPECT_NEAR(a.GetLength(), r, 1e-15) << i;
    // For two spokes of length r, the dot product over r * r is the cosine of the angle between
    // them, here cos(22.5 degrees), about 0.924. It is the same for either turning sense, which is
    // why the cross product is tested as well.
    EXPECT_NEAR(a.Dot(b) / (r * r), std::cos(M_PI / 8), 1e-12) << i;
    EXPECT_LT(a.Cross(b).Dot(normal), 0) << i;
  }
}

TEST(QzHole, RoundHoles) {
  CQzHole h;
  h.m_dSlotLength = 3;
  h.SetCircleHole(CVector(), CVector(0, 0, 1), 0.011);
  EXPECT_EQ(h.m_nType, 1);
  EXPECT_EQ(h.m_dSlotLength, 3.0);
  EXPECT_TRUE(h.m_arrVertex.GetAt(0) == CVector(0.011, 0, 0));
  ExpectClockwiseCircle(h.m_arrVertex, CVector(), CVector(0, 0, 1), 0.011);

  // In a wall facing +x the first point is straight up from the centre.
  h.SetCircleHole(CVector(5, 6, 7), CVector(1, 0, 0), 0.5);
  EXPECT_TRUE(h.m_arrVertex.GetAt(0) == CVector(5, 6, 7.5));
  ExpectClockwiseCircle(h.m_arrVertex, CVector(5, 6, 7), CVector(1, 0, 0), 0.5);
}

TEST(QzHole, SlottedHoles) {
  CQzHole h;
  h.SetExpansionCircleHole(CVector(), CVector(0, 0, 1), CVector(1, 0, 0), 0.011, 0.05);
  EXPECT_EQ(h.m_nType, 1);
  EXPECT_EQ(h.m_dSlotLength, 0.05);
  EXPECT_EQ(h.m_dRadius, 0.011);
  ASSERT_EQ(h.m_arrVertex.GetSize(), 16);
  // The slot length is measured over both round ends, so the arc centres lie 0.05 / 2 - 0.011 =
  // 0.014 from the middle. Point 8 is point 0 mirrored through the centre.
  const CVector first = h.m_arrVertex.GetAt(0), ninth = h.m_arrVertex.GetAt(8);
  EXPECT_NEAR(first.x, -0.014, 1e-15);
  EXPECT_NEAR(first.y, -0.011, 1e-15);
  EXPECT_NEAR(ninth.x, 0.014, 1e-15);
  EXPECT_NEAR(ninth.y, 0.011, 1e-15);
  // Points 0 to 7 lie on the arc about (-0.014, 0), 8 to 15 on the one about (+0.014, 0).
  for (int i = 0; i < 16; ++i) {
    const CVector arcCentre(i < 8 ? -0.014 : 0.014, 0, 0);
    EXPECT_NEAR((h.m_arrVertex.GetAt(i) - arcCentre).GetLength(), 0.011, 1e-15) << i;
  }

  // Without a straight part the two half-circles make up the round hole.
  h.SetExpansionCircleHole(CVector(), CVector(0, 0, 1), CVector(1, 0, 0), 0.011, 0.022);
  // A length of 0.022 is twice the radius, so the arc centres fall together at 0.022 / 2 - 0.011 =
  // 0.
  ExpectClockwiseCircle(h.m_arrVertex, CVector(), CVector(0, 0, 1), 0.011);
}

TEST(QzHole, VertexsOnTheOtherFace) {
  CVectorArray outline, out;
  outline.Add(CVector(0, 0, 1));
  outline.Add(CVector(1, 0, 1));
  outline.Add(CVector(0, 1, 1));
  out.Add(CVector(7, 7, 7));
  // The outline lies at z = 1 and moves to 1 - 0.25 = 0.75. The point already in out has to go, or
  // the size would be 4.
  CQzHole::GetVertexs(out, outline, -0.25);
  ASSERT_EQ(out.GetSize(), 3);
  EXPECT_TRUE(out.GetAt(2) == CVector(0, 1, 0.75));
}

Bytes ListBytes(int count) {
  RecordBytes r;
  r.Put(count);
  for (int i = 0; i < count; ++i) {
    const Bytes hole = HoleBytes(0, "H", i).b;
    r.b.insert(r.b.end(), hole.begin(), hole.end());
  }
  return r.b;
}

TEST(QzHoleArray, LoadingResizesToTheStoredCount) {
  // The pairs cover shrinking (5 to 2), growing (2 to 5), an unchanged count (2 to 2) and lists
  // that are empty before or after.
  for (int from : {5, 2, 0}) {
    for (int to : {2, 5, 0}) {
      CQzHoleArray holes;
      for (int i = 0; i < from; ++i) {
        CQzHole h;
        // An old hole that was reused without being reset would give itself away by this point.
        h.m_arrVertex2.Add(CVector(1, 1, 1));
        holes.Add(h);
      }
      EXPECT_EQ(LoadBytes(holes, ListBytes(to)), 0u);
      ASSERT_EQ(holes.GetSize(), to) << from << " -> " << to;
      for (int i = 0; i < to; ++i) {
        EXPECT_TRUE(holes.GetAt(i).m_arrVertex.GetAt(0) == CVector(i, 0, 0));
        EXPECT_EQ(holes.GetAt(i).m_arrVertex2.GetSize(), 0) << "a loaded hole has no second outline";
      }
      EXPECT_EQ(StoreBytes(holes), ListBytes(to));
    }
  }
}

TEST(QzHoleArray, RefusesACountBeyondTheData) {
  RecordBytes r;
  // The count promises a million holes but one record follows. The load has to throw and leave the
  // list empty, without the one hole that could be read.
  r.Put(1000000);
  const Bytes hole = HoleBytes(0, "H", 0).b;
  r.b.insert(r.b.end(), hole.begin(), hole.end());
  CQzHoleArray holes;
  EXPECT_TRUE(qztest::CatchException<CArchiveException>([&] { LoadBytes(holes, r.b); }));
  EXPECT_EQ(holes.GetSize(), 0);
}

TEST(QzHoleArray, AssignmentCopiesEveryHole) {
  CQzHoleArray a, b;
  CQzHole h;
  h.SetCircleHole(CVector(), CVector(0, 0, 1), 1);
  a.Add(h);
  h.m_sName = "second";
  a.Add(h);
  // This hole must be replaced by the assignment; if it were kept, the size would be 3.
  b.Add(CQzHole());
  b = a;
  ASSERT_EQ(b.GetSize(), 2);
  a.ElementAt(1).m_sName = "changed";
  EXPECT_EQ(b.GetAt(1).m_sName, "second");
  const Bytes before = StoreBytes(b);
  b = b;
  EXPECT_EQ(StoreBytes(b), before);
}

}  // namespace
