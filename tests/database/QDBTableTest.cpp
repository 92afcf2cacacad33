/*
 * Checks how a record table lays out its columns, adapts older files and reads records into the
 * registered variables. LoadDB opens the file and, when asked to create, starts the table afresh;
 * the first Query compares the layout with the items and rebuilds the table if an item has no
 * column. Query and the Move calls then fill the slots of CTestTable, and the tests read those
 * slots next to position, row id and end state. Files are prepared and inspected through the
 * Sqlite3 helper, outside the table under test.
 */
#include "database/QDBTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "QDBFixture.h"
#include "QDBTableFixture.h"

namespace {

using qztest::CatchQDB;
using qztest::CTestTable;
using qztest::ItemList;
using qztest::MessageOf;
using qztest::Sqlite3;

// Adds two readers that take a bare file name in the test folder. Schema gives the stored CREATE
// TABLE text, spaces included; Columns gives just the names, in table order and joined by commas.
class QDBTableTest : public qztest::QDBFolderTest {
 protected:
  std::string Schema(const char* file) { return Sqlite3(OsPath(file), "SELECT sql FROM sqlite_master WHERE name='T';"); }
  std::string Columns(const char* file) {
    return Sqlite3(OsPath(file), "SELECT group_concat(name) FROM pragma_table_info('T');");
  }
};

// The column order comes from walking the item map, so it depends on the names and, within a
// bucket, on the order of registration. Swapping two registrations can therefore change the layout
// of new files.
TEST_F(QDBTableTest, CreateTableWritesTheColumnsInItemMapOrder) {
  struct Case {
    ItemList items;
    const char* schema;
  };
  // ID and FLAG share a bucket: the one registered later comes first.
  const Case cases[] = {
      {{{"ID", QDBITEM_INT}, {"NAME", QDBITEM_STRING}, {"FLAG", QDBITEM_BOOL}},
       "CREATE TABLE [T] (  FLAG INTEGER, ID INTEGER, NAME TEXT)"},
      {{{"FLAG", QDBITEM_BOOL}, {"ID", QDBITEM_INT}, {"NAME", QDBITEM_STRING}},
       "CREATE TABLE [T] (  ID INTEGER, FLAG INTEGER, NAME TEXT)"},
      {qztest::PartItems(),
       "CREATE TABLE [T] (  TINY INTEGER, OBJ BLOB, WIDTH REAL, SMALL INTEGER, RATIO REAL, COUNT INTEGER,"
       " FLAG INTEGER, ID INTEGER, BIG INTEGER, NAME TEXT, BLOB BLOB)"},
      // "Id" replaces "id" where it stands.
      {{{"id", QDBITEM_INT}, {"NAME", QDBITEM_STRING}, {"Id", QDBITEM_DOUBLE}},
       "CREATE TABLE [T] (  ID REAL, NAME TEXT)"},
  };
  // Numbers the files, so that each case creates its table in a file of its own.
  int n = 0;
  for (const Case& c : cases) {
    std::string file = "layout" + std::to_string(n++) + ".qdb";
    CTestTable table(c.items);
    ASSERT_TRUE(table.LoadDB(Path(file.c_str()), true));
    EXPECT_EQ(Schema(file.c_str()), c.schema);
  }

  // Registering "Id" over "id" leaves two items but still uses up a number: "id" took 0, NAME 1
  // and "Id" 2. An item index can thus equal or exceed the item count, so it doesn't suit a loop
  // up to that count.
  CTestTable twice({{"id", QDBITEM_INT}, {"NAME", QDBITEM_STRING}, {"Id", QDBITEM_DOUBLE}});
  ASSERT_TRUE(twice.LoadDB(":memory:", true));
  EXPECT_EQ(twice.GetItemCount(), 2);
  EXPECT_EQ(twice.GetItemIndex("id"), 2);
  EXPECT_EQ(twice.GetItemType("id"), QDBITEM_DOUBLE);
}

TEST_F(QDBTableTest, LoadDBWithCreateStartsTheTableAgain) {
  std::string os = OsPath("again.qdb");
  // T has neither the items' columns nor their data, while U is a bystander that must survive the
  // fresh start.
  ASSERT_EQ(Sqlite3(os, "CREATE TABLE T(OLD); INSERT INTO T VALUES(1); CREATE TABLE U(a); INSERT INTO U VALUES(2);"), "");
  CTestTable table(qztest::SmallItems());
  // Without the create flag a missing file is a plain false, and the next check makes sure no
  // empty file was left behind.
  EXPECT_FALSE(table.LoadDB(Path("missing.qdb"), false));
  EXPECT_FALSE(Exists(OsPath("missing.qdb")));
  ASSERT_TRUE(table.LoadDB(Path("again.qdb"), true));
  EXPECT_EQ(Columns("again.qdb"), "FLAG,ID,NAME");
  // Two statements give two lines: T is empty, U still holds its 2.
  EXPECT_EQ(Sqlite3(os, "SELECT COUNT(*) FROM T; SELECT a FROM U;"), "0\n2");
  // A new file is made with auto vacuum on (an existing one keeps its mode).
  CTestTable fresh(qztest::SmallItems());
  ASSERT_TRUE(fresh.LoadDB(Path("fresh.qdb"), true));
  EXPECT_EQ(Sqlite3(OsPath("fresh.qdb"), "PRAGMA auto_vacuum;"), "1");

  // With no items there are no columns to create, so LoadDB throws instead of returning false.
  CTestTable none(ItemList{});
  auto e = CatchQDB([&] { none.LoadDB(Path("none.qdb"), true); });
  ASSERT_TRUE(e);
  EXPECT_EQ(MessageOf(*e), "DATA ITEM is not registered. (0 items)");
}

TEST_F(QDBTableTest, QueryMigratesAnOlderLayoutKeepingSharedColumns) {
  struct Case {
    // SQL that builds the file as it was before the table met it.
    const char* existing;
    ItemList items;
    const char* columns;  // after the first Query
  };
  // Lacks FLAG and has OLD, which no item names. The rebuild adds FLAG as NULL, drops OLD and
  // carries ID and NAME over by name, although their places change.
  const char* older = "CREATE TABLE T(NAME TEXT, ID INTEGER, OLD TEXT); INSERT INTO T VALUES('a', 1, 'x'), ('b', 2, 'y');";
  // Has a column for each item and one more, so there is nothing to migrate and even the order
  // stays.
  const char* superset =
      "CREATE TABLE T(EXTRA TEXT, NAME TEXT, ID INTEGER, FLAG INTEGER);"
      " INSERT INTO T VALUES('x', 'a', 1, NULL), ('y', 'b', 2, NULL);";
  // Column names of a foreign file that only stand between brackets.
  const char* oddNames =
      "CREATE TABLE T(NAME TEXT, [ORDER] TEXT, ID INTEGER, [OLD-NOTE] TEXT);"
      " INSERT INTO T VALUES('a', 'o', 1, 'x'), ('b', 'p', 2, 'y');";
  // The first and third cases differ just in registration order, which swaps FLAG and ID in the
  // rebuilt table because they share a bucket.
  const Case cases[] = {
      {older, {{"ID", QDBITEM_INT}, {"NAME", QDBITEM_STRING}, {"FLAG", QDBITEM_INT}}, "FLAG,ID,NAME"},
      {oddNames, qztest::SmallItems(), "FLAG,ID,NAME"},
      {older, {{"FLAG", QDBITEM_INT}, {"ID", QDBITEM_INT}, {"NAME", QDBITEM_STRING}}, "ID,FLAG,NAME"},
      // Every item has its column: the table is left as it is.
      {superset, qztest::SmallItems(), "EXTRA,NAME,ID,FLAG"},
  };
  int n = 0;
  for (const Case& c : cases) {
    std::string file = "old" + std::to_string(n++) + ".qdb";
    SCOPED_TRACE(file);
    ASSERT_EQ(Sqlite3(OsPath(file.c_str()), c.existing), "");
    CTestTable table(c.items);
    // Opened without the create flag, which would empty the table; the layout is looked at later,
    // by Query.
    ASSERT_TRUE(table.LoadDB(Path(file.c_str()), false));
    table.SetSortQuery("ID");
    ASSERT_TRUE(table.Query());
    EXPECT_EQ(Columns(file.c_str()), c.columns);
    // The same rows are expected from all cases: values kept, FLAG NULL whether the column was
    // added or already there.
    EXPECT_EQ(Sqlite3(OsPath(file.c_str()), "SELECT ID, NAME, quote(FLAG) FROM T ORDER BY ID;"), "1|a|NULL\n2|b|NULL");
    EXPECT_EQ(table["ID"].i, 1);
    EXPECT_EQ(table["NAME"].text, "a");
    // Columns are the commas plus one: "FLAG,ID,NAME" has two, so three fields. The count must
    // reflect the table after the migration.
    EXPECT_EQ(table.GetFieldCount(), static_cast<int>(std::count(c.columns, c.columns + strlen(c.columns), ',')) + 1);
    // The second Query confirms the new layout and reads through the new column indexes.
    ASSERT_TRUE(table.Query());
    ASSERT_TRUE(table.MoveNext());
    EXPECT_EQ(table["ID"].i, 2);
    EXPECT_EQ(table["NAME"].text, "b");
  }
}

TEST_F(QDBTableTest, MigrationWithoutASharedColumnRollsBack) {
  std::string os = OsPath("alien.qdb");
  // OLD matches no item, so a rebuild would have no value to carry over and would lose the row.
  ASSERT_EQ(Sqlite3(os, "CREATE TABLE T(OLD TEXT); INSERT INTO T VALUES('x');"), "");
  CTestTable table(qztest::SmallItems());
  ASSERT_TRUE(table.LoadDB(Path("alien.qdb"), false));
  // The failure reaches the caller as false, and the old table is back with its column.
  EXPECT_FALSE(table.Query());
  EXPECT_EQ(Columns("alien.qdb"), "OLD");
  // No transaction is left open on our side: another writer gets in.
  EXPECT_EQ(Sqlite3(os, "INSERT INTO T VALUES('y'); SELECT group_concat(OLD) FROM T;"), "x,y");
}

TEST_F(QDBTableTest, ReadsStoredValuesIntoTheVariablesTypes) {
  CTestTable table(qztest::PartItems());
  ASSERT_TRUE(table.LoadDB(Path("typed.qdb"), true));
  // The first row holds values wider than their variables, the second mostly NULLs. The literals
  // are u8 because they go straight into the file, past the table's own text conversion.
  ASSERT_EQ(Sqlite3(OsPath("typed.qdb"),
                    u8"INSERT INTO T(ID, NAME, FLAG, TINY, SMALL, COUNT, BIG, RATIO, WIDTH, OBJ, BLOB) VALUES"
                    u8"(1, '도면', 5, 300, 70000, 4294967297, 1099511627776, 0.1, 2.5, NULL, x'00FF10'),"
                    u8"(2, NULL, 0, -129, NULL, -1, NULL, NULL, NULL, NULL, NULL);"),
            "");
  // Set before the query: OBJ is NULL in both rows, so 9 must still be there at the end.
  table["OBJ"].shape.nCorners = 9;
  table.SetSortQuery("ID");
  ASSERT_TRUE(table.Query());
  EXPECT_EQ(table["NAME"].text, "도면");
  // The stored 5 isn't 1, yet it reads as true: a value other than zero sets a bool.
  EXPECT_TRUE(table["FLAG"].b);
  EXPECT_EQ(table["TINY"].c, 44);      // low 8 bits of 300
  EXPECT_EQ(table["SMALL"].s, 4464);   // low 16 bits of 70000
  EXPECT_EQ(table["COUNT"].l, 1);      // low 32 bits of 2^32 + 1
  EXPECT_EQ(table["BIG"].n, 1099511627776LL);
  // The column holds the double 0.1; narrowing it on reading gives the same float as the literal
  // 0.1f.
  EXPECT_EQ(table["RATIO"].f, 0.1f);
  EXPECT_EQ(table["WIDTH"].d, 2.5);
  ASSERT_EQ(table["BLOB"].blob.GetSize(), 3u);
  EXPECT_EQ(table["BLOB"].blob.GetData()[1], 0xFF);

  ASSERT_TRUE(table.MoveNext());
  EXPECT_EQ(table["ID"].i, 2);
  // The variables still held the first row's values, so the empty text, the zeros and the empty
  // blob show that a NULL clears a variable and doesn't leave the last record's value in it.
  EXPECT_EQ(table["NAME"].text, "");
  EXPECT_FALSE(table["FLAG"].b);
  EXPECT_EQ(table["TINY"].c, 127);  // low 8 bits of -129
  EXPECT_EQ(table["SMALL"].s, 0);
  EXPECT_EQ(table["COUNT"].l, -1);
  EXPECT_EQ(table["WIDTH"].d, 0.0);
  EXPECT_EQ(table["BLOB"].blob.GetSize(), 0u);
  // NULL object columns load nothing, and clearing leaves objects alone.
  EXPECT_EQ(table["OBJ"].shape.nCorners, 9);
}

// Global because the callback is a plain function pointer; the test resets it before the Query it
// measures.
int g_nNotified = 0;
// Kind 1 adds 1 and another kind adds 100, so a total of 1 proves a single notification of the
// right kind. One query and one stray kind would give 101.
void CountQuery(int kind) { g_nNotified += kind == 1 ? 1 : 100; }

TEST_F(QDBTableTest, MovesReadTheRecordTheyName) {
  std::string os = OsPath("moves.qdb");
  CTestTable table(qztest::SmallItems());
  ASSERT_TRUE(table.LoadDB(Path("moves.qdb"), true));
  // Row ids follow the insertion order, not the sort order.
  ASSERT_EQ(Sqlite3(os, "INSERT INTO T(ID, NAME) VALUES (20,'b'), (40,'d'), (10,'a'), (99,'z'), (30,'c');"), "");
  // Leaves out ID 99. Sorted, the IDs 10, 20, 30, 40 have the row ids 3, 1, 5, 2, so a mix-up of
  // position and row id is seen at once.
  table.SetFilterQuery("ID < 50");
  table.SetSortQuery("ID");
  table.SetNotify(&CountQuery);
  g_nNotified = 0;
  ASSERT_TRUE(table.Query());
  EXPECT_EQ(g_nNotified, 1);
  EXPECT_EQ(table.GetQueryRecordCount(), 4);
  EXPECT_EQ(table.GetCurRecordRowID(), 3);
  EXPECT_EQ(table.GetFieldValueText("NAME"), "a");

  // One move and the state expected after it: the answer, the position counted from 1, the ID in
  // the variable and the end flag.
  struct Step {
    const char* what;
    bool result;
    UINT pos;
    int id;
    bool eof;
  };
  // The steps form one walk, each starting where the last one stopped, so their order matters.
  // MoveNext on the last record still answers true and sets the end flag; the next one answers
  // false. MovePrev from there goes to 3, and on the first record it stays at 1. Move(0) counts as
  // the first record. Move(9) fails and sets position 4, yet the variable keeps the 10 read
  // before.
  const Step steps[] = {
      {"first", true, 1, 10, false}, {"next", true, 2, 20, false},  {"next", true, 3, 30, false},
      {"prev", true, 2, 20, false},  {"last", true, 4, 40, false},  {"next", true, 4, 40, true},
      {"next", false, 4, 40, true},  {"prev", true, 3, 30, false},  {"first", true, 1, 10, false},
      {"prev", true, 1, 10, false},  {"move3", true, 3, 30, false}, {"move0", true, 1, 10, false},
      {"move9", false, 4, 10, true},
  };
  // The last branch of the chain is Move(9), so a step with a misspelled name would run that move.
  for (const Step& s : steps) {
    std::string what = s.what;
    bool result = what == "first" ? table.MoveFirst()
                  : what == "last"  ? table.MoveLast()
                  : what == "next"  ? table.MoveNext()
                  : what == "prev"  ? table.MovePrev()
                  : what == "move3" ? table.Move(3)
                  : what == "move0" ? table.Move(0)
                                    : table.Move(9);
    SCOPED_TRACE(what);
    EXPECT_EQ(result, s.result);
    EXPECT_EQ(table.GetCurRecordPos(), s.pos);
    EXPECT_EQ(table["ID"].i, s.id);
    EXPECT_EQ(table.IsEOF(), s.eof);
  }
  EXPECT_EQ(table.GetCurRecordRowID(), 2);  // position 4: ID 40, the second row inserted
}

TEST_F(QDBTableTest, QueryWithoutMatchesLeavesTheVariables) {
  CTestTable table(qztest::SmallItems());
  ASSERT_TRUE(table.LoadDB(Path("none.qdb"), true));
  ASSERT_EQ(Sqlite3(OsPath("none.qdb"), "INSERT INTO T(ID, NAME) VALUES (1, 'a');"), "");
  ASSERT_TRUE(table.Query());
  // A mark that is in no record: it would be overwritten if the empty query read or cleared the
  // variables.
  table["ID"].i = 77;
  table.SetFilterQuery("ID > 5");
  EXPECT_FALSE(table.Query());
  EXPECT_EQ(table["ID"].i, 77);
  EXPECT_EQ(table.GetQueryRecordCount(), 0);
  EXPECT_EQ(table.GetCurRecordRowID(), -1);
  // With no record in the result there is nothing to move to or edit, and both calls say so with
  // false.
  EXPECT_FALSE(table.MoveFirst());
  EXPECT_FALSE(table.SetEdit());
}

TEST_F(QDBTableTest, QueryTextsAndLookups) {
  CTestTable table(qztest::SmallItems());
  // Before LoadDB even the registered items aren't reported: the text is empty, the type 0 and the
  // index -1.
  EXPECT_EQ(table.GetQuery(false, true, true), "");
  EXPECT_EQ(table.GetItemType("ID"), 0);  // nothing answers while closed
  EXPECT_EQ(table.GetItemIndex("ID"), -1);
  ASSERT_TRUE(table.LoadDB(Path("look.qdb"), true));
  table.SetFilterQuery("ID > 1");
  table.SetSortQuery("NAME DESC");
  // The three flags ask for row ids instead of all columns, for the filter, and for the sort
  // order. The second call drops the WHERE but keeps the ORDER BY.
  EXPECT_EQ(table.GetQuery(true, true, true), " SELECT ROWID AS ROWID FROM [T]  WHERE ID > 1 ORDER BY NAME DESC");
  EXPECT_EQ(table.GetQuery(false, false, true), " SELECT * FROM [T]  ORDER BY NAME DESC");
  EXPECT_EQ(table.GetItemType("name"), QDBITEM_STRING);
  // Item index and field index count different things. FLAG was registered third, so its item
  // index is 2, while its column comes first; NAME is item 1 but column 2. Both lookups ignore
  // letter case.
  EXPECT_EQ(table.GetItemIndex("flag"), 2);
  EXPECT_EQ(table.GetFieldIndex("id"), 1);
  EXPECT_EQ(table.GetFieldName(2), "NAME");

  ASSERT_EQ(Sqlite3(OsPath("look.qdb"), "INSERT INTO T(ID, NAME) VALUES (1, 'a'), (2, 'b');"), "");
  EXPECT_TRUE(table.Find("NAME = 'b'"));
  EXPECT_FALSE(table.Find("NAME = 'c'"));
  // An empty condition finds nothing, even though the table has records.
  EXPECT_FALSE(table.Find(""));

  // Condition texts in the program's code page meet the UTF-8 the file holds.
  ASSERT_EQ(Sqlite3(OsPath("look.qdb"), u8"INSERT INTO T(ID, NAME) VALUES (3, '도면');"), "");
  EXPECT_TRUE(table.Find("NAME = '도면'"));
  // Replaces the earlier "ID > 1" filter instead of adding to it.
  table.SetFilterQuery("NAME = '도면'");
  ASSERT_TRUE(table.Query());
  EXPECT_EQ(table.GetQueryRecordCount(), 1);
  EXPECT_EQ(table["ID"].i, 3);
  EXPECT_EQ(table["NAME"].text, "도면");

  QDBITEM_MAP items;
  table.GetItemMap(items);
  QDBITEM item;
  ASSERT_TRUE(items.Lookup("NAME", item));
  // The item carries its registration number, not its column number, which is 2 for NAME.
  EXPECT_EQ(item.nIndex, 1);
  EXPECT_EQ(item.nType, QDBITEM_STRING);
}

}  // namespace
