// The load part of STAAD files: the readers slot by slot, their edge cases,
// and the writers' text read back through the readers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/exchange/analysis/ImpExpSTADD.h"
#include "frame/exchange/analysis/StaddData.h"
#include "frame/manager/QzEttManage.h"
#include "platform/afx/Archive.h"
#include "platform/afx/MemFile.h"
#include "support/StaddGrammar.h"
#include "tests/frame/exchange/analysis/StaddFixture.h"
#include "tests/frame/exchange/analysis/StaddLoadText.h"

namespace {

using qztest::Ids;

// Reads the bytes as a caller of the load readers does: each LOADING or
// LOAD line, DEFINE WIND LOAD and DEFINE ENVELOP to its reader, the code
// each hands back dispatched at once.
void ReadLoads(CQzEttManage& model, const std::string& bytes) {
  // Tests the load part of STAAD files in both directions: ReadLoads drives the import readers
  // over text held in memory and fills the model's CStaddData, and WriteLoads turns that record
  // back into text. A block's reader runs on until a command line it does not own and hands back
  // that line's code, so ReadLoads dispatches the code without reading another line. Load items
  // are compared through Item, a plain copy of the slots that carry values. The round trip reads
  // the written text into a second model and compares the two records, then does it once more.
  CMemFile file(reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data())), static_cast<UINT>(bytes.size()));
  CArchive ar(&file, CArchive::load);
  CImpExpSTADD reader(&model, 0);
  CString line;
  int code = -1;
  for (;;) {
    // -1 means that no command is waiting. With another code, line already holds the command that
    // ended the block before, and reading on here would lose it.
    if (code == -1) {
      if (!reader.ReadOneLine(ar, line)) break;
      code = CImpExpSTADD::GetComHead(line);
    }
    // The default branch has to set -1: a command without a reader here, such as FINISH, would
    // otherwise be dispatched again and again without a new line being read.
    switch (code) {
      case 18:
      case 19: code = reader.ImpLoading(ar, &model, line); break;
      case 30: code = reader.ImpDefineWindLoad(ar, &model, line); break;
      case 33: code = reader.ImpEnvelop(ar, &model, line); break;
      default: code = -1; break;
    }
  }
}

// Has the first slot of the two leading value arrays and the whole of the third. ExpectItem checks
// the slots left out.
struct Item {
  int type;
  std::vector<int> ids;
  std::string text1, text2, text3;
  double v1, v2;
  std::vector<double> v3;
};

Item ItemOf(const _STD_LOADCASE& c) {
  return {c.m_nType,
          Ids(c.m_arrID),
          static_cast<LPCTSTR>(c.m_sText1),
          static_cast<LPCTSTR>(c.m_sText2),
          static_cast<LPCTSTR>(c.m_sText3),
          c.m_dValue1[0],
          c.m_dValue2[0],
          std::vector<double>(c.m_dValue3, c.m_dValue3 + 6)};
}

// The item read is c and the expected one is e; where names the item in a failure message. Slots 1
// to 5 of the first two arrays have no place in Item, so they are required to be zero here.
void ExpectItem(const _STD_LOADCASE& c, const Item& e, const std::string& where) {
  const Item a = ItemOf(c);
  EXPECT_EQ(a.type, e.type) << where;
  EXPECT_EQ(a.ids, e.ids) << where;
  EXPECT_EQ(a.text1, e.text1) << where;
  EXPECT_EQ(a.text2, e.text2) << where;
  EXPECT_EQ(a.text3, e.text3) << where;
  EXPECT_EQ(a.v1, e.v1) << where;
  EXPECT_EQ(a.v2, e.v2) << where;
  EXPECT_EQ(a.v3, e.v3) << where;
  for (int k = 1; k < 6; ++k) {
    EXPECT_EQ(c.m_dValue1[k], 0.0) << where;
    EXPECT_EQ(c.m_dValue2[k], 0.0) << where;
  }
}

