// The schedule look-up on schedule files made with the sqlite3 shell, the
// parsers of the schedule texts, and the shipped DEFAULT.SCHQDB against the
// section tables it is derived from.
#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "database/QDB.h"
#include "frame/component/QzEttCompConnect.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "platform/win/OsPath.h"
#include "support/OpenDescriptors.h"
#include "support/RunCommand.h"
#include "support/TempFolderFixture.h"

namespace {

using Connect = CQzEttCompConnect;

// The SQL travels between double quotes and the path between single quotes, so neither may hold
// its own kind of quote; SQL literals use single quotes. A non-zero status fails the running test,
// yet the output is still returned for the caller to compare.
std::string Shell(const std::string& file, const std::string& sql, bool readOnly = false) {
  int status = 0;
  const std::string out = qztest::RunCommand(std::string(QZ_SQLITE3_PROGRAM) + " -batch " +
                                             (readOnly ? "-readonly " : "") + "'" + file + "' \"" + sql + "\"",
                                             &status);
  EXPECT_EQ(status, 0) << out;
  return out;
}

using qztest::OpenDescriptors;

// A member whose section has the catalogue name.
struct SectionMember {
  // The member points at the section inside the same object, so a copied SectionMember would still
  // refer to the original's section. Declaring section before member also makes it outlive member
  // on destruction.
  explicit SectionMember(const char* name) {
    section.SetName(0, name);
    member.m_pSection = &section;
  }
  CQzSection section;
  CQzEttElement member;
};

class ScheduleLookUp : public qztest::TempFolderFixture {
 protected:
  ScheduleLookUp() : TempFolderFixture("qz-schedules") {}
  // Builds a small database in the test's own folder and then points the module path at it.
  // DB_HINGE is deliberately left out, which gives the tests a valid table code without a table.
  void SetUp() override {
    TempFolderFixture::SetUp();
    std::filesystem::create_directories(OsPath("bin"));
    m_file = OsPath("bin/DEFAULT.SCHQDB");
    // Positions 0 to 12 of DB_BASEPLATE hold their own number; a short
    // DB_BTC_ENDPLATE ends at position 3.
    std::string base = "CREATE TABLE DB_BASEPLATE (ID";
    std::string values = "INSERT INTO DB_BASEPLATE VALUES ('v0', '%s'";
    // Columns past NAME are called c2 to c12, not by their schedule names. A look-up of "txL" that
    // answers v12 therefore found its value by position and not by the column name in the file.
    for (int i = 1; i <= 12; ++i) base += i == 1 ? ", NAME" : ", c" + std::to_string(i);
    base += ");";
    std::string rows;
    // The doubled quote is SQL's escape, so the stored name is H-2'X.
    for (const char* name : {"H-1", "H-2''X"}) {
      std::string row = "INSERT INTO DB_BASEPLATE VALUES ('v0', '" + std::string(name) + "'";
      for (int i = 2; i <= 12; ++i) row += ", 'v" + std::to_string(i) + "'";
      rows += row + ");";
    }
    Shell(m_file, base + rows +
                      "CREATE TABLE DB_BTC_ENDPLATE (ID, NAME, D, BoltType);"
                      "INSERT INTO DB_BTC_ENDPLATE VALUES (1, 'H-1', 'p2', 'p3');");
    // The look-up takes DEFAULT.SCHQDB from the folder of the module path; qzhost is just a name
    // in that folder and no such file is made.
    qz::SetModulePath(qz::FromOsPath(OsPath("bin") + "/qzhost"));
  }
  void TearDown() override {
    // The module path is shared by the whole process and ShippedFile reads it too, so it is reset
    // before the folder goes away.
    qz::SetModulePath("");
    TempFolderFixture::TearDown();
  }
  static std::string Get(const char* column, CQzEttElement* member, LONG code) {
    return std::string(Connect::GetConnectionSchedule(column, member, code).GetString());
  }
  std::string m_file;
};

// ID and NAME hold positions 0 and 1, so the listed columns start at 2: C is 2, DIA is 11 and txL
// is 12. "NAME" is not listed and answers v0 from position 0, not H-1 from position 1.
TEST_F(ScheduleLookUp, ColumnsByNameInAnyCaseAndUnknownNamesReadPosition0) {
  SectionMember m("H-1");
  for (const char* name : {"txL", "TXL", "txl"}) EXPECT_EQ(Get(name, &m.member, DB_BASEPLATE), "v12") << name;
  EXPECT_EQ(Get("C", &m.member, DB_BASEPLATE), "v2");
  EXPECT_EQ(Get("DIA", &m.member, DB_BASEPLATE), "v11");
  EXPECT_EQ(Get("NAME", &m.member, DB_BASEPLATE), "v0") << "an unlisted name reads position 0";
  EXPECT_EQ(Get("d", &m.member, DB_BTC_ENDPLATE), "p2") << "d is D there";
}

TEST_F(ScheduleLookUp, EveryMissAnswersTheEmptyText) {
  SectionMember m("H-1");
  SectionMember other("H-9");
  CQzEttElement noSection;
  for (LONG code : {11L, 12L, -1L}) EXPECT_EQ(Get("C", &m.member, code), "") << code;
  EXPECT_EQ(Get("C", &other.member, DB_BASEPLATE), "") << "no row";
  EXPECT_EQ(Get("C", nullptr, DB_BASEPLATE), "");
  EXPECT_EQ(Get("C", &noSection, DB_BASEPLATE), "");
  EXPECT_EQ(Get("tg", &m.member, DB_HINGE), "") << "no such table";
  // In this table D is position 2 and t3 is position 14, while the row made by SetUp ends at
  // position 3.
  EXPECT_EQ(Get("t3", &m.member, DB_BTC_ENDPLATE), "") << "the row is shorter than position 14";
  // From here on the look-up has no database, so checks that need the one in bin must come before
  // this line.
  qz::SetModulePath(qz::FromOsPath(OsPath("elsewhere") + "/qzhost"));
  EXPECT_EQ(Get("C", &m.member, DB_BASEPLATE), "") << "no file";
  EXPECT_FALSE(std::filesystem::exists(OsPath("elsewhere/DEFAULT.SCHQDB"))) << "never created";
}

TEST_F(ScheduleLookUp, ASectionNameWithAQuoteIsBoundLiterally) {
  SectionMember quoted("H-2'X");
  EXPECT_EQ(Get("QTY", &quoted.member, DB_BASEPLATE), "v10");
  // Pasted into the SQL text, this name would make the condition true for each row and answer v10.
  // Bound as a value it is an ordinary name that matches no row.
  SectionMember injection("x' OR '1'='1");
  EXPECT_EQ(Get("QTY", &injection.member, DB_BASEPLATE), "");
}

TEST_F(ScheduleLookUp, NoDescriptorOutlivesALookUp) {
  SectionMember m("H-1");
  // The count is compared with its value before the look-ups, not with zero. The three calls leave
  // by different ways: a row found, a table that does not exist, and a row too short for the
  // column.
  const int before = OpenDescriptors(m_file);
  EXPECT_EQ(Get("C", &m.member, DB_BASEPLATE), "v2");
  EXPECT_EQ(OpenDescriptors(m_file), before);
  EXPECT_EQ(Get("tg", &m.member, DB_HINGE), "");
  EXPECT_EQ(OpenDescriptors(m_file), before);
  EXPECT_EQ(Get("t3", &m.member, DB_BTC_ENDPLATE), "");
  EXPECT_EQ(OpenDescriptors(m_file), before);
}

// Outputs start at the sentinels; a parser changes only what the text yields.
TEST(ScheduleParsers, SplitTheTextsAsTheSchedulesWriteThem) {
  struct Case {
    const char* parser;
    const char* text;
    double out[4];  // the four outputs after the call (unused ones stay -1)
  };
  // The near-identical pairs mark the limits of each parser. Bolt takes "X" or "x" before the
  // length, but BoltLN leaves its last output alone at a small "x". "4-M20X6" changes nothing at
  // all, a fraction in the count is cut off (4.9 gives 4), and Anchor reads 0 from "M24" where HSB
  // accepts the M.
  const Case cases[] = {
      {"Bolt", "4-M20X60", {4, 20, 60, -1}},
      {"Bolt", "4-M20x60", {4, 20, 60, -1}},
      {"Bolt", "4-M20X6", {-1, -1, -1, -1}},
      {"Bolt", "12-M22X75 // note", {12, 22, 75, -1}},
      {"Bolt", "4.9-M20X60", {4, 20, 60, -1}},
      {"BoltLN", "2X3-50X40", {2, 3, 50, 40}},
      {"BoltLN", "2X3-50x40", {2, 3, 50, -1}},
      {"RibPL", "3-12X100", {2, 12, 100, -1}},
      {"RibPL", "12X100", {1, 12, 100, -1}},
      {"RibPL", "", {-1, -1, -1, -1}},
      {"Anchor", "4-M24", {4, 0, -1, -1}},
      {"Anchor", "4-24", {4, 24, -1, -1}},
      {"Anchor", "4.9-24", {4, 24, -1, -1}},
      {"HSB", "M", {-1, -1, -1, -1}},
      {"HSB", "6-M16", {6, 16, -1, -1}},
  };
  for (const Case& c : cases) {
    // -1 is a value none of the texts yields, so an output that still holds it was not written.
    // Zero would not do, because Anchor really answers 0 for "4-M24".
    LONG n = -1, second = -1;
    double a = -1, b = -1;
    const std::string parser = c.parser;
    if (parser == "Bolt") Connect::GetJewonBolt(c.text, n, a, b);
    if (parser == "BoltLN") Connect::GetJewonBoltLN(c.text, n, second, a, b);
    if (parser == "RibPL") Connect::GetJewonRibPL(c.text, n, a, b);
    if (parser == "Anchor") Connect::GetJewonAnchor(c.text, n, a);
    if (parser == "HSB") Connect::GetJewonBoltHSB(c.text, n, a);
    // BoltLN has two whole-number outputs ahead of its two doubles, the others have one. Their
    // fourth place is filled with -1 to match the table.
    const std::vector<double> got = parser == "BoltLN" ? std::vector<double>{double(n), double(second), a, b}
                                                       : std::vector<double>{double(n), a, b, -1};
    EXPECT_EQ(got, std::vector<double>(c.out, c.out + 4)) << c.parser << " \"" << c.text << "\"";
  }
}

// ---------------------------------------------------------------------------
// The shipped database

std::string ShippedFile() {
  // The file is expected beside the running program, so the module path must contain a slash and
  // must not be one left by a ScheduleLookUp test.
  const std::string program = qz::ToOsPath(qz::ModulePath().c_str());
  return program.substr(0, program.find_last_of('/')) + "/DEFAULT.SCHQDB";
}

// The order matters twice: it is the order in which the tables were created, and the index selects
// the column list and the row count in the test below.
const char* const kTables[] = {"DB_BASEPLATE", "DB_HINGE",    "DB_BTC_FIX", "DB_BTC_ENDPLATE",
                               "DB_SPLICE_BEAM", "DB_SPLICE_COLUMN", "DB_PTB", "DB_HBRACING",
                               "DB_VBRACING",  "DB_VBH",      "DB_TUB_BASEPLATE"};

TEST(ShippedSchedules, TablesAndColumnsAsTheShellShowsThem) {
  const std::string file = ShippedFile();
  std::string names;
  for (const char* t : kTables) names += std::string(t) + "\n";
  EXPECT_EQ(Shell(file, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid", true), names);
  const std::vector<std::string> columns[] = {
      {"C", "D", "E", "F", "G", "J", "t3", "S", "QTY", "DIA", "txL"},
      {"nws", "tr", "tg", "Sr", "nwd", "td", "ts", "d"},
      {"t3", "tg", "d", "nws"},
      {"D", "BoltType", "W", "tb", "Pf", "P1", "C1", "C2", "G1", "G2", "t4", "hsb", "t3"},
      {"Nf", "BoltType", "t3", "t4", "a", "b", "c", "d", "e", "f", "Nw", "t5", "g"},
      {"Nf", "BoltType", "t3", "t4", "a", "b", "c", "d", "e", "f", "g", "LxN", "M", "J", "t5", "t6", "txh"},
      {"DIA", "PBA_QTY", "PBA_C", "PBA_D", "PBA_g1", "PBA_g2", "PBB_QTY", "PBB_C", "PBB_D", "PBB_g1", "PBB_g2",
       "PBC_QTY", "PBC_C", "PBC_D", "PBC_g1", "PBC_g2", "BASE_THK", "RIB_THK"},
      {"HSB", "THK", "L", "W", "e", "P", "S", "G"},
      {"HSB", "THK", "L", "W", "e", "P", "S", "G", "MAX_SL", "FILLER_PLATE"},
      {"A", "B", "C", "RIB_PL_ta", "S1", "S2"},
      {"C", "D", "t", "S", "QTY", "DIA", "txL"},
  };
  for (int t = 0; t < 11; ++t) {
    // Each line reads position|name|type|primary key. The listed columns follow ID and NAME, hence
    // i + 2: the first one of DB_BASEPLATE is "2|C|TEXT|0". A column moved in the file would
    // change what the look-up by position returns.
    std::string expected = "0|ID|INTEGER|1\n1|NAME|TEXT|0\n";
    for (size_t i = 0; i < columns[t].size(); ++i)
      expected += std::to_string(i + 2) + "|" + columns[t][i] + "|TEXT|0\n";
    EXPECT_EQ(Shell(file, std::string("SELECT cid, name, type, pk FROM pragma_table_info('") + kTables[t] + "')", true),
              expected)
        << kTables[t];
    const std::string rows = Shell(file, std::string("SELECT count(*) FROM [") + kTables[t] + "]", true);
    // The first three tables have a row for each of 549 sections. DB_PTB also takes the channels,
    // which adds 105 and makes 654.
    EXPECT_EQ(rows, t <= 2 ? "549\n" : (t == 6 ? "654\n" : (t == 10 ? "1\n" : "0\n"))) << kTables[t];
  }
}

// A dimension in hundredths of a millimetre (the tables give two decimals
// at most), so that the rules below run on whole numbers.
long Hundredths(const std::string& text) {
  const size_t dot = text.find('.');
  std::string whole = text.substr(0, dot), frac = dot == std::string::npos ? "" : text.substr(dot + 1);
  EXPECT_LE(frac.size(), 2u) << text;
  frac.resize(2, '0');
  return std::stol(whole) * 100 + std::stol(frac);
}

// Plain division rounds towards zero, which is wrong for a negative a: -5 / 6 gives 0, while this
// gives -1. The divisor must be positive.
long FloorDiv(long a, long b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
long CeilDiv(long a, long b) { return FloorDiv(a + b - 1, b); }

// The first stock plate not below the thickness (hundredths).
long StockPlate(long t) {
  for (long plate : {9, 12, 16, 19, 22, 25}) {
    if (plate * 100 >= t) return plate;
  }
  // Thicknesses above 25 mm stay at the largest plate.
  return 25;
}

// The README's rules, one row of each table, "|"-joined in column order.
std::string HingeRow(long h, long tf, long tw) {
  const long tg = StockPlate(tw);
  const long dia = h < 20000 ? 16 : h < 45000 ? 20 : 24;
  const long n = std::max(1L, std::min(10L, FloorDiv(h - 2 * tf - 8000, 6000) + 1));
  const long length = CeilDiv(tw + tg * 100 + 3000, 500) * 5;
  const std::string g = std::to_string(tg);
  return std::to_string(n) + "-M" + std::to_string(dia) + "X" + std::to_string(length) + "|" + g + "|" + g + "|||" +
         g + "|" + g + "|40";
}

// The bolt text is cut from the hinge row, so a change to the hinge rule changes this table as
// well. Here t3 follows the flange and tg the web: flange 15 and web 10 give 16 and 12.
std::string FixRow(long h, long tf, long tw) {
  const std::string hinge = HingeRow(h, tf, tw);
  const std::string nws = hinge.substr(0, hinge.find('|'));
  const std::string tg = std::to_string(StockPlate(tw));
  return std::to_string(StockPlate(tf)) + "|" + tg + "|40|" + nws;
}

std::string BasePlateRow(long h, long b) {
  // Depth and width each grow by 200 mm and round up to the next 10 mm: 300 gives 500, and 294.5
  // would give 500 too. The band limits are strict, so a depth of exactly 250 already takes the
  // middle values.
  const long c = CeilDiv(h + 20000, 1000) * 10, d = CeilDiv(b + 20000, 1000) * 10;
  const char* band = h < 25000 ? "20" : h < 50000 ? "24" : "30";
  const char* t3 = h < 25000 ? "20" : h < 50000 ? "25" : "32";
  return std::to_string(c) + "|" + std::to_string(d) + "|" + std::to_string(c - 100) + "|" + std::to_string(c - 100) +
         "|" + std::to_string(d - 100) + "|50|" + t3 + "||4|" + band + "|";
}

// Sets A and B with the depth along C, set C turned a quarter.
std::string PostToBeamRow(long h, long b) {
  const long along = CeilDiv(h + 16000, 1000) * 10, across = CeilDiv(b + 16000, 1000) * 10;
  // The gauges come out crosswise, g1 from D and g2 from C, each less 80. For C-150X75X6.5X10 the
  // sides are 310 and 240, so set A reads 310|240|160|230 and the turned set C 240|310|230|160.
  auto set = [](const char* qty, long c, long d) {
    return std::string(qty) + "|" + std::to_string(c) + "|" + std::to_string(d) + "|" + std::to_string(d - 80) + "|" +
           std::to_string(c - 80) + "|";
  };
  return std::string(h < 20000 ? "M16|" : "M20|") + set("2", along, across) + set("4", along, across) +
         set("4", across, along) + (h < 20000 ? "16" : h < 30000 ? "20" : "25") + "|12";
}

// Expected rows are joined into one text per table and compared whole, so the order counts as
// well: IDs must follow the three source files in this sequence and the lines within each.
TEST(ShippedSchedules, EveryRowFollowsTheRulesFromItsSection) {
  const std::set<std::string> shapes = {"H SHAPE",  "W SHAPE",  "S SHAPE",  "M SHAPE",
                                        "HP SHAPE", "UB SHAPE", "UC SHAPE", "UP SHAPE"};
  const std::set<std::string> channels = {"CHANNEL", "C CHANNEL", "MC CHANNEL"};
  std::string hinge, fixed, basePlate, postToBeam;
  for (const char* table : {"JAPANESE", "AMERICAN", "BRITISH"}) {
    std::ifstream in(std::string(QZ_SECTION_SOURCE_DIR) + "/" + table + ".csv");
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
      std::vector<std::string> f;
      std::stringstream s(line);
      for (std::string field; std::getline(s, field, ',');) f.push_back(field);
      // The size test comes first because the fields up to index 9 are read below; short lines and
      // other shapes are passed over.
      if (f.size() < 10 || (shapes.count(f[5]) == 0 && channels.count(f[5]) == 0)) continue;
      const long h = Hundredths(f[6]), b = Hundredths(f[7]), tf = Hundredths(f[8]), tw = Hundredths(f[9]);
      postToBeam += f[0] + "|" + PostToBeamRow(h, b) + "\n";
      // Channels have a row in DB_PTB alone, so their post-to-beam row must be added before this
      // skip.
      if (channels.count(f[5]) != 0) continue;
      hinge += f[0] + "|" + HingeRow(h, tf, tw) + "\n";
      fixed += f[0] + "|" + FixRow(h, tf, tw) + "\n";
      basePlate += f[0] + "|" + BasePlateRow(h, b) + "\n";
    }
  }
  const std::string file = ShippedFile();
  EXPECT_EQ(Shell(file, "SELECT NAME, nws, tr, tg, Sr, nwd, td, ts, d FROM DB_HINGE ORDER BY ID", true), hinge);
  EXPECT_EQ(Shell(file, "SELECT NAME, t3, tg, d, nws FROM DB_BTC_FIX ORDER BY ID", true), fixed);
  EXPECT_EQ(Shell(file, "SELECT NAME, C, D, E, F, G, J, t3, S, QTY, DIA, txL FROM DB_BASEPLATE ORDER BY ID", true),
            basePlate);
  EXPECT_EQ(Shell(file,
                  "SELECT NAME, DIA, PBA_QTY, PBA_C, PBA_D, PBA_g1, PBA_g2, PBB_QTY, PBB_C, PBB_D, PBB_g1, PBB_g2, "
                  "PBC_QTY, PBC_C, PBC_D, PBC_g1, PBC_g2, BASE_THK, RIB_THK FROM DB_PTB ORDER BY ID",
                  true),
            postToBeam);
  // These rows are written out as numbers, so they hold the formulas above to known results
  // instead of comparing the file with the same arithmetic again.
  EXPECT_EQ(Shell(file,
                  "SELECT NAME, DIA, PBA_QTY, PBA_C, PBA_D, PBA_g1, PBA_g2, PBC_C, PBC_D, PBC_g1, PBC_g2, BASE_THK "
                  "FROM DB_PTB WHERE NAME IN ('H-150X150X7X10', 'C-150X75X6.5X10') ORDER BY ID",
                  true),
            "H-150X150X7X10|M16|2|310|310|230|230|310|310|230|230|16\n"
            "C-150X75X6.5X10|M16|2|310|240|160|230|240|310|230|160|16\n");
  // "4-M20X60" has eight characters, and the parser cases show the seven of "4-M20X6" leaving each
  // output unchanged. A shorter nws would therefore reach callers as no bolts read.
  EXPECT_EQ(Shell(file, "SELECT min(length(nws)) >= 8 FROM DB_HINGE", true), "1\n");
  EXPECT_EQ(Shell(file, "SELECT t3, tg, d, nws FROM DB_BTC_FIX WHERE NAME = 'H-300X150X6.5X9'", true),
            "9|9|40|4-M20X50\n");
}

TEST(ShippedSchedules, TheLookUpReadsTheShippedRows) {
  SectionMember h("H-300X300X10X15");
  struct Case {
    const char* column;
    LONG code;
    const char* value;
  };
  const Case cases[] = {
      {"nws", DB_HINGE, "4-M20X55"}, {"tg", DB_HINGE, "12"},     {"d", DB_HINGE, "40"},
      {"t3", DB_BTC_FIX, "16"},      {"tg", DB_BTC_FIX, "12"},   {"nws", DB_BTC_FIX, "4-M20X55"},
      {"C", DB_BASEPLATE, "500"},    {"D", DB_BASEPLATE, "500"}, {"E", DB_BASEPLATE, "400"},
      {"G", DB_BASEPLATE, "400"},    {"J", DB_BASEPLATE, "50"},  {"t3", DB_BASEPLATE, "25"},
      {"DIA", DB_BASEPLATE, "24"},   {"QTY", DB_BASEPLATE, "4"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(std::string(Connect::GetConnectionSchedule(c.column, &h.member, c.code).GetString()), c.value)
        << c.column;
  }
  // Feeds a looked-up text straight to the parser, so the stored format and the format
  // GetJewonBolt expects are checked together.
  LONG n = 0;
  double dia = 0, length = 0;
  Connect::GetJewonBolt(Connect::GetConnectionSchedule("nws", &h.member, DB_HINGE), n, dia, length);
  EXPECT_EQ(n, 4);
  EXPECT_EQ(dia, 20);
  EXPECT_EQ(length, 55);
  SectionMember channel("C-150X75X6.5X10");
  // The channel is a section of DB_PTB but has no base plate row, so the answer is the empty text.
  EXPECT_EQ(Connect::GetConnectionSchedule("DIA", &channel.member, DB_BASEPLATE), "");
}

}  // namespace
