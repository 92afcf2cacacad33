/*
 * Checks file enumeration and _access against real files in a temporary folder, and _splitpath
 * against literal paths. The folder tests create entries through OsPath and then query the same
 * names through Path, so the two helpers have to lead to the same folder. The _splitpath tests
 * touch no files: one compares a table of whole results, the other checks what happens when parts
 * outgrow their buffers.
 */
#include "platform/win/FindFile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/win/CodePage.h"
#include "tests/support/TempFolderFixture.h"

namespace {

class FindFileTest : public qztest::TempFolderFixture {
 protected:
  FindFileTest() : TempFolderFixture("qz-findfile") {}
};

TEST_F(FindFileTest, ListsFoldersFilesAndDotFilesWithTheirAttributes) {
  std::filesystem::create_directory(OsPath("sub"));
  WriteAll(OsPath("plan.txt"), "12345");
  WriteAll(OsPath(".hidden"), "x");
  // Keyed by name so that the checks don't depend on the order in which entries are returned.
  std::map<std::string, WIN32_FIND_DATAA> found;
  WIN32_FIND_DATAA data;
  HANDLE find = FindFirstFileA(Path("*.*"), &data);
  ASSERT_NE(find, INVALID_HANDLE_VALUE);
  do {
    found[data.cFileName] = data;
  } while (FindNextFileA(find, &data));
  // The first close ends the search; the second shows that a closed handle is recognised and
  // reported as a failure.
  EXPECT_TRUE(FindClose(find));
  EXPECT_FALSE(FindClose(find));

  ASSERT_EQ(found.size(), 5u);  // ".", "..", ".hidden", "plan.txt", "sub"
  EXPECT_EQ(found["sub"].dwFileAttributes, FILE_ATTRIBUTE_DIRECTORY);
  // Attributes are compared for equality, not by testing one bit, so an unexpected extra flag
  // fails as well.
  EXPECT_EQ(found["plan.txt"].dwFileAttributes, FILE_ATTRIBUTE_ARCHIVE);
  EXPECT_EQ(found["plan.txt"].nFileSizeLow, 5u);
  EXPECT_EQ(found[".hidden"].dwFileAttributes, FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN);
  EXPECT_EQ(found["."].dwFileAttributes, FILE_ATTRIBUTE_DIRECTORY);  // the dots are not hidden
  EXPECT_EQ(found[".."].dwFileAttributes, FILE_ATTRIBUTE_DIRECTORY);
  for (auto& entry : found) EXPECT_EQ(entry.second.dwFileAttributes & FILE_ATTRIBUTE_SYSTEM, 0u);

  EXPECT_EQ(FindFirstFileA(Path("none*"), &data), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST_F(FindFileTest, AccessTellsWhatExists) {
  WriteAll(OsPath("a.txt"), "x");
  EXPECT_EQ(_access(Path("a.txt"), 0), 0);
  // Mode 6 asks for both read and write access, while mode 0 asks just for existence.
  EXPECT_EQ(_access(Path("a.txt"), 6), 0);
  EXPECT_EQ(_access(Path(""), 0), 0);  // the folder itself
  EXPECT_EQ(_access(Path("b.txt"), 0), -1);
}

// One path with its expected parts. In the table below the four parts joined in order give the
// path back, separators and dot included.
struct Split {
  const char* path;
  const char* drive;
  const char* dir;
  const char* name;
  const char* ext;
};

TEST(SplitPath, SplitsIntoItsFourParts) {
  // The extension starts at the last dot after the last separator: "plan.tar.gz" gives ".gz", but
  // the dot in "\\a.b\\c" belongs to the folder. Both slash kinds separate folders.
  const Split cases[] = {
      {"C:\\work\\plan.tar.gz", "C:", "\\work\\", "plan.tar", ".gz"},
      {"\\work\\plan", "", "\\work\\", "plan", ""},
      {"work/sub\\", "", "work/sub\\", "", ""},
      {"\\a.b\\c", "", "\\a.b\\", "c", ""},
      {"plan.", "", "", "plan", "."},
      {"", "", "", "", ""},
  };
  for (const Split& c : cases) {
    char drive[3], dir[256], name[256], ext[256];
    _splitpath(c.path, drive, sizeof drive, dir, sizeof dir, name, sizeof name, ext, sizeof ext);
    EXPECT_STREQ(drive, c.drive) << c.path;
    EXPECT_STREQ(dir, c.dir) << c.path;
    EXPECT_STREQ(name, c.name) << c.path;
    EXPECT_STREQ(ext, c.ext) << c.path;
  }
}

// Typed text may be far longer than the parts' buffers: every part is cut
// to its buffer, and a double-byte character is never split.
TEST(SplitPath, CutsEachPartToItsBufferOnAWholeCharacter) {
  std::string folder = "\\" + std::string(299, 'd') + "\\";
  std::string name(150, 'n');
  // The name is 150 + 60 * 2 = 270 bytes, so the 256-byte buffer ends inside the double-byte run.
  for (int i = 0; i < 60; ++i) name += "\xB0\xA1";  // double-byte characters from byte 150 on
  std::string path = "C:" + folder + name + "." + std::string(300, 'e');
  ASSERT_GE(path.size(), 600u);
  std::vector<char> drive(3), dir(256), part(256), ext(256);
  _splitpath(path.c_str(), drive.data(), drive.size(), dir.data(), dir.size(), part.data(), part.size(), ext.data(),
             ext.size());
  EXPECT_STREQ(drive.data(), "C:");
  // The folder has 301 characters; 255 of them fit beside the terminating zero.
  EXPECT_EQ(std::string(dir.data()), folder.substr(0, 255));
  // 150 single bytes and 52 double-byte characters make 254 bytes; the next one would need 256.
  EXPECT_EQ(std::strlen(part.data()), 254u);
  EXPECT_EQ(std::string(part.data()), name.substr(0, 254));
  // The dot counts towards the extension's limit: 301 bytes are cut to 255.
  EXPECT_EQ(std::strlen(ext.data()), 255u);
  EXPECT_EQ(ext[0], '.');

  char tiny[2];
  // A null buffer with size zero leaves out a part the caller doesn't want.
  _splitpath("\\\xB0\xA1.x", nullptr, 0, nullptr, 0, tiny, sizeof tiny, nullptr, 0);
  EXPECT_STREQ(tiny, "");  // one byte of room: the character does not fit at all
}

}  // namespace
