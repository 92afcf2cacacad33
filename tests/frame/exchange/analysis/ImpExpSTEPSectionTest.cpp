// The sections of CIS/2 profiles: the section-name mapping files, a
// member's section by name in the model, from the profile's own dimensions
// and from catalogues the sqlite3 shell makes, with the report of a name the
// catalogue lacks; and the same sections chosen with the model's scoped name
// index as without it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/manager/QzEttManage.h"
#include "frame/manager/SectionNameScope.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "platform/step/Cis2Schema.h"
#include "platform/step/RoseCursor.h"
#include "tests/frame/exchange/analysis/Cis2Samples.h"
#include "tests/frame/exchange/analysis/Cis2TestSupport.h"
#include "tests/support/ReportWnd.h"

namespace {

using namespace cis2;
using qztest::Entry;
using qztest::kAmericanMapping;
using qztest::kBritishMapping;
using qztest::kProfiles;
using qztest::CatalogueScript;

positive_length_measure_with_unit* Measure(RoseDesign& d, double value) {
  auto* m = d.New<positive_length_measure_with_unit>();
  m->value_component()._positive_length_measure(value);
  return m;
}

class Cis2Sections : public qztest::Cis2Fixture {
 protected:
  void SetUp() override {
    Cis2Fixture::SetUp();
    design = ReadText(kProfiles, "profiles.stp");
    ASSERT_NE(design, nullptr) << Boxes();
    ASSERT_TRUE(m_boxes.Texts().empty()) << Boxes();
  }
  // The profile of that name in the design.
  section_profile* Profile(const char* name) {
    RoseCursor cursor;
    cursor.Traverse(design);
    cursor.Domain<section_profile>();
    while (step::Object* o = cursor.Next()) {
      auto* p = step::Cast<section_profile>(o);
      if (p->item_name() == name) return p;
    }
    ADD_FAILURE() << name;
    return nullptr;
  }
  named_unit* Unit(const char* prefix) {
    RoseCursor cursor;
    cursor.Traverse(design);
    cursor.Domain<si_unit>();
    while (step::Object* o = cursor.Next()) {
      if (step::Cast<si_unit>(o)->prefix() == prefix) return step::Cast<named_unit>(o);
    }
    return nullptr;
  }
  CQzEttElement& Member(CQzEttManage& m) {
    members.push_back(std::make_unique<CQzEttElement>(&m));
    return *members.back();
  }
  // The member's section after the import of the profile.
  CQzSection* Import(qztest::Cis2Exchange& exchange, const char* profile, named_unit* unit = nullptr,
                     CQzEttManage* into = nullptr) {
    CQzEttElement& member = Member(into != nullptr ? *into : model);
    exchange.ImpSubSubElementSectionProfile(&member, Profile(profile), unit);
    return member.GetSection();
  }
  void LoadMapping(qztest::Cis2Exchange& exchange, const char* name, const std::string& text) {
    WriteAll(OsPath(name), text);
    ASSERT_TRUE(exchange.LoadMappingFile(Path(name), 1));
  }

  RoseDesign* design = nullptr;
  std::vector<std::unique_ptr<CQzEttElement>> members;
};

void ExpectNames(const CQzSection* s, const char* n0, const char* n1, const char* n2, const char* n3,
                 const char* n4) {
  ASSERT_NE(s, nullptr);
  EXPECT_STREQ(s->GetName(0), n0);
  EXPECT_STREQ(s->GetName(1), n1);
  EXPECT_STREQ(s->GetName(2), n2);
  EXPECT_STREQ(s->GetName(3), n3);
  EXPECT_STREQ(s->GetName(4), n4);
}

void ExpectDimensions(const CQzSection* s, int type, double d1, double d2, double d3, double d4) {
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->GetSectionType(), type);
  EXPECT_DOUBLE_EQ(s->GetProperty(0), d1);
  EXPECT_DOUBLE_EQ(s->GetProperty(1), d2);
  EXPECT_DOUBLE_EQ(s->GetProperty(2), d3);
  EXPECT_DOUBLE_EQ(s->GetProperty(3), d4);
}

