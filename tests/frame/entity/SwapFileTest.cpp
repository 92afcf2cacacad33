#include "frame/entity/SwapFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/win/OsPath.h"
#include "support/CatchException.h"

namespace fs = std::filesystem;

namespace {

// Lets a test see the pieces that are still kept.
struct ProbeSwapFile : CSwapFile {
  using CSwapFile::CSwapFile;
  int Kept() const { return m_arrRec.GetSize(); }
};

class SwapFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_os = (fs::temp_directory_path() / ("qz-swap-" + std::to_string(getpid()) + ".txt")).string();
    fs::remove(m_os);
  }
  void TearDown() override { fs::remove(m_os); }
  std::string Contents() const {
    std::ifstream in(m_os, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::string Name() const { return qz::FromOsPath(m_os); }

  std::string m_os;
};

// An entity's export: writes its lines through the plain file interface and
// fails after failAfter lines (never when negative).
void ExportEntity(CFile& out, int entity, int lines, int failAfter) {
  for (int i = 0; i < lines; ++i) {
    if (i == failAfter) throw std::runtime_error("export failed");
    std::string line = "entity " + std::to_string(entity) + " line " + std::to_string(i) + "\r\n";
    out.Write(line.data(), static_cast<UINT>(line.size()));
  }
}

TEST_F(SwapFileTest, AnEntityReachesTheFileWhole) {
  struct {
    int lines, failAfter;
  } entities[] = {{3, -1}, {4, 2}, {2, -1}, {1, 0}, {2, -1}};
  {
    ProbeSwapFile file(Name().c_str(), CFile::modeCreate | CFile::modeWrite);
    int failures = 0;
    for (int e = 0; e < 5; ++e) {
      file.RemoveRec();
      try {
        ExportEntity(file, e, entities[e].lines, entities[e].failAfter);
        file.ExcuteWritting();
      } catch (const std::exception&) {
        ++failures;
      }
      // Nothing from a failed entity reaches the file, even after the next flush.
    }
    EXPECT_EQ(failures, 2);
    EXPECT_EQ(file.Kept(), 0);
    file.Close();
  }
  EXPECT_EQ(Contents(),
            "entity 0 line 0\r\nentity 0 line 1\r\nentity 0 line 2\r\n"
            "entity 2 line 0\r\nentity 2 line 1\r\n"
            "entity 4 line 0\r\nentity 4 line 1\r\n");
}

TEST_F(SwapFileTest, PiecesAreTextsKeptUntilWritten) {
  {
    ProbeSwapFile file(Name().c_str(), CFile::modeCreate | CFile::modeWrite);
    file.ExcuteWritting();  // nothing kept: nothing written, no failure
    file.Write("one\0tail", 8);  // a piece ends at its zero byte
    file.Write("two", 3);
    file.Write("", 0);
    EXPECT_EQ(file.Kept(), 3);
    EXPECT_EQ(file.GetLength(), 0u);  // Write itself writes nothing
    file.ExcuteWritting();
    EXPECT_EQ(file.Kept(), 0);
    file.Write("dropped", 7);
    file.RemoveRec();
    file.ExcuteWritting();
    file.Write("lost at destruction", 19);
  }
  EXPECT_EQ(Contents(), "onetwo");
}

TEST_F(SwapFileTest, FailedWriteKeepsEveryPiece) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  ProbeSwapFile file("/dev/full", CFile::modeWrite);
  file.Write("a", 1);
  file.Write("b", 1);
  auto e = qztest::CatchException<CFileException>([&] { file.ExcuteWritting(); });
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->m_cause, CFileException::diskFull);
  EXPECT_EQ(file.Kept(), 2);
}

TEST_F(SwapFileTest, OnAnOpenDescriptor) {
  int fd = ::open(m_os.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  {
    CSwapFile file(fd);
    file.Write("kept", 4);
    file.ExcuteWritting();
  }
  EXPECT_EQ(::write(fd, "!", 1), 1);  // the destructor left the descriptor open
  ::close(fd);
  EXPECT_EQ(Contents(), "kept!");
}

}  // namespace
