// The style records' archive form, checked against fixtures built from the
// record tables (StyleRecordLayouts), never against our own writer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <ostream>

#include "components/style/StyleRecordLayouts.h"
#include "components/style/VrkDataCenter.h"
#include "components/style/VrkDefault.h"
#include "support/ArchiveBytes.h"
#include "support/RecordBytes.h"

namespace qztest {

// gtest names a case by its record, not its bytes.
void PrintTo(const RecordCase& c, std::ostream* os) { *os << c.name; }

}  // namespace qztest

namespace {

using qztest::AllRecordCases;
using qztest::Bytes;
using qztest::RecordCase;
using qztest::RecordCaseNamed;
using qztest::Values;

// The parameter is a whole RecordCase, so each test body runs once for each record and reaches the
// record's type only through the case's functions.
class RecordArchive : public testing::TestWithParam<RecordCase> {};

TEST_P(RecordArchive, SizeSlotsAndInMemoryFields) {
  // Size alone would not notice two exchanged slots of the same type. The comparison with
  // sentinels below does, because each slot then has bytes of its own.
  const RecordCase& c = GetParam();
  // The writer stores the record's size, and exactly the table's slots.
  EXPECT_EQ(c.store(Values::Factory()).size(), c.size);
  EXPECT_EQ(c.fixture(c.version, Values::Factory()).size(), c.size);
  EXPECT_EQ(c.store(Values::Sentinel(3)), c.fixture(c.version, Values::Sentinel(3)));
  // Distinct values in every slot land in their own fields; the in-memory
  // field keeps what it held.
  EXPECT_EQ(c.load(c.fixture(c.version, Values::Sentinel(1)), Values::Sentinel(1), false), "");
}

TEST_P(RecordArchive, VersionedFields) {
  const RecordCase& c = GetParam();
  // These records have no fields that depend on the version, so only a version number they never
  // write, 5, is worth trying.
  if (c.version == 0) {
    // Unversioned records read the same fields whatever their version says.
    EXPECT_EQ(c.load(c.fixture(5, Values::Sentinel(1)), Values::Sentinel(1), false), "");
    // The checks below need version-1 slots, which these records lack.
    return;
  }
  // Version 0 holds no version-1 fields: they keep their values.
  EXPECT_EQ(c.load(c.fixture(0, Values::Sentinel(1)), Values::Sentinel(1), true), "");
  // A version above 1 reads as 1.
  EXPECT_EQ(c.load(c.fixture(2, Values::Sentinel(1)), Values::Sentinel(1), false), "");
}

INSTANTIATE_TEST_SUITE_P(AllNineteen, RecordArchive, testing::ValuesIn(AllRecordCases()),
                         [](const testing::TestParamInfo<RecordCase>& info) { return std::string(info.param.name); });

TEST(RecordArchiveVersions, VersionZeroStreamsAreShorter) {
  // The sizes are written out as numbers, so a slot wrongly marked as belonging to version 1 in
  // the layout lists shows here.
  const struct {
    const char* name;
    size_t bytes;
  } cases[] = {{"_handrail_type1", 76}, {"_handrail_type5", 32}, {"_handrail_type7", 72}, {"_cage_ladder_type2", 212}};
  for (const auto& c : cases) EXPECT_EQ(RecordCaseNamed(c.name).fixture(0, Values::Factory()).size(), c.bytes) << c.name;
}

TEST(StyleDefaults, FactoryValuesAndTheirFile) {
  CVrkDefault d;
  d.SetMyDefault();
  for (const RecordCase& c : AllRecordCases()) EXPECT_EQ(c.defaultsMismatch(d, Values::Factory()), "") << c.name;
  // Literal values, independent of the layout lists that the loop above relies on.
  EXPECT_EQ(d.m_stCageLadderType3.hoop_size_1, 500);
  EXPECT_EQ(d.m_stCageLadderType3.hoop_size_2, 500);
  EXPECT_EQ(d.m_stHandrailType7.end_return, 0);
  EXPECT_EQ(d.m_stCageLadderType3.safety_bar_on, 0);
  const Bytes file = qztest::StoreWith([&](CArchive& ar) { d.Serialize_Vrk_Defaults(ar); });
  EXPECT_EQ(file.size(), 3008u);
  // The right side is built from the record tables, so this also pins the order of the records in
  // the file, which the size cannot show.
  EXPECT_EQ(file, qztest::FactoryDefaultsFile());

  // Both fields are already 0 after the factory defaults. Setting them to 1 first makes it visible
  // that SetZero() clears them.
  d.m_stHandrailType7.end_return = 1;
  d.m_stCageLadderType3.safety_bar_on = 1;
  d.SetZero();
  for (const RecordCase& c : AllRecordCases()) EXPECT_EQ(c.defaultsMismatch(d, Values::Zero()), "") << c.name;
  EXPECT_EQ(d.m_stHandrailType7.end_return, 0);
  EXPECT_EQ(d.m_stCageLadderType3.safety_bar_on, 0);
  EXPECT_EQ(d.m_stCageLadderType3.hoop_size_1, 0);
}

TEST(StyleRecordQuirks, ConnectionItemSwapsItsFirstTwoSizes) {
  _handrail_connection_1 r{};
  r.base_plate.enabled = 0;
  // Three different sizes, so any exchange among them can be seen in the bytes.
  r.base_plate.size_1 = 100;
  r.base_plate.size_2 = 200;
  r.base_plate.size_3 = 10;
  r.base_plate.offset = CVector(1, 2, 3);
  CVrkDefault d;
  const Bytes stored = qztest::StoreWith([&](CArchive& ar) { d.SerializeHR_Conn1(ar, &r); });
  qztest::RecordBytes want;
  // The two leading ints are the record's version and the plate's enabled flag. After them size_2
  // (200) comes before size_1 (100), while size_3 keeps its place.
  want.Put<int>(0).Put<int>(0).Put<double>(200).Put<double>(100).Put<double>(10).Point(1, 2, 3);
  // Guards the comparison below, which reads as many bytes from stored as want holds. Only this
  // beginning of the record is compared.
  ASSERT_GE(stored.size(), want.b.size());
  EXPECT_TRUE(std::equal(want.b.begin(), want.b.end(), stored.begin()));
}

TEST(StyleRecordQuirks, BentPlateOptionIsStoredLast) {
  _handrail_connection_1 r{};
  r.bent_plate_1_option = 0x5A5A1234;
  r.bent_plate_1_bolt_layout = 2;
  r.bent_plate_2_bolt_layout = 3;
  CVrkDefault d;
  const Bytes stored = qztest::StoreWith([&](CArchive& ar) { d.SerializeHR_Conn1(ar, &r); });
  ASSERT_EQ(stored.size(), 560u);
  int last = 0;
  // Copies the last four of the 560 bytes, from offset 556 on, without asking for an aligned int
  // in the buffer.
  std::memcpy(&last, stored.data() + stored.size() - 4, 4);
  EXPECT_EQ(last, 0x5A5A1234);

  // Reading must take the option last as well. Otherwise the values between its place in the
  // struct and the end of the stream would shift.
  _handrail_connection_1 back{};
  qztest::LoadWith(stored, [&](CArchive& ar) { d.SerializeHR_Conn1(ar, &back); });
  EXPECT_EQ(back.bent_plate_1_bolt_layout, 2);
  EXPECT_EQ(back.bent_plate_2_bolt_layout, 3);
  EXPECT_EQ(back.bent_plate_1_option, 0x5A5A1234);
}

TEST(StyleRecordQuirks, StairEndValuesComeBackIntoAZeroedRecord) {
  _stair_connection_1 r{};
  // Two different values, so ends exchanged while storing or loading would show.
  r.end_a_value = 7;
  r.end_b_value = 8;
  CVrkDefault d;
  const Bytes stored = qztest::StoreWith([&](CArchive& ar) { d.SerializeST_Conn1(ar, &r); });
  // Starts from zeros, so the 7 and 8 found afterwards can only have come from the stream.
  _stair_connection_1 back{};
  qztest::LoadWith(stored, [&](CArchive& ar) { d.SerializeST_Conn1(ar, &back); });
  EXPECT_EQ(back.end_a_value, 7);
  EXPECT_EQ(back.end_b_value, 8);
}

TEST(StyleRecordCopies, ZeroedCurrentSetCopiesAndDestroysCleanly) {
  // Records hold CVector (virtual destructor): zeroing assigns, never
  // overwrites the object bytes, so copies and destruction stay sound.
  auto dc = std::make_unique<CVrkDataCenter>(0);
  // Real values first, so that the assignments below have something to replace.
  for (const RecordCase& c : AllRecordCases()) c.setCurrent(*dc, Values::Sentinel(2));
  dc->m_stCurStairType3 = {};
  dc->m_stCurCageLadderType1 = {};
  _stair_type3 copy = dc->m_stCurStairType3;
  // Uses the point after it was zeroed and copied: 0 + 1 gives the 1 checked below.
  copy.reference_point += CVector(1, 1, 1);
  EXPECT_EQ(copy.reference_point.x, 1);
  auto clone = std::make_unique<_cage_ladder_type1>(dc->m_stCurCageLadderType1);
  EXPECT_EQ(clone->reference_point.z, 0);
  // Both resets run the destructors inside the test body, the copy before the data centre it was
  // made from.
  clone.reset();
  dc.reset();
}

}  // namespace
