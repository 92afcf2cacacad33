// The section catalogue DEFAULT.SECQDB that the build makes beside the test
// program: its layout as the sqlite3 shell shows it, its rows against the
// section tables it is made from, and the member's look-ups on it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "database/QDB.h"
#include "frame/entity/QzEntityObj.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "platform/win/OsPath.h"
#include "support/RunCommand.h"
#include "support/TempFolderFixture.h"

namespace {

// The order matters: the round trip test uses the index into this list as the model's section
// standard, so 0 must stay JAPANESE, 1 AMERICAN and 2 BRITISH.
const char* const kTables[] = {"JAPANESE", "AMERICAN", "BRITISH"};

// Field k of a row is f[k]: 0 to 4 are the names, 5 is TYPE and 6 to 14 are JW1 to JW9.
struct CsvRow {
  std::vector<std::string> f;  // Name, Staad, XSteel, PDS, PDMS, TYPE, JW1..JW9
};

// Splits at commas with no handling of quotes, so a field must not hold a comma. An empty last
// field is dropped, and a file that cannot be opened gives no rows rather than an error; the
// callers' size checks have to catch both.
std::vector<CsvRow> ReadCsv(const std::string& table) {
  std::ifstream in(std::string(QZ_SECTION_SOURCE_DIR) + "/" + table + ".csv");
  std::vector<CsvRow> rows;
  std::string line;
  std::getline(in, line);  // header
  while (std::getline(in, line)) {
    // A table saved with CRLF line ends would otherwise keep the carriage return in JW9, or pass a
    // blank line off as a row.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    CsvRow row;
    std::stringstream s(line);
    std::string field;
    while (std::getline(s, field, ',')) row.f.push_back(field);
    rows.push_back(row);
  }
  return rows;
}

std::string CataloguePath() { return qz::ToOsPath(CQzEntityObj::MakeQDBFullPath(0, "DEFAULT.SECQDB", 0)); }

// The path stands in single quotes and the SQL in double quotes, so a query may hold 'text'
// literals and || but no double quote.
std::string Shell(const std::string& sql) {
  int status = 0;
  std::string out =
      qztest::RunCommand(std::string(QZ_SQLITE3_PROGRAM) + " -batch -readonly '" + CataloguePath() + "' \"" + sql + "\"", &status);
  // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that returns
  // a value.
  EXPECT_EQ(status, 0) << out;
  return out;
}

// The section code of each TYPE text of the tables.
const std::map<std::string, int> kTypeCodes = {
    {"H SHAPE", 0},   {"W SHAPE", 0},       {"UB SHAPE", 0},  {"UC SHAPE", 0},   {"UP SHAPE", 0},
    {"HP SHAPE", 0},  {"M SHAPE", 0},       {"S SHAPE", 0},   {"CHANNEL", 1},    {"C CHANNEL", 1},
    {"MC CHANNEL", 1}, {"WT SHAPE", 3},     {"T SHAPE", 3},   {"ANGLE", 4},      {"BX", 6},
    {"HSS RECTANGLE", 6}, {"PIPE", 7},      {"HSS ROUND", 7}, {"TUBE", 7},
};

TEST(ShippedCatalogue, ANewModelOpensItFromBesideTheProgram) {
  CQzEttManage model(1, 0);
  ASSERT_TRUE(model.m_pSectionDB->IsOpen());
  EXPECT_EQ(qz::ToOsPath(model.m_pSectionDB->GetPath()), CataloguePath());
}

TEST(ShippedCatalogue, LayoutAsTheShellShowsIt) {
  // One "name type" line per column, in table order; the row test reads columns by number and so
  // depends on this order.
  std::string columns = "ID INTEGER\nTYPE TEXT\nName TEXT\nStaad TEXT\nXSteel TEXT\nPDS TEXT\nPDMS TEXT\n";
  for (int i = 1; i <= 9; ++i) columns += "JW" + std::to_string(i) + " REAL\n";
  for (const char* table : {"JAPANESE", "AMERICAN", "BRITISH", "SECTIONS"})
    EXPECT_EQ(Shell(std::string("SELECT name || ' ' || type FROM pragma_table_info('") + table + "')"), columns)
        << table;
  EXPECT_EQ(Shell("SELECT name || ' ' || pk FROM pragma_table_info('AMERICAN') WHERE pk > 0"), "ID 1\n");
  EXPECT_EQ(Shell("SELECT CODE || '|' || UNIT FROM MASTER"),
            "JAPANESE|millimeters\nAMERICAN|millimeters\nBRITISH|millimeters\nSECTIONS|millimeters\n");
  EXPECT_EQ(Shell("SELECT count(*) FROM SECTIONS"), "0\n");
  // An INTEGER PRIMARY KEY needs no index of its own in SQLite, whereas a UNIQUE constraint on a
  // name column would show up here.
  EXPECT_EQ(Shell("SELECT count(*) FROM sqlite_master WHERE type = 'index'"), "0\n");
}

TEST(ShippedCatalogue, RowsAreTheTablesInTheirOrder) {
  CQDB db;
  ASSERT_TRUE(db.OpenDB(CQzEntityObj::MakeQDBFullPath(0, "DEFAULT.SECQDB", 0), false));
  const std::map<std::string, size_t> counts = {{"JAPANESE", 192}, {"AMERICAN", 1452}, {"BRITISH", 654}};
  for (const char* table : kTables) {
    const std::vector<CsvRow> csv = ReadCsv(table);
    // The fixed counts keep a missing or shortened source table from passing as an equally short
    // catalogue table.
    ASSERT_EQ(csv.size(), counts.at(table)) << table;
    CQDBRecordSet rs = db.ExecQuery(CString("SELECT * FROM [") + table + "]");
    size_t n = 0;
    int hRows = 0;
    for (; !rs.IsEOF(); rs.MoveNext(), ++n) {
      // Fatal, since csv[n] on the next line would read past the end if the catalogue had more
      // rows than the table.
      ASSERT_LT(n, csv.size()) << table;
      const std::vector<std::string>& f = csv[n].f;
      ASSERT_EQ(f.size(), 15u);
      // IDs count from 1 in file order, so the row at n = 0 has ID 1.
      ASSERT_EQ(rs.GetValueInt(0), static_cast<int>(n + 1)) << table;
      // The catalogue puts TYPE right after ID, while the table has it after the five names. Name
      // k is therefore column 2 + k against field k, and JW1 is column 7 against field 6.
      EXPECT_EQ(std::string(rs.GetValueText(1).GetString()), f[5]);
      for (int k = 0; k < 5; ++k) EXPECT_EQ(std::string(rs.GetValueText(2 + k).GetString()), f[k]) << table << n;
      for (int k = 0; k < 9; ++k) EXPECT_EQ(rs.GetValueDouble(7 + k), std::strtod(f[6 + k].c_str(), nullptr));

      // Every type text has its section code, and an H row makes a body.
      const int code = CQzSection::GetSectionTypeFromString(f[5].c_str());
      // Checked before at(), which throws on a type text that the map lacks.
      ASSERT_EQ(kTypeCodes.count(f[5]), 1u) << f[5];
      EXPECT_EQ(code, kTypeCodes.at(f[5])) << f[5];
      if (code != SECTION_HB) continue;
      ++hRows;
      CQzSection section;
      section.SetSectionType(code);
      // The catalogue holds millimetres and the section takes metres: a stored 100 becomes 0.1.
      for (int k = 0; k < 9; ++k) section.SetSectionPropValue(k, rs.GetValueDouble(7 + k) * 0.001);
      CVectorArray outer;
      CVectorArray inner;
      section.GetSectionPointArray(outer, inner, 0);
      EXPECT_EQ(outer.GetSize(), 13) << f[0];
      EXPECT_GT(section.GetArea(0, 0.0), 0.0) << f[0];
    }
    // The loop also ends early when the catalogue has too few rows, which the check inside it
    // cannot see.
    EXPECT_EQ(n, csv.size()) << table;
    // Shows that the body checks above ran at least once for this table.
    EXPECT_GT(hRows, 0) << table;
  }
}

TEST(ShippedCatalogue, SampleRowsRoundTripThroughTheMembersLookUp) {
  for (LONG standard = 0; standard < 3; ++standard) {
    const std::vector<CsvRow> csv = ReadCsv(kTables[standard]);
    CQzEttManage model(1, 0);
    model.m_nSectionStandard = standard;
    // First, last and two inner rows; for the 1452 AMERICAN rows these are 0, 484, 726 and 1451.
    for (size_t i : {size_t{0}, csv.size() / 3, csv.size() / 2, csv.size() - 1}) {
      const std::vector<std::string>& f = csv[i].f;
      // The same row must be found by its Name (0) and by its Staad name (1).
      for (int column : {0, 1}) {
        CQzEttElement member(&model);
        member.SetAttrProfile(f[column].c_str());
        CQzEttElement::ImportSdnfElementSectionDB(&member, column);
        ASSERT_NE(member.GetSection(), nullptr) << kTables[standard] << " " << f[column];
        const CQzSection& s = *member.GetSection();
        for (int k = 0; k < 5; ++k) EXPECT_EQ(std::string(s.GetName(k)), f[k]);
        EXPECT_EQ(s.GetSectionType(), kTypeCodes.at(f[5]));
        // Compared within a few units in the last place, as scaling to metres may round
        // differently on the two sides.
        for (int k = 0; k < 9; ++k)
          EXPECT_DOUBLE_EQ(s.GetProperty(k), std::strtod(f[6 + k].c_str(), nullptr) * 0.001) << f[0] << " JW" << k + 1;
      }
    }
  }
}

// W14X34 is also the beginning of W14X342, so a match on the prefix alone could return the heavier
// section.
TEST(ShippedCatalogue, APrefixLookUpFindsTheExactNameFirst) {
  CQzEttManage model(0, 0);
  CQzSection* section = model.AddSection("W14X34");
  model.GenerateSectionName(CQzEntityObj::MakeQDBFullPath(0, "DEFAULT.SECQDB", 0), "AMERICAN");
  EXPECT_STREQ(section->GetName(1), "W14X34");
  EXPECT_STREQ(section->GetName(4), "W360X51");  // not W14X342's W360X509
}

class CatalogueTool : public qztest::TempFolderFixture {
 protected:
  CatalogueTool() : TempFolderFixture("qz-mksecqdb") {}

