/*
 * Follows SQLite statements through CQDB, CQDBStatement and CQDBRecordSet. A query runs straight
 * into a record set, or is compiled with markers, bound, and then executed or turned into a set.
 * One object at a time holds the statement, and copying hands it over and leaves the source empty.
 * CloseDB throws while a statement is held, which is why sets and statements are finalised or go
 * out of scope before the file is closed. The last tests compare text in the file, which is UTF-8,
 * with code page 949 in memory.
 */
#include "database/QDBRecordSet.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "QDBFixture.h"
#include "database/QDB.h"
#include "database/QDBStatement.h"

namespace {

using qztest::CatchQDB;
using qztest::MessageOf;
using qztest::Sqlite3;

// The first text belongs to an object that holds no statement, the second to a field index outside
// the result or a name that is not found.
const char kNoStatement[] = "Statement object is NULL.";
const char kBadIndex[] = "Out of range. (Field Index)";

// Demands an exception with kQDBOwnError and exactly this text. The ASSERT keeps a missing
// exception from being dereferenced, but it leaves only this helper; the calling test goes on.
template <class F>
void ExpectOwnError(const char* text, F&& call) {
  auto e = CatchQDB(call);
  ASSERT_TRUE(e) << text;
  EXPECT_EQ(e->GetLastErrorCode(), kQDBOwnError);
  EXPECT_EQ(MessageOf(*e), text);
}

class QDBRecordSetTest : public qztest::QDBFolderTest {
 protected:
  void SetUp() override {
    QDBFolderTest::SetUp();
    ASSERT_TRUE(m_db.OpenDB(Path("rows.qdb"), true));
    ASSERT_EQ(m_db.ExecCommand(" CREATE TABLE t(NAME TEXT, n INTEGER, d REAL, b BLOB); "), 0);
    // Row 1 fills each column, row 2 lacks the blob and row 3 has nothing but n; the tests pick
    // their rows by n.
    ASSERT_EQ(m_db.ExecCommand(" INSERT INTO t VALUES ('a', 1, 0.5, x'0001'), ('b', 2, 1.5, NULL), (NULL, 3, NULL, NULL); "), 0);
  }
  CQDB m_db;
};

TEST_F(QDBRecordSetTest, WalksRowsToTheEnd) {
  // ExecQuery has already stepped to the first row, so the loop reads before it moves.
  CQDBRecordSet rs = m_db.ExecQuery(" SELECT NAME, n FROM t ORDER BY n; ");
  std::string seen;
  for (; !rs.IsEOF(); rs.MoveNext()) seen += std::string(rs.GetValueText(0)) + std::to_string(rs.GetValueInt(1)) + ";";
  // The third NAME is NULL and reads as an empty text, which leaves the bare 3.
  EXPECT_EQ(seen, "a1;b2;3;");
  rs.MoveNext();  // stays at the end instead of starting over
  EXPECT_TRUE(rs.IsEOF());
  // The finished statement is still held until the set is finalised.
  auto busy = CatchQDB([&] { m_db.CloseDB(); });
  ASSERT_TRUE(busy);
  EXPECT_EQ(busy->GetLastErrorCode(), 5u);
  rs.Finalize();
  ExpectOwnError(kNoStatement, [&] { rs.MoveNext(); });
  m_db.CloseDB();
}

TEST_F(QDBRecordSetTest, TypedValuesAndNulls) {
  CQDBRecordSet rs = m_db.ExecQuery(" SELECT NAME, n, d, b, 'x' FROM t WHERE n = 1; ");
  EXPECT_EQ(rs.GetFieldCount(), 5);
  // The numbers are SQLite's own type codes: 1 integer, 2 float, 3 text, 4 blob and, further down,
  // 5 null.
  EXPECT_EQ(rs.GetFieldType(0), 3);
  EXPECT_EQ(rs.GetFieldType(1), 1);
  EXPECT_EQ(rs.GetFieldType(2), 2);
  EXPECT_EQ(rs.GetFieldType(3), 4);
  EXPECT_EQ(rs.GetValueDouble(2), 0.5);
  int size = 0;
  // The blob starts with a zero byte, so its length can only come through size.
  const BYTE* blob = static_cast<const BYTE*>(rs.GetValueBlob(3, size));
  ASSERT_EQ(size, 2);
  EXPECT_EQ(blob[0], 0);
  EXPECT_EQ(blob[1], 1);

  CQDBRecordSet nulls = m_db.ExecQuery(" SELECT NAME, n, d, b FROM t WHERE n = 3; ");
  EXPECT_TRUE(nulls.IsFieldNull(0));
  EXPECT_TRUE(nulls.IsFieldNull("name"));
  EXPECT_FALSE(nulls.IsFieldNull("n"));
  EXPECT_EQ(nulls.GetFieldType(2), 5);
  EXPECT_EQ(nulls.GetValueText(0), "");
  EXPECT_EQ(nulls.GetValueText("NAME"), "");
  EXPECT_EQ(nulls.GetValueDouble(2), 0.0);
  EXPECT_EQ(nulls.GetValueInt64(3), 0);
  // Starts at 7 so that the 0 checked below must have been written by the call.
  size = 7;
  EXPECT_EQ(nulls.GetValueBlob(3, size), nullptr);
  EXPECT_EQ(size, 0);
}

TEST_F(QDBRecordSetTest, FieldsByNameIgnoreCase) {
  CQDBRecordSet rs = m_db.ExecQuery(" SELECT NAME, n AS Count FROM t; ");
  EXPECT_EQ(rs.GetFieldIndex("name"), 0);
  EXPECT_EQ(rs.GetFieldIndex("COUNT"), 1);
  EXPECT_EQ(rs.GetFieldIndex(""), -1);
  // The column is known by its alias Count alone. GetFieldIndex answers an unknown name with -1,
  // while the value getters turn it into an error.
  EXPECT_EQ(rs.GetFieldIndex("n"), -1);
  EXPECT_EQ(rs.GetFieldName(1), "Count");
  EXPECT_EQ(rs.GetValueText("Name"), "a");
  ExpectOwnError(kBadIndex, [&] { rs.GetValueText("missing"); });
  // With two columns the valid indexes are 0 and 1, so 2 and -1 lie just outside on either side.
  ExpectOwnError(kBadIndex, [&] { rs.GetValueInt(2); });
  ExpectOwnError(kBadIndex, [&] { rs.GetValueDouble(-1); });
  ExpectOwnError(kBadIndex, [&] { rs.GetFieldName(2); });
}

TEST_F(QDBRecordSetTest, CopyAndAssignmentHandTheStatementOver) {
  CQDBRecordSet first = m_db.ExecQuery(" SELECT NAME FROM t WHERE n = 1; ");
  CQDBRecordSet second = m_db.ExecQuery(" SELECT NAME FROM t WHERE n = 2; ");
  second = first;  // second's own statement is finalised
  EXPECT_EQ(second.GetValueText(0), "a");
  ExpectOwnError(kNoStatement, [&] { first.GetValueText(0); });
  CQDBRecordSet third(second);
  ExpectOwnError(kNoStatement, [&] { second.GetFieldCount(); });
  EXPECT_EQ(third.GetValueText(0), "a");
  third.Finalize();
  EXPECT_TRUE(CatchQDB([&] { m_db.CloseDB(); }) == nullptr);  // no statement of the three sets is left

  // A default set counts as at its end, so a loop over it does nothing; reading a value from it
  // throws.
  CQDBRecordSet empty;
  EXPECT_TRUE(empty.IsEOF());
  ExpectOwnError(kNoStatement, [&] { empty.GetValueText(0); });
  ExpectOwnError(kNoStatement, [&] { CQDBRecordSet(nullptr, false); });
}

TEST_F(QDBRecordSetTest, FailedStepFinalisesAndThrowsItsCode) {
  // abs() of the smallest integer fails with an integer overflow while stepping.
  ASSERT_EQ(m_db.ExecCommand(" INSERT INTO t(n) VALUES (-9223372036854775808); "), 0);
  // The bad row comes last, so the first step succeeds.
  CQDBRecordSet rs = m_db.ExecQuery(" SELECT abs(n) FROM t; ");
  // The rows 1, 2 and 3 step normally. The last fails because the largest 64-bit integer is
  // 9223372036854775807, one short of the result.
  auto e = CatchQDB([&] {
    while (!rs.IsEOF()) rs.MoveNext();
  });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->GetLastErrorCode(), 1u);
  // The failed step gave up the statement, so the set is at its end and reading it throws as for
  // an empty set.
  EXPECT_TRUE(rs.IsEOF());
  ExpectOwnError(kNoStatement, [&] { rs.GetValueInt(0); });
}

