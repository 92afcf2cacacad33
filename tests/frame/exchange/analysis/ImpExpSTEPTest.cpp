// The CIS/2 exchange object reading files: the length factor from the first
// representation's unit, what a load leaves alone, and the report of the
// records the STEP layer skipped.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "frame/exchange/analysis/ImpExpSTEP.h"
#include "frame/manager/QzEttManage.h"
#include "tests/frame/exchange/analysis/Cis2TestSupport.h"

namespace {

using qztest::MetreRecord;
using qztest::WithFirstUnit;

// Each helper call rewrites the same in.stp, loads it into the exchange the caller passes and
// hands back that object's factor. State left by an earlier load therefore stays visible when one
// exchange is used twice, which the tests below rely on.
class Cis2Load : public qztest::Cis2Fixture {
 protected:
  // The length factor after loading the text into the exchange.
  double LoadedFactor(qztest::Cis2Exchange& exchange, const std::string& text, LONG mode = 1) {
    WriteAll(OsPath("in.stp"), text);
    // A non-fatal check, so the factor is still returned and compared when the load result is not
    // 1.
    EXPECT_EQ(exchange.Load(Path("in.stp"), mode, 0), 1);
    return exchange.LengthFactor();
  }
};

// The factor turns file lengths into metres. A plain SI unit takes it from its prefix alone, so
// the radian without a prefix gives 1.0. A conversion-based unit multiplies its measure by the
// factor of the unit that measure is in: 25.4 × 0.001 = 0.0254.
TEST_F(Cis2Load, TheLengthFactorOfTheFirstUnit) {
  const struct {
    const char* what;
    std::string records;
    double factor;
  } cases[] = {
      {"MILLI", MetreRecord(10, "MILLI"), 0.001},
      {"KILO", MetreRecord(10, "KILO"), 1000.0},
      {"CENTI", MetreRecord(10, "CENTI"), 0.01},
      {"no prefix", MetreRecord(10, "$"), 1.0},
      {"FEMTO, as this system reads it", MetreRecord(10, "FEMTO"), 0.01},
      {"ATTO, a foot, not 1e-18", MetreRecord(10, "ATTO"), 0.304788},
      {"an SI angle unit", "#10=(NAMED_UNIT(*)PLANE_ANGLE_UNIT()SI_UNIT($,.RADIAN.));\n", 1.0},
      {"an inch of 25.4 millimetres",
       "#10=(CONVERSION_BASED_UNIT('INCH',#11)LENGTH_UNIT()NAMED_UNIT(#12));\n"
       "#11=LENGTH_MEASURE_WITH_UNIT(LENGTH_MEASURE(25.4),#13);\n#12=DIMENSIONAL_EXPONENTS(1.,0.,0.,0.,0.,0.,0.);\n" +
           MetreRecord(13, "MILLI"),
       0.0254},
  };
  for (const auto& c : cases) {
    // A new exchange for each case, so no factor is carried over from the case before.
    qztest::Cis2Exchange exchange(&model, 0);
    EXPECT_DOUBLE_EQ(LoadedFactor(exchange, WithFirstUnit(c.records)), c.factor) << c.what;
  }
  EXPECT_TRUE(m_boxes.Texts().empty()) << Boxes();
}

// Each text is loaded twice: into a new exchange, which must stay at its initial 0.001, and into
// one already set to 1000 by a kilometre file. The second load tells keeping the factor apart from
// resetting it to 0.001, which the first alone could not.
TEST_F(Cis2Load, FilesWithoutAFirstLengthUnitKeepTheFactor) {
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"no representation", qztest::WrapRecords("#2=CARTESIAN_POINT('',(0.,0.,0.));\n")},
      {"a context without units",
       qztest::WrapRecords("#1=REPRESENTATION('',(#2),#3);\n#2=CARTESIAN_POINT('',(0.,0.,0.));\n"
                           "#3=(GEOMETRIC_REPRESENTATION_CONTEXT(3)REPRESENTATION_CONTEXT('Length','3D'));\n")},
      {"no units in the set",
       qztest::WrapRecords("#1=REPRESENTATION('',(#2),#3);\n#2=CARTESIAN_POINT('',(0.,0.,0.));\n"
                           "#3=(GEOMETRIC_REPRESENTATION_CONTEXT(3)GLOBAL_UNIT_ASSIGNED_CONTEXT(())"
                           "REPRESENTATION_CONTEXT('Length','3D'));\n")},
      {"a derived unit first",
       WithFirstUnit("#10=DERIVED_UNIT((#11));\n#11=DERIVED_UNIT_ELEMENT(#12,2.);\n" + MetreRecord(12, "MILLI"))},
  };
  for (const auto& c : cases) {
    qztest::Cis2Exchange fresh(&model, 0);
    EXPECT_DOUBLE_EQ(LoadedFactor(fresh, c.text), 0.001) << c.what;
    qztest::Cis2Exchange reused(&model, 0);
    // Fatal, because the next check means nothing unless the factor has really moved away from
    // 0.001.
    ASSERT_DOUBLE_EQ(LoadedFactor(reused, WithFirstUnit(MetreRecord(10, "KILO"))), 1000.0);
    EXPECT_DOUBLE_EQ(LoadedFactor(reused, c.text), 1000.0) << c.what;
  }
}

