// Writing designs as ISO 10303-21: the forms of reals and strings, the
// header and record layout, round trips through the reader, instances
// without a ISO 10303-21 form, and saves that fail without harming an earlier file.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <map>
#include <cstring>
#include <random>
#include <regex>
#include <string>

#include "platform/step/Cis2Schema.h"
#include "platform/step/Library.h"
#include "platform/step/ClearText.h"
#include "platform/step/RoseDesign.h"
#include "platform/win/FileSystem.h"
#include "platform/win/WinConst.h"
#include "tests/platform/step/ClearTextChecker.h"
#include "tests/platform/step/StepSamples.h"
#include "tests/platform/step/StepTestSupport.h"

namespace {

using namespace cis2;

// FormatReal takes the shorter of the plain and the exponent form, and the plain one on a tie.
// 6000 gives 6.E3 (4 characters) rather than 6000. (5), while 100. and 1.E2 are both 4 long, so
// 100. stays. A zero keeps its sign.
TEST(ClearText, RealsAreShortestWithAPointAndReadBackExactly) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.1, "0.1"},         {1e-6, "1.E-6"},     {-0.0, "-0."},           {0.0, "0."},
      {1e300, "1.E300"},    {6000.0, "6.E3"},    {100.0, "100."},         {1.5, "1.5"},
      {-2.5e-300, "-2.5E-300"}, {0.000123, "1.23E-4"}, {123456789012.0, "123456789012."},
      {5e-324, "5.E-324"},  {2.2250738585072014e-308, "2.2250738585072014E-308"},
  };
  for (const auto& c : cases) EXPECT_EQ(step::FormatReal(c.value), c.text) << c.value;
  // Infinity has no form as a STEP real, so the result is empty text.
  EXPECT_EQ(step::FormatReal(1.0 / 0.0), "");

  // The fixed seed makes a failing value come back on the next run. Random bit patterns, unlike
  // random numbers from a range, spread over both signs and the whole exponent range.
  std::mt19937_64 random(117);
  for (int i = 0; i < 20000; ++i) {
    const unsigned long long bits = random();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    // An exponent field of all ones means infinity or NaN, about one pattern in 2048.
    if (!std::isfinite(value)) continue;
    const std::string text = step::FormatReal(value);
    ASSERT_NE(text.find('.'), std::string::npos) << text;
    double back = 0;
    std::from_chars(text.data(), text.data() + text.size(), back);
    // Bytes are compared because == would let 0.0 pass for -0.0.
    ASSERT_EQ(std::memcmp(&back, &value, sizeof value), 0) << text;
  }
}

TEST(ClearText, StringsInPrintableAsciiWithDirectives) {
  const struct {
    const char* cp949;
    const char* text;
  } cases[] = {
      {"", "''"},
      {"plain text", "'plain text'"},
      {"it's", "'it''s'"},
      {"a\\b", "'a\\\\b'"},
      {"철골", "'\\X2\\CCA0ACE8\\X0\\'"},
      {"A철B골", "'A\\X2\\CCA0\\X0\\B\\X2\\ACE8\\X0\\'"},
      {"tab\there", "'tab\\X2\\0009\\X0\\here'"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(step::EncodeString(c.cp949), c.text) << c.cp949;
    // DecodeString takes the text between the outer apostrophes. For 'it''s', 7 characters long,
    // that is the 5 characters it''s, with the doubled apostrophe still to be undone.
    const std::string inner = std::string(c.text).substr(1, std::strlen(c.text) - 2);
    EXPECT_EQ(step::DecodeString(inner.data(), inner.size()), c.cp949) << c.text;
  }
}

class StepWrite : public qztest::StepFixture {};

TEST_F(StepWrite, EveryValueFormRoundTripsAndWritesTheSameBytesAgain) {
  RoseDesign* made = RoseDesign::Create(Path("every.stp"));
  qztest::FillEveryValueForm(*made);
  const std::string first = SaveText(*made);
  const qztest::ClearTextCheck check = qztest::CheckClearText(first);
  EXPECT_EQ(check.instances, made->GetCount());
  // The two are the millimetre unit and the representation context, the instances made with
  // NewComplex.
  EXPECT_EQ(check.complexInstances, 2u);

  RoseDesign* read = RoseDesign::Read(made->GetPath());
  ASSERT_NE(read, nullptr) << Boxes();
  EXPECT_TRUE(m_boxes.Texts().empty()) << Boxes();
  qztest::ExpectSameDesign(*made, *read);
  // ExpectSameDesign compares the designs only with each other. The literals here also catch a
  // value that was already wrong in memory before the first save, and signbit tells -0.0 from 0.0,
  // which compare equal.
  auto* a = step::Cast<cartesian_point>(read->GetAt(0));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->coordinates().Get(1), 1e-6);
  EXPECT_TRUE(std::signbit(a->coordinates().Get(2)));
  auto* b = step::Cast<cartesian_point>(read->GetAt(1));
  EXPECT_STREQ(b->name(), "it's a \\ and 철골 구조물");
  EXPECT_EQ(b->coordinates().Get(0), 1e300);

  // Written again, the same bytes but for the time stamp.
  const std::string second = SaveText(*read);
  EXPECT_EQ(qztest::WithoutTimeStamp(second), qztest::WithoutTimeStamp(first));
}

