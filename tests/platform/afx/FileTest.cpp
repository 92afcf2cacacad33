/*
 * Exercises the file classes against real files in a temporary folder and, for CMemFile, against
 * memory blocks. The file tests reach a file by two routes: Path gives the name the classes under
 * test take, and OsPath the name for the system calls and the ReadAll and WriteAll helpers, so
 * what one side writes is checked from the other. Writers often sit in a block of their own,
 * because their destructor must close or flush before the contents are read. Failures are checked
 * by the cause in the CFileException.
 */
#include "platform/afx/File.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/afx/Archive.h"
#include "platform/afx/FileFind.h"
#include "platform/afx/MemFile.h"
#include "platform/afx/StdioFile.h"
#include "platform/win/CodePage.h"
#include "platform/win/OsPath.h"
#include "support/CatchException.h"
#include "support/TempFolderFixture.h"

namespace {

namespace fs = std::filesystem;
using qztest::CatchException;

class FileTest : public qztest::TempFolderFixture {
 protected:
  FileTest() : TempFolderFixture("qzfile") {}
};

TEST_F(FileTest, KoreanNameIsUtf8OnDiskAndFoundAgain) {
  CString name = Path("도면 가나.bin");
  {
    CFile f(name, CFile::modeCreate | CFile::modeWrite);
    f.Write("abc", 3);
    EXPECT_STREQ(f.GetFileName(), "도면 가나.bin");
    EXPECT_STREQ(f.GetFilePath(), name);
    EXPECT_STREQ(f.GetFileTitle(), "도면 가나");
  }
  EXPECT_EQ(ReadAll(OsPath(u8"도면 가나.bin")), "abc");

  CFileFind find;
  ASSERT_TRUE(find.FindFile(Path("*.BIN")));
  EXPECT_FALSE(find.FindNextFile());  // the only match is also the last
  EXPECT_STREQ(find.GetFileName(), "도면 가나.bin");
  EXPECT_STREQ(find.GetFilePath(), name);
  EXPECT_EQ(find.GetLength(), 3u);

  CFileStatus status;
  ASSERT_TRUE(CFile::GetStatus(name, status));
  EXPECT_EQ(status.m_size, 3u);
  EXPECT_STREQ(status.m_szFullName, name);
  EXPECT_EQ(status.m_attribute & CFile::directory, 0);

  // Forward slashes reach the same file.
  CString slashed = name;
  slashed.Replace('\\', '/');
  CFile again;
  ASSERT_TRUE(again.Open(slashed, CFile::modeRead));
  char buf[8];
  EXPECT_EQ(again.Read(buf, sizeof buf), 3u);
  EXPECT_STREQ(again.GetFilePath(), name);
}

TEST_F(FileTest, OpenFailuresGiveTheirCause) {
  mkdir(OsPath("folder").c_str(), 0777);
  struct Case {
    const char* name;
    UINT flags;
    int cause;
    LONG osError;
  };
  // A missing file and a missing folder are told apart, and modeCreate does not create the folder.
  // Opening a folder as a file counts as access denied.
  const Case cases[] = {
      {"missing.txt", CFile::modeRead, CFileException::fileNotFound, ERROR_FILE_NOT_FOUND},
      {"no folder\\x.txt", CFile::modeRead, CFileException::badPath, ERROR_PATH_NOT_FOUND},
      {"no folder\\x.txt", CFile::modeCreate | CFile::modeWrite, CFileException::badPath, ERROR_PATH_NOT_FOUND},
      {"folder", CFile::modeRead, CFileException::accessDenied, ERROR_ACCESS_DENIED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CFile f;
    CFileException error;
    EXPECT_FALSE(f.Open(Path(c.name), c.flags, &error));
    EXPECT_EQ(error.m_cause, c.cause);
    EXPECT_EQ(error.m_lOsError, c.osError);
    EXPECT_STREQ(error.m_strFileName, Path(c.name));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(c.osError));
    EXPECT_EQ(f.m_hFile, CFile::hFileNull);

    // The constructor has no return value to fail with, so it throws what Open reports through its
    // argument.
    auto thrown = CatchException<CFileException>([&] { CFile g(Path(c.name), c.flags); });
    ASSERT_TRUE(thrown);
    EXPECT_EQ(thrown->m_cause, c.cause);
    EXPECT_EQ(thrown->m_lOsError, c.osError);
  }
  // A drive letter with no drive root set names no file.
  CFileException error;
  CFile f;
  EXPECT_FALSE(f.Open("C:\\data\\x.txt", CFile::modeRead, &error));
  EXPECT_EQ(error.m_cause, CFileException::badPath);
}

TEST_F(FileTest, ModesSeekAndLength) {
  CString name = Path("data.bin");
  CFile f(name, CFile::modeCreate | CFile::modeReadWrite);
  f.Write("0123456789", 10);
  EXPECT_EQ(f.GetLength(), 10u);
  EXPECT_EQ(f.GetPosition(), 10u);
  // Three back from 10 is 7, which leaves three bytes, 789, for a read that asks for eight.
  EXPECT_EQ(f.Seek(-3, CFile::current), 7u);
  char buf[8] = {};
  EXPECT_EQ(f.Read(buf, 8), 3u);  // short at the end, no exception
  EXPECT_STREQ(buf, "789");
  EXPECT_EQ(f.Read(buf, 8), 0u);
  f.SeekToBegin();
  EXPECT_EQ(f.GetPosition(), 0u);
  EXPECT_EQ(f.SeekToEnd(), 10u);
  auto bad = CatchException<CFileException>([&] { f.Seek(-1, CFile::begin); });
  ASSERT_TRUE(bad);
  EXPECT_EQ(bad->m_cause, CFileException::badSeek);
  f.SetLength(4);
  EXPECT_EQ(f.GetLength(), 4u);
  f.Close();
  EXPECT_EQ(f.m_hFile, CFile::hFileNull);

  // modeNoTruncate keeps the data; modeCreate alone empties the file.
  CFile keep(name, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite);
  EXPECT_EQ(keep.GetLength(), 4u);
  keep.Close();
  CFile empty(name, CFile::modeCreate | CFile::modeWrite);
  EXPECT_EQ(empty.GetLength(), 0u);
}

TEST_F(FileTest, HandleConstructorLeavesTheDescriptorOpen) {
  WriteAll(OsPath("h.bin"), "xyz");
  int fd = ::open(OsPath("h.bin").c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  {
    CFile f(qz::HandleFromFd(fd));
    char buf[4] = {};
    EXPECT_EQ(f.Read(buf, 3), 3u);
    EXPECT_STREQ(buf, "xyz");
  }
  // close succeeds only on an open descriptor, so 0 shows that the destructor did not close it.
  EXPECT_EQ(::close(fd), 0);
}

TEST_F(FileTest, RenameAndRemove) {
  WriteAll(OsPath("a.txt"), "a");
  WriteAll(OsPath("b.txt"), "b");
  // A plain POSIX rename would replace b.txt, so Rename has to refuse by itself; the contents
  // checked below are still the old ones.
  auto exists = CatchException<CFileException>([&] { CFile::Rename(Path("a.txt"), Path("b.txt")); });
  ASSERT_TRUE(exists);  // Windows never replaces the target
  EXPECT_EQ(exists->m_cause, CFileException::accessDenied);
  EXPECT_EQ(ReadAll(OsPath("b.txt")), "b");

  CFile::Rename(Path("a.txt"), Path("c.txt"));
  EXPECT_EQ(ReadAll(OsPath("c.txt")), "a");
  CFile::Remove(Path("c.txt"));
  EXPECT_FALSE(fs::exists(OsPath("c.txt")));
  auto missing = CatchException<CFileException>([&] { CFile::Remove(Path("c.txt")); });
  ASSERT_TRUE(missing);
  EXPECT_EQ(missing->m_cause, CFileException::fileNotFound);
  CFileStatus status;
  EXPECT_FALSE(CFile::GetStatus(Path("c.txt"), status));
}

TEST_F(FileTest, StdioTextModeTranslatesLineEnds) {
  CString name = Path("text.txt");
  {
    CStdioFile f(name, CFile::modeCreate | CFile::modeWrite | CFile::typeText);
    f.WriteString("one\ntwo\n");
    f.Write("3\n", 2);
  }
  EXPECT_EQ(ReadAll(OsPath("text.txt")), "one\r\ntwo\r\n3\r\n");
  {
    CStdioFile f(name, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
    f.WriteString("one\n");
  }
  EXPECT_EQ(ReadAll(OsPath("text.txt")), "one\n");

  // Mixes the line ends: \r\n and \n both end a line, a \r alone stays inside one, two \n in a row
  // give an empty line, and the last line counts without an end.
  WriteAll(OsPath("mixed.txt"), "dos\r\nunix\nlone\rcr\n\nlast");
  CStdioFile in(Path("mixed.txt"), CFile::modeRead);
  CString line;
  std::vector<std::string> lines;
  while (in.ReadString(line)) lines.push_back(line.GetString());
  EXPECT_EQ(lines, (std::vector<std::string>{"dos", "unix", "lone\rcr", "", "last"}));
  EXPECT_FALSE(in.ReadString(line));

  in.SeekToBegin();
  char buf[16];
  EXPECT_STREQ(in.ReadString(buf, sizeof buf), "dos\n");  // the buffer form keeps the line end
  // The size of three includes the terminator, so only two characters of "unix" are taken.
  EXPECT_STREQ(in.ReadString(buf, 3), "un");
  in.SeekToEnd();
  EXPECT_EQ(in.ReadString(buf, sizeof buf), nullptr);

  // In binary mode the \n is still removed from the line, but the \r stays.
  CStdioFile binary(Path("mixed.txt"), CFile::modeRead | CFile::typeBinary);
  EXPECT_TRUE(binary.ReadString(line));
  EXPECT_STREQ(line, "dos\r");
}

TEST_F(FileTest, StdioWriteWithoutCreateAppends) {
  WriteAll(OsPath("log.txt"), "old\r\n");
  {
    // Without modeCreate the existing text is kept, and the write lands at its end though no seek
    // is made.
    CStdioFile f(Path("log.txt"), CFile::modeWrite);
    f.WriteString("new\n");
  }
  EXPECT_EQ(ReadAll(OsPath("log.txt")), "old\r\nnew\r\n");
}

TEST_F(FileTest, FindMatchesWildcardsInNameOrder) {
  for (const char* n : {"b.TXT", "a.txt", "c.dat", "readme"}) WriteAll(OsPath(n), "");
  mkdir(OsPath("sub").c_str(), 0777);
  auto names = [&](const char* pattern) {
    std::vector<std::string> out;
    CFileFind find;
    // FindFile only tells whether there is a match; FindNextFile loads one and tells whether
    // another follows. The name is therefore taken after that call, even when it returned FALSE
    // for the last match.
    BOOL more = find.FindFile(Path(pattern));
    while (more) {
      more = find.FindNextFile();
      out.push_back(std::string(find.GetFileName()) + (find.IsDirectory() ? "/" : ""));
    }
    return out;
  };
  EXPECT_EQ(names("*.txt"), (std::vector<std::string>{"a.txt", "b.TXT"}));
  EXPECT_EQ(names("?.t*"), (std::vector<std::string>{"a.txt", "b.TXT"}));
  // A trailing .* also matches a name without a dot, and *.* takes in the folder entries . and ..
  // as well.
  EXPECT_EQ(names("readme.*"), (std::vector<std::string>{"readme"}));
  EXPECT_EQ(names("*.*"), (std::vector<std::string>{"./", "../", "a.txt", "b.TXT", "c.dat", "readme", "sub/"}));
  EXPECT_EQ(names("sub"), (std::vector<std::string>{"sub/"}));
  EXPECT_TRUE(names("*.none").empty());
  EXPECT_TRUE(names("missing").empty());

  EXPECT_TRUE(qz::MatchesWildcard("?B", "\xB0\xA1" "b"));  // '?' takes a double-byte character whole
  // Two question marks need two characters before the B, but the two bytes form one. The literal
  // is split because \xA1b would be read as a single hex escape.
  EXPECT_FALSE(qz::MatchesWildcard("??B", "\xB0\xA1" "b"));
}

class WriteCounter : public CMemFile {
 public:
  void Write(const void* lpBuf, UINT nCount) override {
    ++m_writes;
    CMemFile::Write(lpBuf, nCount);
  }
  int m_writes = 0;
};

TEST(CMemFile, GrowsAttachesAndDetaches) {
  CMemFile grow(16);
  grow.Write("0123456789", 10);
  // Ten bytes are written, so this leaves a gap from 10 to 19; the x at 20 makes the length 21.
  grow.Seek(20, CFile::begin);
  grow.Write("x", 1);
  EXPECT_EQ(grow.GetLength(), 21u);
  grow.SeekToBegin();
  char buf[32];
  ASSERT_EQ(grow.Read(buf, sizeof buf), 21u);
  EXPECT_EQ(std::string(buf + 10, 11), std::string(10, '\0') + "x");  // the gap is zeros

  BYTE fixed[4] = {1, 2, 3, 4};
  // Attached memory stays the caller's: the write below shows in fixed itself, and the block takes
  // no fifth byte.
  CMemFile attached(fixed, sizeof fixed);
  EXPECT_EQ(attached.GetLength(), 4u);
  attached.Seek(2, CFile::begin);
  attached.Write("\x09", 1);
  EXPECT_EQ(fixed[2], 9);
  attached.SeekToEnd();
  auto full = CatchException<CMemoryException>([&] { attached.Write("z", 1); });
  EXPECT_TRUE(full);  // a fixed block never grows

  // Detach passes the block to the caller, who releases it with free, and the file is left empty.
  BYTE* block = grow.Detach();
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block[0], '0');
  EXPECT_EQ(grow.GetLength(), 0u);
  std::free(block);
}

// An archive goes through the virtual Write of whatever file it is given.
TEST(CMemFile, DerivedWriteIsUsedThroughCFile) {
  WriteCounter file;
  CFile& base = file;
  {
    // The archive gathers both values and writes them out when the block ends: an int of 4 bytes
    // and a double of 8 arrive in one write of 12.
    CArchive ar(&base, CArchive::store);
    ar << 1 << 2.0;
  }
  EXPECT_EQ(file.m_writes, 1);
  EXPECT_EQ(file.GetLength(), 12u);
}

}  // namespace
