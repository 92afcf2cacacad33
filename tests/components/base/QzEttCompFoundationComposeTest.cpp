// The foundation composed at the foot of a real column: its children in
// order with their marks, solids, volumes and levels; the variants without
// piles or pedestals; and its DGN solids read back by our reader and GDAL.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "components/base/BasePlateFixture.h"
#include "components/base/QzEttCompFoundation.h"
#include "frame/auxiliary/QzEttText.h"
#include "frame/entity/Quaternion.h"
#include "frame/plate/QzEttPlate.h"
#include "platform/dgn/DgnFile.h"
#include "platform/dgn/DgnTestSupport.h"

namespace {

constexpr double kSqrt2 = 1.4142135623730951;

struct ZRange {
  double lo = 1e300, hi = -1e300;
};

// The lowest and highest z of both faces of a plate.
ZRange Levels(CQzEttPlate& p) {
  ZRange r;
  for (CVectorArray* face : {&p.GetTopArray(), &p.GetBottomArray()}) {
    for (INT_PTR i = 0; i < face->GetSize(); ++i) {
      r.lo = std::min(r.lo, face->GetAt(i).z);
      r.hi = std::max(r.hi, face->GetAt(i).z);
    }
  }
  return r;
}

// Area of a regular n-gon of circumradius r.
double PolygonArea(int n, double r) { return n / 2.0 * r * r * std::sin(2 * M_PI / n); }

void ExpectRelative(double got, double want, const char* what) {
  EXPECT_NEAR(got, want, 1e-9 * std::fabs(want)) << what;
}

class FoundationTest : public qztest::BasePlateTest {
 protected:
  // The foundation at the column's foot: the default 3 x 3 footing with
  // its 2 x 2 square piles, three pedestals and the plan angle 30.
  CQzEttCompFoundation* Placed() {
    HColumn(CVector(4, 2, 0), CVector(4, 2, 4));
    auto* f = new CQzEttCompFoundation(model.get());
    model->AddEtt(f, 1, 1);
    f->SetDataDefault();
    f->m_vBasePoint = CVector(4, 2, 0);
    f->m_dAngle = 30;
    AddPedestal(*f, CVector(-0.8, -0.8, 0), CDPoint(0.6, 0.6), CQzEttCompFoundation::PEDESTAL_RECTANGLE, 1.0, 30);
    AddPedestal(*f, CVector(0.8, 0.8, 0), CDPoint(0.8, 0.4), CQzEttCompFoundation::PEDESTAL_CIRCLE, 1.2, 0);
    AddPedestal(*f, CVector(0.8, -0.8, 0), CDPoint(0.5, 0.5), CQzEttCompFoundation::PEDESTAL_OCTAGON, 0.9, 0);
    return f;
  }
  static void AddPedestal(CQzEttCompFoundation& f, const CVector& pos, const CDPoint& size, int shape, double height,
                          double angle) {
    f.m_arrPosPedestal.Add(pos);
    f.m_arrSizePedestal.Add(size);
    f.m_arrTypePedestal.Add(new int32_t(shape));
    f.m_arrHeightPedestal.Add(new double(height));
    f.m_arrAnglePedestal.Add(new double(angle));
  }
  std::vector<std::string> Marks(const CQzEttCompFoundation& f) const {
    std::vector<std::string> marks;
    for (CQzEntityObj* e : Children<CQzEntityObj>(f, nullptr)) {
      marks.push_back(e->is(ENT_TEXT) ? std::string("text") : std::string(e->GetEntityMark().GetString()));
    }
    return marks;
  }
};

TEST_F(FoundationTest, ComposedChildrenTheirSolidsAndLevels) {
  CQzEttCompFoundation* f = Placed();
  f->ComposeComponent(1);
  const std::vector<std::string> order = {"Pedetal", "Pedestal Grout", "Pedetal", "Pedetal", "Pedestal Grout",
                                          "Footing", "Pile",           "Pile",    "Pile",    "Pile",
                                          "text"};
  EXPECT_EQ(Marks(*f), order);
  const double g = f->m_dThickGrout;
  const double zt = -0.8;
  const double zp = zt - 0.8;
  const std::vector<CQzEttPlate*> pedestals = Children<CQzEttPlate>(*f, "Pedetal");
  const std::vector<CQzEttPlate*> grouts = Children<CQzEttPlate>(*f, "Pedestal Grout");
  const std::vector<CQzEttPlate*> piles = Children<CQzEttPlate>(*f, "Pile");
  ASSERT_EQ(pedestals.size(), 3u);
  ASSERT_EQ(grouts.size(), 2u);
  ASSERT_EQ(piles.size(), 4u);
  CQzEttPlate* footing = Children<CQzEttPlate>(*f, "Footing").at(0);
  for (CQzEttPlate* p : Children<CQzEttPlate>(*f, nullptr)) {
    if (p == nullptr) continue;  // the label
    EXPECT_EQ(p->m_nMaterial, CQzEttPlate::MATERIAL_CONCRETE) << p->GetEntityMark();
    EXPECT_EQ(p->m_nZrtCode, 5);
    EXPECT_EQ(p->m_nParent, f->m_nHandle);
  }

  // Volumes: holes are not cut from a plate's solid.
  ExpectRelative(qztest::Volume(*footing), 3 * 3 * 0.8, "footing");
  ExpectRelative(qztest::Volume(*pedestals[0]), 0.36 * (1.0 - g), "rectangular pedestal");
  ExpectRelative(qztest::Volume(*pedestals[1]), PolygonArea(25, 0.4) * 1.2, "hollow circle");
  ExpectRelative(qztest::Volume(*pedestals[2]), 2 * (kSqrt2 - 1) * 0.25 * (0.9 - g), "octagon");
  for (CQzEttPlate* p : piles) ExpectRelative(qztest::Volume(*p), 0.09 * 0.5, "pile");
  ExpectRelative(qztest::Volume(*grouts[0]), 0.36 * g, "rectangle's grout");
  ExpectRelative(qztest::Volume(*grouts[1]), 2 * (kSqrt2 - 1) * 0.25 * g, "octagon's grout");

  // Levels.
  const struct {
    CQzEttPlate* plate;
    double lo, hi;
  } levels[] = {{pedestals[0], zt, zt + 1.0 - g}, {pedestals[1], zt, zt + 1.2}, {pedestals[2], zt, zt + 0.9 - g},
                {grouts[0], zt + 1.0 - g, zt + 1.0},  {grouts[1], zt + 0.9 - g, zt + 0.9}, {footing, zp, zt},
                {piles[0], zp - 0.5, zp}};
  for (const auto& l : levels) {
    const ZRange r = Levels(*l.plate);
    EXPECT_NEAR(r.lo, l.lo, 1e-12) << l.plate->GetEntityMark();
    EXPECT_NEAR(r.hi, l.hi, 1e-12) << l.plate->GetEntityMark();
  }
  // The grout's upper outline: each corner g·√2 inward along its turned
  // diagonal, g higher.
  CQzEttPlate& grout = *grouts[0];
  ASSERT_EQ(grout.GetTopArray().GetSize(), 4);
  const CDPoint t = CDPoint::FromDegree(30);
  const CVector inward = CVector(t.x - t.y, t.y + t.x, 0);  // (1, 1) turned by 30
  const CVector lifted = grout.GetBottomArray().GetAt(0) - grout.GetTopArray().GetAt(0);
  EXPECT_NEAR((lifted - (inward * (g * kSqrt2) + CVector(0, 0, g))).GetLength(), 0, 1e-12);
  // The hollow circle's ring at mid-height.
  ASSERT_EQ(pedestals[1]->m_arrPlateHole.GetSize(), 1);
  const CQzHole hole = pedestals[1]->m_arrPlateHole.GetAt(0);
  EXPECT_EQ(hole.m_nType, CQzHole::HOLE_OUTLINE);
  ASSERT_EQ(hole.m_arrVertex.GetSize(), 25);
  EXPECT_NEAR(hole.m_arrVertex.GetAt(24).x, 4 + 0.8 - 0.2, 1e-12);
  EXPECT_NEAR(hole.m_arrVertex.GetAt(24).z, zt + 0.6, 1e-12);
  // Square piles turned by 30 about their heads, at R' +- (1, 1) turned.
  const CVectorArray& pile = piles[0]->GetTopArray();
  ASSERT_EQ(pile.GetSize(), 4);
  const CVector side = pile.GetAt(1) - pile.GetAt(0);
  EXPECT_NEAR(side.x, -0.3 * t.y, 1e-12);
  EXPECT_NEAR(side.y, 0.3 * t.x, 1e-12);
  const CVector head = (pile.GetAt(0) + pile.GetAt(2)) * 0.5;
  EXPECT_NEAR(head.x, 4 + (-1 * t.x + 1 * t.y), 1e-12);
  EXPECT_NEAR(head.y, 2 + (-1 * t.y - 1 * t.x), 1e-12);
  // The label at the real base point.
  auto* label = Children<CQzEttText>(*f, nullptr).back();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetText(), "FND");
  EXPECT_EQ(label->m_vPos, f->GetBasePointReal());
  EXPECT_EQ(label->m_nParent, f->m_nHandle);
  EXPECT_TRUE(label->m_bModify);
}

