// A fresh folder per test for database files, the sqlite3 shell to check
// them from outside, and a catcher for CQDBException.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "database/QDBException.h"
#include "platform/afx/String.h"
#include "platform/win/OsPath.h"
#include "support/CatchException.h"
#include "support/TempFolderFixture.h"

namespace qztest {

template <class F>
ExceptionPtr<CQDBException> CatchQDB(F&& call) {
  return CatchException<CQDBException>(std::forward<F>(call));
}

// The text GetErrorMessage delivers, or "<none>" when it delivers nothing.
inline std::string MessageOf(const CException& e) {
  char buf[2048];
  return e.GetErrorMessage(buf, sizeof buf) ? std::string(buf) : std::string("<none>");
}

// Runs the sqlite3 shell on a file (OS path) with one SQL text; its output
// with the last line break removed.
inline std::string Sqlite3(const std::string& osPath, const std::string& sql) {
  auto quote = [](const std::string& s) {
    std::string q = "'";
    for (char c : s) q += (c == '\'') ? std::string("'\\''") : std::string(1, c);
    return q + "'";
  };
  std::string command = "sqlite3 -batch " + quote(osPath) + " " + quote(sql) + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return "<no sqlite3>";
  std::string out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
  pclose(pipe);
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

class QDBFolderTest : public TempFolderFixture {
 protected:
  QDBFolderTest() : TempFolderFixture("qzqdb") {}
  bool Exists(const std::string& osPath) const { return std::filesystem::exists(osPath); }
};

}  // namespace qztest
