// The clip-angle connection's record behind a connection record, written by
// hand; damaged point-list counts; the accessors against the record; the
// take-off texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "components/connection/QzEttCompClipBase.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzSection.h"
#include "platform/afx/Archive.h"
#include "support/ArchiveBytes.h"
#include "support/CatchException.h"
#include "support/ConnectionRecordBytes.h"

namespace {

using qztest::RecordBytes;

// These fields fill the connection part that stands ahead of the clip angle's own record. Two of
// them, the second reference (302) and the code (12), are read back in the first test to show that
// this part is loaded before the own items. Other tests take the byte length of the part built
// from these same fields as the offset of the own record, so Record and those offsets have to go
// on using the same values.
qztest::ConnectionPartFields PartFields() {
  qztest::ConnectionPartFields f;
  f.kind = ENT_COMPCLIPBASE;
  f.index = 3;
  f.handle = 0x11110050u;
  f.references[0] = 301;
  f.references[1] = 302;
  f.code = 12;
  f.atStart = 1;
  f.diameter = 0.022;
  f.rowsX = {{1.0, 0.03}, {1.0, 0.09}};
  f.rowsY = {{1.0, 0.03}, {1.0, 0.09}};
  f.category = "CLIP";
  f.mark = "CBLT_3";
  return f;
}

// The flag items of the own record.
const int kFlagItems[] = {4, 5, 6, 7, 11, 18, 19};
// The point-list items.
const int kListItems[] = {8, 9, 12, 13, 14, 15};

// The three entries of list item k.
std::vector<std::pair<double, double>> Entries(int item) {
  // The distances carry the item number, so a list read into a neighbour's array shows up: item 8
  // gives 0.008, 0.0081 and 0.0082, item 9 starts at 0.009.
  return {{1.0, item / 1000.0}, {2.0, item / 1000.0 + 0.0001}, {3.0, item / 1000.0 + 0.0002}};
}

// The own part: doubles k / 1000, arrangement numbers 1000 + k, lists of
// three entries, the flag item hot holding hotValue and the others 0; a
// list item may carry another count.
RecordBytes Record(int hot, int hotValue, int listItem = 0, int listCount = 3) {
  // The own record follows the connection part directly, without a gap. Its first four bytes are
  // therefore the schema, at an offset equal to the connection part's length.
  RecordBytes r = qztest::ConnectionPart(PartFields());
  // Only one flag is set at a time. If the flags were equal, two of them swapped in the reading
  // order would go unnoticed.
  auto flag = [&](int item) { return item == hot ? hotValue : 0; };
  auto list = [&](int item) {
    const auto entries = Entries(item);
    // Only the written count changes; three entries follow in either case. With listCount 4 the
    // record promises 64 bytes of rows but holds 48.
    r.Put(item == listItem ? listCount : static_cast<int>(entries.size()));
    for (const auto& e : entries) r.Put(e.first).Put(e.second);
  };
  r.Put(-5);  // the schema, taken as it comes
  r.Put(0.002).Put(0.003).Put(flag(4)).Put(flag(5)).Put(flag(6)).Put(flag(7));
  list(8);
  list(9);
  // Items 10 and 11 split the lists into a group of two and a group of four. The cut in the
  // damaged-count test has to step over these 8 bytes.
  r.Put(1010).Put(flag(11));
  for (int item : {12, 13, 14, 15}) list(item);
  r.Put(1016).Put(1017).Put(flag(18)).Put(flag(19)).Put(0.020);
  return r;
}

// The own fields in item order (2 to 20), one entry per field, each list as
// its count and entries.
std::vector<std::vector<double>> Fields(const CQzEttCompClipBase& c) {
  // Flags and numbers become doubles so that fields of different types can be compared in one
  // container. The positions matter: the setter test pairs its entry i with field i of this list.
  std::vector<std::vector<double>> f{{c.m_dLengthClipWeb}, {c.m_dLengthClipFlange}, {double(c.m_bIsFarMid)},
                                     {double(c.m_bIsNearMid)}, {double(c.m_bIsTopMid)}, {double(c.m_bIsBottomMid)}};
  auto list = [&f](const CDPointArray& rows) {
    // The count leads the entries, so an empty list is {0} and one row (2, 0.05) is {1, 2, 0.05}.
    std::vector<double> v{double(rows.GetSize())};
    for (INT_PTR i = 0; i < rows.GetSize(); ++i) v.insert(v.end(), {rows.GetAt(i).x, rows.GetAt(i).y});
    f.push_back(v);
  };
  list(c.m_arrBoltHorzWebAtFlange);
  list(c.m_arrBoltVertWebAtFlange);
  f.push_back({double(c.m_nBoltArrangeWebAtFlange)});
  f.push_back({double(c.m_bBoltZigZagWebAtFlange)});
  list(c.m_arrBoltHorzFlangeAtWeb);
  list(c.m_arrBoltVertFlangeAtWeb);
  list(c.m_arrBoltHorzWebAtWeb);
  list(c.m_arrBoltVertWebAtWeb);
  for (double v : {double(c.m_nBoltArrangeFlangeAtWeb), double(c.m_nBoltArrangeWebAtWeb),
                   double(c.m_bBoltZigZagFlangeAtWeb), double(c.m_bBoltZigZagWebAtWeb), c.m_dBoltDiaAtWeb}) {
    f.push_back({v});
  }
  return f;
}

// Flattening drops the borders between fields, but the counts keep the lists apart. A loaded test
// record gives 55 numbers: 13 single values and six lists of 7.
std::vector<double> Items(const CQzEttCompClipBase& c) {
  std::vector<double> v;
  for (const auto& field : Fields(c)) v.insert(v.end(), field.begin(), field.end());
  return v;
}

// What Record (hot, value) holds, read.
std::vector<double> Expected(int hot) {
  std::vector<double> v{0.002, 0.003};
  // The hot flag is expected as 1 whatever number the record held: the first test stores 5 and
  // reads TRUE.
  auto flag = [&](int item) { v.push_back(item == hot ? 1.0 : 0.0); };
  auto list = [&v](int item) {
    v.push_back(3.0);
    for (const auto& e : Entries(item)) v.insert(v.end(), {e.first, e.second});
  };
  for (int item : {4, 5, 6, 7}) flag(item);
  list(8);
  list(9);
  v.push_back(1010);
  flag(11);
  for (int item : {12, 13, 14, 15}) list(item);
  v.insert(v.end(), {1016, 1017});
  flag(18);
  flag(19);
  v.push_back(0.020);
  return v;
}

TEST(ClipBaseRecord, ItemsInTheirOrderAndWrittenBackWithSchemaZero) {
  // Each pass sets another flag item, so the seven passes together tie each flag to its own place
  // in the record.
  for (int hot : kFlagItems) {
    SCOPED_TRACE(testing::Message() << "flag item " << hot);
    CQzEttCompClipBase c;
    // LoadBytes has to leave 0 bytes over. A rest would mean that the reading stopped early, and
    // the comparisons below would say little.
    ASSERT_EQ(qztest::LoadBytes(c, Record(hot, 5).b), 0u) << "every byte read";
    EXPECT_EQ(c.GetReferenceHandle(1), 302) << "the connection part comes first";
    EXPECT_EQ(c.m_nTypeConnectDB, 12);
    EXPECT_EQ(c.m_nEttType, ENT_COMPCLIPBASE);
    EXPECT_EQ(Items(c), Expected(hot));
    // The two sections are not among the record's items, so loading leaves the pointers null.
    EXPECT_EQ(c.GetSecAtWeb(), nullptr);
    EXPECT_EQ(c.GetSecAtFlange(), nullptr);
    // The expected bytes are the input with two differences: the hot flag is 1 instead of 5, and
    // the schema is 0 instead of -5.
    RecordBytes back = Record(hot, 1);
    const size_t schemaAt = qztest::ConnectionPart(PartFields()).b.size();
    const int zero = 0;
    // The schema is patched in the byte buffer by memcpy, because its offset depends on the
    // connection part and need not be aligned for an int.
    std::memcpy(back.b.data() + schemaAt, &zero, sizeof zero);
    EXPECT_EQ(qztest::StoreBytes(c), back.b) << "written back with schema 0 and flags as 1";
  }
}

// A count is checked against the bytes left before its list is touched.
TEST(ClipBaseRecord, AListCountBeyondTheDataThrowsBeforeTheListChanges) {
  for (int item : kListItems) {
    // 4 is one entry too many, 1 << 24 would ask for 268435456 bytes of rows, and -1 is negative.
    for (int count : {4, 1 << 24, -1}) {
      SCOPED_TRACE(testing::Message() << "item " << item << " count " << count);
      CQzEttCompClipBase c;
      // The order follows kListItems, as the position of an item there picks its array here.
      CDPointArray* lists[] = {&c.m_arrBoltHorzWebAtFlange, &c.m_arrBoltVertWebAtFlange, &c.m_arrBoltHorzFlangeAtWeb,
                               &c.m_arrBoltVertFlangeAtWeb, &c.m_arrBoltHorzWebAtWeb,     &c.m_arrBoltVertWebAtWeb};
      // The row (7, 0.7) occurs nowhere in the record. Finding it alone after the throw shows that
      // the list was neither emptied nor filled.
      for (CDPointArray* l : lists) l->Add(CDPoint(7, 0.7));
      qztest::Bytes bytes = Record(4, 1, item, count).b;
      // Cut the record after the damaged list's entries, so that a count of
      // 4 also runs past the end.
      size_t end = qztest::ConnectionPart(PartFields()).b.size() + 4 + 16 + 16;
      // Walks the record up to the end of the damaged list. Each list takes 4 bytes of count and 3
      // x 16 of entries; for item 12 the end lies 36 + 52 + 52 + 8 + 52 = 200 bytes after the
      // connection part.
      for (int k : kListItems) {
        end += 4 + 3 * 16;
        // When item 9 itself is damaged, these 8 bytes stay behind its entries. That leaves 56
        // bytes, still too few for the 64 of four entries.
        if (k == 9) end += 8;
        if (k == item) break;
      }
      bytes.resize(end);
      EXPECT_NE(qztest::CatchException<CArchiveException>([&] { qztest::LoadBytes(c, bytes); }), nullptr);
      const int index = static_cast<int>(std::find(std::begin(kListItems), std::end(kListItems), item) -
                                         std::begin(kListItems));
      // Only the damaged list is looked at, since the lists ahead of it have already been read
      // when the exception comes.
      ASSERT_EQ(lists[index]->GetSize(), 1) << "nothing appended, nothing emptied";
      EXPECT_EQ(lists[index]->GetAt(0).x, 7.0);
    }
  }
}

// Each setter changes its own field only; the getter and the record show
// the value.
TEST(ClipBaseRecord, EachSetterChangesItsFieldOnly) {
  CDPointArray rows;
  rows.Add(CDPoint(2, 0.05));
  using Set = std::function<void(CQzEttCompClipBase&)>;
  // The order has to be that of Fields. Each value must also differ from the one a new object
  // holds, or the setter would seem to do nothing.
  const std::vector<std::pair<const char*, Set>> setters{
      {"length at web", [](CQzEttCompClipBase& c) { c.SetLengthClipWeb(0.31); }},
      {"length at flange", [](CQzEttCompClipBase& c) { c.SetLengthClipFlange(0.32); }},
      {"far", [](CQzEttCompClipBase& c) { c.SetIsFarMid(1); }},
      {"near", [](CQzEttCompClipBase& c) { c.SetIsNearMid(1); }},
      {"top", [](CQzEttCompClipBase& c) { c.SetIsTopMid(1); }},
      {"bottom", [](CQzEttCompClipBase& c) { c.SetIsBottomMid(1); }},
      {"horizontal web at flange", [&](CQzEttCompClipBase& c) { c.SetArrBoltHorzWebAtFlange(rows); }},
      {"vertical web at flange", [&](CQzEttCompClipBase& c) { c.SetArrBoltVertWebAtFlange(rows); }},
      {"number web at flange", [](CQzEttCompClipBase& c) { c.SetBoltArrangeWebAtFlange(4); }},
      {"zig-zag web at flange", [](CQzEttCompClipBase& c) { c.SetBoltZigZagWebAtFlange(1); }},
      {"horizontal flange at web", [&](CQzEttCompClipBase& c) { c.SetArrBoltHorzFlangeAtWeb(rows); }},
      {"vertical flange at web", [&](CQzEttCompClipBase& c) { c.SetArrBoltVertFlangeAtWeb(rows); }},
      {"horizontal web at web", [&](CQzEttCompClipBase& c) { c.SetArrBoltHorzWebAtWeb(rows); }},
      {"vertical web at web", [&](CQzEttCompClipBase& c) { c.SetArrBoltVertWebAtWeb(rows); }},
      {"number flange at web", [](CQzEttCompClipBase& c) { c.SetBoltArrangeFlangeAtWeb(5); }},
      {"number web at web", [](CQzEttCompClipBase& c) { c.SetBoltArrangeWebAtWeb(6); }},
      {"zig-zag flange at web", [](CQzEttCompClipBase& c) { c.SetbBoltZigZagFlangeAtWeb(1); }},
      {"zig-zag web at web", [](CQzEttCompClipBase& c) { c.SetbBoltZigZagWebAtWeb(1); }},
      {"diameter at web", [](CQzEttCompClipBase& c) { c.SetBoltDiaAtWeb(0.027); }},
  };
  const auto start = Fields(CQzEttCompClipBase());
  // Guards the pairing below: a field added to Fields without a setter here, or the reverse, stops
  // the test.
  ASSERT_EQ(start.size(), setters.size());
  for (size_t i = 0; i < setters.size(); ++i) {
    SCOPED_TRACE(setters[i].first);
    CQzEttCompClipBase c;
    setters[i].second(c);
    const auto now = Fields(c);
    // The comparison works both ways: field i must have changed and the other 18 must not.
    for (size_t k = 0; k < now.size(); ++k) EXPECT_EQ(now[k] != start[k], k == i) << "field " << k;
    // Going through the record into a new object shows that the changed field is stored, and
    // stored in its own place.
    CQzEttCompClipBase loaded;
    qztest::LoadBytes(loaded, qztest::StoreBytes(c));
    EXPECT_EQ(Fields(loaded), now);
  }
  CQzEttCompClipBase c;
  EXPECT_EQ(c.GetLengthClipWeb(), 0.0);
  c.SetLengthClipWeb(0.31);
  c.SetLengthClipFlange(0.32);
  EXPECT_EQ(c.GetLengthClipWeb(), 0.31);
  EXPECT_EQ(c.GetLengthClipFlange(), 0.32);
  CQzSection web, flange;
  c.SetSecAtWeb(&web);
  c.SetSecAtFlange(&flange);
  EXPECT_EQ(c.GetSecAtWeb(), &web);
  EXPECT_EQ(c.GetSecAtFlange(), &flange);
  // A list set from a copy of itself stays as it was.
  c.SetArrBoltHorzWebAtWeb(rows);
  // The argument is the member itself. A setter that emptied its list before copying would lose
  // the row.
  c.SetArrBoltHorzWebAtWeb(c.m_arrBoltHorzWebAtWeb);
  ASSERT_EQ(c.m_arrBoltHorzWebAtWeb.GetSize(), 1);
  EXPECT_EQ(c.m_arrBoltHorzWebAtWeb.GetAt(0).y, 0.05);
  CQzEttCompClipBase& same = c;
  // An assignment that cleared its lists first would leave 0 rows here.
  c = same;
  EXPECT_EQ(c.m_arrBoltHorzWebAtWeb.GetSize(), 1) << "onto itself";
}

TEST(ClipBaseRecord, InitValuesCodesAndTakeOff) {
  CQzEttManage model(0, 0);
  // Key 9 has to be absent at the start, so that finding it later shows that SetMTOInfo made the
  // entry.
  model.m_mapMarkForBM.RemoveKey(9);
  auto* c = new CQzEttCompClipBase(&model);
  model.AddEtt(c, 0, 0);
  EXPECT_EQ(c->m_nEttType, ENT_COMPCLIPBASE);
  EXPECT_TRUE(c->m_vDirPlate == CVector(0, 1, 0));
  EXPECT_TRUE(c->m_vDirMember == CVector(1, 0, 0));
  EXPECT_EQ(c->IsFixType(), TRUE);
  EXPECT_EQ(c->m_dDiaBolt, 0.0);
  EXPECT_STREQ(c->GetRuntimeClass()->m_lpszClassName, "CQzEttCompClipBase");
  EXPECT_EQ(c->GetTeklaConnectCode(), "qzClipBasePlate");
  // Marker texts: they must survive SetMTOInfo, as the connection has no members to take sections
  // from.
  c->m_stMTOInfo.m_sSectionMain = c->m_stMTOInfo.m_sSectionConnect = "old";
  c->SetMTOInfo();
  CString entry;
  EXPECT_TRUE(model.m_mapMarkForBM.Lookup(9, entry)) << "the empty entry is made";
  EXPECT_EQ(c->m_stMTOInfo.m_sCategory, "");
  CString mark;
  mark.Format("CBLT_%d", static_cast<int>(c->m_nIndex));
  EXPECT_EQ(c->m_stMTOInfo.m_sMark, mark);
  EXPECT_EQ(c->m_stMTOInfo.m_sSectionMain, "old");
  EXPECT_EQ(c->m_stMTOInfo.m_sSectionConnect, "old");
  // The category is read from the map at each call, so a changed entry shows after the next
  // SetMTOInfo.
  model.m_mapMarkForBM[9] = "CLIP";
  c->SetMTOInfo();
  EXPECT_EQ(c->m_stMTOInfo.m_sCategory, "CLIP");
  // Without references the defaults and the composition change nothing but
  // the take-off.
  const qztest::Bytes before = qztest::StoreBytes(*c);
  c->SetDataDefault();
  c->ComposeComponent();
  EXPECT_EQ(c->GetEntityCount(), 0);
  // The comparison covers what the record holds; a field that is not stored would not show here.
  EXPECT_EQ(qztest::StoreBytes(*c), before);
}

}  // namespace