TEST_F(FoundationTest, NoPilesNoPedestalsAndSkippedPedestals) {
  CQzEttCompFoundation* f = Placed();
  f->m_bExistPile = 0;
  f->ComposeComponent(1);
  EXPECT_TRUE(Children<CQzEttPlate>(*f, "Pile").empty());
  EXPECT_EQ(f->GetEntityCount(), 7);

  // The second composition replaces the children.
  const std::vector<CQzEntityObj*> first = Children<CQzEntityObj>(*f, nullptr);
  f->m_arrPosPedestal.RemoveAll();
  f->ComposeComponent(1);
  EXPECT_EQ(Marks(*f), (std::vector<std::string>{"Footing", "text"}));
  for (CQzEntityObj* e : first) EXPECT_EQ(model->GetEtt(e->m_nHandle), nullptr) << "the old children are gone";

  // A pedestal of size (0, 0) is skipped; the next keeps its own entries.
  f->m_arrPosPedestal.Add(CVector(-0.8, -0.8, 0));
  f->m_arrPosPedestal.Add(CVector(0.8, 0.8, 0));
  f->m_arrSizePedestal.SetAt(0, CDPoint(0, 0));
  f->ComposeComponent(1);
  EXPECT_EQ(Marks(*f), (std::vector<std::string>{"Pedetal", "Footing", "text"}));
  const ZRange circle = Levels(*Children<CQzEttPlate>(*f, "Pedetal").at(0));
  EXPECT_NEAR(circle.hi, -0.8 + 1.2, 1e-12) << "the second pedestal: the circle of height 1.2";

  // A shape code of none of the three still gives both plates, empty.
  *static_cast<int32_t*>(f->m_arrTypePedestal[1]) = 5;
  f->ComposeComponent(1);
  EXPECT_EQ(Marks(*f), (std::vector<std::string>{"Pedetal", "Pedestal Grout", "Footing", "text"}));
  EXPECT_EQ(Children<CQzEttPlate>(*f, "Pedetal").at(0)->GetTopArray().GetSize(), 0);

  // Without a model nothing is built.
  CQzEttCompFoundation loose;
  loose.SetDataDefault();
  loose.ComposeComponent(1);
  EXPECT_EQ(loose.GetEntityCount(), 0);
}

