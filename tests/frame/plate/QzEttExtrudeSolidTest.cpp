// The extruded solid: sweeping and keeping its shape, closing the profile,
// failures kept inside, moves of attached and free bodies (the host redrawn,
// the faces replaced, not doubled), copies and the record.
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <BRepOffsetAPI_MakePipe.hxx>
#include <GProp_GProps.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Face.hxx>
#include <TopoDS_Wire.hxx>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "frame/entity/CubeRange.h"
#include "frame/manager/QzEttManage.h"
#include "frame/plate/QzEttExtrudeSolid.h"
#include "frame/plate/QzEttFace.h"
#include "support/ArchiveBytes.h"
#include "support/EntityRecordBytes.h"

namespace {

using qztest::RecordBytes;

double Volume(const TopoDS_Shape& s) {
  GProp_GProps props;
  BRepGProp::VolumeProperties(s, props);
  return std::fabs(props.Mass());
}

CVector Centre(const TopoDS_Shape& s) {
  GProp_GProps props;
  BRepGProp::VolumeProperties(s, props);
  const gp_Pnt c = props.CentreOfMass();
  return CVector(c.X(), c.Y(), c.Z());
}

int Faces(const TopoDS_Shape& s) {
  int n = 0;
  for (TopExp_Explorer e(s, TopAbs_FACE); e.More(); e.Next()) ++n;
  return n;
}

CVectorArray Rectangle() {
  CVectorArray out;
  for (const CVector& p : {CVector(0, 0, 0), CVector(2, 0, 0), CVector(2, 1, 0), CVector(0, 1, 0)}) out.Add(p);
  return out;
}

void ExpectNear(const CVector& a, const CVector& b, double tol = 1e-9) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// A host that counts the rebuilds of its lists.
class Host : public CQzEntityObj {
 public:
  void GetRange(CCubeRange&) override {}
  void RecreateCallList(LONG view) override {
    ++rebuilt;
    lastView = view;
  }
  int rebuilt = 0;
  LONG lastView = 99;
};

TEST(QzEttExtrudeSolid, RectangleAndVectorSweepABoxThatIsKept) {
  CQzEttExtrudeSolid body(Rectangle(), CVector(0, 0, 3));
  EXPECT_EQ(body.m_nEttType, ENT_EXTRUDESOLID);
  EXPECT_EQ(body.GetStringEntType(), "Solid Hole");
  ASSERT_EQ(body.m_arrProfile.GetSize(), 4);
  ASSERT_EQ(body.m_arrPath.GetSize(), 1);
  ExpectNear(body.m_arrPath.GetAt(0).m_Curve.m_vEnd, CVector(0, 0, 3));
  ASSERT_FALSE(body.m_shapeSolid.IsNull()) << "swept by the constructor";
  EXPECT_EQ(body.GetFaceSize(), 6);
  const TopoDS_Shape shape = body.GetSolidSection();
  EXPECT_TRUE(BRepCheck_Analyzer(shape).IsValid());
  EXPECT_NEAR(Volume(shape), 6.0, 1e-9);
  EXPECT_EQ(Faces(shape), 6);
  // Asked again: the same shape, no new sweep, no new faces.
  EXPECT_TRUE(body.GetSolidSection().IsSame(shape));
  EXPECT_EQ(body.GetFaceSize(), 6);
  // The faces sew back into the same box.
  EXPECT_NEAR(Volume(body.GetTopoDS_Shape()), 6.0, 1e-9);

  // The profile-and-vector form starts its path at the profile's first start.
  CQzEttEdgeArray profile = body.m_arrProfile;
  profile.Move(CVector(5, 0, 0));
  CQzEttExtrudeSolid moved(profile, CVector(0, 0, -1));
  ExpectNear(moved.m_arrPath.GetAt(0).m_Curve.m_vStt, CVector(5, 0, 0));
  EXPECT_NEAR(Volume(moved.GetSolidSection()), 2.0, 1e-9);
  CQzEttExtrudeSolid oneEdge(profile, CQzEttEdge(CVector(5, 0, 0), CVector(5, 0, 2), 0));
  EXPECT_NEAR(Volume(oneEdge.GetSolidSection()), 4.0, 1e-9);

  // Empty inputs leave the body empty.
  CQzEttExtrudeSolid none(CVectorArray(), CVector(0, 0, 1));
  EXPECT_EQ(none.m_arrPath.GetSize(), 0);
  EXPECT_TRUE(none.GetSolidSection().IsNull());
  CQzEttExtrudeSolid noneEither(CQzEttEdgeArray(), CVector(0, 0, 1));
  EXPECT_EQ(noneEither.m_arrPath.GetSize(), 0);
}

// Along a path of one straight edge from the profile's plane the body is
// built as a prism, along any other as a sweep: either way the solid that sweeping the profile's face
// along the path's wire gives (volume, faces, centre).
TEST(QzEttExtrudeSolid, EveryPathGivesTheSweptSolid) {
  CQzEttEdgeArray box;
  for (int i = 0; i < 4; ++i) box.Add(CQzEttEdge(Rectangle().GetAt(i), Rectangle().GetAt((i + 1) % 4), 0));
  CQzEttEdgeArray bulged = box;
  bulged.ElementAt(1)->m_Curve = CQzGeoCurve(CVector(2, 0, 0), CVector(2, 1, 0), CVector(2, 0.5, 0), CVector(0, 0, 1));
  auto path = [](std::initializer_list<CVector> points) {
    CQzEttEdgeArray edges;
    const std::vector<CVector> p(points);
    for (size_t i = 0; i + 1 < p.size(); ++i) edges.Add(CQzEttEdge(p[i], p[i + 1], 0));
    return edges;
  };
  CQzEttEdgeArray arc;
  arc.Add(CQzEttEdge(CQzGeoCurve(CVector(0, 0, 0), CVector(0, 4, 4), CVector(0, 4, 0), CVector(-1, 0, 0))));
  struct Case {
    const char* what;
    const CQzEttEdgeArray& profile;
    CQzEttEdgeArray path;
  } cases[] = {
      {"straight up", box, path({CVector(0, 0, 0), CVector(0, 0, 3)})},
      {"straight, oblique", box, path({CVector(0, 0, 0), CVector(1, 2, 3)})},
      {"straight, from elsewhere on the plane", box, path({CVector(7, -3, 0), CVector(8, -1, 3)})},
      {"straight, from off the plane", box, path({CVector(5, 5, 5), CVector(5, 5, 1)})},
      {"straight in two pieces", box, path({CVector(0, 0, 0), CVector(0, 0, 1), CVector(0, 0, 3)})},
      {"an arc in the profile", bulged, path({CVector(0, 0, 0), CVector(0, 0, 2)})},
      {"a bend", box, path({CVector(0, 0, 0), CVector(0, 0, 2), CVector(0, 2, 4)})},
      {"an arc", box, arc},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CQzEttExtrudeSolid body(c.profile, c.path);
    const TopoDS_Shape built = body.GetSolidSection();
    ASSERT_FALSE(built.IsNull());
    EXPECT_TRUE(BRepCheck_Analyzer(built).IsValid());
    const TopoDS_Shape swept =
        BRepOffsetAPI_MakePipe(body.m_arrPath.GetTopoDS_Wire(), CQzEttFace::GetTopoDS_Face(body.m_arrProfile)).Shape();
    EXPECT_NEAR(Volume(built), Volume(swept), 1e-6 * Volume(swept));
    EXPECT_EQ(Faces(built), Faces(swept));
    EXPECT_EQ(body.GetFaceSize(), Faces(swept));
    ExpectNear(Centre(built), Centre(swept), 1e-6);
  }
}

TEST(QzEttExtrudeSolid, AProfileThatNearlyMeetsIsClosedFirst) {
  CQzEttEdgeArray profile;
  profile.Add(CQzEttEdge(CVector(0, 0, 0), CVector(2.001, 0, 0), 0));
  profile.Add(CQzEttEdge(CVector(2, 0, 0), CVector(2, 1.002, 0), 0));
  profile.Add(CQzEttEdge(CVector(2, 1, 0), CVector(0, 0.999, 0), 0));
  profile.Add(CQzEttEdge(CVector(0, 1, 0), CVector(0.001, 0, 0), 0));
  CQzEttEdgeArray path;
  path.Add(CQzEttEdge(CVector(0, 0, 0), CVector(0, 0, 1), 0));
  CQzEttExtrudeSolid body(profile, path);
  for (INT_PTR i = 0; i < 4; ++i) {
    EXPECT_TRUE(body.m_arrProfile.GetAt(i).m_Curve.m_vEnd == body.m_arrProfile.GetAt((i + 1) % 4).m_Curve.m_vStt) << i;
  }
  EXPECT_NEAR(Volume(body.GetSolidSection()), 2.0, 1e-9);
  EXPECT_EQ(body.GetFaceSize(), 6);

  // One edge ends at its own start.
  CQzEttExtrudeSolid single;
  single.m_arrProfile.Add(CQzEttEdge(CVector(0, 0, 0), CVector(1, 0, 0), 0));
  single.EdgeErrorLinkRecovery();
  EXPECT_TRUE(single.m_arrProfile.GetAt(0).m_Curve.m_vEnd == CVector(0, 0, 0));
}

TEST(QzEttExtrudeSolid, AProfileWithoutAFaceGivesNoShapeAndNoException) {
  // One edge, which closing turns into a point.
  CVectorArray point;
  point.Add(CVector(1, 1, 0));
  CQzEttExtrudeSolid body(point, CVector(0, 0, 1));
  ASSERT_EQ(body.m_arrProfile.GetSize(), 1);
  EXPECT_TRUE(body.GetSolidSection().IsNull());
  EXPECT_EQ(body.GetFaceSize(), 0);
  // No profile at all.
  CQzEttExtrudeSolid empty;
  empty.m_arrPath.Add(CQzEttEdge(CVector(0, 0, 0), CVector(0, 0, 1), 0));
  EXPECT_TRUE(empty.GetSolidSection().IsNull());
  EXPECT_EQ(empty.GetFaceSize(), 0);

  // A path without edges gives no wire: the same.
  CQzEttExtrudeSolid pathless;
  pathless.m_arrProfile = CQzEttExtrudeSolid(Rectangle(), CVector(0, 0, 1)).m_arrProfile;
  EXPECT_TRUE(pathless.GetSolidSection().IsNull());
  EXPECT_EQ(pathless.GetFaceSize(), 0);
}

TEST(QzEttExtrudeSolid, MovesOfFreeAndAttachedBodies) {
  // Free: faces, profile and path move; the kept shape stays as it was.
  CQzEttExtrudeSolid free(Rectangle(), CVector(0, 0, 1));
  const TopoDS_Shape before = free.GetSolidSection();
  free.Move(CVector(10, 0, 0));
  EXPECT_TRUE(free.m_shapeSolid.IsSame(before));
  ExpectNear(free.m_arrProfile.GetAt(0).m_Curve.m_vStt, CVector(10, 0, 0));
  ExpectNear(free.m_arrPath.GetAt(0).m_Curve.m_vEnd, CVector(10, 0, 1));
  CCubeRange range;
  free.GetRange(range);
  EXPECT_NEAR(range.m_vMin.x, 10, 1e-9) << "the faces moved";

  // Attached: the shape is released and the host rebuilds its lists; the
  // next sweep replaces the faces.
  CQzEttManage model(0, 0);
  Host* host = new Host;
  model.AddEtt(host, 0, 0);
  auto* body = new CQzEttExtrudeSolid(Rectangle(), CVector(0, 0, 1));
  body->m_nHostHandle = host->m_nHandle;
  model.AddEtt(body, 0, 1);
  EXPECT_EQ(host->rebuilt, 1) << "attached as a hole";
  body->Move(CVector(0, 5, 0));
  EXPECT_EQ(host->rebuilt, 2);
  EXPECT_EQ(host->lastView, -1);
  EXPECT_TRUE(body->m_shapeSolid.IsNull());
  const TopoDS_Shape again = body->GetSolidSection();
  EXPECT_EQ(body->GetFaceSize(), 6) << "six faces, not twelve";
  ExpectNear(Centre(again), CVector(1, 5.5, 0.5));

  // A turn, likewise; arcs of profile and path turn with their normals.
  body->m_arrProfile.ElementAt(1)->m_Curve =
      CQzGeoCurve(CVector(2, 5, 0), CVector(2, 6, 0), CVector(2, 5.5, 0), CVector(0, 0, 1));
  body->m_shapeSolid.Nullify();
  const double bulged = Volume(body->GetSolidSection());
  EXPECT_NEAR(bulged, 2.0 + M_PI * 0.25 / 2, 1e-6) << "a half disc on the side at x = 2";
  body->Rotate(CVector(0, 0, 0), CVector(1, 0, 0), CDPoint(0, 1));
  EXPECT_EQ(host->rebuilt, 3);
  ExpectNear(body->m_arrProfile.GetAt(1).m_Curve.m_vNormal, CVector(0, -1, 0));
  EXPECT_NEAR(Volume(body->GetSolidSection()), bulged, 1e-6);
  EXPECT_EQ(body->GetFaceSize(), Faces(body->m_shapeSolid));
}

TEST(QzEttExtrudeSolid, AnImportedArcProfileSweepsItsOwnOutline) {
  // A quarter disc whose arc comes as the DGN import makes it: an elliptic
  // arc with its orientation and angles, counter-clockwise from (1, 0) to (0, 1).
  CQzGeoCurve arc;
  arc.SetEdge(CVector(1, 0, 0), CVector(0, 1, 0), CVector(), 1.0, 1.0, 0);
  arc.m_qOrient = QUATERNION(0, 0, 0, 1);
  arc.m_dSttAngle = 0;
  arc.m_dSweepAngle = M_PI / 2;
  CQzEttEdgeArray profile;
  profile.Add(CQzEttEdge(CVector(0, 0, 0), CVector(1, 0, 0), 0));
  profile.Add(CQzEttEdge(arc));
  profile.Add(CQzEttEdge(CVector(0, 1, 0), CVector(0, 0, 0), 0));
  CQzEttExtrudeSolid body(profile, CVector(0, 0, 2));
  EXPECT_NEAR(Volume(body.GetSolidSection()), M_PI / 4 * 2, 1e-6);
}

TEST(QzEttExtrudeSolid, CopiesAndAssignment) {
  CQzEttManage model(0, 0);
  auto* body = new CQzEttExtrudeSolid(Rectangle(), CVector(0, 0, 1));
  body->m_nHostHandle = 0x12345;
  body->SetDrawColor(0.1, 0.2, 0.3);
  model.AddEtt(body, 0, 0);
  auto* copy = static_cast<CQzEttExtrudeSolid*>(body->Copy(1));
  EXPECT_EQ(model.GetEtt(copy->m_nHandle), copy);
  EXPECT_EQ(copy->m_nHostHandle, 0u) << "a new body's entity base: attached to no host";
  EXPECT_FALSE(copy->GetDrawColor() == body->GetDrawColor());
  EXPECT_TRUE(copy->m_shapeSolid.IsNull()) << "the shape is not copied";
  EXPECT_EQ(copy->m_arrProfile.GetSize(), 4);
  EXPECT_NE(copy->m_arrProfile.ElementAt(0), body->m_arrProfile.ElementAt(0));
  EXPECT_NEAR(Volume(copy->GetSolidSection()), 2.0, 1e-9);
  EXPECT_EQ(copy->GetFaceSize(), 6);

  CQzEttExtrudeSolid other(Rectangle(), CVector(0, 0, 5));
  other = *body;
  EXPECT_TRUE(other.m_shapeSolid.IsNull()) << "its own old shape is released";
  EXPECT_NEAR(Volume(other.GetSolidSection()), 2.0, 1e-9);
}

// The record: entity base, schema 0, the profile of two edges and the
// path of one.
TEST(QzEttExtrudeSolid, RecordAgainstFixture) {
  RecordBytes fixture;
  qztest::EntityBase(fixture, ENT_EXTRUDESOLID, 2, 0x11110071u);
  fixture.Put(0);
  fixture.Put(2);
  qztest::EntityBase(fixture, ENT_EDGE, -1, 0);
  qztest::CurveRecord(fixture, 0, CVector(0, 0, 0), CVector(1, 0, 0), CVector(), CVector(0, 0, 1));
  fixture.Put(0).Put(-1);
  qztest::EntityBase(fixture, ENT_EDGE, -1, 0);
  qztest::CurveRecord(fixture, 1, CVector(1, 0, 0), CVector(0, 0, 0), CVector(0.5, 0, 0), CVector(0, 0, 1));
  fixture.Put(0).Put(-1);
  fixture.Put(1);
  qztest::EntityBase(fixture, ENT_EDGE, -1, 0);
  qztest::CurveRecord(fixture, 0, CVector(0, 0, 0), CVector(0, 0, 2), CVector(), CVector(0, 0, 1));
  fixture.Put(0).Put(-1);

  CQzEttExtrudeSolid loaded;
  ASSERT_EQ(qztest::LoadBytes(loaded, fixture.b), 0u);
  EXPECT_EQ(loaded.m_nIndex, 2);
  ASSERT_EQ(loaded.m_arrProfile.GetSize(), 2);
  EXPECT_EQ(loaded.m_arrProfile.GetAt(1).m_Curve.m_nType, CQzGeoCurve::ARC);
  ASSERT_EQ(loaded.m_arrPath.GetSize(), 1);
  EXPECT_EQ(loaded.GetFaceSize(), 0) << "no faces until the shape is asked for";
  EXPECT_TRUE(loaded.m_shapeSolid.IsNull());
  EXPECT_EQ(qztest::StoreBytes(loaded), fixture.b);

  // A body stored and loaded again: no faces and no shape until asked.
  CQzEttExtrudeSolid box(Rectangle(), CVector(0, 0, 1));
  CQzEttExtrudeSolid again(Rectangle(), CVector(0, 0, 7));
  ASSERT_EQ(qztest::LoadBytes(again, qztest::StoreBytes(box)), 0u);
  EXPECT_EQ(again.GetFaceSize(), 0);
  EXPECT_TRUE(again.m_shapeSolid.IsNull());
  EXPECT_NEAR(Volume(again.GetSolidSection()), 2.0, 1e-9);
  EXPECT_EQ(again.GetFaceSize(), 6);
}

}  // namespace
