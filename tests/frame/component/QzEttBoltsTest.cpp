// The bolt group: its sizes, record, editing, the piercing test (also as
// members use it) and its DGN output read back by our reader and by GDAL.
#include "frame/component/QzEttBolts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <vector>

#include "frame/entity/CubeRange.h"
#include "frame/manager/QzEttManage.h"
#include "frame/manager/QzHistory.h"
#include "frame/member/QzEttElement.h"
#include "frame/plate/QzEttPlate.h"
#include "platform/dgn/DgnFile.h"
#include "support/ArchiveBytes.h"
#include "support/CatchException.h"
#include "support/EntityRecordBytes.h"
#include "support/MemberSections.h"
#include "support/TempFolderFixture.h"
#include "tests/platform/dgn/DgnTestSupport.h"

namespace {

using qztest::RecordBytes;

const unsigned kHandle = 0x22220011u;

void ExpectNear(const CVector& a, const CVector& b, double tol = 1e-9) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// A group record after the entity base: items 1 to 9, then 10 and 11 from schema 1.
RecordBytes BoltRecord(int schema, int points, int sideHead = 6, int sideShank = 12) {
  RecordBytes r;
  qztest::EntityBase(r, ENT_BOLTS, 3, kHandle);
  r.Put(schema).Put(points);
  // Point i lies at (i, 2i, 0.5), so the three coordinates differ and a swapped pair shows up:
  // with two points, the second is (1, 2, 0.5).
  for (int i = 0; i < points; ++i) r.Point(i, 2.0 * i, 0.5);
  r.Put(7).Text("F10T").Put(0.024).Put(0.09).Put(0.05).Put(1).Point(0, 0, 1);
  // A schema 0 record ends with the normal. The loader then has no stored sizes or corner counts
  // and has to supply them itself.
  if (schema >= 1) {
    // Head, nut, shank and head height, in that order. None of the four equals what the diameter
    // 0.024 would give (0.0192 or 0.012), so a loader that derived them in place of reading them
    // would fail.
    r.Put(0.03).Put(0.031).Put(0.013).Put(0.014);
    r.Put(sideHead).Put(sideShank);
  }
  return r;
}

TEST(QzEttBolts, DefaultsAndTheSizesOfADiameter) {
  CQzEttBolts b;
  EXPECT_EQ(b.m_nEttType, ENT_BOLTS);
  EXPECT_TRUE(b.m_vDrawColor == CVector(0.69, 1.0, 0.69));
  EXPECT_EQ(b.m_bDrawLine, FALSE);
  EXPECT_EQ(b.m_nSideHead, 8);
  EXPECT_EQ(b.m_nSideShank, 8);
  EXPECT_TRUE(b.m_vecNormal.IsZero());

  // The diameter sets the other sizes: head and nut become 0.8 times it, shank and head height 0.5
  // times it. For 0.02 that gives 0.016 and 0.01.
  b.SetDiaBolt(0.02);
  b.m_dLengthBolt = 0.1;
  EXPECT_DOUBLE_EQ(b.m_dSizeHead, 0.016);
  EXPECT_DOUBLE_EQ(b.m_dSizeNut, 0.016);
  EXPECT_DOUBLE_EQ(b.m_dSizeShank, 0.01);
  EXPECT_DOUBLE_EQ(b.m_dHeightHead, 0.01);
  // The total counts the head as well as the length below it: 0.1 + 0.01 = 0.11.
  EXPECT_DOUBLE_EQ(b.GetLengthBoltTotal(), 0.11);

  b.m_vecNormal = CVector(0, 0, 1);
  b.m_arrPosBolt.Add(CVector(1, 2, 3));
  CVector top, bottom;
  // The stored position is the underside of the head. The top lies one head height along the
  // normal (3 + 0.01) and the bottom one bolt length against it (3 - 0.1), so the normal must be
  // set before the call.
  b.GetPosBolt(top, bottom, 0);
  ExpectNear(top, CVector(1, 2, 3.01));
  ExpectNear(bottom, CVector(1, 2, 2.9));
}

TEST(QzEttBoltsRecord, SchemaOneReadsAndWritesAsLaidOut) {
  const RecordBytes r = BoltRecord(1, 2);
  CQzEttBolts b;
  ASSERT_EQ(qztest::LoadBytes(b, r.b), 0u);
  EXPECT_EQ(b.m_nHandle, kHandle);
  ASSERT_EQ(b.m_arrPosBolt.GetSize(), 2);
  EXPECT_TRUE(b.m_arrPosBolt.GetAt(1) == CVector(1, 2, 0.5));
  EXPECT_EQ(b.m_nCode, 7);
  EXPECT_EQ(b.m_strGrade, "F10T");
  // Exact comparison is meant here: the doubles go through the archive unchanged, with no
  // arithmetic on them.
  EXPECT_EQ(b.m_dDiaBolt, 0.024);
  EXPECT_EQ(b.m_dLengthBolt, 0.09);
  EXPECT_EQ(b.m_dLengthNut, 0.05);
  EXPECT_EQ(b.m_bAnchor, 1);
  EXPECT_TRUE(b.m_vecNormal == CVector(0, 0, 1));
  EXPECT_EQ(b.m_dSizeHead, 0.03);
  EXPECT_EQ(b.m_dSizeNut, 0.031);
  EXPECT_EQ(b.m_dSizeShank, 0.013);
  EXPECT_EQ(b.m_dHeightHead, 0.014);
  EXPECT_EQ(b.m_nSideHead, 6);
  EXPECT_EQ(b.m_nSideShank, 12);
  // Storing must give back the same bytes, which checks the order and the width of the items as
  // well as their values.
  EXPECT_EQ(qztest::StoreBytes(b), r.b);

  // A later schema reads as 1 and is written as 1.
  RecordBytes later = BoltRecord(1, 2);
  RecordBytes base;
  // This record holds the entity base alone, so its size is the offset at which the schema number
  // starts in the full record.
  qztest::EntityBase(base, ENT_BOLTS, 3, kHandle);
  // Only the lowest byte of the schema is overwritten, turning 1 into 2, while the items behind it
  // keep the layout of schema 1.
  later.b[base.b.size()] = 2;
  CQzEttBolts newer;
  ASSERT_EQ(qztest::LoadBytes(newer, later.b), 0u);
  EXPECT_EQ(qztest::StoreBytes(newer), r.b);
}

// Without stored sizes the diameter 0.024 decides: 0.8 * 0.024 = 0.0192 for head and nut, 0.5 *
// 0.024 = 0.012 for shank and head height. Both corner counts are the default 8.
TEST(QzEttBoltsRecord, SchemaZeroDerivesTheSizes) {
  CQzEttBolts b;
  ASSERT_EQ(qztest::LoadBytes(b, BoltRecord(0, 1).b), 0u);
  EXPECT_DOUBLE_EQ(b.m_dSizeHead, 0.0192);
  EXPECT_DOUBLE_EQ(b.m_dSizeNut, 0.0192);
  EXPECT_DOUBLE_EQ(b.m_dSizeShank, 0.012);
  EXPECT_DOUBLE_EQ(b.m_dHeightHead, 0.012);
  EXPECT_EQ(b.m_nSideHead, 8);
  EXPECT_EQ(b.m_nSideShank, 8);
}

TEST(QzEttBoltsRecord, DamagedCountsThrowOrAreRepaired) {
  // More positions than the data holds: thrown before anything is made.
  RecordBytes huge;
  qztest::EntityBase(huge, ENT_BOLTS, 3, kHandle);
  // The count claims a hundred million positions but one point follows, so the count has to be
  // checked against the remaining data before it is used to size the array.
  huge.Put(1).Put(100000000).Point(1, 1, 1);
  CQzEttBolts b;
  // A position from before the load. It is still there after the exception only if the count is
  // checked before the array is cleared.
  b.m_arrPosBolt.Add(CVector(9, 9, 9));
  ASSERT_TRUE(qztest::CatchException<CArchiveException>([&] { qztest::LoadBytes(b, huge.b); }));
  ASSERT_EQ(b.m_arrPosBolt.GetSize(), 1) << "thrown before the old positions were dropped";
  RecordBytes negative;
  qztest::EntityBase(negative, ENT_BOLTS, 3, kHandle);
  negative.Put(1).Put(-1);
  EXPECT_TRUE(qztest::CatchException<CArchiveException>([&] { qztest::LoadBytes(b, negative.b); }));

  // A corner count that would drive a huge polygon becomes 8, noted once;
  // counts of 1 or fewer are kept.
  const struct {
    int head, shank, wantHead, wantShank, notes;
  } cases[] = {{100000, 12, 8, 12, 1}, {0, 1, 0, 1, 0}, {1024, -3, 1024, -3, 0}, {1025, 4000, 8, 8, 2}};
  // The limit is 1024: that count is kept and 1025 becomes 8. Head and shank are repaired
  // separately, so the last case, with both counts too large, leaves two notes. Zero and negative
  // counts pass through without a note.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.head);
    CQzEttBolts g;
    // Starts at a value no case expects, so a load that never reached the count cannot pass as "no
    // repairs".
    int notes = -1;
    qztest::LoadWith(BoltRecord(1, 1, c.head, c.shank).b, [&](CArchive& ar) {
      g.Serialize(ar);
      notes = ar.GetRepairCount();
    });
    EXPECT_EQ(g.m_nSideHead, c.wantHead);
    EXPECT_EQ(g.m_nSideShank, c.wantShank);
    EXPECT_EQ(notes, c.notes);
  }
}

