// The component-to-section map, the texts of its entries and the section
// list read from a model's section database.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "components/style/VrkDataCenter.h"
#include "components/style/VrkDefault.h"
#include "frame/manager/QzEttManage.h"
#include "support/ArchiveBytes.h"
#include "support/RecordBytes.h"
#include "support/RunCommand.h"
#include "support/TempFolderFixture.h"

namespace {

// strnlen stops at the field's 20 bytes, so a field without a terminating zero gives a
// 20-character string and a failed comparison instead of a read past its end.
std::string Text(const char (&field)[20]) { return std::string(field, strnlen(field, sizeof field)); }

TEST(StyleTexts, CutTo19BytesWithoutSplittingADoubleByteCharacter) {
  const std::string hangul = "\xB0\xA1";  // one code-page-949 character
  const struct {
    std::string text;
    std::string kept;
  } cases[] = {
      {std::string(25, 'a'), std::string(19, 'a')},
      {std::string(19, 'b'), std::string(19, 'b')},
      // Bytes 19 and 20 form one character: it goes whole.
      {std::string(18, 'c') + hangul + "d", std::string(18, 'c')},
      {std::string(17, 'e') + hangul + "f", std::string(17, 'e') + hangul},
      {"", ""},
  };
  for (const auto& c : cases) {
    char field[20];
    // Filling the field with 'x' first makes a missing terminator visible; even the empty text has
    // to leave a zero in the last byte.
    std::memset(field, 'x', sizeof field);
    qz::CopyStyleText(field, CString(c.text.c_str(), static_cast<int>(c.text.size())));
    EXPECT_EQ(Text(field), c.kept) << c.text;
    EXPECT_EQ(field[19], '\0');
  }
}

TEST(StyleTexts, LoadedEntryTextsAreCutTheSameWay) {
  qztest::RecordBytes b;
  // An entry is stored as a zero int, the style and two texts. The 25 letters exceed the 19 that
  // fit, so the loader must cut them rather than write past the field.
  b.Put<int>(0).Put<int>(7).Text(std::string(25, 'p')).Text("FB50X6");
  CVrkDefault d;
  _match_component_to_section entry{};
  qztest::LoadWith(b.b, [&](CArchive& ar) { d.Serialize_Vrk_MatchComp2Sec(ar, &entry); });
  EXPECT_EQ(entry.style, 7);
  EXPECT_EQ(Text(entry.component), std::string(19, 'p'));
  EXPECT_EQ(Text(entry.section), "FB50X6");
}

TEST(StyleMap, FactoryAndZeroEntries) {
  CVrkDefault d;
  d.SetMyDefaultCompSection();
  ASSERT_EQ(d.m_arrCompSection.GetSize(), 76);
  // The samples include both ends, indexes 0 and 75, so entries moved by one place show up even
  // when the count is still 76.
  const struct {
    int index;
    LONG style;
    const char* component;
    const char* section;
  } entries[] = {{0, 0, "Top Rail", "SGP 1 1/4"},
                 {18, 4, "Top Rail", "SGP 1 1/4"},
                 {24, 6, "Stringer", "C200X90"},
                 {31, 8, "Side Rail 1", "L50X50X5"},
                 {74, 11, "Bottom Connection", "L100X100X10"},
                 {75, 12, "Hole PL", "FB50X6"}};
  for (const auto& e : entries) {
    const _match_component_to_section& got = d.m_arrCompSection[e.index];
    EXPECT_EQ(got.style, e.style) << e.index;
    EXPECT_EQ(Text(got.component), e.component) << e.index;
    EXPECT_EQ(Text(got.section), e.section) << e.index;
  }
  // Zeroing clears the content of the entries but keeps all 76 in place; a section file with fewer
  // entries counts as damaged.
  d.SetCompSectionZero();
  ASSERT_EQ(d.m_arrCompSection.GetSize(), 76);
  for (int i = 0; i < 76; ++i) {
    EXPECT_EQ(d.m_arrCompSection[i].style, 0);
    EXPECT_EQ(Text(d.m_arrCompSection[i].component), "");
    EXPECT_EQ(Text(d.m_arrCompSection[i].section), "");
  }
}

TEST(StyleMap, MakeOneString) {
  CVrkDefault d;
  CStringArray none;
  // The separator goes between items only: there is none for an empty array or for a single item.
  EXPECT_EQ(std::string(d.MakeOneString(none, "!")), "");
  CStringArray one;
  one.Add("L");
  EXPECT_EQ(std::string(d.MakeOneString(one, "!")), "L");
  one.Add("C");
  EXPECT_EQ(std::string(d.MakeOneString(one, "!")), "L!C");
}

class StyleSectionList : public qztest::TempFolderFixture {
 protected:
  StyleSectionList() : TempFolderFixture("qz-style-sections") {}
  void SetUp() override {
    TempFolderFixture::SetUp();
    qz::SetModulePath(qz::FromOsPath(OsPath("qzhost")));
    // The data centre is built on the manager's raw pointer, so it is created second and released
    // first.
    m_manage = std::make_unique<CQzEttManage>(0, 0);
    m_dc = std::make_unique<CVrkDataCenter>(m_manage.get(), 0);
  }
  void TearDown() override {
    m_dc.reset();
    m_manage.reset();
    qz::SetModulePath("");
    TempFolderFixture::TearDown();
  }
  void MakeDatabase(const char* name, const std::string& sql) {
    int status = 0;
    const std::string out = qztest::RunCommand(std::string(QZ_SQLITE3_PROGRAM) + " '" + OsPath(name) + "' \"" + sql + "\"", &status);
    ASSERT_EQ(status, 0) << out;
  }
  std::unique_ptr<CQzEttManage> m_manage;
  std::unique_ptr<CVrkDataCenter> m_dc;
};

TEST_F(StyleSectionList, ReadsTypesAndNames) {
  MakeDatabase("user.secqdb",
               "CREATE TABLE SECTIONS (TYPE TEXT, NAME TEXT);"
               "INSERT INTO SECTIONS VALUES ('L', 'L50X50X5'), ('L', 'L65X65X5'), ('C', 'C200X90');");
  m_manage->m_sSectionDBPath = "user.secqdb";
  CVrkDefault& d = m_dc->m_cVrkDefault;
  EXPECT_EQ(d.InitSectionVars(), 1);
  ASSERT_EQ(d.m_arrSectionList.GetSize(), 3);
  EXPECT_EQ(std::string(d.m_arrSectionList[2].type), "C");
  EXPECT_EQ(std::string(d.m_arrSectionList[2].name), "C200X90");
  EXPECT_EQ(d.m_arrSectionTypes.GetSize(), 2);
  EXPECT_EQ(d.m_sSectionTypes.GetLength(), 3);  // "C!L" or "L!C": each type once
  CString first;
  // Names come back joined in row order, and first receives the first of them. When the type,
  // compared with case, has no rows, the result is empty and first becomes "Unknown".
  EXPECT_EQ(std::string(d.GetSectionListByType("L", first)), "L50X50X5!L65X65X5");
  EXPECT_EQ(std::string(first), "L50X50X5");
  EXPECT_EQ(std::string(d.GetSectionListByType("l", first)), "");
  EXPECT_EQ(std::string(first), "Unknown");
  EXPECT_EQ(std::string(d.GetTypeBySection("C200X90")), "C");
  // The whole name has to match: "C200X9" is the start of a listed name and finds nothing.
  EXPECT_EQ(std::string(d.GetTypeBySection("C200X9")), "");
}

TEST_F(StyleSectionList, WithoutANameOrATableTheListsAreEmpty) {
  CVrkDefault& d = m_dc->m_cVrkDefault;
  // No name: ":memory:", which has no table.
  d.m_arrSectionTypes.Add("stale");
  // The result is 1 here as well, so a caller cannot take it as a sign that sections were read.
  EXPECT_EQ(d.InitSectionVars(), 1);
  EXPECT_EQ(d.m_arrSectionList.GetSize(), 0);
  EXPECT_EQ(d.m_arrSectionTypes.GetSize(), 0);
  EXPECT_EQ(std::string(d.m_sSectionTypes), "");

  MakeDatabase("other.secqdb", "CREATE TABLE MASTER (CODE TEXT, UNIT TEXT);");
  m_manage->m_sSectionDBPath = "other.secqdb";
  EXPECT_EQ(d.InitSectionVars(), 1);
  EXPECT_EQ(d.m_arrSectionList.GetSize(), 0);
  EXPECT_EQ(std::string(d.m_sSectionTypes), "");

  // A name whose file is missing opens nothing and makes no file.
  m_manage->m_sSectionDBPath = "missing.secqdb";
  EXPECT_EQ(d.InitSectionVars(), 1);
  // SQLite's plain open creates a missing file, so the reader has to open the database in a way
  // that does not.
  EXPECT_FALSE(std::filesystem::exists(OsPath("missing.secqdb")));
}

}  // namespace