// Every record of the load part, field by field.
void ExpectSameLoads(const CStaddData& a, const CStaddData& b, bool sameEnvelopeText) {
  // The size checks are ASSERTs because the loops index both records by the length of a. A
  // mismatch leaves this function before an index can run past the end of b, but the calling test
  // goes on.
  ASSERT_EQ(a.m_vecLoading.size(), b.m_vecLoading.size());
  for (size_t l = 0; l < a.m_vecLoading.size(); ++l) {
    EXPECT_EQ(a.m_vecLoading[l].m_sTitle, b.m_vecLoading[l].m_sTitle);
    ASSERT_EQ(a.m_vecLoading[l].m_vecLoadCase.size(), b.m_vecLoading[l].m_vecLoadCase.size());
    for (size_t i = 0; i < a.m_vecLoading[l].m_vecLoadCase.size(); ++i)
      ExpectItem(b.m_vecLoading[l].m_vecLoadCase[i], ItemOf(a.m_vecLoading[l].m_vecLoadCase[i]),
                 "loading " + std::to_string(l) + " item " + std::to_string(i));
  }
  ASSERT_EQ(a.m_vecLoadComb.size(), b.m_vecLoadComb.size());
  for (size_t c = 0; c < a.m_vecLoadComb.size(); ++c) {
    EXPECT_EQ(a.m_vecLoadComb[c].m_nNumber, b.m_vecLoadComb[c].m_nNumber);
    EXPECT_EQ(a.m_vecLoadComb[c].m_sTitle, b.m_vecLoadComb[c].m_sTitle);
    ASSERT_EQ(a.m_vecLoadComb[c].m_vecFactor.size(), b.m_vecLoadComb[c].m_vecFactor.size());
    for (size_t f = 0; f < a.m_vecLoadComb[c].m_vecFactor.size(); ++f) {
      EXPECT_EQ(a.m_vecLoadComb[c].m_vecFactor[f].m_nLoad, b.m_vecLoadComb[c].m_vecFactor[f].m_nLoad);
      EXPECT_EQ(a.m_vecLoadComb[c].m_vecFactor[f].m_dFactor, b.m_vecLoadComb[c].m_vecFactor[f].m_dFactor);
    }
  }
  // The wind lists are compared by length here; their values are held by the written text, INT 0.5
  // 0.8 HEIG 10 20.
  EXPECT_EQ(a.m_stWind.m_nType, b.m_stWind.m_nType);
  EXPECT_EQ(a.m_stWind.m_arrIntensity.GetSize(), b.m_stWind.m_arrIntensity.GetSize());
  EXPECT_EQ(a.m_stWind.m_arrHeight.GetSize(), b.m_stWind.m_arrHeight.GetSize());
  ASSERT_EQ(a.m_vecEnvelope.size(), b.m_vecEnvelope.size());
  for (size_t e = 0; e < a.m_vecEnvelope.size(); ++e) {
    EXPECT_EQ(Ids(a.m_vecEnvelope[e].m_arrID), Ids(b.m_vecEnvelope[e].m_arrID));
    // Off for the first round trip, in which the envelope's text changes from MAX to ENVELOP.
    if (sameEnvelopeText) {
      EXPECT_EQ(a.m_vecEnvelope[e].m_sText, b.m_vecEnvelope[e].m_sText);
    }
  }
}

// As with the id arrays, a slot holds a pointer to its value.
std::vector<double> Doubles(const CDoubleArray& values) {
  std::vector<double> out;
  for (INT_PTR i = 0; i < values.GetSize(); ++i) out.push_back(*static_cast<const double*>(values[i]));
  return out;
}

class StaddLoadTest : public qztest::StaddFixture {
 protected:
  StaddLoadTest() {
    // The group the one-way load names.
    _STD_GROUP roof;
    // Goes in before a test reads anything. The other models that read this load text get the
    // group by copying the list.
    roof.m_nKind = 2;
    roof.m_sName = "_ROOF";
    model->m_pStaddData->m_vecGroup.push_back(roof);
  }
  std::string WriteLoads(CQzEttManage& from) {
    // The order of these calls is the order of the blocks in kLoadsWritten.
    return WrittenBy([&from](CImpExpSTADD& writer, CArchive& ar) {
      writer.ExpDefWindLoad(ar, &from);
      writer.ExpEnvalpe(ar, &from);
      writer.ExpLoadCase(ar, &from);
      writer.ExpLoadCombo(ar, &from);
      // A closing command line, since a loading that runs into the end of the file is dropped.
      ar.WriteString("FINISH\r\n");
    });
  }
};

