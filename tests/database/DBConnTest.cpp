#include "database/DBConn.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "database/DBRs.h"
#include "platform/win/GlobalMemory.h"
#include "platform/win/MessageBox.h"

namespace {

namespace fs = std::filesystem;

// One temporary ODBC configuration for the whole program: ODBCSYSINI and
// ODBCINI point into a fresh folder before the first ODBC call, so nothing
// under /etc or the user's home is read or written. It registers the SQLite
// ODBC driver and a data source on a database file in that folder, and our
// setup library under the driver names the registration calls use.
class OdbcEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "qzodbc-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
    database = dir + "/store.db";
    setupLog = dir + "/setup.log";
    WriteDrivers();
    std::ofstream(dir + "/odbc.ini") << "[QzStore]\nDriver=QzSQLite3\nDatabase=" << database << "\n";
    std::ofstream(dir + "/user-odbc.ini");
    setenv("ODBCSYSINI", dir.c_str(), 1);
    setenv("ODBCINI", (dir + "/user-odbc.ini").c_str(), 1);
    setenv("QZ_ODBC_SETUP_LOG", setupLog.c_str(), 1);
  }
  void TearDown() override { fs::remove_all(dir); }

  // The drivers, and the driver manager's call trace into trace.log (the
  // driver manager reads that setting once).
  static void WriteDrivers() {
    std::ofstream out(dir + "/odbcinst.ini");
    out << "[ODBC]\nTrace=Yes\nTraceFile=" << dir << "/trace.log\n\n";
    // DontDLClose keeps the driver loaded, so leak reports in sanitizer
    // builds name it instead of an unloaded module.
    out << "[QzSQLite3]\nDriver=" QZ_SQLITE_ODBC_DRIVER "\nDontDLClose=1\n\n";
    for (const char* setup : {"QzSetupStub", "MySQL Driver", "Microsoft Access Driver (*.mdb)"}) {
      out << "[" << setup << "]\nDriver=" QZ_ODBC_SETUP_STUB "\nSetup=" QZ_ODBC_SETUP_STUB "\n\n";
    }
  }

  static std::string dir;
  static std::string database;
  static std::string setupLog;
};
std::string OdbcEnvironment::dir;
std::string OdbcEnvironment::database;
std::string OdbcEnvironment::setupLog;

const auto* const g_odbc = ::testing::AddGlobalTestEnvironment(new OdbcEnvironment);

// What the sqlite3 shell prints for a query on the data source's file.
std::string Sqlite3(const std::string& sql) {
  std::string command = std::string(QZ_SQLITE3_PROGRAM) + " '" + OdbcEnvironment::database + "' \"" + sql + "\"";
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return "popen failed";
  std::string out;
  char buf[256];
  while (std::fgets(buf, sizeof buf, pipe) != nullptr) out += buf;
  pclose(pipe);
  return out;
}

// A connection to the test data source with fresh tables; connected as the
// exchange does: empty user and password, login timeout 10.
class DBConnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_conn.Connect("QzStore", "", "", 10));
    for (const char* sql : {"drop table if exists t", "drop table if exists blobs",
                            "create table t (n integer, d real, s text, ts timestamp)",
                            "create table blobs (id integer, b blob)"}) {
      ASSERT_TRUE(m_conn.Execute(sql)) << sql;
    }
  }
  CDBConn m_conn;
};