TEST_F(StepWrite, TheHeaderAndOneRecordALine) {
  RoseDesign* d = RoseDesign::Create(Path("out.stp"));
  EXPECT_STREQ(d->GetEncoding(), "step");  // from the registered extension
  d->SetOriginatingSystem("Merrow IT Orvane");
  d->AddDescription("CIS/2 Format");
  // Each point leaves another attribute unset, so $ appears once for the name and once for the
  // coordinates.
  auto* p = d->New<cartesian_point>();
  p->coordinates().Append(1000.0);
  auto* q = d->New<cartesian_point>();
  q->name("q");
  // The number is 0 until a save gives one out. Save then stores 1 and 2 in these same objects, in
  // the order they were made.
  EXPECT_EQ(p->GetInstanceNumber(), 0u);
  const std::string text = SaveText(*d);
  // The time stamp is matched by its digit pattern because it changes from run to run. The rest
  // fixes CR LF line ends, the file name without its folder, and 1000.0 in its shorter form 1.E3.
  const std::regex layout(
      "ISO-10303-21;\r\nHEADER;\r\nFILE_DESCRIPTION\\(\\('CIS/2 Format'\\),'2;1'\\);\r\n"
      "FILE_NAME\\('out.stp','[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}',\\(''\\),\\(''\\),'',"
      "'Merrow IT Orvane',''\\);\r\nFILE_SCHEMA\\(\\('STRUCTURAL_FRAME_SCHEMA'\\)\\);\r\nENDSEC;\r\nDATA;\r\n"
      "#1=CARTESIAN_POINT\\(\\$,\\(1.E3\\)\\);\r\n#2=CARTESIAN_POINT\\('q',\\$\\);\r\n"
      "ENDSEC;\r\nEND-ISO-10303-21;\r\n");
  EXPECT_TRUE(std::regex_match(text, layout)) << text;
  EXPECT_EQ(p->GetInstanceNumber(), 1u);
  EXPECT_EQ(q->GetInstanceNumber(), 2u);
}

TEST_F(StepWrite, InstancesWithoutARecordAreLeftOutAndCounted) {
  RoseDesign* d = RoseDesign::Create(Path("out.stp"));
  // This type has no record layout, so Save passes over the instance. Being made first, it also
  // shows that a skipped instance uses up no number: placement becomes #1, part #2 and located #3.
  auto* cs = d->New<coord_system_cartesian_3d>();
  auto* placement = d->New<axis2_placement_3d>();
  cs->axes_definition(placement);
  EXPECT_EQ(cs->axes_definition(), placement);  // works in memory
  auto* part = d->New<design_part>();
  part->design_part_name("BEAM-286331153l");
  part->locations().Append(cs);
  auto* located = d->New<located_part>();
  located->location(cs);
  // The complex instance is left out whole and counted once, under part_prismatic_simple_curved,
  // although it has a second type.
  step::Object* curved = d->NewComplex<part_prismatic_simple_curved, structural_frame_product_with_material>();
  ASSERT_NE(step::Cast<part_prismatic_simple>(curved), nullptr);
  step::Cast<structural_frame_product_with_material>(curved)->item_name("curved");
  part->design_part_spec(step::Cast<cis2::part>(curved));
  // The two users refer to cs in different ways: part through a list, located through a single
  // attribute.
  EXPECT_EQ(d->FindUsedIn(cs).size(), 2u);

  const std::string text = SaveText(*d);
  EXPECT_EQ(d->GetUnwrittenCounts(),
            (std::map<std::string, int>{{"coord_system_cartesian_3d", 1}, {"part_prismatic_simple_curved", 1}}));
  EXPECT_EQ(text.find("COORD_SYSTEM"), std::string::npos) << text;
  EXPECT_EQ(text.find("PART_PRISMATIC"), std::string::npos) << text;
  // A reference to a skipped instance drops out of its list, which stays as (). A single attribute
  // turns into $ instead, as design_part_spec does here and location in the next record.
  EXPECT_NE(text.find("#2=DESIGN_PART('BEAM-286331153l',(),$,$);"), std::string::npos) << text;
  EXPECT_NE(text.find("#3=LOCATED_PART($,$,$,$,$,$);"), std::string::npos) << text;
  EXPECT_EQ(cs->GetInstanceNumber(), 0u);
  EXPECT_EQ(part->GetInstanceNumber(), 2u);
}

