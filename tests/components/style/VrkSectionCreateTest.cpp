// Sections of style parts: found in the model, or created from the SECTIONS
// table of the model's section database (fixtures made with the sqlite3
// shell), and the type table.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "components/style/VrkDataCenter.h"
#include "frame/entity/EntityPath.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzSection.h"
#include "platform/afx/WinApp.h"
#include "platform/win/MessageBox.h"
#include "support/ReportWnd.h"
#include "support/RunCommand.h"
#include "support/TempFolderFixture.h"

namespace {

// Dims holds the type code and JW values expected in the finished section, so its numbers stand in
// stored order, not in the order of the table's columns.
struct Dims {
  int type;
  double jw1, jw2, jw3, jw4;
};

// The null check comes first because the lines below it dereference the pointer. EXPECT_DOUBLE_EQ
// allows a tiny rounding difference, which a CSV value times 0.001 may need.
void ExpectSection(const CQzSection* s, const Dims& d) {
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->GetSectionType(), d.type);
  EXPECT_DOUBLE_EQ(s->JW1, d.jw1);
  EXPECT_DOUBLE_EQ(s->JW2, d.jw2);
  EXPECT_DOUBLE_EQ(s->JW3, d.jw3);
  EXPECT_DOUBLE_EQ(s->JW4, d.jw4);
}

class SectionCreateTest : public qztest::TempFolderFixture {
 protected:
  SectionCreateTest() : TempFolderFixture("qz-style-create") {}
  void SetUp() override {
    TempFolderFixture::SetUp();
    // Only the folder of this path matters: no qzhost file is made, and a relative database name
    // is looked up beside it.
    qz::SetModulePath(qz::FromOsPath(OsPath("qzhost")));
    ASSERT_TRUE(main.Create("Frame", "", WS_OVERLAPPEDWINDOW, RECT{0, 0, 100, 100}, nullptr, 0));
    app.m_pMainWnd = &main;
  }
  void TearDown() override {
    // The pointer is cleared while main still exists, and the data centre goes before the model
    // because it was built on the model's raw pointer. The module path outlives the fixture, so it
    // is emptied for the tests that follow.
    app.m_pMainWnd = nullptr;
    dc.reset();
    model.reset();
    qz::SetModulePath("");
    TempFolderFixture::TearDown();
  }
  void MakeDatabase(const char* name, const std::string& sql) {
    int status = 0;
    // The SQL travels inside the shell's double quotes, so it must not hold a double quote, a
    // dollar sign or a backtick. The single quotes of SQL strings pass through unchanged.
    const std::string out =
        qztest::RunCommand(std::string(QZ_SQLITE3_PROGRAM) + " '" + OsPath(name) + "' \"" + sql + "\"", &status);
    ASSERT_EQ(status, 0) << out;
  }
  void MakeUserDatabase() {
    // SQLite keeps 'abc' and 'x' as text even in REAL columns because they do not look like
    // numbers, and O''QUOTE is stored with one quote. Seven rows are inserted, a count that
    // another test relies on.
    MakeDatabase("user.secqdb",
                 "CREATE TABLE SECTIONS (ID INTEGER PRIMARY KEY, TYPE TEXT, NAME TEXT, JW1 REAL, JW2 REAL, JW3 REAL,"
                 " JW4 REAL, JW5 REAL, JW6 REAL, JW7 REAL, JW8 REAL, JW9 REAL);"
                 "INSERT INTO SECTIONS (TYPE, NAME, JW1, JW2, JW3, JW4, JW5) VALUES"
                 " ('C1', 'CH100', 100, 50, 5, 7.5, 99),"
                 " ('RT', 'RT30', 30, 20, 9, 9, 0),"
                 " ('hb', 'HB1', 1, 2, 3, 4, 0),"
                 " ('Angle', 'TWICE', 1, 1, 1, 1, 0),"
                 " ('Angle', 'TWICE', 2, 2, 2, 2, 0),"
                 " ('FB', 'O''QUOTE FB', 60, 9, 0, 0, 0),"
                 " ('Pipe', 'TEXTS', 'abc', 3.5, 'x', 2, 0);");
    model->m_sSectionDBPath = "user.secqdb";
  }

  CWinApp app;
  qztest::ReportWnd main{WM_USER + 111};  // the style library's reports
  qz::MessageBoxScript boxes;
  // The order of these two members matters: dc's initializer calls model.get(), so model must be
  // constructed first.
  std::unique_ptr<CQzEttManage> model = std::make_unique<CQzEttManage>(0, 0);
  std::unique_ptr<CVrkDataCenter> dc = std::make_unique<CVrkDataCenter>(model.get(), 0);
};

TEST_F(SectionCreateTest, ASectionOfTheModelIsReturnedWithoutTheDatabase) {
  CQzSection* own = model->AddSection("CH100");
  // This name points at no file, so a lookup that went past the model could not return the
  // section.
  model->m_sSectionDBPath = "missing.secqdb";
  EXPECT_EQ(dc->FindSection("CH100"), own);
  EXPECT_EQ(dc->FindSection("ch100"), nullptr);
  EXPECT_EQ(dc->CreateSection("CH100"), own);
  EXPECT_EQ(model->m_arrSection.GetSize(), 1);
  EXPECT_TRUE(main.texts.empty());
}