TEST_F(StaddLoadTest, LoadPartIsReadSlotBySlot) {
  ReadLoads(*model, qztest::kLoads);
  const CStaddData& data = *model->m_pStaddData;
  EXPECT_EQ(data.m_stWind.m_nType, 1);
  EXPECT_EQ(Doubles(data.m_stWind.m_arrIntensity), (std::vector<double>{0.5, 0.8}));
  EXPECT_EQ(Doubles(data.m_stWind.m_arrHeight), (std::vector<double>{10, 20}));
  ASSERT_EQ(data.m_vecEnvelope.size(), 1u);
  EXPECT_EQ(Ids(data.m_vecEnvelope[0].m_arrID), (std::vector<int>{1, 2}));
  EXPECT_EQ(std::string(data.m_vecEnvelope[0].m_sText), "MAX");

  ASSERT_EQ(data.m_vecLoading.size(), 2u);
  // The title keeps the loading's number as it was read, so the writer only has to put LOAD before
  // it.
  EXPECT_EQ(std::string(data.m_vecLoading[0].m_sTitle), "1 DEAD LOAD");
  EXPECT_EQ(std::string(data.m_vecLoading[1].m_sTitle), "2 WIND");
  const std::vector<double> none(6, 0.0);
  // The slots mean different things by type. Joint and member loads keep the direction in text2
  // and the size in v1; a member load has its form in text3 and, for CON, the position in v2, as
  // in CON GY -20 1.5. Floor and one-way loads name their range or group in text1 and begin v3
  // with that range's two limits. In the first one-way load XRANGE 0 10 is followed by YRANGE 0 5
  // and ZRANGE 1 2, and v2 is the 3 after TOWARDS.
  const Item dead[] = {
      {STAAD_LOAD_SELFWEIGHT, {}, "", "Y", "", -1, 0, none},
      {STAAD_LOAD_JOINT, {3, 4}, "", "FY", "", -10, 0, none},
      {STAAD_LOAD_JOINT, {7}, "", "FX", "", 2, 0, none},
      {STAAD_LOAD_MEMBER, {5}, "", "GY", "CON", -20, 1.5, none},
      {STAAD_LOAD_MEMBER, {1, 2, 3}, "", "GY", "UNI", -3, 0, none},
      // Both floor lines and both one-way lines: none is lost to the one
      // before it.
      {STAAD_LOAD_FLOOR, {}, "YRANGE", "", "", -5, 0, {0, 10, 0, 0, 0, 0}},
      {STAAD_LOAD_FLOOR, {}, "XRANGE", "", "", -6, 0, {1, 2, 0, 0, 0, 0}},
      {STAAD_LOAD_ONEWAY, {}, "XRANGE", "GY", "", -2, 3, {0, 10, 0, 5, 1, 2}},
      {STAAD_LOAD_ONEWAY, {}, "_ROOF", "GY", "", -1.5, 0, none},
  };
  ASSERT_EQ(data.m_vecLoading[0].m_vecLoadCase.size(), std::size(dead));
  for (size_t i = 0; i < std::size(dead); ++i)
    ExpectItem(data.m_vecLoading[0].m_vecLoadCase[i], dead[i], "dead " + std::to_string(i));
  // For wind, text3 is the number of the wind type, v1 the factor, and a v2 of 1.0 is written as
  // OPEN. Its v3 has fixed places, X in slots 0 and 1, Y in 2 and 3, Z in 4 and 5, unlike the
  // floor loads, where the named range comes first.
  const Item wind[] = {
      {STAAD_LOAD_WIND, {}, "", "X", "1", 1.2, 1.0, {0, 10, 0, 0, 0, 0}},
      {STAAD_LOAD_TEMPERATURE, {1, 2, 3}, "", "", "", 40, 0, none},
  };
  ASSERT_EQ(data.m_vecLoading[1].m_vecLoadCase.size(), std::size(wind));
  for (size_t i = 0; i < std::size(wind); ++i)
    ExpectItem(data.m_vecLoading[1].m_vecLoadCase[i], wind[i], "wind " + std::to_string(i));

  ASSERT_EQ(data.m_vecLoadComb.size(), 1u);
  // Numbers of combinations and of the loads in them are stored one lower than in the text: LOAD
  // COMB 3 becomes 2, and the pairs 1 1.2 and 2 1.6 become loads 0 and 1. The writer adds the one
  // again.
  EXPECT_EQ(data.m_vecLoadComb[0].m_nNumber, 2);
  EXPECT_EQ(std::string(data.m_vecLoadComb[0].m_sTitle), "ULTIMATE");
  ASSERT_EQ(data.m_vecLoadComb[0].m_vecFactor.size(), 2u);
  EXPECT_EQ(data.m_vecLoadComb[0].m_vecFactor[0].m_nLoad, 0);
  EXPECT_EQ(data.m_vecLoadComb[0].m_vecFactor[0].m_dFactor, 1.2);
  EXPECT_EQ(data.m_vecLoadComb[0].m_vecFactor[1].m_nLoad, 1);
  EXPECT_EQ(data.m_vecLoadComb[0].m_vecFactor[1].m_dFactor, 1.6);
}

