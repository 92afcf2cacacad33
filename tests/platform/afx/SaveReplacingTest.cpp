/*
 * Saves over real files in a temporary folder and checks that the target ends up with the whole
 * new contents or keeps the whole old ones. A test writes a starting file, hands qz::SaveReplacing
 * or qz::StoreReplacing a callback that produces the new bytes, then reads the target back. Apart
 * from the link test, the tests also list the folder, so a leftover temporary shows up as an extra
 * name. Failures come from a file object that fills up, from a size limit on a child process, and
 * from targets that may not be replaced.
 */
#include "platform/afx/SaveReplacing.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/afx/Archive.h"
#include "platform/afx/File.h"
#include "platform/afx/FileException.h"
#include "support/FillingFile.h"
#include "support/TempFolderFixture.h"

namespace {

namespace fs = std::filesystem;

class SaveReplacingTest : public qztest::TempFolderFixture {
 protected:
  SaveReplacingTest() : TempFolderFixture("qzsave") {}

  // Only the file the test made: no temporary left beside it.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(m_dir)) names.push_back(e.path().filename().string());
    // directory_iterator gives names in no set order, so they are sorted before being compared
    // with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
  }

  static std::function<void(CFile&)> Writes(const std::string& bytes) {
    // The bytes are captured by copy, because the argument is often a temporary such as "x" that
    // could be gone when the save calls back.
    return [bytes](CFile& f) { f.Write(bytes.data(), static_cast<UINT>(bytes.size())); };
  }

  const std::string m_old = "the old contents, which a failed save must keep";
  // Longer than the limits of 8192, 100 and 4096 bytes used below, so those saves fail for lack of
  // room.
  const std::string m_new = std::string(20000, 'n');
};

TEST_F(SaveReplacingTest, ReplacesTheFileAndKeepsItsPermissions) {
  WriteAll(OsPath("doc.model"), m_old);
  // With a umask of 022 a new file would get 0644, so 0640 shows that the mode came from the old
  // file.
  ASSERT_EQ(chmod(OsPath("doc.model").c_str(), 0640), 0);
  ASSERT_TRUE(qz::SaveReplacing(Path("doc.model"), Writes(m_new)));
  EXPECT_EQ(ReadAll(OsPath("doc.model")), m_new);
  struct stat st;
  ASSERT_EQ(stat(OsPath("doc.model").c_str(), &st), 0);
  // The mask drops the file type bits of st_mode and leaves the permission bits.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(Names(), std::vector<std::string>{"doc.model"});
  // A new file is made as any new file is.
  ASSERT_TRUE(qz::SaveReplacing(Path("new.model"), Writes("x")));
  EXPECT_EQ(ReadAll(OsPath("new.model")), "x");
}

TEST_F(SaveReplacingTest, AFailedWriteLeavesTheOldFileAndNoTemporary) {
  WriteAll(OsPath("doc.model"), m_old);
  qztest::FillingFile full(8192);
  CFileException error;
  EXPECT_FALSE(qz::SaveReplacing(full, Path("doc.model"), Writes(m_new), &error));
  EXPECT_EQ(error.m_cause, CFileException::diskFull);
  EXPECT_EQ(ReadAll(OsPath("doc.model")), m_old);
  EXPECT_EQ(Names(), std::vector<std::string>{"doc.model"});
  // The archive form: the store's own failure (here at the archive's flush)
  // ends the same way.
  qztest::FillingFile fullToo(100);
  EXPECT_FALSE(qz::StoreReplacing(fullToo, Path("doc.model"), [&](CArchive& ar) {
    // 20000 bytes against a limit of 100: the callback itself reports nothing, so StoreReplacing
    // has to notice the failure and return false.
    ar.Write(m_new.data(), static_cast<UINT>(m_new.size()));
  }));
  EXPECT_EQ(ReadAll(OsPath("doc.model")), m_old);
  EXPECT_EQ(Names(), std::vector<std::string>{"doc.model"});
}

// A real size limit, as a full disk meets the writer: in a child process
// that takes EFBIG instead of the signal.
TEST_F(SaveReplacingTest, AFileSizeLimitLeavesTheOldFileByteForByte) {
  WriteAll(OsPath("doc.model"), m_old);
  const CString path = Path("doc.model");
  // A size limit holds for the whole process, and an unprivileged one cannot raise its hard limit
  // again, so only a child takes it on.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // SIGXFSZ ends the process by default; once ignored, the write past the limit returns an error
    // that the save can handle.
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    const BOOL saved = qz::StoreReplacing(path, [&](CArchive& ar) {
      ar.Write(m_new.data(), static_cast<UINT>(m_new.size()));
    });
    // The exit code carries the result to the parent, with 3 for a refused save. _exit skips the
    // atexit handlers and stdio buffers copied from the parent by fork.
    _exit(saved ? 0 : 3);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // WEXITSTATUS means something only after a normal exit, so a child killed by a signal must stop
  // the test here.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3);
  EXPECT_EQ(ReadAll(OsPath("doc.model")), m_old);
  EXPECT_EQ(Names(), std::vector<std::string>{"doc.model"});
}

TEST_F(SaveReplacingTest, ALinkIsFollowedAndStays) {
  ASSERT_EQ(mkdir(OsPath("real").c_str(), 0777), 0);
  WriteAll(OsPath("real/doc.model"), m_old);
  // Relative targets are resolved from the link's own folder. The chain has two steps,
  // second.model to link.model to real/doc.model, so following just one would replace link.model.
  fs::create_symlink("real/doc.model", OsPath("link.model"));
  fs::create_symlink("link.model", OsPath("second.model"));
  ASSERT_TRUE(qz::SaveReplacing(Path("second.model"), Writes(m_new)));
  EXPECT_TRUE(fs::is_symlink(OsPath("link.model")));
  EXPECT_TRUE(fs::is_symlink(OsPath("second.model")));
  EXPECT_EQ(ReadAll(OsPath("real/doc.model")), m_new);
  // A link to a file not there yet makes that file.
  fs::create_symlink("real/later.model", OsPath("dangling.model"));
  ASSERT_TRUE(qz::SaveReplacing(Path("dangling.model"), Writes("later")));
  EXPECT_TRUE(fs::is_symlink(OsPath("dangling.model")));
  EXPECT_EQ(ReadAll(OsPath("real/later.model")), "later");
}

TEST_F(SaveReplacingTest, AReadOnlyFileOrAFolderIsNotReplaced) {
  WriteAll(OsPath("locked.model"), m_old);
  // POSIX lets a rename replace a read-only file when its folder is writable, so the refusal does
  // not follow from the file's mode alone.
  ASSERT_EQ(chmod(OsPath("locked.model").c_str(), 0444), 0);
  CFileException error;
  EXPECT_FALSE(qz::SaveReplacing(Path("locked.model"), Writes(m_new), &error));
  EXPECT_EQ(error.m_lOsError, ERROR_ACCESS_DENIED);
  EXPECT_EQ(ReadAll(OsPath("locked.model")), m_old);
  ASSERT_EQ(mkdir(OsPath("folder.model").c_str(), 0777), 0);
  EXPECT_FALSE(qz::SaveReplacing(Path("folder.model"), Writes(m_new)));
  EXPECT_TRUE(fs::is_directory(OsPath("folder.model")));
  // The error object is used a second time, so its earlier access error must be overwritten by the
  // new cause.
  EXPECT_FALSE(qz::SaveReplacing(Path("missing\\doc.model"), Writes(m_new), &error));
  EXPECT_EQ(error.m_lOsError, ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(Names(), (std::vector<std::string>{"folder.model", "locked.model"}));
}

}  // namespace