TEST(QzEttBolts, AssignmentCopiesTheGroupButNotTheEntity) {
  CQzEttBolts a;
  a.SetDiaBolt(0.02);
  a.m_arrPosBolt.Add(CVector(1, 0, 0));
  a.m_strGrade = "HSB";
  a.m_bAnchor = 1;
  a.m_nCode = 4;
  a.m_nSideHead = 6;
  a.SetEntityMark("A");
  a.SetDrawColor(1, 0, 0);
  CQzEttBolts b;
  b = a;
  // Changing the source after the assignment would show in the copy if the two shared their
  // position array.
  a.m_arrPosBolt.SetAt(0, CVector(5, 5, 5));
  EXPECT_TRUE(b.m_arrPosBolt.GetAt(0) == CVector(1, 0, 0)) << "the positions copied deeply";
  EXPECT_EQ(b.m_strGrade, "HSB");
  EXPECT_EQ(b.m_bAnchor, 1);
  EXPECT_EQ(b.m_nCode, 4);
  EXPECT_EQ(b.m_nSideHead, 6);
  EXPECT_EQ(b.m_dSizeHead, 0.016);
  // Mark and colour belong to the entity, so the target keeps its own: an empty mark and the
  // default bolt colour, although the source had both changed.
  EXPECT_EQ(b.GetEntityMark(), "");
  EXPECT_TRUE(b.m_vDrawColor == CVector(0.69, 1.0, 0.69));
}

