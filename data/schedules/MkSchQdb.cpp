// mkschqdb: builds the connection-schedule database DEFAULT.SCHQDB.
//
//   mkschqdb OUT.SCHQDB SCHEMA.sql TABLE.csv...
//
// SCHEMA.sql makes the eleven schedule tables. Each TABLE.csv is a section
// table of data/sections (Name,Staad,XSteel,PDS,PDMS,TYPE,JW1..JW9, in
// millimetres); every H or I section in it gets one row in DB_HINGE, one
// in DB_BTC_FIX and one in DB_BASEPLATE, and every H, I or channel section
// one in DB_PTB, derived from its depth, flange width and thicknesses by the
// rules of README.md. The other tables stay empty. A row that cannot be
// read stops the build with the file name and line. The file is written
// beside OUT and renamed over it only when complete.
#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The TYPE texts of H and I sections.
const std::set<std::string> kIShapes = {"H SHAPE",  "W SHAPE",  "S SHAPE",  "M SHAPE",
                                        "HP SHAPE", "UB SHAPE", "UC SHAPE", "UP SHAPE"};
// The TYPE texts of channels, which only DB_PTB has rows for.
const std::set<std::string> kChannels = {"CHANNEL", "C CHANNEL", "MC CHANNEL"};
constexpr size_t kFieldCount = 15;  // Name .. JW9

struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Section dimensions in millimetres.
struct ISection {
  std::string name;
  double h;   // depth (JW1)
  double b;   // flange width (JW2)
  double tf;  // flange thickness (JW3)
  double tw;  // web thickness (JW4)
  bool channel;
};

// The dimensions are given to 0.1 mm at most; a small allowance keeps a
// value that is a whole multiple from rounding up past itself.
constexpr double kSlack = 1e-9;

long RoundUpTo(double value, long step) { return static_cast<long>(std::ceil(value / step - kSlack)) * step; }

std::string Text(long value) { return std::to_string(value); }

struct HingeRow {
  std::string nws, tr, tg, d, td, ts;
};

// The first of the stock plate thicknesses not below t (the thickest when
// t is larger).
long StockPlate(double t) {
  static const long kPlates[] = {9, 12, 16, 19, 22, 25};
  for (long plate : kPlates) {
    if (plate >= t - kSlack) return plate;
  }
  return 25;
}

HingeRow Hinge(const ISection& s) {
  const long tg = StockPlate(s.tw);
  const long dia = s.h < 200 ? 16 : s.h < 450 ? 20 : 24;
  long rows = static_cast<long>(std::floor((s.h - 2 * s.tf - 80) / 60 + kSlack)) + 1;
  if (rows > 10) rows = 10;
  if (rows < 1) rows = 1;
  const long length = RoundUpTo(s.tw + tg + 30, 5);
  HingeRow row;
  row.nws = Text(rows) + "-M" + Text(dia) + "X" + Text(length);
  row.tg = row.tr = row.ts = row.td = Text(tg);
  row.d = "40";
  return row;
}

struct BasePlateRow {
  std::string c, d, e, f, g, j, t3, qty, dia;
};

BasePlateRow BasePlate(const ISection& s) {
  const long c = RoundUpTo(s.h + 200, 10);
  const long d = RoundUpTo(s.b + 200, 10);
  const long j = 50;
  BasePlateRow row;
  row.c = Text(c);
  row.d = Text(d);
  row.e = row.f = Text(c - 2 * j);
  row.g = Text(d - 2 * j);
  row.j = Text(j);
  row.qty = "4";
  row.dia = s.h < 250 ? "20" : s.h < 500 ? "24" : "30";
  row.t3 = s.h < 250 ? "20" : s.h < 500 ? "25" : "32";
  return row;
}

// The post-to-beam plate: sets A and B with the post's depth along the
// plate width C, set C turned a quarter; bolts 40 from the plate edges.
std::vector<std::string> PostToBeamRow(const ISection& s) {
  const long along = RoundUpTo(s.h + 160, 10);
  const long across = RoundUpTo(s.b + 160, 10);
  auto set = [](const char* qty, long c, long d) {
    return std::vector<std::string>{qty, Text(c), Text(d), Text(d - 80), Text(c - 80)};
  };
  std::vector<std::string> row{s.name, s.h < 200 ? "M16" : "M20"};
  for (const std::vector<std::string>& part : {set("2", along, across), set("4", along, across), set("4", across, along)})
    row.insert(row.end(), part.begin(), part.end());
  row.push_back(s.h < 200 ? "16" : s.h < 300 ? "20" : "25");
  row.push_back("12");
  return row;
}