TEST_F(Cis2Sections, MappingFilesFillTheMapsByName) {
  qztest::Cis2Exchange exchange(&model, 0);
  WriteAll(OsPath("british.xml"), kBritishMapping);
  EXPECT_TRUE(exchange.LoadMappingFile(Path("british.xml"), 0));  // opened only
  EXPECT_EQ(exchange.NameMap().GetCount(), 0);
  EXPECT_FALSE(exchange.LoadMappingFile(Path("missing.xml"), 1));

  LoadMapping(exchange, "british.xml", kBritishMapping);
  LoadMapping(exchange, "american.xml", kAmericanMapping);
  const struct {
    const char* name;
    const char* mapped;
    const char* standard;
  } cases[] = {
      {"UB305", "W14X34", "AMERICAN"},  // overwritten by the second file
      {"BLANK", "", "BRITISH"},
      {"NOEXT", "", "BRITISH"},  // a missing attribute is the empty text
      {"NEW", "H-300X300X10X15", "AMERICAN"},
      {"H-300X300X10X15", "(none)", "(none)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Entry(exchange.NameMap(), c.name), c.mapped) << c.name;
    EXPECT_EQ(Entry(exchange.StandardMap(), c.name), c.standard) << c.name;
  }
  EXPECT_EQ(exchange.NameMap().GetCount(), 4);

  // Outside tools take the fixtures as well-formed XML.
  for (const char* name : {"british.xml", "american.xml"}) {
    int status = 0;
    const std::string out = qztest::RunCommand("xmllint --noout '" + OsPath(name) + "'", &status);
    EXPECT_EQ(status, 0) << name << ": " << out;
  }
}

TEST_F(Cis2Sections, AMalformedMappingFileIsReadAsFarAsItGoes) {
  qztest::Cis2Exchange exchange(&model, 0);
  LoadMapping(exchange, "cut.xml",
              "<Root><SectionStandard><Standard externalname=\"BRITISH\"/><Sections>"
              "<Section name=\"A\" externalname=\"B\"/><Section name=\"C\" exter");
  EXPECT_EQ(Entry(exchange.NameMap(), "A"), "B");
  EXPECT_EQ(Entry(exchange.StandardMap(), "A"), "BRITISH");
  EXPECT_EQ(exchange.NameMap().GetCount(), 1);
  LoadMapping(exchange, "none.xml", "<Root><Sections><Section name=\"X\" externalname=\"Y\"/></Sections></Root>");
  LoadMapping(exchange, "empty.xml", "");
  EXPECT_EQ(exchange.NameMap().GetCount(), 1);
}

TEST_F(Cis2Sections, ProfilesWithDimensionsMakeTheirSections) {
  // The angle and the channel have no record yet: made in memory.
  auto* angle = design->New<section_profile_angle>();
  angle->item_name("ANGLE");
  angle->cardinal_point(8);
  angle->depth(Measure(*design, 0.1));
  angle->width(Measure(*design, 0.075));
  angle->thickness(Measure(*design, 0.007));
  auto* channel = design->New<section_profile_channel>();
  channel->item_name("CHANNEL");
  channel->cardinal_point(5);
  channel->overall_depth(Measure(*design, 0.15));
  channel->flange_width(Measure(*design, 0.075));
  channel->flange_thickness(Measure(*design, 0.01));
  channel->web_thickness(Measure(*design, 0.0065));

  named_unit* metre = Unit("");
  named_unit* millimetre = Unit("MILLI");
  ASSERT_NE(metre, nullptr);
  ASSERT_NE(millimetre, nullptr);
  const struct {
    const char* name;
    named_unit* unit;
    int type;
    double d[4];
    LONG cardinal;
  } cases[] = {
      {"PIPE", metre, SECTION_PP, {0.1, 0.09, 0.1, 0.1}, 1},
      {"ROD", metre, SECTION_CC, {0.1, 0.05, 0.1, 0.1}, 2},
      {"ANGLE", metre, SECTION_L1, {0.1, 0.075, 0.007, 0.007}, 8},
      {"RHS", metre, SECTION_RT, {0.2, 0.12, 0.1, 0.1}, 3},
      {"FLAT", metre, SECTION_RT, {0.2, 0.1, 0.1, 0.1}, 6},  // no width: it keeps 0.1
      {"ASYM", metre, SECTION_HB, {0.4, 0.12, 0.013, 0.008}, 4},
      {"CHANNEL", metre, SECTION_C1, {0.15, 0.075, 0.01, 0.0065}, 5},
      {"H300", millimetre, SECTION_HB, {0.3, 0.15, 0.01, 0.0065}, 7},
  };
  int count = 0;
  for (const auto& c : cases) {
    qztest::Cis2Exchange exchange(&model, 0);
    CQzEttElement& member = Member(model);
    exchange.ImpSubSubElementSectionProfile(&member, Profile(c.name), c.unit);
    SCOPED_TRACE(c.name);
    ASSERT_EQ(model.m_arrSection.GetSize(), ++count);
    EXPECT_EQ(member.GetSection(), model.m_arrSection.GetAt(count - 1));
    ExpectDimensions(member.GetSection(), c.type, c.d[0], c.d[1], c.d[2], c.d[3]);
    ExpectNames(member.GetSection(), c.name, c.name, c.name, c.name, c.name);
    EXPECT_EQ(member.GetCardinalPoint(), c.cardinal);
  }

  // Without a unit the factor is the object's (0.001 for a new one); a null
  // profile does nothing.
  qztest::Cis2Exchange exchange(&model, 0);
  CQzSection* sameAgain = Import(exchange, "H300");
  EXPECT_EQ(sameAgain, model.m_arrSection.GetAt(count - 1));  // found by name
  CQzEttManage other(0, 0);
  qztest::Cis2Exchange fresh(&other, 0);
  ExpectDimensions(Import(fresh, "H300", nullptr, &other), SECTION_HB, 0.3, 0.15, 0.01, 0.0065);
  CQzEttElement& untouched = Member(model);
  exchange.ImpSubSubElementSectionProfile(&untouched, nullptr, metre);
  EXPECT_EQ(untouched.GetSection(), nullptr);
  EXPECT_EQ(model.m_arrSection.GetSize(), count);
}

TEST_F(Cis2Sections, AProfileFoundByNameTakesOnlyItsCardinalPoint) {
  CQzSection* listed = model.AddSection("PIPE", SECTION_HB, 0.5, 0.6, 0.7, 0.8);
  qztest::Cis2Exchange exchange(&model, 0);
  CQzEttElement& member = Member(model);
  exchange.ImpSubSubElementSectionProfile(&member, Profile("PIPE"), Unit(""));
  EXPECT_EQ(member.GetSection(), listed);
  EXPECT_EQ(member.GetCardinalPoint(), 1);
  ExpectDimensions(listed, SECTION_HB, 0.6, 0.5, 0.7, 0.8);
  EXPECT_EQ(model.m_arrSection.GetSize(), 1);
}

TEST_F(Cis2Sections, TheBritishMappingEndToEnd) {
  OpenCatalogue(CatalogueScript());
  qztest::ReportingApp reporting;
  qztest::Cis2Exchange exchange(&model, 0);
  LoadMapping(exchange, "british.xml", kBritishMapping);

  // The short name is looked up as the catalogue name, in table BRITISH.
  CQzSection* first = Import(exchange, "UB305");
  ExpectNames(first, "UB305X165X40", "UB305X165X40", "UB305*165*40", "UB305x165x40", "305x165x40UB");
  ExpectDimensions(first, CQzSection::GetSectionTypeFromString("UB SHAPE"), 0.3034, 0.165, 0.0102, 0.006);
  EXPECT_DOUBLE_EQ(first->GetProperty(4), 0.0089);
  EXPECT_EQ(members.back()->GetCardinalPoint(), 9);
  // Met again, it is found in the model under the catalogue name.
  EXPECT_EQ(Import(exchange, "UB305"), first);
  // An unmapped name keeps its name and goes to "Japanese", which the table
  // JAPANESE answers.
  ExpectNames(Import(exchange, "H-300X300X10X15"), "H-300X300X10X15", "H300X300X10X15", "H300*300*10*15",
              "H-300x300x10x15", "300x300x94.0H");
  EXPECT_EQ(model.m_arrSection.GetSize(), 2);
  EXPECT_TRUE(reporting.main.texts.empty());
}

TEST_F(Cis2Sections, CatalogueLookUps) {
  OpenCatalogue(CatalogueScript());
  qztest::ReportingApp reporting;
  ASSERT_TRUE(reporting.created);
  const std::vector<std::string>& texts = reporting.main.texts;

  // Name column 2 searches "XSteel"; outside 0 to 4, "Name".
  qztest::Cis2Exchange xsteel(&model, 2);
  ExpectNames(Import(xsteel, "H300*300*10*15"), "H-300X300X10X15", "H300X300X10X15", "H300*300*10*15",
              "H-300x300x10x15", "300x300x94.0H");
  qztest::Cis2Exchange outside(&model, 7);
  EXPECT_STREQ(Import(outside, "O'BRIEN")->GetName(1), "OBRIEN");  // a quote in the bound name

  // A missing row: the report with its exact bytes, and the placeholder.
  qztest::Cis2Exchange exchange(&model, 0);
  CQzSection* missing = Import(exchange, "NOPE");
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], "Section Name : NOPE Not Exist On DB !\r\n");
  EXPECT_EQ(reporting.main.lparams[0], 0);
  ExpectNames(missing, "NOPE", "NOPE", "NOPE", "NOPE", "NOPE");
  ExpectDimensions(missing, SECTION_RT, 0.1, 0.1, 0.1, 0.1);

  // An empty external name: five empty names, a new section each time, and
  // a report naming nothing.
  LoadMapping(exchange, "british.xml", kBritishMapping);
  CQzSection* blank = Import(exchange, "BLANK");
  ExpectNames(blank, "", "", "", "", "");
  EXPECT_NE(Import(exchange, "BLANK"), blank);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[1], "Section Name :  Not Exist On DB !\r\n");

  // A table without "JW1": the row's names and type, the placeholder's
  // dimensions, no report.
  LoadMapping(exchange, "nojw.xml",
              "<M><SectionStandard><Standard externalname=\"NOJW\"/><Sections>"
              "<Section name=\"H-1\" externalname=\"H-1\"/></Sections></SectionStandard></M>");
  CQzSection* noDimensions = Import(exchange, "H-1");
  ExpectNames(noDimensions, "H-1", "S-1", "X-1", "P-1", "M-1");
  EXPECT_NE(CQzSection::GetSectionTypeFromString("CHANNEL"), SECTION_RT);
  ExpectDimensions(noDimensions, CQzSection::GetSectionTypeFromString("CHANNEL"), 0.1, 0.1, 0.1, 0.1);

  // Table names with a bracket end the look-up quietly: neither a table so
  // named nor text after the bracket reaches the query.
  int n = 0;
  for (const char* standard :
       {"A]B", "JAPANESE] WHERE [Name] = ? OR 1=1 --", "x]] UNION SELECT * FROM JAPANESE --"}) {
    const std::string absent = "ABSENT" + std::to_string(++n);  // in neither the model nor a table
    LoadMapping(exchange, "bracket.xml",
                std::string("<M><SectionStandard><Standard externalname=\"") + standard +
                    "\"/><Sections><Section name=\"BRACKET\" externalname=\"" + absent +
                    "\"/></Sections></SectionStandard></M>");
    CQzSection* bracket = Import(exchange, "BRACKET");
    SCOPED_TRACE(standard);
    const char* a = absent.c_str();
    ExpectNames(bracket, a, a, a, a, a);
    ExpectDimensions(bracket, SECTION_RT, 0.1, 0.1, 0.1, 0.1);
  }
  EXPECT_EQ(texts.size(), 3u);
}

