/*
 * Checks the conversion between backslash paths in code page 949 and slash paths in UTF-8, the
 * drive root setting and the module path override.
 */
#include "platform/win/OsPath.h"

#include <gtest/gtest.h>

#include "platform/win/CodePage.h"

namespace {

TEST(OsPath, SeparatorsAndCodePage) {
  EXPECT_EQ(qz::ToOsPath("\\tmp\\a\\b.qdb"), "/tmp/a/b.qdb");
  EXPECT_EQ(qz::ToOsPath("/tmp/mixed\\name"), "/tmp/mixed/name");
  // A double-byte character whose trail byte is 0x5C keeps it.
  EXPECT_EQ(qz::ToOsPath("\\tmp\\\x81\x5C.txt"), "/tmp/" + qz::Cp949ToUtf8("\x81\x5C") + ".txt");
  EXPECT_EQ(qz::ToOsPath("\\tmp\\모델.qzm"), "/tmp/\xEB\xAA\xA8\xEB\x8D\xB8.qzm");
  EXPECT_EQ(qz::FromOsPath("/tmp/\xEB\xAA\xA8\xEB\x8D\xB8.qzm"), "\\tmp\\모델.qzm");
}

TEST(OsPath, DriveLettersMapToTheDriveRoot) {
  qz::SetDriveRoot("");
  EXPECT_EQ(qz::ToOsPath("C:\\Data\\x.qdb"), "");
  qz::SetDriveRoot("/srv/drive/");
  // The drive letter is dropped and the root's closing slash is not doubled, so C: and d: share
  // one root.
  EXPECT_EQ(qz::ToOsPath("C:\\Data\\x.qdb"), "/srv/drive/Data/x.qdb");
  EXPECT_EQ(qz::ToOsPath("d:x.qdb"), "/srv/drive/x.qdb");
  qz::SetDriveRoot("");
}

TEST(OsPath, ModulePathIsTheExecutableUnlessOverridden) {
  std::string exe = qz::ModulePath();
  ASSERT_FALSE(exe.empty());
  EXPECT_EQ(exe[0], '\\');
  // The default path must contain the test program's name, so renaming that executable breaks this
  // check.
  EXPECT_NE(exe.find("QzPlatformTests"), std::string::npos);
  qz::SetModulePath("\\opt\\qz\\bin\\qzhost");
  EXPECT_EQ(qz::ModulePath(), "\\opt\\qz\\bin\\qzhost");
  qz::SetModulePath("");
}

}  // namespace
