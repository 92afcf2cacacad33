/*
 * These tests run CDBControl against a real SQLite file and read the results back from its own row
 * store, from a grid or through the sqlite3 command-line program. The fixture opens a new database
 * for each test, fills the Pipe and Ditch tables and records message boxes, so a test can check
 * both the return code and what the user would see. A query leaves its rows in the object and its
 * column names in a static array, and later calls such as ModifyData build on them, so the order
 * of calls within a test matters. Calls through the external program confirm what reached the
 * file, independently of the object's stored rows.
 */
#include "database/DBControl.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/grid/GridCtrl.h"
#include "platform/win/MessageBox.h"
#include "platform/win/OsPath.h"
#include "support/TempFolderFixture.h"
#include "support/ZipWriter.h"

namespace {

// Empties the caller's array before filling it and returns that same array, so the call can stand
// as an argument and one array can serve several calls in turn.
CStringArray& Fill(CStringArray& arr, std::initializer_list<const char*> texts) {
  arr.RemoveAll();
  for (const char* t : texts) arr.Add(t);
  return arr;
}

std::vector<std::string> Column(const CDBControl& db, int col) {
  std::vector<std::string> out;
  for (int r = 0; r < db.GetRowCount(); ++r) out.push_back(db.GetStringData(r, col).GetString());
  return out;
}

// A fresh SQLite file per test, opened in m_db, with the pipe-size tables of
// the catalogue shape; message boxes are recorded.
class DBControlTest : public qztest::TempFolderFixture {
 protected:
  DBControlTest() : TempFolderFixture("qzdbc") {}
  void SetUp() override {
    // A fatal assertion leaves just the function it is in. The macro makes this SetUp stop as
    // well, before it uses m_dir.
    ASSERT_NO_FATAL_FAILURE(TempFolderFixture::SetUp());
    // The path is kept in the operating system's form for the sqlite3 program, while CDBControl
    // gets it through FromOsPath.
    m_osFile = m_dir + "/DEFAULT.YTQDB";
    ASSERT_EQ(m_db.OpenDBFile(qz::FromOsPath(m_osFile).c_str()), 0);
    CString error;
    // The rows are chosen for the searches: '110' holds "10" but does not start with it, '10A'
    // sorts after '100' as text, and '12' has a NULL diameter.
    ASSERT_EQ(m_db.RunQueryDirect("create table Pipe (Id INTEGER, Size_Inch TEXT, OD FLOAT);"
                                  "insert into Pipe values (1, '110', 114.3);"
                                  "insert into Pipe values (2, '10', 273.0);"
                                  "insert into Pipe values (3, '100', 2540.0);"
                                  "insert into Pipe values (4, '10A', 17.3);"
                                  "insert into Pipe values (5, '12', null);"
                                  "create table Ditch (Id INTEGER, Name TEXT, Width FLOAT, Height FLOAT, Thickness FLOAT);"
                                  "insert into Ditch values (1, 'D1', 900, 700, 150);"
                                  "insert into Ditch values (2, 'D2', 1200, 900, 200);",
                                  error, 1),
              0)
        << error.GetString();
  }
  void TearDown() override {
    // Undoes SetUp in reverse: the database is closed before the base fixture ends its work on the
    // folder.
    m_db.CloseDBFile();
    TempFolderFixture::TearDown();
  }

  // What the sqlite3 shell prints for a query on the test file.
  std::string Sqlite3(const std::string& sql) {
    // The query stands in double quotes on a shell command line, so it may hold single quotes but
    // no double quotes, dollar signs or backticks.
    std::string command = std::string(QZ_SQLITE3_PROGRAM) + " '" + m_osFile + "' \"" + sql + "\"";
    // If the program can't be started the result is an empty string, which matches none of the
    // outputs the tests expect.
    std::FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    char buf[256];
    while (pipe != nullptr && std::fgets(buf, sizeof buf, pipe) != nullptr) out += buf;
    if (pipe != nullptr) pclose(pipe);
    return out;
  }

