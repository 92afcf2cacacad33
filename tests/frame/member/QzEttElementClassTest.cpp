// The member's classification: bracing tests, shape texts and colours, the
// section type from STAAD names, the SDNF preparation, section names and the
// tooltip.
#include <gtest/gtest.h>

#include <string>

#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"

namespace {

class ElementClassTest : public testing::Test {
 protected:
  CQzEttManage model{0, 0};
};

TEST_F(ElementClassTest, BracingByDirectionInBothModes) {
  // Mode 1 looks for horizontal members oblique in plan, mode 0 for inclined ones; a vertical
  // member is neither. The plan limit is 5 degrees: a slope of 0.08 is about 4.6 degrees and
  // counts as along x, while -0.1 lies at about 354.3, which is 5.7 short of 360, and counts as
  // bracing.
  struct Case {
    CVector end;
    BOOL mode1;
    BOOL mode0;
  } cases[] = {
      {{1, 1, 0}, TRUE, FALSE},       // 45 degrees in plan
      {{1, 0.08, 0}, FALSE, FALSE},   // about 4.6 degrees: along x
      {{1, 0, 0.02}, FALSE, TRUE},    // inclined, not horizontal
      {{-1, -1, 0}, TRUE, FALSE},     // 225 degrees
      {{1, -0.1, 0}, TRUE, FALSE},    // about 354.3: more than 5 from 360
      {{1, -0.08, 0}, FALSE, FALSE},  // about 355.4: near 360
      {{0, 0, 3}, FALSE, FALSE},      // vertical, upwards
      {{0, 0, -3}, FALSE, FALSE},     // vertical, downwards
      {{0.001, 0, 3}, FALSE, FALSE},  // vertical within 0.01
      {{1, 0, 1}, FALSE, TRUE},
  };
  for (const Case& c : cases) {
    const CQzEttElement e(1, CVector(), c.end);
    EXPECT_EQ(e.IsElementBracing(1), c.mode1) << c.end.x << "," << c.end.y << "," << c.end.z;
    EXPECT_EQ(e.IsElementBracing(0), c.mode0) << c.end.x << "," << c.end.y << "," << c.end.z;
  }
}

TEST_F(ElementClassTest, ShapeTypeTextsAndColours) {
  // Every type gets its own colour, so a mix-up between two setters or two types shows.
  model.SetColorCulumn(CVector(1, 0, 0));
  model.SetColorPost(CVector(0, 1, 0));
  model.SetColorGirder(CVector(0, 0, 1));
  model.SetColorCantilever(CVector(1, 1, 0));
  model.SetColorBeam(CVector(0, 1, 1));
  model.SetColorVBracing(CVector(1, 0, 1));
  model.SetColorHBracing(CVector(0.25, 0.5, 0.75));
  // Types 1 to 7 take the model's colours and 0 a fixed grey. The values on either side, -1 and 8,
  // give an empty text and keep the colour the member had, which is why it is preset to 0.1, 0.2,
  // 0.3.
  const struct {
    LONG type;
    const char* text;
    CVector colour;
  } cases[] = {
      {0, "UNKNOWN", {0.5, 0.5, 0.5}},  {1, "COLUMN", {1, 0, 0}},          {2, "POST", {0, 1, 0}},
      {3, "GIRDER", {0, 0, 1}},         {4, "CANTILEVER", {1, 1, 0}},      {5, "BEAM", {0, 1, 1}},
      {6, "VBRACE", {1, 0, 1}},         {7, "HBRACE", {0.25, 0.5, 0.75}},  {8, "", {0.1, 0.2, 0.3}},
      {-1, "", {0.1, 0.2, 0.3}},
  };
  for (const auto& c : cases) {
    CQzEttElement e(&model);
    e.m_nShapeType = c.type;
    e.m_vDrawColor = CVector(0.1, 0.2, 0.3);
    e.m_bModify = FALSE;
    EXPECT_EQ(std::string(e.GetShapeTypeString().GetString()), c.text) << c.type;
    e.SetDrawColorByShapeType();
    EXPECT_TRUE(e.m_vDrawColor == c.colour) << c.type;
    EXPECT_TRUE(e.m_bModify) << c.type;  // also where the colour stays
  }
}

TEST_F(ElementClassTest, StaadNamesGiveTheSectionTypeByTheFirstMatchingRule) {
  // Case and length of the prefix decide. PL10X200 gives 8 but a bare P gives 7, so PL has to be
  // tried first; likewise Cir100 gives 9, while CIR100 gives 1, as C8X11 does.
  const struct {
    const char* name;
    int type;
  } cases[] = {
      {"W12X26", 0}, {"WT6X20", 3}, {"PIPE4STD", 7}, {"PL10X200", 8}, {"C8X11", 1}, {"L4X4X1/2", 4},
      {"Cir100", 9}, {"TUB", 8},    {"D50", 9},      {"HP10X42", 0},  {"CIR100", 1}, {"P", 7},
  };
  for (const auto& c : cases) {
    CQzSection section;
    section.SetSectionType(5);
    CQzEttElement e(&model);
    e.SetSection(&section, 0);
    e.m_bModify = FALSE;
    e.SetSTAADSectionNameAndType(c.name);
    EXPECT_EQ(section.GetSectionType(), c.type) << c.name;
    EXPECT_TRUE(e.m_bModify);
  }
  // An empty name keeps the type but still marks the member; no section, nothing.
  CQzSection section;
  section.SetSectionType(5);
  CQzEttElement e(&model);
  e.SetSection(&section, 0);
  e.m_bModify = FALSE;
  e.SetSTAADSectionNameAndType("");
  EXPECT_EQ(section.GetSectionType(), 5);
  EXPECT_TRUE(e.m_bModify);
  CQzEttElement bare(&model);
  bare.m_bModify = FALSE;
  bare.SetSTAADSectionNameAndType("W12X26");
  EXPECT_FALSE(bare.m_bModify);
}

TEST_F(ElementClassTest, SdnfPreparationNumbersNamesAndTypes) {
  // Both braces share type 13 and differ only in name: horizontal for {3, 3, 0}, inclined for {3,
  // 0, 3}.
  const struct {
    CVector end;
    const char* name;
    LONG type;
  } cases[] = {
      {{0, 0, 4}, "COLUMN", 2},
      {{5, 0, 0}, "BEAM", 6},
      {{3, 3, 0}, "HBRACE", 13},
      {{3, 0, 3}, "VBRACE", 13},
  };
  for (const auto& c : cases) {
    CQzEttElement e(5, CVector(), c.end);
    e.SetDataBeforeExportSdnf(0);
    // The number is the member's index times 65536 plus 2: 5 * 65536 + 2 = 327682.
    EXPECT_EQ(e.m_nSdnfNumber, 327682);
    EXPECT_EQ(std::string(e.GetAttrName().GetString()), c.name);
    EXPECT_EQ(e.m_nSdnfType, c.type) << c.name;
    EXPECT_TRUE(e.GetOrientationVector() == e.GetLocalAxisZ(0));
  }
  CQzEttElement numbered(0x12345, CVector(), CVector(1, 0, 0));
  numbered.SetDataBeforeExportSdnf(0);
  EXPECT_EQ(numbered.m_nSdnfNumber, 0x2345 * 65536 + 2);  // the index's low 16 bits
  CQzEttElement high(0xFFFF, CVector(), CVector(1, 0, 0));
  high.SetDataBeforeExportSdnf(0);
  // 65535 * 65536 + 2 is beyond the largest signed 32-bit value, so the number is compared as
  // unsigned.
  EXPECT_EQ(static_cast<DWORD>(high.m_nSdnfNumber), 0xFFFF0002u);  // wraps in 32 bits
  // A number already set is kept, so preparing a member twice does not renumber it.
  numbered.m_nSdnfNumber = 77;
  numbered.SetDataBeforeExportSdnf(0);
  EXPECT_EQ(numbered.m_nSdnfNumber, 77);
}

TEST_F(ElementClassTest, SectionNameByNamingColumn) {
  CQzSection section;
  const char* names[] = {"H-100X100X6X8", "H100X100X6X8", "H100*100*6*8", "H100x100x6x8", "100x100x16.9H"};
  for (int i = 0; i < 5; ++i) section.SetName(i, names[i]);
  CQzEttElement e(&model);
  EXPECT_TRUE(e.GetSectionName(0).IsEmpty());
  e.SetSection(&section, 0);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(std::string(e.GetSectionName(i).GetString()), names[i]);
  // Valid columns are 0 to 4; one past either end gives an empty name, as does a member without a
  // section.
  EXPECT_TRUE(e.GetSectionName(5).IsEmpty());
  EXPECT_TRUE(e.GetSectionName(-1).IsEmpty());
}

TEST_F(ElementClassTest, TooltipOfVerticalAndHorizontalMembers) {
  CQzSection section;
  section.SetName(0, "H-300X300X10X15");
  const std::string head = "<center><h2>COLUMN</h2><br><hr color=blue></center><br>\n<table border=1 bordercolor=red>\n";

  // The rows after TOS differ with the direction: the vertical member shows its grid section and
  // grid elevation, the horizontal one its height.
  CQzEttElement column(1, CVector(0, 0, 0), CVector(0, 0, 5));
  column.m_nShapeType = 1;
  column.SetSection(&section, 0);
  column.SetMarkGridSection("A");
  column.SetMarkGridElevation("3");
  // The TOS text is taken from GetStringTOS, so this test fixes the table's layout and leaves that
  // value's format open.
  EXPECT_EQ(std::string(column.GetTooltipPropInfoTable().GetString()),
            head +
                "<tr><td>Section</td><td align=right>H-300X300X10X15</td></tr>\n"
                "<tr><td>TOS</td><td align=right>" +
                column.GetStringTOS().GetString() +
                "</td></tr>\n"
                "<tr><td>Grid Section</td><td align=right>A</td></tr>\n"
                "<tr><td>Grid EL</td><td align=right>3</td></tr>\n");

  // No section is set, so the Section row stays with an empty cell. The EL row holds the common z
  // of both ends, 3.25.
  CQzEttElement beam(2, CVector(0, 0, 3.25), CVector(6, 0, 3.25));
  beam.m_nShapeType = 5;
  EXPECT_EQ(std::string(beam.GetTooltipPropInfoTable().GetString()),
            "<center><h2>BEAM</h2><br><hr color=blue></center><br>\n<table border=1 bordercolor=red>\n"
            "<tr><td>Section</td><td align=right></td></tr>\n"
            "<tr><td>TOS</td><td align=right>" +
                std::string(beam.GetStringTOS().GetString()) +
                "</td></tr>\n"
                "<tr><td>EL</td><td align=right>3.25</td></tr>\n");
}

}  // namespace
