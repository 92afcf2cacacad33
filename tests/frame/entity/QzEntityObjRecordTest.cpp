// The shared entity record, against byte fixtures laid out by hand from the
// record's item list: schema 6 as written, the older schemas 0, 1, 3 and 5
// as read, and a newer schema read as 6.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "frame/entity/QzEntityObj.h"
#include "support/ArchiveBytes.h"
#include "support/RecordBytes.h"
#include "support/TestEntity.h"

namespace {

using qztest::Bytes;
using qztest::TestEntity;
using Record = qztest::RecordBytes;

// Items 1 to 16, which every schema holds.
Record Head(int schema) {
  Record r;
  r.Put(schema).Put(12).Put(34).Put(99);           // schema, index, origin index, a kind that is dropped
  r.Put(0.25).Point(1.5, 2.5, 3.5);                // transparency, attribute point
  r.Put(-7).Put(8).Put(44).Text("attr7").Put(33);  // user data 2 and 1, attr 4, text 7, attr 3
  r.Point(0.1, 0.2, 0.3).Point(0.4, 0.5, 0.6);     // drawing and text colours
  r.Text("A/B").Text("MK-1").Text("BLK");          // tree path, mark, block name
  return r;
}

// Items 18 to 22.
Record& Middle(Record& r) {
  r.Text("a1").Text("a2").Text("a3").Text("a4").Text("a5").Text("a6").Text("<ITEM/>").Text("Prop");
  r.Put(0x11110005u).Put(0x11110001u);  // handle, parent
  r.Put(0).Put(0).Put(0).Put(5);        // outline, shade, visible flags; attr 1
  return r;
}

void ExpectCommonFields(const TestEntity& e) {
  EXPECT_EQ(e.m_nIndex, 12);
  EXPECT_EQ(e.m_nOriginIndex, 34);
  EXPECT_EQ(e.m_nEttType, ENT_PLATE) << "the kind comes from the class";
  EXPECT_EQ(e.m_dTrans, 0.25);
  EXPECT_TRUE(e.m_vAttr == CVector(1.5, 2.5, 3.5));
  EXPECT_EQ(e.m_nUserData2, -7);
  EXPECT_EQ(e.m_nUserData1, 8);
  EXPECT_EQ(e.m_nAttr4, 44);
  EXPECT_EQ(e.m_sAttr7, "attr7");
  EXPECT_EQ(e.m_nAttr3, 33);
  EXPECT_TRUE(e.m_vDrawColor == CVector(0.1, 0.2, 0.3));
  EXPECT_TRUE(e.m_vDrawTextColor == CVector(0.4, 0.5, 0.6));
  EXPECT_EQ(e.m_sItemPathName, "A/B");
  EXPECT_EQ(e.m_sEntityMark, "MK-1");
  EXPECT_EQ(e.m_sBlockName, "BLK");
  EXPECT_EQ(e.m_sAttr1, "a1");
  EXPECT_EQ(e.m_sAttr6, "a6");
  EXPECT_EQ(e.m_sAttrXML, "<ITEM/>");
  EXPECT_EQ(e.m_sPropName, "Prop");
  EXPECT_EQ(e.m_nHandle, 0x11110005u);
  EXPECT_EQ(e.m_nParent, 0x11110001u);
  EXPECT_EQ(e.m_bDrawLine, 0);
  EXPECT_EQ(e.m_bShade, 0);
  EXPECT_EQ(e.m_bVisible, 0);
  EXPECT_EQ(e.m_nAttr1, 5);
}

// An entity of kind 4 whose fields differ from every fixture value.
struct Loaded : TestEntity {
  Loaded() { m_nEttType = ENT_PLATE; }
};

Record Schema6(int number) {
  Record r = Head(number);
  r.Text("{GUID}");
  Middle(r);
  r.Put(0).Put(0).Put(0);  // highlight lines, selectable, the dropped 0
  r.Text("a8").Text("a9").Put(0).Put(0);
  r.Put(0x11110009u).Put(2).Put(0x1111000A).Put(0x1111000B);  // host; two holes
  r.Put(WORD{1}).Put(0x1111000Cu);                            // one weld
  r.Text("x10").Text("x11");
  return r;
}

void ExpectSchema6Tail(const TestEntity& e) {
  EXPECT_EQ(e.m_sGUID, "{GUID}");
  EXPECT_EQ(e.m_bHighlightLine, 0);
  EXPECT_EQ(e.m_bSelectable, 0);
  EXPECT_EQ(e.m_sAttr8, "a8");
  EXPECT_EQ(e.m_sAttr9, "a9");
  EXPECT_EQ(e.m_nHostHandle, 0x11110009u);
  ASSERT_EQ(e.m_arrHole.GetSize(), 2);
  EXPECT_EQ(*static_cast<int32_t*>(e.m_arrHole[1]), 0x1111000B);
  ASSERT_EQ(e.m_arrWeld.GetSize(), 1);
  EXPECT_EQ(e.m_arrWeld[0], 0x1111000Cu);
  EXPECT_EQ(e.m_sAttr10, "x10");
  EXPECT_EQ(e.m_sAttr11, "x11");
}

TEST(EntityRecord, Schema6IsWrittenAsLaidOutAndReadsBack) {
  Loaded source;
  ASSERT_EQ(qztest::LoadBytes(source, Schema6(6).b), 0u);
  ExpectCommonFields(source);
  ExpectSchema6Tail(source);

  // Written again, the record is the fixture byte for byte, except the kind
  // (the entity's own, not the dropped one).
  Record expected = Schema6(6);
  const int kind = ENT_PLATE;
  std::memcpy(expected.b.data() + 12, &kind, sizeof kind);
  Bytes written = qztest::StoreBytes(source);
  EXPECT_EQ(written, expected.b);

  Loaded copy;
  ASSERT_EQ(qztest::LoadBytes(copy, written), 0u);
  ExpectCommonFields(copy);
  ExpectSchema6Tail(copy);
  EXPECT_EQ(qztest::StoreBytes(copy), written);
}

TEST(EntityRecord, Schema0LeavesTheLaterFieldsAtTheirDefaults) {
  Record r = Head(0);
  Middle(r);
  r.Put(0).Put(123);  // the dropped 0 and the old extra int
  Loaded e;
  ASSERT_EQ(qztest::LoadBytes(e, r.b), 0u);
  ExpectCommonFields(e);
  EXPECT_EQ(e.m_bHighlightLine, 1);
  EXPECT_EQ(e.m_bSelectable, 1);
  EXPECT_TRUE(e.m_sGUID.IsEmpty());
  EXPECT_TRUE(e.m_sAttr8.IsEmpty());
  EXPECT_TRUE(e.m_sAttr9.IsEmpty());
  EXPECT_EQ(e.m_sAttr10, "1");
  EXPECT_EQ(e.m_sAttr11, "1");
  EXPECT_EQ(e.m_nHostHandle, 0u);
  EXPECT_EQ(e.m_arrHole.GetSize(), 0);
  EXPECT_EQ(e.m_arrWeld.GetSize(), 0);
}

TEST(EntityRecord, Schema1AddsHighlightAndTexts8And9) {
  Record r = Head(1);
  Middle(r);
  r.Put(0);          // highlight lines
  r.Put(0).Put(77);  // the dropped 0 and the old extra int
  r.Text("b8").Text("b9").Put(0).Put(0);
  Loaded e;
  ASSERT_EQ(qztest::LoadBytes(e, r.b), 0u);
  ExpectCommonFields(e);
  EXPECT_EQ(e.m_bHighlightLine, 0);
  EXPECT_EQ(e.m_sAttr8, "b8");
  EXPECT_EQ(e.m_sAttr9, "b9");
  EXPECT_EQ(e.m_bSelectable, 1);
  EXPECT_EQ(e.m_nHostHandle, 0u);
  EXPECT_EQ(e.m_sAttr10, "1");
}

TEST(EntityRecord, Schema3AddsHostAndHolesReplacingTheList) {
  Record r = Head(3);
  Middle(r);
  r.Put(0).Put(0);  // highlight lines, the dropped 0; no extra int from schema 2 on
  r.Text("").Text("").Put(0).Put(0);
  r.Put(0x11110009u).Put(1).Put(0x11110042);
  Loaded e;
  for (int i = 0; i < 3; ++i) e.m_arrHole.Add(new int32_t(9));
  ASSERT_EQ(qztest::LoadBytes(e, r.b), 0u);
  ExpectCommonFields(e);
  EXPECT_EQ(e.m_nHostHandle, 0x11110009u);
  ASSERT_EQ(e.m_arrHole.GetSize(), 1);
  EXPECT_EQ(*static_cast<int32_t*>(e.m_arrHole[0]), 0x11110042);
  EXPECT_EQ(e.m_arrWeld.GetSize(), 0);
  EXPECT_EQ(e.m_sAttr10, "1");
  EXPECT_EQ(e.m_sAttr11, "1");
}

TEST(EntityRecord, Schema5AddsWeldsAndTexts10And11ButNoGuidOrSelectable) {
  Record r = Head(5);
  Middle(r);
  r.Put(1).Put(0);
  r.Text("c8").Text("c9").Put(0).Put(0);
  r.Put(0u).Put(0);                                  // no host, no holes
  r.Put(WORD{2}).Put(0x11110050u).Put(0x11110051u);  // two welds
  r.Text("t10").Text("t11");
  Loaded e;
  ASSERT_EQ(qztest::LoadBytes(e, r.b), 0u);
  ExpectCommonFields(e);
  ASSERT_EQ(e.m_arrWeld.GetSize(), 2);
  EXPECT_EQ(e.m_arrWeld[1], 0x11110051u);
  EXPECT_EQ(e.m_sAttr10, "t10");
  EXPECT_EQ(e.m_sAttr11, "t11");
  EXPECT_TRUE(e.m_sGUID.IsEmpty());
  EXPECT_EQ(e.m_bSelectable, 1);
}

TEST(EntityRecord, ANewerSchemaReadsAs6) {
  Loaded e;
  ASSERT_EQ(qztest::LoadBytes(e, Schema6(7).b), 0u);
  ExpectCommonFields(e);
  ExpectSchema6Tail(e);
}

}  // namespace
