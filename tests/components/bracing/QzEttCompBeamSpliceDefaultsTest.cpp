// The splice's defaults from schedules of the tests' own: sizes, bolt texts,
// the flange and web bolt layouts by bolt type and depth, and what an empty
// schedule gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "components/bracing/BeamSpliceFixture.h"
#include "platform/win/MessageBox.h"

namespace {

using qztest::BeamSpliceTest;
using Runs = std::vector<double>;

// Each point of a bolt layout is a run: x is how many steps, y the length of each step. The points
// are flattened in that order, so {1, 0.04, 3, 0.06} means one step of 0.04 followed by three of
// 0.06.
Runs Of(const CDPointArray& list) {
  Runs out;
  for (INT_PTR i = 0; i < list.GetSize(); ++i) {
    out.push_back(list.GetAt(i).x);
    out.push_back(list.GetAt(i).y);
  }
  return out;
}

// The items reported are indexes into the flat list, so item 3 is the spacing of the second run. A
// size mismatch ends this helper before the loop can read past the shorter list, but the calling
// test goes on.
void ExpectRuns(const CDPointArray& list, const Runs& want, const char* what) {
  const Runs got = Of(list);
  ASSERT_EQ(got.size(), want.size()) << what;
  for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-12) << what << " item " << i;
}

class SpliceDefaults : public BeamSpliceTest {
 protected:
  CQzEttElement* Beam(const std::string& section = "H-400X200X8X13") {
    return H(section, CVector(0, 0, 3), CVector(12, 0, 3));
  }
  // The lower column, deeper, and the upper one meeting it end to start.
  CQzEttElement* Lower() { return H("H-400X400X13X21", CVector(0, 0, 0), CVector(0, 0, 4)); }
  // It starts where Lower ends, at z = 4, so the two columns share a joint.
  CQzEttElement* Upper() { return H("H-300X300X10X15", CVector(0, 0, 4), CVector(0, 0, 8)); }
};

TEST_F(SpliceDefaults, ABeamRowGivesItsSizesAndTheTypeALayout) {
  MakeSchedule({qztest::BeamRow()}, {});
  CQzEttElement* beam = Beam();
  // The script has to be in place before the defaults run, so that a message box raised by them is
  // recorded.
  qz::MessageBoxScript boxes;
  CQzEttCompBeamSplice* s = Defaulted(beam, beam, 6);
  EXPECT_TRUE(boxes.Texts().empty());
  EXPECT_EQ(s->m_nSpliceType, 2) << "one member is one section";
  EXPECT_EQ(s->m_bFixType, 1);
  const std::vector<double> got{s->m_dThickOuterPlate, s->m_dThickInnerPlate, s->m_dThickWebPlate,
                                s->m_dWidthFlangePlate, s->m_dLengthFlangePlate, s->m_dWidthInnerPlate,
                                s->m_dGaugeBoltFlange,  s->m_dEdgeBoltFlange,    s->m_dGaugeBoltFlange2,
                                s->m_dWidthWebPlate,    s->m_dLengthWebPlate};
  // The row holds millimetres as text and the splice holds metres, so "525" becomes 0.525. The
  // last value, the web plate length, has no column in the row: it is the web X runs closed by one
  // more edge, 0.04 + 0.085 + 0.04 = 0.165.
  const std::vector<double> want{0.012, 0.012, 0.009, 0.2, 0.525, 0.08, 0.12, 0.04, 0.04, 0.26, 0.165};
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-12) << "size " << i;
  EXPECT_EQ(s->m_nCountBoltRow, 8);
  EXPECT_NEAR(s->m_dDiaBolt, 0.02, 1e-12);
  EXPECT_NEAR(s->m_dLengthBolt, 0.06, 1e-12);
  EXPECT_EQ(s->m_nCountBoltWeb, 4);
  EXPECT_NEAR(s->m_dDiaBoltWeb, 0.02, 1e-12);
  EXPECT_NEAR(s->m_dLengthBoltWeb, 0.06, 1e-12);
  EXPECT_EQ(s->m_dPitchBoltRow, 0.06);
  // The runs along the flange add up to 0.04 + 0.18 + 0.085 + 0.18 = 0.485, and one more edge of
  // 0.04 gives the plate length 0.525. Across it, 0.04 + 0.12 + 0.04 gives the width 0.2.
  ExpectRuns(s->m_arrBoltArrangeX, {1, 0.04, 3, 0.06, 1, 0.085, 3, 0.06}, "X");
  ExpectRuns(s->m_arrBoltArrangeY, {1, 0.04, 1, 0.12}, "Y");
  ExpectRuns(s->m_arrBoltArrangeWebX, {1, 0.04, 1, 0.085}, "web X");
  // The 4 web bolts give one step from the edge and three between bolts. With the far edge, 0.04 +
  // 0.18 + 0.04 is the web plate width 0.26.
  ExpectRuns(s->m_arrBoltArrangeWebY, {1, 0.04, 3, 0.06}, "web Y");
  // The layout closes symmetrically: the inner plate spans the flange less
  // the gauge.
  EXPECT_NEAR(s->m_dWidthInnerPlate, s->m_dWidthFlangePlate - s->m_dGaugeBoltFlange, 1e-12);
}

