/*
 * Checks the answers CQzDwgServices gives about code pages, message texts, progress output, files
 * and TrueType fonts. The meter and console tests run the object's output calls with standard
 * output redirected, through gtest's capture or a pseudo-terminal, and compare the text received.
 * The file and font tests use fixtures that first prepare outside state, a temporary folder or the
 * registry and fonts folder, and then query m_services against it. The registry and fonts folder
 * are reached through global functions, so the font fixture resets both around its tests.
 */
#include "frame/exchange/drawing/QzDwgServices.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>
#include <utime.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dwg/OdError.h"
#include "platform/win/CodePage.h"
#include "platform/win/OsPath.h"
#include "platform/win/Registry.h"
#include "platform/win/RegistryStore.h"
#include "tests/support/TempFolderFixture.h"

namespace {

TEST(QzDwgServices, CodePageTable) {
  struct Row {
    UINT system;
    int kit;
  };
  // The last two rows expect 0, the result for system pages that have no number of their own here.
  const Row table[] = {
      {874, 37},  {932, 38},  {936, 39},  {949, 40},  {950, 41},  {1200, 43}, {1250, 28}, {1251, 29},
      {1252, 30}, {1253, 32}, {1254, 33}, {1255, 34}, {1256, 35}, {1257, 36}, {437, 0},   {65001, 0},
  };
  for (const Row& row : table) EXPECT_EQ(CQzDwgServices(row.system).systemCodePage(), row.kit) << row.system;
  // The default constructor is expected to follow the process code page. Pinning GetACP() first
  // makes the 40 below meaningful, since 949 maps to 40 in the table; under another page the test
  // stops here.
  ASSERT_EQ(GetACP(), 949u);
  EXPECT_EQ(CQzDwgServices().systemCodePage(), 40);
}

TEST(QzDwgServices, MessageTexts) {
  CQzDwgServices services;
  EXPECT_EQ(services.formatMessage(3), u"Unexpected end of file");
  EXPECT_EQ(services.formatMessage(600), u"Unknown message (code: 600)");
  EXPECT_EQ(services.formatMessage(static_cast<int>(OdResult::UnsupportedFormat)),
            u"Unsupported drawing format: DWG files are neither read nor written, drawings are exchanged as DXF "
            u"files");

  // The error builds its text through the services: the message for the code, then line and file.
  // what() and description() must agree, one narrow and one UTF-16.
  OdError damaged(services, OdResult::DamagedDxf, "\\tmp\\a.dxf", 12);
  EXPECT_EQ(damaged.code(), OdResult::DamagedDxf);
  EXPECT_EQ(damaged.line(), 12);
  EXPECT_STREQ(damaged.what(), "Damaged DXF file at line 12: \\tmp\\a.dxf");
  EXPECT_EQ(damaged.description(), u"Damaged DXF file at line 12: \\tmp\\a.dxf");
}

// The lines the meter prints for a limit of 1000 and 1000 steps.
std::vector<std::string> MeterLines(CQzDwgServices& services) {
  // gtest allows one stdout capture at a time, so a caller must not have its own capture running.
  // It has to start before start() and end after stop() to hold the first and last lines.
  testing::internal::CaptureStdout();
  services.start(u"Loading");
  services.setLimit(1000);
  for (int i = 0; i < 1000; ++i) services.meterProgress();
  services.stop();
  std::istringstream out(testing::internal::GetCapturedStdout());
  std::vector<std::string> lines;
  for (std::string line; std::getline(out, line);) lines.push_back(line);
  return lines;
}

TEST(QzDwgServices, ProgressMeterPrintsEveryStepOfMoreThanSevenTenths) {
  CQzDwgServices services;
  services.SetMeterPrefix(u"> ");
  std::vector<std::string> lines = MeterLines(services);
  // 136 is the start line, the limit line, 133 progress lines and the stop line, so progress fills
  // indexes 2 to 134. Step 1000 prints nothing because it is just 0.6 beyond the last printed
  // 99.40.
  ASSERT_EQ(lines.size(), 136u);
  EXPECT_EQ(lines[0], "> ------- Started Loading");
  EXPECT_EQ(lines[1], "> Meter Limit: 1000");
  // Steps 7, 14, 22, 29, ... 994: 133 lines, none at 1000.
  EXPECT_EQ(lines[2], "> Progress: 0.70%");
  EXPECT_EQ(lines[3], "> Progress: 1.40%");
  // The stride is not constant: step 21 prints nothing and step 22 does, so a check for multiples
  // of 7 would fail.
  EXPECT_EQ(lines[4], "> Progress: 2.20%");
  EXPECT_EQ(lines[5], "> Progress: 2.90%");
  EXPECT_EQ(lines[134], "> Progress: 99.40%");
  EXPECT_EQ(lines[135], "> ------- Stopped");
  for (size_t i = 2; i < 135; ++i) EXPECT_EQ(lines[i].rfind("> Progress: ", 0), 0u) << lines[i];

  // Disabling silences the start, limit and stop lines as well as the progress, on the same object
  // that printed a moment ago.
  services.DisableMeterOutput(true);
  EXPECT_TRUE(MeterLines(services).empty());
}

// Standard output on the slave of a pseudo-terminal while call runs; what
// the terminal received.
template <class F>
std::string OnTerminal(F&& call) {
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  // The slave can be opened only after grantpt and unlockpt. On failure the returned text makes
  // the caller's comparison fail with a readable reason.
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return "no terminal";
  int slave = ::open(ptsname(master), O_RDWR | O_NOCTTY);
  termios raw;
  tcgetattr(slave, &raw);
  // Raw mode turns off output processing; otherwise the terminal would turn each \n into \r\n and
  // the comparison would fail.
  cfmakeraw(&raw);
  tcsetattr(slave, TCSANOW, &raw);
  // Text buffered earlier must go to the old output before descriptor 1 is switched, or it would
  // turn up in the terminal's bytes.
  std::fflush(stdout);
  int saved = ::dup(STDOUT_FILENO);
  ::dup2(slave, STDOUT_FILENO);
  call();
  // Flushed while descriptor 1 is still the slave; after the next dup2 anything left in the buffer
  // would go to the saved output.
  std::fflush(stdout);
  ::dup2(saved, STDOUT_FILENO);
  ::close(saved);
  std::string got;
  char buf[256];
  pollfd p{master, POLLIN, 0};
  // Reading starts after call has returned, so its output must fit the terminal's buffer or the
  // write would block. The slave is still open, so no hangup marks the end; 100 ms of silence
  // does.
  while (::poll(&p, 1, 100) > 0) {
    ssize_t n = ::read(master, buf, sizeof buf);
    if (n <= 0) break;
    got.append(buf, static_cast<size_t>(n));
  }
  ::close(slave);
  ::close(master);
  return got;
}

TEST(QzDwgServices, ConsoleGetsUtf8AndOtherOutputCodePage949) {
  CQzDwgServices services;
  services.SetMeterPrefix(qz::OdStringFromAnsi("도면: "));
  // The same stop() call is made twice and just the destination differs: a terminal must receive
  // UTF-8, while the captured output below must hold the code page bytes of the plain literal.
  EXPECT_EQ(OnTerminal([&] { services.stop(); }), u8"도면: ------- Stopped\n");
  testing::internal::CaptureStdout();
  services.stop();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "도면: ------- Stopped\n");  // code page 949
}

