// The model's section catalogue: where DEFAULT.SECQDB is found, the table in
// use, the exchange names from a catalogue file, and the section of an
// imported member by name with its report to the main window.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "database/QDB.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "platform/win/MessageBox.h"
#include "platform/win/OsPath.h"
#include "support/ImmutableFile.h"
#include "support/ReportWnd.h"
#include "support/RunCommand.h"
#include "support/TempFolderFixture.h"

namespace {

// The folder of the test program, where the build puts DEFAULT.SECQDB.
std::string ProgramFolder() {
  // Cuts the program's own path at its last slash, after converting it to the host's form.
  const std::string path = qz::ToOsPath(qz::ModulePath().c_str());
  return path.substr(0, path.find_last_of('/'));
}

// Redirects the two places where the catalogue is looked for, the executable's folder and the
// drive root, into a temporary folder, so a test decides which of them has a DEFAULT.SECQDB.
class ModelCatalogueTest : public qztest::TempFolderFixture {
 protected:
  ModelCatalogueTest() : TempFolderFixture("qz-model-catalogue") {}
  void TearDown() override {
    // Both settings outlive the fixture object, so they are cleared here lest the next test look
    // into this one's folder.
    qz::SetModulePath("");
    qz::SetDriveRoot("");
    TempFolderFixture::TearDown();
  }
  // Points the executable's folder at a folder of the temporary one.
  void ExecutableIn(const char* folder) {
    std::filesystem::create_directories(OsPath(folder));
    // The module path names a file, so a program name is added to the folder; no such file needs
    // to exist.
    qz::SetModulePath(qz::FromOsPath(OsPath(folder) + "/qzhost"));
  }
  void CopyCatalogueTo(const char* folder) {
    std::filesystem::create_directories(OsPath(folder));
    // Copies from m_program, which was read before the module path was redirected. Copying into
    // the same folder twice would throw, because copy_file does not overwrite by default.
    std::filesystem::copy_file(m_program + "/DEFAULT.SECQDB", OsPath(folder) + "/DEFAULT.SECQDB");
  }

