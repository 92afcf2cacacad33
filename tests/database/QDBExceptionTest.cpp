#include "database/QDBException.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QDBFixture.h"

namespace {

using qztest::MessageOf;

TEST(QDBExceptionTest, EveryCodeGivesItsFixedText) {
  const std::vector<std::pair<UINT, const char*>> cases = {
      {0, "Succeeded."},
      {1, "Query error. (or missing database)"},
      {2, "Internal error."},
      {3, "Access permission denied."},
      {4, "Callback routine requested an abort."},
      {5, "The database file is locked."},
      {6, "A table in the database is locked."},
      {7, "Memory allocation failed."},
      {8, "Attempt to write a readonly database."},
      {9, "Operation terminated."},
      {10, "Some kind of disk I/O error occurred."},
      {11, "The database disk image is malformed."},
      {12, "Table(or record) not found."},
      {13, "Insertion failed because database is full."},
      {14, "Unable to open the database file."},
      {15, "Database lock protocol error."},
      {16, "Database is empty."},
      {17, "The database schema changed."},
      {18, "Too much data for one row."},
      {19, "Abort due to contraint violation."},
      {20, "Data type mismatch."},
      {21, "Library used incorrectly."},
      {22, "Uses OS features not supported on host."},
      {23, "Authorization denied."},
      {24, "Auxiliary database format error."},
      {25, "Parameter bind out of range."},
      {26, "File opened that is not a database file."},
      {100, "Fetch Done. (Another row ready)"},
      {101, "Fetch Done. (Finished executing)"},
  };
  ASSERT_EQ(cases.size(), 29u);
  for (const auto& [code, text] : cases) {
    // A message given with a listed code never replaces its fixed text.
    CQDBException e(code, "ignored", FALSE);
    EXPECT_EQ(e.GetLastErrorCode(), code);
    EXPECT_EQ(MessageOf(e), text) << "code " << code;
  }
}

TEST(QDBExceptionTest, OwnTextsAndCodesWithoutText) {
  EXPECT_EQ(MessageOf(CQDBException(kQDBOwnError, "DB Handle not found.", FALSE)), "DB Handle not found.");
  EXPECT_EQ(MessageOf(CQDBException(kQDBOwnError, nullptr, FALSE)), "");  // TRUE with an empty text
  EXPECT_EQ(MessageOf(CQDBException(99, "ignored", FALSE)), "<none>");
  EXPECT_EQ(MessageOf(CQDBException(27, nullptr, FALSE)), "<none>");
  CQDBException byDefault;
  EXPECT_EQ(byDefault.GetLastErrorCode(), 0u);
  EXPECT_EQ(MessageOf(byDefault), "Succeeded.");
}

TEST(QDBExceptionTest, BufferRulesAndHelpContext) {
  CQDBException e(5, nullptr, FALSE);
  char buf[8] = "xxxxxxx";
  UINT help = 77;
  EXPECT_FALSE(e.GetErrorMessage(buf, 0, &help));
  EXPECT_EQ(help, 0u);
  EXPECT_STREQ(buf, "xxxxxxx");
  ASSERT_TRUE(e.GetErrorMessage(buf, sizeof buf));
  EXPECT_STREQ(buf, "The dat");

  // A cut never splits a double-byte character.
  CQDBException korean(kQDBOwnError, "가나다", FALSE);
  char small[4];
  ASSERT_TRUE(korean.GetErrorMessage(small, sizeof small));
  EXPECT_STREQ(small, "가");
}

TEST(QDBExceptionTest, CopyKeepsCodeTextAndAutoDelete) {
  CQDBException own(kQDBOwnError, "Statement object is NULL.", FALSE);
  CQDBException copy(own);
  EXPECT_EQ(copy.GetLastErrorCode(), kQDBOwnError);
  EXPECT_EQ(MessageOf(copy), "Statement object is NULL.");
  EXPECT_FALSE(copy.m_bAutoDelete);
  EXPECT_TRUE(copy.IsKindOf(RUNTIME_CLASS(CException)));
}

std::string g_shown;
UINT g_shownType = 0;
int Record(LPCTSTR text, UINT type) {
  g_shown = text;
  g_shownType = type;
  return IDOK;
}

TEST(QDBExceptionTest, ReportErrorShowsTheTextOrTheNoErrorPrompt) {
  qz::SetErrorReportHandler(Record);
  CQDBException locked(5, nullptr, FALSE);
  EXPECT_EQ(locked.ReportError(MB_ICONEXCLAMATION, 0), IDOK);
  EXPECT_EQ(g_shown, "The database file is locked.");
  EXPECT_EQ(g_shownType, MB_ICONEXCLAMATION);

  CException plain(FALSE);
  plain.ReportError(MB_OK, 0);
  std::string noError = g_shown;
  ASSERT_FALSE(noError.empty());
  CQDBException unknown(99, nullptr, FALSE);
  unknown.ReportError(MB_ICONEXCLAMATION, 1234);  // the message id is not used
  EXPECT_EQ(g_shown, noError);
  qz::SetErrorReportHandler(nullptr);
}

}  // namespace
