// The tubular base plate on pipe columns: the schedule values, the bolt
// circle, guarded counts, the round plate, anchors and radial stiffeners
// checked with Open CASCADE and by their model points, and the record.
#include <gtest/gtest.h>

#include <cmath>

#include "BasePlateFixture.h"
#include "components/base/QzEttCompTubularBasePlate.h"
#include "frame/component/QzEttBolts.h"
#include "frame/plate/QzEttPlate.h"
#include "frame/plate/QzHole.h"
#include "frame/plate/QzPieceObject.h"
#include "platform/afx/Archive.h"
#include "support/ArchiveBytes.h"
#include "support/CatchException.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

class TubularBasePlateTest : public qztest::BasePlateTest {
 protected:
  CQzEttElement* Pipe(double diameter = 0.3) {
    return Member("P-300", SECTION_PP, diameter, 0.006, 0, 0, CVector(1, 2, 0), CVector(1, 2, 4));
  }
  CQzEttCompTubularBasePlate* Place(CQzEttElement* column) {
    auto* plate = new CQzEttCompTubularBasePlate(model.get());
    model->AddEtt(plate, 1, 1);
    plate->SetEntityOfReference(column, 0);
    plate->m_nTypeConnectDB = DB_TUB_BASEPLATE;
    plate->SetDataDefault();
    plate->ComposeComponent();
    return plate;
  }
};

using qztest::Volume;

double Degrees(const CDPoint& p) { return std::atan2(p.y, p.x) * 180.0 / kPi; }

TEST(TubularBasePlateText, ThicknessByHeight) {
  struct Case {
    const char* text;
    double thickness, height;
  };
  const Case cases[] = {
      {"12X150 // note", 0.012, 0.15}, {"12X150", 0.012, 0.15}, {"12", 0.012, 0}, {"", 0, 0}, {"// only", 0, 0},
  };
  for (const Case& c : cases) {
    double t = -1, h = -1;
    qz::ParseThicknessByHeight(CString(c.text), t, h);
    EXPECT_DOUBLE_EQ(t, c.thickness) << c.text;
    EXPECT_DOUBLE_EQ(h, c.height) << c.text;
  }
}

// QTY 6 on a plate of 500 around a pipe of 300: six points on the radius
// 0.2 at half a pitch, then clockwise.
TEST_F(TubularBasePlateTest, BoltCircleFromTheSchedule) {
  MakeTubularSchedule({{"P-300", "500", "20", "6", "24", "12X150 // note"}});
  auto* plate = new CQzEttCompTubularBasePlate(model.get());
  model->AddEtt(plate, 1, 1);
  plate->SetEntityOfReference(Pipe(), 0);
  plate->SetDataDefault();
  EXPECT_DOUBLE_EQ(plate->m_dDiaBasePlate, 0.5);
  EXPECT_DOUBLE_EQ(plate->m_dThickBasePlate, 0.02);
  EXPECT_DOUBLE_EQ(plate->m_dDiaBolt, 0.024);
  EXPECT_DOUBLE_EQ(plate->m_dThickStiff, 0.012);
  EXPECT_DOUBLE_EQ(plate->m_dHeightStiff, 0.15);
  EXPECT_EQ(plate->m_nCountBoltRow, 6);
  EXPECT_EQ(plate->m_nCountStiff, 4) << "QTY counts the bolts only";
  ASSERT_EQ(plate->m_arrBoltArrangeX.GetSize(), 6);
  const double angles[] = {30, -30, -90, -150, -210, -270};
  for (int i = 0; i < 6; ++i) {
    const CDPoint p = plate->m_arrBoltArrangeX.GetAt(i);
    EXPECT_NEAR(std::hypot(p.x, p.y), 0.2, 1e-12) << i;
    EXPECT_NEAR(std::remainder(Degrees(p) - angles[i], 360.0), 0.0, 1e-9) << i;
  }
}

// Counts from outside: none or an absurd number of bolts lays out no point,
// a damaged stiffener count builds no stiffener; nothing fails.
TEST_F(TubularBasePlateTest, CountsOutsideTheirRangeBuildNothing) {
  for (const char* qty : {"0", "100000", "-3"}) {
    SCOPED_TRACE(qty);
    model = std::make_unique<CQzEttManage>(0, 0);
    MakeTubularSchedule({{"P-300", "500", "20", qty, "24", ""}});
    CQzEttCompTubularBasePlate* plate = Place(Pipe());
    EXPECT_EQ(plate->m_nCountBoltRow, std::atol(qty)) << "the value read is kept";
    EXPECT_EQ(plate->m_arrBoltArrangeX.GetSize(), 0);
    EXPECT_EQ(Children<CQzEttPlate>(*plate, "Tubular BasePlate").size(), 1u);
  }
  model = std::make_unique<CQzEttManage>(0, 0);
  CQzEttCompTubularBasePlate* plate = Place(Pipe());
  plate->m_nCountStiff = 1000000;
  plate->DeleteChildEtts(1);
  plate->ComposeComponent();
  EXPECT_TRUE(Children<CQzEttPlate>(*plate, "TubularBasePlate_Stiffner").empty());
  EXPECT_EQ(Children<CQzEttPlate>(*plate, "Tubular BasePlate").size(), 1u);
}