TEST(QzEttBolts, MoveRotateTranslateRangeAndCopy) {
  CQzEttManage model(0, 0);
  auto* b = new CQzEttBolts(&model);
  model.AddEtt(b, 0, 0);
  b->m_vecNormal = CVector(1, 0, 0);
  b->m_arrPosBolt.Add(CVector(2, 1, 0));
  b->m_arrPosBolt.Add(CVector(3, 1, 0));
  b->m_arrPosBolt.Add(CVector(-4, 0, 1));

  // A quarter turn about the vertical line through (1, 1). The first position is (1, 0) from that
  // line, turns to (0, 1) and ends at (1, 2, 0). The normal is a direction, so it turns without
  // regard to the centre.
  b->Rotate(CVector(1, 1, 0), CVector(0, 0, 1), CDPoint::FromDegree(90));
  ExpectNear(b->m_vecNormal, CVector(0, 1, 0));
  EXPECT_NEAR(b->m_vecNormal.GetLength(), 1.0, 1e-15);
  ExpectNear(b->m_arrPosBolt.GetAt(0), CVector(1, 2, 0));
  ExpectNear(b->m_arrPosBolt.GetAt(1), CVector(1, 3, 0));

  b->Move(CVector(0, 0, 2));
  // The third position was (-5, -1) from the centre, turned to (1, -5), which is (2, -4, 1), and
  // was then raised by 2.
  ExpectNear(b->m_arrPosBolt.GetAt(2), CVector(2, -4, 3));

  // The positions of a group are expected to stay as they are here, whatever factor is passed.
  b->Translate(1000.0);
  ExpectNear(b->m_arrPosBolt.GetAt(0), CVector(1, 2, 2));

  // The range holds the first and the last position only.
  CCubeRange range(&model);
  b->GetRange(range);
  // The middle position is now (1, 3, 2). If it counted, the largest y would be 3 and not 2, so
  // code that needs the full extent of a group cannot rely on this range.
  ExpectNear(range.m_vMin, CVector(1, -4, 2));
  ExpectNear(range.m_vMax, CVector(2, 2, 3));

  // The count before the copy is also the index of the history record that the copy appends.
  const INT_PTR records = model.m_arrHistory.GetSize();
  auto* copy = static_cast<CQzEttBolts*>(b->Copy(1));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(model.GetEtt(copy->m_nHandle), copy);
  ASSERT_EQ(model.m_arrHistory.GetSize(), records + 1);
  EXPECT_EQ(static_cast<CQzHistory*>(model.m_arrHistory.GetAt(records))->m_nAction, CQzHistory::ACTION_CREATE);
  EXPECT_EQ(copy->m_arrPosBolt.GetSize(), 3);
  EXPECT_TRUE(copy->m_vecNormal == b->m_vecNormal);
}

