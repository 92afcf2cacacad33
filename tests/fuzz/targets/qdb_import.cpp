// Catalogue imports: the bytes are a database file whose tables and views
// CQDB::ImportDB copies into an open database, as a catalogue is taken in.
// A file that is no database, or holds what cannot be copied, must end in
// a false result or a CQDBException; anything else is a finding.
#include <initializer_list>

#include "database/QDB.h"
#include "database/QDBException.h"
#include "platform/afx/StringArray.h"
#include "platform/win/OsPath.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

// The bytes of a database file made by running the statements.
qzfuzz::Bytes DatabaseOf(std::initializer_list<const char*> statements) {
  const std::string& path = qzfuzz::WriteScratchFile(nullptr, 0, ".seed.qdb");
  {
    CQDB db;
    if (!db.OpenDB(qz::FromOsPath(path).c_str(), true)) return {};
    try {
      for (const char* sql : statements) db.ExecCommand(sql);
    } catch (CQDBException* e) {
      e->Delete();
      return {};
    }
  }
  return qzfuzz::ReadWholeFile(path);
}

}  // namespace

QZ_FUZZ_ENTRY(data, size) {
  const std::string& path = qzfuzz::WriteScratchFile(data, size, ".qdb");
  CQDB db;
  if (!db.OpenDB(":memory:", false)) return 0;
  try {
    db.ExecCommand(" CREATE TABLE [KEPT] (A INTEGER); ");
    db.ImportDB(qz::FromOsPath(path).c_str());
    // What came in is read as the catalogue readers read it.
    CStringArray names;
    db.GetTableNames(names);
    for (int i = 0; i < names.GetSize(); ++i) {
      db.GetRecordCount(names[i]);
      db.GetFieldCount(names[i]);
    }
  } catch (CQDBException* e) {
    e->Delete();
  }
  qzfuzz::ForgetMessageBoxes();
  return 0;
}

QZ_FUZZ_SEEDS(out) {
  // The import tests' catalogue: tables, a view over them and an
  // AUTOINCREMENT table whose counter lives in sqlite_sequence.
  out.Add("catalogue",
          DatabaseOf({" CREATE TABLE Sections(id INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT, JW1 REAL); ",
                      " INSERT INTO Sections(Name, JW1) VALUES ('H-300x300', 300), ('L-50x50', 50); ",
                      " CREATE TABLE MASTER(TableName TEXT, Unit TEXT); ",
                      " INSERT INTO MASTER VALUES ('Sections', 'mm'); ",
                      " CREATE VIEW Deep AS SELECT Name FROM Sections WHERE JW1 > 100; "}));
  // A table the target already holds, and names with brackets and blanks.
  out.Add("clash", DatabaseOf({" CREATE TABLE [KEPT] (A INTEGER); ", " INSERT INTO [KEPT] VALUES (1); "}));
  out.Add("names", DatabaseOf({" CREATE TABLE \"a]; DROP TABLE keep; --\"(v); ", " CREATE TABLE [two words] (y); ",
                               " CREATE INDEX [i x] ON [two words] (y); ",
                               " CREATE TRIGGER t AFTER INSERT ON [two words] BEGIN SELECT 1; END; "}));
  // A view row that carries a second statement after its CREATE VIEW, beside
  // a proper view: only the proper one may run.
  out.Add("second-statement",
          DatabaseOf({" CREATE TABLE x(a); ", " INSERT INTO x VALUES (1), (2); ",
                      " CREATE VIEW good AS SELECT a * 10 AS b FROM x; ", " PRAGMA writable_schema=ON; ",
                      " INSERT INTO sqlite_master(type, name, tbl_name, rootpage, sql)"
                      " VALUES ('view', 'evil', 'evil', 0, 'CREATE VIEW evil AS SELECT 1; DROP TABLE x'); "}));
  out.Add("empty", DatabaseOf({}));
}
