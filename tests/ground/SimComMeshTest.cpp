// The triangulation's display meshes: the band mesh of a triangulation made
// point by point and of one read with gaps in its ids, and the Open CASCADE
// faces with their degenerate triangles left out.
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS_Compound.hxx>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "geometry/Cube.h"
#include "ground/QzMesh3d.h"
#include "ground/QzSimCom.h"
#include "support/TempFolderFixture.h"

namespace {

// The triangulation of the box (0, 0) - (10, 10) with survey points at heights.
CQzSimCom Survey() {
  CQzSimCom sim;
  sim.Initialize();
  CCube cube;
  cube.m_vMin = CVector(0, 0, 0);
  cube.m_vMax = CVector(10, 10, 0);
  sim.SetBoundryCube(cube, 0.0);
  sim.New();
  sim.AddPoint(5, 5, 11);
  sim.AddPoint(2, 7, 4);
  sim.AddPoint(8, 3, 6.5);
  sim.AddPoint(3, 2, 1);
  return sim;
}

double TriangleArea(const CQzsimplex0& a, const CQzsimplex0& b, const CQzsimplex0& c) {
  double ux = b.getX() - a.getX(), uy = b.getY() - a.getY(), uz = b.getZ() - a.getZ();
  double wx = c.getX() - a.getX(), wy = c.getY() - a.getY(), wz = c.getZ() - a.getZ();
  double nx = uy * wz - uz * wy, ny = uz * wx - ux * wz, nz = ux * wy - uy * wx;
  return 0.5 * std::sqrt(nx * nx + ny * ny + nz * nz);
}

int FaceCount(const TopoDS_Shape& s) {
  int n = 0;
  for (TopExp_Explorer e(s, TopAbs_FACE); e.More(); e.Next()) ++n;
  return n;
}

double Area(const TopoDS_Shape& s) {
  GProp_GProps props;
  BRepGProp::SurfaceProperties(s, props);
  return props.Mass();
}

class SimComMeshTest : public qztest::TempFolderFixture {
 protected:
  SimComMeshTest() : TempFolderFixture("qzmesh") {}