TEST_F(SpliceDefaults, BoltTypesLayTheFlangeBoltsOut) {
  struct Case {
    bool column;
    const char* type;
    const char* nf;
    double pitch;
    int stagger;  // -1: left as it was
    Runs x, y;
  };
  // Four bolt lines across the flange, used by types B and C, against the two lines of type A.
  const Runs four{1, 0.04, 1, 0.04, 1, 0.12, 1, 0.04};
  // The second run of the long layout follows the bolt count. Type B puts 12 bolts in 12 / 4 = 3
  // rows, hence 2 steps; 10 bolts do not fill their rows, keep the 2 steps and set the stagger
  // flag. Its steps are 0.09, twice the pitch of 0.045. On columns types A and C have X and Y
  // exchanged, while type B keeps the beam's order.
  const Case cases[] = {
      {false, "B", "12-M20X60", 0.045, 0, {1, 0.04, 2, 0.09, 1, 0.085, 2, 0.09}, four},
      {false, "B", "10-M20X60", 0.045, 1, {1, 0.04, 2, 0.09, 1, 0.085, 2, 0.09}, four},
      {false, "C", "8-M20X60", 0.06, -1, {1, 0.04, 1, 0.06, 1, 0.085, 1, 0.06}, four},
      {true, "B", "10-M20X60", 0.045, 1, {1, 0.04, 2, 0.09, 1, 0.085, 2, 0.09}, four},
      {true, "A", "8-M20X60", 0.06, -1, {1, 0.04, 1, 0.12}, {1, 0.04, 3, 0.06, 1, 0.085, 3, 0.06}},
      {true, "C", "8-M20X60", 0.06, -1, four, {1, 0.04, 1, 0.06, 1, 0.085, 1, 0.06}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.column ? "column " : "beam ") << c.type << " " << c.nf);
    // MakeSchedule creates its tables with a plain CREATE TABLE, which fails if they exist, so the
    // tables of the case before have to go first.
    RunSql("DROP TABLE IF EXISTS DB_SPLICE_BEAM; DROP TABLE IF EXISTS DB_SPLICE_COLUMN;");
    qztest::SpliceRow beam = qztest::BeamRow();
    beam.texts["BoltType"] = c.type;
    beam.texts["Nf"] = c.nf;
    qztest::SpliceRow upper = qztest::ColumnRow("H-300X300X10X15");
    upper.texts["BoltType"] = c.type;
    upper.texts["Nf"] = c.nf;
    // The lower column keeps the texts of ColumnRow, type A with 8 bolts. A case of another type
    // or count can therefore pass only if the flange bolts are read from the upper column.
    MakeSchedule({beam}, {qztest::ColumnRow("H-400X400X13X21"), upper});
    CQzEttCompBeamSplice* s = nullptr;
    if (c.column) {
      s = Defaulted(Lower(), Upper());
    } else {
      CQzEttElement* b = Beam();
      auto* fresh = new CQzEttCompBeamSplice(model.get());
      // The 7 is a value the defaults do not write, so finding it afterwards shows the flag was
      // left alone. It has to be set before SetDataDefault, which is why Defaulted is not used
      // here.
      fresh->m_bStaggerBolt = 7;
      model->AddEtt(fresh, 1, 1);
      fresh->SetEntityOfReference(b, 0);
      fresh->SetEntityOfReference(b, 1);
      fresh->SetDataDefault();
      s = fresh;
    }
    EXPECT_EQ(s->m_dPitchBoltRow, c.pitch);
    if (c.stagger >= 0) {
      EXPECT_EQ(s->m_bStaggerBolt, c.stagger);
    } else if (!c.column) {
      EXPECT_EQ(s->m_bStaggerBolt, 7) << "types A and C leave the flag";
    }
    ExpectRuns(s->m_arrBoltArrangeX, c.x, "X");
    ExpectRuns(s->m_arrBoltArrangeY, c.y, "Y");
  }
}

