// The analysis data: unit words and factors, groups, the deep copy, what
// ClearAll keeps, and the stored record at schemas 0 and 1.
#include <gtest/gtest.h>

#include <string>

#include "frame/exchange/analysis/StaddData.h"
#include "frame/manager/QzEttManage.h"
#include "platform/afx/ArchiveException.h"
#include "support/CatchException.h"
#include "support/RecordBytes.h"

namespace {

using qztest::Bytes;
using qztest::RecordBytes;

// Checks CStaddData, the record of the analysis data, both on its own and as the one a
// CQzEttManage owns. Fixture builds the stored record value by value, LoadBytes reads such bytes
// into a record, and StoreBytes gives the bytes a record writes, so the tests can compare fields
// after a load and whole byte strings after a store. The damage test cuts the same bytes short, so
// a change of the stored layout has to be made in Fixture as well. Id reads one id through its
// slot, because the array's slots hold pointers to int32_t and not the numbers themselves.
int32_t Id(const CLongArray& ids, INT_PTR i) { return *static_cast<const int32_t*>(ids[i]); }

TEST(StaddDataTest, UnitWords) {
  struct Case {
    const char* lengthWord;
    const char* forceWord;
    int length;
    int force;
  };
  // A word has to match as a whole. KIP gives 5 but KIPS gives 2, and CM gives 1 but " CM", with
  // its leading space, gives 2. An empty force word gives 2 too.
  const Case cases[] = {
      {"METER", "KN", 2, 2},     {"MMS", "KNS", 0, 1},    {"MM", "N", 0, 0},   {"CM", "MTON", 1, 3},
      {"INCHES", "LB", 3, 4},    {"FT", "KIP", 4, 5},     {"FO", "kg", 4, 2},  {"FEET", "KG", 4, 2},
      {"meter", "KIPS", 2, 2},   {" CM", "", 2, 2},
  };
  for (const Case& c : cases) {
    // A new record for each case, so that a word that changes nothing shows the starting value and
    // not what the case before it left.
    CStaddData data;
    data.SetUnitLen(c.lengthWord);
    data.SetUnitForce(c.forceWord);
    EXPECT_EQ(data.m_nUnitLen, c.length) << c.lengthWord;
    EXPECT_EQ(data.m_nUnitForce, c.force) << c.forceWord;
  }
  CStaddData data;
  // The code is the index into both arrays. The comparison is exact, so the factors have to keep
  // these digits; the foot is twelve of the inch, 12 * 0.025399 = 0.304788.
  const double factors[] = {0.001, 0.01, 1.0, 0.025399, 0.304788};
  const char* words[] = {"MM", "CM", "METER", "INCHES", "FEET"};
  for (int code = 0; code < 5; ++code) {
    data.m_nUnitLen = code;
    EXPECT_EQ(data.GetUnitLenFactor(), factors[code]);
    EXPECT_EQ(data.GetStringUnitLen(), words[code]);
  }
  // Codes outside the table are answered too: a length code of 7 gives the factor 1.0 and an empty
  // word, and a force code of -1 an empty word.
  data.m_nUnitLen = 7;
  EXPECT_EQ(data.GetUnitLenFactor(), 1.0);
  EXPECT_EQ(data.GetStringUnitLen(), "");
  data.m_nUnitForce = 5;
  EXPECT_EQ(data.GetStringUnitForce(), "KIP");
  data.m_nUnitForce = -1;
  EXPECT_EQ(data.GetStringUnitForce(), "");
}

TEST(StaddDataTest, GroupsAndClearAll) {
  CStaddData data;
  // The first number is the kind that GetSizeGroup counts: kind 1 stands at indexes 1 and 2. The
  // name _A occurs twice, at 0 and 2, and the search returns the first; case matters, so _a is not
  // found.
  data.m_vecGroup = {{0, "_A", {}}, {1, "_B", {}}, {1, "_A", {}}, {2, "_F", {}}};
  EXPECT_EQ(data.GetSizeGroup(1), 2);
  EXPECT_EQ(data.GetSizeGroup(3), 0);
  EXPECT_EQ(data.GetIdxByGroupName("_A"), 0);
  EXPECT_EQ(data.GetIdxByGroupName("_F"), 3);
  EXPECT_EQ(data.GetIdxByGroupName("_a"), -1);

  data.m_sMaterialName = "STEEL";
  data.m_dE = 2.05e8;
  // Not the starting unit, metres, so that a reset in ClearAll would show.
  data.m_nUnitLen = 0;
  data.m_vecUserTable = {{1, "TABLE"}};
  data.m_vecMaterial.resize(1);
  data.m_vecLoading.resize(2);
  data.m_vecLoadComb.resize(1);
  data.m_vecFireProof.resize(1);
  data.m_vecEnvelope.resize(1);
  data.m_stWind.m_nType = 3;
  data.ClearAll();
  EXPECT_TRUE(data.m_vecGroup.empty() && data.m_vecMaterial.empty() && data.m_vecLoading.empty() &&
              data.m_vecLoadComb.empty() && data.m_vecFireProof.empty() && data.m_vecEnvelope.empty());
  EXPECT_EQ(data.m_vecUserTable.size(), 1u);
  EXPECT_EQ(data.m_sMaterialName, "STEEL");
  EXPECT_EQ(data.m_dE, 2.05e8);
  EXPECT_EQ(data.m_nUnitLen, 0);
  EXPECT_EQ(data.m_stWind.m_nType, 3);
}

// The model owns one record from its construction and empties it with its
// entities.
TEST(StaddDataTest, TheModelOwnsAndEmptiesIt) {
  CQzEttManage model(0, 0);
  ASSERT_NE(model.m_pStaddData, nullptr);
  EXPECT_EQ(model.m_pStaddData->m_nUnitLen, STAAD_UNIT_METER);
  EXPECT_EQ(model.m_pStaddData->m_nUnitForce, STAAD_UNIT_KG);
  // Three groups go and the one user table stays, the same split as ClearAll makes.
  model.m_pStaddData->m_vecGroup.resize(3);
  model.m_pStaddData->m_vecUserTable.resize(1);
  model.RemoveAllData(1);
  EXPECT_TRUE(model.m_pStaddData->m_vecGroup.empty());
  EXPECT_EQ(model.m_pStaddData->m_vecUserTable.size(), 1u);
}

// The record as a loader of schema 1 (and 0) finds it, written by hand.
Bytes Fixture(int schema) {
  // The order of the Put and Text calls is the stored layout: schema, length unit, force unit and
  // wind type come first, and each list is preceded by its count.
  RecordBytes r;
  r.Put<int>(schema).Put<int>(4).Put<int>(1).Put<int>(2);
  r.Put<int>(2).Put(0.5).Put(0.75).Put<int>(1).Put(10.0);
  r.Text("STEEL").Put(2.05e8).Put(0.3).Put(7.85).Put(1.2e-5).Put(0.02);
  r.Put<int>(1).Text("BFP").Put(0.05).Put(8.0).Put<int>(2).Put<int>(3).Put<int>(4);
  r.Put<int>(1).Text("ENV").Put<int>(1).Put<int>(9);
  r.Put<int>(2).Put<int>(0).Text("_J").Put<int>(0).Put<int>(1).Text("_M").Put<int>(1).Put<int>(5);
  r.Put<int>(1).Text("DEAD").Put<int>(1).Put<int>(STAAD_LOAD_MEMBER).Put<int>(2).Put<int>(1).Put<int>(2);
  r.Text("").Text("GY").Text("CON");
  // The last round, k = 5, puts -6, 7 and 50, which the reading test looks for at index 5.
  for (int k = 0; k < 6; ++k) r.Put(-1.0 - k).Put(2.0 + k).Put(10.0 * k);
  r.Put<int>(1).Put<int>(0).Text("COMB").Put<int>(1).Put<int>(0).Put(1.5);
  r.Put<int>(1).Text("STEEL");
  // Schema 1 adds the material's ids here, a count of 2 and then 7 and 8. At schema 0 the user
  // tables follow the material's name directly.
  if (schema > 0) r.Put<int>(2).Put<int>(7).Put<int>(8);
  r.Put<int>(1).Put<int>(3).Text("USER");
  return r.b;
}

TEST(StaddDataTest, ReadsBothSchemas) {
  for (int schema : {0, 1}) {
    CStaddData data;
    ASSERT_EQ(qztest::LoadBytes(data, Fixture(schema)), 0u) << schema;
    EXPECT_EQ(data.m_nUnitLen, 4);
    EXPECT_EQ(data.m_nUnitForce, 1);
    EXPECT_EQ(data.m_stWind.m_nType, 2);
    ASSERT_EQ(data.m_stWind.m_arrHeight.GetSize(), 1);
    EXPECT_EQ(*static_cast<double*>(data.m_stWind.m_arrHeight[0]), 10.0);
    EXPECT_EQ(data.m_dDamp, 0.02);
    ASSERT_EQ(data.m_vecFireProof.size(), 1u);
    EXPECT_EQ(Id(data.m_vecFireProof[0].m_arrID, 1), 4);
    ASSERT_EQ(data.m_vecGroup.size(), 2u);
    EXPECT_EQ(data.m_vecGroup[1].m_sName, "_M");
    ASSERT_EQ(data.m_vecLoading.size(), 1u);
    const _STD_LOADCASE& item = data.m_vecLoading[0].m_vecLoadCase.at(0);
    EXPECT_EQ(item.m_sText3, "CON");
    // The three value arrays are interleaved per entry.
    EXPECT_EQ(item.m_dValue1[5], -6.0);
    EXPECT_EQ(item.m_dValue2[5], 7.0);
    EXPECT_EQ(item.m_dValue3[5], 50.0);
    ASSERT_EQ(data.m_vecLoadComb.size(), 1u);
    EXPECT_EQ(data.m_vecLoadComb[0].m_vecFactor.at(0).m_dFactor, 1.5);
    ASSERT_EQ(data.m_vecMaterial.size(), 1u);
    EXPECT_EQ(data.m_vecMaterial[0].m_arrID.GetSize(), schema > 0 ? 2 : 0);
    EXPECT_EQ(data.m_vecUserTable.at(0).m_sName, "USER");
    // Written, it is the schema-1 record (the schema-0 one without material ids).
    if (schema == 1) {
      EXPECT_EQ(qztest::StoreBytes(data), Fixture(1));
    }
  }
  CStaddData data;
  ASSERT_EQ(qztest::LoadBytes(data, Fixture(1)), 0u);
  EXPECT_EQ(qztest::StoreBytes(data), Fixture(1));
  // A deep copy: changing the copy leaves the original.
  CStaddData copy = data;
  *static_cast<int32_t*>(copy.m_vecMaterial[0].m_arrID[0]) = 99;
  // The slots are pointers, so a copy that took over the pointers alone would turn this 7 into 99
  // as well.
  EXPECT_EQ(Id(data.m_vecMaterial[0].m_arrID, 0), 7);
  EXPECT_EQ(qztest::StoreBytes(copy).size(), Fixture(1).size());
}

// Reading replaces every list by the stored records.
TEST(StaddDataTest, ReadingReplacesTheLists) {
  CStaddData data;
  // More entries than the fixture stores, 5 against 2 and 4 against 1, so that both appending and
  // overwriting without shrinking would show.
  data.m_vecGroup.resize(5);
  data.m_vecUserTable.resize(4);
  ASSERT_EQ(qztest::LoadBytes(data, Fixture(1)), 0u);
  EXPECT_EQ(data.m_vecGroup.size(), 2u);
  EXPECT_EQ(data.m_vecUserTable.size(), 1u);
}

// Every prefix is refused, and so is a huge count, before anything is made.
TEST(StaddDataTest, DamageThrows) {
  const Bytes whole = Fixture(1);
  // Starts with no bytes at all and stops one byte short of the whole record, which has to load.
  for (size_t length = 0; length < whole.size(); ++length) {
    CStaddData data;
    const Bytes prefix(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
    EXPECT_NE(qztest::CatchException<CArchiveException>([&] { qztest::LoadBytes(data, prefix); }), nullptr) << length;
  }
  // Follows the layout of Fixture, with empty wind lists and an empty material name, up to the
  // count of the fireproofing records. That count is a thousand million with no bytes behind it.
  RecordBytes huge;
  huge.Put<int>(1).Put<int>(2).Put<int>(2).Put<int>(0).Put<int>(0).Put<int>(0);
  huge.Text("").Put(0.0).Put(0.0).Put(0.0).Put(0.0).Put(0.0).Put<int>(1000000000);
  CStaddData data;
  EXPECT_NE(qztest::CatchException<CArchiveException>([&] { qztest::LoadBytes(data, huge.b); }), nullptr);
}

}  // namespace
