// Statements whose schema another connection changes under them. Each
// connection the classes open gets a trace hook (through SQLite's automatic
// extensions) that, at the start of a run of a freshly prepared statement,
// lets a second connection add a table: the run then finds the schema
// changed.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "QDBFixture.h"
#include "database/DBControl.h"
#include "database/QDB.h"

namespace {

struct SchemaChanger {
  sqlite3* other = nullptr;  // the second connection
  int runs = 0;              // statement runs started on the hooked connection
  int changesLeft = 0;       // runs that still get a schema change
  int tables = 0;            // tables added so far
};
SchemaChanger g_changer;

int OnTrace(unsigned, void*, void*, void*) {
  ++g_changer.runs;
  if (g_changer.changesLeft > 0) {
    --g_changer.changesLeft;
    const std::string sql = "CREATE TABLE Added" + std::to_string(++g_changer.tables) + " (a)";
    EXPECT_EQ(sqlite3_exec(g_changer.other, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  }
  return 0;
}

int HookConnection(sqlite3* db, const char**, const sqlite3_api_routines*) {
  sqlite3_trace_v2(db, SQLITE_TRACE_STMT, OnTrace, nullptr);
  return SQLITE_OK;
}

using Hook = void (*)();

class SchemaRetryTest : public qztest::QDBFolderTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(QDBFolderTest::SetUp());
    m_os = OsPath("schema.qdb");
    ASSERT_EQ(qztest::Sqlite3(m_os, "CREATE TABLE T (a INTEGER); INSERT INTO T VALUES (7);"), "");
    ASSERT_EQ(sqlite3_open(m_os.c_str(), &g_changer.other), SQLITE_OK);
    sqlite3_exec(g_changer.other, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
    g_changer.runs = 0;
    g_changer.changesLeft = 0;
    sqlite3_auto_extension(reinterpret_cast<Hook>(HookConnection));
  }
  void TearDown() override {
    sqlite3_cancel_auto_extension(reinterpret_cast<Hook>(HookConnection));
    sqlite3_close(g_changer.other);
    g_changer.other = nullptr;
    QDBFolderTest::TearDown();
  }

  std::string m_os;
};

// The connection compiles with sqlite3_prepare_v2, whose step prepares the
// statement again itself when the schema changed: the query and the command
// run on the new schema at the first call.
TEST_F(SchemaRetryTest, QdbRunsOnTheChangedSchema) {
  CQDB db;
  ASSERT_TRUE(db.OpenDB(Path("schema.qdb"), false));
  ASSERT_EQ(db.ExecScalar("SELECT count(*) FROM sqlite_master"), 1);
  g_changer.changesLeft = 1;
  EXPECT_EQ(db.ExecScalar("SELECT a FROM T"), 7);
  EXPECT_EQ(g_changer.changesLeft, 0);
  g_changer.changesLeft = 1;
  EXPECT_EQ(db.ExecCommand("INSERT INTO T VALUES (8)"), 0);
  EXPECT_EQ(g_changer.changesLeft, 0);
  EXPECT_EQ(db.ExecScalar("SELECT count(*) FROM sqlite_master"), 3);
  EXPECT_EQ(qztest::Sqlite3(m_os, "SELECT count(*) FROM T;"), "2");
}

// The select of the cache uses the legacy interface, whose step fails on a
// changed schema: the select runs again and fills the cache once; a schema
// that keeps changing fails it after 8 runs.
TEST_F(SchemaRetryTest, DbControlRunsAgainAndGivesUpAfterEightTries) {
  CDBControl db;
  ASSERT_EQ(db.OpenDBFile(Path("schema.qdb")), 0);
  g_changer.changesLeft = 2;
  ASSERT_EQ(db.GetDBDataAll(&db, "T", 0, ""), SQLITE_OK);
  EXPECT_EQ(g_changer.runs, 3);
  ASSERT_EQ(db.GetRowCount(), 1);
  EXPECT_STREQ(db.GetStringData(0, 0), "7");

  g_changer.runs = 0;
  g_changer.changesLeft = 1000000;
  EXPECT_NE(db.GetDBDataAll(&db, "T", 0, ""), SQLITE_OK);
  EXPECT_EQ(g_changer.runs, 8);
  EXPECT_EQ(db.GetRowCount(), 0);
  g_changer.changesLeft = 0;
  db.CloseDBFile();
}

}  // namespace