TEST(QzEttBolts, AnEmptyGroupHasNoRangeAndIsInNoRectangle) {
  CQzEttManage model(0, 0);
  CQzEttBolts b(&model);
  CCubeRange range(&model);
  // The range already holds a point, so an empty group must leave it as it is and neither reset it
  // nor add the origin.
  range.Apply(CVector(5, 5, 5));
  b.GetRange(range);
  ExpectNear(range.m_vMin, CVector(5, 5, 5));
  ExpectNear(range.m_vMax, CVector(5, 5, 5));
  EXPECT_EQ(b.IsInRect(CRect(-100000, -100000, 100000, 100000)), FALSE);
}

// A horizontal square plate of side 1 at the origin, 0.02 thick.
void Square(CQzEttPlate& p) {
  CVectorArray square;
  for (const CVector& v : {CVector(0, 0, 0), CVector(1, 0, 0), CVector(1, 1, 0), CVector(0, 1, 0)}) square.Add(v);
  p.SetArray(square, 0.02, 1);
}

// Builds a group of vertical bolts whose shanks reach 0.1 down from the given points, and adds it
// to the model. The clash tests below depend on that reach.
CQzEttBolts* Group(CQzEttManage& model, std::initializer_list<CVector> points) {
  auto* b = new CQzEttBolts(&model);
  b->m_vecNormal = CVector(0, 0, 1);
  b->SetDiaBolt(0.02);
  b->m_dLengthBolt = 0.1;
  for (const CVector& p : points) b->m_arrPosBolt.Add(p);
  model.AddEtt(b, 0, 0);
  return b;
}

TEST(QzEttBoltsClash, BoltsPierceAPlate) {
  CQzEttManage model(0, 0);
  auto* plate = new CQzEttPlate(&model);
  Square(*plate);
  model.AddEtt(plate, 0, 0);
  CQzEttBolts* through = Group(model, {CVector(0.5, 0.5, 0.03)});
  CQzEttBolts* beside = Group(model, {CVector(3, 3, 0.03)});
  CQzEttBolts* two = Group(model, {CVector(0.2, 0.2, 0.03), CVector(0.8, 0.8, 0.03)});
  CQzEttBolts* above = Group(model, {CVector(0.5, 0.5, 0.5)});

  // With -1 every bolt of the group is tried. This shank runs from z = 0.03 down to -0.07 and so
  // crosses the plate, while the one starting at 0.5 ends at 0.4.
  EXPECT_EQ(through->IsClashRefLine(plate, -1), 1);
  EXPECT_EQ(beside->IsClashRefLine(plate, -1), 0);
  EXPECT_EQ(above->IsClashRefLine(plate, -1), 0) << "the shank ends above the plate";
  EXPECT_EQ(two->IsClashRefLine(plate, 1), 1);
  EXPECT_EQ(two->IsClashRefLine(plate, 3), 0) << "a bolt the group does not hold tests nothing";
  // Something that is not a plate, here the group itself, gives 0.
  EXPECT_EQ(two->IsClashRefLine(two, -1), 0);
}