TEST_F(SpliceDefaults, AnUnknownBoltTypeIsReportedAndAnEmptyOneIsNot) {
  // The lower-case "a" is not taken for type A: the comparison minds the case. An empty text lays
  // out no flange bolts either, but raises no message.
  for (const char* type : {"a", ""}) {
    SCOPED_TRACE(type);
    RunSql("DROP TABLE IF EXISTS DB_SPLICE_BEAM; DROP TABLE IF EXISTS DB_SPLICE_COLUMN;");
    qztest::SpliceRow row = qztest::BeamRow();
    row.texts["BoltType"] = type;
    MakeSchedule({row}, {});
    CQzEttElement* beam = Beam();
    qz::MessageBoxScript boxes;
    CQzEttCompBeamSplice* s = Defaulted(beam, beam);
    const std::vector<std::string> shown = boxes.Texts();
    EXPECT_EQ(shown, *type != 0 ? std::vector<std::string>{"Bolt type is wrong!!!"} : std::vector<std::string>{});
    // The empty text shows no box, so the first entry may be read only when there is one.
    if (!boxes.Shown().empty()) {
      EXPECT_EQ(boxes.Shown()[0].type, static_cast<UINT>(MB_OK));
    }
    // Without a known type the pitch is still set, to 0.045, and both flange layouts stay empty.
    // The web layouts do not depend on the bolt type.
    EXPECT_EQ(s->m_dPitchBoltRow, 0.045);
    EXPECT_EQ(s->m_arrBoltArrangeX.GetSize(), 0);
    EXPECT_EQ(s->m_arrBoltArrangeY.GetSize(), 0);
    ExpectRuns(s->m_arrBoltArrangeWebX, {1, 0.04, 1, 0.085}, "web X still filled");
    ExpectRuns(s->m_arrBoltArrangeWebY, {1, 0.04, 3, 0.06}, "web Y still filled");
  }
}

TEST_F(SpliceDefaults, TheWebLayoutAndPlateFollowTheDepth) {
  // The tables exist but have no rows, so both sections get the default texts and only the depth
  // makes the layouts differ.
  MakeSchedule({}, {});
  struct Case {
    const char* section;
    Runs webX, webY;
    double length;
  };
  // The web plate length again closes the web X runs with an edge of 0.04: 0.04 + 0.085 + 0.04 =
  // 0.165 for the deeper section, and 0.04 + 0.07 + 0.085 + 0.07 + 0.04 = 0.305 for the shallow
  // one. The -1 is the web bolt count less one, with a count of 0.
  const Case cases[] = {
      {"H-194X150X6X9", {1, 0.04, 1, 0.085}, {1, 0.04, -1, 0.06}, 0.165},
      {"H-175X90X5X8", {1, 0.04, 1, 0.07, 1, 0.085, 1, 0.07}, {1, 0.03}, 0.305},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.section);
    CQzEttElement* beam = Beam(c.section);
    CQzEttCompBeamSplice* s = Defaulted(beam, beam);
    ExpectRuns(s->m_arrBoltArrangeWebX, c.webX, "web X");
    ExpectRuns(s->m_arrBoltArrangeWebY, c.webY, "web Y (no web bolts from an empty schedule)");
    EXPECT_EQ(s->m_dLengthWebPlate, c.length);
  }
}

