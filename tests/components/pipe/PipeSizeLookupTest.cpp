// The size look-ups of pipes and manholes on a small database made with the
// sqlite3 shell beside a stand-in executable, and on the shipped file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "components/pipe/QzEttCompManhole.h"
#include "components/pipe/QzEttCompPipe.h"
#include "frame/member/QzSectionPipe.h"
#include "platform/win/MessageBox.h"
#include "platform/win/OsPath.h"
#include "support/OpenDescriptors.h"
#include "support/RunCommand.h"
#include "support/TempFolderFixture.h"

namespace {

using qztest::OpenDescriptors;

// Fills a scratch database with a few rows chosen to trip the size look-ups, and checks which row
// each key finds and which fields it sets. The fixture points the module path into its temporary
// folder, so the look-ups open that file. Column names differ in places from the shipped tables,
// but the positions agree, because the look-ups go by position. Keys match by prefix and the first
// matching row wins, so the order of the inserts matters.
const char* const kTables =
    "CREATE TABLE [Pipe] (ID INTEGER PRIMARY KEY, Size_Inch TEXT, A REAL, B REAL, C REAL, D REAL, E REAL);"
    "INSERT INTO [Pipe] VALUES (1, '12', 300, 450, 300, 400, 20);"
    "INSERT INTO [Pipe] VALUES (2, '120', 3000, 1, 1, 1, 1);"
    "CREATE TABLE [Ditch] (ID INTEGER PRIMARY KEY, Name TEXT, Width REAL, Height REAL, Thickness REAL);"
    "INSERT INTO [Ditch] VALUES (1, 'D-600L', 700, 700, 170);"
    "INSERT INTO [Ditch] VALUES (2, 'D-600', 600, 500, 150);"
    "CREATE TABLE [Pipe_End] (ID INTEGER PRIMARY KEY, Name TEXT, Code TEXT, Angle REAL, Extra REAL, Reach REAL,"
    " Leg REAL, Dr REAL);"
    "INSERT INTO [Pipe_End] VALUES (1, 'E45', 'P-2', 45, 200, 100, 300, 500);"
    "CREATE TABLE [Manhole] (ID INTEGER PRIMARY KEY, Name TEXT, Type TEXT, W REAL, L REAL, V REAL, T REAL);"
    "INSERT INTO [Manhole] VALUES (1, 'CB-600', 'C/B', 600, 700, 5, 100);"
    "INSERT INTO [Manhole] VALUES (2, 'MH-900', '', 900, 1000, 0, x'41');";

// Gives each test a fresh database and checks afterwards that the look-ups left no descriptor open
// on it.
class PipeSizeLookup : public qztest::TempFolderFixture {
 protected:
  PipeSizeLookup() : TempFolderFixture("qz-pipe-sizes") {}
  void SetUp() override {
    TempFolderFixture::SetUp();
    // Only the folder of this path matters: the look-ups take DEFAULT.YTQDB from beside the
    // module.
    qz::SetModulePath(qz::FromOsPath(OsPath("qzhost")));
    file = OsPath("DEFAULT.YTQDB");
    int status = 0;
    const std::string out = qztest::RunCommand(std::string(QZ_SQLITE3_PROGRAM) + " -batch '" + file + "' \"" +
                                               kTables + "\"", &status);
    // A fatal failure here keeps the test body from running against a missing or half-made
    // database.
    ASSERT_EQ(status, 0) << out;
  }
  void TearDown() override {
    // This has to run before the base class removes the folder, while the file is still there.
    EXPECT_EQ(OpenDescriptors(file), 0);
    // The module path is set through a free function, so it would outlast the fixture if it were
    // not reset.
    qz::SetModulePath("");
    TempFolderFixture::TearDown();
  }
  std::string file;
};

TEST_F(PipeSizeLookup, PipeAndDitchSizesByPrefix) {
  CQzEttCompPipe pipe;
  CQzEttCompPipe target;
  // These two marks show later that a circular size leaves the up width and the down thickness
  // alone.
  target.m_dWidthUp = 9;
  target.m_dThickDown = 8;
  // Both '12' and '120' start with the key; the row with ID 1 comes first, so the height is 300 /
  // 1000 = 0.3 and not 3.
  EXPECT_EQ(pipe.SetPipeSectionDB(&target, "12"), 1);
  EXPECT_EQ(target.m_strSize, "12");
  EXPECT_DOUBLE_EQ(target.m_dHeightDown, 0.3);
  EXPECT_DOUBLE_EQ(target.m_dHeightUp, 0.3);
  EXPECT_DOUBLE_EQ(target.m_dRadiusElbowL, 0.45);
  EXPECT_DOUBLE_EQ(target.m_dLengthElbowT, 0.3);
  EXPECT_DOUBLE_EQ(target.m_dLengthElbowR, 0.4);
  EXPECT_DOUBLE_EQ(target.m_dThickPipe, 0.02);
  EXPECT_EQ(target.m_dWidthUp, 9);
  EXPECT_EQ(target.m_dThickDown, 8);
  EXPECT_TRUE(pipe.m_strSize.IsEmpty());  // this pipe only chose the table

  // A failed look-up returns 0 and leaves the target as the last good one set it.
  for (const char* key : {"", "7"}) EXPECT_EQ(pipe.SetPipeSectionDB(&target, key), 0) << key;
  EXPECT_EQ(target.m_strSize, "12");

  // The kind of this pipe's down section chooses the ditch table.
  pipe.m_pSectionDown->m_nKind = 1;
  // One ditch row sizes both ends: 700 becomes 0.7 for width and height, and 170 becomes 0.17 for
  // thickness, up and down alike.
  EXPECT_EQ(pipe.SetPipeSectionDB(&target, "D-600"), 1);
  EXPECT_DOUBLE_EQ(target.m_dWidthDown, 0.7);  // "D-600L" comes first
  EXPECT_DOUBLE_EQ(target.m_dWidthUp, 0.7);
  EXPECT_DOUBLE_EQ(target.m_dHeightUp, 0.7);
  EXPECT_DOUBLE_EQ(target.m_dThickUp, 0.17);
  EXPECT_DOUBLE_EQ(target.m_dThickDown, 0.17);
}

TEST_F(PipeSizeLookup, DitchByItsThreeSizes) {
  CQzEttCompPipe pipe;
  pipe.m_pSectionDown->m_nKind = 1;
  CQzEttCompPipe target;
  // No row has a width of 601, so the target keeps its empty size and zero width. All three sizes
  // must match.
  pipe.SetDitchDBAfterFindName(&target, "601", "500", "150");
  EXPECT_TRUE(target.m_strSize.IsEmpty());
  EXPECT_EQ(target.m_dWidthDown, 0);
  // Found as "D-600", read again by its prefix: the first row.
  pipe.SetDitchDBAfterFindName(&target, "600", "500", "150");
  EXPECT_EQ(target.m_strSize, "D-600");
  EXPECT_DOUBLE_EQ(target.m_dWidthDown, 0.7);
}

TEST_F(PipeSizeLookup, EndPiecesOfTheManholeEnd) {
  struct Case {
    int up, down, result;
    bool upFilled, downFilled;
  };
  // An end takes the piece when its type is 1. The up end is asked first, so with both at 1 only
  // the up piece is filled; a type of 2 fills neither.
  for (const Case c : {Case{0, 1, 1, false, true}, Case{1, 1, 1, true, false}, Case{1, 0, 1, true, false},
                       Case{0, 2, 0, false, false}}) {
    SCOPED_TRACE(testing::Message() << c.up << " " << c.down);
    CQzEttCompPipe pipe;
    pipe.m_nTypeUp = c.up;
    pipe.m_nTypeDown = c.down;
    CQzEttCompPipe target;
    // The key is a prefix of the Name column, E45, while the shape that is stored comes from the
    // Code column, P-2.
    EXPECT_EQ(pipe.SetPipeEndSectionDB(&target, "E4"), c.result);
    // When neither end is filled, these two pointers still cover both pieces, so the empty checks
    // below hold for up and down.
    const CQzSectionPipeEnd* filled = c.upFilled ? target.m_pEndUp : target.m_pEndDown;
    const CQzSectionPipeEnd* other = c.upFilled ? target.m_pEndDown : target.m_pEndUp;
    EXPECT_EQ(other->m_strShape, "");
    if (!c.upFilled && !c.downFilled) {
      EXPECT_EQ(filled->m_strShape, "");
      continue;
    }
    EXPECT_EQ(filled->m_strShape, "P-2");
    EXPECT_EQ(filled->m_dValue[10], 45);
    // The row's 200, 100, 300 and 500 land in values 6 to 9 divided by 1000; only the angle in
    // value 10 goes in unscaled.
    EXPECT_DOUBLE_EQ(filled->m_dValue[6], 0.2);
    EXPECT_DOUBLE_EQ(filled->m_dValue[7], 0.1);
    EXPECT_DOUBLE_EQ(filled->m_dValue[8], 0.3);
    EXPECT_DOUBLE_EQ(filled->m_dValue[9], 0.5);
  }
  // No manhole end: the file is not opened, so a missing one shows nothing.
  std::filesystem::remove(file);
  {
    // The script catches message boxes, so one raised by an attempt to open the removed file would
    // show up here.
    qz::MessageBoxScript boxes;
    CQzEttCompPipe pipe;
    EXPECT_EQ(pipe.SetPipeEndSectionDB(&pipe, "E4"), 0);
    EXPECT_TRUE(boxes.Shown().empty());
  }
  std::ofstream{file};  // for the descriptor check
}

TEST_F(PipeSizeLookup, ManholeSizesByPrefix) {
  CQzEttCompManhole m;
  m.SetManholeSectionDB("CB");
  // The manhole keeps the key it was given, not the name CB-600 of the row it found.
  EXPECT_EQ(m.m_strSection, "CB");
  EXPECT_EQ(m.m_nType, 0);
  EXPECT_DOUBLE_EQ(m.m_dWidth, 0.6);
  EXPECT_DOUBLE_EQ(m.m_dLength, 0.7);
  // The fifth value is scaled like a length: 5 / 1000 = 0.005.
  EXPECT_DOUBLE_EQ(m.m_dValue5, 0.005);
  EXPECT_DOUBLE_EQ(m.m_dThick, 0.1);
  // An empty type text makes a manhole; a cell that is not a number reads 0.
  m.SetManholeSectionDB("MH-900");
  // The type was 0 after the C/B row, so the change to 1 comes from this row.
  EXPECT_EQ(m.m_nType, 1);
  EXPECT_EQ(m.m_dThick, 0);
  for (const char* name : {"", "XX"}) {
    m.SetManholeSectionDB(name);
    // A name that finds no row leaves the section of the last good look-up in place.
    EXPECT_EQ(m.m_strSection, "MH-900") << name;
  }
}

}  // namespace