TEST_F(SectionCreateTest, RowsOfTheDatabase) {
  MakeUserDatabase();
  // A refusal is announced in one of two ways: sent is the text that reaches the main window, for
  // a name with no row or with several, and box is the message box text, for a type not in the
  // type table. The last name is matched as plain text; as part of the SQL condition it would
  // select all the rows and bring the report of TWICE.
  const struct {
    const char* name;
    bool made;
    Dims dims;
    const char* sent;
    const char* box;
  } cases[] = {
      {"CH100", true, {1, 100, 50, 7.5, 5}, nullptr, nullptr},
      {"RT30", true, {8, 20, 30, 0, 0}, nullptr, nullptr},
      {"O'QUOTE FB", true, {8, 9, 60, 0, 0}, nullptr, nullptr},
      {"TEXTS", true, {7, 3.5, 0, 0, 2}, nullptr, nullptr},  // the text columns read as 0
      {"HB1", false, {}, nullptr, "hb section type hasn't been supported yet!"},
      {"TWICE", false, {}, "The TWICE section has to be unique!\r\n", nullptr},
      {"NONE", false, {}, "The NONE section doesn't exist in the section databse!\r\n", nullptr},
      {"x' OR '1'='1", false, {}, "The x' OR '1'='1 section doesn't exist in the section databse!\r\n", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    main.texts.clear();
    main.lparams.clear();
    qz::MessageBoxScript local;
    const int before = model->m_arrSection.GetSize();
    CQzSection* s = dc->CreateSection(c.name);
    if (c.made) {
      ExpectSection(s, c.dims);
      EXPECT_EQ(std::string(s->GetName(0)), c.name);
      // The second call is answered from the model, where the first one added the section, so it
      // returns the same pointer instead of another copy.
      EXPECT_EQ(dc->CreateSection(c.name), s) << "found the second time";
    } else {
      EXPECT_EQ(s, nullptr);
      EXPECT_EQ(model->m_arrSection.GetSize(), before);
    }
    EXPECT_EQ(main.texts, c.sent ? std::vector<std::string>{c.sent} : std::vector<std::string>{});
    for (LPARAM l : main.lparams) EXPECT_EQ(l, 0);
    EXPECT_EQ(local.Texts(), c.box ? std::vector<std::string>{c.box} : std::vector<std::string>{});
  }
  // Nothing is kept between calls: a new file of the same name is read afresh.
  std::remove(OsPath("user.secqdb").c_str());
  // Unlike the first table, this one has no ID column, so a reader that relied on fixed column
  // positions would take the wrong ones in one of the two. The row 10, 2 of type PL becomes JW1 =
  // 2 and JW2 = 10.
  MakeDatabase("user.secqdb", "CREATE TABLE SECTIONS (TYPE TEXT, NAME TEXT, JW1 REAL, JW2 REAL, JW3 REAL, JW4 REAL,"
                              " JW5 REAL, JW6 REAL, JW7 REAL, JW8 REAL, JW9 REAL);"
                              "INSERT INTO SECTIONS VALUES ('PL', 'NEW', 10, 2, 0, 0, 0, 0, 0, 0, 0);");
  ExpectSection(dc->CreateSection("NEW"), {8, 2, 10, 0, 0});
}

// The database a document names is only read: opening it changes neither
// its permissions nor its bytes. A name leading out of its folder is not
// opened at all; an absolute one is taken where it points.
TEST_F(SectionCreateTest, TheDocumentsDatabaseIsReadAndNeverChanged) {
  std::filesystem::create_directories(OsPath("bin"));
  // With the module in bin, the database in the folder above is a real file that ".." would reach,
  // so a refusal cannot come from its absence.
  qz::SetModulePath(qz::FromOsPath(OsPath("bin/qzhost")));
  MakeUserDatabase();
  const std::string file = OsPath("user.secqdb");
  ASSERT_EQ(chmod(file.c_str(), 0444), 0);
  const std::string bytes = ReadAll(file);
  // Mode and bytes are compared after each round of lookups, refused or not, since even a failed
  // opening could have touched the file.
  auto unchanged = [&] {
    struct stat st {};
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0444u);
    EXPECT_EQ(ReadAll(file), bytes);
  };

  for (const char* outside : {"..\\user.secqdb", "../user.secqdb"}) {
    SCOPED_TRACE(outside);
    main.texts.clear();
    model->m_sSectionDBPath = outside;
    EXPECT_EQ(dc->CreateSection("CH100"), nullptr);
    EXPECT_EQ(main.texts, std::vector<std::string>{"The CH100 section doesn't exist in the section databse!\r\n"});
    dc->m_cVrkDefault.InitSectionVars();
    EXPECT_EQ(dc->m_cVrkDefault.m_arrSectionList.GetSize(), 0);
    unchanged();
  }

  model->m_sSectionDBPath = Path("user.secqdb");
  ExpectSection(dc->CreateSection("CH100"), {1, 100, 50, 7.5, 5});
  dc->m_cVrkDefault.InitSectionVars();
  // The list takes rows without judging them: seven includes both TWICE rows and the unsupported
  // hb type.
  EXPECT_EQ(dc->m_cVrkDefault.m_arrSectionList.GetSize(), 7);
  unchanged();
}

