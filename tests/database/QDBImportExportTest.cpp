// Whole databases copied in and out through attached schemas.
#include <gtest/gtest.h>

#include <string>

#include "QDBFixture.h"
#include "database/QDB.h"
#include "platform/win/FileSystem.h"

namespace {

using qztest::CatchQDB;
using qztest::MessageOf;
using qztest::Sqlite3;

// MakeCatalogue writes through CQDB while Contents reads through the sqlite3 shell, so an error
// made alike in CQDB's writing and reading cannot cancel itself out.
class QDBImportExportTest : public qztest::QDBFolderTest {
 protected:
  // Tables, a view over them and an AUTOINCREMENT table (whose counter lives
  // in SQLite's own sqlite_sequence table).
  void MakeCatalogue(CQDB& db) {
    ASSERT_EQ(db.ExecCommand(" CREATE TABLE Sections(id INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT, JW1 REAL); "), 0);
    ASSERT_EQ(db.ExecCommand(" INSERT INTO Sections(Name, JW1) VALUES ('H-300x300', 300), ('L-50x50', 50); "), 0);
    ASSERT_EQ(db.ExecCommand(" CREATE TABLE MASTER(TableName TEXT, Unit TEXT); "), 0);
    ASSERT_EQ(db.ExecCommand(" INSERT INTO MASTER VALUES ('Sections', 'mm'); "), 0);
    // H-300x300 with 300 passes the filter and L-50x50 with 50 does not, so the view's output
    // proves that its definition survived and not just its name.
    ASSERT_EQ(db.ExecCommand(" CREATE VIEW Deep AS SELECT Name FROM Sections WHERE JW1 > 100; "), 0);
  }