class QzDwgServicesFiles : public qztest::TempFolderFixture {
 protected:
  QzDwgServicesFiles() : TempFolderFixture("qz-dwgservices") {}
  CQzDwgServices m_services;
};

TEST_F(QzDwgServicesFiles, AccessTimesAndSize) {
  WriteAll(OsPath(u8"도면.dxf"), std::string(1234, 'x'));
  // utime sets access and modification times but cannot set the change time, so the two queries
  // below must differ: the modification time is the fixed value and the other one is recent.
  utimbuf times{1000000000, 1000000000};
  ASSERT_EQ(::utime(OsPath(u8"도면.dxf").c_str(), &times), 0);
  ::mkdir(OsPath("folder").c_str(), 0700);
  const std::string file = Path("도면.dxf").GetString();
  const std::string folder = Path("folder").GetString();
  const std::string missing = Path("missing.dxf").GetString();
  const unsigned kRead = OdDbSystemServices::kRead, kWrite = OdDbSystemServices::kWrite;

  EXPECT_TRUE(m_services.accessFile(file.c_str(), kRead));
  EXPECT_TRUE(m_services.accessFile(file.c_str(), kRead | kWrite));
  // Mode 0 asks for neither reading nor writing and still succeeds for an existing file.
  EXPECT_TRUE(m_services.accessFile(file.c_str(), 0));
  // A folder is refused even for reading, although its modification time can be queried further
  // down.
  EXPECT_FALSE(m_services.accessFile(folder.c_str(), kRead));
  EXPECT_FALSE(m_services.accessFile(missing.c_str(), kRead));
  EXPECT_FALSE(m_services.accessFile("", kRead));

  EXPECT_EQ(m_services.getFileMTime(file.c_str()), 1000000000);
  EXPECT_GT(m_services.getFileCTime(file.c_str()), 1000000000);  // made now
  EXPECT_LE(m_services.getFileCTime(file.c_str()), static_cast<std::int64_t>(std::time(nullptr)));
  EXPECT_EQ(m_services.getFileSize(file.c_str()), 1234);
  EXPECT_GT(m_services.getFileMTime(folder.c_str()), 0);
  // A missing file and an empty name both give -1, which cannot be mistaken for the size of an
  // empty file.
  for (const char* name : {missing.c_str(), ""}) {
    EXPECT_EQ(m_services.getFileCTime(name), -1);
    EXPECT_EQ(m_services.getFileMTime(name), -1);
    EXPECT_EQ(m_services.getFileSize(name), -1);
  }
}