TEST_F(SectionCreateTest, WithoutADatabaseNameNothingExists) {
  EXPECT_EQ(dc->CreateSection("CH100"), nullptr);
  EXPECT_EQ(main.texts, std::vector<std::string>{"The CH100 section doesn't exist in the section databse!\r\n"});
}

TEST_F(SectionCreateTest, TheTypeTable) {
  double dims[9] = {100, 50, 5, 7.5, 1, 1, 1, 1, 1};
  const struct {
    const char* type;
    Dims expected;
  } cases[] = {{"Pipe", {7, 50, 100, 5, 7.5}},  {"PP", {7, 50, 100, 5, 7.5}},   {"FB", {8, 50, 100, 0, 0}},
               {"PL", {8, 50, 100, 0, 0}},      {"Footing", {8, 50, 100, 0, 0}}, {"RT", {8, 50, 100, 0, 0}},
               {"Angle", {4, 50, 100, 5, 7.5}}, {"L1", {4, 50, 100, 5, 7.5}},    {"Channel", {1, 100, 50, 7.5, 5}},
               {"C1", {1, 100, 50, 7.5, 5}},    {"HB", {0, 50, 100, 5, 7.5}},    {"CC", {9, 50, 100, 5, 7.5}},
               {"CT", {3, 50, 100, 5, 7.5}}};
  // AddSection takes the width first: its arguments (d1, d2, d3, d4) become
  // JW2, JW1, JW3, JW4. "C1" 100, 50, 5, 7.5 is thus added as 50, 100, 7.5, 5.
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    const CString name = CString("S") + c.type;
    CQzSection* s = dc->CreateSection(c.type, name, dims);
    ExpectSection(s, c.expected);
    EXPECT_EQ(model->m_arrSection.GetSize(), ++n);
  }
  // The type text must match whole and with case: "hb" is refused though "HB" is known, and "C"
  // though "C1" is. An empty type gives a message that begins with the space.
  for (const char* refused : {"hb", "pipe", "C", ""}) {
    qz::MessageBoxScript local;
    EXPECT_EQ(dc->CreateSection(refused, "X", dims), nullptr) << refused;
    EXPECT_EQ(local.Texts(), std::vector<std::string>{std::string(refused) + " section type hasn't been supported yet!"});
  }
  EXPECT_EQ(model->m_arrSection.GetSize(), n);
}

// Every section of the shipped style database, with its CSV dimensions in
// metres.
TEST(ShippedStyleSections, EveryRowIsCreated) {
  std::ifstream csv(std::string(QZ_STYLE_SOURCE_DIR) + "/style-sections.csv");
  ASSERT_TRUE(csv.good());
  CQzEttManage model(0, 0);
  model.m_sSectionDBPath = "STYLE.SECQDB";
  CVrkDataCenter dc(&model, 0);
  CWinApp app;
  qztest::ReportWnd main{WM_USER + 111};
  ASSERT_TRUE(main.Create("Frame", "", WS_OVERLAPPEDWINDOW, RECT{0, 0, 100, 100}, nullptr, 0));
  app.m_pMainWnd = &main;
  const std::vector<std::pair<std::string, int>> codes = {{"Pipe", 7}, {"Angle", 4}, {"Channel", 1},
                                                          {"FB", 8},   {"PL", 8},    {"Footing", 8}};
  std::string line;
  std::getline(csv, line);  // the header
  int rows = 0;
  while (std::getline(csv, line)) {
    std::stringstream fields(line);
    std::string name, type, value;
    std::getline(fields, name, ',');
    std::getline(fields, type, ',');
    double mm[4];
    // The CSV holds millimetres already in the stored order JW1 to JW4, so a Channel needs no swap
    // here.
    for (double& v : mm) {
      std::getline(fields, value, ',');
      v = std::stod(value);
    }
    // A type text absent from codes leaves -1, which matches none of the codes above, so the row
    // fails instead of being passed over.
    int code = -1;
    for (const auto& [text, c] : codes)
      if (text == type) code = c;
    SCOPED_TRACE(name);
    ExpectSection(dc.CreateSection(name.c_str()), {code, mm[0] * 0.001, mm[1] * 0.001, mm[2] * 0.001, mm[3] * 0.001});
    ++rows;
  }
  // The count keeps a file with nothing but a header from passing without a single check.
  EXPECT_EQ(rows, 10);
  EXPECT_TRUE(main.texts.empty());
  app.m_pMainWnd = nullptr;
}

}  // namespace