TEST_F(StepWrite, AnAggregateMadeEmptyIsWrittenAsAnEmptyList) {
  RoseDesign* d = RoseDesign::Create(Path("out.stp"));
  auto* empty = d->New<representation>();
  // Create marks the list as set without adding an element, which is what separates () from $ in
  // the record.
  empty->items().Create();
  EXPECT_TRUE(empty->has_items());
  EXPECT_EQ(empty->items().Count(), 0);
  d->New<representation>();  // never made: unset
  auto* kept = d->New<representation>();
  kept->items().Append(d->New<cartesian_point>());
  // On a list that already has elements Create must not clear them. The point was made after the
  // third representation, hence #4.
  kept->items().Create();
  EXPECT_EQ(kept->items().Count(), 1);
  const std::string text = SaveText(*d);
  EXPECT_NE(text.find("#1=REPRESENTATION($,(),$);\r\n#2=REPRESENTATION($,$,$);\r\n#3=REPRESENTATION($,(#4),$);"),
            std::string::npos)
      << text;
}

TEST_F(StepWrite, TheNameTableIsNeverWritten) {
  RoseDesign* d = RoseDesign::Create(Path("out.stp"));
  step::Object* mm = d->NewComplex<length_unit, si_unit>();
  // Names serve lookups in memory; an unknown one gives null.
  d->AddName("__CONSTANT UNIT millimetre", mm);
  EXPECT_EQ(d->FindByName("__CONSTANT UNIT millimetre"), mm);
  EXPECT_EQ(d->FindByName("__CONSTANT UNIT metre"), nullptr);
  EXPECT_EQ(SaveText(*d).find("CONSTANT"), std::string::npos);
}

TEST_F(StepWrite, AFailedSaveReportsOnceAndKeepsTheEarlierFile) {
  WriteAll(OsPath("kept.stp"), "earlier contents");
  // The temporary file cannot be made beside it.
  std::filesystem::create_directory(OsPath("kept.stp.tmp"));
  // A folder now holds the temporary file's name, so Save fails before it touches kept.stp.
  RoseDesign* d = RoseDesign::Create(Path("kept.stp"));
  d->New<cartesian_point>();
  EXPECT_FALSE(d->Save());
  ASSERT_EQ(m_boxes.Texts().size(), 1u);
  EXPECT_NE(m_boxes.Texts()[0].find("kept.stp: cannot be written: "), std::string::npos) << Boxes();
  EXPECT_EQ(ReadAll(OsPath("kept.stp")), "earlier contents");
  // Without this the next save would stop at the same obstacle and never get as far as replacing
  // the read-only file.
  std::filesystem::remove(OsPath("kept.stp.tmp"));

  // A read-only file is not replaced; the temporary file goes.
  ASSERT_TRUE(SetFileAttributes(Path("kept.stp"), FILE_ATTRIBUTE_READONLY));
  EXPECT_FALSE(d->Save());
  // The boxes add up over the whole test, so the count rises by one with each failed save.
  EXPECT_EQ(m_boxes.Texts().size(), 2u);
  EXPECT_EQ(ReadAll(OsPath("kept.stp")), "earlier contents");
  EXPECT_FALSE(std::filesystem::exists(OsPath("kept.stp.tmp")));
  ASSERT_TRUE(SetFileAttributes(Path("kept.stp"), 0));
  // The same design saves once the obstacle is gone, so a failed save must leave it usable.
  EXPECT_TRUE(d->Save()) << Boxes();
  EXPECT_NE(ReadAll(OsPath("kept.stp")).find("CARTESIAN_POINT"), std::string::npos);

  // No such folder.
  RoseDesign* lost = RoseDesign::Create(Path("no-such-folder\\x.stp"));
  EXPECT_FALSE(lost->Save());
  ASSERT_EQ(m_boxes.Texts().size(), 3u);
  EXPECT_NE(m_boxes.Texts()[2].find("x.stp: cannot be written: No such file or directory"), std::string::npos)
      << Boxes();
}

TEST_F(StepWrite, OnlyTheIso10303_21EncodingIsWritten) {
  EXPECT_FALSE(step::RegisterExtension("stpx", "p28"));
  // No encoding is registered for dat, so the design starts with an empty one, and Save fails with
  // one box and no file.
  RoseDesign* d = RoseDesign::Create(Path("out.dat"));
  EXPECT_STREQ(d->GetEncoding(), "");
  EXPECT_FALSE(d->Save());
  EXPECT_EQ(m_boxes.Texts().size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(OsPath("out.dat")));
  EXPECT_FALSE(d->SetEncoding("p28"));
  // An encoding set by hand is enough: out.dat can then be written although its extension is
  // unknown.
  EXPECT_TRUE(d->SetEncoding("step"));
  EXPECT_TRUE(d->Save()) << Boxes();
}

}  // namespace