// ---------------------------------------------------------------------------
// DGN

class FoundationDgnTest : public FoundationTest {
 protected:
  std::vector<dgn::IElement*> Written(CQzEttCompFoundation& f, const char* name) {
    dgn::IDgnFile file;
    f.CreateDGN(&file, 0, 3);
    CString error;
    EXPECT_TRUE(file.Save(Path(name), &error)) << error.GetString();
    m_read = dgn::IDgnFile::Open(Path(name), &error);
    std::vector<dgn::IElement*> solids;
    if (!m_read) {
      ADD_FAILURE() << error.GetString();
      return solids;
    }
    for (dgn::IElement* e : qztest::AllRecords(*m_read)) {
      if (e->GetParent() == nullptr && e->GetElementType() != dgn::kElementControlBlock) solids.push_back(e);
    }
    return solids;
  }
  // The extruded solid's two profiles in model units (its first two
  // components, the closing point dropped).
  static std::vector<std::vector<CVector>> Profiles(const dgn::IElement& solid) {
    std::vector<std::vector<CVector>> out;
    const dgn::IEntity* e = solid.AsEntity();
    for (UINT c = 0; c < 2 && e != nullptr && c < e->GetComponentCount(); ++c) {
      const dgn::IElement* shape = e->GetComponent(c);
      std::vector<CVector> points;
      for (UINT i = 0; i + 1 < shape->GetPointCount(); ++i) {
        const dgn::DPoint3 p = shape->GetPoint(i);
        const double f = shape->GetUnitDivisor();
        points.push_back(CVector(p.x / f, p.y / f, p.z / f));
      }
      out.push_back(points);
    }
    return out;
  }
  std::unique_ptr<dgn::IDgnFile> m_read;
};