std::vector<std::string> SplitCsv(const std::string& line) {
  std::vector<std::string> fields(1);
  for (char c : line) {
    if (c == '"') throw Failure("quoted fields are not expected");
    if (c == ',') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  return fields;
}

double Dimension(const std::string& text) {
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (text.empty() || *end != '\0' || !std::isfinite(v) || v <= 0) throw Failure("bad dimension '" + text + "'");
  return v;
}

std::vector<ISection> ReadSections(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw Failure(path + ": cannot be read");
  std::vector<ISection> sections;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (number == 1 || line.empty()) continue;
    try {
      const std::vector<std::string> f = SplitCsv(line);
      if (f.size() != kFieldCount) throw Failure("expected 15 fields");
      const bool channel = kChannels.count(f[5]) != 0;
      if (kIShapes.count(f[5]) == 0 && !channel) continue;
      if (f[0].empty()) throw Failure("empty name");
      sections.push_back(
          ISection{f[0], Dimension(f[6]), Dimension(f[7]), Dimension(f[8]), Dimension(f[9]), channel});
    } catch (const Failure& e) {
      throw Failure(path + ":" + std::to_string(number) + ": " + e.what());
    }
  }
  return sections;
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw Failure(path + ": cannot be read");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class Database {
 public:
  explicit Database(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
      Fail("open");
    }
  }
  ~Database() { sqlite3_close(m_db); }
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  void Exec(const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
      const std::string text = message != nullptr ? message : "error";
      sqlite3_free(message);
      throw Failure(text);
    }
  }

  // Runs sql once per row, its parameters bound as texts in order.
  void Insert(const std::string& sql, const std::vector<std::vector<std::string>>& rows) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) Fail("prepare");
    for (const std::vector<std::string>& row : rows) {
      sqlite3_reset(stmt);
      for (size_t i = 0; i < row.size(); ++i) {
        sqlite3_bind_text(stmt, static_cast<int>(i + 1), row[i].c_str(), -1, SQLITE_TRANSIENT);
      }
      if (sqlite3_step(stmt) != SQLITE_DONE) {
        sqlite3_finalize(stmt);
        Fail("insert");
      }
    }
    sqlite3_finalize(stmt);
  }

 private:
  [[noreturn]] void Fail(const char* what) { throw Failure(std::string(what) + ": " + sqlite3_errmsg(m_db)); }
  sqlite3* m_db = nullptr;
};

void Build(const std::string& out, const std::string& schema, const std::vector<std::string>& tables) {
  std::vector<ISection> sections;
  for (const std::string& table : tables) {
    std::vector<ISection> more = ReadSections(table);
    sections.insert(sections.end(), more.begin(), more.end());
  }
  std::vector<std::vector<std::string>> hinge;
  std::vector<std::vector<std::string>> fixed;
  std::vector<std::vector<std::string>> basePlate;
  std::vector<std::vector<std::string>> postToBeam;
  for (const ISection& s : sections) {
    postToBeam.push_back(PostToBeamRow(s));
    if (s.channel) continue;
    const HingeRow h = Hinge(s);
    hinge.push_back({s.name, h.nws, h.tr, h.tg, "", "", h.td, h.ts, h.d});
    fixed.push_back({s.name, Text(StockPlate(s.tf)), h.tg, h.d, h.nws});
    const BasePlateRow p = BasePlate(s);
    basePlate.push_back({s.name, p.c, p.d, p.e, p.f, p.g, p.j, p.t3, "", p.qty, p.dia, ""});
  }
  Database db(out);
  db.Exec(ReadText(schema));
  db.Exec("BEGIN");
  db.Insert("INSERT INTO [DB_HINGE] (NAME, nws, tr, tg, Sr, nwd, td, ts, d) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)", hinge);
  db.Insert("INSERT INTO [DB_BTC_FIX] (NAME, t3, tg, d, nws) VALUES (?, ?, ?, ?, ?)", fixed);
  db.Insert(
      "INSERT INTO [DB_BASEPLATE] (NAME, C, D, E, F, G, J, t3, S, QTY, DIA, txL) "
      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      basePlate);
  db.Insert(
      "INSERT INTO [DB_PTB] (NAME, DIA, PBA_QTY, PBA_C, PBA_D, PBA_g1, PBA_g2, PBB_QTY, PBB_C, PBB_D, PBB_g1, PBB_g2, "
      "PBC_QTY, PBC_C, PBC_D, PBC_g1, PBC_g2, BASE_THK, RIB_THK) "
      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      postToBeam);
  db.Exec("COMMIT");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: mkschqdb OUT.SCHQDB SCHEMA.sql TABLE.csv...\n");
    return 2;
  }
  const std::string out = argv[1];
  const std::string partial = out + ".partial";
  std::remove(partial.c_str());
  try {
    Build(partial, argv[2], std::vector<std::string>(argv + 3, argv + argc));
  } catch (const Failure& e) {
    std::fprintf(stderr, "mkschqdb: %s\n", e.what());
    std::remove(partial.c_str());
    return 1;
  }
  if (std::rename(partial.c_str(), out.c_str()) != 0) {
    std::perror("mkschqdb: rename");
    return 1;
  }
  return 0;
}