TEST_F(SpliceDefaults, AnEmptyScheduleGivesTheTablesDefaults) {
  CQzEttElement* beam = Beam();  // no schedule file at all
  CQzEttCompBeamSplice* s = Defaulted(beam, beam);
  const std::vector<double> got{s->m_dThickOuterPlate, s->m_dThickInnerPlate, s->m_dThickWebPlate,
                                s->m_dWidthFlangePlate, s->m_dLengthFlangePlate, s->m_dWidthInnerPlate,
                                s->m_dGaugeBoltFlange,  s->m_dEdgeBoltFlange,    s->m_dGaugeBoltFlange2,
                                s->m_dWidthWebPlate,    s->m_dDiaBolt,           s->m_dLengthBolt,
                                s->m_dDiaBoltWeb,       s->m_dLengthBoltWeb};
  const std::vector<double> want{0.01, 0.01, 0.01, 0.2, 0.4, 0.1, 0.12, 0.04, 0.04, 0.06, 0.02, 0.06, 0.02, 0.06};
  // The values are compared exactly, since the defaults are already in metres and are not
  // converted. The flange plate's 0.2 is the section's width, not its depth of 0.4.
  EXPECT_EQ(got, want) << "unscaled; the flange plate as wide as the section";
  EXPECT_EQ(s->m_nCountBoltRow, 0) << "counts unchanged";
  EXPECT_EQ(s->m_nCountBoltWeb, 0);

  CQzEttCompBeamSplice* c = Defaulted(Lower(), Upper());
  EXPECT_EQ(c->m_nSpliceType, 0) << "two depths";
  const std::vector<double> column{c->m_dThickBasePlate, c->m_dWidthWebPlate, c->m_dLengthWebPlate,
                                   c->m_dThickRib,       c->m_dWidthRib,      c->m_dMarginBasePlate,
                                   c->m_dWidthFlangePlate};
  // The last value, the flange plate width of 0.4, comes from the lower column; the upper one is
  // only 0.3 wide.
  EXPECT_EQ(column, (std::vector<double>{0.01, 0.1, 0.1, 0.01, 0.2, 0.02, 0.4}));
  EXPECT_EQ(c->m_nCountRib, 0);
}