TEST_F(DBConnTest, ConnectsWithEmptyUserAndPasswordAndTheLoginTimeout) {
  ASSERT_TRUE(m_conn.IsConnected());
  // The driver manager's trace shows what reached it (the SQLite driver
  // answers its own constant when asked for the login timeout).
  std::ifstream in(OdbcEnvironment::dir + "/trace.log");
  const std::string trace((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(trace.find("Attribute = SQL_ATTR_LOGIN_TIMEOUT\n\t\t\tValue = 0xa\n"), std::string::npos) << trace;
  EXPECT_NE(trace.find("Server Name = [QzStore][length = 7 (SQL_NTS)]\n"
                       "\t\t\tUser Name = [][length = 0 (SQL_NTS)]\n"
                       "\t\t\tAuthentication = [][length = 0 (SQL_NTS)]\n"),
            std::string::npos);

  m_conn.Disconnect();
  EXPECT_FALSE(m_conn.IsConnected());
  EXPECT_EQ(m_conn.GetEnvHandle(), nullptr);
  ASSERT_TRUE(m_conn.Reconnect());  // with the strings of the last connect
  EXPECT_TRUE(m_conn.Execute("insert into t (n) values (1)"));

  m_conn.Cleanup();
  qz::MessageBoxScript boxes;
  EXPECT_FALSE(m_conn.Reconnect());  // no strings are left to connect with
  EXPECT_FALSE(m_conn.Connect("QzStore", nullptr, "", 10));
  EXPECT_FALSE(m_conn.IsConnected());
  EXPECT_TRUE(boxes.Texts().empty());
}

TEST_F(DBConnTest, FailedConnectShowsTheDriverManagersStateAndMessage) {
  qz::MessageBoxScript boxes;
  CDBConn conn;
  EXPECT_FALSE(conn.Connect("QzNoSuchSource", "", "", 10));
  EXPECT_FALSE(conn.IsConnected());
  EXPECT_EQ(conn.GetEnvHandle(), nullptr);
  ASSERT_EQ(boxes.Shown().size(), 1u);
  EXPECT_EQ(boxes.Shown()[0].type, MB_OK);
  EXPECT_EQ(boxes.Texts()[0],
            "state : IM002\nmessage : [unixODBC][Driver Manager]Data source name not found and no default driver "
            "specified");
  EXPECT_FALSE(conn.Reconnect());  // a failed connect keeps no strings

  // Other failures show nothing; the caller asks for the text.
  EXPECT_FALSE(m_conn.Execute("insert into no_such_table values (1)"));
  CDBRs rs(&m_conn);
  EXPECT_FALSE(rs.Execute("select * from no_such_table"));
  CString error;
  EXPECT_TRUE(rs.GetErrorString(error));
  EXPECT_EQ(error.Find("state : HY000\nmessage : "), 0) << error.GetString();
  EXPECT_NE(error.Find("no_such_table"), -1) << error.GetString();
  EXPECT_EQ(boxes.Shown().size(), 1u);
}

// Each column is read once: a second SQLGetData on a text column continues
// where the first stopped.
TEST_F(DBConnTest, TypedValuesOfARow) {
  ASSERT_TRUE(m_conn.Execute("insert into t values (-300, 2.5, 'ABCDEFGHIJ', '2024-03-05 14:30:15')"));
  ASSERT_TRUE(m_conn.Execute("insert into t values (65, 0.1, 'it''s 강관', null)"));
  ASSERT_TRUE(m_conn.Execute("insert into t values (null, null, null, null)"));
  CDBRs rs(&m_conn);
  ASSERT_TRUE(rs.Execute("select n, n, d, d, s, s, ts, ts from t order by rowid"));

  ASSERT_TRUE(rs.Fetch());
  int n = 0;
  char c = 0;
  double d = 0;
  float f = 0;
  CString s;
  char buffer[4];
  SYSTEMTIME st;
  CTime time;
  EXPECT_TRUE(rs.GetValue(1, n));
  EXPECT_EQ(n, -300);
  EXPECT_TRUE(rs.GetValue(2, c));
  EXPECT_EQ(c, static_cast<char>(-300 & 0xFF));
  EXPECT_TRUE(rs.GetValue(3, d));
  EXPECT_EQ(d, 2.5);
  EXPECT_TRUE(rs.GetValue(5, s, 8));
  EXPECT_STREQ(s, "ABCDEFG");
  EXPECT_TRUE(rs.GetValue(6, buffer, sizeof buffer));
  EXPECT_STREQ(buffer, "ABC");
  EXPECT_TRUE(rs.GetValue(7, st));
  EXPECT_EQ(st.wYear, 2024);
  EXPECT_EQ(st.wMonth, 3);
  EXPECT_EQ(st.wDay, 5);
  EXPECT_EQ(st.wHour, 14);
  EXPECT_EQ(st.wMinute, 30);
  EXPECT_EQ(st.wSecond, 15);
  EXPECT_EQ(st.wDayOfWeek, 0);
  EXPECT_TRUE(rs.GetValue(8, time));
  EXPECT_EQ(time, CTime(2024, 3, 5, 14, 30, 15));

  ASSERT_TRUE(rs.Fetch());
  EXPECT_TRUE(rs.GetValue(2, c));
  EXPECT_EQ(c, 'A');
  EXPECT_TRUE(rs.GetValue(4, f));
  EXPECT_EQ(f, 0.1f);
  EXPECT_TRUE(rs.GetValue(5, s, 1024));
  EXPECT_STREQ(s, "it's 강관");  // the program's code page 949 bytes, unchanged
  CTime before = time;
  EXPECT_TRUE(rs.GetValue(8, time));
  EXPECT_EQ(time, before);  // a NULL timestamp leaves a CTime alone

  ASSERT_TRUE(rs.Fetch());
  n = 7;
  d = 7.5;
  EXPECT_TRUE(rs.GetValue(1, n));
  EXPECT_EQ(n, 7);  // NULL numbers stay as they were
  EXPECT_TRUE(rs.GetValue(3, d));
  EXPECT_EQ(d, 7.5);
  EXPECT_TRUE(rs.GetValue(5, s, 16));
  EXPECT_STREQ(s, "");
  EXPECT_TRUE(rs.GetValue(7, st));
  EXPECT_EQ(st.wYear, 0);

  EXPECT_FALSE(rs.Fetch());
  EXPECT_FALSE(rs.GetValue(1, n));
  rs.Close();
  EXPECT_FALSE(rs.IsOpen());
  EXPECT_FALSE(rs.Fetch());
}

TEST_F(DBConnTest, LongBinaryWrittenAtExecutionAndReadBack) {
  std::vector<unsigned char> data(100 * 1024);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<unsigned char>((i * 7 + i / 256) & 0xFF);
  CDBRs rs(&m_conn);
  ASSERT_TRUE(rs.WriteBinary("insert into blobs values (1, ?)", data.data(), static_cast<LONG>(data.size())));
  ASSERT_TRUE(m_conn.Execute("insert into blobs values (2, null)"));
  EXPECT_EQ(Sqlite3("select length(b), hex(substr(b, 50001, 4)) from blobs where id = 1"),
            "102400|" + [&] {
              char hex[16];
              std::snprintf(hex, sizeof hex, "%02X%02X%02X%02X", data[50000], data[50001], data[50002], data[50003]);
              return std::string(hex);
            }() + "\n");

  ASSERT_TRUE(rs.Execute("select b from blobs order by id"));
  ASSERT_TRUE(rs.Fetch());
  CLongBinary blob;
  HGLOBAL previous = GlobalAlloc(GMEM_FIXED, 3);
  blob.Attach(previous, 3);
  ASSERT_TRUE(rs.GetValue(1, blob));
  EXPECT_EQ(GlobalFlags(previous), GMEM_INVALID_HANDLE);  // the earlier data was freed
  ASSERT_EQ(blob.m_dwDataLength, data.size());
  ASSERT_EQ(GlobalSize(blob.m_hData), data.size());
  EXPECT_EQ(std::memcmp(GlobalLock(blob.m_hData), data.data(), data.size()), 0);
  GlobalUnlock(blob.m_hData);

  ASSERT_TRUE(rs.Fetch());
  HGLOBAL held = blob.m_hData;
  EXPECT_TRUE(rs.GetValue(1, blob));  // NULL: TRUE, target untouched
  EXPECT_EQ(blob.m_hData, held);
  EXPECT_EQ(blob.m_dwDataLength, data.size());
}

TEST_F(DBConnTest, TransactionsCommitOrRollBackAndAutocommitReturns) {
  auto count = [] { return Sqlite3("select count(*) from t"); };
  ASSERT_TRUE(m_conn.BeginTrans());
  ASSERT_TRUE(m_conn.Execute("insert into t (n) values (1)"));
  ASSERT_TRUE(m_conn.Rollback());
  EXPECT_EQ(count(), "0\n");

  ASSERT_TRUE(m_conn.BeginTrans());
  ASSERT_TRUE(m_conn.Execute("insert into t (n) values (2)"));
  ASSERT_TRUE(m_conn.CommitTrans());
  EXPECT_EQ(count(), "1\n");

  ASSERT_TRUE(m_conn.Execute("insert into t (n) values (3)"));  // autocommit again
  EXPECT_EQ(count(), "2\n");

  CDBConn unconnected;
  EXPECT_FALSE(unconnected.BeginTrans());
  EXPECT_FALSE(unconnected.CommitTrans());
  EXPECT_FALSE(unconnected.Execute("select 1"));
}

// Registration goes through the ODBC installer to the setup library that
// odbcinst.ini names for the driver; the installer hands it every request as
// an add, in mode 2 for a system data source and 1 for a user one.
class RegisterDSNTest : public ::testing::Test {
 protected:
  void SetUp() override { std::remove(OdbcEnvironment::setupLog.c_str()); }
  std::string Log() const {
    std::ifstream in(OdbcEnvironment::setupLog);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(RegisterDSNTest, SystemSourcesGetTheirAttributesButNeverThePassword) {
  ASSERT_TRUE(CDBConn::RegisterDSN("OrvaneODBC", "QzSetupStub", "host", "deck", "deckuser", "secret"));
  ASSERT_TRUE(CDBConn::RegisterDSN("Plain", "QzSetupStub", "host", nullptr, nullptr, nullptr));
  ASSERT_TRUE(CDBConn::RegisterDSNMySQL("My", "db.example", "plant", "user", "pw"));
  const std::string log = Log();
  EXPECT_EQ(log,
            "request 1 mode 2\ndriver QzSetupStub\nattr DSN=OrvaneODBC\nattr Server=host\nattr Database=deck\nattr UID=deckuser\nend\n"
            "request 1 mode 2\ndriver QzSetupStub\nattr DSN=Plain\nattr Server=host\nend\n"
            "request 1 mode 2\ndriver MySQL Driver\nattr DSN=My\nattr Server=db.example\nattr Database=plant\nattr UID=user\nend\n");
  EXPECT_EQ(log.find("PWD"), std::string::npos);
  EXPECT_EQ(log.find("secret"), std::string::npos);
}

TEST_F(RegisterDSNTest, MissingArgumentsAndRefusalsFail) {
  EXPECT_FALSE(CDBConn::RegisterDSN("A", "QzSetupStub", nullptr, "d", "u", "p"));
  EXPECT_FALSE(CDBConn::RegisterDSN(nullptr, "QzSetupStub", "s", "d", "u", "p"));
  EXPECT_FALSE(CDBConn::RegisterDSNMySQL("A", "s", "d", "u", nullptr));
  EXPECT_FALSE(CDBConn::RegisterAccessDSN("A", "NoFolder.mdb", FALSE));
  EXPECT_EQ(Log(), "");  // none of them reached the installer
  EXPECT_FALSE(CDBConn::RegisterDSN("Refused", "QzSetupStub", "s", nullptr, nullptr, nullptr));
  EXPECT_FALSE(CDBConn::RegisterDSN("A", "QzNoSuchDriver", "s", nullptr, nullptr, nullptr));
}

TEST_F(RegisterDSNTest, AccessSourceNamesTheFolderAndAsksAgainToCreate) {
  ASSERT_TRUE(CDBConn::RegisterAccessDSN("Yard", "D:\\data\\yard.mdb", TRUE));
  EXPECT_EQ(Log(),
            "request 1 mode 1\ndriver Microsoft Access Driver (*.mdb)\n"
            "attr DSN=Yard;DESCRIPTION=Yard;FileType=Access;DataDirectory=D:\\data;DBQ=D:\\data\\yard.mdb;MaxScanRows=20\n"
            "end\n"
            "request 1 mode 1\ndriver Microsoft Access Driver (*.mdb)\n"
            "attr DSN=Yard;DESCRIPTION=Yard;FileType=Access;DataDirectory=D:\\data;DBQ=D:\\data\\yard.mdb;MaxScanRows=20;"
            "CREATE_DB=D:\\data\\yard.mdb\n"
            "end\n");
}

}  // namespace
