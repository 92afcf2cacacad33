// The foundation's record behind a component record, written by hand for
// both schemas; damaged counts; defaults; copies, moves and turns.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "components/base/QzEttCompFoundation.h"
#include "frame/manager/QzEttManage.h"
#include "frame/plate/QzEttPlate.h"
#include "platform/afx/Archive.h"
#include "support/ArchiveBytes.h"
#include "support/CatchException.h"
#include "support/EntityRecordBytes.h"
#include "support/RecordBytes.h"

namespace {

using qztest::RecordBytes;

// The component part: no children, zero frame.
RecordBytes ComponentPart() {
  // Also measured by the damaged count test, which takes this part's length as the offset at which
  // the foundation's own fields begin.
  RecordBytes r;
  return qztest::ComponentBase(r, ENT_COMPFOUNDATION, 2, 0x11110070u);
}

// One stored copy of the pedestal shapes and heights. The two lists may differ in length, because
// each is written with its own count.
struct Lists {
  std::vector<int> shapes;
  std::vector<double> heights;
};

// Every field a distinct value, every list two entries: items 1 to 24 of
// the schema (items 23 and 24 above schema 0). firstCopy holds items 17 and
// 18, secondCopy items 20 and 21.
RecordBytes FoundationRecord(int schema, const Lists& firstCopy, const Lists& secondCopy) {
  // The bytes carry no field names, so the order of the Put calls is the format: a value added or
  // left out here shifts all that follow, and the offsets in the damaged count test must change
  // with it.
  RecordBytes r = ComponentPart();
  // Schema, name, base point and angle take 4 + 4 + 24 + 8 = 40 bytes; the three-letter name is
  // stored as one length byte and its characters. A longer name would move the first list's count.
  r.Put(schema).Text("F-7").Point(1, 2, 3).Put(33.0);
  r.Put(2).Point(0.1, 0.2, 0.3).Point(0.4, 0.5, 0.6);   // 5 aux points
  r.Put(2).Put(0.7).Put(0.8).Put(0.9).Put(1.1);          // 6 aux plan points
  r.Put(2).Put(1.2).Put(1.3);                            // 7 aux values
  // A list of lists: two outlines, each led by its own count, here 1 point and then 2. The unequal
  // lengths show whether the inner counts are read separately.
  r.Put(2).Put(1).Point(1.4, 1.5, 1.6).Put(2).Point(1.7, 1.8, 1.9).Point(2.1, 2.2, 2.3);  // 8 aux outlines
  r.Put(11);                                             // 9 aux flag
  // The leading 2 is the footing shape, not a count as in the lines above. This item is six plain
  // integers.
  r.Put(2).Put(12).Put(1).Put(3).Put(13).Put(14);        // 10 shape, option, pile, layout, aux values
  r.Put(2.4).Put(2.5).Put(2.6).Put(2.7);                 // 11 grid
  for (int i = 0; i < 18; ++i) r.Put(3.0 + i / 10.0);    // 12 footing, cap, octagon, thicknesses, aux
  r.Put(4.1).Put(4.2);                                   // 13 pile sizes
  r.Put(2).Put(4.3).Put(4.4).Put(4.5).Put(4.6);          // 14 free outline
  r.Put(2).Put(4.7).Put(4.8).Put(4.9).Put(5.1);          //    user piles
  r.Put(2).Point(5.2, 5.3, 5.4).Point(5.5, 5.6, 5.7);    // 15 aux points 3
  r.Put(2).Point(0.5, 0.6, 9.0).Point(-0.5, -0.6, 9.5);  //    pedestal positions
  // Width and depth pairs: pedestal 0 is 0.6 by 0.7, which gives the half sizes 0.3 and 0.35
  // expected in the schema 0 test.
  r.Put(2).Put(0.6).Put(0.7).Put(0.8).Put(0.4);          // 16 pedestal sizes
  // The count comes from the vector, so a caller can give the two stored copies different lengths
  // and the record still parses.
  auto shapes = [&](const std::vector<int>& v) {
    r.Put(static_cast<int>(v.size()));
    for (int s : v) r.Put(s);
  };
  auto numbers = [&](const std::vector<double>& v) {
    r.Put(static_cast<int>(v.size()));
    for (double d : v) r.Put(d);
  };
  shapes(firstCopy.shapes);                              // 17
  numbers(firstCopy.heights);                            // 18
  for (int i = 0; i < 6; ++i) r.Put(6.0 + i / 10.0);     // 19 info numbers
  shapes(secondCopy.shapes);                             // 20
  numbers(secondCopy.heights);                           // 21
  r.Put(7.1).Put(7.2);                                   // 22 ex, ey
  // The schema number is written as given but only its sign matters here, so schema 5 gets the
  // same fields as schema 1.
  if (schema > 0) {
    // The opposite of the TRUE a new foundation starts with, so a load that skipped this field
    // would show.
    r.Put(0);                                            // 23 no piles
    r.Put(2).Put(30.0).Put(-45.0);                       // 24 angles
  }
  return r;
}

// Used for both copies whenever the bytes are compared after a round trip: storing writes the same
// lists twice, so a record whose copies differ would not come back unchanged.
const Lists kStored{{1, 2}, {1.5, 2.5}};

TEST(FoundationRecord, EveryFieldLoadsAndIsWrittenBack) {
  CQzEttCompFoundation f;
  const RecordBytes record = FoundationRecord(1, kStored, kStored);
  // LoadBytes gives the number of bytes left over; 0 means that the reader and the handwritten
  // layout agree on the total length.
  ASSERT_EQ(qztest::LoadBytes(f, record.b), 0u) << "every byte read";
  EXPECT_EQ(f.m_nEttType, ENT_COMPFOUNDATION);
  EXPECT_EQ(f.m_sFoundationName, "F-7");
  EXPECT_EQ(f.m_vBasePoint, CVector(1, 2, 3));
  // Exact comparison is right for the doubles in this test: they are stored and loaded with no
  // arithmetic between.
  EXPECT_EQ(f.m_dAngle, 33.0);
  ASSERT_EQ(f.m_arrAuxPos.GetSize(), 2);
  EXPECT_EQ(f.m_arrAuxPos.GetAt(1), CVector(0.4, 0.5, 0.6));
  ASSERT_EQ(f.m_arrAuxPos2D.GetSize(), 2);
  EXPECT_EQ(f.m_arrAuxPos2D.GetAt(1).y, 1.1);
  ASSERT_EQ(f.m_arrAuxValue.GetSize(), 2);
  // This list holds untyped pointers to separately allocated doubles, so the cast must name the
  // type that was stored.
  EXPECT_EQ(*static_cast<double*>(f.m_arrAuxValue[1]), 1.3);
  ASSERT_EQ(f.m_vecAuxOutline.size(), 2u);
  EXPECT_EQ(f.m_vecAuxOutline[0].GetSize(), 1);
  ASSERT_EQ(f.m_vecAuxOutline[1].GetSize(), 2);
  EXPECT_EQ(f.m_vecAuxOutline[1].GetAt(1), CVector(2.1, 2.2, 2.3));
  EXPECT_EQ(f.m_nAuxFlag, 11);
  const int ints[] = {f.m_nTypeFooting, f.m_nAuxOption, f.m_nTypePile, f.m_nTypePileArrange, f.m_nAuxValue1,
                      f.m_nAuxValue2};
  const int wantInts[] = {2, 12, 1, 3, 13, 14};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(ints[i], wantInts[i]) << i;
  EXPECT_EQ(f.m_dCountPileX, 2.4);
  EXPECT_EQ(f.m_dSpacePileX, 2.5);
  EXPECT_EQ(f.m_dCountPileY, 2.6);
  EXPECT_EQ(f.m_dSpacePileY, 2.7);
  // Listed in record order, so index i matches the i-th value written for item 12. Repeating the
  // expression 3.0 + i / 10.0 gives the same bits, where a typed decimal might not.
  const double item12[] = {f.m_dLenFootingX1, f.m_dLenFootingX2, f.m_dLenFootingX3, f.m_dLenFootingY1,
                           f.m_dLenFootingY2, f.m_dLenFootingY3, f.m_dEdgePileLeft, f.m_dEdgePileRight,
                           f.m_dEdgePileBottom, f.m_dEdgePileTop, f.m_dSpacePileOct, f.m_dEdgePileOct,
                           f.m_dThickGrout,    f.m_dThickFooting, f.m_dLenPile,     f.m_dDepthFooting,
                           f.m_dAuxValue1,     f.m_dAuxValue2};
  for (int i = 0; i < 18; ++i) EXPECT_EQ(item12[i], 3.0 + i / 10.0) << "item 12, value " << i;
  EXPECT_EQ(f.m_dSizePileX, 4.1);
  EXPECT_EQ(f.m_dSizePileY, 4.2);
  ASSERT_EQ(f.m_arrFreeFooting.GetSize(), 2);
  EXPECT_EQ(f.m_arrFreeFooting.GetAt(1).x, 4.5);
  ASSERT_EQ(f.m_arrPosPileUser.GetSize(), 2);
  EXPECT_EQ(f.m_arrPosPileUser.GetAt(1).y, 5.1);
  ASSERT_EQ(f.m_arrAuxPos3.GetSize(), 2);
  EXPECT_EQ(f.m_arrAuxPos3.GetAt(0), CVector(5.2, 5.3, 5.4));
  ASSERT_EQ(f.m_arrPosPedestal.GetSize(), 2);
  EXPECT_EQ(f.m_arrPosPedestal.GetAt(1), CVector(-0.5, -0.6, 9.5));
  ASSERT_EQ(f.m_arrSizePedestal.GetSize(), 2);
  EXPECT_EQ(f.m_arrSizePedestal.GetAt(1).y, 0.4);
  const double info[] = {f.m_stInfo.m_dInfoValue1, f.m_stInfo.m_dInfoValue2, f.m_stInfo.m_dInfoValue3,
                         f.m_stInfo.m_dInfoValue4, f.m_stInfo.m_dInfoValue5, f.m_stInfo.m_dInfoValue6};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(info[i], 6.0 + i / 10.0) << i;
  EXPECT_EQ(f.m_dDisBaseX, 7.1);
  EXPECT_EQ(f.m_dDisBaseY, 7.2);
  EXPECT_EQ(f.m_bExistPile, 0);
  ASSERT_EQ(f.m_arrAnglePedestal.GetSize(), 2);
  EXPECT_EQ(*static_cast<double*>(f.m_arrAnglePedestal[1]), -45.0);
  EXPECT_EQ(qztest::StoreBytes(f), record.b) << "written as read";

  // A loaded record replaces every list, whatever it held.
  CQzEttCompFoundation g;
  // The defaults leave four free outline corners and four user piles. A load that appended would
  // end with 4 + 2 = 6 of each, and the stored bytes would differ from the record.
  g.SetDataDefault();
  for (int i = 0; i < 3; ++i) g.m_vecAuxOutline.emplace_back();
  g.m_arrAnglePedestal.Add(new double(9));
  ASSERT_EQ(qztest::LoadBytes(g, record.b), 0u);
  EXPECT_EQ(qztest::StoreBytes(g), record.b);
}

TEST(FoundationRecord, TheSecondCopyOfShapesAndHeightsWins) {
  // The first copy has three shapes and one height, this one two of each, so a mix of the copies
  // would show in the sizes as well as in the values.
  const Lists second{{0, 2}, {3.5, 4.5}};
  CQzEttCompFoundation f;
  ASSERT_EQ(qztest::LoadBytes(f, FoundationRecord(1, Lists{{1, 1, 1}, {9.0}}, second).b), 0u);
  ASSERT_EQ(f.m_arrTypePedestal.GetSize(), 2);
  EXPECT_EQ(*static_cast<int32_t*>(f.m_arrTypePedestal[0]), 0);
  ASSERT_EQ(f.m_arrHeightPedestal.GetSize(), 2);
  EXPECT_EQ(*static_cast<double*>(f.m_arrHeightPedestal[1]), 4.5);
  EXPECT_EQ(qztest::StoreBytes(f), FoundationRecord(1, second, second).b) << "both copies written from the lists";
}

TEST(FoundationRecord, SchemaZeroKeepsPilesOnAndHasNoAngles) {
  CQzEttCompFoundation f;
  ASSERT_EQ(qztest::LoadBytes(f, FoundationRecord(0, kStored, kStored).b), 0u) << "items 23 and 24 are not read";
  EXPECT_EQ(f.m_bExistPile, TRUE);
  EXPECT_EQ(f.m_arrAnglePedestal.GetSize(), 0);
  // Pedestals turn by 0: the rectangle's first corner lies straight off its centre.
  CVectorArray outer;
  CVectorArray inner;
  // The record holds shape 2; the shape is changed so that the footing sizes used below are a
  // rectangle's.
  f.m_nTypeFooting = CQzEttCompFoundation::FOOTING_RECTANGLE;
  f.GetArrPedestal(0, outer, inner);
  ASSERT_EQ(outer.GetSize(), 4);
  // The pedestal's expected centre: its stored position (0.5, 0.6), less half the footing size,
  // plus the base distance, all from the real base point. GetDiaFooting takes 1 for x and 0 for y.
  const CVector m = f.GetBasePointReal() + CVector(0.5 - f.GetDiaFooting(1) / 2 + f.m_dDisBaseX,
                                                   0.6 - f.GetDiaFooting(0) / 2 + f.m_dDisBaseY, 0);
  EXPECT_NEAR(outer.GetAt(0).x, m.x - 0.3, 1e-12);
  EXPECT_NEAR(outer.GetAt(0).y, m.y - 0.35, 1e-12);
  // A schema above 1 reads as 1.
  CQzEttCompFoundation g;
  ASSERT_EQ(qztest::LoadBytes(g, FoundationRecord(5, kStored, kStored).b), 0u);
  EXPECT_EQ(g.m_arrAnglePedestal.GetSize(), 2);
}

// Each list's count in turn made 1 past what the data can hold, huge, or
// -1: the read throws before the list is allocated.
TEST(FoundationRecord, ACountPastTheDataThrowsBeforeAllocating) {
  const RecordBytes good = FoundationRecord(1, kStored, kStored);
  // Skips the component part, then schema, name, base point and angle, as FoundationRecord writes
  // them.
  const size_t start = ComponentPart().b.size() + 4 + 4 + 24 + 8;  // the first list's count
  // A point takes 24 bytes, so 0x10000000 of them need 6,442,450,944 bytes, past what 32 bits can
  // hold; a size check has to survive that product as well as a negative count.
  for (int count : {-1, 0x10000000, 0x7FFFFFFF}) {
    SCOPED_TRACE(count);
    RecordBytes bad = good;
    std::memcpy(bad.b.data() + start, &count, 4);
    CQzEttCompFoundation f;
    // A marker: if the list were resized or emptied before the count is checked, its size would no
    // longer be 1.
    f.m_arrAuxPos.Add(CVector(1, 1, 1));
    EXPECT_NE(qztest::CatchException<CArchiveException>([&] { qztest::LoadBytes(f, bad.b); }), nullptr);
    EXPECT_EQ(f.m_arrAuxPos.GetSize(), 1) << "checked before the list is touched";
  }
  // Item 8's count of lists: 4 bytes at least per list.
  const size_t outlines = start + 4 + 2 * 24 + 4 + 2 * 16 + 4 + 2 * 8;
  // The record's whole length as a count would need four times that many bytes for the inner
  // counts alone.
  for (int count : {-1, static_cast<int>(good.b.size())}) {
    RecordBytes bad = good;
    std::memcpy(bad.b.data() + outlines, &count, 4);
    CQzEttCompFoundation f;
    EXPECT_NE(qztest::CatchException<CArchiveException>([&] { qztest::LoadBytes(f, bad.b); }), nullptr) << count;
    EXPECT_TRUE(f.m_vecAuxOutline.empty()) << count;
  }
}

TEST(FoundationData, InitDefaultsAndDerivedTests) {
  CQzEttCompFoundation f;
  EXPECT_EQ(f.m_nEttType, ENT_COMPFOUNDATION);
  EXPECT_EQ(f.m_nTypeFooting, 1);
  EXPECT_EQ(f.m_bExistPile, TRUE);
  EXPECT_EQ(f.m_dLenFootingX1, 0.0);
  EXPECT_EQ(f.m_stInfo.m_nInfoType, 0);
  EXPECT_EQ(f.GetDiaFooting(1), 0.0) << "a rectangle of zero size";
  // These fields are changed first so that the checks after SetDataDefault can tell what it resets
  // from what it leaves as it was.
  f.m_arrAuxPos.Add(CVector(1, 0, 0));
  f.m_stInfo.m_dInfoValue3 = 2;
  f.m_arrPosPedestal.Add(CVector());
  f.m_vBasePoint = CVector(5, 5, 5);
  f.m_dAngle = 90;
  f.SetDataDefault();
  EXPECT_EQ(f.m_sFoundationName, "FND");
  EXPECT_EQ(f.m_vBasePoint, CVector());
  EXPECT_EQ(f.m_dAngle, 0.0);
  EXPECT_EQ(f.m_dLenFootingX1, 3.0);
  EXPECT_EQ(f.m_dLenFootingY1, 3.0);
  // Half of the 3.0 side set just above.
  EXPECT_EQ(f.m_dDisBaseX, 1.5);
  EXPECT_EQ(f.m_dDisBaseY, 1.5);
  EXPECT_EQ(f.m_arrPosPedestal.GetSize(), 0);
  EXPECT_EQ(f.m_arrFreeFooting.GetSize(), 4);
  EXPECT_EQ(f.m_arrPosPileUser.GetSize(), 4);
  EXPECT_EQ(f.m_arrAuxPos.GetSize(), 1) << "left alone";
  EXPECT_EQ(f.m_stInfo.m_dInfoValue3, 2.0) << "left alone";
  EXPECT_EQ(f.m_nEttType, ENT_COMPFOUNDATION);

  // Only pile type 0 counts as rectangular here. The arrangement decides the other two answers
  // independently; -1, 2, 3, 4 and the types 7 and -2 cover values outside the plain 0 and 1.
  const struct {
    int type, arrange;
    BOOL rectPile, rectEdge, fromCentre;
  } cases[] = {{0, 0, TRUE, TRUE, FALSE}, {1, 1, FALSE, TRUE, TRUE}, {0, 2, TRUE, FALSE, FALSE},
               {7, 3, FALSE, FALSE, TRUE}, {0, -1, TRUE, TRUE, TRUE}, {-2, 4, FALSE, FALSE, FALSE}};
  for (const auto& c : cases) {
    f.m_nTypePile = c.type;
    f.m_nTypePileArrange = c.arrange;
    EXPECT_EQ(f.IsRectPile(), c.rectPile) << c.type;
    EXPECT_EQ(f.IsRectEdge(), c.rectEdge) << c.arrange;
    EXPECT_EQ(f.IsFrCen(), c.fromCentre) << c.arrange;
  }
  // The stored value is handed back as it is, not reduced to TRUE, so callers should test it for
  // nonzero and not compare it with TRUE.
  f.m_bExistPile = 7;
  EXPECT_EQ(f.IsExistPile(), 7);
}

class FoundationModel : public testing::Test {
 protected:
  // A foundation in the model with one plate child.
  CQzEttCompFoundation* Placed() {
    // The foundation joins the model before the plate is attached, since the child records its
    // parent by handle and a foundation outside the model can have handle 0.
    auto* f = new CQzEttCompFoundation(&model);
    model.AddEtt(f, 0, 0);
    f->SetDataDefault();
    // Must follow SetDataDefault, which empties the pedestal positions.
    f->m_arrPosPedestal.Add(CVector(0.2, 0.1, 0));
    f->m_arrAnglePedestal.Add(new double(15));
    auto* plate = new CQzEttPlate();
    CVectorArray square;
    for (const CVector& p : {CVector(0, 0, 0), CVector(1, 0, 0), CVector(1, 1, 0), CVector(0, 1, 0)}) square.Add(p);
    plate->SetArray(square, 0.1, 0);
    // The plate is not added to the model separately; after this call Child can find it there by
    // its handle.
    f->AttachEtt(plate, 0, 1);
    return f;
  }
  // The entity list holds handles, not objects, so each entry is looked up in the model. An index
  // past the end, a handle the model does not know or a child that is not a plate gives null.
  CQzEttPlate* Child(const CQzEttCompFoundation& f, int i) const {
    POSITION pos = f.GetEntityList().FindIndex(i);
    return pos == nullptr ? nullptr
                          : dynamic_cast<CQzEttPlate*>(model.GetEtt(qz::KeyHandle(f.GetEntityList().GetAt(pos))));
  }
  CQzEttManage model{0, 0};
};

TEST_F(FoundationModel, CopiesAreRegisteredOnlyWhenAskedAndCopyEverything) {
  CQzEttCompFoundation* f = Placed();
  // A second name for the same object: an assignment that cleared the target before reading the
  // source would lose the child.
  CQzEttCompFoundation& same = *f;
  *f = same;
  EXPECT_EQ(f->GetEntityCount(), 1) << "onto itself: nothing";
  const int before = model.GetCountAllEtt();

  auto* loose = dynamic_cast<CQzEttCompFoundation*>(f->Copy(0));
  ASSERT_NE(loose, nullptr);
  EXPECT_EQ(loose->m_nHandle, 0u);
  EXPECT_EQ(model.GetEtt(loose->m_nHandle), nullptr) << "not in the model";
  EXPECT_EQ(loose->m_pManage, &model);
  // The model does not hold this copy, so the test has to delete it.
  delete loose;

  const auto history = model.m_arrHistory.GetSize();
  auto* copy = dynamic_cast<CQzEttCompFoundation*>(f->Copy(1));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(model.GetEtt(copy->m_nHandle), copy);
  EXPECT_GT(model.m_arrHistory.GetSize(), history) << "a create record";
  EXPECT_EQ(copy->m_sFoundationName, "FND");
  EXPECT_EQ(copy->m_dLenFootingX1, 3.0);
  EXPECT_EQ(copy->m_arrFreeFooting.GetSize(), 4);
  EXPECT_EQ(copy->m_arrPosPileUser.GetSize(), 4);
  EXPECT_EQ(copy->m_arrPosPedestal.GetSize(), 1);
  EXPECT_EQ(copy->m_arrAnglePedestal.GetSize(), 1);
  ASSERT_EQ(copy->GetEntityCount(), 1);
  CQzEttPlate* childCopy = Child(*copy, 0);
  ASSERT_NE(childCopy, nullptr);
  EXPECT_NE(childCopy, Child(*f, 0)) << "a copy of the child";
  EXPECT_EQ(childCopy->m_nParent, copy->m_nHandle);
  // At least two more entities, the copy and its own child.
  EXPECT_GT(model.GetCountAllEtt(), before + 1);
  f->m_arrFreeFooting.RemoveAll();
  EXPECT_EQ(copy->m_arrFreeFooting.GetSize(), 4) << "deep copies";
}

TEST_F(FoundationModel, MovesAndTurnsReachTheBasePointAndEachChildOnce) {
  CQzEttCompFoundation* f = Placed();
  f->m_vBasePoint = CVector(1, 1, 0);
  CQzEttPlate* plate = Child(*f, 0);
  // A stale handle in the list is skipped.
  f->m_listEntity.AddTail(qz::HandleKey(0x1111FFFFu));
  // The plate's first corner starts at the origin, so one move leaves it at (1, 2, 3) and a second
  // would make it (2, 4, 6).
  f->Move(CVector(1, 2, 3));
  EXPECT_EQ(f->m_vBasePoint, CVector(2, 3, 3));
  EXPECT_EQ(plate->GetTopArray().GetAt(0), CVector(1, 2, 3)) << "moved once";

  // The turn is given as a cosine and sine pair: (0, -1) is -90 degrees, stored as 270. The centre
  // is the base point's own place in plan, so the base point stays.
  f->Rotate(CVector(2, 3, 0), CVector(0, 0, 1), CDPoint(0, -1));
  EXPECT_NEAR(f->m_dAngle, 270.0, 1e-12);
  EXPECT_NEAR(f->m_vBasePoint.x, 2, 1e-12);
  EXPECT_NEAR(f->m_vBasePoint.y, 3, 1e-12);
  // From the centre the corner lies at (-1, -1); a turn of -90 degrees takes it to (-1, 1), which
  // is (1, 4) in the model. Turned twice it would be at (3, 4).
  const CVector turned = plate->GetTopArray().GetAt(0);
  EXPECT_NEAR(turned.x, 2 - 1, 1e-12) << "(1, 2) turned by -90 degrees about (2, 3), once";
  EXPECT_NEAR(turned.y, 3 + 1, 1e-12);
  // Added to the 270 already held, this turn would give 360 and not 90.
  f->Rotate(CVector(), CVector(0, 0, 1), CDPoint(0, 1));
  EXPECT_NEAR(f->m_dAngle, 90.0, 1e-12) << "replaced, not added";
  // A pair of zero length has no direction and sets the angle to 0.
  f->Rotate(CVector(), CVector(0, 0, 1), CDPoint(0, 0));
  EXPECT_EQ(f->m_dAngle, 0.0);
  f->Rotate(CVector(), CVector(0, 0, 1), CDPoint(-2, 0));
  EXPECT_NEAR(f->m_dAngle, 180.0, 1e-12) << "a turn not of unit length";
}

TEST_F(FoundationModel, GripsArePedestalTopsOrTheRealBasePoint) {
  CQzEttCompFoundation* f = Placed();
  CVectorArray grips;
  grips.Add(CVector(9, 9, 9));
  // Placed adds one pedestal; without any, the single grip falls back to the real base point.
  f->m_arrPosPedestal.RemoveAll();
  f->GetSnapMoveAllPointArray(grips);
  ASSERT_EQ(grips.GetSize(), 2) << "appended";
  EXPECT_EQ(grips.GetAt(1), f->GetBasePointReal());
  // Pedestals: (0, 0) sizes too; an index without a height has no grip.
  for (const CVector& p : {CVector(0.5, 0.5, 7), CVector(-0.5, 0, 0), CVector(1, 1, 0)}) f->m_arrPosPedestal.Add(p);
  f->m_arrSizePedestal.Add(CDPoint(0.6, 0.6));
  f->m_arrSizePedestal.Add(CDPoint(0, 0));
  f->m_arrSizePedestal.Add(CDPoint(0.6, 0.6));
  for (int shape : {1, 0, 2}) f->m_arrTypePedestal.Add(new int32_t(shape));
  f->m_arrHeightPedestal.Add(new double(1.0));
  f->m_arrHeightPedestal.Add(new double(2.0));
  f->m_vBasePoint = CVector(10, 20, 5);
  grips.RemoveAll();
  f->GetSnapMoveAllPointArray(grips);
  ASSERT_EQ(grips.GetSize(), 2);
  const double g = f->m_dThickGrout;
  // The height comes from the base point's 5 and the pedestal's height 1.0, less the grout and
  // 0.8. The 7 stored as the position's own z plays no part.
  EXPECT_EQ(grips.GetAt(0), CVector(10.5, 20.5, 5 + 1.0 - g - 0.8));
  EXPECT_EQ(grips.GetAt(1), CVector(9.5, 20, 5 + 2.0 - g - 0.8));
}

}  // namespace