TEST_F(FoundationDgnTest, TheDefaultFoundationWritesItsFootingAndFourPiles) {
  auto* f = new CQzEttCompFoundation(model.get());
  model->AddEtt(f, 0, 0);
  f->SetDataDefault();
  f->m_vBasePoint = CVector(4, 2, 0);
  f->m_dAngle = 30;  // not followed by the DGN piles
  const std::vector<dgn::IElement*> solids = Written(*f, "default.dgn");
  ASSERT_EQ(solids.size(), 5u);
  for (dgn::IElement* s : solids) {
    ASSERT_NE(s->AsSolid(), nullptr);
    EXPECT_EQ(s->GetLevel(), 3u);
  }
  const auto footing = Profiles(*solids[0]);
  ASSERT_EQ(footing.size(), 2u);
  ASSERT_EQ(footing[0].size(), 5u) << "the closed outline";
  EXPECT_NEAR((footing[0][0] - CVector(2.5, 0.5, -0.8)).GetLength(), 0, 1e-9);
  EXPECT_NEAR((footing[0][2] - CVector(5.5, 3.5, -0.8)).GetLength(), 0, 1e-9);
  EXPECT_NEAR((footing[1][0] - CVector(2.5, 0.5, -1.6)).GetLength(), 0, 1e-9) << "0.8 down";
  // The heads turned by the plan angle about R', the squares not.
  const CDPoint t = CDPoint::FromDegree(30);
  const CDPoint offsets[] = {CDPoint(-1, -1), CDPoint(1, -1), CDPoint(-1, 1), CDPoint(1, 1)};
  for (int i = 0; i < 4; ++i) {
    const CDPoint o = offsets[i];
    const CVector head(4 + o.x * t.x - o.y * t.y, 2 + o.x * t.y + o.y * t.x, -1.6);
    const auto pile = Profiles(*solids[1 + i]);
    ASSERT_EQ(pile.size(), 2u);
    ASSERT_EQ(pile[0].size(), 4u);
    EXPECT_NEAR((pile[0][0] - (head + CVector(-0.15, -0.15, 0))).GetLength(), 0, 1e-4) << "axis-parallel";
    EXPECT_NEAR((pile[0][2] - (head + CVector(0.15, 0.15, 0))).GetLength(), 0, 1e-4);
    EXPECT_NEAR((pile[1][0] - (head + CVector(-0.15, -0.15, -0.5))).GetLength(), 0, 1e-4) << "hanging from Zp";
  }

  // GDAL reads the five solids.
  const std::vector<qztest::DgnOgrFeature> features = qztest::OgrInfoFeatures(OsPath("default.dgn"));
  ASSERT_EQ(features.size(), 5u);
  for (const qztest::DgnOgrFeature& feature : features) {
    EXPECT_EQ(feature.type, 19);
    EXPECT_EQ(feature.level, 3);
  }
  // GDAL gives a solid as its rule lines (not its profiles): the footing's
  // one per outline point, from Zt down to Zp.
  EXPECT_EQ(features[0].kind, "MULTILINESTRING Z");
  ASSERT_EQ(features[0].parts.size(), 5u);
  for (const auto& line : features[0].parts) {
    ASSERT_EQ(line.size(), 2u);
    EXPECT_NEAR(line[0].z, -0.8, 1e-9);
    EXPECT_NEAR(line[1].z, -1.6, 1e-9);
  }
}

