/*
 * Drives a record table through adding, editing, deleting and viewing records, then reads the file
 * back through the Sqlite3 helper, so a check doesn't rest on the table's own answers. A test
 * builds a CTestTable from an item list, loads a file, and opens an edit with SetAdd or SetEdit.
 * It then writes the item slots by name and ends with Update, FullAdd or Delete. The slots are the
 * variables the table reads from and writes to, so a test must set the slot member that matches
 * the registered type. Expected column orders follow the item map, not the order of registration.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "QDBFixture.h"
#include "QDBTableFixture.h"
#include "database/QDBTable.h"
#include "platform/win/MessageBox.h"

namespace {

using qztest::CTestTable;
using qztest::ItemList;
using qztest::Sqlite3;

// Every item type, and an object that writes nothing between REAL and
// INTEGER columns: map order TINY, OBJ, WIDTH, SMALL, RATIO, SILENT, COUNT,
// FLAG, ID, BIG, NAME, BLOB.
ItemList AllItems() {
  // The eleven part items plus SILENT make twelve. SILENT is appended last, but the map puts its
  // column between RATIO and COUNT, so a value bound one place off would show up in the columns
  // after it.
  ItemList items = qztest::PartItems();
  items.push_back({"SILENT", QDBITEM_OBJECT, true});
  return items;
}

// Sets each item but SILENT, which has nothing to store. The numbers are negative and too wide for
// the next smaller type: -300 needs more than 8 bits, -70000 more than 16, -(1LL << 40) more than
// 32. The fractions 0.25 and 2.75 are exact in binary, so they compare equal after a round trip.
// The quotes in NAME would break a statement that pasted the text in unescaped.
void Fill(CTestTable& t, int id) {
  t["ID"].i = id;
  t["NAME"].text = "도면 '1'";
  t["FLAG"].b = true;
  t["TINY"].c = -5;
  t["SMALL"].s = -300;
  t["COUNT"].l = -70000;
  t["BIG"].n = -(1LL << 40);
  t["RATIO"].f = 0.25f;
  t["WIDTH"].d = 2.75;
  t["OBJ"].shape.szName = "판";
  t["OBJ"].shape.nCorners = 4;
  const BYTE bytes[] = {1, 2, 3};
  t["BLOB"].blob.SetData(bytes, 3);
}

// hex() makes the text comparison independent of the encoding of this source, typeof() checks OBJ
// without fixing its archive bytes, and quote() prints NULL as a word where plain output would be
// empty.
const char kStoredColumns[] =
    "SELECT ID, hex(NAME), FLAG, TINY, SMALL, COUNT, BIG, RATIO, WIDTH, typeof(OBJ), quote(SILENT), hex(BLOB)"
    " FROM T ORDER BY ID;";
// The UTF-8 bytes of "도면 '1'", once.
const char kStoredRow[] = "7|EB8F84EBA9B420273127|1|-5|-300|-70000|-1099511627776|0.25|2.75|blob|NULL|010203";

// Counterpart of Fill: a value changed there must change here and in kStoredRow. The blob size is
// asserted, not just expected, because the next line reads byte 2; a failed ASSERT returns from
// this helper only, not from the calling test.
void ExpectFilled(CTestTable& t, int id) {
  EXPECT_EQ(t["ID"].i, id);
  EXPECT_EQ(t["NAME"].text, "도면 '1'");
  EXPECT_TRUE(t["FLAG"].b);
  EXPECT_EQ(t["TINY"].c, -5);
  EXPECT_EQ(t["SMALL"].s, -300);
  EXPECT_EQ(t["COUNT"].l, -70000);
  EXPECT_EQ(t["BIG"].n, -(1LL << 40));
  EXPECT_EQ(t["RATIO"].f, 0.25f);
  EXPECT_EQ(t["WIDTH"].d, 2.75);
  EXPECT_EQ(t["OBJ"].shape.szName, "판");
  EXPECT_EQ(t["OBJ"].shape.nCorners, 4);
  ASSERT_EQ(t["BLOB"].blob.GetSize(), 3u);
  EXPECT_EQ(t["BLOB"].blob.GetData()[2], 3);
}

class QDBTableEditTest : public qztest::QDBFolderTest {};

// A global because SetNotify takes a plain function pointer, which can't carry state. It outlives
// a test, so the test sets it to zero itself.
int g_nUpdates = 0;
// Counts kind 0, the one an Update sends; other kinds, such as the 1 that a Query sends, add
// nothing.
void CountUpdate(int kind) { g_nUpdates += kind == 0 ? 1 : 0; }

TEST_F(QDBTableEditTest, AddAndEditRecordsOfEveryItemType) {
  std::string os = OsPath("edit.qdb");
  CTestTable table(AllItems());
  ASSERT_TRUE(table.LoadDB(Path("edit.qdb"), true));
  EXPECT_FALSE(table.Query());  // confirms the layout; no record yet
  table.SetNotify(&CountUpdate);
  g_nUpdates = 0;

  ASSERT_TRUE(table.SetAdd());
  // While an add is open, a second SetAdd and a Query are both refused, so the values being
  // entered aren't replaced.
  EXPECT_FALSE(table.SetAdd());
  EXPECT_FALSE(table.Query());
  Fill(table, 7);
  ASSERT_TRUE(table.Update());
  EXPECT_EQ(g_nUpdates, 1);
  // The added record joins the query result and becomes the current one without another Query.
  EXPECT_EQ(table.GetQueryRecordCount(), 1);
  EXPECT_EQ(table.GetCurRecordPos(), 1u);
  EXPECT_EQ(table.GetCurRecordRowID(), 1);
  EXPECT_EQ(Sqlite3(os, kStoredColumns), kStoredRow);

  // SetAdd clears the variables, except objects.
  ASSERT_TRUE(table.SetAdd());
  EXPECT_EQ(table["NAME"].text, "");
  EXPECT_EQ(table["BLOB"].blob.GetSize(), 0u);
  EXPECT_EQ(table["OBJ"].shape.nCorners, 4);
  Fill(table, 8);
  ASSERT_TRUE(table.Update());
  EXPECT_EQ(table.GetCurRecordPos(), 2u);
  EXPECT_EQ(table.GetCurRecordRowID(), 2);

  // Edits the record just added, at position 2. Just two slots change, and ID keeps its 8 in the
  // file.
  ASSERT_TRUE(table.SetEdit());
  table["NAME"].text = "b";
  table["WIDTH"].d = -1.5;
  ASSERT_TRUE(table.Update());
  EXPECT_EQ(Sqlite3(os, "SELECT ID, NAME, WIDTH FROM T WHERE rowid = 2;"), "8|b|-1.5");
  EXPECT_FALSE(table.Update());  // no edit is open

  // Works with no edit open. The 2 is both the position and the row id of this record, and the
  // text reaches the file as UTF-8: three bytes for the one syllable.
  EXPECT_TRUE(table.UpdateFieldDirect(2, "NAME", "판"));
  EXPECT_EQ(Sqlite3(os, "SELECT hex(NAME) FROM T WHERE rowid = 2;"), "ED8C90");

  // A second table starts with empty slots, so what it holds after Query must come from the file.
  // Sorting by ID puts record 7 ahead of the edited 8.
  CTestTable reader(AllItems());
  ASSERT_TRUE(reader.LoadDB(Path("edit.qdb"), false));
  reader.SetSortQuery("ID");
  ASSERT_TRUE(reader.Query());
  ExpectFilled(reader, 7);
}

// An insert by position would put values in the wrong columns. With the reversed table, the item
// order 1, 5, 'n' would land in NAME, ID, FLAG and read back as "5|1|n" instead of "5|n|1".
TEST_F(QDBTableEditTest, AddingNamesTheColumnsWhateverTheirOrder) {
  // The same columns as the items, in item-map order (FLAG, ID, NAME) and reversed.
  for (const char* create : {"CREATE TABLE T(FLAG INTEGER, ID INTEGER, NAME TEXT);",
                             "CREATE TABLE T(NAME TEXT, ID INTEGER, FLAG INTEGER);"}) {
    SCOPED_TRACE(create);
    std::string os = OsPath("order.qdb");
    // Both passes use the same file name; without the removal, the second CREATE TABLE would fail
    // because T exists.
    std::filesystem::remove(os);
    ASSERT_EQ(Sqlite3(os, create), "");
    CTestTable table(qztest::SmallItems());
    ASSERT_TRUE(table.LoadDB(Path("order.qdb"), false));
    EXPECT_FALSE(table.Query());
    ASSERT_TRUE(table.SetAdd());
    table["ID"].i = 5;
    table["NAME"].text = "n";
    // SmallItems registers FLAG as an int, so the value goes into i. Fill uses b because there
    // FLAG is a bool.
    table["FLAG"].i = 1;
    ASSERT_TRUE(table.Update());
    EXPECT_EQ(Sqlite3(os, "SELECT ID, NAME, FLAG FROM T;"), "5|n|1");
  }
}

TEST_F(QDBTableEditTest, ExtraColumnAddsThroughFullAdd) {
  std::string os = OsPath("full.qdb");
  {
    // Makes the file in the full item layout, then goes out of scope before the extra column is
    // added behind the table's back.
    CTestTable maker(AllItems());
    ASSERT_TRUE(maker.LoadDB(Path("full.qdb"), true));
  }
  ASSERT_EQ(Sqlite3(os, "ALTER TABLE T ADD COLUMN EXTRA TEXT;"), "");
  CTestTable table(AllItems());
  ASSERT_TRUE(table.LoadDB(Path("full.qdb"), false));
  EXPECT_FALSE(table.Query());
  // Twelve items plus EXTRA: the field count follows the file's table, not the item list.
  EXPECT_EQ(table.GetFieldCount(), 13);

  ASSERT_TRUE(table.SetAdd());
  Fill(table, 7);
  ASSERT_TRUE(table.Update());
  EXPECT_EQ(Sqlite3(os, kStoredColumns), kStoredRow);
  // The column without an item is left out of the insert, so it takes its default, NULL.
  EXPECT_EQ(Sqlite3(os, "SELECT quote(EXTRA) FROM T;"), "NULL");
  EXPECT_EQ(table.GetCurRecordPos(), 1u);
  EXPECT_EQ(table.GetCurRecordRowID(), 1);

  ASSERT_TRUE(table.SetAdd());
  Fill(table, 9);
  // FullAdd, called directly, also completes an open add, as Update did for the first record.
  ASSERT_TRUE(table.FullAdd());
  EXPECT_EQ(table.GetQueryRecordCount(), 2);

  // Changing a record of such a table is refused: the named insert is for adding only.
  ASSERT_TRUE(table.SetEdit());
  table["NAME"].text = "x";
  EXPECT_FALSE(table.Update());
  // The refused Update must also leave the file untouched.
  EXPECT_EQ(Sqlite3(os, "SELECT COUNT(*) FROM T WHERE NAME = 'x';"), "0");
}

TEST_F(QDBTableEditTest, ColumnsNamedLikeKeywordsEditAndView) {
  // A foreign file may hold column names that only stand between brackets.
  std::string os = OsPath("keyword.qdb");
  // ORDER is an SQL keyword, so a statement that names the column without brackets doesn't
  // compile. Reading, updating and the view below each have to quote it.
  ASSERT_EQ(Sqlite3(os, "CREATE TABLE T(ID INTEGER, [ORDER] INTEGER); INSERT INTO T VALUES (1, 10);"), "");
  CTestTable table({{"ID", QDBITEM_INT}, {"ORDER", QDBITEM_INT}});
  ASSERT_TRUE(table.LoadDB(Path("keyword.qdb"), false));
  ASSERT_TRUE(table.Query());
  EXPECT_EQ(table["ORDER"].i, 10);
  ASSERT_TRUE(table.SetEdit());
  table["ORDER"].i = 20;
  ASSERT_TRUE(table.Update());
  EXPECT_EQ(Sqlite3(os, "SELECT ID, [ORDER] FROM T;"), "1|20");

  ASSERT_TRUE(table.CreateView("V", "", "", true));
  EXPECT_EQ(table.GetRecordCountFromView("V"), 1);
  CQDBRecordSet rs = table.GetRecordSetFromView("V");
  // The field is looked up by name in the view, and the 20 shows that the view sees the finished
  // edit.
  EXPECT_EQ(rs.GetValueInt(rs.GetFieldIndex("ORDER")), 20);
}

TEST_F(QDBTableEditTest, FailedUpdateIsShownAndKeepsTheEdit) {
  std::string os = OsPath("unique.qdb");
  // The UNIQUE column already holds 1, so adding another ID 1 fails in the database and not in a
  // check made before it.
  ASSERT_EQ(Sqlite3(os, "CREATE TABLE T(FLAG INTEGER, ID INTEGER UNIQUE, NAME TEXT); INSERT INTO T VALUES (0, 1, 'a');"),
            "");
  CTestTable table(qztest::SmallItems());
  ASSERT_TRUE(table.LoadDB(Path("unique.qdb"), false));
  ASSERT_TRUE(table.Query());
  // Stands ready before the failing Update, so that the message box it raises is recorded and can
  // be compared.
  qz::MessageBoxScript boxes;
  ASSERT_TRUE(table.SetAdd());
  table["ID"].i = 1;
  EXPECT_FALSE(table.Update());
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].text, "Abort due to contraint violation.");
  EXPECT_EQ(boxes.Shown()[0].type, MB_ICONEXCLAMATION);
  EXPECT_FALSE(table.SetAdd());  // still adding
  // Just the clashing value is corrected. No new SetAdd is needed, because the failed Update left
  // the add open.
  table["ID"].i = 2;
  ASSERT_TRUE(table.Update());
  EXPECT_EQ(Sqlite3(os, "SELECT group_concat(ID) FROM T;"), "1,2");
  // A direct change that breaks the constraint is a false answer, not an exception.
  EXPECT_FALSE(table.UpdateFieldDirect(2, "ID", "1"));
  // Row 2 goes from 2 to 3, which no other row holds, so the same call now succeeds.
  EXPECT_TRUE(table.UpdateFieldDirect(2, "ID", "3"));
  EXPECT_EQ(Sqlite3(os, "SELECT group_concat(ID) FROM T;"), "1,3");
}

TEST_F(QDBTableEditTest, DeleteRemovesTheCurrentRecord) {
  std::string os = OsPath("delete.qdb");
  CTestTable table(qztest::SmallItems());
  ASSERT_TRUE(table.LoadDB(Path("delete.qdb"), true));
  // The rows get row ids 1, 2 and 3 for IDs 3, 1 and 2, so position, ID and row id differ. Sorted
  // by ID, the row ids run 2, 3, 1.
  ASSERT_EQ(Sqlite3(os, "INSERT INTO T(ID, NAME) VALUES (3, 'c'), (1, 'a'), (2, 'b');"), "");
  table.SetSortQuery("ID");
  ASSERT_TRUE(table.Query());
  EXPECT_FALSE(table.Delete());  // only the record being edited
  // Moves to position 2, ID 2. Deleting it leaves 3 and 1 in the file, and ID 3 with row id 1
  // slides into position 2.
  ASSERT_TRUE(table.MoveNext());
  ASSERT_TRUE(table.SetEdit());
  ASSERT_TRUE(table.Delete());
  EXPECT_EQ(Sqlite3(os, "SELECT group_concat(ID) FROM T;"), "3,1");
  EXPECT_EQ(table.GetQueryRecordCount(), 2);
  // The record after it is now current.
  EXPECT_EQ(table.GetCurRecordPos(), 2u);
  EXPECT_EQ(table["ID"].i, 3);
  EXPECT_EQ(table.GetCurRecordRowID(), 1);
  ASSERT_TRUE(table.MoveFirst());
  EXPECT_EQ(table["ID"].i, 1);

  // The last record: the new last one becomes current.
  ASSERT_TRUE(table.MoveLast());
  ASSERT_TRUE(table.SetEdit());
  ASSERT_TRUE(table.Delete());
  EXPECT_EQ(table.GetQueryRecordCount(), 1);
  EXPECT_EQ(table.GetCurRecordPos(), 1u);
  EXPECT_EQ(table["ID"].i, 1);
  // Deleting the single record left empties the result: no row id, and the end is reported.
  ASSERT_TRUE(table.SetEdit());
  ASSERT_TRUE(table.Delete());
  EXPECT_EQ(table.GetQueryRecordCount(), 0);
  EXPECT_EQ(table.GetCurRecordRowID(), -1);
  EXPECT_TRUE(table.IsEOF());
  EXPECT_EQ(Sqlite3(os, "SELECT COUNT(*) FROM T;"), "0");
  EXPECT_TRUE(table.SetAdd());  // the edit ended with the delete
}

TEST_F(QDBTableEditTest, DeleteAllNeedsAnEditAndFallsBackToTheFilter) {
  std::string os = OsPath("all.qdb");
  CTestTable table(qztest::SmallItems());
  ASSERT_TRUE(table.LoadDB(Path("all.qdb"), true));
  ASSERT_EQ(Sqlite3(os, "INSERT INTO T(ID) VALUES (1), (2), (3), (4);"), "");
  ASSERT_TRUE(table.Query());
  // Query has made a record current, but that isn't enough: without an open edit, nothing is
  // deleted.
  EXPECT_FALSE(table.DeleteAll("ID > 3"));
  ASSERT_TRUE(table.SetEdit());
  EXPECT_TRUE(table.DeleteAll("ID > 3"));
  EXPECT_EQ(Sqlite3(os, "SELECT group_concat(ID) FROM T;"), "1,2,3");
  // The empty condition below takes this filter in its place, so ID 2 goes and 1 and 3 stay. An
  // empty text therefore doesn't mean the whole table while a filter is set.
  table.SetFilterQuery("ID = 2");
  EXPECT_TRUE(table.DeleteAll(""));
  EXPECT_EQ(Sqlite3(os, "SELECT group_concat(ID) FROM T;"), "1,3");
}

TEST_F(QDBTableEditTest, ViewsListItemsInRegistrationOrderWithAliases) {
  // Table columns in map order: WIDTH 0, FLAG 1, ID 2, NAME 3.
  ItemList items = qztest::SmallItems();
  // Registered last but first in the table, so WIDTH tells the view's order apart from the table's
  // order.
  items.push_back({"WIDTH", QDBITEM_DOUBLE});
  CTestTable table(items);
  ASSERT_TRUE(table.LoadDB(Path("view.qdb"), true));
  ASSERT_EQ(Sqlite3(OsPath("view.qdb"), "INSERT INTO T(ID, NAME, WIDTH) VALUES (1, 'a', 0.5), (2, 'b', 1.5), (3, 'c', 2.5);"),
            "");

  // With flag true the item is left out of the view whatever its alias text is, as the cases with
  // "" and "ROWID" show.
  struct Alias {
    const char* item;
    const char* alias;
    bool flag;
  };
  struct Case {
    std::vector<Alias> aliases;
    const char* columns;
    const char* firstRow;  // of the view limited to ID > 1 and ordered by ID DESC
  };
  // In the rows, the empty place between two bars is FLAG, which is NULL. Aliases come out in
  // upper case, and rowid closes the list in each case.
  const Case cases[] = {
      {{}, "ID,NAME,FLAG,WIDTH,rowid", "3|c||2.5|3"},
      // An alias equal to the item's name is not stored.
      {{{"name", "Name", false}}, "ID,NAME,FLAG,WIDTH,rowid", "3|c||2.5|3"},
      {{{"name", "title", false}, {"flag", "", true}, {"width", "w", false}}, "ID,TITLE,W,rowid", "3|c|2.5|3"},
      // The first registered item hidden.
      {{{"id", "ROWID", true}}, "NAME,FLAG,WIDTH,rowid", "c||2.5|3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.columns);
    // One table serves all the cases, so aliases set by the case before must go first or they
    // would leak into this one.
    for (const char* name : {"ID", "NAME", "FLAG", "WIDTH"}) table.RemoveFieldAlias(name);
    for (const Alias& a : c.aliases) table.SetFieldAlias(a.item, QDBALIAS_ITEM{a.alias, a.flag});
    ASSERT_TRUE(table.CreateView("V", "ID > 1", "ID DESC", true));
    CQDBRecordSet rs = table.GetRecordSetFromView("V");
    std::string columns, row;
    for (int i = 0; i < rs.GetFieldCount(); ++i) {
      columns += std::string(i ? "," : "") + rs.GetFieldName(i).GetString();
      row += std::string(i ? "|" : "") + rs.GetValueText(i).GetString();
    }
    EXPECT_EQ(columns, c.columns);
    EXPECT_EQ(row, c.firstRow);
    // Ends the read on V before the view is counted here and made again in the next pass.
    rs.Finalize();
    EXPECT_EQ(table.GetRecordCountFromView("V"), 2);
  }
  // The last view: a hidden item is mapped by its name; the aliases of the
  // view before went with its drop.
  EXPECT_EQ(table.GetViewFieldOrignalIndex("ID"), 2);
  EXPECT_EQ(table.GetViewFieldOrignalIndex("TITLE"), -1);

  table.RemoveFieldAlias("ID");
  table.SetFieldAlias("name", QDBALIAS_ITEM{"title", false});
  ASSERT_TRUE(table.CreateView("V", "", "", true));
  // The alias leads back to NAME's place in the table, 3, although the column is second in the
  // view. The plain name no longer maps, since the view has no such column.
  EXPECT_EQ(table.GetViewFieldOrignalIndex("TITLE"), 3);
  EXPECT_EQ(table.GetViewFieldOrignalIndex("NAME"), -1);
  EXPECT_EQ(table.GetRecordCountFromView("V"), 3);
  // Views are temporary: they stay with the connection.
  EXPECT_EQ(Sqlite3(OsPath("view.qdb"), "SELECT COUNT(*) FROM sqlite_master WHERE type = 'view';"), "0");
  EXPECT_TRUE(table.DropView("V"));
  EXPECT_EQ(table.GetViewFieldOrignalIndex("TITLE"), -1);
}

}  // namespace
