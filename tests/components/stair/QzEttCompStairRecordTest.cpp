// The first-generation stair's document record from hand-made fixtures,
// its record forms against the style files' ones, what loading sets, the
// material-list record, and the part section names.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "components/stair/QzCompTextInfoST.h"
#include "components/stair/QzEttCompStair.h"
#include "components/style/VrkRecordArchive.h"
#include "platform/afx/ArchiveException.h"
#include "tests/components/stair/StairFixture.h"
#include "tests/components/style/StyleRecordLayouts.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/support/CatchException.h"

namespace {

using qztest::Bytes;
using qztest::RecordCaseNamed;
using qztest::Values;

// The order is shared. Entry i is filled with sentinel i + 1 by the fixture and checked against
// the same one by RecordMismatches, so reordering the names breaks both together.
const char* const kRecords[] = {"_stair_type1", "_stair_type2", "_stair_type3", "_stair_connection_1"};

// Grows the first buffer in place; the two must not be the same object, since insert may not take
// a range from its own vector.
void Append(Bytes& to, const Bytes& more) { to.insert(to.end(), more.begin(), more.end()); }

// A record's stair form: its style-file fixture without the version.
Bytes StairForm(const char* record, int seed) {
  Bytes b = RecordCaseNamed(record).fixture(0, Values::Sentinel(seed));
  // The version is the leading four bytes; the stair writes a record without it because its own
  // schema number covers the whole record.
  b.erase(b.begin(), b.begin() + 4);
  return b;
}

// The mismatches of the stair's four records against the sentinels 1 to 4
// (the connection record against zero when zeroConnection).
std::string RecordMismatches(CVrkDataCenter& dc, const CQzEttCompStair& s, bool zeroConnection) {
  // The comparison reads the data centre, so the stair's records are copied over its current ones
  // first. The caller loses whatever was current there and must set it again if it needs it later.
  dc.m_stCurStairType1 = s.m_stStairType1;
  dc.m_stCurStairType2 = s.m_stStairType2;
  dc.m_stCurStairType3 = s.m_stStairType3;
  dc.m_stCurStairConn1 = s.m_stStairConn1;
  std::string out;
  for (int i = 0; i < 4; ++i) {
    // Index 3 is the connection record. Only that one may be expected as zeros, because schema 0
    // has no bytes for it.
    const Values v = i == 3 && zeroConnection ? Values::Zero() : Values::Sentinel(i + 1);
    out += RecordCaseNamed(kRecords[i]).currentMismatch(dc, v);
  }
  return out;
}

class StairRecordTest : public qztest::StairTest {
 protected:
  // The whole record of a style-6 stair: the component part, then items 1
  // to 29 with a distinct value in every field; items 26 to 29 are the
  // record forms with sentinels 1 to 4 (item 29 only from schema 1).
  Bytes Fixture(int schema) {
    // A plain component with the same base fields supplies the leading bytes. The second test
    // builds these fields again to find where they end, so both places must stay alike.
    CQzEttCompStair base(model.get());
    base.SetVrkType(6);
    base.m_nHandle = 0x11110042u;
    base.m_vSttPoint = base.m_vLocalOrigin = CVector(1, 2, 3);
    base.m_vEndPoint = CVector(4, 2, 5.7);
    Bytes b = qztest::StoreWith([&](CArchive& ar) {
      // The qualified call bypasses the virtual one, so just the base part is written here and the
      // stair's own items can be laid down by hand.
      base.CQzEttComponent::Serialize(ar);
      // The schema counts as item 1, which makes the five texts items 2 to 6.
      ar << schema << CString("STAIR") << CString("MTO_ST_TYPE_A4") << CString("STY") << CString("ST-3")
         << CString("C200X90");
      // Each number's whole part is its item number, 7.5 being item 7. The 9 has to stay an int:
      // it is the tread count, and writing it as a double would shift all that follows.
      ar << 7.5 << 8.5 << 9 << 10.5 << 11.5 << 12.5 << 13.5 << 14.5;
      ar << 15.5 << 16.5;  // weight per length, then steel weight
      ar << CString("0.330 x 0.350 x 0.010") << 18.5 << 19.5 << 20.5;
      // The leading 1 is the ready flag of the section names, item 21, and the names are items 22
      // to 25.
      ar << 1 << CString("N0") << CString("N1") << CString("N2") << CString("N3");
    });
    for (int i = 0; i < (schema >= 1 ? 4 : 3); ++i) Append(b, StairForm(kRecords[i], i + 1));
    return b;
  }
};

TEST_F(StairRecordTest, ASchemaOneRecordLoadsFieldByFieldAndWritesTheSameBytes) {
  const Bytes fixture = Fixture(1);
  CQzEttCompStair s(model.get());
  // Some style other than 6, so that finding 6 after the load proves that loading set it.
  dc->m_nCurWorkingComponentType = 11;
  ASSERT_EQ(qztest::LoadBytes(s, fixture), 0u);
  EXPECT_EQ(s.GetVrkType(), 6);
  EXPECT_EQ(dc->m_nCurWorkingComponentType, 6);
  EXPECT_EQ(s.m_bLoadedFromFile, 1);
  const CQzCompTextInfoST& t = s.m_stMTOInfo;
  EXPECT_EQ(t.object_name, "STAIR");
  EXPECT_EQ(t.mto_category, "MTO_ST_TYPE_A4");
  EXPECT_EQ(t.type_code, "STY");
  EXPECT_EQ(t.mark, "ST-3");
  EXPECT_EQ(t.m_sSectionStringer, "C200X90");
  // The tread count is cast so that it fits among the doubles. Exact comparison is fine, as halves
  // have an exact binary form and nothing is computed from them.
  const double numbers[] = {t.m_dLengthStringer, t.m_dWidth, static_cast<double>(t.m_nCountTread),
                            t.m_dLengthVerStringer, t.m_dHeight, t.m_dLengthLanding, t.m_dLength,
                            t.m_dLengthNosing, t.m_dWeightPerLength, t.m_dWeightSteel};
  const double stored[] = {7.5, 8.5, 9, 10.5, 11.5, 12.5, 13.5, 14.5, 15.5, 16.5};
  for (size_t i = 0; i < std::size(stored); ++i) EXPECT_EQ(numbers[i], stored[i]) << "item " << i + 7;
  EXPECT_EQ(t.m_sSizeFooting, "0.330 x 0.350 x 0.010");
  EXPECT_EQ(t.m_dVolumeFooting, 18.5);
  EXPECT_EQ(t.m_dWeightFooting, 19.5);
  EXPECT_EQ(t.m_dWeightTotal, 20.5);
  EXPECT_EQ(s.m_bSectionNameReady, 1);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(s.m_sSectionName[i], ("N" + std::to_string(i)).c_str());
  EXPECT_EQ(RecordMismatches(*dc, s, false), "");
  // Sections N0 to N3 are not in the model: style 6 says so and derives
  // nothing, so the end point stays as stored.
  EXPECT_EQ(Boxes(), std::vector<std::string>{"A section has null pointer!"});
  // Holds only because nothing was derived after the load: a recomputed end point would change the
  // component part of the bytes.
  EXPECT_EQ(qztest::StoreBytes(s), fixture);
}

TEST_F(StairRecordTest, SchemaZeroEndsBeforeTheConnectionRecordAndSchemaTwoReadsAsOne) {
  CQzEttCompStair zero(model.get());
  ASSERT_EQ(qztest::LoadBytes(zero, Fixture(0)), 0u);
  // The first three records still have to match their sentinels; the connection record stays zero.
  EXPECT_EQ(RecordMismatches(*dc, zero, true), "");

  Bytes two = Fixture(1);
  // Built only for its length: the component part ends where the schema number begins, so
  // base.size() is that number's offset.
  const Bytes base = qztest::StoreWith([&](CArchive& ar) {
    CQzEttCompStair b(model.get());
    b.SetVrkType(6);
    b.m_nHandle = 0x11110042u;
    b.m_vSttPoint = b.m_vLocalOrigin = CVector(1, 2, 3);
    b.m_vEndPoint = CVector(4, 2, 5.7);
    b.CQzEttComponent::Serialize(ar);
  });
  // Checks the offset before patching. The archive stores an int low byte first, so changing this
  // one byte turns schema 1 into 2.
  ASSERT_EQ(two[base.size()], 1);
  two[base.size()] = 2;
  CQzEttCompStair s(model.get());
  ASSERT_EQ(qztest::LoadBytes(s, two), 0u);
  EXPECT_EQ(RecordMismatches(*dc, s, false), "");
  EXPECT_EQ(qztest::StoreBytes(s), Fixture(1)) << "written back as schema 1";
}

TEST_F(StairRecordTest, ATextLongerThanTheDataThrows) {
  // The category's length byte claims 254 bytes; 40 are left.
  Bytes b = Fixture(1);
  size_t pos = 0;
  // Looks for the length byte 5 followed by the text it counts. The bound keeps the five compared
  // bytes inside the buffer, and the last match wins; 0 stands for not found, which is possible
  // because the component part comes first.
  for (size_t i = 0; i + 5 < b.size(); ++i)
    if (b[i] == 5 && std::memcmp(&b[i + 1], "STAIR", 5) == 0) pos = i;
  ASSERT_NE(pos, 0u);
  // 0xFE is the largest length that fits in the single byte; 0xFF would announce a longer length
  // field instead.
  b[pos] = 0xFE;
  b.resize(pos + 40);
  CQzEttCompStair s(model.get());
  EXPECT_NE(qztest::CatchException<CArchiveException>([&] { qztest::LoadBytes(s, b); }), nullptr);
}

TEST_F(StairRecordTest, TheStairsRecordFormsAreTheStyleFilesLessTheVersion) {
  CQzEttCompStair s(model.get());
  s.m_stStairType1 = dc->m_stCurStairType1;
  s.m_stStairType2 = dc->m_stCurStairType2;
  s.m_stStairType3 = dc->m_stCurStairType3;
  // The values set here and in the next two lines give the nested vectors and a late array element
  // something other than zero, so a field written in the wrong place shows up in the bytes.
  s.m_stStairType3.reference_point = CVector(1, 2, 3);
  s.m_stStairConn1.conn3_plates[1] = {1, 2, 3, 4, CVector(5, 6, 7)};
  s.m_stStairConn1.extra_ints[11] = 9;
  // Generic because each record has its own type and its own member function. A failed ASSERT
  // leaves just this lambda, so the other records are still checked.
  const auto check = [&](auto member, auto& record, size_t size) {
    const Bytes stair = qztest::StoreWith([&](CArchive& ar) { (s.*member)(ar, 1, 1); });
    Bytes style = qztest::StoreWith([&](CArchive& ar) { qz::ArchiveRecord(ar, record); });
    EXPECT_EQ(stair.size(), size);
    // Has to come before the erase, which needs at least the four version bytes to be there.
    ASSERT_EQ(style.size(), size + 4);
    style.erase(style.begin(), style.begin() + 4);
    EXPECT_EQ(stair, style);
  };
  // The sizes are the bytes written for each record without the version; adding or dropping a
  // field changes them and breaks stored files.
  check(&CQzEttCompStair::SerializeST_Type1, s.m_stStairType1, 76);
  check(&CQzEttCompStair::SerializeST_Type2, s.m_stStairType2, 64);
  check(&CQzEttCompStair::SerializeST_Type3, s.m_stStairType3, 76);
  check(&CQzEttCompStair::SerializeST_Conn1, s.m_stStairConn1, 752);
}

TEST_F(StairRecordTest, AfterLoadingARefreshKeepsTheStoredRecordsUntilTheFlagIsCleared) {
  CQzEttCompStair s(model.get());
  ASSERT_EQ(qztest::LoadBytes(s, Fixture(1)), 0u);
  // Makes the factory values current, which differ from the sentinels loaded into the stair. A
  // refresh that wrongly took the current records would therefore be seen.
  dc->m_cVrkDefault.SetMyDefault();
  dc->CopyVrkDefaultInfoToVrkCurInfo();
  // Kept as a copy because RecordMismatches below overwrites the data centre's current records.
  const _stair_type1 current = dc->m_stCurStairType1;
  s.RefreshAll();
  EXPECT_EQ(RecordMismatches(*dc, s, false), "") << "stored records kept";
  // Puts the factory records back after RecordMismatches replaced them with the stair's own;
  // otherwise the last refresh would compare the stair with itself.
  dc->CopyVrkDefaultInfoToVrkCurInfo();
  // The composition's hand-over clears the flag; the next refresh takes the
  // current records.
  dc->m_nCurWorkingComponentType = 7;
  s.ComposeComponent(1);
  EXPECT_EQ(dc->m_nCurWorkingComponentType, 6);
  EXPECT_EQ(s.m_bLoadedFromFile, 0);
  s.RefreshAll();
  EXPECT_EQ(std::memcmp(&s.m_stStairType1, &current, sizeof current), 0);
  EXPECT_EQ(s.m_stStairType3.tread_count, 10);
}

TEST_F(StairRecordTest, AModelWithoutADataCentreKeepsTheStairsOwnStyleAndRecords) {
  // With no data centre there are no current records to take, so a refresh has to leave the
  // stair's 750 alone.
  CQzEttManage bare(0, 0);
  CQzEttCompStair s(&bare, CVector(0, 0, 0), CVector(3, 0, 2.7));
  EXPECT_EQ(s.GetVrkType(), 0);
  s.SetVrkType(7);
  s.m_stStairType2.stair_width = 750;
  s.RefreshAll();
  EXPECT_EQ(s.m_stStairType2.stair_width, 750);
  CQzEttCompStair back(&bare);
  ASSERT_EQ(qztest::LoadBytes(back, qztest::StoreBytes(s)), 0u);
  EXPECT_EQ(back.GetVrkType(), 7);
  EXPECT_EQ(back.m_stStairType2.stair_width, 750);
  // The width vector is derived from the stored record: 750 times 0.001 gives a length of 0.75.
  EXPECT_DOUBLE_EQ(back.m_vWidth.GetLength(), 0.75);
}

TEST(StairTextInfo, ItsArchiveFormAndAssignment) {
  Bytes fixture = qztest::StoreWith([](CArchive& ar) {
    ar << 7 << CString("STAIR") << CString("MTO_ST_TYPE_B2") << CString("") << CString("ST-1");
    // The order differs from the stair's record: here the weight per length, 22.1, comes after the
    // footing weight, while there it stands just before the steel weight.
    ar << 9 << CString("C200X90") << 1.5 << 0.6 << 12 << 0.1 << 2.7 << 0.5 << 3.0 << 0.4 << 99.5
       << CString("1.000 x 2.000 x 3.000") << 0.25 << 3.5 << 22.1 << 103.0;
  });
  CQzCompTextInfoST t;
  EXPECT_EQ(t.m_dWeightTotal, 0.0);
  EXPECT_TRUE(t.m_sSizeFooting.IsEmpty());
  ASSERT_EQ(qztest::LoadBytes(t, fixture), 0u);
  EXPECT_EQ(t.object_name, "STAIR");
  EXPECT_EQ(t.mto_category, "MTO_ST_TYPE_B2");
  EXPECT_EQ(t.mark, "ST-1");
  EXPECT_EQ(t.m_sSectionStringer, "C200X90");
  EXPECT_EQ(t.m_dLengthStringer, 1.5);
  EXPECT_EQ(t.m_nCountTread, 12);
  EXPECT_EQ(t.m_dLengthNosing, 0.4);
  EXPECT_EQ(t.m_dWeightSteel, 99.5);
  EXPECT_EQ(t.m_sSizeFooting, "1.000 x 2.000 x 3.000");
  EXPECT_EQ(t.m_dWeightPerLength, 22.1);
  EXPECT_EQ(t.m_dWeightTotal, 103.0);

  CQzCompTextInfoST copy;
  copy = t;
  // Written with zeros for the leading numbers, else byte for byte.
  fixture[0] = 0;
  // Offset of the second leading number: 4 bytes for the first, then each text with its length
  // byte, 5 + 1, 14 + 1, 0 + 1 and 4 + 1, together 31. Both numbers are below 256, so clearing the
  // low byte makes them zero.
  fixture[4 + 6 + 15 + 1 + 5] = 0;
  EXPECT_EQ(qztest::StoreBytes(copy), fixture);
}

// ---------------------------------------------------------------------------
// Section names

TEST_F(StairRecordTest, TheDataCentresCopyAndLookUpFillTheNamesByStyle) {
  qztest::UseAccessStyle(*dc, 6);
  auto* s6 = new CQzEttCompStair(model.get());
  model->AddEtt(s6, 0, 0);
  // The stair must be the current component, since the later query by part name asks the current
  // one.
  dc->SetCurWorkingVrkComponent(s6, 1);
  dc->CopyVrkCurInfoToVrkCompInfo(6, s6);
  EXPECT_EQ(s6->m_sSectionName[0], "C200X90");
  EXPECT_EQ(s6->m_sSectionName[1], "PL200X5");
  EXPECT_EQ(s6->m_sSectionName[2], "FT330X350");
  EXPECT_EQ(s6->m_sSectionName[3], "L100X100X10");
  // A name the section list does not hold, so the answer below can only have come from the stair.
  s6->m_sSectionName[0] = "TEST150";
  s6->m_bSectionNameReady = 1;
  EXPECT_EQ(dc->GetComponentSectionName(6, "Stringer"), "TEST150") << "the stair answers once ready";

  // A current stair whose names are not ready takes them from the list.
  s6->InitSectionNamaArray();
  s6->m_bSectionNameReady = 0;
  s6->SetVrkType(6);
  s6->RefreshAll();
  EXPECT_EQ(s6->m_sSectionName[2], "FT330X350");
  EXPECT_EQ(s6->m_bSectionNameReady, 1);
  ASSERT_NE(s6->m_pSectionFooting, nullptr);
  EXPECT_EQ(s6->m_pSectionFooting->m_strName[0], "FT330X350");
  EXPECT_TRUE(Boxes().empty());

  // Empties the list before style 7 fills it; the footing entry of style 6 could otherwise still
  // be found.
  dc->RemoveAllCurCompSectionData();
  qztest::UseAccessStyle(*dc, 7);
  auto* s7 = new CQzEttCompStair(model.get());
  model->AddEtt(s7, 0, 0);
  dc->SetCurWorkingVrkComponent(s7, 1);
  dc->CopyVrkCurInfoToVrkCompInfo(7, s7);
  EXPECT_EQ(s7->m_sSectionName[0], "C200X90");
  EXPECT_EQ(s7->m_sSectionName[1], "PL200X5");
  // Style 7 has no footing section, so its slot stays empty while the clip angle keeps index 3.
  EXPECT_EQ(s7->m_sSectionName[2], "");
  EXPECT_EQ(s7->m_sSectionName[3], "L100X100X10");

  // An empty list: empty names, and style 6 says a section is missing.
  dc->RemoveAllCurCompSectionData();
  s7->InitSectionNamaArray();
  s7->m_bSectionNameReady = 0;
  s7->SetVrkType(6);
  s7->RefreshAll();
  for (const CString& name : s7->m_sSectionName) EXPECT_TRUE(name.IsEmpty());
  // Exactly one message for the whole refresh, although all four names are empty.
  EXPECT_EQ(Boxes(), std::vector<std::string>{"A section has null pointer!"});
}

}  // namespace
