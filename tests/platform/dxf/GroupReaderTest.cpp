// The group-code reader: groups of each type, the forms of lines it takes,
// and damaged files with the line the damage is found at.
#include "platform/dxf/GroupReader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using qz::dxf::FormatError;
using qz::dxf::Group;
using qz::dxf::GroupReader;
using qz::dxf::ValueType;

// Runs the group-code reader over texts held in memory and compares the groups, or the line of the
// error, with what each text should give. ReadAll calls Next until it answers false and collects a
// copy of each group; a FormatError passes through it to the test. Every group takes two lines, a
// code and its value, and lines count from 1, which is how the expected line numbers are worked
// out.
std::vector<Group> ReadAll(const std::string& text) {
  GroupReader reader(text.data(), text.size());
  std::vector<Group> groups;
  for (Group g; reader.Next(g);) groups.push_back(g);
  return groups;
}

TEST(DxfGroupReader, GroupsOfEachType) {
  const std::string text =
      "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n999\r\na comment\r\n  0\r\nLINE\r\n  5\r\n1f\r\n  8\r\n  lay er \r\n"
      " 10\r\n -1.5E+2 \r\n 62\r\n  7\r\n420\r\n+8355711\r\n290\r\n1\r\n310\r\n0aFF\r\n1005\r\nA\r\n"
      "  0\nENDSEC\n  0\nEOF\nwhat follows EOF is not read";
  const std::vector<Group> groups = ReadAll(text);
  // Fourteen pairs go in and twelve come out: the comment (999) and EOF itself are not handed on.
  ASSERT_EQ(groups.size(), 12u);
  EXPECT_TRUE(groups[0].Is(0, "SECTION"));
  EXPECT_TRUE(groups[2].Is(0, "LINE")) << "the comment is passed over";
  EXPECT_EQ(groups[2].line, 7);
  EXPECT_EQ(groups[3].type, ValueType::Handle);
  EXPECT_EQ(groups[3].handle, 0x1Fu);
  EXPECT_EQ(groups[4].text, "  lay er ") << "a text keeps its blanks";
  EXPECT_EQ(groups[5].type, ValueType::Real);
  EXPECT_EQ(groups[5].real, -150.0);
  EXPECT_EQ(groups[6].type, ValueType::Int16);
  EXPECT_EQ(groups[6].integer, 7);
  EXPECT_EQ(groups[7].integer, 8355711);
  EXPECT_EQ(groups[8].type, ValueType::Bool);
  EXPECT_EQ(groups[9].type, ValueType::Binary);
  EXPECT_EQ(groups[10].handle, 0xAu);
  EXPECT_TRUE(groups[11].Is(0, "ENDSEC"));
  EXPECT_EQ(groups[11].line, 25) << "LF alone ends a line too";
}

TEST(DxfGroupReader, EndsWithoutEofOutsideASection) {
  // A missing EOF is accepted here because ENDSEC has closed the section; the damaged files below
  // end with one open.
  EXPECT_EQ(ReadAll("  0\nSECTION\n  2\nHEADER\n  0\nENDSEC").size(), 3u) << "the last line needs no line end";
  EXPECT_TRUE(ReadAll("").empty());
}

TEST(DxfGroupReader, DamagedFilesGiveTheirLine) {
  struct Case {
    const char* name;
    std::string text;
    int line;
  };
  const std::string head = "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nLINE\r\n";
  const Case cases[] = {
      {"a code that is not a number", head + "  x8\r\n0\r\n", 7},
      {"a code with more after it", head + " 10 20\r\n0.0\r\n", 7},
      {"a code out of every range", head + "5000\r\n0\r\n", 7},
      {"a real that does not parse", head + " 10\r\n1.0.0\r\n", 8},
      {"a real that is no number", head + " 10\r\nnan\r\n", 8},
      {"an empty real", head + " 20\r\n\r\n", 8},
      {"an integer that is a real", head + " 62\r\n1.5\r\n", 8},
      {"a handle that is not hexadecimal", head + "  5\r\n1G\r\n", 8},
      {"a code without its value", head + "  8", 8},
      {"cut inside ENTITIES", head + "  8\r\n0\r\n", 9},
      {"cut right after SECTION", "  0\r\nSECTION\r\n", 3},
      {"EOF reached only by a truncated file", head + "  0\r\nENDSEC\r\n  0\r\nSECTION\r\n  2\r\nOBJECTS\r\n", 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      ReadAll(c.text);
      ADD_FAILURE() << "read without an error";
    } catch (const FormatError& e) {
      EXPECT_EQ(e.Line(), c.line);
    }
  }
}

TEST(DxfGroupReader, NeverReadsPastTheBytes) {
  // The bytes end inside what would be a longer file: the reader stops at
  // the size it was given.
  const std::string text = "  0\r\nSECTION\r\n  2\r\nHEADER\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
  // The first 23 bytes are 5 + 9 + 5 for the first three lines and 4 for "HEAD". Copying them
  // gives the reader memory that holds nothing of the rest.
  std::vector<char> cut(text.begin(), text.begin() + 23);
  GroupReader reader(cut.data(), cut.size());
  Group g;
  EXPECT_TRUE(reader.Next(g));
  EXPECT_TRUE(reader.Next(g));
  EXPECT_EQ(g.text, "HEAD");
  // The bytes are used up with the section still open, which is an error and not a normal end.
  EXPECT_THROW(reader.Next(g), FormatError);
}

}  // namespace
