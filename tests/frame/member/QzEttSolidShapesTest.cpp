// The solid's static shape builders, checked by Open CASCADE's own
// properties: validity, volumes, centres of mass and bounding boxes.
#include <BRepBndLib.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <Bnd_Box.hxx>
#include <GProp_GProps.hxx>
#include <Standard_ConstructionError.hxx>
#include <Standard_Failure.hxx>
#include <TopExp_Explorer.hxx>
#include <gtest/gtest.h>

#include <TopoDS_Face.hxx>
#include <cmath>
#include <vector>

#include "frame/member/QzEttSolid.h"
#include "platform/afx/PtrArray.h"

namespace {

CVectorArray Outline(const std::vector<CVector>& pts) {
  CVectorArray out;
  for (const CVector& p : pts) out.Add(p);
  return out;
}

// The unit square at height z, counter-clockwise seen from above.
CVectorArray Square(double z, double size = 1.0) {
  // This winding gives the outline the normal +z, on which the tests with a zero direction or a
  // side of 1 or -1 depend for their signs.
  return Outline({{0, 0, z}, {size, 0, z}, {size, size, z}, {0, size, z}});
}

GProp_GProps Props(const TopoDS_Shape& s) {
  GProp_GProps props;
  // With unit density the mass is the volume, but it is signed by face orientation and comes out
  // negative for a solid turned inside out. Callers that do not care about orientation therefore
  // take the absolute value.
  BRepGProp::VolumeProperties(s, props);
  return props;
}
double Volume(const TopoDS_Shape& s) { return Props(s).Mass(); }
CVector Centre(const TopoDS_Shape& s) {
  const gp_Pnt c = Props(s).CentreOfMass();
  return CVector(c.X(), c.Y(), c.Z());
}

int Count(const TopoDS_Shape& s, TopAbs_ShapeEnum kind) {
  int n = 0;
  // The explorer visits a shared part once for each parent, so an edge between two faces would
  // count twice. Faces of a single solid are counted once.
  for (TopExp_Explorer e(s, kind); e.More(); e.Next()) ++n;
  return n;
}

void ExpectNear(const CVector& a, const CVector& b, double tol = 1e-9) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TopoDS_Shape Slab() {
  CVectorArray square = Square(0, 2);
  CVector up(0, 0, 1);
  // The slab has volume 4 and centre (1, 1, 0.5). Lying off the axes, that centre moves visibly
  // under each mirror and rotation below.
  return CQzEttSolid::GetTopoDS_Shape(square, up);  // 2 x 2 x 1 from the origin
}

TEST(QzEttSolidShapes, ExtrudePolygon) {
  // In place: the outline itself moves by the distance along the unit direction.
  CVectorArray square = Square(0);
  // One array serves as both input and output. The direction is reduced to unit length, so corner
  // (1, 1, 0) rises by 2 and not by 2 * 5 = 10.
  CQzEttSolid::ExtrudePolygon(square, square, 2.0, CVector(0, 0, 5));
  ExpectNear(square.GetAt(2), CVector(1, 1, 2));
  // Into another array, along the outline's normal for a zero direction.
  CVectorArray out = Outline({{9, 9, 9}});
  const CVectorArray base = Square(0);
  CVectorArray input = Square(0);
  CQzEttSolid::ExtrudePolygon(out, input, -1.5, CVector());
  ASSERT_EQ(out.GetSize(), 4);
  for (INT_PTR i = 0; i < 4; ++i) ExpectNear(out.GetAt(i), base.GetAt(i) + CVector(0, 0, -1.5));
  ExpectNear(input.GetAt(0), CVector(0, 0, 0));  // the outline stays
  // Two points leave out untouched.
  CVectorArray two = Outline({{0, 0, 0}, {1, 0, 0}});
  CVectorArray kept = Outline({{7, 7, 7}});
  CQzEttSolid::ExtrudePolygon(kept, two, 1.0, CVector(0, 0, 1));
  ASSERT_EQ(kept.GetSize(), 1);
  ExpectNear(kept.GetAt(0), CVector(7, 7, 7));
}

TEST(QzEttSolidShapes, PrismsOfOutlines) {
  CVectorArray square = Square(0, 2);
  const TopoDS_Shape face = CQzEttSolid::GetTopoDS_Shape(square, 0.0, 1);
  ASSERT_FALSE(face.IsNull());
  EXPECT_EQ(face.ShapeType(), TopAbs_FACE) << "thickness 0 gives the face";

  const TopoDS_Shape up = CQzEttSolid::GetTopoDS_Shape(square, 0.5, 1);
  const TopoDS_Shape down = CQzEttSolid::GetTopoDS_Shape(square, 0.5, -1);
  EXPECT_TRUE(BRepCheck_Analyzer(up).IsValid());
  EXPECT_NEAR(std::fabs(Volume(up)), 2.0, 1e-9);
  EXPECT_NEAR(Centre(up).z, 0.25, 1e-9) << "along the outline's normal";
  EXPECT_NEAR(Centre(down).z, -0.25, 1e-9) << "a negative side flips it";

  CVector none;
  EXPECT_EQ(CQzEttSolid::GetTopoDS_Shape(square, none).ShapeType(), TopAbs_FACE) << "a zero vector gives the face";
  // Only the part of the vector along the normal adds volume: base 4 times height 2 is 8. The
  // centre moves by half the vector, from (1, 1, 0) to (1.5, 1, 1).
  CVector slanted(1, 0, 2);
  const TopoDS_Shape prism = CQzEttSolid::GetTopoDS_Shape(square, slanted);
  EXPECT_NEAR(std::fabs(Volume(prism)), 8.0, 1e-9);
  ExpectNear(Centre(prism), CVector(1.5, 1, 1));
}

TEST(QzEttSolidShapes, CylinderHeightIsScaledByTheAxisLength) {
  const TopoDS_Shape unit = CQzEttSolid::GetTopoDS_Shape_Cylinder(CVector(1, 1, 0), CVector(0, 0, 1), 0.5, 3.0);
  EXPECT_TRUE(BRepCheck_Analyzer(unit).IsValid());
  EXPECT_NEAR(std::fabs(Volume(unit)), M_PI * 0.25 * 3.0, 1e-6);
  // An axis of length 2 turns height 3 into 6 along y, so the centre lies 3 beyond the base point,
  // at y = 4.
  const TopoDS_Shape twice = CQzEttSolid::GetTopoDS_Shape_Cylinder(CVector(1, 1, 0), CVector(0, 2, 0), 0.5, 3.0);
  EXPECT_NEAR(std::fabs(Volume(twice)), M_PI * 0.25 * 3.0 * 2.0, 1e-6);
  EXPECT_NEAR(Centre(twice).y, 1 + 3.0, 1e-6);
}

TEST(QzEttSolidShapes, RuledLoftsThroughTwoSquares) {
  CVectorArray low = Square(0);
  CVectorArray high = Square(2);
  CPtrArray outlines;
  // The list holds addresses, not copies, so both outlines must outlive the call.
  outlines.Add(&low);
  outlines.Add(&high);
  // A last argument of 1 closes the ends, giving four sides and two caps around 1 * 1 * 2 = 2.
  // With 0, as below, the ends stay open and no solid is formed.
  const TopoDS_Shape box = CQzEttSolid::GetTopoDS_Shape_ThruSection(outlines, 1);
  EXPECT_EQ(box.ShapeType(), TopAbs_SOLID);
  EXPECT_TRUE(BRepCheck_Analyzer(box).IsValid());
  EXPECT_NEAR(std::fabs(Volume(box)), 2.0, 1e-9);
  EXPECT_EQ(Count(box, TopAbs_FACE), 6);

  std::vector<CVectorArray> copies(2);
  copies[0] = low;
  copies[1] = high;
  const TopoDS_Shape sides = CQzEttSolid::GetTopoDS_Shape_ThruSection(&copies, 0);
  EXPECT_EQ(Count(sides, TopAbs_SOLID), 0);
  EXPECT_EQ(Count(sides, TopAbs_FACE), 4) << "the four side faces only";
}

TEST(QzEttSolidShapes, PipesAlongPaths) {
  CVectorArray square = Outline({{-0.1, -0.1, 0}, {0.1, -0.1, 0}, {0.1, 0.1, 0}, {-0.1, 0.1, 0}});
  const TopoDS_Face profile = CQzEttFace::GetTopoDS_Face(square);
  // The repeated point would make a path segment of zero length, for which no edge can be built.
  // Skipping it leaves a path of length 3 and a volume of 0.04 * 3 = 0.12.
  CVectorArray path = Outline({{0, 0, 0}, {0, 0, 1}, {0, 0, 1}, {0, 0, 3}});
  CVectorArray plain = Outline({{0, 0, 0}, {0, 0, 3}});
  const TopoDS_Shape repeated = CQzEttSolid::GetTopoDS_Shape_Pipe(profile, path, 0);
  const TopoDS_Shape straight = CQzEttSolid::GetTopoDS_Shape_Pipe(profile, plain, 0);
  EXPECT_TRUE(BRepCheck_Analyzer(repeated).IsValid());
  EXPECT_NEAR(std::fabs(Volume(repeated)), 0.04 * 3, 1e-9);
  EXPECT_NEAR(std::fabs(Volume(repeated)), std::fabs(Volume(straight)), 1e-9) << "repeated points are skipped";

  // Smooth: one Bezier curve whose poles are the path; poles on a line
  // give the straight sweep.
  CVectorArray poles = Outline({{0, 0, 0}, {0, 0, 1}, {0, 0, 3}});
  const TopoDS_Shape smooth = CQzEttSolid::GetTopoDS_Shape_Pipe(profile, poles, 1);
  EXPECT_NEAR(std::fabs(Volume(smooth)), 0.04 * 3, 1e-6);

  CVectorArray empty;
  EXPECT_THROW(CQzEttSolid::GetTopoDS_Shape_Pipe(profile, empty, 0), Standard_Failure) << "no spine";
}

TEST(QzEttSolidShapes, RigidTransforms) {
  const TopoDS_Shape slab = Slab();
  const double volume = std::fabs(Volume(slab));
  ExpectNear(Centre(slab), CVector(1, 1, 0.5));

  // The plane passes through x = 5 with its normal along x, so x becomes 10 - x and the centre
  // goes from 1 to 9.
  const TopoDS_Shape mirrored = CQzEttSolid::GetTopoDS_Shape_Mirror(slab, CVector(5, 0, 0), CVector(1, 0, 0));
  EXPECT_NEAR(std::fabs(Volume(mirrored)), volume, 1e-9);
  ExpectNear(Centre(mirrored), CVector(9, 1, 0.5));

  CVector by(1, 2, 3);
  ExpectNear(Centre(CQzEttSolid::GetTopoDS_Shape_Translate(slab, by)), CVector(2, 3, 3.5));

  // From the system at the origin along z to the one at (10, 0, 0) along x:
  // z becomes x.
  CVector fromOrigin, fromAxis(0, 0, 1), toOrigin(10, 0, 0), toAxis(1, 0, 0);
  const TopoDS_Shape carried = CQzEttSolid::GetTopoDS_Shape_Displacement(slab, fromOrigin, fromAxis, toOrigin, toAxis);
  EXPECT_NEAR(std::fabs(Volume(carried)), volume, 1e-9);
  // A point and one axis do not fix the turn about that axis, so y and z are not compared
  // directly. The old height 0.5 must become x = 10.5, and the distance to the new origin must
  // stay 1.5.
  EXPECT_NEAR(Centre(carried).x, 10.5, 1e-9);
  EXPECT_NEAR((Centre(carried) - toOrigin).GetLength(), Centre(slab).GetLength(), 1e-9);

  CVector origin, zAxis(0, 0, 1);
  // The pair is the cosine and sine of the angle and need not have unit length. (0, 0) defines no
  // angle and leaves the shape where it is, while (0, 1) is a quarter turn taking (1, 1) to (-1,
  // 1).
  CDPoint none(0, 0);
  ExpectNear(Centre(CQzEttSolid::GetTopoDS_Shape_Rotate(slab, origin, zAxis, none)), Centre(slab));
  CDPoint quarter(0, 1);
  ExpectNear(Centre(CQzEttSolid::GetTopoDS_Shape_Rotate(slab, origin, zAxis, quarter)), CVector(-1, 1, 0.5));
  CDPoint back(0, -2);  // the sine's sign picks 2π minus the angle
  ExpectNear(Centre(CQzEttSolid::GetTopoDS_Shape_Rotate(slab, origin, zAxis, back)), CVector(1, -1, 0.5));

  CVector zero;
  // A zero vector has no direction, so no mirror plane can be made from it.
  EXPECT_THROW(CQzEttSolid::GetTopoDS_Shape_Mirror(slab, CVector(), zero), Standard_ConstructionError);
}

TEST(QzEttSolidShapes, Deform) {
  const TopoDS_Shape slab = Slab();
  const TopoDS_Shape same = CQzEttSolid::GetTopoDS_Shape_Deform(slab, 1, 1, 1, CVector());
  EXPECT_NEAR(std::fabs(Volume(same)), std::fabs(Volume(slab)), 1e-9);
  Bnd_Box a, b;
  BRepBndLib::Add(slab, a);
  BRepBndLib::Add(same, b);
  double a0, a1, a2, a3, a4, a5, b0, b1, b2, b3, b4, b5;
  a.Get(a0, a1, a2, a3, a4, a5);
  b.Get(b0, b1, b2, b3, b4, b5);
  // Get returns the three minima and then the three maxima, so these compare the lowest x, the
  // highest x and the highest z.
  EXPECT_NEAR(a0, b0, 1e-9);
  EXPECT_NEAR(a3, b3, 1e-9);
  EXPECT_NEAR(a5, b5, 1e-9);

  const TopoDS_Shape stretched = CQzEttSolid::GetTopoDS_Shape_Deform(slab, 2, 1, 3, CVector(0, 0, 10));
  EXPECT_NEAR(std::fabs(Volume(stretched)), std::fabs(Volume(slab)) * 6, 1e-6);
  // Scaling comes before the offset: z goes from 0.5 to 1.5 and then to 11.5. The other order
  // would give 31.5.
  ExpectNear(Centre(stretched), CVector(2, 1, 11.5), 1e-6);
}

}  // namespace