  const std::string m_program = ProgramFolder();  // before any override
};

// Both places hold a catalogue, so only the path that was opened tells which one was preferred.
TEST_F(ModelCatalogueTest, TheCatalogueBesideTheExecutableComesFirst) {
  CopyCatalogueTo("bin");
  CopyCatalogueTo("root");
  ExecutableIn("bin");
  qz::SetDriveRoot(OsPath("root"));
  // Has to exist before the model, whose constructor opens the catalogue and may show a box.
  qz::MessageBoxScript boxes;
  CQzEttManage model(1, 0);
  EXPECT_TRUE(model.m_pSectionDB->IsOpen());
  EXPECT_EQ(std::string(model.m_pSectionDB->GetPath().GetString()), std::string(Path("bin\\DEFAULT.SECQDB").GetString()));
  EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(ModelCatalogueTest, TheDriveRootIsTheFallback) {
  // The folder is created but stays without a catalogue, which forces the search on to the drive
  // root.
  ExecutableIn("bin");
  CopyCatalogueTo("root");
  qz::SetDriveRoot(OsPath("root"));
  qz::MessageBoxScript boxes;
  CQzEttManage model(1, 0);
  EXPECT_TRUE(model.m_pSectionDB->IsOpen());
  // The path stays in the model's own form, on drive C, although the file lies in the temporary
  // folder set as the root.
  EXPECT_EQ(std::string(model.m_pSectionDB->GetPath().GetString()), "C:\\DEFAULT.SECQDB");
  EXPECT_TRUE(boxes.Shown().empty());
}

// Runs once with no file and once with one of zero bytes; both must end in the same single box and
// a closed database.
TEST_F(ModelCatalogueTest, NoCatalogueGivesOneBoxAndAUsableModel) {
  for (bool emptyFile : {false, true}) {
    ExecutableIn(emptyFile ? "with-empty-file" : "empty");
    // Comes after ExecutableIn, which creates the folder.
    if (emptyFile) WriteAll(OsPath("with-empty-file/DEFAULT.SECQDB"), "");  // not a catalogue
    qz::MessageBoxScript boxes;
    CQzEttManage model(1, 0);
    const std::vector<qz::MessageBoxRequest> shown = boxes.Shown();
    ASSERT_EQ(shown.size(), 1u) << emptyFile;
    EXPECT_EQ(shown[0].text, "'DEFAULT.SECQDB' DB open error");
    EXPECT_EQ(shown[0].type & MB_ICONMASK, MB_ICONERROR);
    EXPECT_FALSE(model.m_pSectionDB->IsOpen());

    // Look-ups find nothing and say nothing; the model works on.
    CQzEttElement member(&model);
    member.SetAttrProfile("W14X34");
    CQzEttElement::ImportSdnfElementSectionDB(&member, 0);
    EXPECT_EQ(member.GetSection(), nullptr);
    EXPECT_NE(model.AddSection("W14X34"), nullptr);
    // Now the name is found in the model's own section list, without a database.
    CQzEttElement::ImportSdnfElementSectionDB(&member, 0);
    EXPECT_EQ(member.GetSection(), model.m_arrSection.GetAt(0));
    EXPECT_EQ(boxes.Shown().size(), 1u);
  }
}

// Installed where the user cannot write (here: a file nobody may change),
// the catalogue is read all the same, and it is not changed.
TEST_F(ModelCatalogueTest, ACatalogueThatCannotBeMadeWritableIsReadOnly) {
  CopyCatalogueTo("bin");
  ExecutableIn("bin");
  const std::string file = OsPath("bin") + "/DEFAULT.SECQDB";
  // Must come before the lock: the mode of an immutable file can no longer be changed.
  ASSERT_EQ(chmod(file.c_str(), 0444), 0);
  const std::string before = ReadAll(file);
  // The mode alone may not be enough, as root can still change it or write regardless; the
  // immutable attribute stops that too.
  qztest::ImmutableFile locked(file);
  if (!locked.IsOn()) GTEST_SKIP() << "no file here can be made immutable (that takes root and a file system with the attribute)";
  qz::MessageBoxScript boxes;
  CQzEttManage model(1, 0);
  ASSERT_TRUE(model.m_pSectionDB->IsOpen());
  EXPECT_TRUE(boxes.Shown().empty());
  // Standard 1 selects the AMERICAN table, where W14X34 is looked up.
  model.m_nSectionStandard = 1;
  CQzEttElement member(&model);
  member.SetAttrProfile("W14X34");
  CQzEttElement::ImportSdnfElementSectionDB(&member, 0);
  ASSERT_NE(member.GetSection(), nullptr);
  EXPECT_EQ(model.GetSectionBySectionName("W14X34"), member.GetSection());
  // 8 is SQLite's result code for a write to a read-only database.
  EXPECT_EQ(model.m_pSectionDB->ExecCommand(" CREATE TABLE [MINE] (A INTEGER); "), 8);
  struct stat st {};
  ASSERT_EQ(stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0444u);
  EXPECT_EQ(ReadAll(file), before);
}

// Valid means an existing regular file with at least one byte. The contents are not examined: a
// file holding just "x" passes.
TEST_F(ModelCatalogueTest, ValidFiles) {
  WriteAll(OsPath("empty"), "");
  WriteAll(OsPath("one"), "x");
  std::filesystem::create_directories(OsPath("folder"));
  EXPECT_FALSE(CQzEttManage::IsValidDB(Path("empty")));
  EXPECT_TRUE(CQzEttManage::IsValidDB(Path("one")));
  EXPECT_FALSE(CQzEttManage::IsValidDB(Path("missing")));
  EXPECT_FALSE(CQzEttManage::IsValidDB(Path("folder")));
  EXPECT_FALSE(CQzEttManage::IsValidDB(""));
}

// An existing user file decides the table whatever the standard is, even for the unknown 7.
// Without one, standards 0 to 2 have their own tables and other numbers give an empty name.
TEST_F(ModelCatalogueTest, TheTableByStandardAndUserFile) {
  WriteAll(OsPath("user.qdb"), "user sections");
  std::filesystem::create_directories(OsPath("sub"));
  const struct {
    LONG standard;
    CString userFile;
    const char* table;
  } cases[] = {
      {0, "", "JAPANESE"},
      {1, "", "AMERICAN"},
      {2, "", "BRITISH"},
      {3, "", ""},
      {-1, "", ""},
      {1, Path("missing.qdb"), "AMERICAN"},
      {2, Path("user.qdb"), "SECTIONS"},
      {7, Path("user.qdb"), "SECTIONS"},
      // A path out of its folder is not looked at: as if the file were missing.
      {2, Path("sub\\..\\user.qdb"), "BRITISH"},
  };
  CQzEttManage model(0, 0);
  for (const auto& c : cases) {
    model.m_nSectionStandard = c.standard;
    model.m_sSectionDBPath = c.userFile;
    EXPECT_EQ(std::string(model.GetCurrentDBTableName().GetString()), c.table) << c.standard << " " << c.userFile;
    // The user's file counts as attached exactly when its SECTIONS table is in use.
    EXPECT_EQ(model.IsSectionDBAttached() != 0, std::string(c.table) == "SECTIONS");
  }
}

TEST_F(ModelCatalogueTest, ExchangeNamesByPrefixInAnyCase) {
  // Row 1 is in small letters and longer than the name searched for. Rows 2 and 3 both begin with
  // W14X34, so a plain prefix search would match two rows.
  const std::string script =
      "CREATE TABLE T (ID INTEGER PRIMARY KEY, TYPE TEXT, Name TEXT, Staad TEXT, XSteel TEXT, PDS TEXT, PDMS TEXT);\n"
      "INSERT INTO T VALUES (1, 'H SHAPE', 'h-300x300x10x15', 'S1', 'X1', 'P1', 'M1');\n"
      "INSERT INTO T VALUES (2, 'W SHAPE', 'W14X34', 'S2', 'X2', 'P2', 'M2');\n"
      "INSERT INTO T VALUES (3, 'W SHAPE', 'W14X342', 'S3', 'X3', 'P3', 'M3');\n";
  WriteAll(OsPath("make.sql"), script);
  int status = 0;
  // The sqlite3 program builds the file from the script, so the test does not depend on the
  // database class to prepare its own input.
  const std::string out = qztest::RunCommand(
      std::string(QZ_SQLITE3_PROGRAM) + " '" + OsPath("names.qdb") + "' < '" + OsPath("make.sql") + "'", &status);
  ASSERT_EQ(status, 0) << out;

  CQzEttManage model(0, 0);
  CQzSection* h = model.AddSection("H-300X300");      // a prefix, in other letters
  CQzSection* w = model.AddSection("W14X34");         // the exact row comes first
  CQzSection* none = model.AddSection("C-100X50");    // no row
  // The empty name is a prefix of every row, so looking it up would give the section the names of
  // some unrelated one.
  CQzSection* blank = model.AddSection("");           // not looked up
  // Filled in beforehand to show that a section without a row keeps its names instead of having
  // them cleared.
  none->SetName(1, "kept");
  blank->SetName(2, "kept too");
  model.GenerateSectionName(Path("names.qdb"), "T");
  const struct {
    CQzSection* section;
    const char* names[4];
  } cases[] = {
      {h, {"S1", "X1", "P1", "M1"}},
      {w, {"S2", "X2", "P2", "M2"}},
      {none, {"kept", "", "", ""}},
      {blank, {"", "kept too", "", ""}},
  };
  for (const auto& c : cases)
    for (int n = 0; n < 4; ++n) EXPECT_STREQ(c.section->GetName(n + 1), c.names[n]) << c.section->GetName(0);
}

// Follows one import call through its outcomes: found, not found, no name, and a model without
// sections. The main window collects the reports, so the count of its texts shows which outcomes
// are announced.
TEST_F(ModelCatalogueTest, AnImportedMembersSectionByName) {
  qztest::ReportingApp reporting;
  ASSERT_TRUE(reporting.created);
  const qztest::ReportWnd& main = reporting.main;
  CQzEttManage model(0, 0);
  CQzSection* w = model.AddSection("W12X26");
  CQzSection* last = model.AddSection("L4X4X1/2");

  CQzEttElement quoted(&model);
  // The quotes around the name are removed before the search, since the section is stored without
  // them.
  model.SetElementMaterialByProgramType(&quoted, "\"W12X26\"", 0);
  EXPECT_EQ(quoted.GetSection(), w);
  EXPECT_EQ(w->GetSectionType(), SECTION_HB);  // the STAAD rules on the found record
  EXPECT_EQ(quoted.m_bSectionMissing, 0);
  EXPECT_TRUE(main.texts.empty());

  CQzEttElement missing(&model);
  model.SetElementMaterialByProgramType(&missing, "\"HSS6X4\"", 2);
  // An unknown name falls back to the section added last, and the member is flagged and recoloured
  // so that the substitution can be seen.
  EXPECT_EQ(missing.GetSection(), last);
  EXPECT_EQ(missing.m_bSectionMissing, 1);
  EXPECT_TRUE(missing.GetDrawColor() == CVector(0, 0.7, 0));
  ASSERT_EQ(main.texts.size(), 1u);
  EXPECT_EQ(main.texts[0], "Section Name : HSS6X4 Not Exist On DB !\r\n");
  EXPECT_EQ(main.lparams[0], 0);

  CQzEttElement unnamed(&model);
  model.SetElementMaterialByProgramType(&unnamed, "\"\"", 1);
  // An empty name takes the same fallback and flag as an unknown one; only the report is left out.
  EXPECT_EQ(unnamed.GetSection(), last);
  EXPECT_EQ(unnamed.m_bSectionMissing, 1);
  EXPECT_EQ(main.texts.size(), 1u) << "an empty name is not reported";

  CQzEttManage empty(0, 0);
  CQzEttElement alone(&empty);
  empty.SetElementMaterialByProgramType(&alone, "W12X26", 0);
  // With no section to fall back on, the member gets none, is not flagged as missing one, and
  // nothing is reported.
  EXPECT_EQ(alone.GetSection(), nullptr);
  EXPECT_EQ(alone.m_bSectionMissing, 0);
  EXPECT_EQ(main.texts.size(), 1u);
}

}  // namespace
