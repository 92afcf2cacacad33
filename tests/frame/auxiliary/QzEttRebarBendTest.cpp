// The torus bends of the bar's solid style, checked by their properties:
// validity, volume, and the placement of their end faces against the legs
// cut back by the bend.
#include <BRepAdaptor_Surface.hxx>
#include <BRepAlgoAPI_Common.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "frame/auxiliary/QzEttRebar.h"
#include "frame/member/QzEttSolid.h"
#include "frame/plate/QzEttFace.h"

namespace {

double Volume(const TopoDS_Shape& s) {
  GProp_GProps props;
  BRepGProp::VolumeProperties(s, props);
  return props.Mass();
}

struct Disc {
  CVector centre;
  CVector normal;
};

// The planar faces of a shape: centre of area and unit normal.
std::vector<Disc> PlanarFaces(const TopoDS_Shape& s) {
  std::vector<Disc> out;
  for (TopExp_Explorer e(s, TopAbs_FACE); e.More(); e.Next()) {
    const TopoDS_Face& face = TopoDS::Face(e.Current());
    const BRepAdaptor_Surface surface(face);
    if (surface.GetType() != GeomAbs_Plane) continue;
    GProp_GProps props;
    BRepGProp::SurfaceProperties(face, props);
    const gp_Pnt c = props.CentreOfMass();
    const gp_Dir n = surface.Plane().Axis().Direction();
    out.push_back({CVector(c.X(), c.Y(), c.Z()), CVector(n.X(), n.Y(), n.Z())});
  }
  return out;
}

// The planar face of the shape whose centre lies at p, or null.
const Disc* DiscAt(const std::vector<Disc>& discs, const CVector& p) {
  for (const Disc& d : discs) {
    if ((d.centre - p).GetLength() < 1e-9) return &d;
  }
  return nullptr;
}

bool Parallel(const CVector& a, const CVector& b) { return a.Unit().Cross(b.Unit()).GetLength() < 1e-9; }

// A leg cylinder of radius r from a to b.
TopoDS_Shape Leg(CVector a, CVector b, double r) {
  CVector along = b - a;
  return CQzEttSolid::GetTopoDS_Shape_Extrude(CQzEttFace::GetTopoDS_Face_Circle(a, along.Unit(), r), along);
}

TEST(QzEttRebarBend, AnglesCutsVolumesAndPlacement) {
  const double r = 0.01;
  struct Case {
    const char* what;
    CVector joint;
    CVector u;  // towards p1
    CVector v;  // towards p3
    double degrees;
  };
  const double c120 = std::cos(120.0 * M_PI / 180.0), s120 = std::sin(120.0 * M_PI / 180.0);
  const Case cases[] = {
      {"right angle in plan", CVector(0, 0, 0), CVector(1, 0, 0), CVector(0, 1, 0), 90},
      {"right angle, tilted", CVector(1, 2, 3), CVector(1, 1, 0).Unit(), CVector(0, 0, 1), 90},
      {"120 degrees", CVector(5, -1, 2), CVector(0, 1, 0), CVector(0, c120, s120), 120},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CVector p1 = c.joint + c.u * 1.0;
    const CVector p3 = c.joint + c.v * 0.5;
    const double theta = c.degrees * M_PI / 180.0;
    EXPECT_NEAR(CQzEttRebar::GetRadAngle3P(p1, c.joint, p3), theta, 1e-12);

    double cut = -1.0;
    const TopoDS_Shape bend = CQzEttRebar::GetPeaceBw3P(cut, p1, c.joint, p3, r);
    const double t = std::fabs(std::tan((M_PI - theta) / 2.0)) * r;
    EXPECT_NEAR(cut, t, 1e-15);
    if (c.degrees == 90) {
      EXPECT_NEAR(cut, r, 1e-15) << "t = r at the right angle";
    }
    ASSERT_FALSE(bend.IsNull());
    EXPECT_TRUE(BRepCheck_Analyzer(bend).IsValid());
    // The tube's area times the length of the centre line.
    const double volume = M_PI * r * r * r * (M_PI - theta);
    EXPECT_NEAR(Volume(bend), volume, volume * 1e-6);
    if (c.degrees == 90) {
      EXPECT_NEAR(Volume(bend), 4.93480220054e-06, 1e-16);
    }

    // The end faces sit on the end discs of the legs cut back by t.
    const CVector onFirst = c.joint + c.u * t;
    const CVector onSecond = c.joint + c.v * t;
    const TopoDS_Shape leg1 = Leg(p1, onFirst, r);
    const TopoDS_Shape leg2 = Leg(onSecond, p3, r);
    const std::vector<Disc> bendEnds = PlanarFaces(bend);
    ASSERT_EQ(bendEnds.size(), 2u);
    for (const auto& [leg, at] : {std::make_pair(leg1, onFirst), std::make_pair(leg2, onSecond)}) {
      const std::vector<Disc> legEnds = PlanarFaces(leg);
      const Disc* legEnd = DiscAt(legEnds, at);
      const Disc* bendEnd = DiscAt(bendEnds, at);
      ASSERT_NE(legEnd, nullptr);
      ASSERT_NE(bendEnd, nullptr) << "concentric with the leg's end disc";
      EXPECT_TRUE(Parallel(bendEnd->normal, legEnd->normal)) << "coplanar with it";
      // Neither overlapping the leg nor leaving a gap beside it.
      EXPECT_LT(Volume(BRepAlgoAPI_Common(bend, leg).Shape()), volume * 1e-6);
    }
  }
}

TEST(QzEttRebarBend, StraightLegsFullTurnsAndZeroLegs) {
  double cut = 5.0;
  EXPECT_TRUE(CQzEttRebar::GetPeaceBw3P(cut, CVector(0, 0, 0), CVector(1, 0, 0), CVector(3, 0, 0), 0.01).IsNull());
  EXPECT_EQ(cut, 0.0) << "legs in line get no bend";
  EXPECT_EQ(CQzEttRebar::GetRadAngle3P(CVector(2, 0, 0), CVector(0, 0, 0), CVector(1, 0, 0)), 0.0);
  EXPECT_DOUBLE_EQ(CQzEttRebar::GetRadAngle3P(CVector(-2, 0, 0), CVector(0, 0, 0), CVector(1, 0, 0)), M_PI);

  CVector centre;
  double t = 0.0, sweep = 0.0;
  CQzEttRebar::Get_GCenter_CutLen(centre, t, sweep, CVector(1, 0, 0), CVector(0, 0, 0), CVector(0, 1, 0), 0.5);
  EXPECT_NEAR(t, 0.5, 1e-15);
  EXPECT_NEAR(sweep, M_PI / 2, 1e-15);
  EXPECT_NEAR((centre - CVector(0.5, 0.5, 0)).GetLength(), 0.0, 1e-12) << "on the bisector at √(r² + t²)";

  // A full torus for the angle (1, 0), a part for another.
  const double R = 2.0, rt = 0.5;
  EXPECT_NEAR(Volume(CQzEttRebar::CreateTorus(CVector(1, 1, 1), CVector(0, 1, 0), R, rt, CDPoint(1, 0))),
              2 * M_PI * M_PI * R * rt * rt, 1e-9);
  EXPECT_NEAR(Volume(CQzEttRebar::CreateTorus(CVector(), CVector(0, 0, 1), R, rt, CDPoint(0, 1))),
              M_PI * rt * rt * R * M_PI / 2, 1e-9);

  // A leg of no length is an Open CASCADE construction error; the cut stays.
  cut = 7.0;
  EXPECT_THROW(CQzEttRebar::GetPeaceBw3P(cut, CVector(1, 0, 0), CVector(1, 0, 0), CVector(1, 1, 0), 0.01),
               Standard_Failure);
  EXPECT_EQ(cut, 7.0);
  EXPECT_THROW(CQzEttRebar::GetRadAngle3P(CVector(), CVector(), CVector(1, 0, 0)), Standard_Failure);
  // Legs folded back onto each other have no bend plane.
  EXPECT_THROW(CQzEttRebar::GetPeaceBw3P(cut, CVector(1, 0, 0), CVector(0, 0, 0), CVector(2, 0, 0), 0.01),
               Standard_Failure);
  EXPECT_EQ(cut, 7.0);
}

}  // namespace