  // Runs the build's tool on MASTER.csv and one table; its output.
  std::string Build(const std::string& tableCsv, int* status) {
    WriteAll(OsPath("MASTER.csv"), "CODE,UNIT\nT,millimeters\n");
    WriteAll(OsPath("T.csv"), std::string(kHeader) + "\n" + tableCsv);
    // The tool is expected in the same folder as the catalogue, so the file name is cut off at the
    // last slash.
    const std::string program = CataloguePath().substr(0, CataloguePath().find_last_of('/')) + "/mksecqdb";
    return qztest::RunCommand(program + " '" + OsPath("out.SECQDB") + "' '" + OsPath("MASTER.csv") + "' '" +
                                  OsPath("T.csv") + "'",
                              status);
  }

  static constexpr const char* kHeader = "Name,Staad,XSteel,PDS,PDMS,TYPE,JW1,JW2,JW3,JW4,JW5,JW6,JW7,JW8,JW9";
};

TEST_F(CatalogueTool, ARowItCannotMapStopsItWithTheFileAndLine) {
  // Put ahead of each bad row, so the tool has already accepted one row when it fails.
  const std::string good = "A1,A1,A1,a1,A1,H SHAPE,100,100,8,6,8,0,0,0,0\n";
  const struct {
    const char* what;
    std::string row;
    const char* message;
  } cases[] = {
      {"type", "B1,B1,B1,b1,B1,Z SHAPE,100,100,8,6,8,0,0,0,0\n", "T.csv:3: TYPE \"Z SHAPE\" has no section code"},
      {"fields", "B1,B1,B1,b1,B1,H SHAPE,100\n", "T.csv:3: 7 fields, not 15"},
      {"number", "B1,B1,B1,b1,B1,H SHAPE,100,1OO,8,6,8,0,0,0,0\n", "T.csv:3: JW2 is not a number"},
      {"name", ",B1,B1,b1,B1,H SHAPE,100,100,8,6,8,0,0,0,0\n", "T.csv:3: the name is empty"},
  };
  for (const auto& c : cases) {
    int status = 0;
    const std::string out = Build(good + c.row, &status);
    EXPECT_NE(status, 0) << c.what;
    EXPECT_NE(out.find(c.message), std::string::npos) << c.what << ": " << out;
    EXPECT_FALSE(std::ifstream(OsPath("out.SECQDB")).good()) << c.what << ": no catalogue is left";
  }
  // The good row alone must succeed, which ties the failures above to the bad rows. It runs last
  // because the catalogue it leaves would upset the check that none exists.
  int status = 0;
  const std::string out = Build(good, &status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_TRUE(std::ifstream(OsPath("out.SECQDB")).good());
}

}  // namespace