TEST_F(FoundationDgnTest, PedestalsOverTheirFullHeightAndCircularPiles) {
  CQzEttCompFoundation* f = Placed();
  const double g = f->m_dThickGrout;
  // Lists of different lengths: a fourth pedestal without a height writes
  // nothing.
  f->m_arrPosPedestal.Add(CVector());
  f->m_arrSizePedestal.Add(CDPoint(1, 1));
  f->m_arrTypePedestal.Add(new int32_t(1));
  f->m_nTypePile = 1;
  f->m_dSizePileX = 0.4;
  std::vector<dgn::IElement*> solids = Written(*f, "pedestals.dgn");
  ASSERT_EQ(solids.size(), 3u + 1u + 4u);
  // The circular pedestal: a 25-sided prism from Zt - g to Zt + H - g.
  const auto circle = Profiles(*solids[1]);
  ASSERT_EQ(circle.size(), 2u);
  ASSERT_EQ(circle[0].size(), 25u);
  EXPECT_NEAR(circle[0][0].z, -0.8 + 1.2 - g, 1e-9);
  EXPECT_NEAR(circle[1][0].z, -0.8 - g, 1e-9);
  EXPECT_NEAR(circle[0][24].x, 4.8 - 0.4, 1e-9);
  // The circular piles: a header and two circles of radius D/2.
  QUATERNION down;
  down.GenerateRotationFromDirectionVector(CVector(0, 0, -1));
  for (int i = 4; i < 8; ++i) {
    const dgn::IEntity* pile = solids[i]->AsEntity();
    ASSERT_NE(pile, nullptr);
    ASSERT_EQ(pile->GetComponentCount(), 2u);
    for (UINT c = 0; c < 2; ++c) {
      const dgn::IElement* e = pile->GetComponent(c);
      ASSERT_EQ(e->GetElementType(), dgn::kElementEllipse);
      dgn::GELA3 data;
      e->GetEllipseData(data);
      const double unit = e->GetUnitDivisor();
      EXPECT_NEAR(data.primaryRadius / unit, 0.2, 1e-12);
      EXPECT_NEAR(data.secondaryRadius / unit, 0.2, 1e-12);
      EXPECT_NEAR(data.origin[2] / unit, c == 0 ? -1.6 : -2.1, 1e-9);
      EXPECT_NEAR(data.quat[0], down.w, 1e-9);
      EXPECT_NEAR(data.quat[1], down.x, 1e-9);
    }
  }
  const std::vector<qztest::DgnOgrFeature> features = qztest::OgrInfoFeatures(OsPath("pedestals.dgn"));
  ASSERT_EQ(features.size(), solids.size());
  EXPECT_EQ(features[7].kind, "MULTILINESTRING Z");
  ASSERT_EQ(features[7].parts.size(), 2u) << "the pile's two circles";

  // Without piles: the pedestals and the footing only.
  f->m_bExistPile = 0;
  solids = Written(*f, "nopiles.dgn");
  EXPECT_EQ(solids.size(), 4u);
}

}  // namespace