TEST_F(Cis2Sections, NoReportWithoutAMainWindowOrACatalogue) {
  qztest::Cis2Exchange closed(&model, 0);  // the catalogue is not open
  ExpectDimensions(Import(closed, "NOPE"), SECTION_RT, 0.1, 0.1, 0.1, 0.1);
  OpenCatalogue(CatalogueScript());
  qztest::Cis2Exchange exchange(&model, 0);
  ExpectDimensions(Import(exchange, "H-300X300X10X15"), CQzSection::GetSectionTypeFromString("H SHAPE"), 0.3, 0.3,
                   0.01, 0.015);
  ExpectDimensions(Import(exchange, "NOPE"), SECTION_RT, 0.1, 0.1, 0.1, 0.1);  // no main window to tell
  EXPECT_TRUE(m_boxes.Texts().empty()) << Boxes();
}

TEST_F(Cis2Sections, TheScopedNameIndexChoosesTheSameSections) {
  // Repeated and new names; the STAAD look-up adds a section whose catalogue
  // name is not the name looked up, so meeting it again adds another, and
  // the catalogue name then finds the first of them.
  const char* const sequence[] = {"PIPE", "ROD", "PIPE", "H300X300X10X15", "H300X300X10X15", "H-300X300X10X15",
                                  "ROD", "ASYM", "NOPE", "NOPE", "PIPE"};
  MakeCatalogue(CatalogueScript());
  std::vector<std::vector<int>> chosen;
  std::vector<std::vector<std::string>> lists;
  for (bool scoped : {false, true}) {
    CQzEttManage m(0, 0);
    OpenCatalogue(m);
    m.AddSection("ROD");  // found by name, before the import
    qztest::Cis2Exchange exchange(&m, 1);
    std::unique_ptr<qz::SectionNameScope> scope;
    if (scoped) scope = std::make_unique<qz::SectionNameScope>(m);
    std::vector<int> indices;
    for (const char* name : sequence) {
      const CQzSection* s = Import(exchange, name, Unit(""), &m);
      int index = -1;
      for (int i = 0; i < m.m_arrSection.GetSize(); ++i) {
        if (m.m_arrSection.GetAt(i) == s) index = i;
      }
      indices.push_back(index);
    }
    std::vector<std::string> names;
    for (int i = 0; i < m.m_arrSection.GetSize(); ++i)
      names.emplace_back(static_cast<CQzSection*>(m.m_arrSection.GetAt(i))->GetName(0));
    chosen.push_back(indices);
    lists.push_back(names);
    members.clear();
  }
  EXPECT_EQ(chosen[0], (std::vector<int>{1, 0, 1, 2, 3, 2, 0, 4, 5, 5, 1}));
  EXPECT_EQ(chosen[1], chosen[0]);
  EXPECT_EQ(lists[1], lists[0]);
}

}  // namespace