TEST_F(QDBRecordSetTest, StatementBindsRunsAndRunsAgain) {
  {
    CQDBStatement update = m_db.CompilePreparedQuery(" UPDATE t SET d = ? WHERE n <= ?; ");
    update.Bind(1, 9.25);
    update.Bind(2, 3);
    EXPECT_EQ(update.ExecCommand(), 3);
    // Marker 1 keeps its 9.25 from the first run, and n <= 1 now changes one row. The statement
    // has to be reset between the runs, because SQLite refuses to bind one that has been stepped.
    update.Bind(2, static_cast<LONGLONG>(1));
    EXPECT_EQ(update.ExecCommand(), 1);
    EXPECT_EQ(m_db.ExecScalar(" SELECT COUNT(*) FROM t WHERE d = 9.25; "), 3);

    // Markers count from 1, so with two of them both 0 and 3 are out of range.
    auto range = CatchQDB([&] { update.Bind(0, 1); });
    ASSERT_TRUE(range);
    EXPECT_EQ(range->GetLastErrorCode(), 25u);
    EXPECT_TRUE(CatchQDB([&] { update.Bind(3, 1); }) != nullptr);

    CQDBStatement insert = m_db.CompilePreparedQuery(" INSERT INTO t VALUES (?, ?, ?, ?); ");
    const BYTE bytes[] = {0, 0xFF, 0, 7};
    insert.Bind(1, CString("big"));
    // The cast comes before the shift, which would overflow a 32-bit int; the value 1099511627776
    // shows that all 64 bits are stored.
    insert.Bind(2, static_cast<LONGLONG>(1) << 40);
    insert.BindNull(3);
    insert.Bind(4, bytes, 4);
    EXPECT_EQ(insert.ExecCommand(), 1);
  }
  // Both statements ended with the block above, so nothing keeps the database from closing.
  m_db.CloseDB();
  EXPECT_EQ(Sqlite3(OsPath("rows.qdb"), "SELECT n, quote(d), hex(b) FROM t WHERE NAME = 'big';"),
            "1099511627776|NULL|00FF0007");
}

