// The reinforcing bar without a view: construction, units and editing, the
// clash test, the tooltip, the record against hand-written fixtures of every
// schema, and the draw type a model gives the bars added to it.
#include "frame/auxiliary/QzEttRebar.h"

#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <gtest/gtest.h>

#include <TopoDS_Face.hxx>
#include <cmath>
#include <cstring>
#include <string>

#include "frame/entity/CubeRange.h"
#include "frame/manager/QzEttManage.h"
#include "platform/afx/ArchiveException.h"
#include "support/ArchiveBytes.h"
#include "support/CatchException.h"
#include "support/EntityRecordBytes.h"
#include "support/TestEntity.h"

namespace {

using qztest::RecordBytes;

CQzGeoCurve Line(CVector a, CVector b) { return CQzGeoCurve(a, b); }

// A straight bar from a to b, in model units, of the given diameter.
void StraightBar(CQzEttRebar& bar, CVector a, CVector b, double dia) {
  CQzGeoCurve piece = Line(a, b);
  bar.AddEdge(piece, 0);
  bar.m_dDia = dia;
}

TEST(QzEttRebar, DefaultsAndConstructors) {
  const CQzEttRebar bar;
  EXPECT_STREQ(bar.GetRuntimeClass()->m_lpszClassName, "CQzEttRebar");
  EXPECT_EQ(bar.m_nEttType, ENT_REBAR);
  EXPECT_EQ(bar.m_nIndex, -1);
  EXPECT_EQ(bar.m_nGroupIndex, -1);
  EXPECT_EQ(bar.m_nUnit, 0);
  EXPECT_EQ(bar.m_dDia, 19.0);
  EXPECT_EQ(bar.m_dFy, 3000.0);
  EXPECT_EQ(bar.m_dRateAdd, 1.03);
  EXPECT_EQ(bar.m_nDetailNumber, -1);
  EXPECT_EQ(bar.m_nRebarType, 1);
  EXPECT_TRUE(bar.m_strName.IsEmpty());
  EXPECT_EQ(bar.m_bUseCurve2, 0);
  EXPECT_EQ(bar.m_bDrawLine, 0) << "Init sets the outline flag to 0, not InitMember's 1";
  EXPECT_EQ(bar.m_pManage, nullptr);

  EXPECT_EQ(CQzEttRebar(static_cast<LONG>(1)).m_nUnit, 1) << "the unit stored after the defaults";
  CQzEttManage m(0, 0);
  const CQzEttRebar owned(&m);
  EXPECT_EQ(owned.m_pManage, &m);
  EXPECT_EQ(owned.m_nUnit, 0);

  CQzGeoCurveArray first, second;
  first.Add(Line(CVector(0, 0, 0), CVector(1, 0, 0)));
  second.Add(Line(CVector(0, 1, 0), CVector(1, 1, 0)));
  second.Add(Line(CVector(1, 1, 0), CVector(1, 2, 0)));
  const CQzEttRebar one(&first);
  EXPECT_EQ(one.m_arrCurve.GetSize(), 1);
  EXPECT_EQ(one.m_bUseCurve2, 0);
  CQzEttRebar two(&first, &second);
  EXPECT_EQ(two.m_bUseCurve2, 1);
  ASSERT_EQ(two.m_arrCurve2.GetSize(), 2);
  EXPECT_NE(two.m_arrCurve2.GetPtr(0), second.GetPtr(0)) << "copies, not the caller's pieces";

  two.m_nIndex = 8;
  two.m_nGroupIndex = 2;
  two.m_nDetailNumber = 4;
  two.m_dDia = 0.025;
  two.m_nRebarType = 3;
  two.m_strName = "B7";
  two.m_vDrawColor = CVector(1, 0, 0);
  const CQzEttRebar copy(&two);
  EXPECT_EQ(copy.m_nIndex, 8);
  EXPECT_EQ(copy.m_nGroupIndex, 2);
  EXPECT_EQ(copy.m_nDetailNumber, 4);
  EXPECT_EQ(copy.m_dDia, 0.025);
  EXPECT_EQ(copy.m_nRebarType, 3);
  EXPECT_EQ(copy.m_strName, "B7");
  EXPECT_TRUE(copy.m_vDrawColor == CVector(1, 0, 0)) << "the base part too";
  EXPECT_EQ(copy.m_bUseCurve2, 1);
  ASSERT_EQ(copy.m_arrCurve2.GetSize(), 2);
  EXPECT_NE(copy.m_arrCurve2.GetPtr(1), two.m_arrCurve2.GetPtr(1));
  EXPECT_TRUE(copy.m_arrCurve2.GetPtr(1)->m_vEnd == CVector(1, 2, 0));

  two.Init();
  EXPECT_EQ(two.m_arrCurve.GetSize(), 0);
  EXPECT_EQ(two.m_arrCurve2.GetSize(), 0);
  EXPECT_EQ(two.m_bUseCurve2, 0);
  EXPECT_EQ(two.m_nIndex, -1);
  EXPECT_TRUE(two.m_vDrawColor == CVector(0, 1, 0)) << "the base part back at its defaults";
}

TEST(QzEttRebar, UnitsOfPiecesAndDiameter) {
  // A millimetre bar: the piece comes into metres, the caller's piece too.
  CQzEttRebar mm(static_cast<LONG>(1));
  CQzGeoCurve piece = Line(CVector(0, 0, 0), CVector(1000, 0, 0));
  mm.AddEdge(piece, 1);
  EXPECT_TRUE(piece.m_vEnd == CVector(1, 0, 0));
  ASSERT_EQ(mm.m_arrCurve.GetSize(), 1);
  EXPECT_TRUE(mm.m_arrCurve.GetPtr(0)->m_vEnd == CVector(1, 0, 0));
  CQzGeoCurve arc(CVector(2000, 0, 0), CVector(0, 2000, 0), CVector(0, 0, 0), CVector(0, 0, 1));
  mm.AddEdge2(arc, 1);
  EXPECT_TRUE(mm.m_arrCurve2.GetPtr(0)->m_vStt == CVector(2, 0, 0));
  EXPECT_TRUE(mm.m_arrCurve2.GetPtr(0)->m_vCen == CVector(0, 0, 0));
  EXPECT_DOUBLE_EQ(mm.GetDiaModel(), 0.019);

  // AddEdge changes the unit and converts no diameter: a default bar given
  // a millimetre piece keeps 19.0.
  CQzEttRebar plain;
  CQzGeoCurve p2 = Line(CVector(0, 0, 0), CVector(500, 0, 0));
  plain.AddEdge(p2, 1);
  EXPECT_EQ(plain.m_nUnit, 1);
  EXPECT_EQ(plain.m_dDia, 19.0);

  // AddRebar brings the unit to 0 and the diameter with it, once.
  CQzEttRebar target(static_cast<LONG>(1));
  target.m_dDia = 19.0;
  CQzEttRebar other;
  CQzGeoCurve a = Line(CVector(0, 0, 0), CVector(1, 0, 0));
  CQzGeoCurve b = Line(CVector(0, 0, 1), CVector(1, 0, 1));
  other.AddEdge(a, 0);
  other.AddEdge2(b, 0);
  other.m_bUseCurve2 = TRUE;
  target.AddRebar(&other);
  target.AddRebar(&other);
  EXPECT_EQ(target.m_nUnit, 0);
  EXPECT_DOUBLE_EQ(target.m_dDia, 0.019);
  EXPECT_EQ(target.m_bUseCurve2, 1);
  EXPECT_EQ(target.m_arrCurve.GetSize(), 2);
  EXPECT_EQ(target.m_arrCurve2.GetSize(), 2);
  target.AddRebar(&target);
  EXPECT_EQ(target.m_arrCurve.GetSize(), 4) << "a bar added to itself doubles once";
  target.AddRebar(nullptr);
  EXPECT_EQ(target.m_arrCurve.GetSize(), 4);

  // The start disc is as wide as the bar in model units.
  const TopoDS_Face disc = mm.GetFaceSttCircle();
  ASSERT_FALSE(disc.IsNull());
  GProp_GProps props;
  BRepGProp::SurfaceProperties(disc, props);
  EXPECT_NEAR(props.Mass(), M_PI * 0.0095 * 0.0095, 1e-12);
  EXPECT_TRUE(CQzEttRebar().GetFaceSttCircle().IsNull()) << "no pieces";
}

TEST(QzEttRebar, TypeNamesMovesAndSkew) {
  struct Case {
    const char* text;
    LONG expected;
  };
  const Case cases[] = {{"None", 0}, {"Line", 1}, {"Solid", 3}, {"Cylinder", 2}, {"cylinder", 2}, {"Bar", 2}};
  CQzEttRebar bar;
  for (const Case& c : cases) {
    bar.SetRebarTypeByString(c.text);
    EXPECT_EQ(bar.m_nRebarType, c.expected) << c.text;
  }
  EXPECT_EQ(bar.GetRebarType(), "Cylinder");
  bar.m_nRebarType = 7;
  EXPECT_EQ(bar.GetRebarType(), "");

  StraightBar(bar, CVector(0, 0, 0), CVector(1, 1, 0), 0.02);
  CQzGeoCurve second = Line(CVector(0, 2, 0), CVector(1, 3, 0));
  bar.AddEdge2(second, 0);
  bar.Move(CVector(1, 2, 3));
  EXPECT_TRUE(bar.m_arrCurve.GetPtr(0)->m_vStt == CVector(1, 2, 3));
  EXPECT_TRUE(bar.m_arrCurve2.GetPtr(0)->m_vStt == CVector(1, 4, 3));
  bar.Rotate(CDPoint(1, 2), CDPoint(0, 1));  // a quarter turn about (1, 2)
  EXPECT_NEAR(bar.m_arrCurve.GetPtr(0)->m_vEnd.x, 0, 1e-12);
  EXPECT_NEAR(bar.m_arrCurve.GetPtr(0)->m_vEnd.y, 3, 1e-12);
  EXPECT_NEAR(bar.m_arrCurve2.GetPtr(0)->m_vStt.x, -1, 1e-12);

  // Skew: nothing for a factor whose y is ±1; otherwise the first run, and
  // the second only while it is in use.
  const CVector before = bar.m_arrCurve.GetPtr(0)->m_vEnd;
  const CVector before2 = bar.m_arrCurve2.GetPtr(0)->m_vEnd;
  for (double y : {1.0, -1.0, 1.000001}) {
    bar.Skew(CDPoint(0, 0), CDPoint(1, 0), CDPoint(0, y));
    EXPECT_TRUE(bar.m_arrCurve.GetPtr(0)->m_vEnd == before) << y;
  }
  bar.Skew(CDPoint(0, 0), CDPoint(1, 0), CDPoint(0.5, 0.5));
  EXPECT_FALSE(bar.m_arrCurve.GetPtr(0)->m_vEnd == before);
  EXPECT_TRUE(bar.m_arrCurve2.GetPtr(0)->m_vEnd == before2) << "the second run is not in use";
  bar.m_bUseCurve2 = TRUE;
  bar.Skew(CDPoint(0, 0), CDPoint(1, 0), CDPoint(0.5, 0.5));
  EXPECT_FALSE(bar.m_arrCurve2.GetPtr(0)->m_vEnd == before2);

  // The range spans both runs.
  CQzEttManage m(0, 0);
  CCubeRange range(&m);
  CQzEttRebar two;
  StraightBar(two, CVector(0, 0, 0), CVector(1, 0, 0), 0.02);
  CQzGeoCurve far = Line(CVector(0, 0, 5), CVector(0, -2, 5));
  two.AddEdge2(far, 0);
  two.GetRange(range);
  EXPECT_TRUE(range.m_vMax == CVector(1, 0, 5));
  EXPECT_TRUE(range.m_vMin == CVector(0, -2, 0));
}

TEST(QzEttRebar, ClashTest) {
  struct Case {
    const char* what;
    LONG unit;
    double dia;
    double apart;
    BOOL clash;
    double gap;  // the value written, when there is a clash
  };
  const Case cases[] = {
      {"0.02 m bars 0.025 apart", 0, 0.02, 0.025, FALSE, 0},
      {"0.02 m bars 0.005 apart", 0, 0.02, 0.005, TRUE, 0.005 - 0.02},
      // A millimetre bar of 19 is a 0.019 m bar.
      {"19 mm bars 0.025 apart", 1, 19.0, 0.025, FALSE, 0},
      {"19 mm bars 0.005 apart", 1, 19.0, 0.005, TRUE, 0.005 - 0.019},
  };
  for (const Case& c : cases) {
    CQzEttRebar a(c.unit), b(c.unit);
    CQzGeoCurve pa = Line(CVector(0, 0, 0), CVector(1, 0, 0));
    CQzGeoCurve pb = Line(CVector(0, c.apart, 0), CVector(1, c.apart, 0));
    a.AddEdge(pa, 0);
    b.AddEdge(pb, 0);
    a.m_nUnit = b.m_nUnit = c.unit;
    a.m_dDia = b.m_dDia = c.dia;
    double gap = 1.0;
    EXPECT_EQ(a.CrashCheck(&b, 0.0, &gap), c.clash) << c.what;
    EXPECT_EQ(a.m_bCrash, c.clash) << c.what;
    EXPECT_EQ(b.m_bCrash, c.clash) << c.what;
    if (c.clash) {
      EXPECT_NEAR(gap, c.gap, 1e-12) << c.what;
    } else {
      EXPECT_EQ(gap, 1.0) << c.what;
    }
  }

  // The gap is written only when the caller passes a non-zero value; null
  // is no gap at all.
  CQzEttRebar a, b;
  StraightBar(a, CVector(0, 0, 0), CVector(1, 0, 0), 0.02);
  StraightBar(b, CVector(0, 0.005, 0), CVector(1, 0.005, 0), 0.02);
  double zero = 0.0;
  EXPECT_EQ(a.CrashCheck(&b, 0.0, &zero), TRUE);
  EXPECT_EQ(zero, 0.0);
  EXPECT_EQ(a.CrashCheck(&b, 0.0, &zero), FALSE) << "a marked bar finds no clash";
  a.ClearCrashInfo();
  EXPECT_EQ(a.CrashCheck(&b, 0.0, nullptr), TRUE);
  EXPECT_EQ(a.CrashCheck(&a, 1.0, nullptr), FALSE);

  // Arcs through three points are not tested, nor are second runs.
  CQzEttRebar arcs, straight;
  CQzGeoCurve arc(CVector(1, 0, 0), CVector(0, 1, 0), CVector(0, 0, 0), CVector(0, 0, 1));
  arcs.AddEdge(arc, 0);
  CQzGeoCurve onArc = Line(CVector(1, 0, 0), CVector(1, 0, 1));
  arcs.AddEdge2(onArc, 0);
  arcs.m_bUseCurve2 = TRUE;
  StraightBar(straight, CVector(1, 0, 0), CVector(1, 1, 0), 0.02);
  EXPECT_EQ(arcs.CrashCheck(&straight, 0.0, nullptr), FALSE);
  EXPECT_EQ(straight.CrashCheck(&arcs, 0.0, nullptr), FALSE);

  // Other kinds: the base test (no polygons, no clash).
  qztest::TestEntity other;
  EXPECT_EQ(straight.CrashCheck(&other, 1.0, nullptr), FALSE);
}

TEST(QzEttRebar, TooltipText) {
  CQzEttRebar bar;
  bar.m_nIndex = 4;
  bar.m_sBlockName = "BLK";
  bar.m_nGroupIndex = 2;
  bar.m_dDia = 0.025;
  bar.m_dFy = 4000.0;
  bar.m_dRateAdd = 1.05;
  bar.m_nDetailNumber = 12;
  const std::string head =
      "<center><h2>Rebar</h2><br><hr color=blue></center><br>\n<table border=1 bordercolor=red>\n"
      "<tr><td>Index</td><td align=right>4</td></tr>\n<tr><td>ID</td><td align=right>BLK</td></tr>\n";
  const std::string rows =
      "<tr><td>Group Index</td><td align=right>2</td></tr>\n<tr><td>Dia</td><td align=right>D25</td></tr>\n"
      "<tr><td>Fy</td><td align=right>4000</td></tr>\n<tr><td>RateAdd</td><td align=right>1.05</td></tr>\n"
      "<tr><td>Detail Number</td><td align=right>12</td></tr>\n";
  EXPECT_EQ(std::string(bar.GetTooltipPropInfoTable().GetString()), head + rows);
  // A millimetre bar of 19 shows D19, not D19000.
  bar.m_nUnit = 1;
  bar.m_dDia = 19.0;
  EXPECT_NE(std::string(bar.GetTooltipPropInfoTable().GetString()).find("<td align=right>D19</td>"),
            std::string::npos);
}

TEST(QzEttRebar, PickTestUsesTheDiameterInModelUnits) {
  // The pick line runs along z, a given number of diameters from the axis of
  // a bar along x.
  struct Case {
    LONG unit;
    double dia;
    double modelDia;
  };
  for (const Case& c : {Case{0, 0.02, 0.02}, Case{1, 19.0, 0.019}}) {
    CQzEttRebar bar;
    CQzGeoCurve piece = Line(CVector(0, 0, 0), CVector(1, 0, 0));
    bar.AddEdge(piece, 0);
    bar.m_nUnit = c.unit;
    bar.m_dDia = c.dia;
    CVector nearest;
    EXPECT_EQ(bar.GetPickPoint(CVector(0.5, 0.9 * c.modelDia, 5), CVector(0, 0, -1), nearest), TRUE) << c.dia;
    EXPECT_NEAR(nearest.x, 0.5, 1e-12);
    EXPECT_NEAR(nearest.y, 0.0, 1e-12);
    EXPECT_EQ(bar.GetPickPoint(CVector(0.5, 1.1 * c.modelDia, 5), CVector(0, 0, -1), nearest), FALSE) << c.dia;
    // The piece's line is unbounded: beyond its end counts too.
    EXPECT_EQ(bar.GetPickPoint(CVector(3, 0, 5), CVector(0, 0, -1), nearest), TRUE);
    EXPECT_NEAR(nearest.x, 3, 1e-12);
    // A pick line parallel to the piece: the distance between the lines,
    // the foot of the pick point on the piece's line.
    EXPECT_EQ(bar.GetPickPoint(CVector(7, 0, 0.5 * c.modelDia), CVector(-1, 0, 0), nearest), TRUE);
    EXPECT_TRUE(nearest == CVector(7, 0, 0));
    EXPECT_EQ(bar.GetPickPoint(CVector(7, 0, 1.5 * c.modelDia), CVector(-1, 0, 0), nearest), FALSE);
  }
  // Zero-length pieces and a zero pick direction give no line.
  CQzEttRebar dot;
  CQzGeoCurve point = Line(CVector(1, 1, 1), CVector(1, 1, 1));
  dot.AddEdge(point, 0);
  CVector nearest;
  EXPECT_EQ(dot.GetPickPoint(CVector(1, 1, 2), CVector(0, 0, -1), nearest), FALSE);
  EXPECT_EQ(CQzEttRebar().GetPickPoint(CVector(), CVector(), nearest), FALSE);
}

// ---------------------------------------------------------------------------
// Records

const CVector kArcStt(1, 0, 0), kArcEnd(2, 1, 0), kArcCen(1, 1, 0), kNormal(0, 0, 1);

// The bar record of a schema, after the entity base part, items as the
// record's table lays them out.
RecordBytes BarRecord(int schema, int index = 7) {
  RecordBytes r;
  qztest::EntityBase(r, ENT_REBAR, index, 0x11110007u);
  r.Put(schema).Put(index);        // schema, the index again
  r.Put(3).Put(1).Put(25.0);       // group index, unit, diameter
  if (schema >= 2) r.Put(4000.0).Put(1.05);
  if (schema >= 3) r.Text("B12");
  if (schema >= 4) r.Put(3);
  if (schema >= 5) r.Put(44);
  r.Put(2);  // first run
  qztest::CurveRecord(r, 0, CVector(0, 0, 0), kArcStt, CVector(), kNormal);
  qztest::CurveRecord(r, 1, kArcStt, kArcEnd, kArcCen, kNormal);
  if (schema >= 1) {
    r.Put(1).Put(1);  // the second run in use, one piece
    qztest::CurveRecord(r, 0, CVector(0, 0, 1), CVector(0, 5, 1), CVector(), kNormal);
  }
  return r;
}

void ExpectBar(const CQzEttRebar& bar, int schema) {
  EXPECT_EQ(bar.m_nIndex, 7);
  EXPECT_EQ(bar.m_nHandle, 0x11110007u);
  EXPECT_TRUE(bar.m_vDrawColor == CVector(0.25, 0.5, 0.75));
  EXPECT_EQ(bar.m_nGroupIndex, 3);
  EXPECT_EQ(bar.m_nUnit, 1);
  EXPECT_EQ(bar.m_dDia, 25.0);
  EXPECT_EQ(bar.m_dFy, schema >= 2 ? 4000.0 : 3000.0);
  EXPECT_EQ(bar.m_dRateAdd, schema >= 2 ? 1.05 : 1.03);
  EXPECT_EQ(bar.m_strName, schema >= 3 ? "B12" : "");
  EXPECT_EQ(bar.m_nRebarType, schema >= 4 ? 3 : 1);
  EXPECT_EQ(bar.m_nDetailNumber, schema >= 5 ? 44 : -1);
  ASSERT_EQ(bar.m_arrCurve.GetSize(), 2);
  EXPECT_EQ(bar.m_arrCurve.GetPtr(1)->m_nType, 1);
  EXPECT_TRUE(bar.m_arrCurve.GetPtr(1)->m_vCen == kArcCen);
}

TEST(QzEttRebarRecord, EverySchemaReadsWritesAndReadsBack) {
  for (int schema = 0; schema <= 5; ++schema) {
    SCOPED_TRACE(schema);
    CQzEttRebar bar;
    if (schema == 0) {
      // Schema 0 ends after the first run: the second stays as it was.
      CQzGeoCurve kept = Line(CVector(9, 9, 9), CVector(9, 9, 8));
      bar.AddEdge2(kept, 0);
      bar.m_bUseCurve2 = TRUE;
    }
    ASSERT_EQ(qztest::LoadBytes(bar, BarRecord(schema).b), 0u);
    ExpectBar(bar, schema);
    EXPECT_EQ(bar.m_bUseCurve2, 1);
    ASSERT_EQ(bar.m_arrCurve2.GetSize(), 1);
    EXPECT_TRUE(bar.m_arrCurve2.GetPtr(0)->m_vEnd == (schema == 0 ? CVector(9, 9, 8) : CVector(0, 5, 1)));

    const qztest::Bytes written = qztest::StoreBytes(bar);
    if (schema == 5) {
      EXPECT_EQ(written, BarRecord(5).b) << "written as laid out";
    }
    CQzEttRebar again;
    ASSERT_EQ(qztest::LoadBytes(again, written), 0u);
    ExpectBar(again, schema);
    EXPECT_EQ(qztest::StoreBytes(again), written);
  }
}

TEST(QzEttRebarRecord, TheIndexAfterTheSchemaAndANewerSchema) {
  // The index written again after the schema is the one kept.
  RecordBytes baseOnly;
  qztest::EntityBase(baseOnly, ENT_REBAR, 7, 0x11110007u);
  const size_t base = baseOnly.b.size();
  RecordBytes r = BarRecord(5);
  const int second = 9;
  std::memcpy(r.b.data() + base + 4, &second, sizeof second);
  CQzEttRebar bar;
  ASSERT_EQ(qztest::LoadBytes(bar, r.b), 0u);
  EXPECT_EQ(bar.m_nIndex, second);

  // A later schema is read as 5.
  RecordBytes later = BarRecord(5);
  later.b[base] = 6;
  CQzEttRebar newer;
  ASSERT_EQ(qztest::LoadBytes(newer, later.b), 0u);
  ExpectBar(newer, 5);
}

TEST(QzEttRebarRecord, DamagedRecordsThrow) {
  // A curve count larger than the data: thrown before any piece is made.
  RecordBytes huge;
  qztest::EntityBase(huge, ENT_REBAR, 7, 0x11110007u);
  huge.Put(5).Put(7).Put(3).Put(0).Put(0.02).Put(3000.0).Put(1.03).Text("").Put(1).Put(-1);
  huge.Put(1000000000);
  CQzEttRebar bar;
  auto e = qztest::CatchException<CArchiveException>([&] { qztest::LoadBytes(bar, huge.b); });
  ASSERT_TRUE(e);
  EXPECT_EQ(bar.m_arrCurve.GetSize(), 0);

  // A record cut short.
  RecordBytes cut = BarRecord(5);
  cut.b.resize(cut.b.size() - 20);
  EXPECT_TRUE(qztest::CatchException<CArchiveException>([&] { qztest::LoadBytes(bar, cut.b); }));
}

TEST(QzEttRebar, AddedBarsTakeTheModelsDrawType) {
  CQzEttManage m(0, 0);
  EXPECT_EQ(m.GetRebarDrawType(), 1) << "a new model's";
  m.m_nSettings12[14] = 3;
  auto* bar = new CQzEttRebar(&m);
  bar->m_nRebarType = 0;
  m.AddEtt(bar, 0, 0);
  EXPECT_EQ(bar->m_nRebarType, 3);
  // Another kind is left alone.
  auto* other = new qztest::TestEntity(&m);
  m.AddEtt(other, 0, 0);
  EXPECT_EQ(m.GetCount(ENT_REBAR), 1);
}

}  // namespace
