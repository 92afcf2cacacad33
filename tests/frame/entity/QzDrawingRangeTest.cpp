// Drawing ranges and their marks: the records against byte fixtures laid
// out by hand (every version the reader knows), list resizing on load, and
// the range outline along a grid's axes.
#include "frame/entity/QzDrawingRange.h"

#include <gtest/gtest.h>

#include <string>

#include "frame/auxiliary/QzEttGridInfo.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "geometry/GeometryCheck.h"
#include "platform/afx/ArchiveException.h"
#include "support/ArchiveBytes.h"
#include "support/CatchException.h"
#include "support/CountedEntity.h"
#include "support/RecordBytes.h"

namespace {

using geomtest::Near;
using qztest::Bytes;
using qztest::LoadBytes;
using qztest::StoreBytes;

using Record = qztest::RecordBytes;

// Only raw bytes are joined: no count or length is added, so a caller puts the list count first,
// as in Append(r.Put<int>(1), Mark(...)). Returning r lets the calls nest.
Record& Append(Record& r, const Record& more) {
  r.b.insert(r.b.end(), more.b.begin(), more.b.end());
  return r;
}

// A mark as written: version 1, texts, above, below, flag, level, number.
Record Mark(const std::string& mark, double level, int number) {
  Record r;
  r.Put<int>(1).Text(mark).Text(mark).Text("");
  // The flag is 0 where a new mark holds 1, and above and below differ, so a field that is skipped
  // or swapped in loading shows in the checks.
  r.Put<double>(0.5).Put<double>(0.25).Put<int>(0).Put<double>(level).Put<int>(number);
  return r;
}

// The cast is unchecked: the list must hold marks only, and i must be below its size, so check the
// size before calling.
CQzDrawingMarkData* MarkAt(CObArray& marks, int i) { return static_cast<CQzDrawingMarkData*>(marks[i]); }

TEST(QzDrawingMarkData, DefaultsAndTheWrittenRecord) {
  CQzDrawingMarkData m;
  EXPECT_TRUE(m.m_sMark.IsEmpty() && m.m_sText2.IsEmpty() && m.m_sText3.IsEmpty());
  EXPECT_EQ(m.m_dLevel, 0.0);
  EXPECT_EQ(m.m_nNumber, 0);
  EXPECT_EQ(m.m_dAbove, 0.0);
  EXPECT_EQ(m.m_dBelow, 0.0);
  EXPECT_EQ(m.m_nFlag, 1);

  const Record fixture = Mark("EL+3200", 3.2, 4);
  CQzDrawingMarkData read;
  // LoadBytes gives the number of bytes left unread. 0 means that the reader took the whole
  // record, no more and no less.
  EXPECT_EQ(LoadBytes(read, fixture.b), 0u);
  EXPECT_EQ(read.m_sMark, "EL+3200");
  EXPECT_EQ(read.m_sText2, "EL+3200");
  EXPECT_TRUE(read.m_sText3.IsEmpty());
  EXPECT_EQ(read.m_dAbove, 0.5);
  EXPECT_EQ(read.m_dBelow, 0.25);
  EXPECT_EQ(read.m_nFlag, 0);
  EXPECT_EQ(read.m_dLevel, 3.2);
  EXPECT_EQ(read.m_nNumber, 4);
  // Storing what was loaded must give the same bytes, which pins the writer to version 1 and to
  // the field order of the fixture.
  EXPECT_EQ(StoreBytes(read), fixture.b);
}

TEST(QzDrawingMarkData, VersionZeroHasNoNumber) {
  Record r;
  r.Put<int>(0).Text("A").Text("").Text("").Put<double>(1).Put<double>(2).Put<int>(1).Put<double>(3);
  // A reader that wrongly took a number from a version 0 record would swallow this int, leaving 0
  // bytes instead of 4 and shifting every record after it.
  r.Put<int>(77);  // the next record's first field
  CQzDrawingMarkData m;
  // Set to something other than the default 0, so that a value left alone can be told from one
  // that was reset.
  m.m_nNumber = 9;
  EXPECT_EQ(LoadBytes(m, r.b), 4u);
  EXPECT_EQ(m.m_dLevel, 3.0);
  EXPECT_EQ(m.m_nNumber, 9) << "keeps its value";
}

TEST(QzDrawingRange, VersionTwoRecordRoundTrips) {
  Record r;
  r.Put<int>(2).Text("1F").Text("PLAN");
  r.Put<double>(0).Put<double>(0).Put<double>(4).Put<double>(3);  // corners
  r.Put(0x11110007u).Put<int>(12);      // grid handle, group id
  // Each list is a count followed by that many complete marks, each with its own version. The
  // order is plan, elevation, section.
  Append(r.Put<int>(1), Mark("P1", 0.0, 1));
  r.Put<int>(0);
  Append(Append(r.Put<int>(2), Mark("S1", 1.5, 1)), Mark("S2", 2.5, 2));

  CQzDrawingRange range(nullptr);
  EXPECT_EQ(LoadBytes(range, r.b), 0u);
  EXPECT_EQ(range.m_sName, "1F");
  EXPECT_EQ(range.m_sName2, "PLAN");
  EXPECT_TRUE(Near(range.m_vCorner2, 4, 3));
  EXPECT_EQ(range.m_nGridHandle, 0x11110007u);
  EXPECT_EQ(range.m_nGroupID, 12);
  ASSERT_EQ(range.m_arrPlanMark.GetSize(), 1);
  EXPECT_EQ(range.m_arrElevationMark.GetSize(), 0);
  ASSERT_EQ(range.m_arrSectionMark.GetSize(), 2);
  EXPECT_EQ(MarkAt(range.m_arrSectionMark, 1)->m_sMark, "S2");
  EXPECT_EQ(MarkAt(range.m_arrSectionMark, 1)->m_nNumber, 2);
  // The writer must put out version 2 with the group id, and a count of 0 for the empty elevation
  // list.
  EXPECT_EQ(StoreBytes(range), r.b);
}

TEST(QzDrawingRange, OlderVersions) {
  // Version 1: no group id, which keeps its value.
  Record v1;
  v1.Put<int>(1).Text("A").Text("").Put<double>(1).Put<double>(2).Put<double>(3).Put<double>(4);
  // If the group id were read here, the first list's 0 would be taken for it and the reader would
  // run out of data at the last count.
  v1.Put<int>(5).Put<int>(0).Put<int>(0).Put<int>(0);  // grid handle, three empty lists
  CQzDrawingRange range(nullptr);
  range.m_nGroupID = 7;
  EXPECT_EQ(LoadBytes(range, v1.b), 0u);
  EXPECT_EQ(range.m_nGroupID, 7);
  EXPECT_EQ(range.m_nGridHandle, 5u);
  EXPECT_TRUE(Near(range.m_vCorner1, 1, 2));

  // Version 0: six doubles after the names are passed over.
  Record v0;
  v0.Put<int>(0).Text("B").Text("C");
  // The filler differs from every corner value, so skipping too few doubles would put a 99 into
  // the corners.
  for (int i = 0; i < 6; ++i) v0.Put<double>(99);
  // Version 0 has no group id either: the handle 8 is followed directly by the three list counts.
  v0.Put<double>(-1).Put<double>(-2).Put<double>(5).Put<double>(6).Put<int>(8).Put<int>(0).Put<int>(0).Put<int>(0);
  // The same range is loaded again, so the new values must replace those left by the version 1
  // record.
  EXPECT_EQ(LoadBytes(range, v0.b), 0u);
  EXPECT_EQ(range.m_sName2, "C");
  EXPECT_TRUE(Near(range.m_vCorner1, -1, -2));
  EXPECT_TRUE(Near(range.m_vCorner2, 5, 6));
  EXPECT_EQ(range.m_nGridHandle, 8u);
}

TEST(QzDrawingRange, LoadingResizesTheListsInPlace) {
  CQzDrawingRange range(nullptr);
  for (int i = 0; i < 3; ++i) range.m_arrPlanMark.Add(new CQzDrawingMarkData());
  range.m_arrElevationMark.Add(new CQzDrawingMarkData());
  // Kept to tell reuse from replacement: an equal size and text would not show whether the mark
  // object is still the same one.
  CObject* first = range.m_arrPlanMark[0];

  Record r;
  r.Put<int>(2).Text("").Text("").Put<double>(0).Put<double>(0).Put<double>(0).Put<double>(0);
  r.Put<int>(0).Put<int>(0);                  // grid handle, group id
  Append(r.Put<int>(1), Mark("kept", 1, 1));  // three records become one, the first object reused
  // No mark bytes follow, so the next int is already the section count.
  r.Put<int>(-1);                             // a negative count reads nothing
  // The section list starts empty, so here loading has to create the mark instead of reusing one.
  Append(r.Put<int>(1), Mark("new", 2, 1));
  EXPECT_EQ(LoadBytes(range, r.b), 0u);
  ASSERT_EQ(range.m_arrPlanMark.GetSize(), 1);
  EXPECT_EQ(range.m_arrPlanMark[0], first);
  EXPECT_EQ(MarkAt(range.m_arrPlanMark, 0)->m_sMark, "kept");
  EXPECT_EQ(range.m_arrElevationMark.GetSize(), 1) << "left as it was";
  EXPECT_TRUE(MarkAt(range.m_arrElevationMark, 0)->m_sMark.IsEmpty());
  ASSERT_EQ(range.m_arrSectionMark.GetSize(), 1);
  EXPECT_EQ(MarkAt(range.m_arrSectionMark, 0)->m_sMark, "new");

  // A count that the data cannot hold fails before anything is made.
  Record damaged;
  damaged.Put<int>(2).Text("").Text("").Put<double>(0).Put<double>(0).Put<double>(0).Put<double>(0);
  // The data ends right after the plan count, with no byte of the 100000000 marks it announces.
  damaged.Put<int>(0).Put<int>(0).Put<int>(100000000);
  auto e = qztest::CatchException<CArchiveException>([&] { LoadBytes(range, damaged.b); });
  ASSERT_NE(e, nullptr);
  // The one mark from the load before is still there, so the count is refused before the list is
  // resized.
  EXPECT_EQ(range.m_arrPlanMark.GetSize(), 1);
}

TEST(QzDrawingRange, PolygonAlongTheGridAxes) {
  CDPointArray out;
  CQzDrawingRange::GetPolygonOfRange(CDPoint(0, 0), CDPoint(4, 3), CDPoint(1, 0), CDPoint(0, 1), out);
  ASSERT_EQ(out.GetSize(), 4);
  // The outline starts at the end of the x side, passes the second corner and the end of the y
  // side, and closes at the first corner.
  EXPECT_TRUE(Near(out.GetAt(0), 4, 0));
  EXPECT_TRUE(Near(out.GetAt(1), 4, 3));
  EXPECT_TRUE(Near(out.GetAt(2), 0, 3));
  EXPECT_TRUE(Near(out.GetAt(3), 0, 0));

  // A grid turned by atan(4/3): the corners of the rectangle in its axes.
  CQzDrawingRange::GetPolygonOfRange(CDPoint(0, 0), CDPoint(1, 7), CDPoint(0.6, 0.8), CDPoint(-0.8, 0.6), out);
  // Still 4 and not 8: the points of the call before are replaced.
  ASSERT_EQ(out.GetSize(), 4);
  // The diagonal (1, 7) measures 0.6 + 5.6 = 6.2 along x and -0.8 + 4.2 = 3.4 along y. 6.2 * (0.6,
  // 0.8) gives (3.72, 4.96), and 3.4 * (-0.8, 0.6) gives (-2.72, 2.04).
  EXPECT_TRUE(Near(out.GetAt(0), 3.72, 4.96));
  EXPECT_TRUE(Near(out.GetAt(1), 1, 7));
  EXPECT_TRUE(Near(out.GetAt(2), -2.72, 2.04));
  EXPECT_TRUE(Near(out.GetAt(3), 0, 0));
}

TEST(QzDrawingRange, WithoutItsGridTheRangeGivesNothing) {
  CQzEttManage model(0, 0);
  auto* grid = new qztest::CountedEntity(ENT_GRIDINFO);
  model.AddEtt(grid, 0, 0);
  CQzDrawingRange range(&model);
  range.m_vCorner2 = CDPoint(4, 3);
  // The range keeps a handle, not a pointer, so after the delete the lookup finds nothing. The
  // handle is copied while the grid still exists.
  range.m_nGridHandle = grid->m_nHandle;
  model.DeleteEtt(grid, 0, 0, 1);

  CDPointArray out;
  // A marker point: an untouched array keeps it, while a cleared one would have size 0.
  out.Add(CDPoint(9, 9));
  range.GetPolygonOfRange(out);
  ASSERT_EQ(out.GetSize(), 1) << "left as it was";
  EXPECT_TRUE(Near(range.GetDirection(TRUE), 0, 0));
  EXPECT_TRUE(Near(range.GetDirection(FALSE), 0, 0));
  EXPECT_TRUE(range.GetOriginPoint() == CVector(0, 0, 0));
  // Without a model there is nowhere to look the handle up, and the outline call must return just
  // as quietly.
  CQzDrawingRange free(nullptr);
  free.GetPolygonOfRange(out);
  EXPECT_EQ(out.GetSize(), 1);
}

TEST(QzDrawingRange, AxesAndOriginFromItsGrid) {
  CQzEttManage model(0, 0);
  auto* grid = new CQzEttGridInfo(&model);
  grid->m_ptOrigin = CDPoint(2, 5);
  // This is a point on the x axis, not a direction: (5, 9) - (2, 5) = (3, 4), of length 5, gives
  // the unit axis (0.6, 0.8).
  grid->m_ptXDirPos = CDPoint(5, 9);  // along (3, 4)
  grid->GenerateGridPoint();
  model.AddEtt(grid, 0, 0);
  CQzDrawingRange range(&model);
  range.m_nGridHandle = grid->m_nHandle;
  EXPECT_TRUE(Near(range.GetDirection(TRUE), 0.6, 0.8));
  // The y axis is the x axis turned a quarter counter-clockwise: (x, y) becomes (-y, x).
  EXPECT_TRUE(Near(range.GetDirection(FALSE), -0.8, 0.6));
  EXPECT_TRUE(range.GetOriginPoint() == CVector(2, 5, 0)) << "in plan, whatever the levels";

  // The rotated grid's rectangle through the corners (0, 0) and (1, 7).
  range.m_vCorner2 = CDPoint(1, 7);
  CDPointArray out;
  range.GetPolygonOfRange(out);
  ASSERT_EQ(out.GetSize(), 4);
  // The same points as from the static form with these corners: the grid gives only the axes, and
  // its origin (2, 5) is not added.
  EXPECT_TRUE(Near(out.GetAt(0), 3.72, 4.96));
  EXPECT_TRUE(Near(out.GetAt(2), -2.72, 2.04));

  // The axis-parallel grid of the example: corners (0, 0) and (4, 3).
  grid->m_ptOrigin = CDPoint(0, 0);
  // The grid is changed after it was added, and the range follows because it reads the grid at
  // each call. The length 1000 does not matter, since the axis is brought to unit length.
  grid->m_ptXDirPos = CDPoint(1000, 0);
  range.m_vCorner2 = CDPoint(4, 3);
  range.GetPolygonOfRange(out);
  ASSERT_EQ(out.GetSize(), 4);
  EXPECT_TRUE(Near(out.GetAt(0), 4, 0));
  EXPECT_TRUE(Near(out.GetAt(1), 4, 3));
  EXPECT_TRUE(Near(out.GetAt(2), 0, 3));
  EXPECT_TRUE(Near(out.GetAt(3), 0, 0));

  // A handle from a file that names a member: no grid.
  auto* member = new CQzEttElement(-1, CVector(0, 0, 0), CVector(1, 0, 0));
  model.AddEtt(member, 0, 0);
  // The handle now finds a living entity of another kind, so finding something is not enough: its
  // type must be checked before it is used as a grid.
  range.m_nGridHandle = member->m_nHandle;
  EXPECT_TRUE(Near(range.GetDirection(TRUE), 0, 0));
  EXPECT_TRUE(range.GetOriginPoint() == CVector(0, 0, 0));
  // The array still holds the four points of the last outline, so it is reset to one marker point
  // to make an untouched result visible.
  out.RemoveAll();
  out.Add(CDPoint(9, 9));
  range.GetPolygonOfRange(out);
  EXPECT_EQ(out.GetSize(), 1) << "left as it was";

  // The grid deleted: zeros.
  range.m_nGridHandle = grid->m_nHandle;
  // This handle gave axes earlier in the test. Zeros now show that the range keeps no copy of them
  // once the grid is gone.
  model.DeleteEtt(grid, 0, 0, 1);
  EXPECT_TRUE(Near(range.GetDirection(FALSE), 0, 0));
  EXPECT_TRUE(range.GetOriginPoint() == CVector(0, 0, 0));
}

}  // namespace
