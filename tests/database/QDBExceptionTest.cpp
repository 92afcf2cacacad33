#include "database/QDBException.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QDBFixture.h"
#include "platform/afx/String.h"
#include "platform/win/MessageBox.h"

namespace {

using qztest::MessageOf;

TEST(QDBExceptionTest, EveryCodeGivesItsFixedText) {
  // The texts are compared character by character, so a change of wording in the class has to be
  // made here as well.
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
  // Codes 0 to 26 are 27 rows, and 100 and 101 make 29; a row lost from the table would otherwise
  // go unnoticed.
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
  // 99 lies just below the listed 100 and 27 just above the run 0 to 26. Neither has a text, and a
  // message passed along with such a code is not used in its place.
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
  // A size of zero leaves the buffer alone and returns false, yet the help context is still reset
  // from 77 to 0.
  EXPECT_FALSE(e.GetErrorMessage(buf, 0, &help));
  EXPECT_EQ(help, 0u);
  EXPECT_STREQ(buf, "xxxxxxx");
  ASSERT_TRUE(e.GetErrorMessage(buf, sizeof buf));
  // Eight bytes hold seven characters and the terminator.
  EXPECT_STREQ(buf, "The dat");

  // A cut never splits a double-byte character.
  CQDBException korean(kQDBOwnError, "가나다", FALSE);
  // A Hangul syllable takes two bytes in code page 949. Four bytes leave three beside the
  // terminator, enough for one syllable and half of the next, and that half is dropped.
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

TEST(QDBExceptionTest, ReportErrorShowsTheTextOrTheNoErrorPrompt) {
  // One answer is scripted, and the result of the first report alone is checked; the four requests
  // are read back through Shown.
  qz::MessageBoxScript script({IDOK});
  CQDBException locked(5, nullptr, FALSE);
  EXPECT_EQ(locked.ReportError(MB_ICONEXCLAMATION, 0), IDOK);
  CQDBException own(kQDBOwnError, "Null data item found.", FALSE);
  own.ReportError(MB_ICONEXCLAMATION, 0);
  CQDBException unknown(99, nullptr, FALSE);
  unknown.ReportError(MB_ICONEXCLAMATION, 1234);  // the message id is not used
  // The order matters: the third report ran before this string was registered and shows the
  // English fallback, the fourth shows the registered text.
  AfxRegisterString(AFX_IDP_NO_ERROR_AVAILABLE, "오류 정보가 없습니다.");
  unknown.ReportError(MB_OK, 0);

  std::vector<qz::MessageBoxRequest> shown = script.Shown();
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[0].text, "The database file is locked.");
  EXPECT_EQ(shown[0].type, MB_ICONEXCLAMATION);
  EXPECT_EQ(shown[1].text, "Null data item found.");
  EXPECT_EQ(shown[2].text, "No error message is available.");
  EXPECT_EQ(shown[2].type, MB_ICONEXCLAMATION);
  EXPECT_EQ(shown[3].text, "오류 정보가 없습니다.");
  EXPECT_EQ(shown[3].helpId, AFX_IDP_NO_ERROR_AVAILABLE);
}

}  // namespace