// Neighbouring items of one type share a header, as the two joint lines do. The ids 1, 2, 3 are
// written as 1 TO 3, while the pair 3 4 stays as it is. A floor line gives the two ranges it does
// not name even when they are 0 0, but the one-way line on _ROOF has no ranges.
constexpr char kLoadsWritten[] =
    "DEFINE WIND LOAD\r\n"
    "TYPE 1\r\n"
    "INT 0.5 0.8 HEIG 10 20\r\n"
    "DEFINE ENVELOP\r\n"
    "1 2 ENVELOP 1 TYPE MAX\r\n"
    "END DEFINE ENVELOP\r\n"
    "LOAD 1 DEAD LOAD\r\n"
    "SELFWEIGHT Y -1\r\n"
    "JOINT LOAD\r\n"
    "3 4 FY -10\r\n"
    "7 FX 2\r\n"
    "MEMBER LOAD\r\n"
    "5 CON GY -20 1.5\r\n"
    "1 TO 3 UNI GY -3\r\n"
    "FLOOR LOAD\r\n"
    "YRANGE 0 10 FLOAD -5 XRANGE 0 0 ZRANGE 0 0\r\n"
    "XRANGE 1 2 FLOAD -6 YRANGE 0 0 ZRANGE 0 0\r\n"
    "ONEWAY LOAD\r\n"
    "XRANGE 0 10 ONE -2 YRANGE 0 5 ZRANGE 1 2 GY TOWARDS 3\r\n"
    "_ROOF ONE -1.5 GY\r\n"
    "LOAD 2 WIND\r\n"
    "WIND LOAD X 1.2 TYPE 1 XR 0 10 OPEN\r\n"
    "TEMPERATURE LOAD\r\n"
    "1 TO 3 TEMP 40\r\n"
    "LOAD COMB 3 ULTIMATE\r\n"
    "1 1.2 2 1.6\r\n"
    "FINISH\r\n";

TEST_F(StaddLoadTest, WrittenLoadsReadBackEqual) {
  ReadLoads(*model, qztest::kLoads);
  const std::string bytes = WriteLoads(*model);
  EXPECT_EQ(bytes, kLoadsWritten);
  // Comparing with an empty list, and not just asking for emptiness, prints the messages when the
  // check fails.
  std::vector<std::string> errors;
  qztest::StaddLogicalLines(bytes, errors);
  EXPECT_EQ(errors, std::vector<std::string>{});

  CQzEttManage back(1, 0);
  // The text of the load part has no groups in it, so _ROOF has to be brought over before the
  // one-way load that names it is read.
  back.m_pStaddData->m_vecGroup = model->m_pStaddData->m_vecGroup;
  ReadLoads(back, bytes);
  ExpectSameLoads(*model->m_pStaddData, *back.m_pStaddData, false);
  // The envelope's text does not come back: the reader keeps the word after
  // the ids, which the written form makes ENVELOP.
  ASSERT_EQ(back.m_pStaddData->m_vecEnvelope.size(), 1u);
  EXPECT_EQ(std::string(back.m_pStaddData->m_vecEnvelope[0].m_sText), "ENVELOP");

  // A second round changes nothing more.
  CQzEttManage again(1, 0);
  again.m_pStaddData->m_vecGroup = model->m_pStaddData->m_vecGroup;
  ReadLoads(again, WriteLoads(back));
  // The envelope's text can be compared now: it is ENVELOP in back, is written behind the ids as
  // the same word, and comes back as ENVELOP.
  ExpectSameLoads(*back.m_pStaddData, *again.m_pStaddData, true);
}

