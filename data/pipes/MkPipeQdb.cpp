// mkpipeqdb: builds the pipe-size database DEFAULT.YTQDB.
//
//   mkpipeqdb OUT.YTQDB TABLES.sql
//
// The SQL text makes the tables and their rows in one transaction. The
// file is written beside OUT and renamed over it only when complete.
#include <sqlite3.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

bool ReadText(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  text = s.str();
  return true;
}

bool Build(const std::string& out, const std::string& sql) {
  sqlite3* db = nullptr;
  bool ok = sqlite3_open(out.c_str(), &db) == SQLITE_OK;
  char* error = nullptr;
  if (ok) ok = sqlite3_exec(db, ("BEGIN;\n" + sql + "\nCOMMIT;").c_str(), nullptr, nullptr, &error) == SQLITE_OK;
  if (!ok) std::fprintf(stderr, "mkpipeqdb: %s\n", error != nullptr ? error : sqlite3_errmsg(db));
  sqlite3_free(error);
  sqlite3_close(db);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: mkpipeqdb OUT.YTQDB TABLES.sql\n");
    return 2;
  }
  const std::string out = argv[1];
  const std::string partial = out + ".partial";
  std::string sql;
  if (!ReadText(argv[2], sql)) {
    std::fprintf(stderr, "mkpipeqdb: %s: cannot be read\n", argv[2]);
    return 1;
  }
  std::remove(partial.c_str());
  if (!Build(partial, sql)) {
    std::remove(partial.c_str());
    return 1;
  }
  if (std::rename(partial.c_str(), out.c_str()) != 0) {
    std::perror("mkpipeqdb: rename");
    return 1;
  }
  return 0;
}
