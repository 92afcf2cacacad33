#include "frame/entity/QzEntityObj.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/win/OsPath.h"
#include "platform/win/WinConst.h"

namespace fs = std::filesystem;

namespace {

// Sets (or, with nullopt, removes) an environment variable for one scope.
class EnvironmentOverride {
 public:
  EnvironmentOverride(const char* name, const std::optional<std::string>& value) : m_name(name) {
    const char* old = std::getenv(name);
    if (old != nullptr) m_old = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  ~EnvironmentOverride() {
    if (m_old) {
      setenv(m_name, m_old->c_str(), 1);
    } else {
      unsetenv(m_name);
    }
  }

 private:
  const char* m_name;
  std::optional<std::string> m_old;
};

// A fresh folder per test that HOME points to; XDG_CONFIG_HOME is unset.
class EntityPathTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_os = (fs::temp_directory_path() / ("qz-frame-path-" + std::to_string(getpid()))).string();
    fs::remove_all(m_os);
    fs::create_directories(m_os);
  }
  void TearDown() override {
    qz::SetModulePath("");
    qz::SetDriveRoot("");
    CQzEntityObj::SetProductName("Orvane");
    fs::remove_all(m_os);
  }
  // The system form of an OS path.
  static std::string Sys(const std::string& os) { return qz::FromOsPath(os); }
  static bool IsFolder(const std::string& os) { return fs::is_directory(os); }

  std::string m_os;
  EnvironmentOverride m_xdg{"XDG_CONFIG_HOME", std::nullopt};
  std::optional<EnvironmentOverride> m_home;
};

TEST_F(EntityPathTest, ProgramFolderAndDatabaseNames) {
  qz::SetModulePath("\\opt\\qz\\bin\\qzhost");
  EXPECT_EQ(CQzEntityObj::GetExePath(), "\\opt\\qz\\bin");
  EXPECT_EQ(CQzEntityObj::MakeExeFullPath("fonts\\romans.shx"), "\\opt\\qz\\bin\\fonts\\romans.shx");
  EXPECT_EQ(CQzEntityObj::GetQDBPath(0, 0), "\\opt\\qz\\bin");
  EXPECT_EQ(CQzEntityObj::GetQDBPath(1, 0), "\\opt\\qz\\bin");
  EXPECT_EQ(CQzEntityObj::MakeQDBFullPath(1, CQzEntityObj::GetDefaultQDBName(1), 0),
            "\\opt\\qz\\bin\\DEFAULT.SCHQDB");
  for (UINT kind : {2u, 3u, 7u, 100u}) {
    EXPECT_EQ(CQzEntityObj::GetQDBPath(kind, 1), "") << kind;
    EXPECT_EQ(CQzEntityObj::MakeQDBFullPath(kind, "DEFAULT.YTQDB", 1), "") << kind;
  }

  const char* names[] = {"DEFAULT.SECQDB", "DEFAULT.SCHQDB", "DEFAULT.YTQDB", "DEFAULT.VRKQDB", ""};
  for (UINT kind = 0; kind < 5; ++kind) EXPECT_EQ(CQzEntityObj::GetDefaultQDBName(kind), names[kind]);
}

TEST_F(EntityPathTest, ProgramFolderFailuresGiveTheEmptyText) {
  // A module name of 259 characters fits the buffer; one of 260 is cut and is no name.
  std::string folder = "\\" + std::string(250, 'p');
  std::string fits = folder + "\\qzhost1";  // 259
  ASSERT_EQ(fits.size(), 259u);
  qz::SetModulePath(fits);
  EXPECT_EQ(CQzEntityObj::GetExePath(), folder.c_str());
  EXPECT_EQ(CQzEntityObj::MakeExeFullPath("1234567"), (folder + "\\1234567").c_str());  // 259
  EXPECT_EQ(CQzEntityObj::MakeExeFullPath("12345678"), "");                               // 260
  qz::SetModulePath(folder + "\\qzhost12");
  EXPECT_EQ(CQzEntityObj::GetExePath(), "");
  EXPECT_EQ(CQzEntityObj::MakeExeFullPath("abc"), "");  // not "abc" in the working folder

  qz::SetModulePath("\\qzhost");  // the folder "\" is shorter than 2 characters
  EXPECT_EQ(CQzEntityObj::GetExePath(), "");
  EXPECT_EQ(CQzEntityObj::GetQDBPath(0, 0), "");
  EXPECT_EQ(CQzEntityObj::MakeQDBFullPath(0, "DEFAULT.SECQDB", 0), "");
}