TEST(QzEttBoltsClash, MembersFindTheGroupsThatPierceThem) {
  CQzEttManage model(0, 0);
  qztest::HShape h;
  auto* member = new CQzEttElement(&model);
  qztest::Place(*member, CVector(0, 0, 0), CVector(4, 0, 0), &h.section);
  model.AddEtt(member, 0, 0);
  // Vertical bolts through the top flange only, or beside the member.
  CQzEttBolts* both = Group(model, {CVector(1, 0.05, 0.25), CVector(3, -0.05, 0.25)});
  CQzEttBolts* none = Group(model, {CVector(1, 2, 0.25)});
  CQzEttBolts* one = Group(model, {CVector(2, 0.05, 0.25), CVector(2, 3, 0.25)});
  CQzEttBolts* other = Group(model, {CVector(2.5, 0, 0.25)});

  CTypedPtrArray<CPtrArray, CQzEttBolts*> found;
  found.Add(none);  // not emptied first
  member->GetBoltsDiged(found);
  // The entry added beforehand plus the three groups with at least one bolt through the member.
  // The group at y = 2 misses it and is not added again.
  ASSERT_EQ(found.GetSize(), 4);
  EXPECT_EQ(found.GetAt(0), none);
  std::vector<CQzEttBolts*> rest{found.GetAt(1), found.GetAt(2), found.GetAt(3)};
  // The order in which the groups are found is left open, so each is searched for.
  for (CQzEttBolts* g : {both, one, other}) EXPECT_NE(std::find(rest.begin(), rest.end(), g), rest.end());

  CTypedPtrArray<CPtrArray, CQzEttBolts*> two, oneOfTwo, twoSingles;
  two.Add(both);
  oneOfTwo.Add(one);
  oneOfTwo.Add(none);
  twoSingles.Add(one);
  twoSingles.Add(other);
  // Only bolts that pierce this member count. The first list has two; in the second, one bolt of a
  // group hits, its neighbour at y = 3 misses, and the other group misses entirely.
  EXPECT_FALSE(member->IsSameTypeSinglePartBolts(two, oneOfTwo)) << "two bolts against one";
  // How the bolts are spread over groups does not matter: one group with two hits equals two
  // groups with one hit each.
  EXPECT_TRUE(member->IsSameTypeSinglePartBolts(two, twoSingles));
  CTypedPtrArray<CPtrArray, CQzEttBolts*> empty, missing;
  missing.Add(none);
  // A group that misses the member counts as no bolts, so it equals an empty list.
  EXPECT_TRUE(member->IsSameTypeSinglePartBolts(empty, missing));
}

class BoltsDgnTest : public qztest::TempFolderFixture {
 protected:
  BoltsDgnTest() : TempFolderFixture("qzboltsdgn") { model.m_dUnitFactor = 1000.0; }
  CQzEttManage model{0, 0};
};

std::vector<const dgn::ISolid*> Solids(const dgn::IDgnFile& file) {
  std::vector<const dgn::ISolid*> out;
  for (dgn::IElement* e : qztest::AllRecords(file)) {
    // Elements inside a solid, such as its profiles, have a parent. Skipping them leaves one entry
    // per prism, in file order. The pointers are the file's own, so the file must outlive the
    // result.
    if (e->GetParent() != nullptr) continue;
    if (const dgn::ISolid* s = e->AsSolid()) out.push_back(s);
  }
  return out;
}