  // Declared before m_db, so it is constructed first and destroyed last, and is in place for the
  // database object's whole lifetime.
  qz::MessageBoxScript m_boxes;
  CDBControl m_db;
  std::string m_osFile;
};

TEST_F(DBControlTest, LikeSearchIsAPrefixMatchAndOrdersAsAsked) {
  const struct {
    const char* value;
    // 0 leaves the table order, 1 sorts ascending, and both -1 and 2 sort descending.
    LONG order;
    // An empty name sorts by the searched column. With "OD" the order is numeric: NULL, 17.3,
    // 114.3, 273, 2540 gives 12, 10A, 110, 10, 100.
    const char* orderField;
    int like;
    std::vector<std::string> sizes;
  } cases[] = {
      {"10", 0, "", 1, {"10", "100", "10A"}},  // table order; not 110
      {"10", 0, "", 0, {"10"}},
      {"10", 1, "", 1, {"10", "100", "10A"}},  // by the search column, ascending
      {"10", -1, "", 1, {"10A", "100", "10"}},
      {"1", 1, "OD", 1, {"12", "10A", "110", "10", "100"}},  // NULL sorts first
      {"10", 2, "Id", 1, {"10A", "100", "10"}},
      {"9", 0, "", 1, {}},
  };
  for (const auto& c : cases) {
    // A search without matches still returns 0, so the row count is what tells a caller that
    // nothing was found.
    EXPECT_EQ(m_db.FindDBData("Pipe", "Size_Inch", c.value, c.order, c.orderField, c.like), 0);
    EXPECT_EQ(Column(m_db, 1), c.sizes) << c.value << " order " << c.order << " like " << c.like;
  }
  // The search without matches emptied the object's own rows.
  EXPECT_EQ(m_db.GetRowCount(), 0);
  // Reading a cell outside the stored rows yields an empty string, the same as a NULL value does
  // below.
  EXPECT_STREQ(m_db.GetStringData(0, 0), "");

  ASSERT_EQ(m_db.FindDBData("Pipe", "Size_Inch", "12", 0, "", 1), 0);
  EXPECT_EQ(m_db.GetColumnCount(), 3);
  EXPECT_STREQ(m_db.GetStringData(0, 2), "");  // NULL
  EXPECT_EQ(m_db.m_szFieldNameArray.GetSize(), 3);
  EXPECT_STREQ(m_db.m_szFieldNameArray[1], "Size_Inch");
}

// The searched text is matched as it stands: its "%", "_" and "\\" are no
// wildcards; only the prefix match is.
TEST_F(DBControlTest, LikeSearchTakesWildcardCharactersLiterally) {
  CString error;
  // SQL strings have no backslash escapes, so after the C++ escapes are resolved the two names
  // hold one and two backslashes.
  ASSERT_EQ(m_db.RunQueryDirect("create table Users (Name TEXT);"
                                "insert into Users values ('X_USER'), ('XAUSER'), ('50%OFF'), ('50 OFF'),"
                                " ('A\\B'), ('A\\\\B'), ('x_user2');",
                                error, 1),
            0)
      << error.GetString();
  // Each value would find more if taken as a pattern: "X_US" would also match XAUSER, and "%"
  // would match every name. One backslash finds both names with backslashes, two find just the
  // second.
  const struct {
    const char* value;
    std::vector<std::string> names;
  } cases[] = {
      {"X_US", {"X_USER", "x_user2"}},  // LIKE ignores the case of ASCII letters
      {"XA", {"XAUSER"}},
      {"50%", {"50%OFF"}},
      {"A\\", {"A\\B", "A\\\\B"}},
      {"A\\\\", {"A\\\\B"}},
      {"%", {}},
      {"_", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(m_db.FindDBData("Users", "Name", c.value, 0, "", 1), 0) << c.value;
    EXPECT_EQ(Column(m_db, 0), c.names) << c.value;
  }
}

// Another connection's schema change makes the first step of a statement
// prepared on the stale schema fail; the query runs again, once, cleanly.
TEST_F(DBControlTest, QueryAfterAnotherConnectionChangedTheSchemaRunsAgain) {
  // Makes sure m_db has used the old schema before the other connection changes it.
  ASSERT_EQ(m_db.FindDBData("Pipe", "Size_Inch", "10", 0, "", 1), 0);
  CDBControl other;
  ASSERT_EQ(other.OpenDBFile(qz::FromOsPath(m_osFile).c_str()), 0);
  CString error;
  ASSERT_EQ(other.RunQueryDirect("create table Manhole (Name TEXT)", error, 1), 0);
  ASSERT_EQ(m_db.FindDBData("Pipe", "Size_Inch", "10", 0, "", 1), 0);
  // Each size appears once, so the second run leaves no duplicate rows behind.
  EXPECT_EQ(Column(m_db, 1), (std::vector<std::string>{"10", "100", "10A"}));
}

TEST_F(DBControlTest, ModifyDataSetsTheColumnsOfTheLastQuery) {
  // This query supplies the five column names that ModifyData pairs with its values by position.
  ASSERT_EQ(m_db.FindDBData("Ditch", "Name", "D1", 0, "", 0), 0);
  CStringArray values;
  // The key selects the row and the values replace every column, including Id, which goes from 1
  // to 7. The FLOAT columns turn the text "950" into 950.0.
  EXPECT_EQ(m_db.ModifyData("Ditch", "Name", "D1", Fill(values, {"7", "D1", "950", "750", "160"})), 0);
  EXPECT_EQ(Sqlite3("select * from Ditch order by Id"), "2|D2|1200.0|900.0|200.0\n7|D1|950.0|750.0|160.0\n");

  // Three values for five columns: the call still returns 0 and writes nothing, so the message box
  // is the sign of the mismatch.
  EXPECT_EQ(m_db.ModifyData("Ditch", "Name", "D1", Fill(values, {"D1", "1", "2"})), 0);
  ASSERT_EQ(m_boxes.Shown().size(), 1u);
  EXPECT_EQ(m_boxes.Texts()[0], "데이타 개수가 틀림 !");
  EXPECT_EQ(m_boxes.Shown()[0].type, MB_ICONERROR);
  EXPECT_EQ(Sqlite3("select count(*) from Ditch where Width = 950"), "1\n");

  EXPECT_STREQ(m_db.GetDataOnFindDB("Ditch", "Name", "D2", "Width", 0, ""), "1200.0");
  // A missing row and an unknown column both give an empty string, so the result does not tell the
  // two apart.
  EXPECT_STREQ(m_db.GetDataOnFindDB("Ditch", "Name", "D9", "Width", 0, ""), "");
  EXPECT_STREQ(m_db.GetDataOnFindDB("Ditch", "Name", "D2", "NoSuchColumn", 0, ""), "");
}

// A bound query of the ditch look-up's shape, into another store.
TEST_F(DBControlTest, BoundDirectQueryFillsTheTargetOnlyWhenRowsCome) {
  // Never opened: a CDBControl can serve purely as a row store for another object's query.
  CDBControl store;
  CStringArray sizes;
  // The values are bound as text, and SQLite converts them for comparison with the FLOAT columns,
  // so "1200" matches 1200.0. Table names ignore case, so DITCH finds Ditch.
  const CString sql = "select * from DITCH where Width = ? and Height = ? and Thickness = ?";
  ASSERT_EQ(m_db.RunQueryDirectEx(sql, Fill(sizes, {"1200", "900", "200"}), &store), 0);
  ASSERT_EQ(store.GetRowCount(), 1);
  EXPECT_STREQ(store.GetStringData(0, 1), "D2");

  ASSERT_EQ(m_db.RunQueryDirectEx(sql, Fill(sizes, {"1200", "900", "999"}), &store), 0);
  EXPECT_EQ(store.GetRowCount(), 1);  // no row: the target is left as it was
  EXPECT_STREQ(store.GetStringData(0, 1), "D2");

  // The fourth value has no placeholder to go to, and SQLite's range error comes back as the
  // return code.
  EXPECT_EQ(m_db.RunQueryDirectEx(sql, Fill(sizes, {"1", "2", "3", "4"}), &store), 25);  // SQLITE_RANGE
  // A null target and, below, a closed database are both reported by the return code 1, without a
  // message box.
  EXPECT_EQ(m_db.RunQueryDirectEx("select * from Ditch", nullptr, 0), 1);
  CDBControl closed;
  EXPECT_EQ(closed.RunQueryDirectEx("select * from Ditch", &store, 0), 1);
  EXPECT_TRUE(m_boxes.Texts().empty());
}

TEST_F(DBControlTest, TypeCodesFollowTheDeclaredTypesByteForByte) {
  CStringArray defs;
  // This overload takes complete column definitions; the one below takes bare names and a type
  // code for each.
  ASSERT_EQ(m_db.CreateDBTable("Raw", Fill(defs, {"a integer", "b INTEGER", "c FLOAT", "d float", "e BLOB", "f"})), 0);
  CStringArray names;
  CWordArray types;
  // The codes come out as 4 BLOB, 1 INTEGER, 2 FLOAT, 3 TEXT and 0 INTEGER PRIMARY KEY; 9 leaves
  // the column without a type. They do not all survive reading back: the key column returns as 1
  // and the untyped one as 3.
  types.Add(4);
  types.Add(1);
  types.Add(2);
  types.Add(3);
  types.Add(0);
  types.Add(9);
  ASSERT_EQ(m_db.CreateDBTable("Coded", Fill(names, {"k", "n", "x", "s", "b", "u"}), types), 0);
  EXPECT_EQ(Sqlite3("select sql from sqlite_master where name = 'Coded'"),
            "CREATE TABLE [Coded]([k] BLOB, [n] INTEGER, [x] FLOAT, [s] TEXT, [b] INTEGER PRIMARY KEY, [u])\n");
  CString error;
  ASSERT_EQ(m_db.RunQueryDirect("insert into Raw values (1,2,3,4,5,6); insert into Coded values (1,2,3,4,5,6)", error, 1), 0);

  const struct {
    const char* table;
    std::vector<WORD> codes;
  } cases[] = {
      // SQLite (3.37 on) reports the standard type names INTEGER, TEXT and
      // BLOB in upper case however they were declared; "float" is no such name
      // and is compared as written.
      {"Raw", {1, 1, 2, 3, 4, 3}},
      {"Coded", {4, 1, 2, 3, 1, 3}},
  };
  for (const auto& c : cases) {
    CStringArray gotNames;
    CWordArray gotTypes;
    // The array is a static member shared by all CDBControl objects, and here it is also passed as
    // the output argument.
    CDBControl::m_szFieldNameArray.RemoveAll();
    ASSERT_EQ(m_db.GetFieldNameAndType(c.table, CDBControl::m_szFieldNameArray, gotTypes), 0);
    std::vector<WORD> got(gotTypes.GetData(), gotTypes.GetData() + gotTypes.GetSize());
    EXPECT_EQ(got, c.codes) << c.table;
  }
  // Columns count from 0, so 6 is one past the last of the six.
  EXPECT_EQ(m_db.GetFiledType("Coded", 6), -1);
  EXPECT_EQ(m_db.GetFiledType("NoSuchTable", 0), -1);

  CStringArray tables;
  // GetTableName adds to the array instead of replacing it: "kept" stays at index 0, followed by
  // Coded, Ditch, Pipe and Raw.
  tables.Add("kept");
  m_db.GetTableName(tables);
  EXPECT_EQ(tables.GetSize(), 5);
  EXPECT_STREQ(tables[1], "Coded");
  EXPECT_STREQ(tables[4], "Raw");
  EXPECT_EQ(m_db.GetCountData("Pipe"), 5);
  EXPECT_EQ(m_db.DeleteTable("Raw"), 0);
  // A missing table counts as 0, like an empty one, but also shows SQLite's message. The failed
  // GetFiledType calls above showed none, hence one box in total.
  EXPECT_EQ(m_db.GetCountData("Raw"), 0);
  ASSERT_EQ(m_boxes.Texts().size(), 1u);
  EXPECT_EQ(m_boxes.Texts()[0], "no such table: Raw");
}

TEST_F(DBControlTest, NamesAndValuesWithQuotesRoundTrip) {
  const CString table = "Pipe's \"list\"";
  CStringArray names;
  CWordArray types;
  types.Add(3);
  types.Add(1);
  types.Add(3);
  ASSERT_EQ(m_db.CreateDBTable(table, Fill(names, {"it's", "a\"b", "규격"}), types), 0);
  CStringArray values;
  // Pasted into a statement unescaped, this text would end its string and drop Pipe. The table
  // list further down shows that Pipe is still there.
  const char* const tricky = "O'Neil \"x\"); drop table Pipe; --";
  ASSERT_EQ(m_db.InsertDBData(table, Fill(values, {tricky, "42", "강관 '1'"})), 0);
  // This overload takes a printf-style format that is itself the SQL value list, so the quotes
  // around text belong to the format.
  ASSERT_EQ(m_db.InsertDBData(table, "'%s', %d, '%s'", "plain", 7, std::string(5000, 'x').c_str()), 0);

  ASSERT_EQ(m_db.FindDBData(table, "it's", tricky, 0, "", 0), 0);
  ASSERT_EQ(m_db.GetRowCount(), 1);
  EXPECT_STREQ(m_db.GetStringData(0, 0), tricky);
  EXPECT_STREQ(m_db.GetStringData(0, 1), "42");
  EXPECT_STREQ(m_db.GetStringData(0, 2), "강관 '1'");  // code page 949 bytes, as stored
  EXPECT_STREQ(m_db.m_szFieldNameArray[2], "규격");
  EXPECT_EQ(m_db.GetFiledType(table, 1), 1);
  ASSERT_EQ(m_db.FindDBData(table, "a\"b", "7", 0, "", 0), 0);
  EXPECT_EQ(m_db.GetStringData(0, 2).GetLength(), 5000);  // no 2048-byte limit
  EXPECT_EQ(Sqlite3("select name from sqlite_master where type = 'table' order by name"),
            "Ditch\nPipe\nPipe's \"list\"\n");
  EXPECT_EQ(m_db.GetCountData(table), 2);
  EXPECT_EQ(m_db.DeleteDBData(table, "it's", tricky), 0);
  EXPECT_EQ(m_db.GetCountData(table), 1);
  EXPECT_TRUE(m_boxes.Texts().empty());
}

TEST_F(DBControlTest, NamesHoldingAClosingBracketAreRefused) {
  // Names are written between square brackets, so a "]" inside one would end it early and the rest
  // would run as SQL.
  const CString bad = "Pipe]; drop table Ditch; --";
  EXPECT_NE(m_db.FindDBData(bad, "Size_Inch", "1", 0, "", 1), 0);
  EXPECT_NE(m_db.FindDBData("Pipe", "Size_Inch", "1", 1, bad, 1), 0);
  EXPECT_NE(m_db.GetDBDataAll(&m_db, bad, 0, ""), 0);
  EXPECT_EQ(m_db.GetFiledType(bad, 0), -1);
  EXPECT_NE(m_db.DeleteTable(bad), 0);
  // The refusal looks like an empty table here, since this call returns a count and not an error
  // code.
  EXPECT_EQ(m_db.GetCountData(bad), 0);
  CStringArray values;
  EXPECT_NE(m_db.InsertDBData(bad, Fill(values, {"1"})), 0);
  EXPECT_NE(m_db.DeleteDBData("Ditch", bad, "1"), 0);
  EXPECT_EQ(Sqlite3("select count(*) from Ditch"), "2\n");
  ASSERT_EQ(m_boxes.Texts().size(), 4u);  // the runners that show SQLite's messages show the refusal
  EXPECT_EQ(m_boxes.Texts()[0], "Object name holds ']'.");
}

TEST_F(DBControlTest, GridReceivesTheCellsWithHeaderAndEmptyRow) {
  CGridCtrl grid;
  // Start row -1 puts the field names in row 0 as a fixed header. The first flag adds the empty
  // last row. Sorting by Width is numeric: 900 comes before 1200, which as text would be reversed.
  m_db.SinkWithXwGrid(&grid, "Ditch", -1, 0, TRUE, TRUE, 1, "Width");
  ASSERT_EQ(grid.GetRowCount(), 4);  // header, two rows, the empty row
  ASSERT_EQ(grid.GetColumnCount(), 5);
  EXPECT_EQ(grid.GetFixedRowCount(), 1);
  const char* const expected[4][5] = {{"Id", "Name", "Width", "Height", "Thickness"},
                                      {"1", "D1", "900.0", "700.0", "150.0"},
                                      {"2", "D2", "1200.0", "900.0", "200.0"},
                                      {"", "", "", "", ""}};
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 5; ++c) EXPECT_STREQ(grid.GetItemText(r, c), expected[r][c]) << r << "," << c;
  }
  std::vector<WORD> types(m_db.m_nFiledTypeArray.GetData(), m_db.m_nFiledTypeArray.GetData() + 5);
  EXPECT_EQ(types, (std::vector<WORD>{1, 3, 2, 2, 2}));