// Where the documents folder is: $HOME/Documents, or XDG_DOCUMENTS_DIR of
// the user-dirs file in $XDG_CONFIG_HOME, else in $HOME/.config.
struct DocumentsCase {
  const char* name;
  bool configHome;         // XDG_CONFIG_HOME names <tmp>/cfg
  const char* userDirs;    // the user-dirs file's documents line, or null for no file
  const char* documents;   // the documents folder below the temporary folder
};

class UserFolders : public EntityPathTest, public ::testing::WithParamInterface<DocumentsCase> {};

TEST_P(UserFolders, AreMadeBelowTheDocumentsFolder) {
  const DocumentsCase& c = GetParam();
  std::string home = m_os + "/home";
  fs::create_directories(home);
  m_home.emplace("HOME", home);
  std::optional<EnvironmentOverride> configHome;
  std::string config = home + "/.config";
  if (c.configHome) {
    config = m_os + "/cfg";
    configHome.emplace("XDG_CONFIG_HOME", config);
  }
  if (c.userDirs != nullptr) {
    fs::create_directories(config);
    std::ofstream(config + "/user-dirs.dirs") << "# written by the test\n" << c.userDirs << "\n";
  }
  std::string documents = m_os + "/" + c.documents;

  std::string section = Sys(documents) + "\\Orvane\\DB\\Section User";
  EXPECT_EQ(CQzEntityObj::GetQDBPath(4, 0), section.c_str());
  EXPECT_FALSE(IsFolder(documents + "/Orvane"));  // nothing is made without create

  EXPECT_EQ(CQzEntityObj::GetQDBPath(4, 1), section.c_str());
  EXPECT_TRUE(IsFolder(documents + "/Orvane/DB/Section User"));
  EXPECT_EQ(CQzEntityObj::MakeQDBFullPath(5, "A.SCHQDB", 1),
            (Sys(documents) + "\\Orvane\\DB\\Connection Schedule User\\A.SCHQDB").c_str());
  EXPECT_TRUE(IsFolder(documents + "/Orvane/DB/Connection Schedule User"));
  EXPECT_FALSE(fs::exists(documents + "/Orvane/DB/Connection Schedule User/A.SCHQDB"));

  CQzEntityObj::SetProductName("Qz");
  EXPECT_EQ(CQzEntityObj::GetProductName(), "Qz");
  EXPECT_EQ(CQzEntityObj::GetQDBPath(6, 1), (Sys(documents) + "\\Qz\\DB\\Connection User").c_str());
  EXPECT_TRUE(IsFolder(documents + "/Qz/DB/Connection User"));
}