TEST_F(QDBRecordSetTest, StatementQueryGivesItsStatementAway) {
  CQDBStatement select = m_db.CompilePreparedQuery(" SELECT n FROM t WHERE NAME = ?; ");
  select.Bind(1, CString("b"));
  // The set takes the statement, and select is empty from here on: Bind does nothing, ExecQuery
  // throws and ExecCommand returns -1.
  CQDBRecordSet rs = select.ExecQuery();
  ASSERT_FALSE(rs.IsEOF());
  EXPECT_EQ(rs.GetValueInt(0), 2);
  select.Bind(1, CString("a"));  // nothing held: ignored
  auto e = CatchQDB([&] { select.ExecQuery(); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->GetLastErrorCode(), kQDBOwnError);
  EXPECT_EQ(select.ExecCommand(), -1);

  CQDBStatement none = m_db.CompilePreparedQuery(" SELECT n FROM t WHERE NAME = 'zz'; ");
  CQDBStatement moved(none);
  EXPECT_TRUE(moved.ExecQuery().IsEOF());
  EXPECT_EQ(none.ExecCommand(), -1);

  // A statement that fails while running throws SQLite's code, unlike the -1 for an object that
  // holds none.
  CQDBStatement failing = m_db.CompilePreparedQuery(" INSERT INTO t(n) SELECT abs(-9223372036854775808); ");
  auto overflow = CatchQDB([&] { failing.ExecCommand(); });
  ASSERT_TRUE(overflow);
  EXPECT_EQ(overflow->GetLastErrorCode(), 1u);
}

TEST_F(QDBRecordSetTest, KoreanTextIsUtf8InTheFileAndTheSameBytesBack) {
  {
    CQDBStatement insert = m_db.CompilePreparedQuery(" INSERT INTO t(NAME, n) VALUES (?, 10); ");
    insert.Bind(1, CString("가 각형강관"));
    ASSERT_EQ(insert.ExecCommand(), 1);
    CQDBRecordSet rs = m_db.ExecQuery(" SELECT NAME FROM t WHERE n = 10; ");
    CString back = rs.GetValueText(0);
    EXPECT_EQ(back.Bytes(), CString("가 각형강관").Bytes());
    // Left counts bytes, and this syllable takes two of them.
    EXPECT_EQ(back.Left(2).Bytes(), "\xB0\xA1");  // code page 949
  }
  m_db.CloseDB();
  std::string os = OsPath("rows.qdb");
  // SQLite's substr counts characters, so this is the same syllable: three UTF-8 bytes in the file
  // against two in memory.
  EXPECT_EQ(Sqlite3(os, "SELECT hex(substr(NAME, 1, 1)) FROM t WHERE n = 10;"), "EAB080");
  EXPECT_EQ(Sqlite3(os, "SELECT NAME FROM t WHERE n = 10;"), u8"가 각형강관");
}

TEST_F(QDBRecordSetTest, TextWrittenByAnotherToolReadsInCodePage949) {
  m_db.CloseDB();
  std::string os = OsPath("rows.qdb");
  // The literal is split after \x80 because the B that follows is a hex digit and would be read as
  // part of the escape.
  ASSERT_EQ(Sqlite3(os, u8"INSERT INTO t(NAME, n) VALUES ('앵글 L-50', 20), ('A\xF0\x9F\x98\x80" u8"B가', 21);"), "");
  ASSERT_TRUE(m_db.OpenDB(Path("rows.qdb"), false));
  CQDBRecordSet rs = m_db.ExecQuery(" SELECT NAME FROM t WHERE n >= 20 ORDER BY n; ");
  EXPECT_EQ(rs.GetValueText(0), "앵글 L-50");
  rs.MoveNext();
  // The four-byte character does not exist in code page 949 and comes back as a single question
  // mark, with its neighbours intact.
  EXPECT_EQ(rs.GetValueText("name"), "A?B가");
}

}  // namespace