  // Cells that already hold the text are not written again.
  grid.ClearModified();
  // Order 2 reverses the rows, so the data cells change while the header text stays the same.
  // Without the empty row the grid shrinks to three rows.
  m_db.SinkWithXwGrid(&grid, "Ditch", -1, 0, FALSE, TRUE, 2, "Width");
  EXPECT_FALSE(grid.IsItemModified(0, 0));
  EXPECT_TRUE(grid.IsItemModified(1, 1));  // D2 comes first now
  EXPECT_EQ(grid.GetRowCount(), 3);

  CGridCtrl shifted;
  // Start row 1 and start column 2 move the data: Size_Inch, column 1 of the first record, lands
  // in cell (1, 3). Five records below one free row make six rows.
  m_db.SinkWithXwGrid(&shifted, "Pipe", 1, 2, FALSE, TRUE, 0, "");
  EXPECT_EQ(shifted.GetRowCount(), 6);
  EXPECT_EQ(shifted.GetColumnCount(), 5);
  EXPECT_EQ(shifted.GetFixedRowCount(), 0);
  EXPECT_STREQ(shifted.GetItemText(1, 3), "110");
  EXPECT_STREQ(shifted.GetItemText(0, 0), "");
}

TEST_F(DBControlTest, CacheRowsAndColumns) {
  CDBControl cache;
  // An empty store has no row 0 to insert before. Index -1 appends instead, returns the new row's
  // index and also creates the first column.
  EXPECT_EQ(cache.InsertRow(0), -1);
  EXPECT_EQ(cache.InsertRow(-1), 0);
  EXPECT_EQ(cache.GetColumnCount(), 1);
  cache.SetStringData(0, 0, "a");
  // Inserting at an existing index pushes that row down, so "a" moves from row 0 to row 1.
  EXPECT_EQ(cache.InsertRow(0), 0);
  EXPECT_STREQ(cache.GetStringData(1, 0), "a");
  cache.SetColumnCount(3);
  cache.SetRowCount(4);
  // With four rows and three columns, (3, 2) is the last valid cell. Outside the range GetStringDB
  // returns null, and SetStringData changes nothing.
  EXPECT_NE(cache.GetStringDB(3, 2), nullptr);
  EXPECT_EQ(cache.GetStringDB(4, 0), nullptr);
  EXPECT_EQ(cache.GetStringDB(0, -1), nullptr);
  cache.SetStringData(9, 9, "ignored");
  // Narrowing and widening again keeps column 0; the regained column reads as empty.
  cache.SetColumnCount(1);
  cache.SetColumnCount(2);
  EXPECT_STREQ(cache.GetStringData(1, 0), "a");
  EXPECT_STREQ(cache.GetStringData(1, 1), "");
  // The return value is a success flag, not the number of rows removed, which is four here. The
  // columns go too.
  EXPECT_EQ(cache.DeleteAllItems(), 1);
  EXPECT_EQ(cache.GetRowCount(), 0);
  EXPECT_EQ(cache.GetColumnCount(), 0);
}