TEST_F(SpliceDefaults, AColumnSpliceReadsEachColumnOnItsMember) {
  // The lower column's row has texts that would show if the splice read
  // the upper column's values on it, and the other way round.
  qztest::SpliceRow lower = qztest::ColumnRow("H-400X400X13X21");
  // None of these three texts may be used. "Q" would raise the message about the bolt type, and
  // the other two would give a bolt of 16 by 40.
  lower.texts["Nf"] = "4-M16X40";
  lower.texts["LxN"] = "1X1-16X40";
  lower.texts["BoltType"] = "Q";
  qztest::SpliceRow upper = qztest::ColumnRow("H-300X300X10X15");
  upper.texts["Nf"] = "8-M22X70";
  // The base plate, the ribs and the web plate belong to the lower column, so a 99 read from this
  // row would appear as 0.099 in one of the sizes below.
  upper.texts["t6"] = "99";
  upper.texts["txh"] = "1-99X99";
  upper.texts["M"] = "99";
  MakeSchedule({}, {lower, upper});
  qz::MessageBoxScript boxes;
  CQzEttCompBeamSplice* s = Defaulted(Lower(), Upper());
  EXPECT_TRUE(boxes.Texts().empty()) << "the bolt type comes from the upper column";
  EXPECT_NEAR(s->m_dThickBasePlate, 0.025, 1e-12);
  EXPECT_NEAR(s->m_dWidthWebPlate, 0.2, 1e-12);
  EXPECT_NEAR(s->m_dLengthWebPlate, 0.15, 1e-12);
  EXPECT_EQ(s->m_nCountRib, 2);
  EXPECT_NEAR(s->m_dThickRib, 0.012, 1e-12);
  EXPECT_NEAR(s->m_dWidthRib, 0.2, 1e-12);
  EXPECT_EQ(s->m_nCountBoltRow, 8);
  EXPECT_NEAR(s->m_dDiaBolt, 0.022, 1e-12);
  EXPECT_NEAR(s->m_dLengthBolt, 0.07, 1e-12);
  EXPECT_EQ(s->m_nCountBoltWebRow, 2);
  EXPECT_EQ(s->m_nCountBoltWebCol, 3);
  EXPECT_NEAR(s->m_dDiaBoltWeb, 0.02, 1e-12);
  EXPECT_NEAR(s->m_dLengthBoltWeb, 0.06, 1e-12);
  EXPECT_EQ(s->m_dMarginBasePlate, 0.02);
  // The "2X3" of the upper column gives 2 rows and 3 columns. Web X has 2 - 1 = 1 step after the
  // edge step, and web Y has 3 - 1 = 2 steps on either side of the 0.085 gap.
  ExpectRuns(s->m_arrBoltArrangeWebX, {1, 0.04, 1, 0.06}, "web X");
  ExpectRuns(s->m_arrBoltArrangeWebY, {1, 0.04, 2, 0.06, 1, 0.085, 2, 0.06}, "web Y");

  // Without "LxN" the flange bolt stays as "Nf" gave it and only the web
  // bolt takes the defaults.
  RunSql("UPDATE DB_SPLICE_COLUMN SET LxN = '';");
  s = Defaulted(Lower(), Upper());
  EXPECT_NEAR(s->m_dDiaBolt, 0.022, 1e-12);
  EXPECT_NEAR(s->m_dLengthBolt, 0.07, 1e-12);
  EXPECT_EQ(s->m_dDiaBoltWeb, 0.02);
  EXPECT_EQ(s->m_dLengthBoltWeb, 0.06);
}

TEST_F(SpliceDefaults, RibTextsGiveOneOrTwoRibs) {
  struct Case {
    const char* text;
    LONG count;
  };
  // The number before the dash is the rib count, and a text without it means one rib. Thickness
  // and width are read alike from both forms. The upper column has no row here, as the rib text is
  // taken from the lower one.
  for (const Case& c : {Case{"2-12X200", 2}, Case{"12X200", 1}}) {
    RunSql("DROP TABLE IF EXISTS DB_SPLICE_BEAM; DROP TABLE IF EXISTS DB_SPLICE_COLUMN;");
    qztest::SpliceRow lower = qztest::ColumnRow("H-400X400X13X21");
    lower.texts["txh"] = c.text;
    MakeSchedule({}, {lower});
    CQzEttCompBeamSplice* s = Defaulted(Lower(), Upper());
    EXPECT_EQ(s->m_nCountRib, c.count) << c.text;
    EXPECT_NEAR(s->m_dThickRib, 0.012, 1e-12) << c.text;
    EXPECT_NEAR(s->m_dWidthRib, 0.2, 1e-12) << c.text;
  }
}

TEST_F(SpliceDefaults, WithoutBothMembersNothingChanges) {
  MakeSchedule({qztest::BeamRow()}, {});
  auto* s = new CQzEttCompBeamSplice(model.get());
  model->AddEtt(s, 1, 1);
  s->SetEntityOfReference(Beam(), 0);
  // Neither the row (0.012) nor the table default (0.01) gives 0.5, so the value survives only if
  // SetDataDefault stops before writing any size.
  s->m_dThickOuterPlate = 0.5;
  s->SetDataDefault();
  EXPECT_EQ(s->m_dThickOuterPlate, 0.5);
  // With both members set the defaults make this flag 1, so the 0 shows that they did not get that
  // far.
  EXPECT_EQ(s->m_bFixType, 0);
  EXPECT_EQ(s->m_arrBoltArrangeWebX.GetSize(), 0);
}

}  // namespace
