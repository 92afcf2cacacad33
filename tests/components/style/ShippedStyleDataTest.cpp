// The style data the build puts beside the test program: the two default
// files, and STYLE.SECQDB against its CSV source as the sqlite3 shell and
// the section list read it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "components/style/StyleRecordLayouts.h"
#include "components/style/VrkDataCenter.h"
#include "components/style/VrkDefault.h"
#include "database/QDB.h"
#include "database/QDBRecordSet.h"
#include "frame/entity/EntityPath.h"
#include "frame/manager/QzEttManage.h"
#include "platform/win/OsPath.h"
#include "support/RunCommand.h"
#include "support/TempFolderFixture.h"

namespace {

// MakeExeFullPath places the name in the program's folder, and ToOsPath turns it into a form that
// std streams and the shell can open. Calls into the style classes and CQDB below pass the
// unconverted path.
std::string BesideTests(const char* name) { return qz::ToOsPath(qz::EntityPath::MakeExeFullPath(name)); }

// Binary mode keeps the bytes as stored. A file that cannot be opened gives an empty string, so
// the comparison fails rather than the read.
std::string ReadAll(const std::string& osPath) {
  std::ifstream in(osPath, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The SQL sits inside double quotes on the command line, so its own literals must use single
// quotes. Opening read-only keeps a query from changing the database that other tests read.
std::string Shell(const std::string& sql) {
  int status = 0;
  const std::string out = qztest::RunCommand(
      std::string(QZ_SQLITE3_PROGRAM) + " -batch -readonly '" + BesideTests("STYLE.SECQDB") + "' \"" + sql + "\"", &status);
  EXPECT_EQ(status, 0) << out;
  return out;
}

struct CsvRow {
  std::string name;
  std::string type;
  double mm[4];
};

std::vector<CsvRow> StyleCsv() {
  std::ifstream in(std::string(QZ_STYLE_SOURCE_DIR) + "/style-sections.csv");
  std::vector<CsvRow> rows;
  std::string line;
  std::getline(in, line);
  // The split below goes by position, so the column order is checked first. A missing file fails
  // here and then yields no rows.
  EXPECT_EQ(line, "NAME,TYPE,JW1,JW2,JW3,JW4");
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    std::stringstream s(line);
    CsvRow row;
    std::string field;
    std::getline(s, row.name, ',');
    std::getline(s, row.type, ',');
    for (double& v : row.mm) {
      std::getline(s, field, ',');
      v = std::stod(field);
    }
    rows.push_back(row);
  }
  return rows;
}

TEST(ShippedStyleData, DefaultFilesAreTheFactoryFiles) {
  // Built from the slot lists rather than by the serializers, so the shipped file is held to the
  // layout itself.
  const qztest::Bytes expected = qztest::FactoryDefaultsFile();
  EXPECT_EQ(ReadAll(BesideTests("default.vrkdef")), std::string(expected.begin(), expected.end()));

  CVrkDefault shipped;
  shipped.SetCompSectionZero();
  shipped.ReadCompSectionFile(qz::EntityPath::MakeExeFullPath("default.vrksec"));
  CVrkDefault factory;
  factory.SetMyDefaultCompSection();
  ASSERT_EQ(shipped.m_arrCompSection.GetSize(), 76);
  for (int i = 0; i < 76; ++i) {
    const _match_component_to_section& a = shipped.m_arrCompSection[i];
    const _match_component_to_section& b = factory.m_arrCompSection[i];
    EXPECT_EQ(a.style, b.style) << i;
    EXPECT_STREQ(a.component, b.component) << i;
    EXPECT_STREQ(a.section, b.section) << i;
  }
}

TEST(ShippedStyleData, SectionDatabaseLayoutAndRows) {
  EXPECT_EQ(Shell(".tables"), "SECTIONS\n");
  EXPECT_EQ(Shell("SELECT name || ':' || type FROM pragma_table_info('SECTIONS');"),
            "ID:INTEGER\nTYPE:TEXT\nNAME:TEXT\nJW1:REAL\nJW2:REAL\nJW3:REAL\nJW4:REAL\nJW5:REAL\nJW6:REAL\nJW7:REAL\n"
            "JW8:REAL\nJW9:REAL\n");
  EXPECT_EQ(Shell("SELECT COUNT(*) FROM SECTIONS;"), "10\n");
  EXPECT_EQ(Shell("SELECT JW1, JW2 FROM SECTIONS WHERE NAME = 'SGP 1 1/4';"), "0.0035|0.0427\n");
  EXPECT_EQ(Shell("SELECT JW3, JW4 FROM SECTIONS WHERE NAME = 'C200X90';"), "0.008|0.0135\n");

  // Every row is its CSV row in metres, in the order the section creation
  // hands on width first (a channel's thicknesses swapped instead).
  const std::vector<CsvRow> csv = StyleCsv();
  ASSERT_EQ(csv.size(), 10u);
  CQDB db;
  ASSERT_TRUE(db.OpenDB(qz::EntityPath::MakeExeFullPath("STYLE.SECQDB"), false));
  CQDBRecordSet rs = db.ExecQuery("SELECT ID, TYPE, NAME, JW1, JW2, JW3, JW4, JW5, JW6, JW7, JW8, JW9 FROM SECTIONS ORDER BY ID");
  for (size_t i = 0; i < csv.size(); ++i) {
    ASSERT_FALSE(rs.IsEOF());
    const CsvRow& row = csv[i];
    SCOPED_TRACE(row.name);
    EXPECT_EQ(rs.GetValueInt(0), static_cast<int>(i + 1));
    EXPECT_EQ(std::string(rs.GetValueText(1)), row.type);
    EXPECT_EQ(std::string(rs.GetValueText(2)), row.name);
    const bool channel = row.type == "Channel";
    // Gives for each JW column the CSV column it comes from. An FB row with 50,6,0,0 uses 1,0,2,3,
    // so JW1 is 0.006 and JW2 is 0.05; a channel uses 0,1,3,2, which keeps the first two and swaps
    // the last two.
    const int order[4] = {channel ? 0 : 1, channel ? 1 : 0, channel ? 3 : 2, channel ? 2 : 3};
    // Columns 0 to 2 are ID, TYPE and NAME, hence the 3. The doubles must match exactly, so the
    // stored value has to equal the product with 0.001; dividing by 1000 can differ in the last
    // bit.
    for (int d = 0; d < 4; ++d) EXPECT_EQ(rs.GetValueDouble(3 + d), row.mm[order[d]] * 0.001) << "JW" << d + 1;
    for (int d = 4; d < 9; ++d) EXPECT_EQ(rs.GetValueDouble(3 + d), 0.0);
    rs.MoveNext();
  }
  EXPECT_TRUE(rs.IsEOF());
  rs.Finalize();
}

TEST(ShippedStyleData, SectionListOfTheStyleDatabase) {
  auto manage = std::make_unique<CQzEttManage>(0, 0);
  manage->m_sSectionDBPath = "STYLE.SECQDB";
  CVrkDataCenter dc(manage.get(), 0);
  CVrkDefault& d = dc.m_cVrkDefault;
  EXPECT_EQ(d.InitSectionVars(), 1);
  EXPECT_EQ(d.m_arrSectionList.GetSize(), 10);
  // Each type appears once although ten sections are listed; the names are sorted and joined by an
  // exclamation mark.
  EXPECT_EQ(std::string(d.m_sSectionTypes), "Angle!Channel!FB!Footing!PL!Pipe");
  EXPECT_EQ(std::string(d.GetTypeBySection("FT330X350")), "Footing");
  // Every section the factory map names is there.
  d.SetMyDefaultCompSection();
  // The check takes an empty type as the sign that a section is not in the list.
  for (int i = 0; i < d.m_arrCompSection.GetSize(); ++i)
    EXPECT_NE(std::string(d.GetTypeBySection(d.m_arrCompSection[i].section)), "") << d.m_arrCompSection[i].section;
}

class StyleSectionTool : public qztest::TempFolderFixture {
 protected:
  StyleSectionTool() : TempFolderFixture("qz-mksecqdb-style") {}
  std::string Build(const std::string& rows, int* status) {
    WriteAll(OsPath("style.csv"), "NAME,TYPE,JW1,JW2,JW3,JW4\n" + rows);
    const std::string program = BesideTests("mksecqdb");
    return qztest::RunCommand(program + " --style '" + OsPath("out.SECQDB") + "' '" + OsPath("style.csv") + "'", status);
  }
};

TEST_F(StyleSectionTool, ARowItCannotMapStopsItWithTheFileAndLine) {
  const std::string good = "FB50X6,FB,50,6,0,0\n";
  const struct {
    std::string row;
    const char* message;
  } cases[] = {
      {"X1,HB,100,100,8,6\n", "style.csv:3: TYPE \"HB\" has no section code"},
      {"X1,FB,100\n", "style.csv:3: 3 fields, not 6"},
      {"X1,FB,1OO,5,0,0\n", "style.csv:3: JW1 is not a number"},
      {",FB,100,5,0,0\n", "style.csv:3: the name is empty"},
  };
  for (const auto& c : cases) {
    int status = 0;
    const std::string out = Build(good + c.row, &status);
    EXPECT_NE(status, 0) << c.row;
    EXPECT_NE(out.find(c.message), std::string::npos) << out;
    // No output may remain, even though the row before the bad one was good. The good build has to
    // come after this loop, because it writes to the same file name in the same folder.
    EXPECT_FALSE(std::ifstream(OsPath("out.SECQDB")).good());
  }
  int status = 0;
  EXPECT_EQ(Build(good, &status), "");
  EXPECT_EQ(status, 0);
}

}  // namespace