TEST_F(StaddLoadTest, EdgesOfTheLoadReaders) {
  struct Case {
    const char* what;
    const char* text;
    size_t loadings;
    size_t items;  // of the first loading
    size_t combinations;
  };
  // A loading is kept once another command line ends it, so LOADING 2 and FINISH both close one,
  // but the end of the file does not. A combination differs: with a factor line read it is kept at
  // the end of the file, as in the last row, and with its title alone it is not. In the row with
  // one floor line, that line and the joint line after it make the 2 items.
  const Case cases[] = {
      {"end of file inside a loading drops it", "LOADING 1 A\r\nJOINT LOAD\r\n1 FX 1\r\n", 0, 0, 0},
      {"end of file inside a combination stores nothing", "LOAD COMB 1 X\r\n", 0, 0, 0},
      {"a loading ended by another", "LOADING 1 A\r\nSELFWEIGHT Y -1\r\nLOADING 2 B\r\nFINISH\r\n", 2, 1, 0},
      {"a comment among the items keeps nothing", "LOAD 1\r\nJOINT LOAD\r\n  * note\r\n1 FX 1\r\nFINISH\r\n", 1, 1,
       0},
      {"items before any load type are passed over", "LOAD 1\r\n1 FX 1\r\nFINISH\r\n", 1, 0, 0},
      {"an area load is not kept", "LOAD 1\r\nAREA LOAD\r\n1 ALOAD 2\r\nFINISH\r\n", 1, 0, 0},
      {"after PERFORM ANALYSIS no type", "LOAD 1\r\nJOINT LOAD\r\nPERFORM ANALYSIS\r\n1 FX 1\r\nFINISH\r\n", 1, 0,
       0},
      {"one floor line before a load type", "LOAD 1\r\nFLOOR LOAD\r\nXRANGE 0 1 FLOAD 2\r\nJOINT LOAD\r\n1 FX 1\r\n"
       "FINISH\r\n", 1, 2, 0},
      {"COMBINATION spelt out", "LOAD COMBINATION 2 T\r\n1 1\r\n", 0, 0, 1},
  };
  for (const Case& c : cases) {
    // A new model for each case, because the readers append to the record's lists and the counts
    // would add up.
    CQzEttManage m(1, 0);
    ReadLoads(m, c.text);
    const CStaddData& data = *m.m_pStaddData;
    EXPECT_EQ(data.m_vecLoading.size(), c.loadings) << c.what;
    // Where no loading is expected there is no first one to look into, and the items column goes
    // unused.
    if (!data.m_vecLoading.empty()) {
      EXPECT_EQ(data.m_vecLoading[0].m_vecLoadCase.size(), c.items) << c.what;
    }
    EXPECT_EQ(data.m_vecLoadComb.size(), c.combinations) << c.what;
  }

  // An unpaired last token is dropped; the title starts at the fourth token.
  CQzEttManage m(1, 0);
  ReadLoads(m, "LOAD COMB 5 A  B\r\n1 1.5 3\r\nFINISH\r\n");
  ASSERT_EQ(m.m_pStaddData->m_vecLoadComb.size(), 1u);
  // LOAD COMB 5 is stored as 4. The title is put together from its tokens with one space between
  // them, so the two spaces in "A  B" become one.
  EXPECT_EQ(m.m_pStaddData->m_vecLoadComb[0].m_nNumber, 4);
  EXPECT_EQ(std::string(m.m_pStaddData->m_vecLoadComb[0].m_sTitle), "A B");
  EXPECT_EQ(m.m_pStaddData->m_vecLoadComb[0].m_vecFactor.size(), 1u);

  // The wind definition appends to its lists; a command line ends it.
  ReadLoads(m, "DEFINE WIND LOAD\r\nTYPE 2\r\nHEIG 5 INT 0.1\r\nDEFINE WIND LOAD\r\nTYPE 3\r\nFINISH\r\n");
  // The second definition replaces the type, 2 by 3, but leaves the lists of the first, with one
  // value in each. HEIG may stand before INT.
  EXPECT_EQ(m.m_pStaddData->m_stWind.m_nType, 3);
  EXPECT_EQ(Doubles(m.m_pStaddData->m_stWind.m_arrHeight), std::vector<double>{5});
  EXPECT_EQ(Doubles(m.m_pStaddData->m_stWind.m_arrIntensity), std::vector<double>{0.1});
}

