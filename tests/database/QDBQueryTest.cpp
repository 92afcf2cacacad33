/*
 * Checks the SQL that CQDBQuery builds from a table name and its collected fields, conditions and
 * orders. GetSQL picks the statement by kind: 0 inserts, 1 updates, 2 deletes and 3 selects. The
 * first test compares each text literally and then runs it on a real file, so the texts are shown
 * to be valid SQL as well as stable. The others cover the lists, the bind markers and the errors
 * for misuse.
 */
#include "database/QDBQuery.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "QDBFixture.h"
#include "database/QDB.h"

namespace {

using qztest::CatchQDB;
using qztest::Sqlite3;

// The quote in it's breaks a statement unless it is doubled, and the NULL in B gives IS NULL a row
// to find.
const char kRows[] =
    "CREATE TABLE T(A TEXT, B TEXT, ID INTEGER);"
    " INSERT INTO T VALUES ('x', 'y', 1), ('it''s', NULL, 1), ('p', 'q', 3), ('it''s', 'z', 0);";

class QDBQueryTest : public qztest::QDBFolderTest {};

// Map order of the names used: ID (bucket 12), A (14), B (15).
TEST_F(QDBQueryTest, StatementTextsRunOnARealTable) {
  struct Case {
    const char* what;
    std::function<void(CQDBQuery&)> build;
    UINT kind;
    const char* text;
    const char* check;   // run by the sqlite3 shell afterwards
    const char* result;  // its output
  };
  // Fields, conditions and orders come out in map order, not in the order they were added. A
  // condition's joining word is written in front of it and dropped for the one that comes out
  // first.
  const Case cases[] = {
      {"insert", [](CQDBQuery& q) { q.AddField("B", "it's"); q.AddField("A", "x"); }, 0,
       " INSERT INTO [T](A,B) VALUES('x','it''s') ", "SELECT COUNT(*) FROM T WHERE A = 'x' AND B = 'it''s';", "1"},
      {"update",
       [](CQDBQuery& q) {
         q.AddField("B", "new");
         q.AddCondition("A", "it's", "=", "AND");
         // The operator is trimmed and put in upper case, and IS NULL is written without a value.
         // Only the second row has both it's and a NULL, so only its B becomes new.
         q.AddCondition("B", "", " is null ", "and");
       },
       1, " UPDATE [T] SET B='new' WHERE A = 'it''s' AND B IS NULL ", "SELECT group_concat(quote(B)) FROM T;",
       "'y','new','q','z'"},
      {"delete",
       [](CQDBQuery& q) {
         q.AddCondition("A", "it's", "=", "OR");
         // ID comes out before A, so its AND is dropped and A's OR joins the two. The quoted '3'
         // still compares as a number because the column has INTEGER affinity; p and both it's
         // rows go.
         q.AddCondition("ID", "3", ">=", "AND");
       },
       2, " DELETE FROM [T] WHERE ID >= '3' OR A = 'it''s' ", "SELECT group_concat(A) FROM T;", "x"},
      {"delete not",
       [](CQDBQuery& q) {
         q.AddCondition("ID", "1", "=", "AND");
         // NOT is written as AND NOT. Of the two rows with ID 1, x is kept and it's goes; the it's
         // with ID 0 never matched.
         q.AddCondition("A", "x", "=", "NOT");
       },
       2, " DELETE FROM [T] WHERE ID = '1' AND NOT A = 'x' ", "SELECT group_concat(A) FROM T;", "x,p,it's"},
      {"select",
       [](CQDBQuery& q) {
         q.AddField("A", "");
         q.AddField("B", "");
         q.AddCondition("ID", "3", "<>", "AND");
         q.AddOrder("A", false);
         // ID leads the sort although A was added first: ID 0 comes first, then the two rows with
         // ID 1, where A DESC puts x before it's.
         q.AddOrder("ID", true);
       },
       3, " SELECT A,B FROM [T] WHERE ID <> '3' ORDER BY ID ASC,A DESC ", nullptr, "it's|z\nx|y\nit's|"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A file for each case, since the statements change the rows.
    std::string file = "q" + std::to_string(n++) + ".qdb";
    ASSERT_EQ(Sqlite3(OsPath(file.c_str()), kRows), "");
    CQDBQuery query("T");
    c.build(query);
    CString sql = query.GetSQL(c.kind);
    EXPECT_EQ(sql, c.text);
    if (c.check == nullptr) {
      // The shell runs the text itself, and so do we.
      EXPECT_EQ(Sqlite3(OsPath(file.c_str()), sql.GetString()), c.result);
      CQDB db;
      ASSERT_TRUE(db.OpenDB(Path(file.c_str()), false));
      std::string rows;
      for (CQDBRecordSet rs = db.ExecQuery(sql); !rs.IsEOF(); rs.MoveNext())
        rows += std::string(rows.empty() ? "" : "\n") + rs.GetValueText(0).GetString() + "|" + rs.GetValueText(1).GetString();
      // A NULL reads as an empty text here and in the shell, hence the bare it's| at the end.
      EXPECT_EQ(rows, c.result);
    } else {
      CQDB db;
      ASSERT_TRUE(db.OpenDB(Path(file.c_str()), false));
      EXPECT_EQ(db.ExecCommand(sql), 0);
      db.CloseDB();
      EXPECT_EQ(Sqlite3(OsPath(file.c_str()), c.check), c.result);
    }
  }
}

TEST_F(QDBQueryTest, ListsOfNamesValuesAndMarkers) {
  CQDBQuery query("T");
  // The name is trimmed, so the later "A" meets this entry and the count stays at three.
  query.AddField(" A ", "1");
  query.AddField("C", "it's");
  query.AddField("B", "");
  query.AddField("A", "2");  // replaces the value where it stands
  CStringArray names, values;
  query.GetFields(names, true);
  query.GetFields(values, false);
  ASSERT_EQ(names.GetSize(), 3);
  EXPECT_EQ(names[0], "A");
  EXPECT_EQ(values[0], "2");
  EXPECT_EQ(query.MakeFieldString(true), "A,B,C");
  EXPECT_EQ(query.MakeFieldString(false), "'2','','it''s'");
  EXPECT_EQ(query.MakeFieldEqualString(), "A='2',B='',C='it''s'");
  // Zero asks for one marker per field; a count of 2 gives two although there are three fields.
  EXPECT_EQ(query.MakeBindString(0), "?,?,?");
  EXPECT_EQ(query.MakeBindString(2), "?,?");
  EXPECT_EQ(query.MakeBindValueString(), "A=?,B=?,C=?");

  CStringArray two;
  two.Add("X");
  two.Add("Y");
  CStringArray one;
  one.Add("1");
  EXPECT_TRUE(CatchQDB([&] { query.SetFields(two, one); }));
  // Arrays replace the fields, so A, B and C are gone; the map below adds to them, so X and Y stay
  // beside Z.
  query.SetFields(two, two);
  EXPECT_EQ(query.MakeFieldEqualString(), "X='X',Y='Y'");
  CMapStringToString more;
  more.SetAt("Z", "z");
  query.SetFields(more);
  EXPECT_EQ(query.GetSQL(0), " INSERT INTO [T](X,Y,Z) VALUES('X','Y','z') ");
  query.Reset("U");
  EXPECT_EQ(query.MakeFieldString(true), "");
  EXPECT_EQ(query.GetSQL(2), " DELETE FROM [U] ");
}

TEST_F(QDBQueryTest, MisuseThrowsOwnError) {
  CQDBQuery query("T");
  // All but the last share one query, and it must stay without fields: that is why kinds 0, 1 and
  // 3 throw. Kind 4 lies past the last known statement.
  const std::function<void()> misuses[] = {
      [&] { query.AddField("  ", "v"); },
      [&] { query.AddCondition("", "v", "=", "AND"); },
      [&] { query.AddCondition("A", "v", "LIKE", "AND"); },
      [&] { query.AddCondition("A", "v", "=", "XOR"); },
      [&] { query.GetSQL(0); },  // no fields
      [&] { query.GetSQL(1); },
      [&] { query.GetSQL(3); },
      [&] { query.GetSQL(4); },
      [&] {
        // The ] would close the bracketed table name early. A field is added so that its absence
        // cannot be the cause of the throw.
        CQDBQuery bad("T]");
        bad.AddField("A", "");
        bad.GetSQL(3);
      },
  };
  int n = 0;
  for (const auto& misuse : misuses) {
    SCOPED_TRACE(n++);
    auto e = CatchQDB(misuse);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->GetLastErrorCode(), kQDBOwnError);
  }
  query.AddOrder("", true);  // ignored
  query.AddField("A", "");
  // No WHERE and no ORDER BY: the refused conditions and the empty order left no trace.
  EXPECT_EQ(query.GetSQL(3), " SELECT A FROM [T] ");
}

}  // namespace