  // A triangulation read from TIN text.
  CQzSimCom Read(const std::string& text) {
    std::string path = OsPath("ground.tin");
    WriteAll(path, text);
    CQzSimCom sim;
    EXPECT_TRUE(sim.Open(path));
    return sim;
  }
};

TEST_F(SimComMeshTest, BandMeshOfASurvey) {
  CQzSimCom sim = Survey();
  CQzMesh3d mesh;
  CDPoint range = sim.AddVertextAndFace(&mesh);
  EXPECT_EQ(range.x, 11.0);
  EXPECT_EQ(range.y, 0.0);
  // The points come first, in id order, valued by their height.
  const int n = static_cast<int>(sim.GetPointMap().size());
  ASSERT_GE(mesh.m_arrVertex.GetSize(), n);
  int k = 0;
  for (const auto& e : sim.GetPointMap()) {
    const CQzMeshVertex* v = mesh.m_arrVertex[k++];
    EXPECT_EQ(v->m_dX, e.second.getX());
    EXPECT_EQ(v->m_dY, e.second.getY());
    EXPECT_EQ(v->m_dValue, e.second.getZ());
  }
  // The slices cover the triangulation: their plan areas add up to the box.
  double plan = 0;
  for (int i = 0; i < mesh.m_arrFace.GetSize(); ++i) {
    const CQzMeshFace* f = mesh.m_arrFace[i];
    const CQzMeshVertex *a = f->m_pVertex[0], *b = f->m_pVertex[1], *c = f->m_pVertex[2];
    plan += std::fabs((b->m_dX - a->m_dX) * (c->m_dY - a->m_dY) - (b->m_dY - a->m_dY) * (c->m_dX - a->m_dX)) / 2;
  }
  EXPECT_NEAR(plan, 100.0, 1e-9);

  // Refilling the same mesh replaces what it held.
  int faces = mesh.m_arrFace.GetSize();
  sim.AddVertextAndFace(&mesh);
  EXPECT_EQ(mesh.m_arrFace.GetSize(), faces);
}

TEST_F(SimComMeshTest, BandMeshOfIdsWithGaps) {
  CQzSimCom sim = Read(
      "0 0 10 10\r\n@\r\n"
      "3 0 0 0\r\n7 10 0 0\r\n8 0 10 0\r\n20 10 10 0\r\n"
      "@\r\n"
      "1 3 7 8 5 5 7.07107\r\n4 7 20 8 5 5 7.07107\r\n");
  CQzMesh3d mesh;
  mesh.m_nBandCount = 1;
  sim.AddVertextAndFace(&mesh);
  ASSERT_EQ(mesh.m_arrVertex.GetSize(), 4);
  ASSERT_EQ(mesh.m_arrFace.GetSize(), 2);
  // Point 20 is the fourth vertex, not the twentieth.
  const CQzMeshFace* f = mesh.m_arrFace[1];
  EXPECT_EQ(f->m_pVertex[0], mesh.m_arrVertex[1]);
  EXPECT_EQ(f->m_pVertex[1], mesh.m_arrVertex[3]);
  EXPECT_EQ(f->m_pVertex[2], mesh.m_arrVertex[2]);
  EXPECT_EQ(f->m_pVertex[1]->m_dX, 10.0);
  EXPECT_EQ(f->m_pVertex[1]->m_dY, 10.0);
}

TEST_F(SimComMeshTest, SolidFacesOfASurvey) {
  CQzSimCom sim = Survey();
  TopoDS_Compound compound;
  int skipped = -1;
  CDPoint range = sim.AddVertextAndFaceSolid(compound, &skipped);
  EXPECT_EQ(skipped, 0);
  EXPECT_EQ(range.x, 11.0);
  EXPECT_EQ(range.y, 0.0);
  EXPECT_EQ(FaceCount(compound), static_cast<int>(sim.GetTriangleMap().size()));
  EXPECT_TRUE(BRepCheck_Analyzer(compound).IsValid());
  double expected = 0;
  const auto& points = sim.GetPointMap();
  for (const auto& e : sim.GetTriangleMap()) {
    const CQzsimplex2& t = e.second;
    expected += TriangleArea(points.find(t.getP1())->second, points.find(t.getP2())->second,
                             points.find(t.getP3())->second);
  }
  EXPECT_NEAR(Area(compound), expected, 1e-9 * expected);
  EXPECT_GT(expected, 100.0);  // steeper than the plan
}

TEST_F(SimComMeshTest, SolidFacesSkipDegenerateTriangles) {
  CQzSimCom sim = Read(
      "0 0 10 10\r\n@\r\n"
      "1 0 0 0\r\n2 10 0 0\r\n3 0 10 3\r\n4 5 0 0\r\n5 10 10 -2\r\n"
      "@\r\n"
      "1 1 2 3 5 5 7.07107\r\n"
      "2 1 4 2 0 0 0\r\n"       // collinear: 4 lies on 1-2
      "3 2 2 5 0 0 0\r\n"       // a repeated corner
      "4 2 5 3 5 5 7.07107\r\n");
  TopoDS_Compound compound;
  int skipped = 0;
  CDPoint range = sim.AddVertextAndFaceSolid(compound, &skipped);
  EXPECT_EQ(skipped, 2);
  EXPECT_EQ(FaceCount(compound), 4 - 2);
  EXPECT_EQ(range.x, 3.0);
  EXPECT_EQ(range.y, -2.0);
  const auto& p = sim.GetPointMap();
  auto P = [&](int id) { return p.find(id)->second; };
  EXPECT_NEAR(Area(compound), TriangleArea(P(1), P(2), P(3)) + TriangleArea(P(2), P(5), P(3)), 1e-9);

  // Without triangles the compound is empty.
  CQzSimCom empty;
  TopoDS_Compound none;
  CDPoint zero = empty.AddVertextAndFaceSolid(none);
  EXPECT_EQ(FaceCount(none), 0);
  EXPECT_EQ(zero.x, 0.0);
}

}  // namespace