// The first profile of a solid holds the corners of the polygon about
// centre along axis, closed.
void ExpectProfile(const dgn::ISolid& solid, UINT k, const CVector& centre, const CVector& axis, int sides,
                   double size, double f) {
  CVectorArray corners;
  CQzEntityObj::GetVecArrRegularPolygon(corners, centre, axis, sides, size);
  const dgn::IElement* profile = solid.GetComponent(k);
  ASSERT_EQ(profile->GetPointCount(), static_cast<UINT>(sides + 1));
  for (int i = 0; i <= sides; ++i) {
    // Entry 0 of the polygon array is skipped and the corners are taken from 1 on. For 8 sides, i
    // = 7 reads entry 8 and i = 8 wraps to entry 1, which closes the outline.
    const CVector c = corners.GetAt(1 + i % sides) * f;
    EXPECT_NEAR(profile->GetPoint(i).x, c.x, 0.5);
    EXPECT_NEAR(profile->GetPoint(i).y, c.y, 0.5);
    EXPECT_NEAR(profile->GetPoint(i).z, c.z, 0.5);
  }
}

TEST_F(BoltsDgnTest, EveryPrismIsOneSolid) {
  const double d = 0.1;  // large enough to tell corners apart in millimetres
  CQzEttBolts bolts(&model);
  bolts.m_vecNormal = CVector(0, 0, 1);
  bolts.SetDiaBolt(d);
  bolts.m_dLengthBolt = 0.3;
  bolts.m_dLengthNut = 0.2;
  bolts.m_arrPosBolt.Add(CVector(1, 2, 3));
  bolts.m_arrPosBolt.Add(CVector(2, 2, 3));
  // The anchor starts as a full copy and then loses its second position, so only the anchor flag
  // can account for its missing nut.
  CQzEttBolts anchor(&model);
  anchor = bolts;
  anchor.m_bAnchor = 1;
  anchor.m_arrPosBolt.RemoveAt(1);

  dgn::IDgnFile file;
  bolts.CreateDGN(&file, 0, 4);
  anchor.CreateDGN(&file, 0, 4);
  CString error;
  ASSERT_TRUE(file.Save(Path("bolts.dgn"), &error)) << error.GetString();
  std::unique_ptr<dgn::IDgnFile> back = dgn::IDgnFile::Open(Path("bolts.dgn"), &error);
  ASSERT_TRUE(back);
  // Brings model lengths to the units of the saved file, so the expected corners can be compared
  // with the points read back.
  const double f = 1000.0 * file.GetUnitFactor(0);

  const std::vector<const dgn::ISolid*> solids = Solids(*back);
  ASSERT_EQ(solids.size(), 3u * 2 + 2) << "three per bolt, two per anchor";
  const CVector up(0, 0, 1), down(0, 0, -1);
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const CVector p = bolts.m_arrPosBolt.GetAt(i);
    // The solids of a bolt come in the order head, shank, nut. Profile 0 is the near end of the
    // prism and profile 1 the far end; the head rises by 0.5 * 0.1 = 0.05.
    ExpectProfile(*solids[3 * i], 0, p, up, 8, 0.8 * d, f);
    ExpectProfile(*solids[3 * i], 1, p + up * (0.5 * d), up, 8, 0.8 * d, f);
    ExpectProfile(*solids[3 * i + 1], 0, p, down, 8, 0.5 * d, f);
    ExpectProfile(*solids[3 * i + 1], 1, p + down * 0.3, down, 8, 0.5 * d, f);
    // The nut towards the head.
    ExpectProfile(*solids[3 * i + 2], 0, p - up * 0.2, up, 8, 0.8 * d, f);
    // The nut is 0.015 high here and starts 0.2 below the position: for z = 3 it spans 2.8 to
    // 2.815.
    ExpectProfile(*solids[3 * i + 2], 1, p - up * (0.2 - 0.015), up, 8, 0.8 * d, f);
  }
  // The anchor: head and the ordinary shank, no nut.
  ExpectProfile(*solids[6], 0, CVector(1, 2, 3), up, 8, 0.8 * d, f);
  ExpectProfile(*solids[7], 1, CVector(1, 2, 3) + down * 0.3, down, 8, 0.5 * d, f);

  const std::vector<qztest::DgnOgrFeature> features = qztest::OgrInfoFeatures(OsPath("bolts.dgn"));
  // An independent reader must also see one feature per prism, eight in all, without counting the
  // profiles separately.
  EXPECT_EQ(features.size(), 8u);
}

}  // namespace
