// A fresh folder per test under the system temporary folder, removed with
// everything in it afterwards. Path gives a file of it in the system form
// ('\', code page 949 name), OsPath the same file as the OS names it.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/afx/String.h"
#include "platform/win/OsPath.h"

namespace qztest {

class TempFolderFixture : public ::testing::Test {
 protected:
  // The prefix names the folder, so that one left behind shows its test.
  explicit TempFolderFixture(const char* prefix) : m_prefix(prefix) {}

  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / (m_prefix + "-XXXXXX")).string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_dir = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(m_dir); }

  CString Path(const char* cp949Name) const { return CString(qz::FromOsPath(m_dir).c_str()) + "\\" + cp949Name; }
  std::string OsPath(const char* utf8Name) const { return m_dir + "/" + utf8Name; }

  std::string ReadAll(const std::string& osPath) const {
    std::ifstream in(osPath, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void WriteAll(const std::string& osPath, const std::string& bytes) const {
    std::ofstream(osPath, std::ios::binary) << bytes;
  }

  std::string m_dir;

 private:
  std::string m_prefix;
};

}  // namespace qztest
