// The shipped pipe-size database as the sqlite3 shell shows it: the four
// tables with their columns at the positions the look-ups read, and the
// rows its note lists.
#include <gtest/gtest.h>

#include <string>

#include "components/pipe/QzEttCompManhole.h"
#include "components/pipe/QzEttCompPipe.h"
#include "frame/member/QzSectionPipe.h"
#include "platform/win/OsPath.h"
#include "support/RunCommand.h"

namespace {

// Compares what the sqlite3 shell prints for the pipe-size database with fixed text, then runs the
// pipe and manhole look-ups on the same file. The path comes from the module path, cut at its last
// slash, and the shell opens the file read-only. The rows pinned by the first test explain the
// numbers in the second: a length stored as 300.0 is held as 0.3 in a pipe.
std::string ShippedFile() {
  const std::string program = qz::ToOsPath(qz::ModulePath().c_str());
  return program.substr(0, program.find_last_of('/')) + "/DEFAULT.YTQDB";
}

std::string Shell(const std::string& sql) {
  int status = 0;
  // The command puts the SQL in double quotes, so a query may hold single quotes and brackets but
  // no double quotes of its own.
  const std::string out = qztest::RunCommand(
      std::string(QZ_SQLITE3_PROGRAM) + " -batch -readonly '" + ShippedFile() + "' \"" + sql + "\"", &status);
  EXPECT_EQ(status, 0) << out;
  return out;
}

TEST(ShippedPipeSizes, TablesColumnsAndRows) {
  // Ordering by rowid lists the tables as they stand in the schema table, not by name.
  EXPECT_EQ(Shell("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid"),
            "Pipe\nDitch\nPipe_End\nManhole\n");
  struct Table {
    const char* name;
    const char* columns;
    const char* pair;  // two columns listed for every row
    const char* rows;
  };
  const Table tables[] = {
      {"Pipe",
       "0|ID|INTEGER|1\n1|Size_Inch|TEXT|0\n2|Outside|REAL|0\n3|RadiusL|REAL|0\n4|LengthT|REAL|0\n"
       "5|LengthR|REAL|0\n6|Wall|REAL|0\n",
       "[Size_Inch], [Outside]", "4|110.0\n8|200.0\n12|300.0\n18|450.0\n24|600.0\n36|900.0\n"},
      {"Ditch", "0|ID|INTEGER|1\n1|Name|TEXT|0\n2|Width|REAL|0\n3|Height|REAL|0\n4|Thickness|REAL|0\n",
       "[Name], [Width]", "300x300|300.0\n600x600|600.0\n900x600|900.0\n"},
      {"Pipe_End",
       "0|ID|INTEGER|1\n1|Name|TEXT|0\n2|Code|TEXT|0\n3|Angle|REAL|0\n4|Extra|REAL|0\n5|Reach|REAL|0\n"
       "6|Leg|REAL|0\n7|Drop|REAL|0\n",
       "[Name], [Code]", "P-0|P-0\nP-1|P-1\nP-2|P-2\nP-3|P-3\nP-4|P-4\n"},
      {"Manhole",
       "0|ID|INTEGER|1\n1|Name|TEXT|0\n2|Type|TEXT|0\n3|Width|REAL|0\n4|Length|REAL|0\n5|Value5|REAL|0\n"
       "6|Thickness|REAL|0\n",
       "[Name], [Type]", "900x900|MH\n1200x1200|MH\n1500x1200|MH\n600x600|C/B\n"},
  };
  for (const Table& t : tables) {
    SCOPED_TRACE(t.name);
    EXPECT_EQ(Shell(std::string("SELECT cid, name, type, pk FROM pragma_table_info('") + t.name + "')"), t.columns);
    EXPECT_EQ(Shell(std::string("SELECT ") + t.pair + " FROM [" + t.name + "] ORDER BY [ID]"), t.rows);
  }
  // The row the run tests size by, and the angles of the end pieces.
  EXPECT_EQ(Shell("SELECT * FROM [Pipe] WHERE [Size_Inch] = '12'"), "3|12|300.0|450.0|300.0|400.0|20.0\n");
  EXPECT_EQ(Shell("SELECT group_concat([Angle]) FROM [Pipe_End]"), "0.0,0.0,45.0,0.0,30.0\n");
  // The sizes are compared as text literals; the REAL affinity of the columns turns '600' into
  // 600.0 before the comparison.
  EXPECT_EQ(Shell("SELECT [Name] FROM [Ditch] WHERE [Width] = '600' AND [Height] = '600' AND [Thickness] = '150'"),
            "600x600\n");
}

// The look-ups read the shipped file beside the test program.
TEST(ShippedPipeSizes, LookUpsReadIt) {
  CQzEttCompPipe pipe;
  // An up end of type 1 makes the end-piece look-up below fill m_pEndUp.
  pipe.m_nTypeUp = 1;
  EXPECT_EQ(pipe.SetPipeSectionDB(&pipe, "12"), 1);
  EXPECT_DOUBLE_EQ(pipe.m_dHeightDown, 0.3);
  EXPECT_DOUBLE_EQ(pipe.m_dRadiusElbowL, 0.45);
  EXPECT_DOUBLE_EQ(pipe.GetDiaPipe(), 12);
  EXPECT_EQ(pipe.SetPipeEndSectionDB(&pipe, "P-2"), 1);
  // The angle is kept as stored, while lengths are divided by 1000.
  EXPECT_EQ(pipe.m_pEndUp->m_dValue[10], 45);
  CQzEttCompPipe ditch;
  ditch.m_pSectionDown->m_nKind = 1;
  ditch.SetDitchDBAfterFindName(&ditch, "600", "600", "150");
  EXPECT_EQ(ditch.m_strSize, "600x600");
  CQzEttCompManhole basin;
  // Starting from 1 shows that the C/B row really sets the type to 0.
  basin.m_nType = 1;
  basin.SetManholeSectionDB("600x600");
  EXPECT_EQ(basin.m_nType, 0);
  EXPECT_DOUBLE_EQ(basin.m_dThick, 0.1);
}

}  // namespace