TEST_F(StaddLoadTest, WritersOfTheOtherForms) {
  _STD_LOADING loading;
  // The title is written as it stands behind LOAD, so a bare number gives LOAD 9.
  loading.m_sTitle = "9";
  _STD_LOADCASE wind;
  wind.m_nType = STAAD_LOAD_WIND;
  wind.m_sText2 = "Z";
  wind.m_dValue1[0] = 1;
  wind.m_sText3 = "2";
  wind.m_dValue3[3] = 4;  // YR from its second value alone
  // A pair of limits is written when either value is not zero: 0 4 gives YR 0 4 and 0 -1 gives ZR
  // 0 -1, while the X pair, 0 0, is left out.
  wind.m_dValue3[5] = -1;
  wind.m_dValue2[0] = 0.5;  // not OPEN
  loading.m_vecLoadCase.push_back(wind);
  _STD_LOADCASE member;
  member.m_nType = STAAD_LOAD_MEMBER;
  member.m_sText3 = "LIN";  // no form: no line, the header stays
  loading.m_vecLoadCase.push_back(member);
  _STD_LOADCASE floor;
  floor.m_nType = STAAD_LOAD_FLOOR;
  floor.m_sText1 = "ZRANGE";
  // The values 1 to 6 show which pair goes to which range. The named range takes 1 2 and the other
  // two follow: for ZRANGE that is YRANGE 3 4 and XRANGE 5 6, for YRANGE in the one-way load
  // XRANGE 3 4 and ZRANGE 5 6.
  for (int k = 0; k < 6; ++k) floor.m_dValue3[k] = k + 1;
  floor.m_dValue1[0] = -2;
  floor.m_sText2 = "GY";
  loading.m_vecLoadCase.push_back(floor);
  // Copies the floor load with its values and its GY, so the two lines differ by type and named
  // range. v2 stays 0, and no TOWARDS is written.
  _STD_LOADCASE oneway = floor;
  oneway.m_nType = STAAD_LOAD_ONEWAY;
  oneway.m_sText1 = "YRANGE";
  loading.m_vecLoadCase.push_back(oneway);
  model->m_pStaddData->m_vecLoading.push_back(loading);
  const std::string bytes =
      WrittenBy([this](CImpExpSTADD& writer, CArchive& ar) { writer.ExpLoadCase(ar, model.get()); });
  // The space at the end of the wind line belongs to the expected text: it stands where OPEN would
  // follow.
  EXPECT_EQ(bytes,
            "LOAD 9\r\n"
            "WIND LOAD Z 1 TYPE 2 YR 0 4 ZR 0 -1 \r\n"
            "MEMBER LOAD\r\n"
            "FLOOR LOAD\r\n"
            "ZRANGE 1 2 FLOAD -2 YRANGE 3 4 XRANGE 5 6 GY\r\n"
            "ONEWAY LOAD\r\n"
            "YRANGE 1 2 ONE -2 XRANGE 3 4 ZRANGE 5 6 GY\r\n");
  // No intensity: no wind definition.
  EXPECT_EQ(WrittenBy([this](CImpExpSTADD& writer, CArchive& ar) { writer.ExpDefWindLoad(ar, model.get()); }), "");
}

}  // namespace
