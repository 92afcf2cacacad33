/*
 * Exercises the database wrapper itself: opening and closing files, running statements, and
 * reading table and field names. A failure comes back in one of three ways, and the tests pin down
 * which call uses which: a false, empty or -1 answer, a returned SQLite result code, or a thrown
 * exception that CatchQDB hands back for its code and text. Record sets and prepared statements
 * hang on the open connection, so they must end before CloseDB can succeed. The Sqlite3 helper
 * prepares files and confirms what was really stored.
 */
#include "database/QDB.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "QDBFixture.h"
#include "support/ImmutableFile.h"

namespace {

using qztest::CatchQDB;
using qztest::MessageOf;
using qztest::Sqlite3;

class QDBTest : public qztest::QDBFolderTest {};

TEST_F(QDBTest, OpenMissingFileCreatesOnlyWhenAsked) {
  CQDB db;
  // An empty path is refused even with the create flag.
  EXPECT_FALSE(db.OpenDB("", true));
  EXPECT_FALSE(db.OpenDB(Path("none.qdb"), false));
  EXPECT_FALSE(db.IsOpen());
  EXPECT_FALSE(Exists(OsPath("none.qdb")));

  ASSERT_TRUE(db.OpenDB(Path("도면.qdb"), true));
  EXPECT_TRUE(db.IsOpen());
  // The path is reported as it was passed in, and closing empties it.
  EXPECT_EQ(db.GetPath(), Path("도면.qdb"));
  EXPECT_EQ(db.ExecCommand(" CREATE TABLE t(a INTEGER); "), 0);
  EXPECT_EQ(db.ExecCommand(" INSERT INTO t VALUES (42); "), 0);
  db.CloseDB();
  EXPECT_FALSE(db.IsOpen());
  EXPECT_TRUE(db.GetPath().IsEmpty());
  // The file is found under the UTF-8 form of its Korean name, so the path was converted on the
  // way to the file system.
  EXPECT_EQ(Sqlite3(OsPath(u8"도면.qdb"), "SELECT a FROM t;"), "42");
}

TEST_F(QDBTest, OpenReadsAFileMadeBySqliteAndClearsReadOnly) {
  std::string os = OsPath("shell.qdb");
  ASSERT_EQ(Sqlite3(os, "CREATE TABLE t(a); INSERT INTO t VALUES('x');"), "");
  // Takes away the write permission, which stands in for the read-only attribute.
  ASSERT_EQ(chmod(os.c_str(), 0444), 0);
  CQDB db;
  ASSERT_TRUE(db.OpenDB(Path("shell.qdb"), false));
  struct stat st {};
  ASSERT_EQ(stat(os.c_str(), &st), 0);
  // Opening added the owner's write bit and nothing else: 0444 became 0644. The insert below
  // depends on it.
  EXPECT_EQ(st.st_mode & 0777, 0644u);
  EXPECT_EQ(db.ExecScalar(" SELECT COUNT(*) FROM t; "), 1);
  EXPECT_EQ(db.ExecCommand(" INSERT INTO t VALUES('y'); "), 0);
}

// Where the attribute cannot be cleared (here: a file nobody may change)
// the file is still read, and a write gets the database's own refusal.
TEST_F(QDBTest, OpenReadsAFileThatCannotBeMadeWritable) {
  std::string os = OsPath("locked.qdb");
  ASSERT_EQ(Sqlite3(os, "CREATE TABLE t(a); INSERT INTO t VALUES('x');"), "");
  ASSERT_EQ(chmod(os.c_str(), 0444), 0);
  // Permission bits alone can be changed back by the file's owner, so the open is kept from
  // clearing them by making the file immutable.
  qztest::ImmutableFile locked(os);
  // GTEST_SKIP leaves the test here; going on without the attribute would meet a file that can be
  // made writable.
  if (!locked.IsOn()) GTEST_SKIP() << "no file here can be made immutable (that takes root and a file system with the attribute)";
  CQDB db;
  ASSERT_TRUE(db.OpenDB(Path("locked.qdb"), false));
  EXPECT_EQ(db.ExecScalar(" SELECT COUNT(*) FROM t; "), 1);
  // 8 is SQLITE_READONLY. ExecCommand returns it rather than throwing, and reading has worked just
  // before.
  EXPECT_EQ(db.ExecCommand(" INSERT INTO t VALUES('y'); "), 8);
  db.CloseDB();
  EXPECT_EQ(Sqlite3(os, "SELECT COUNT(*) FROM t;"), "1");
}

// The read-only open leaves the file as it is, even one whose attribute
// the other open would clear.
TEST_F(QDBTest, OpenReadOnlyTouchesNothing) {
  std::string os = OsPath("doc.qdb");
  ASSERT_EQ(Sqlite3(os, "CREATE TABLE t(a); INSERT INTO t VALUES('x');"), "");
  ASSERT_EQ(chmod(os.c_str(), 0444), 0);
  // The content before the open, to be compared byte for byte once the refused writes are done and
  // the database is closed.
  const std::string bytes = ReadAll(os);
  CQDB db;
  ASSERT_TRUE(db.OpenDBReadOnly(Path("doc.qdb")));
  EXPECT_EQ(db.ExecScalar(" SELECT COUNT(*) FROM t; "), 1);
  EXPECT_EQ(db.ExecCommand(" INSERT INTO t VALUES('y'); "), 8);
  EXPECT_EQ(db.ExecCommand(" CREATE TABLE u(b); "), 8);
  db.CloseDB();
  struct stat st {};
  ASSERT_EQ(stat(os.c_str(), &st), 0);
  // The mode is still 0444, where OpenDB would have left 0644.
  EXPECT_EQ(st.st_mode & 0777, 0444u);
  EXPECT_EQ(ReadAll(os), bytes);
  EXPECT_FALSE(db.OpenDBReadOnly(Path("missing.qdb")));
  EXPECT_FALSE(Exists(OsPath("missing.qdb")));
  // A directory exists as a path but isn't a file, and it is refused at the open, not at the first
  // query.
  EXPECT_FALSE(db.OpenDBReadOnly(CString(qz::FromOsPath(m_dir).c_str())));
  EXPECT_FALSE(db.IsOpen());
}

TEST_F(QDBTest, MemoryInAnyLetterCase) {
  // SQLite itself knows just the lower-case spelling; another one passed on as it stands would
  // name a real file. The check after the loop looks for such a file.
  for (const char* name : {":memory:", ":MEMORY:", ":Memory:"}) {
    CQDB db;
    // Works without the create flag, as there is no file that could be missing.
    ASSERT_TRUE(db.OpenDB(name, false)) << name;
    EXPECT_EQ(db.GetPath(), name);
    EXPECT_EQ(db.ExecCommand(" CREATE TABLE t(a); "), 0);
    EXPECT_TRUE(db.IsExistTable("t"));
  }
  EXPECT_FALSE(Exists(":MEMORY:"));
}

TEST_F(QDBTest, CreateRefusesWhileOpenAndOpenClosesTheLast) {
  CQDB db;
  ASSERT_TRUE(db.CreateDB(Path("a.qdb")));
  // CreateDB doesn't replace an open database: it fails before making the second file, and a.qdb
  // stays open. OpenDB, below, closes the open one and takes its place.
  EXPECT_FALSE(db.CreateDB(Path("b.qdb")));
  EXPECT_FALSE(Exists(OsPath("b.qdb")));
  ASSERT_TRUE(db.OpenDB(Path("b.qdb"), true));
  EXPECT_EQ(db.GetPath(), Path("b.qdb"));
}

TEST_F(QDBTest, NotADatabaseFileFailsAtTheFirstQuery) {
  // The temporary stream is destroyed at the end of this statement, so the text is written and the
  // file closed before OpenDB looks at it.
  std::ofstream(OsPath("text.qdb")) << "this is not a database, only some text long enough";
  CQDB db;
  // SQLite reads the file header when it first needs the content, so the open succeeds. A caller
  // can't take a true answer as proof of a valid database.
  ASSERT_TRUE(db.OpenDB(Path("text.qdb"), false));
  auto e = CatchQDB([&] { db.ExecQuery(" SELECT * FROM sqlite_master; "); });
  ASSERT_TRUE(e);
  // 26 is SQLITE_NOTADB.
  EXPECT_EQ(e->GetLastErrorCode(), 26u);
}

TEST_F(QDBTest, ClosedObjectRunsNothing) {
  CQDB db;
  // ExecCommand reports a closed database with a returned 1, whereas the three calls below throw
  // the wrapper's own error code.
  EXPECT_EQ(db.ExecCommand(" SELECT 1; "), 1);
  // The unary plus turns each lambda into a plain function pointer; without it the list would hold
  // three different types and the loop wouldn't compile.
  for (auto call : {+[](CQDB& d) { d.ExecQuery(" SELECT 1; "); }, +[](CQDB& d) { d.ExecScalar(" SELECT 1; "); },
                    +[](CQDB& d) { d.CompilePreparedQuery(" SELECT 1; "); }}) {
    auto e = CatchQDB([&] { call(db); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->GetLastErrorCode(), kQDBOwnError);
  }
  // Questions about the schema get an empty answer, and the file operations false, so these calls
  // need no handler for a closed database.
  EXPECT_FALSE(db.IsExistTable("t"));
  EXPECT_EQ(db.GetTableCount(), 0);
  EXPECT_EQ(db.GetFieldIndex("t", "a"), -1);
  EXPECT_FALSE(db.CompactDB());
  EXPECT_FALSE(db.ImportDB(Path("x.qdb")));
  EXPECT_FALSE(db.ExportDB(Path("x.qdb")));
  db.CloseDB();  // nothing to close
}

TEST_F(QDBTest, CloseWithALiveRecordSetThrowsFiveAndStaysOpen) {
  CQDB db;
  ASSERT_TRUE(db.OpenDB(":memory:", false));
  {
    // The inner block sets the record set's lifetime: its statement is still open at the first
    // CloseDB and gone at the second.
    CQDBRecordSet rs = db.ExecQuery(" SELECT 1; ");
    auto e = CatchQDB([&] { db.CloseDB(); });
    ASSERT_TRUE(e);
    // 5 is SQLITE_BUSY: SQLite won't close a connection that has unfinished statements.
    EXPECT_EQ(e->GetLastErrorCode(), 5u);
    EXPECT_TRUE(db.IsOpen());
    // The refused close has harmed neither side; the row can still be read.
    EXPECT_EQ(rs.GetValueInt(0), 1);
  }
  db.CloseDB();
  EXPECT_FALSE(db.IsOpen());
}

TEST_F(QDBTest, RunnersAndTheirFailures) {
  CQDB db;
  ASSERT_TRUE(db.OpenDB(":memory:", false));
  // Blank text or a comment: nothing compiled.
  for (const char* blank : {"   ", " -- only a comment", ""}) {
    // Nothing compiled is a returned 1 here but an exception from ExecQuery, which has no
    // statement to give back. SQLite saw no error, so that exception carries code 0 and the text
    // "Succeeded."
    EXPECT_EQ(db.ExecCommand(blank), 1);
    auto e = CatchQDB([&] { db.ExecQuery(blank); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->GetLastErrorCode(), 0u);
    EXPECT_EQ(MessageOf(*e), "Succeeded.");
  }
  EXPECT_EQ(db.ExecCommand(" CREATE TABLE t(a INTEGER UNIQUE); "), 0);
  EXPECT_EQ(db.ExecCommand(" INSERT INTO t VALUES (1); "), 0);
  EXPECT_EQ(db.GetLastInsertedRecordIndex(), 1);
  // 19 is SQLITE_CONSTRAINT.
  EXPECT_EQ(db.ExecCommand(" INSERT INTO t VALUES (1); "), 19);  // a constraint is returned, not thrown
  // A SELECT may be run this way too: the answer is 0, and its rows are dropped.
  EXPECT_EQ(db.ExecCommand(" SELECT a FROM t; "), 0);

  // Text that doesn't compile throws even from ExecCommand, so callers of it must expect both a
  // returned code and an exception.
  auto compile = CatchQDB([&] { db.ExecCommand(" SELEKT 1; "); });
  ASSERT_TRUE(compile);
  EXPECT_EQ(compile->GetLastErrorCode(), 1u);
  auto missing = CatchQDB([&] { db.ExecQuery(" SELECT * FROM nowhere; "); });
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->GetLastErrorCode(), 1u);

  EXPECT_EQ(db.ExecScalar(" SELECT COUNT(*) FROM t; "), 1);
  // A query without a row has no value to return, and 0 would look like a real one. It throws the
  // wrapper's own code with an empty message.
  auto noRow = CatchQDB([&] { db.ExecScalar(" SELECT a FROM t WHERE a > 5; "); });
  ASSERT_TRUE(noRow);
  EXPECT_EQ(noRow->GetLastErrorCode(), kQDBOwnError);
  EXPECT_EQ(MessageOf(*noRow), "");
}

TEST_F(QDBTest, TransactionsThroughExecCommand) {
  CQDB db;
  ASSERT_TRUE(db.OpenDB(Path("tx.qdb"), true));
  ASSERT_EQ(db.ExecCommand(" CREATE TABLE t(a); "), 0);
  ASSERT_EQ(db.ExecCommand(" BEGIN TRANSACTION; "), 0);
  ASSERT_EQ(db.ExecCommand(" INSERT INTO t VALUES (1); "), 0);
  ASSERT_EQ(db.ExecCommand(" ROLLBACK TRANSACTION; "), 0);
  // The insert is gone after the rollback, while the table made before BEGIN remains.
  EXPECT_EQ(db.GetRecordCount("t"), 0);
  ASSERT_EQ(db.ExecCommand(" BEGIN TRANSACTION; "), 0);
  ASSERT_EQ(db.ExecCommand(" INSERT INTO t VALUES (2); "), 0);
  ASSERT_EQ(db.ExecCommand(" COMMIT TRANSACTION; "), 0);
  // Read from outside the connection, so the 2 must have been committed to the file.
  EXPECT_EQ(Sqlite3(OsPath("tx.qdb"), "SELECT a FROM t;"), "2");
}

TEST_F(QDBTest, AttachAnotherFile) {
  std::string other = OsPath("other.qdb");
  ASSERT_EQ(Sqlite3(other, "CREATE TABLE s(v); INSERT INTO s VALUES(7);"), "");
  CQDB db;
  ASSERT_TRUE(db.OpenDB(":memory:", false));
  // The path is bound as a value, so a quote in it couldn't break the statement. Parameters count
  // from 1.
  CQDBStatement attach = db.CompilePreparedQuery(" ATTACH DATABASE ? AS other; ");
  attach.Bind(1, CString(other.c_str()));
  EXPECT_EQ(attach.ExecCommand(), 0);
  EXPECT_EQ(db.ExecScalar(" SELECT v FROM other.s; "), 7);
  EXPECT_EQ(db.ExecCommand(" DETACH other; "), 0);
  // After the detach the name "other" is unknown, and the same query that gave 7 now throws.
  EXPECT_TRUE(CatchQDB([&] { db.ExecScalar(" SELECT v FROM other.s; "); }) != nullptr);
}

TEST_F(QDBTest, SchemaQueries) {
  CQDB db;
  ASSERT_TRUE(db.OpenDB(Path("schema.qdb"), true));
  // The columns are chosen for the text parsing below: a type with a comma in it, constraints of
  // two words, and Qty with no type at all.
  ASSERT_EQ(db.ExecCommand(" CREATE TABLE Items(ID INTEGER PRIMARY KEY, Name TEXT NOT NULL, Price NUMERIC(10,2), Qty); "), 0);
  ASSERT_EQ(db.ExecCommand(" CREATE TABLE Empty(x, y); "), 0);
  ASSERT_EQ(db.ExecCommand(" CREATE VIEW Cheap AS SELECT Name FROM Items WHERE Price < 10; "), 0);
  ASSERT_EQ(db.ExecCommand(" INSERT INTO Items(Name, Price, Qty) VALUES ('bolt', 1.5, 3); "), 0);

  EXPECT_TRUE(db.IsExistTable("Items"));
  // Table names are compared with letter case, unlike the field names below, where "qty" finds
  // Qty.
  EXPECT_FALSE(db.IsExistTable("items"));
  EXPECT_FALSE(db.IsExistTable("Cheap"));
  EXPECT_FALSE(db.IsExistTable(""));
  EXPECT_EQ(db.GetTableCount(), 2);
  CStringArray names;
  // An old entry that must be gone afterwards: the call replaces the list and doesn't append to
  // it.
  names.Add("stale");
  db.GetTableNames(names);
  ASSERT_EQ(names.GetSize(), 2);
  EXPECT_EQ(names[0], "Items");
  EXPECT_EQ(names[1], "Empty");

  EXPECT_TRUE(db.IsExistField("Items", "Name"));
  EXPECT_FALSE(db.IsExistField("Items", "Nope"));
  EXPECT_FALSE(db.IsExistField("Items", ""));
  EXPECT_FALSE(db.IsExistField("Empty", "x"));  // needs a row
  EXPECT_EQ(db.GetFieldCount("Empty"), 2);
  // Position and count are known without a row, while IsExistField answers false for the same
  // empty table. A false there doesn't prove that the column is missing.
  EXPECT_EQ(db.GetFieldIndex("Empty", "Y"), 1);
  EXPECT_EQ(db.GetFieldCount("Missing"), 0);
  EXPECT_EQ(db.GetFieldName("Items", 1), "Name");
  // Indexes run from 0 to 3 here; one past the end gives an empty name.
  EXPECT_EQ(db.GetFieldName("Items", 4), "");
  EXPECT_EQ(db.GetFieldIndex("Items", "qty"), 3);
  EXPECT_EQ(db.GetFieldIndex("Items", "Nope"), -1);
  EXPECT_EQ(db.GetRecordCount("Items"), 1);
  EXPECT_EQ(db.GetRecordCount("Missing"), 0);

  CString id = db.GetFieldMetaData("Items", "ID");
  // Parts that don't apply still leave their spaces, so the text has a fixed shape and isn't
  // trimmed: 10 characters, 2 spaces, 11 characters and 4 spaces make 27.
  EXPECT_EQ(id, "ID INTEGER  PRIMARY KEY    ");
  EXPECT_EQ(id.GetLength(), 27);
  EXPECT_EQ(db.GetFieldMetaData("Items", "Name"), "Name TEXT   NOT NULL   ");
  // Empty has no rows, and its field gets no description.
  EXPECT_EQ(db.GetFieldMetaData("Empty", "x"), "");

  CMapStringToString fields;
  fields.SetAt("stale", "x");
  ASSERT_TRUE(db.GetFieldNameAndTypes("Items", fields));
  // NUMERIC(10,2) falls into Price with "NUMERIC(10" and a field named "2)", so four columns give
  // five entries. Entries without a type, "2)" and Qty, are listed as TEXT, and the stale entry is
  // gone.
  EXPECT_EQ(fields.GetCount(), 5);  // the comma inside NUMERIC(10,2) cuts too
  CString type;
  EXPECT_TRUE(fields.Lookup("ID", type) && type == "INTEGER PRIMARY KEY");
  EXPECT_TRUE(fields.Lookup("Name", type) && type == "TEXT NOT NULL");
  EXPECT_TRUE(fields.Lookup("Price", type) && type == "NUMERIC(10");
  EXPECT_TRUE(fields.Lookup("2)", type) && type == "TEXT");
  EXPECT_TRUE(fields.Lookup("Qty", type) && type == "TEXT");
  EXPECT_FALSE(db.GetFieldNameAndTypes("Cheap", fields));

  EXPECT_FALSE(db.AddField("Items", "qty"));  // the whole text names a column
  // The check for an existing column compares the whole text, and "Weight REAL" isn't a column's
  // name. The repeat therefore gets past it too, and SQLite throws code 1 for the duplicate.
  EXPECT_TRUE(db.AddField("Items", "Weight REAL"));
  auto duplicate = CatchQDB([&] { db.AddField("Items", "Weight REAL"); });
  ASSERT_TRUE(duplicate);
  EXPECT_EQ(duplicate->GetLastErrorCode(), 1u);
  EXPECT_FALSE(db.AddField("Missing", "a"));
  // The column exists, yet the answer is false, and the schema read at the end still has Weight.
  EXPECT_FALSE(db.DropField("Items", "Weight"));
  db.CloseDB();
  EXPECT_EQ(Sqlite3(OsPath("schema.qdb"), "SELECT sql FROM sqlite_master WHERE name='Items';"),
            "CREATE TABLE Items(ID INTEGER PRIMARY KEY, Name TEXT NOT NULL, Price NUMERIC(10,2), Qty, Weight REAL)");
}

TEST_F(QDBTest, NamesWithSpacesAndKoreanNamesWork) {
  std::string os = OsPath("names.qdb");
  // Two ways of quoting, double quotes and brackets, and a space in the table name. Written as
  // UTF-8 from outside, the names must match the program's own text in the calls below.
  ASSERT_EQ(Sqlite3(os, u8"CREATE TABLE \"부재 목록\"(\"이름\" TEXT, [my col]); INSERT INTO \"부재 목록\" VALUES('a', 1);"), "");
  CQDB db;
  ASSERT_TRUE(db.OpenDB(Path("names.qdb"), false));
  CStringArray names;
  db.GetTableNames(names);
  ASSERT_EQ(names.GetSize(), 1);
  EXPECT_EQ(names[0], "부재 목록");
  EXPECT_EQ(db.GetRecordCount("부재 목록"), 1);
  EXPECT_EQ(db.GetFieldIndex("부재 목록", "이름"), 0);
  EXPECT_EQ(db.GetFieldName("부재 목록", 0), "이름");
  EXPECT_TRUE(db.IsExistField("부재 목록", "my col"));
  EXPECT_EQ(db.GetFieldMetaData("부재 목록", "이름"), "이름 TEXT    ");
  // A column added under a Korean name is stored in UTF-8 and found again.
  ASSERT_TRUE(db.AddField("부재 목록", "무게 REAL"));
  EXPECT_EQ(db.GetFieldIndex("부재 목록", "무게"), 2);
  EXPECT_EQ(Sqlite3(os, u8"SELECT group_concat(name) FROM pragma_table_info('부재 목록');"), u8"이름,my col,무게");
}

TEST_F(QDBTest, NameHoldingABracketIsRefused) {
  CQDB db;
  ASSERT_TRUE(db.OpenDB(":memory:", false));
  // A legal SQLite name when put in double quotes, but between brackets the first ] would end the
  // name early.
  ASSERT_EQ(db.ExecCommand(" CREATE TABLE \"a]b\"(x); "), 0);
  ASSERT_EQ(db.ExecCommand(" INSERT INTO \"a]b\" VALUES(1); "), 0);
  ASSERT_EQ(db.ExecCommand(" CREATE TABLE t(x); "), 0);
  ASSERT_EQ(db.ExecCommand(" INSERT INTO t VALUES (1); "), 0);
  // This lookup takes the name without complaint, unlike the calls below.
  EXPECT_TRUE(db.IsExistTable("a]b"));
  // Covers table names and, in the last call, a field name that closes its bracket and goes on
  // with more SQL. Each must throw before a statement runs; that t still exists is checked after
  // the loop.
  for (auto call : {+[](CQDB& d) { d.GetRecordCount("a]b"); }, +[](CQDB& d) { d.GetFieldCount("a]b"); },
                    +[](CQDB& d) { d.GetFieldIndex("a]b", "x"); }, +[](CQDB& d) { d.AddField("a]b", "y"); },
                    +[](CQDB& d) { d.IsExistField("t", "x]; DROP TABLE t; --"); }}) {
    auto e = CatchQDB([&] { call(db); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->GetLastErrorCode(), kQDBOwnError);
    EXPECT_EQ(MessageOf(*e), "Object name holds ']'.");
  }
  EXPECT_TRUE(db.IsExistTable("t"));
}

TEST_F(QDBTest, CompactAppliesAutoVacuumAndShrinksTheFile) {
  CQDB db;
  ASSERT_TRUE(db.CreateDB(Path("compact.qdb")));
  ASSERT_EQ(db.ExecCommand(" CREATE TABLE t(a); "), 0);
  // 2000 rows of 500 random bytes, about 1,000,000 bytes. Deleting them leaves the pages in the
  // file as free space, because auto vacuum is still off.
  ASSERT_EQ(db.ExecCommand(" WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c LIMIT 2000)"
                           " INSERT INTO t SELECT randomblob(500) FROM c; "),
            0);
  ASSERT_EQ(db.ExecCommand(" DELETE FROM t; "), 0);
  ASSERT_EQ(db.ExecCommand(" PRAGMA auto_vacuum=1; "), 0);  // takes effect at the next VACUUM
  std::string os = OsPath("compact.qdb");
  EXPECT_EQ(Sqlite3(os, "PRAGMA auto_vacuum;"), "0");
  // The size with the free pages still inside, taken before the compacting.
  int before = std::stoi(Sqlite3(os, "PRAGMA page_count;"));
  ASSERT_TRUE(db.CompactDB());
  EXPECT_EQ(Sqlite3(os, "PRAGMA auto_vacuum;"), "1");
  // T is empty, so nearly nothing has to remain; a tenth leaves room for the schema and
  // bookkeeping pages without tying the test to a page size.
  EXPECT_LT(std::stoi(Sqlite3(os, "PRAGMA page_count;")), before / 10);
}

}  // namespace
