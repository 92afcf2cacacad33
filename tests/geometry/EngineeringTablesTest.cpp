/*
 * Checks lookup tables, unit conversions and text formatting used in engineering calculations. The
 * tests are independent and mostly compare with fixed values, exactly where a value comes straight
 * from a table and within a small tolerance where rounding enters. Much of the attention goes to
 * input outside a table, which is answered by a marker such as -1, 0 or an empty text and not by
 * an exception. Unit and item names are Korean or contain symbols, so text comparisons also depend
 * on the conversion to code page 949.
 */
#include <gtest/gtest.h>

#include <string>

#include "geometry/DPoint.h"
#include "geometry/EngineeringFormula.h"
#include "geometry/Rebar.h"
#include "geometry/SectionItem.h"
#include "geometry/StationNumber.h"
#include "geometry/UnitConversion.h"

namespace {

TEST(Rebar, DiameterTables) {
  const double all[] = {10, 13, 16, 19, 22, 25, 29, 32, 35};
  for (int t = 0; t < 9; ++t) {
    EXPECT_EQ(GetRebarDiameter(t), all[t]);
    EXPECT_EQ(GetRebarDiameterType(all[t]), t);
  }
  // The second table leaves out diameter 10, so its indexes are one lower: 13 is type 1 in the
  // full table and type 0 here. An index from one table must not be used with the other.
  for (int t = 0; t < 8; ++t) {
    EXPECT_EQ(GetRebarDiameter13(t), all[t + 1]);
    EXPECT_EQ(GetRebarDiameterType13(all[t + 1]), t);
  }
  EXPECT_EQ(GetRebarDiameter(-1), -1);
  EXPECT_EQ(GetRebarDiameter(9), -1);
  EXPECT_EQ(GetRebarDiameter13(8), -1);
  // The lookup needs an exact match; nothing is rounded to the nearest diameter.
  EXPECT_EQ(GetRebarDiameterType(12.9999), -1);
  EXPECT_EQ(GetRebarDiameterType13(10), -1);
}

TEST(Rebar, NamesAndAreas) {
  // Type 1 is 16, so the names use the table that starts at 13. The letter changes from D to H at
  // a strength of 4000.
  EXPECT_EQ(GetRebarName(1, 4000), "H16");
  EXPECT_EQ(GetRebarName(1, 3999), "D16");
  EXPECT_EQ(GetRebarName(8, 3000), "D 0");  // unknown type: diameter 0, "%2d"
  EXPECT_EQ(GetRebarArea(6), 0.3167);
  EXPECT_EQ(GetRebarArea(51), 20.07);
  // Areas are looked up by diameter, and one that is not listed gives 0.
  EXPECT_EQ(GetRebarArea(50), 0);
  EXPECT_EQ(GetRebarAreaTimes(22, 2), 2 * 3.871);

  // The entries not listed are zero, so unused rows add neither area nor moment.
  double depths[10] = {50, 450}, diameters[10] = {22, 13}, counts[10] = {4, 2};
  double sum = 4 * 3.871 + 2 * 1.267;
  EXPECT_DOUBLE_EQ(GetRebarAreaSum(depths, diameters, counts), sum);
  // The centroid is the depth weighted by area: (15.484·50 + 2.534·450) / 18.018, or about 106.25.
  EXPECT_DOUBLE_EQ(GetRebarCentroid(depths, diameters, counts), (4 * 3.871 * 50 + 2 * 1.267 * 450) / sum);
  double none[10] = {};
  EXPECT_EQ(GetRebarCentroid(depths, none, counts), 0);  // no area: 0, not 0 / 0
}

TEST(Rebar, ConcreteCoefficients) {
  EXPECT_EQ(GetBeta1(280), 0.85);
  // 350 is seven steps of 10 above 280 and each step takes off 0.007, giving 0.801.
  EXPECT_EQ(GetBeta1(350), 0.85 - 7 * 0.007);
  EXPECT_NEAR(GetBeta1(350), 0.801, 1e-15);
  EXPECT_EQ(GetBeta1(289), 0.85);  // whole steps of 10 only
  // The 72 steps up to 1000 would give 0.346, so the lower limit of 0.65 applies.
  EXPECT_EQ(GetBeta1(1000), 0.65);

  struct Case {
    double fck, w;
    BOOL si, newer;
    double e;
  } cases[] = {
      {240, 2.3, FALSE, FALSE, 232379.00077244503}, {400, 2.3, FALSE, FALSE, 280000.0},
      {240, 2.0, FALSE, FALSE, 187102.02564376476}, {400, 2.0, FALSE, FALSE, 239705.62748477142},
      {240, 2.3, TRUE, TRUE, 269858.1788345939},    {240, 2.3, TRUE, FALSE, 230252.03582161875},
      {350, 2.3, TRUE, FALSE, 272230.63284228736},  {240, 2.0, TRUE, TRUE, 218651.4582409431},
      {240, 2.0, TRUE, FALSE, 188416.5597817771},   {350, 2.0, TRUE, FALSE, 235745.07866387547},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(GetConcreteModulus(c.fck, c.w, c.si, c.newer), c.e, 1e-6)
        << c.fck << " " << c.w << " " << c.si << c.newer;
}

TEST(UnitConversion, SINames) {
  // Blanks in the unit are ignored. The last argument picks one of several SI names, and an index
  // past the last one gives an empty text.
  EXPECT_EQ(GetSIUnitName("kgf / cm²", TRUE, 0), "MPa");
  EXPECT_EQ(GetSIUnitName("kgf/cm²", TRUE, 1), "N/mm²");
  EXPECT_EQ(GetSIUnitName("kgf/cm²", TRUE, 2), "kN/m²");
  EXPECT_EQ(GetSIUnitName("kgf/cm²", TRUE, 3), "");
  EXPECT_EQ(GetSIUnitName("cm⁴", TRUE, 0), "mm⁴");
  EXPECT_EQ(GetSIUnitName("도", TRUE, 0), "rad");
  EXPECT_EQ(GetSIUnitName("kgf.cm", TRUE, 0), "N.m");
  EXPECT_EQ(GetSIUnitName("KGF", TRUE, 0), "");  // case-sensitive
  // With FALSE the unit comes back as it was given.
  EXPECT_EQ(GetSIUnitName("kgf", FALSE, 0), "kgf");
  // The unit texts are code page 949: ² is A9 F7, 도 is B5 B5.
  EXPECT_EQ(CString("cm²").Bytes(), std::string("cm\xA9\xF7"));
  EXPECT_EQ(CString("도").Bytes(), std::string("\xB5\xB5"));
}

TEST(UnitConversion, UnitValue) {
  // The factor depends on both unit and mode: 2500 tonf becomes 2.5 in mode 0 and 25 in mode 1,
  // while cm gives the same in both. Degrees turn into radians in mode 1 alone. An unknown unit or
  // mode 2 returns the value unchanged.
  struct Case {
    const char* unit;
    int mode;
    double x, expected;
  } cases[] = {
      {"tonf", 0, 2500, 2.5},     {"tonf", 1, 2500, 25},       {"kgf/cm²", 0, 3, 300},
      {"kgf/cm²", 1, 3, 3000},    {"cm", 0, 25, 2.5},          {"cm", 1, 25, 2.5},
      {"cm⁴", 0, 1e4, 1},         {"tonf.m", 1, 1e6, 10},      {"도", 0, 90, 90},
      {"도", 1, 180, 180 * 0.017453292519943295},              {"MPa", 0, 3, 3},
      {"MPa", 1, 3, 30},          {"kgf/mm²", 1, 3, 30},       {"inch", 0, 3, 3},
      {"kgf", 2, 3, 3},
  };
  for (const Case& c : cases) EXPECT_EQ(GetUnitValue(c.x, c.unit, c.mode), c.expected) << c.unit << " " << c.mode;
}

TEST(UnitConversion, ConvertUnitBothWays) {
  struct Case {
    const char* from;
    const char* to;
    double x, expected;
  } cases[] = {
      {"kgf/cm²", "kN/m²", 1, 100},  {"kN/m²", "kgf/cm²", 100, 1}, {"kgf", "kN", 1, 1},
      {"kgf/cm²", "MPa", 240, 24},   {"MPa", "kgf/cm²", 24, 240},  {"kgf/cm³", "kN/m³", 1, 10000},
      {"kgf/m³", "kN/m³", 2400, 24}, {"tonf", "kN", 3, 30},        {"mm", "m", 3, 0.003},
      {"m", "mm", 0.003, 3},         {"mm", "cm", 3, 0.3},         {"cm", "mm", 0.3, 3},
      {"N.mm", "kN.m", 5e6, 5},      {"kgf/mm²", "kgf/cm²", 2, 200}, {"kgf/mm³", "kgf/m³", 1, 1e9},
      {"도", "rad", 180, 180 * 0.017453292519943295}, {"kg f", "N", 2, 20}, {"cm", "cm", 7, 7},
  };
  // The base of 10 is the number of newtons in one kgf: 240 kgf/cm² is 2400 N on 100 mm², which is
  // 24 MPa.
  for (const Case& c : cases) EXPECT_EQ(ConvertUnit(c.x, c.from, c.to, 10), c.expected) << c.from << " " << c.to;
  // The base scales the force pairs only.
  EXPECT_EQ(ConvertUnit(1, "kgf", "N", 9.80665), 9.80665);
  EXPECT_EQ(ConvertUnit(1, "cm", "mm", 9.80665), 10);
}

TEST(SectionItem, NamesAndIndexes) {
  EXPECT_EQ(GetSectionItemName(0, TRUE), "없음");
  EXPECT_EQ(GetSectionItemName(2, TRUE), "자갈막이(철근)");
  EXPECT_EQ(GetSectionItemName(5, FALSE), "보차도 경계석");
  // The list chosen by TRUE ends at index 10 and the other at index 9, so the last name, looked up
  // below, has a different index in each.
  EXPECT_EQ(GetSectionItemName(11, TRUE), "");
  EXPECT_EQ(GetSectionItemName(10, FALSE), "");
  EXPECT_EQ(GetSectionItemName(-1, FALSE), "");
  EXPECT_EQ(GetSectionItemIndex("다이크", TRUE), 10);
  EXPECT_EQ(GetSectionItemIndex("다이크", FALSE), 9);
  EXPECT_EQ(GetSectionItemIndex("보차도경계석", FALSE), -1);  // names keep their blanks
  EXPECT_EQ(GetSectionItemIndex("차도", TRUE), -1);
}

TEST(StationNumber, CountAndRest) {
  int count = 0;
  double rest = 0;
  // 125300 holds six whole intervals of 20000; the remaining 5300 is returned divided by 1000, as
  // 5.3.
  DivideStation(count, rest, 125300, 20000);
  EXPECT_EQ(count, 6);
  EXPECT_DOUBLE_EQ(rest, 5.3);
  EXPECT_EQ(GetStationNoString(125300, 20000, -1, FALSE, TRUE), "STA NO.6+5.3");
  // With -1 for the decimals the flags decide the form: here four decimals without the prefix,
  // above the prefix and a bare 5.3.
  EXPECT_EQ(GetStationNoString(125300, 20000, -1, TRUE, FALSE), "6+5.3000");
  EXPECT_EQ(GetStationNoString(125300, 20000, 2, TRUE, FALSE), "6+5.30");
}

TEST(EngineeringFormula, CurveCoefficient) {
  // 5 equals (4² + 2²) / (2·2), and 0.125 on the next line equals 2 / 4².
  EXPECT_EQ(GetCurveCoefficient(4, 2, 0), 5);
  EXPECT_EQ(GetCurveCoefficient(4, 2, 1), 0.125);
  EXPECT_NEAR(GetCurveCoefficient(4, 2, 2), 0.5, 1e-15);
  EXPECT_EQ(GetCurveCoefficient(4, 2, 3), 0);
  // A zero in either size gives 0 before any division by it.
  EXPECT_EQ(GetCurveCoefficient(0, 2, 1), 0);
  EXPECT_EQ(GetCurveCoefficient(4, 0, 0), 0);
}

}  // namespace

namespace {

// The step table is indexed by the input rounded to a whole number, halves upwards. Indexes 0 to
// 50 are valid: -0.51 rounds to -1 and 50.5 to 51, so both give 0.
TEST(EngineeringFormula, StepTableAndCeiling) {
  EXPECT_EQ(GetStepTableValue(0), 10.8);
  EXPECT_EQ(GetStepTableValue(25), 35);
  EXPECT_EQ(GetStepTableValue(50), 800);
  EXPECT_EQ(GetStepTableValue(12.5), 17.04);  // half up to 13
  EXPECT_EQ(GetStepTableValue(12.49), 16.26);
  EXPECT_EQ(GetStepTableValue(-0.5), 10.8);   // rounds to 0
  EXPECT_EQ(GetStepTableValue(-0.51), 0);
  EXPECT_EQ(GetStepTableValue(50.5), 0);
  EXPECT_EQ(CeilSqrtTwiceMax(8, 2), 4);
  // 2·8.5 = 17 has a root of about 4.12, which is rounded up to 5; the larger argument counts in
  // either position.
  EXPECT_EQ(CeilSqrtTwiceMax(2, 8.5), 5);
  EXPECT_EQ(CeilSqrtTwiceMax(0, 0), 0);
}

// A literal is split after a hex escape that digits follow, since the compiler would otherwise
// read those digits as part of the escape.
TEST(AngleText, DegreesMinutesSeconds) {
  // The codes are code page 949: ˚ A2 AA, ´ A2 A5, ˝ A2 A9.
  EXPECT_EQ(CDPoint::FromDegree(45.5).GetAngleText(1, FALSE).Bytes(), std::string(" 45\xA2\xAA" "30\xA2\xA5" "00.0\xA2\xA9"));
  EXPECT_EQ(CDPoint::FromDegree(45.5).GetAngleText(1, TRUE), " 45%%d30'00.0\"");
  struct Case {
    CDPoint direction;
    // A scale of 1 prints tenths of a second and 10 prints hundredths: 123.456789° is 123° 27'
    // 24.4404", so 24.4 and 24.44.
    int scale;
    const char* codes;
    const char* dash;
  } cases[] = {
      {CDPoint::FromDegree(123.456789), 1, "123%%d27'24.4\"", "123-27-24-4"},
      {CDPoint::FromDegree(123.456789), 10, "123%%d27'24.44\"", "123-27-24-44"},
      {CDPoint(-3, -3), 1, "225%%d00'00.0\"", "225-00-00-0"},
      {CDPoint(0, 0), 1, "  0%%d00'00.0\"", "  0-00-00-0"},
      // 2π from GetAngle: 360 becomes 0.
      {CDPoint(1, -1e-300), 1, "  0%%d00'00.0\"", "  0-00-00-0"},
      // Only the rounded text gets 7.5° back exactly.
      {CDPoint::FromDegree(0.5), 1, "  0%%d30'00.0\"", "  0-29-59-9"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.direction.GetAngleText(c.scale, TRUE), c.codes) << c.codes;
    EXPECT_EQ(c.direction.GetAngleTextDash(c.scale), c.dash) << c.dash;
  }
}

}  // namespace