INSTANTIATE_TEST_SUITE_P(
    EntityPath, UserFolders,
    ::testing::Values(DocumentsCase{"HomeDocuments", false, nullptr, "home/Documents"},
                      DocumentsCase{"UserDirsInHomeConfig", false, u8"XDG_DOCUMENTS_DIR=\"$HOME/문서\"", u8"home/문서"},
                      DocumentsCase{"UserDirsInConfigHome", true, "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"", "home/Docs"},
                      DocumentsCase{"ConfigHomeWithoutUserDirs", true, nullptr, "home/Documents"}),
    [](const ::testing::TestParamInfo<DocumentsCase>& info) { return std::string(info.param.name); });

TEST_F(EntityPathTest, UserFolderThatDoesNotFitIsNotMade) {
  // A documents folder of 230 characters: "<it>\Orvane\DB\Section User" has
  // 253, the connection schedule folder 265.
  std::string home = m_os + "/h";
  std::string documents = home + "/Documents";
  documents += "/" + std::string(230 - documents.size() - 1, 'd');
  ASSERT_EQ(documents.size(), 230u);
  m_home.emplace("HOME", home);
  fs::create_directories(home + "/.config");
  std::ofstream(home + "/.config/user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"" << documents << "\"\n";

  EXPECT_EQ(CQzEntityObj::GetQDBPath(5, 1), "");
  EXPECT_EQ(CQzEntityObj::MakeQDBFullPath(5, "A.SCHQDB", 1), "");
  EXPECT_FALSE(fs::exists(documents + "/Orvane"));

  std::string section = Sys(documents) + "\\Orvane\\DB\\Section User";
  EXPECT_EQ(CQzEntityObj::GetQDBPath(4, 1), section.c_str());
  EXPECT_EQ(CQzEntityObj::MakeQDBFullPath(4, "12345", 0), (section + "\\12345").c_str());  // 259
  EXPECT_EQ(CQzEntityObj::MakeQDBFullPath(4, "123456", 0), "");                           // 260
}

TEST_F(EntityPathTest, SpecialFolderFailureGivesTheEmptyText) {
  m_home.emplace("HOME", m_os + "/home");
  EXPECT_EQ(CQzEntityObj::GetSpecialFolderPath(0x7F, 1), "");
  EXPECT_EQ(CQzEntityObj::MakeSpecialFolderFullPath("x\\y", 0x7F, 1), "");
  EXPECT_EQ(CQzEntityObj::MakeSpecialFolderFullPath("x\\y", CSIDL_PERSONAL, 1),
            (Sys(m_os) + "\\home\\Documents\\x\\y").c_str());
  EXPECT_TRUE(IsFolder(m_os + "/home/Documents/x/y"));
}

TEST_F(EntityPathTest, ForceCreateDirectoryMakesTheMissingParents) {
  // The drive form of a file written on Windows, with C: mapped to the test folder.
  qz::SetDriveRoot(m_os);
  CQzEntityObj::ForceCreateDirectory("C:\\a\\b\\", "");
  EXPECT_TRUE(IsFolder(m_os + "/a/b"));

  std::string deep = Sys(m_os);
  std::string deepOs = m_os;
  for (int i = 0; i < 30; ++i) {
    deep += "\\l" + std::to_string(i);
    deepOs += "/l" + std::to_string(i);
  }
  CQzEntityObj::ForceCreateDirectory(deep.c_str(), "");
  EXPECT_TRUE(IsFolder(deepOs));

  // Double-byte names and the '/' form that a host may pass.
  CQzEntityObj::ForceCreateDirectory((Sys(m_os) + "\\한글\\폴더").c_str(), "");
  EXPECT_TRUE(IsFolder(m_os + u8"/한글/폴더"));
  CQzEntityObj::ForceCreateDirectory((m_os + "/s1/s2/").c_str(), "");
  EXPECT_TRUE(IsFolder(m_os + "/s1/s2"));

  // Without a drive the root is the leading separator: a short first folder
  // ("\x" in "\x\y", or "x" in the relative "x\y") is made too.
  fs::path cwd = fs::current_path();
  fs::current_path(m_os);
  CQzEntityObj::ForceCreateDirectory("x\\y", "");
  fs::current_path(cwd);
  EXPECT_TRUE(IsFolder(m_os + "/x/y"));
}

TEST_F(EntityPathTest, ForceCreateDirectoryGoesNoFurtherOutThanStop) {
  // <tmp>\p is missing: a stop at or below it leaves it unmade, so nothing
  // below it can be made either.
  std::string t = Sys(m_os);
  struct {
    std::string path, stop;
    bool made;
  } cases[] = {
      {t + "\\p\\q\\r", t + "\\P\\Q", false},      // equal to stop without regard to case
      {t + "\\p\\q\\r", t + "\\p\\q\\rrrr", false},  // shorter than stop
      {t + "\\p\\q\\r", t + "\\P", true},          // stop is p itself: p is made
      {t + "\\p\\q\\r", "\\zz", true},             // stop never met: up to the root
  };
  for (const auto& c : cases) {
    fs::remove_all(m_os + "/p");
    CQzEntityObj::ForceCreateDirectory(c.path.c_str(), c.stop.c_str());
    EXPECT_EQ(IsFolder(m_os + "/p/q/r"), c.made) << c.stop;
    EXPECT_EQ(IsFolder(m_os + "/p"), c.made) << c.stop;
  }
}

}  // namespace
