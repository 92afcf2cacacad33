// Damaged and hostile files: every syntax failure gives no design and one
// message box naming the path and the line; XML and other files are refused
// by what they are; a huge string and a list nested a million deep exhaust
// neither memory nor the stack.
#include <gtest/gtest.h>

#include <string>

#include "platform/step/RoseCursor.h"
#include "platform/step/RoseDesign.h"
#include "tests/platform/step/StepSamples.h"
#include "tests/platform/step/StepTestSupport.h"

namespace {

std::string Wrap(const std::string& records) { return qztest::WrapRecords(records); }

// The depth doesn't count the record's own parameter list. For 65, "#1=SOME_LIST(" fills 13
// columns and the inner brackets take columns 14 to 78, so the one past the limit of 64 is at
// column 78, as the table expects.
std::string Nested(int depth) {
  return "#1=SOME_LIST(" + std::string(depth, '(') + std::string(depth, ')') + ");\n";
}

class StepDamage : public qztest::StepFixture {};

TEST_F(StepDamage, EveryFailureGivesNoDesignAndOneReport) {
  const std::string complete = Wrap("#1=CARTESIAN_POINT('p',(0.,0.,0.));\n#2=DIRECTION('d',(1.,0.));\n");
  // Failures inside a string are placed where the string opens: the cut after 'd keeps
  // "#2=DIRECTION('d", whose quote is at column 14. The binary case passes its length of 10, since
  // its two closing zero bytes would otherwise end the text early.
  const struct {
    const char* name;
    std::string text;
    const char* reason;  // after the path
  } cases[] = {
      {"empty", "", "not an ISO 10303-21 file"},
      {"other text", "hello, world\n", "not an ISO 10303-21 file"},
      {"binary", std::string("\x89PNG\r\n\x1a\n\0\0", 10), "not an ISO 10303-21 file"},
      {"P28 document", "\xEF\xBB\xBF \n<?xml version=\"1.0\"?>\n<iso_10303_28 version=\"2.0\"/>\n",
       "ISO 10303-28 XML is not read"},
      {"P28 without declaration", "  <iso_10303_28/>", "ISO 10303-28 XML is not read"},
      {"missing semicolon", Wrap("#1=CARTESIAN_POINT('p',(0.,0.,0.))\n#2=DIRECTION('d',(1.,0.));\n"),
       "line 9, column 1: ';' expected"},
      {"unexpected character", Wrap("#1=CARTESIAN_POINT('p',(0.,0.,0.)) @;\n"),
       "line 8, column 36: unexpected character"},
      {"defined twice", Wrap("#1=CARTESIAN_POINT('p',(0.,0.,0.));\n#1=DIRECTION('d',(1.,0.));\n"),
       "line 9, column 1: instance #1 is defined twice"},
      {"number past 32 bits", Wrap("#4294967296=CARTESIAN_POINT('p',(0.,0.,0.));\n"),
       "line 8, column 1: instance number does not fit 32 bits"},
      {"reference past 32 bits", Wrap("#1=LINE('l',#99999999999,$);\n"),
       "line 8, column 13: instance number does not fit 32 bits"},
      {"nested 65 deep", Wrap(Nested(65)), "line 8, column 78: lists nested deeper than 64"},
      {"ends inside a record", complete.substr(0, complete.find("(1.,")), "the file ends inside a record"},
      {"ends inside a string", complete.substr(0, complete.find("'d'") + 2), "line 9, column 14: the file ends inside a string"},
      {"comment not closed", Wrap("/* the rest\n#1=CARTESIAN_POINT('p',(0.,0.,0.));\n"), "line 8, column 1: comment not closed"},
      {"no end", complete.substr(0, complete.find("END-ISO")), "the file ends before END-ISO-10303-21"},
      {"bad binary", Wrap("#1=X(\"4F\");\n"), "line 8, column 6: a binary starts with a digit from 0 to 3"},
      {"typed parameter of two", Wrap("#1=X(LENGTH_MEASURE(1.,2.));\n"), "a typed parameter holds one value"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The boxes pile up over the cases, so each case counts from where the last one ended.
    const size_t before = m_boxes.Texts().size();
    EXPECT_EQ(ReadText(c.text, "damaged.stp"), nullptr);
    const std::vector<std::string> texts = m_boxes.Texts();
    ASSERT_EQ(texts.size(), before + 1) << Boxes();
    EXPECT_EQ(texts.back().find(std::string(Path("damaged.stp")) + ": "), 0u) << texts.back();
    EXPECT_NE(texts.back().find(c.reason), std::string::npos) << texts.back();
    // This holds only while no read has succeeded yet, which is why the texts that do read come
    // after the loop.
    EXPECT_EQ(RoseDesign::GetCurrent(), nullptr);
  }
  // The complete text and lists 64 deep read.
  EXPECT_NE(ReadText(complete), nullptr) << Boxes();
  // Together with the case of 65 this pins the limit from both sides.
  EXPECT_NE(ReadText(Wrap(Nested(64))), nullptr) << Boxes();
}

TEST_F(StepDamage, AMissingFileAndAFolderReportTheSystemsReason) {
  EXPECT_EQ(RoseDesign::Read(Path("no-such.stp")), nullptr);
  // An empty name makes Path give the test folder itself, which opens as a directory and not as a
  // file.
  EXPECT_EQ(RoseDesign::Read(Path("")), nullptr);
  ASSERT_EQ(m_boxes.Texts().size(), 2u);
  EXPECT_NE(m_boxes.Texts()[0].find("no-such.stp: No such file or directory"), std::string::npos) << Boxes();
  EXPECT_NE(m_boxes.Texts()[1].find(": Is a directory"), std::string::npos) << Boxes();
}

TEST_F(StepDamage, AHugeStringAndAMillionDeepListStayBounded) {
  const std::string huge(30 * 1024 * 1024, 'x');
  RoseDesign* d = ReadText(Wrap("#1=REPRESENTATION_ITEM('" + huge + "');\n"));
  ASSERT_NE(d, nullptr) << Boxes();
  RoseCursor cursor;
  cursor.Traverse(d);
  step::Object* item = cursor.Next();
  ASSERT_NE(item, nullptr);
  // The full length must come back, so a reader that cuts long strings fails here.
  EXPECT_EQ(item->GetValue(0).GetText().size(), huge.size());

  const size_t before = m_boxes.Texts().size();
  // The message is the same as for 65 levels: the reader gives up at the limit and doesn't follow
  // the other brackets down.
  EXPECT_EQ(ReadText(Wrap(Nested(1000000))), nullptr);
  ASSERT_EQ(m_boxes.Texts().size(), before + 1);
  EXPECT_NE(m_boxes.Texts().back().find("lists nested deeper than 64"), std::string::npos);
}

}  // namespace