TEST_F(DBControlTest, FailedOpenShowsThePathAndQueriesThenFail) {
  CDBControl db;
  // SQLite creates a missing file but not missing folders, so this open must fail.
  const CString path = qz::FromOsPath(m_dir + "/no/such/folder/x.qdb").c_str();
  EXPECT_NE(db.OpenDBFile(path), 0);
  EXPECT_FALSE(db.IsOpenDB());
  ASSERT_EQ(m_boxes.Texts().size(), 1u);
  EXPECT_EQ(m_boxes.Texts()[0], std::string(path) + " 파일 열기 실패 !");
  EXPECT_EQ(db.FindDBData("Pipe", "Id", "1", 0, "", 0), 21);  // SQLITE_MISUSE
  // An empty path returns 0 although nothing is open, so callers need IsOpenDB to know whether
  // they have a database.
  EXPECT_EQ(db.OpenDBFile(""), 0);  // no dialog here: a cancelled one
  EXPECT_FALSE(db.IsOpenDB());
}

TEST_F(DBControlTest, WorkbookCheckOpensTheFileAndLooksForTheSheet) {
  ASSERT_TRUE(qztest::WriteWorkbook(m_dir + "/sizes.xlsx", {"Pipe", "Ditch"}));
  {
    // The file begins with the letters of a ZIP signature but has no archive behind them. It is
    // closed before the check so that its bytes are on disk.
    std::FILE* f = std::fopen((m_dir + "/broken.xlsx").c_str(), "wb");
    std::fputs("PK not really", f);
    std::fclose(f);
  }
  const CString book = qz::FromOsPath(m_dir + "/sizes.xlsx").c_str();
  EXPECT_TRUE(m_db.SetDBSinkWithExcel(book, "Ditch"));
  // A readable workbook without the sheet fails silently; the message box is for files that can't
  // be opened, whether missing or damaged.
  EXPECT_FALSE(m_db.SetDBSinkWithExcel(book, "Manhole"));
  EXPECT_TRUE(m_boxes.Texts().empty());
  EXPECT_FALSE(m_db.SetDBSinkWithExcel(qz::FromOsPath(m_dir + "/missing.xlsx").c_str(), "Pipe"));
  EXPECT_FALSE(m_db.SetDBSinkWithExcel(qz::FromOsPath(m_dir + "/broken.xlsx").c_str(), "Pipe"));
  EXPECT_EQ(m_boxes.Texts(),
            (std::vector<std::string>{"DB용 엑셀파일 열기에 실패하였습니다.", "DB용 엑셀파일 열기에 실패하였습니다."}));
}

}  // namespace
