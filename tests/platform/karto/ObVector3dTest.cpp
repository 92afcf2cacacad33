// The drawing library's outline objects: the solids made from two outlines
// and the distances between them.
#include "platform/karto/solid/ObVector3d.h"

#include <gtest/gtest.h>

#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <TopoDS_Shape.hxx>

#include <cmath>
#include <limits>
#include <memory>

namespace {

// An axis-aligned box as a plate's two outlines: the top at z1, the bottom
// at z0.
std::unique_ptr<CObVector3d> Box(CVector lo, CVector hi) {
  // Corner i of the first outline lies straight above corner i of the second, and both run the
  // same way round. The solid is built from such pairs.
  auto o = std::make_unique<CObVector3d>(nullptr);
  const double xs[4] = {lo.x, hi.x, hi.x, lo.x};
  const double ys[4] = {lo.y, lo.y, hi.y, hi.y};
  for (int i = 0; i < 4; ++i) {
    o->m_arrPoint1.Add(CVector(xs[i], ys[i], hi.z));
    o->m_arrPoint2.Add(CVector(xs[i], ys[i], lo.z));
  }
  return o;
}

TEST(ObVector3d, BoxOutlinesMakeAValidSolidOfTheBoxVolume) {
  struct Case {
    CVector lo, hi;
    bool closingCopy;
  } cases[] = {{{0, 0, 0}, {1, 2, 3}, false}, {{-1, 5, 2}, {0.5, 5.2, 2.01}, true}};
  for (const Case& c : cases) {
    auto box = Box(c.lo, c.hi);
    // The second box repeats its first corner at the end of both outlines, as a closed polygon
    // may. That must not count as another corner. Its volume is 1.5 x 0.2 x 0.01 = 0.003.
    if (c.closingCopy) {
      box->m_arrPoint1.Add(box->m_arrPoint1.GetAt(0));
      box->m_arrPoint2.Add(box->m_arrPoint2.GetAt(0));
    }
    const TopoDS_Shape* solid = box->GetSolid();
    ASSERT_NE(solid, nullptr);
    EXPECT_TRUE(BRepCheck_Analyzer(*solid).IsValid());
    GProp_GProps props;
    BRepGProp::VolumeProperties(*solid, props);
    const CVector d = c.hi - c.lo;
    // The absolute value is taken because the sign of the mass depends on which way the faces
    // point.
    EXPECT_NEAR(std::fabs(props.Mass()), d.x * d.y * d.z, 1e-9);
    // The same pointer comes back, so the outlines are completed before the first GetSolid.
    EXPECT_EQ(box->GetSolid(), solid) << "made once";
  }
}

// Each box is measured against the unit box. Plates overlap when their distance is at most the
// tolerance: 0.005 passes at 0.01 and fails at 0.004, and touching faces pass at 0.
TEST(ObVector3d, DistancesBetweenSolids) {
  struct Case {
    const char* what;
    CVector lo, hi;
    double tolerance;
    double distance;
    long overlap;
  } cases[] = {
      {"0.5 apart", {1.5, 0, 0}, {2.5, 1, 1}, 0.0, 0.5, 0},
      {"touching faces, tolerance 0", {1, 0, 0}, {2, 1, 1}, 0.0, 0.0, 1},
      {"crossing", {0.5, 0.5, 0.5}, {1.5, 1.5, 1.5}, 0.0, 0.0, 1},
      {"inside the other", {0.25, 0.25, 0.25}, {0.75, 0.75, 0.75}, 0.0, 0.0, 1},
      {"0.005 apart, tolerance 0.01", {1.005, 0, 0}, {2, 1, 1}, 0.01, 0.005, 1},
      {"0.005 apart, tolerance 0.004", {1.005, 0, 0}, {2, 1, 1}, 0.004, 0.005, 0},
  };
  for (const Case& c : cases) {
    auto a = Box({0, 0, 0}, {1, 1, 1});
    auto b = Box(c.lo, c.hi);
    EXPECT_NEAR(a->GetDisPlate(b.get(), 0), c.distance, 1e-9) << c.what;
    EXPECT_NEAR(b->GetDisPlate(a.get(), 0), c.distance, 1e-9) << c.what << ", the other way";
    // Contact must give exactly 0: a residue within 1e-9 would pass the check above, yet exceed a
    // tolerance of 0.
    if (c.distance == 0.0) {
      EXPECT_EQ(a->GetDisPlate(b.get(), 0), 0.0) << c.what;
    }
    // Only zero or non-zero is compared, not the particular value returned.
    EXPECT_EQ(a->IsOverlapPlate(b.get(), c.tolerance) != 0, c.overlap != 0) << c.what;
  }
}

TEST(ObVector3d, OutlinesWithoutAVolumeMeetNothing) {
  auto box = Box({0, 0, 0}, {1, 1, 1});
  auto flat = Box({0, 0, 0.5}, {1, 1, 0.5});  // zero thickness, inside the box
  // Two corners per outline enclose no area, so no solid can be made.
  auto two = std::make_unique<CObVector3d>(nullptr);
  two->m_arrPoint1.Add(CVector(0, 0, 1));
  two->m_arrPoint1.Add(CVector(1, 0, 1));
  two->m_arrPoint2.Add(CVector(0, 0, 0));
  two->m_arrPoint2.Add(CVector(1, 0, 0));
  auto empty = std::make_unique<CObVector3d>(nullptr);
  for (CObVector3d* o : {flat.get(), two.get(), empty.get()}) {
    EXPECT_EQ(o->GetSolid(), nullptr);
    // The largest double stands for no distance, so a comparison with a tolerance comes out as not
    // overlapping.
    EXPECT_EQ(box->GetDisPlate(o, 0), std::numeric_limits<double>::max());
    // The flat plate lies inside the box, so it would overlap at tolerance 1.0 if it were measured
    // at all.
    EXPECT_EQ(box->IsOverlapPlate(o, 1.0), 0);
    EXPECT_EQ(o->IsOverlapPlate(box.get(), 1.0), 0);
  }
  EXPECT_EQ(box->IsOverlapPlate(nullptr, 1.0), 0);
}

TEST(ObVector3d, DrawObjectSettings) {
  // Declared before o, so the parent is destroyed after the object that points to it.
  CObVector3d parent(nullptr);
  CObVector3d o(&parent);
  o.SetsLayer("steel");
  o.SetLucid(0);
  o.SetValue(2);
  EXPECT_EQ(o.GetParent(), &parent);
  EXPECT_EQ(o.GetsLayer(), "steel");
  EXPECT_EQ(o.GetLucid(), 0);
  EXPECT_EQ(o.GetValue(), 2);
  // Destroying the object through CDrawObject needs a virtual destructor there.
  std::unique_ptr<CDrawObject> base = std::make_unique<CObVector3d>(nullptr);  // deleted through the base
}

}  // namespace