// A column of another section builds nothing and closes its group.
TEST_F(TubularBasePlateTest, NonPipeColumnBuildsNothing) {
  CQzEttElement* column = HColumn(CVector(0, 0, 0), CVector(0, 0, 4));
  const LONG nest = model->m_nHistoryNest;
  CQzEttCompTubularBasePlate* plate = Place(column);
  EXPECT_TRUE(Children<CQzEntityObj>(*plate, nullptr).empty());
  EXPECT_EQ(model->m_nHistoryNest, nest);
  EXPECT_EQ(column->GetLengthCutback(TRUE), 0.0);
}

// The defaults without a schedule row and the schedule's sample: the plate
// hangs from the working point by its thickness, its volume is the 32-gon's
// area times the thickness, the anchors stand on the bolt circle, the
// stiffeners sit radially on the plate at the pipe face.
TEST_F(TubularBasePlateTest, PlateAnchorsAndStiffeners) {
  MakeTubularSchedule({{"P-300", "500", "20", "8", "20", "12X150"}});
  model->m_nPlateSetting = 1;
  CQzEttElement* column = Pipe();
  CQzEttCompTubularBasePlate* tub = Place(column);
  EXPECT_NEAR(column->GetLengthCutback(TRUE), 0.02, 1e-15);
  const CVector wp = tub->GetWorkingPoint();
  EXPECT_NEAR((wp - CVector(1, 2, 0.02)).GetLength(), 0.0, 1e-9) << "the cut end";
  EXPECT_NEAR(column->GetPosStt(TRUE, TRUE).z, wp.z, 1e-9);

  auto plates = Children<CQzEttPlate>(*tub, "Tubular BasePlate");
  ASSERT_EQ(plates.size(), 1u);
  CQzEttPlate& plate = *plates[0];
  const double r = 0.25 * std::cos(0.0);
  const double area = 0.5 * 32 * r * r * std::sin(2 * kPi / 32);
  EXPECT_NEAR(Volume(plate), area * 0.02, 1e-12);
  double low = 1e300, high = -1e300;
  for (const CVectorArray* face : {&plate.GetTopArray(), &plate.GetBottomArray()}) {
    for (INT_PTR i = 0; i < face->GetSize(); ++i) {
      low = std::fmin(low, face->GetAt(i).z);
      high = std::fmax(high, face->GetAt(i).z);
    }
  }
  EXPECT_NEAR(high, wp.z, 1e-12);
  EXPECT_NEAR(low, wp.z - 0.02, 1e-12);

  auto bolts = Children<CQzEttBolts>(*tub, "");
  ASSERT_EQ(bolts.size(), 1u) << "the anchor group has no mark";
  const CQzEttBolts& anchors = *bolts[0];
  EXPECT_EQ(anchors.m_bAnchor, 1);
  EXPECT_EQ(anchors.m_dLengthBolt, 0.4);
  EXPECT_EQ(anchors.m_dLengthNut, 0.02);
  ASSERT_EQ(anchors.m_arrPosBolt.GetSize(), 8);
  ASSERT_EQ(plate.m_arrPlateHole.GetSize(), 8);
  for (INT_PTR i = 0; i < 8; ++i) {
    const CVector p = anchors.m_arrPosBolt.GetAt(i) - wp;
    EXPECT_NEAR(std::hypot(p.x, p.y), (0.3 + 0.1) / 2.0, 1e-12);
    EXPECT_NEAR(p.z, 0.0, 1e-12);
    const CQzHole& hole = plate.m_arrPlateHole.GetAt(i);
    EXPECT_NEAR(hole.m_dRadius, 0.01, 1e-15);
    EXPECT_NEAR(std::hypot(hole.m_vCenter.x - wp.x - p.x, hole.m_vCenter.y - wp.y - p.y), 0.0, 1e-12);
  }

  auto stiffeners = Children<CQzEttPlate>(*tub, "TubularBasePlate_Stiffner");
  ASSERT_EQ(stiffeners.size(), 4u);
  for (size_t i = 0; i < stiffeners.size(); ++i) {
    CQzEttPlate& s = *stiffeners[i];
    EXPECT_GT(Volume(s), 0.0);
    EXPECT_NEAR(s.m_dThickness, 0.012, 1e-15);
    // Radial at -90 (i + 1) degrees, from the pipe face outwards, on the plate.
    const double a = -90.0 * static_cast<double>(i + 1) * kPi / 180.0;
    const CVector u(std::cos(a), std::sin(a), 0);
    double inner = 1e300, outer = -1e300, bottom = 1e300;
    for (INT_PTR k = 0; k < s.GetBaseArray().GetSize(); ++k) {
      const CVector p = s.GetBaseArray().GetAt(k) - wp;
      EXPECT_NEAR(std::fabs(p.Dot(CVector(-u.y, u.x, 0))), 0.0, 1e-9) << "in the radial plane";
      inner = std::fmin(inner, p.Dot(u));
      outer = std::fmax(outer, p.Dot(u));
      bottom = std::fmin(bottom, p.z);
    }
    EXPECT_NEAR(outer, 0.25, 1e-9);
    EXPECT_GE(inner, 0.15 - 1e-9);
    EXPECT_NEAR(bottom, 0.0, 1e-9);
  }
  EXPECT_EQ(tub->m_stMTOInfo.m_sMark, CString(("TBPLT_" + std::to_string(tub->m_nIndex)).c_str()));
}

