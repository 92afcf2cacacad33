/*
 * Runs the Windows file calls against a real temporary folder and checks results, contents and
 * last-error codes. Paths go into the calls in backslash form, built by Sys, while the checks look
 * at the same files through std::filesystem and streams in the host's form. SetUp makes the folder
 * empty and TearDown removes it, so a test may leave files behind. Environment variables are
 * process-wide, so a scoped object changes and restores them.
 */
#include "platform/win/FileSystem.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/win/CodePage.h"
#include "platform/win/OsPath.h"

namespace fs = std::filesystem;

namespace {

// A fresh folder per test, in OS form and in the system's '\' form.
class FileSystemTest : public ::testing::Test {
 protected:
  // The name holds the process id, so test processes running side by side do not meet. Tests of
  // one process share the name, and leftovers under it are removed first.
  void SetUp() override {
    m_os = (fs::temp_directory_path() / ("qz-fs-" + std::to_string(getpid()))).string();
    fs::remove_all(m_os);
    fs::create_directories(m_os);
  }
  // Owner rights are added first, since a folder without them cannot be emptied. The error_code
  // forms keep a failed cleanup from throwing.
  void TearDown() override {
    std::error_code ec;
    fs::permissions(m_os, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(m_os, ec);
  }
  std::string Sys(const std::string& name) const { return qz::FromOsPath(m_os) + "\\" + name; }
  // The temporary stream is closed at the end of the statement, so the text is in the file before
  // the next call looks at it.
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(qz::ToOsPath(Sys(name).c_str()), std::ios::binary) << text;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(qz::ToOsPath(Sys(name).c_str()), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::string m_os;
};

TEST_F(FileSystemTest, ModuleFileNameIsTheExecutableInBackslashForm) {
  char path[MAX_PATH];
  DWORD n = GetModuleFileName(nullptr, path, MAX_PATH);
  ASSERT_GT(n, 0u);
  EXPECT_EQ(n, std::strlen(path));
  EXPECT_EQ(path[0], '\\');
  EXPECT_EQ(std::strchr(path, '/'), nullptr);
  // The name of the running executable is part of the check, so renaming the test program means
  // changing this line.
  EXPECT_STREQ(std::strrchr(path, '\\'), "\\QzPlatformTests");

  char small[8];
  // A buffer that is too small gets a cut path: the result is the full size, 8, with 7 characters
  // and the NUL stored and the error set.
  EXPECT_EQ(GetModuleFileName(nullptr, small, sizeof small), sizeof small);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
  EXPECT_EQ(std::strlen(small), 7u);

  qz::SetModulePath("\\opt\\qz\\bin\\qzhost");
  EXPECT_EQ(GetModuleFileName(nullptr, path, MAX_PATH), 18u);
  EXPECT_STREQ(path, "\\opt\\qz\\bin\\qzhost");
  qz::SetModulePath("");
}

// HOME and XDG_CONFIG_HOME point into the test folder for one case.
class EnvironmentOverride {
 public:
  // The old value is copied because setenv may invalidate the pointer getenv returned. m_had keeps
  // a variable that was not set apart from one that was set but empty.
  EnvironmentOverride(const char* name, const std::string& value) : m_name(name) {
    const char* old = std::getenv(name);
    m_had = old != nullptr;
    if (m_had) m_old = old;
    setenv(name, value.c_str(), 1);
  }
  // Being a destructor, this also runs when a failed ASSERT leaves the test early. A variable that
  // did not exist is removed, not set to an empty text.
  ~EnvironmentOverride() {
    if (m_had) {
      setenv(m_name, m_old.c_str(), 1);
    } else {
      unsetenv(m_name);
    }
  }

 private:
  // Just the pointer is kept, so the name must outlive the object; the callers here pass string
  // literals.
  const char* m_name;
  bool m_had;
  std::string m_old;
};

TEST_F(FileSystemTest, DocumentsFolderFollowsTheXdgUserDirs) {
  EnvironmentOverride home("HOME", m_os);
  // The config folder does not exist yet, so the first calls run without a user-dirs file even on
  // a machine whose user has one.
  EnvironmentOverride config("XDG_CONFIG_HOME", m_os + "/config");
  char path[MAX_PATH];
  // No user-dirs file: $HOME/Documents, made only when asked.
  ASSERT_TRUE(SHGetSpecialFolderPath(nullptr, path, CSIDL_PERSONAL, FALSE));
  EXPECT_EQ(std::string(path), Sys("Documents"));
  EXPECT_FALSE(fs::exists(m_os + "/Documents"));
  ASSERT_TRUE(SHGetSpecialFolderPath(nullptr, path, CSIDL_PERSONAL, TRUE));
  EXPECT_EQ(std::string(path), Sys("Documents"));
  EXPECT_TRUE(fs::is_directory(m_os + "/Documents"));

  fs::create_directories(m_os + "/config");
  std::ofstream(m_os + "/config/user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                  << "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                                  << "XDG_DOCUMENTS_DIR=\"$HOME/\xEB\xAC\xB8\xEC\x84\x9C\"\n";
  // The create flag inside the folder id works although the last argument is FALSE: the folder
  // named in user-dirs.dirs must exist afterwards.
  ASSERT_TRUE(SHGetSpecialFolderPath(nullptr, path, CSIDL_PERSONAL | CSIDL_FLAG_CREATE, FALSE));
  EXPECT_EQ(std::string(path), Sys("문서"));  // code page 949 inside the system
  EXPECT_TRUE(fs::is_directory(m_os + "/\xEB\xAC\xB8\xEC\x84\x9C"));
  // An unknown folder id fails, even with creation asked for.
  EXPECT_FALSE(SHGetSpecialFolderPath(nullptr, path, 0x7F, TRUE));
}

TEST_F(FileSystemTest, ReadOnlyFileIsKeptUntilMadeWritable) {
  Write("a.txt", "x");
  std::string a = Sys("a.txt");
  EXPECT_EQ(GetFileAttributes(a.c_str()), FILE_ATTRIBUTE_ARCHIVE);
  ASSERT_TRUE(SetFileAttributes(a.c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_EQ(GetFileAttributes(a.c_str()), FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_READONLY);
  // The masks leave the three write bits, for owner, group and others. Read-only must have cleared
  // them all.
  EXPECT_EQ(fs::status(qz::ToOsPath(a.c_str())).permissions() & fs::perms::all & (fs::perms::owner_write |
                                                                                   fs::perms::group_write |
                                                                                   fs::perms::others_write),
            fs::perms::none);
  // POSIX would let the file be deleted, since that depends on the folder's rights and not on the
  // file's. The refusal therefore has to come from the read-only check.
  EXPECT_FALSE(DeleteFile(a.c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  ASSERT_TRUE(SetFileAttributes(a.c_str(), FILE_ATTRIBUTE_NORMAL));
  EXPECT_EQ(GetFileAttributes(a.c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
  EXPECT_TRUE(DeleteFile(a.c_str()));
  EXPECT_EQ(GetFileAttributes(a.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  // The error tells the two cases apart: a missing file in an existing folder is "file not found",
  // a missing folder on the way is "path not found".
  EXPECT_EQ(GetFileAttributes(Sys("none\\a.txt").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST_F(FileSystemTest, CopyMoveAndFolders) {
  Write("src.txt", "contents");
  std::string src = Sys("src.txt"), copy = Sys("copy.txt"), moved = Sys("sub\\moved.txt");
  // TRUE as the last argument means fail if the target exists. The same call is repeated below to
  // get that error.
  ASSERT_TRUE(CopyFile(src.c_str(), copy.c_str(), TRUE));
  EXPECT_EQ(Read("copy.txt"), "contents");
  EXPECT_FALSE(CopyFile(src.c_str(), copy.c_str(), TRUE));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
  SetFileAttributes(copy.c_str(), FILE_ATTRIBUTE_READONLY);
  EXPECT_FALSE(CopyFile(src.c_str(), copy.c_str(), FALSE));  // a read-only target stays
  SetFileAttributes(copy.c_str(), FILE_ATTRIBUTE_NORMAL);
  // The source gets new contents first, so that reading "newer" proves the copy really was
  // overwritten.
  Write("src.txt", "newer");
  EXPECT_TRUE(CopyFile(src.c_str(), copy.c_str(), FALSE));
  EXPECT_EQ(Read("copy.txt"), "newer");

  EXPECT_FALSE(MoveFile(src.c_str(), moved.c_str()));  // no folder "sub" yet
  ASSERT_TRUE(CreateDirectory(Sys("sub").c_str(), nullptr));
  EXPECT_FALSE(CreateDirectory(Sys("sub").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  EXPECT_FALSE(CreateDirectory(Sys("x\\y").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  EXPECT_EQ(GetFileAttributes(Sys("sub").c_str()), FILE_ATTRIBUTE_DIRECTORY);
  ASSERT_TRUE(MoveFile(src.c_str(), moved.c_str()));
  EXPECT_EQ(Read("sub/moved.txt"), "newer");
  EXPECT_FALSE(MoveFile(copy.c_str(), moved.c_str()));  // the target exists
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  // The folder still holds moved.txt and cannot be removed. Once the file is deleted the same call
  // succeeds.
  EXPECT_FALSE(RemoveDirectory(Sys("sub").c_str()));
  EXPECT_TRUE(DeleteFile(moved.c_str()));
  EXPECT_TRUE(RemoveDirectory(Sys("sub").c_str()));
}

TEST_F(FileSystemTest, MoveFileExReplacesOnlyWhenAskedAndNeverAReadOnlyFile) {
  Write("new.txt", "new");
  Write("old.txt", "old");
  const std::string from = Sys("new.txt"), to = Sys("old.txt");
  EXPECT_FALSE(MoveFileEx(from.c_str(), to.c_str(), 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  SetFileAttributes(to.c_str(), FILE_ATTRIBUTE_READONLY);
  // The replace flag allows overwriting but does not lift the read-only protection. The old
  // contents are read next to show that the failed move left the target alone.
  EXPECT_FALSE(MoveFileEx(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(Read("old.txt"), "old");
  SetFileAttributes(to.c_str(), FILE_ATTRIBUTE_NORMAL);
  ASSERT_TRUE(MoveFileEx(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(Read("old.txt"), "new");
  EXPECT_EQ(GetFileAttributes(from.c_str()), INVALID_FILE_ATTRIBUTES);
  ASSERT_TRUE(CreateDirectory(Sys("folder").c_str(), nullptr));
  // A folder is not replaced by a file, flag or not, and the error is the same as for a read-only
  // target.
  EXPECT_FALSE(MoveFileEx(to.c_str(), Sys("folder").c_str(), MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_TRUE(MoveFileEx(to.c_str(), Sys("fresh.txt").c_str(), 0));  // no target: a plain move
  EXPECT_EQ(Read("fresh.txt"), "new");
}

TEST_F(FileSystemTest, TempPathEndsInABackslash) {
  // TMPDIR already ends in a slash here, and the result must still end in exactly one backslash.
  EnvironmentOverride tmp("TMPDIR", m_os + "/");
  char path[MAX_PATH];
  std::string expected = qz::FromOsPath(m_os) + "\\";
  EXPECT_EQ(GetTempPath(MAX_PATH, path), expected.size());
  EXPECT_EQ(std::string(path), expected);
  // When the path does not fit, the result is the size needed including the NUL, one more than the
  // length returned on success. A caller sees the failure by a result larger than its buffer.
  EXPECT_EQ(GetTempPath(3, path), expected.size() + 1);
}

}  // namespace