TEST_F(Cis2Load, UnitsOfUnitsInARingEndAndUnsetUnitsTakeTheFactor) {
  qztest::Cis2Exchange exchange(&model, 0);
  // Each inch refers to the other: the walk ends, with a finite factor.
  const double ring =
      LoadedFactor(exchange, WithFirstUnit("#10=(CONVERSION_BASED_UNIT('INCH',#11)LENGTH_UNIT()NAMED_UNIT(#12));\n"
                                           "#11=LENGTH_MEASURE_WITH_UNIT(LENGTH_MEASURE(2.),#13);\n"
                                           "#12=DIMENSIONAL_EXPONENTS(1.,0.,0.,0.,0.,0.,0.);\n"
                                           "#13=(CONVERSION_BASED_UNIT('OTHER',#14)LENGTH_UNIT()NAMED_UNIT(#12));\n"
                                           "#14=LENGTH_MEASURE_WITH_UNIT(LENGTH_MEASURE(1.),#10);\n"));
  // Only finiteness is asked for; the value a ring yields is left open.
  EXPECT_TRUE(std::isfinite(ring));
  // A conversion factor without its unit is in the object's length factor.
  qztest::Cis2Exchange unset(&model, 0);
  // The measure has $ for its unit, so the factor held before the load stands in: 25.4 × 0.001 =
  // 0.0254. A new exchange is needed here, since the ring has already changed the factor of the
  // first.
  EXPECT_DOUBLE_EQ(LoadedFactor(unset, WithFirstUnit("#10=(CONVERSION_BASED_UNIT('INCH',#11)LENGTH_UNIT()"
                                                      "NAMED_UNIT(#12));\n#11=LENGTH_MEASURE_WITH_UNIT("
                                                      "LENGTH_MEASURE(25.4),$);\n#12=DIMENSIONAL_EXPONENTS("
                                                      "1.,0.,0.,0.,0.,0.,0.);\n")),
                   0.0254);
  // A null unit answers with the current length factor, which is now the loaded 0.0254 and no
  // longer 0.001.
  EXPECT_DOUBLE_EQ(unset.GetUnitValue(nullptr), 0.0254);
}

TEST_F(Cis2Load, OtherModesAndMissingFilesAddNothing) {
  // Taken before any load, so the later comparison holds whatever the fixture's model already
  // contains.
  const int before = model.m_mapEtt.GetCount();
  qztest::Cis2Exchange exchange(&model, 0);
  EXPECT_DOUBLE_EQ(LoadedFactor(exchange, WithFirstUnit(MetreRecord(10, "KILO")), 2), 1000.0);  // read in any mode
  EXPECT_TRUE(m_boxes.Texts().empty()) << Boxes();
  // Load returns 1 even for a file that is not there, so the return value does not tell the
  // failure; the one message box naming the file does.
  EXPECT_EQ(exchange.Load(Path("no-such.stp"), 0, 0), 1);
  ASSERT_EQ(m_boxes.Texts().size(), 1u);
  EXPECT_NE(m_boxes.Texts()[0].find("no-such.stp"), std::string::npos) << Boxes();
  EXPECT_EQ(model.m_mapEtt.GetCount(), before);
  EXPECT_EQ(model.m_arrSection.GetSize(), 0);
}

// The boxes gather over both loads. The first file has only known records and must add none, so
// the single box after the second belongs to that load. Its three skipped records are grouped by
// type, with a count for each: two coordinate systems and one gridline.
TEST_F(Cis2Load, RecordsOfTypesWithoutALayoutAreReportedOnce) {
  qztest::Cis2Exchange exchange(&model, 0);
  LoadedFactor(exchange, WithFirstUnit(MetreRecord(10, "MILLI")));
  EXPECT_TRUE(m_boxes.Texts().empty()) << Boxes();
  LoadedFactor(exchange, WithFirstUnit(MetreRecord(10, "MILLI") +
                                       "#20=COORD_SYSTEM_CARTESIAN_3D('a',1,$,$);\n"
                                       "#21=GRIDLINE('A',$,$);\n#22=COORD_SYSTEM_CARTESIAN_3D('b',2,$,$);\n"));
  ASSERT_EQ(m_boxes.Texts().size(), 1u) << Boxes();
  // The whole text is compared, so type names in lower case, their order, the counts and the
  // punctuation are all fixed here.
  EXPECT_EQ(m_boxes.Texts()[0],
            "CIS/2 import: records of types whose attribute layout is not known were skipped: "
            "coord_system_cartesian_3d (2), gridline (1)");
}

}  // namespace
