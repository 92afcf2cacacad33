/*
 * Runs the path functions over tables of inputs and expected results, with the edges at roots,
 * drive letters, both separators, double-byte characters and MAX_PATH. The functions that edit in
 * place get a fresh buffer for each case, and both the return value and the text left in the
 * buffer are checked.
 */
#include "platform/win/PathFunctions.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct RemoveCase {
  const char* path;
  const char* result;
  // FALSE goes with a path that is left unchanged, such as one that is already a root.
  BOOL removed;
};

TEST(PathFunctions, RemoveFileSpec) {
  const RemoveCase cases[] = {
      {"\\home\\user\\qz\\bin\\qzhost", "\\home\\user\\qz\\bin", TRUE},
      {"\\home\\user\\", "\\home\\user", TRUE},
      {"\\qzhost", "\\", TRUE},
      {"\\", "\\", FALSE},
      {"C:\\Program Files\\Qz\\Qz.exe", "C:\\Program Files\\Qz", TRUE},
      {"C:\\Qz.exe", "C:\\", TRUE},
      {"C:\\", "C:\\", FALSE},
      {"name.txt", "", TRUE},
      {"", "", FALSE},
      {"/tmp/a/b.txt", "/tmp/a", TRUE},          // either separator
      {"\\tmp\\\x81\x5C", "\\tmp", TRUE},         // 0x5C as a trail byte is no separator
      {"\\데이터\\모델.qzm", "\\데이터", TRUE},
  };
  for (const RemoveCase& c : cases) {
    char buffer[MAX_PATH];
    std::strcpy(buffer, c.path);
    EXPECT_EQ(PathRemoveFileSpec(buffer), c.removed) << c.path;
    EXPECT_STREQ(buffer, c.result) << c.path;
  }
}

struct AppendCase {
  const char* path;
  const char* more;
  const char* result;
};

TEST(PathFunctions, Append) {
  // A leading separator in the second part does not restart at the root, but a drive letter there
  // replaces the whole path. Dot elements are resolved: \a\b with ..\c gives \a\c.
  const AppendCase cases[] = {
      {"\\home\\user\\qz\\bin", "DEFAULT.SECQDB", "\\home\\user\\qz\\bin\\DEFAULT.SECQDB"},
      {"\\home\\user\\", "Documents", "\\home\\user\\Documents"},
      {"\\home\\user", "\\Orvane\\DB\\Section User", "\\home\\user\\Orvane\\DB\\Section User"},
      {"", "a.txt", "a.txt"},
      {"\\a", "", "\\a"},
      {"\\a\\b", "..\\c", "\\a\\c"},
      {"\\a", "..\\..\\c", "\\c"},  // never above the root
      {"\\a\\.\\b", "c", "\\a\\b\\c"},
      {"C:\\x", "D:\\y\\z", "D:\\y\\z"},
      {"\\tmp\\\x81\x5C", "f", "\\tmp\\\x81\x5C\\f"},
  };
  for (const AppendCase& c : cases) {
    // PathAppend is given no length, so the buffer must have room for MAX_PATH characters.
    char buffer[MAX_PATH];
    std::strcpy(buffer, c.path);
    EXPECT_TRUE(PathAppend(buffer, c.more)) << c.path << " + " << c.more;
    EXPECT_STREQ(buffer, c.result) << c.path << " + " << c.more;
  }
}

TEST(PathFunctions, PathsOfMaxPathOrMoreFail) {
  std::string folder = "\\" + std::string(200, 'd');
  char buffer[MAX_PATH];
  std::strcpy(buffer, folder.c_str());
  // 201 + 1 + 57 = 259 characters fit, one more does not.
  EXPECT_TRUE(PathAppend(buffer, std::string(57, 'f').c_str()));
  EXPECT_EQ(std::strlen(buffer), 259u);
  std::strcpy(buffer, folder.c_str());
  // 201 + 1 + 58 = 260 characters would leave no room for the terminator within MAX_PATH.
  EXPECT_FALSE(PathAppend(buffer, std::string(58, 'f').c_str()));
  EXPECT_EQ(std::string(buffer), folder);  // left as it was

  // 1 + 300 + 2 = 303 characters do not fit a MAX_PATH buffer, so the string's own storage is
  // passed.
  std::string tooLong = "\\" + std::string(300, 'x') + "\\y";
  EXPECT_FALSE(PathRemoveFileSpec(&tooLong[0]));
  EXPECT_EQ(tooLong.size(), 303u);
  EXPECT_FALSE(PathFileExists(("\\tmp\\" + std::string(300, 'x')).c_str()));
}

TEST(PathFunctions, FileExists) {
  EXPECT_TRUE(PathFileExists("\\tmp"));
  EXPECT_TRUE(PathFileExists("/tmp"));
  EXPECT_FALSE(PathFileExists("\\tmp\\no such file here"));
  EXPECT_FALSE(PathFileExists(""));
  EXPECT_FALSE(PathFileExists(nullptr));
}

// The two questions a path read from a file is asked before it is opened.
TEST(PathFunctions, RelativePathsAndParentElements) {
  struct Case {
    const char* path;
    BOOL relative;
    // True only when a whole element is "..", so names such as "..x" and "x.." do not count.
    bool parent;
  };
  // C:x.qdb counts as not relative although no separator follows the colon.
  const Case cases[] = {
      {"user.secqdb", TRUE, false},
      {"..\\x.qdb", TRUE, true},
      {"../x.qdb", TRUE, true},
      {"db\\..\\..\\x.qdb", TRUE, true},
      {"\\home\\user\\..", FALSE, true},
      {"\\home\\user\\x.qdb", FALSE, false},
      {"/home/user/x.qdb", FALSE, false},
      {"C:\\x.qdb", FALSE, false},
      {"C:x.qdb", FALSE, false},
      {"..x\\x..\\.x.", TRUE, false},
      {"\x81\x5C..", TRUE, false},  // a double-byte character, then a name
      {"", TRUE, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PathIsRelative(c.path), c.relative) << c.path;
    EXPECT_EQ(qz::PathHasParentElement(c.path), c.parent) << c.path;
  }
}

}  // namespace