// The font tables of the registry, with the fonts folder the host set.
class QzDwgServicesFonts : public ::testing::Test {
 protected:
  void SetUp() override {
    qz::Registry().Clear();
    // Substitutes are keyed by face and character set, "Helv,0", which is why the same face with
    // set 1 finds nothing in the cases below.
    Put("FontSubstitutes", "Helv,0", "Arial,0");
    Put("FontSubstitutes", "\xB1\xBC\xB8\xB2,129", "Batang,129");
    Put("Fonts", "Arial (TrueType)", "arial.ttf");
    Put("Fonts", "Arial Bold Italic (TrueType)", "arialbi.ttf");
    Put("Fonts", "Arial Black (TrueType)", "ariblk.ttf");
    // One value can name several faces joined by " & ", and its data may already hold a folder,
    // which the lookup must leave alone.
    Put("Fonts", "Batang & BatangChe & Gungsuh (TrueType)", "C:\\Fonts\\batang.ttc");
    Put("Fonts", "Verdana Bold (TrueType)", "verdanab.ttf");
    Put("Fonts", "Franklin Gothic XBd Italic (TrueType)", "framdit.ttf");
    // This entry lacks the "(TrueType)" suffix, so looking up Courier must give an empty result.
    Put("Fonts", "Courier 10,12,15", "coure.fon");
    qz::SetFontsFolder("\\usr\\share\\fonts\\qz\\");
  }
  // Leaves the shared registry and fonts folder empty, so later tests do not depend on these
  // entries.
  void TearDown() override {
    qz::Registry().Clear();
    qz::SetFontsFolder("");
  }
  void Put(const char* table, const char* name, const char* file) {
    HKEY key = nullptr;
    std::string path = std::string("Software\\Microsoft\\Windows NT\\CurrentVersion\\") + table;
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    // The size includes the terminating null, as REG_SZ data requires. The ASSERT macros need a
    // function returning void, and a failure leaves Put but not SetUp.
    ASSERT_EQ(RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(file),
                            static_cast<DWORD>(std::strlen(file) + 1)),
              ERROR_SUCCESS);
    RegCloseKey(key);
  }
  std::string Find(const char* face, bool bold, bool italic, int charset = 0) {
    return qz::OdStringToAnsi(m_services.findTrueTypeFontFile(qz::OdStringFromAnsi(face), bold, italic, charset));
  }
  CQzDwgServices m_services;
};

TEST_F(QzDwgServicesFonts, LookUpThroughTheRegistry) {
  struct Case {
    const char* face;
    bool bold;
    bool italic;
    int charset;
    const char* file;
  };
  // Style choice falls back when there is no exact entry: bold Arial has neither a bold file nor a
  // reason to take Arial Black, so it gets arial.ttf, while plain Verdana gets the bold file. Face
  // names match without regard to case, as ARIAL and gungsuh show.
  const Case cases[] = {
      {"Arial", false, false, 0, "\\usr\\share\\fonts\\qz\\arial.ttf"},
      {"ARIAL", true, true, 0, "\\usr\\share\\fonts\\qz\\arialbi.ttf"},
      {"Arial", true, false, 0, "\\usr\\share\\fonts\\qz\\arial.ttf"},  // the regular face
      {"Arial Black", false, false, 0, "\\usr\\share\\fonts\\qz\\ariblk.ttf"},
      {"Helv", false, false, 0, "\\usr\\share\\fonts\\qz\\arial.ttf"},  // substituted
      {"Helv", false, false, 1, ""},                                     // no substitute for that set
      {"\xB1\xBC\xB8\xB2", false, false, 129, "C:\\Fonts\\batang.ttc"},  // a file with a folder stays
      {"gungsuh", false, false, 0, "C:\\Fonts\\batang.ttc"},
      {"Verdana", false, false, 0, "\\usr\\share\\fonts\\qz\\verdanab.ttf"},  // the only style there is
      {"Franklin Gothic", true, true, 0, "\\usr\\share\\fonts\\qz\\framdit.ttf"},
      {"Courier", false, false, 0, ""},  // no TrueType entry
      {"Missing", false, false, 0, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Find(c.face, c.bold, c.italic, c.charset), c.file) << c.face << " " << c.bold << c.italic;
  }
  qz::SetFontsFolder("");
  EXPECT_EQ(Find("Arial", false, false), "");  // a bare name with no fonts folder names no file
}

}  // namespace