  // What the sqlite3 shell finds in a file: objects, rows and the view's result.
  std::string Contents(const std::string& osPath) {
    // The name filter leaves out sqlite_sequence, which SQLite adds by itself for the
    // AUTOINCREMENT table.
    return Sqlite3(osPath,
                   "SELECT type || ':' || name FROM sqlite_master WHERE name NOT LIKE 'sqlite_%' ORDER BY name;"
                   "SELECT group_concat(Name || '=' || JW1, ',') FROM Sections;"
                   "SELECT Unit FROM MASTER;"
                   "SELECT * FROM Deep;");
  }
};

// Follows the order of the statements in Contents: the objects sorted by name, the joined rows,
// the unit and the view's row. JW1 is a REAL column, so 300 prints as 300.0.
const char kWhole[] = "view:Deep\ntable:MASTER\ntable:Sections\nH-300x300=300.0,L-50x50=50.0\nmm\nH-300x300";

TEST_F(QDBImportExportTest, ViewAndAutoincrementTableExportAndImportWhole) {
  CQDB source;
  ASSERT_TRUE(source.OpenDB(Path("source.qdb"), true));
  MakeCatalogue(source);
  ASSERT_TRUE(source.ExportDB(Path("내보내기.qdb")));
  // The shell needs the OS path, so the name is given here as a UTF-8 literal, while CQDB gets the
  // result of Path.
  std::string exported = OsPath(u8"내보내기.qdb");
  EXPECT_EQ(Contents(exported), kWhole);
  EXPECT_EQ(Sqlite3(exported, "PRAGMA integrity_check;"), "ok");
  EXPECT_EQ(Sqlite3(exported, "PRAGMA database_list;").find("__EXPORT"), std::string::npos);

  // Exporting again replaces the file.
  ASSERT_EQ(source.ExecCommand(" DELETE FROM MASTER; "), 0);
  // The unit changes from mm to m, so the second export can be told from the first, and the import
  // below must deliver m too.
  ASSERT_EQ(source.ExecCommand(" INSERT INTO MASTER VALUES ('Sections', 'm'); "), 0);
  ASSERT_TRUE(source.ExportDB(Path("내보내기.qdb")));
  EXPECT_EQ(Sqlite3(exported, "SELECT Unit FROM MASTER;"), "m");

  CQDB target;
  ASSERT_TRUE(target.OpenDB(Path("target.qdb"), true));
  ASSERT_TRUE(target.ImportDB(Path("내보내기.qdb")));
  // Lists the schemas of this very connection, where an import schema left attached would show up.
  CQDBRecordSet names = target.ExecQuery(" SELECT name FROM pragma_database_list; ");
  for (; !names.IsEOF(); names.MoveNext()) EXPECT_NE(names.GetValueText(0), "__IMPORT_DATABASE__");
  // The set holds its statement even at the end of the rows, and CloseDB throws while a statement
  // is held.
  names.Finalize();
  target.CloseDB();
  std::string imported = OsPath("target.qdb");
  EXPECT_EQ(Sqlite3(imported, "SELECT Unit FROM MASTER;"), "m");
  EXPECT_EQ(Sqlite3(imported, "SELECT group_concat(Name, ',') FROM Deep;"), "H-300x300");
  EXPECT_EQ(Sqlite3(imported, "SELECT COUNT(*) FROM Sections;"), "2");
}

TEST_F(QDBImportExportTest, ImportedViewRowRunsOnlyAsOneCreateView) {
  // A file whose view row carries a second statement after its CREATE VIEW
  // (SQLite itself only reads the first), beside a proper view.
  std::string outside = OsPath("outside.qdb");
  ASSERT_EQ(Sqlite3(outside, "CREATE TABLE x(a); INSERT INTO x VALUES (1), (2);"
                             "CREATE VIEW good AS SELECT a * 10 AS b FROM x;"),
            "");
  ASSERT_EQ(Sqlite3(outside, "PRAGMA writable_schema=ON;"
                             "INSERT INTO sqlite_master(type, name, tbl_name, rootpage, sql)"
                             " VALUES ('view', 'evil', 'evil', 0, 'CREATE VIEW evil AS SELECT 1; DROP TABLE x');"),
            "");
  // Shows that SQLite accepts the file and runs evil as a view, so the refusal below comes from
  // ImportDB and not from an unreadable file.
  ASSERT_EQ(Sqlite3(outside, "SELECT * FROM evil;"), "1");

  CQDB db;
  ASSERT_TRUE(db.OpenDB(Path("mine.qdb"), true));
  // Refusing evil turns the result false but does not stop the import: x and good still arrive.
  EXPECT_FALSE(db.ImportDB(Path("outside.qdb")));  // not everything came in
  EXPECT_TRUE(db.IsExistTable("x"));
  EXPECT_EQ(db.GetRecordCount("x"), 2);
  // The view works on the copied rows 1 and 2, giving 10 + 20 = 30.
  EXPECT_EQ(db.ExecScalar(" SELECT SUM(b) FROM good; "), 30);
  EXPECT_EQ(db.ExecScalar(" SELECT COUNT(*) FROM sqlite_master WHERE name = 'evil'; "), 0);
  db.CloseDB();
  EXPECT_EQ(Sqlite3(OsPath("mine.qdb"), "SELECT COUNT(*) FROM x;"), "2");
}

TEST_F(QDBImportExportTest, ImportOfAMissingFileMakesNothing) {
  CQDB db;
  ASSERT_TRUE(db.OpenDB(":memory:", false));
  EXPECT_FALSE(db.ImportDB(Path("absent.qdb")));
  // SQLite's ATTACH can create a file that does not exist, so the false result alone would not
  // show that nothing was made.
  EXPECT_FALSE(Exists(OsPath("absent.qdb")));
  EXPECT_FALSE(db.ImportDB(""));
}

TEST_F(QDBImportExportTest, ExportKeepsATargetThatCannotBeDeleted) {
  std::string target = OsPath("locked.qdb");
  ASSERT_EQ(Sqlite3(target, "CREATE TABLE old(a);"), "");
  // The read-only attribute blocks the replacement that worked for a normal file in the first
  // test; the old table must then survive untouched.
  ASSERT_TRUE(SetFileAttributes(Path("locked.qdb"), FILE_ATTRIBUTE_READONLY));
  CQDB db;
  ASSERT_TRUE(db.OpenDB(":memory:", false));
  ASSERT_EQ(db.ExecCommand(" CREATE TABLE fresh(a); "), 0);
  EXPECT_FALSE(db.ExportDB(Path("locked.qdb")));
  EXPECT_EQ(Sqlite3(target, "SELECT name FROM sqlite_master;"), "old");
}

TEST_F(QDBImportExportTest, FailedImportLeavesNoAttachedSchema) {
  std::string outside = OsPath("clash.qdb");
  ASSERT_EQ(Sqlite3(outside, "CREATE TABLE t(a); INSERT INTO t VALUES (1);"), "");
  CQDB db;
  ASSERT_TRUE(db.OpenDB(":memory:", false));
  ASSERT_EQ(db.ExecCommand(" CREATE TABLE t(a); "), 0);
  auto e = CatchQDB([&] { db.ImportDB(Path("clash.qdb")); });  // t exists already
  ASSERT_TRUE(e);
  EXPECT_EQ(e->GetLastErrorCode(), 1u);
  // One entry means that only the main schema is left after the throw. A leftover attachment would
  // also get in the way of the second ImportDB, which has to attach under the same name.
  EXPECT_EQ(db.ExecScalar(" SELECT COUNT(*) FROM pragma_database_list; "), 1);
  ASSERT_EQ(db.ExecCommand(" DROP TABLE t; "), 0);
  EXPECT_TRUE(db.ImportDB(Path("clash.qdb")));
  EXPECT_EQ(db.GetRecordCount("t"), 1);
}

TEST_F(QDBImportExportTest, OutsideTableNameHoldingABracketIsRefused) {
  std::string outside = OsPath("bracket.qdb");
  // Quoted like this, the whole text is one legal table name. Placed between brackets in generated
  // SQL, its ] would end the name early, the DROP would run as a statement of its own and -- would
  // hide the rest.
  ASSERT_EQ(Sqlite3(outside, "CREATE TABLE \"a]; DROP TABLE keep; --\"(v);"), "");
  CQDB db;
  ASSERT_TRUE(db.OpenDB(":memory:", false));
  ASSERT_EQ(db.ExecCommand(" CREATE TABLE keep(v); "), 0);
  auto e = CatchQDB([&] { db.ImportDB(Path("bracket.qdb")); });
  ASSERT_TRUE(e);
  EXPECT_EQ(MessageOf(*e), "Object name holds ']'.");
  EXPECT_TRUE(db.IsExistTable("keep"));
  EXPECT_EQ(db.ExecScalar(" SELECT COUNT(*) FROM pragma_database_list; "), 1);
}

}  // namespace
