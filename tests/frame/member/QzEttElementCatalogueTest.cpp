// The section of an imported member by profile name: the model's list first,
// then the model's catalogue, on catalogue files the sqlite3 shell makes;
// and the unit words of the catalogue's MASTER table.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "database/QDB.h"
#include "frame/exchange/analysis/ImpExpSTADD.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "platform/win/MessageBox.h"
#include "support/RunCommand.h"
#include "support/TempFolderFixture.h"

namespace {

const char kColumns[] =
    "(ID INTEGER PRIMARY KEY, TYPE TEXT, Name TEXT, Staad TEXT, XSteel TEXT, PDS TEXT, PDMS TEXT, JW1 REAL, JW2 REAL, "
    "JW3 REAL, JW4 REAL, JW5 REAL, JW6 REAL, JW7 REAL, JW8 REAL, JW9 REAL)";

// One row of the standard layout.
std::string Row(const char* table, int id, const char* type, const char* name, const char* staad) {
  // The values go into the SQL text unescaped, so a caller doubles any quote itself: L''ODD is
  // stored as L'ODD. The three other names are the STAAD name with X-, P- or M- in front, which
  // lets a test see from which column a name was read.
  return std::string("INSERT INTO ") + table + " VALUES (" + std::to_string(id) + ", '" + type + "', '" + name +
         "', '" + staad + "', 'X-" + staad + "', 'P-" + staad + "', 'M-" + staad + "', 100, 50, 8, 5, 3, 2, 1, 0.5, 0.25);\n";
}

class ElementCatalogueTest : public qztest::TempFolderFixture {
 protected:
  ElementCatalogueTest() : TempFolderFixture("qz-member-catalogue") {}

  // A catalogue file made by the sqlite3 shell from the script; open in the model.
  void OpenCatalogue(const std::string& script) {
    const std::string db = OsPath("cat.SECQDB");
    WriteAll(OsPath("make.sql"), script);
    int status = 0;
    const std::string out =
        qztest::RunCommand(std::string(QZ_SQLITE3_PROGRAM) + " '" + db + "' < '" + OsPath("make.sql") + "'", &status);
    // A failed assertion only leaves this helper, not the test that called it.
    ASSERT_EQ(status, 0) << out;
    ASSERT_TRUE(model.m_pSectionDB->OpenDB(Path("cat.SECQDB"), false));
  }
  // Three standard tables: JAPANESE in metres, AMERICAN in inches, BRITISH
  // without a MASTER row.
  std::string StandardTables() const {
    std::string s = "CREATE TABLE MASTER (CODE TEXT, UNIT TEXT);\n"
                    "INSERT INTO MASTER VALUES ('JAPANESE', 'meters'), ('AMERICAN', 'inches');\n";
    for (const char* t : {"JAPANESE", "AMERICAN", "BRITISH"}) {
      s += std::string("CREATE TABLE ") + t + " " + kColumns + ";\n";
      s += Row(t, 1, "W SHAPE", "W12X26", "W12X26S");
      s += Row(t, 2, "ANGLE", "L''ODD", "LODD");
    }
    return s;
  }
  CQzEttElement& Member(const char* profile) {
    members.emplace_back(std::make_unique<CQzEttElement>(&model));
    members.back()->SetAttrProfile(profile);
    return *members.back();
  }