// Three stiffeners at -120, -240 and -360 degrees; an empty "txL" still
// builds the four defaults, of zero thickness.
TEST_F(TubularBasePlateTest, StiffenerCountAndEmptyText) {
  CQzEttCompTubularBasePlate* tub = Place(Pipe());
  auto defaults = Children<CQzEttPlate>(*tub, "TubularBasePlate_Stiffner");
  ASSERT_EQ(defaults.size(), 4u);
  for (CQzEttPlate* s : defaults) EXPECT_EQ(s->m_dThickness, 0.0);
  EXPECT_DOUBLE_EQ(tub->m_dDiaBasePlate, 0.7) << "section height + 0.4 without a row";

  for (int i = 1; i <= 3; ++i) {
    CQzPieceObject piece(nullptr, i, 0, 1);
    tub->m_nCountStiff = 3;
    tub->CreatePieceObjStiff3D(&piece);
    CVectorArray outline;
    piece.GetPiecePointArray()->GetVectorArray(outline, qz::kPieceOutline);
    ASSERT_GT(outline.GetSize(), 2);
    const CVector far = outline.GetAt(1) - tub->GetWorkingPoint();
    const double expected = -120.0 * i;
    EXPECT_NEAR(std::remainder(std::atan2(far.y, far.x) * 180.0 / kPi - expected, 360.0), 0.0, 1e-9) << i;
  }
}

// A plate axis out of the horizontal puts the corners inside the circle.
TEST_F(TubularBasePlateTest, TiltedAxisPutsCornersInside) {
  CQzEttCompTubularBasePlate tub;
  tub.m_dDiaBasePlate = 0.5;
  tub.m_vDirMember = CVector(1, 0, 1).Unit();
  CQzPieceObject piece;
  tub.CreatePieceObjPlate2D(&piece, 0);
  CVectorArray corners;
  piece.GetPiecePointArray()->GetVectorArray(corners, qz::kPieceOutline);
  ASSERT_EQ(corners.GetSize(), 32);
  for (INT_PTR i = 0; i < corners.GetSize(); ++i) EXPECT_LT(corners.GetAt(i).GetLength(), 0.25 - 1e-6) << i;
}

// The record: schema 1 whatever number it holds; the spare points' count is
// checked before anything is allocated.
TEST(TubularBasePlateRecord, ReadsInOrderAndChecksTheCount) {
  CQzEttCompTubularBasePlate source;
  source.m_arrPointSpare.Add(CDPoint(0.1, 0.2));
  source.m_dHeightStiff = 0.15;
  source.m_dThickStiff = 0.012;
  source.m_nCountStiff = 5;
  source.m_dDiaBasePlate = 0.5;
  source.m_dThickBasePlate = 0.02;
  auto record = [&](int schema, int count) {
    return qztest::StoreWith([&](CArchive& ar) {
      source.CQzEttCompConnect::Serialize(ar);
      ar << schema << count;
      for (int i = 0; i < count && i < 1; ++i) ar << 0.1 << 0.2;
      ar << source.m_dHeightStiff << source.m_dHeightStiffEdge << source.m_dWidthStiffTop << source.m_dThickStiff
         << source.m_nCountStiff << source.m_dDiaBasePlate << source.m_dThickBasePlate;
    });
  };
  for (int schema : {1, 0, 7}) {
    SCOPED_TRACE(schema);
    CQzEttCompTubularBasePlate back;
    ASSERT_EQ(qztest::LoadBytes(back, record(schema, 1)), 0u);
    ASSERT_EQ(back.m_arrPointSpare.GetSize(), 1);
    EXPECT_EQ(back.m_arrPointSpare.GetAt(0).y, 0.2);
    EXPECT_EQ(back.m_nCountStiff, 5);
    EXPECT_EQ(back.m_dThickBasePlate, 0.02);
    EXPECT_EQ(qztest::StoreBytes(back), qztest::StoreBytes(source));
  }
  CQzEttCompTubularBasePlate damaged;
  EXPECT_NE(qztest::CatchException<CArchiveException>([&] { qztest::LoadBytes(damaged, record(1, 0x7FFFFFF0)); }),
            nullptr);
  EXPECT_EQ(damaged.m_arrPointSpare.GetSize(), 0);
}

}  // namespace