  // Declared before the members, hence destroyed after them: each member is built on a pointer to
  // this model.
  CQzEttManage model{0, 0};
  // Held by unique_ptr so that a reference from Member() stays valid when the vector grows; some
  // tests make a second member while still using the first.
  std::vector<std::unique_ptr<CQzEttElement>> members;
  qz::MessageBoxScript boxes;
};

TEST_F(ElementCatalogueTest, AProfileInTheModelNeedsNoCatalogue) {
  CQzSection* listed = model.AddSection("W-ONE");
  listed->SetName(1, "W12X26S");
  CQzEttElement& e = Member("W12X26S");
  CQzEttElement::ImportSdnfElementSectionDB(&e, 1);  // the catalogue is not open
  EXPECT_EQ(e.GetSection(), listed);
  EXPECT_EQ(model.m_arrSection.GetSize(), 1);
  CQzEttElement& other = Member("w12x26s");  // names compare exactly
  CQzEttElement::ImportSdnfElementSectionDB(&other, 1);
  EXPECT_EQ(other.GetSection(), nullptr);
}

TEST_F(ElementCatalogueTest, TwoMembersOfOneNewProfileAddOneSection) {
  OpenCatalogue(StandardTables());
  CQzEttElement& a = Member("W12X26");
  CQzEttElement& b = Member("W12X26");
  CQzEttElement::ImportSdnfElementSectionDB(&a, 0);
  // The first import has put the section in the model's list, so the second member finds it there
  // and shares the pointer instead of adding a copy.
  CQzEttElement::ImportSdnfElementSectionDB(&b, 0);
  ASSERT_EQ(model.m_arrSection.GetSize(), 1);
  EXPECT_EQ(a.GetSection(), model.m_arrSection.GetAt(0));
  EXPECT_EQ(b.GetSection(), a.GetSection());
  const CQzSection& s = *a.GetSection();
  // Naming columns 0 to 4 follow the table's order: Name, Staad, XSteel, PDS, PDMS.
  const char* names[] = {"W12X26", "W12X26S", "X-W12X26S", "P-W12X26S", "M-W12X26S"};
  for (int i = 0; i < 5; ++i) EXPECT_STREQ(s.GetName(i), names[i]);
  EXPECT_EQ(s.GetSectionType(), SECTION_HB);
  const double dims[] = {100, 50, 8, 5, 3, 2, 1, 0.5, 0.25};
  for (int i = 0; i < 9; ++i) EXPECT_DOUBLE_EQ(s.GetProperty(i), dims[i]) << i;  // JAPANESE is in metres
  EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(ElementCatalogueTest, AQuotedProfileAndAStaadLookUp) {
  OpenCatalogue(StandardTables());
  // A quote in the name must reach the query escaped or bound; pasted in raw it would end the SQL
  // string after the L.
  CQzEttElement& quoted = Member("L'ODD");
  CQzEttElement::ImportSdnfElementSectionDB(&quoted, 0);
  ASSERT_NE(quoted.GetSection(), nullptr);
  EXPECT_STREQ(quoted.GetSection()->GetName(1), "LODD");
  EXPECT_EQ(quoted.GetSection()->GetSectionType(), SECTION_L1);

  CQzEttElement& staad = Member("W12X26S");
  CQzEttElement::ImportSdnfElementSectionDB(&staad, 1);
  ASSERT_NE(staad.GetSection(), nullptr);
  EXPECT_STREQ(staad.GetSection()->GetName(0), "W12X26") << "the catalogue's own name from column 2";
  EXPECT_STREQ(staad.GetSection()->GetName(1), "W12X26S");

  CQzEttElement& absent = Member("W99X1");
  CQzEttElement::ImportSdnfElementSectionDB(&absent, 0);
  EXPECT_EQ(absent.GetSection(), nullptr);
  EXPECT_EQ(model.m_arrSection.GetSize(), 2);
}

TEST_F(ElementCatalogueTest, DimensionsEnterByTheTablesUnit) {
  OpenCatalogue(StandardTables());
  const struct {
    LONG standard;
    double factor;
  } cases[] = {{0, 1.0}, {1, 0.025399}, {2, 0.001}};  // meters, inches, no MASTER row
  for (const auto& c : cases) {
    // The standard picks the table. BRITISH has no MASTER row and is taken as millimetres, so 0.25
    // becomes 0.00025, whereas an unknown unit word counts as metres.
    model.m_nSectionStandard = c.standard;
    // The list is emptied because it is searched before the catalogue: the section left by the
    // previous standard would be found by name and keep its old size, 100 where inches should give
    // 100 * 0.025399 = 2.5399.
    model.RemoveAllData(0);
    CQzEttElement& e = Member("W12X26");
    CQzEttElement::ImportSdnfElementSectionDB(&e, 0);
    ASSERT_NE(e.GetSection(), nullptr) << c.standard;
    EXPECT_DOUBLE_EQ(e.GetSection()->GetProperty(0), 100 * c.factor) << c.standard;
    EXPECT_DOUBLE_EQ(e.GetSection()->GetProperty(8), 0.25 * c.factor) << c.standard;
  }
}

TEST_F(ElementCatalogueTest, ACatalogueWithoutWhatIsNeededLeavesTheMemberQuietly) {
  // Without the MASTER table the import gives up although the profile's row is there; a MASTER
  // table that merely lacks the row for the standard falls back to millimetres.
  const struct {
    const char* what;
    std::string script;
  } cases[] = {
      {"no MASTER table", std::string("CREATE TABLE JAPANESE ") + kColumns + ";\n" + Row("JAPANESE", 1, "W SHAPE", "W12X26", "S")},
      {"no key column",
       "CREATE TABLE MASTER (CODE TEXT, UNIT TEXT);\n"
       "CREATE TABLE JAPANESE (ID INTEGER, TYPE TEXT, Label TEXT, Staad TEXT, XSteel TEXT, PDS TEXT, PDMS TEXT, JW1 REAL);\n"
       "INSERT INTO JAPANESE VALUES (1, 'W SHAPE', 'W12X26', 'S', 'X', 'P', 'M', 1);\n"},
      {"no JW1 column",
       "CREATE TABLE MASTER (CODE TEXT, UNIT TEXT);\n"
       "CREATE TABLE JAPANESE (ID INTEGER, TYPE TEXT, Name TEXT, Staad TEXT, XSteel TEXT, PDS TEXT, PDMS TEXT, D1 REAL);\n"
       "INSERT INTO JAPANESE VALUES (1, 'W SHAPE', 'W12X26', 'S', 'X', 'P', 'M', 1);\n"},
      {"no table", "CREATE TABLE MASTER (CODE TEXT, UNIT TEXT);\n"},
  };
  for (const auto& c : cases) {
    // The old file is closed and removed first, since the next script creates tables of the same
    // names and would fail on it.
    model.m_pSectionDB->CloseDB();
    std::remove(OsPath("cat.SECQDB").c_str());
    OpenCatalogue(c.script);
    CQzSection kept;
    CQzEttElement& e = Member("W12X26");
    // A section set beforehand shows that a failed import leaves it in place rather than clearing
    // it.
    e.SetSection(&kept, 0);
    CQzEttElement::ImportSdnfElementSectionDB(&e, 0);
    EXPECT_EQ(e.GetSection(), &kept) << c.what;
    EXPECT_EQ(model.m_arrSection.GetSize(), 0) << c.what;
    // The member belongs to the fixture and outlives kept, a local of this loop pass, so it must
    // let go of the pointer here.
    e.SetSection(nullptr, 0);
  }
  EXPECT_TRUE(boxes.Shown().empty());
}

TEST(ImpExpSTADD, UnitWords) {
  const struct {
    const char* unit;
    double metres;
  } cases[] = {
      {"feet", 0.304788},      {"meters", 1.0},  {"inches", 0.025399}, {"millimeters", 0.001},
      {"centimeters", 0.01},   {"Feet", 1.0},    {"MILLIMETERS", 1.0}, {"mm", 1.0},
      {"", 1.0},               {"feet ", 1.0},   {"kilometers", 1.0},
  };
  // Words match whole and by case, so Feet, a trailing blank or mm fall through to 1.0, metres.
  // The comparison is exact, so changing even the last digit of a factor such as 0.304788 fails
  // here.
  for (const auto& c : cases) EXPECT_EQ(CImpExpSTADD::GetUnitValue(c.unit), c.metres) << '"' << c.unit << '"';
}

}  // namespace
