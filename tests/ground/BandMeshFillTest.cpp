#include "ground/BandMeshFill.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "ground/ElevationBand.h"
#include "ground/QzMesh3d.h"

namespace {

struct Point {
  int id;
  double x, y, z;
};
struct Tri {
  int p1, p2, p3;
};

// Fills a new mesh of the given band count from the points and triangles.
struct Filled {
  CQzMesh3d mesh;
  CDPoint range;
  int skipped = 0;
  Filled(const std::vector<Point>& points, const std::vector<Tri>& tris, int bands = 11, int ramp = 0) {
    mesh.m_nBandCount = bands;
    mesh.m_nBandOption = ramp;
    qz::BandMeshFill fill(&mesh);
    for (const Point& p : points) fill.AddPoint(p.id, p.x, p.y, p.z);
    for (const Tri& t : tris) fill.AddTriangle(t.p1, t.p2, t.p3);
    range = fill.GetRange();
    skipped = fill.GetSkippedTriangles();
  }
  int Faces() const { return mesh.m_arrFace.GetSize(); }
  int Vertices() const { return mesh.m_arrVertex.GetSize(); }
  const CQzMeshFace* Face(int i) const { return mesh.m_arrFace[i]; }
  const CQzMeshVertex* Vertex(int i) const { return mesh.m_arrVertex[i]; }
};

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

void PrintTo(const Rgb& c, std::ostream* os) { *os << "(" << c.r << ", " << c.g << ", " << c.b << ")"; }

Rgb ColorOf(const CQzMeshFace* f) { return {f->m_Color.r, f->m_Color.g, f->m_Color.b}; }

// The faces' colours with repeats of consecutive faces dropped.
std::vector<Rgb> ColourRuns(const Filled& m) {
  std::vector<Rgb> runs;
  for (int i = 0; i < m.Faces(); ++i)
    if (runs.empty() || !(runs.back() == ColorOf(m.Face(i)))) runs.push_back(ColorOf(m.Face(i)));
  return runs;
}

double WindingAgainst(const CQzMeshFace* f, double nx, double ny, double nz) {
  const CQzMeshVertex* a = f->m_pVertex[0];
  const CQzMeshVertex* b = f->m_pVertex[1];
  const CQzMeshVertex* c = f->m_pVertex[2];
  double ux = b->m_dX - a->m_dX, uy = b->m_dY - a->m_dY, uz = b->m_dZ - a->m_dZ;
  double wx = c->m_dX - a->m_dX, wy = c->m_dY - a->m_dY, wz = c->m_dZ - a->m_dZ;
  return (uy * wz - uz * wy) * nx + (uz * wx - ux * wz) * ny + (ux * wy - uy * wx) * nz;
}

TEST(BandMeshFill, ElevenBandsCutTheSteepTriangleIntoElevenSlices) {
  Filled m({{1, 0, 0, 0}, {2, 10, 0, 0}, {3, 0, 10, 11}}, {{1, 2, 3}});
  EXPECT_EQ(m.range.x, 11.0);
  EXPECT_EQ(m.range.y, 0.0);
  // Bands 0 .. 9 are quadrilaterals (two faces each), band 10 a triangle.
  EXPECT_EQ(m.Faces(), 21);
  // The three corners and the crossings at 1 .. 10 on the two rising edges,
  // each crossing shared by the bands on either side of it.
  EXPECT_EQ(m.Vertices(), 3 + 2 * 10);

  std::vector<Rgb> expected;
  for (int e = 0; e <= 10; ++e) {
    qz::MeshColor c = qz::FaceColor(qz::ColorRamp(e, 10, 0));
    expected.push_back({c.r, c.g, c.b});
  }
  EXPECT_EQ(ColourRuns(m), expected);
  EXPECT_EQ(expected.front(), (Rgb{0, 0, 255}));
  EXPECT_EQ(expected.back(), (Rgb{255, 0, 0}));

  for (int i = 0; i < m.Faces(); ++i) {
    EXPECT_GT(WindingAgainst(m.Face(i), 0, -110, 100), 0) << "face " << i;
    EXPECT_EQ(m.Face(i)->m_Color.a, 255);
  }
  // New vertices take their height as value and the default colour.
  const CQzMeshVertex* v = m.Vertex(5);
  EXPECT_EQ(v->m_dValue, v->m_dZ);
  EXPECT_EQ(v->m_Color.g, 255);
}

TEST(BandMeshFill, TrianglesInsideOneBandOrOnABoundary) {
  const std::vector<Point> range = {{4, 5, 5, 0}, {5, 6, 6, 11}};
  // Inside band 0: once, on its own corners, in their order.
  std::vector<Point> inside = {{1, 0, 0, 0.2}, {2, 1, 0, 0.5}, {3, 0, 1, 0.8}};
  inside.insert(inside.end(), range.begin(), range.end());
  Filled a(inside, {{1, 2, 3}});
  ASSERT_EQ(a.Faces(), 1);
  EXPECT_EQ(a.Vertices(), 5);
  EXPECT_EQ(a.Face(0)->m_pVertex[0], a.Vertex(0));
  EXPECT_EQ(a.Face(0)->m_pVertex[2], a.Vertex(2));

  // Level at 3, the boundary of bands 2 and 3: in both.
  std::vector<Point> level = {{1, 0, 0, 3}, {2, 1, 0, 3}, {3, 0, 1, 3}};
  level.insert(level.end(), range.begin(), range.end());
  Filled b(level, {{1, 2, 3}});
  ASSERT_EQ(b.Faces(), 2);
  qz::MeshColor c2 = qz::FaceColor(qz::ColorRamp(2, 10, 0));
  qz::MeshColor c3 = qz::FaceColor(qz::ColorRamp(3, 10, 0));
  EXPECT_EQ(ColorOf(b.Face(0)), (Rgb{c2.r, c2.g, c2.b}));
  EXPECT_EQ(ColorOf(b.Face(1)), (Rgb{c3.r, c3.g, c3.b}));

  // All heights equal: every band holds every triangle whole.
  Filled flat({{1, 0, 0, 2}, {2, 1, 0, 2}, {3, 1, 1, 2}, {4, 0, 1, 2}}, {{1, 2, 3}, {1, 3, 4}});
  EXPECT_EQ(flat.Faces(), 2 * 11);
  EXPECT_EQ(flat.Vertices(), 4);

  // One band: the whole range, coloured at index 0 of count 0.
  Filled one({{1, 0, 0, 0}, {2, 1, 0, 5}, {3, 0, 1, 9}}, {{1, 2, 3}}, 1);
  ASSERT_EQ(one.Faces(), 1);
  EXPECT_EQ(ColorOf(one.Face(0)), (Rgb{0, 0, 255}));
}

TEST(BandMeshFill, CrossingsOnASharedEdgeAreOneVertex) {
  // Both triangles cross the edge 2-3 at 1 .. 10.
  Filled m({{1, 0, 0, 0}, {2, 10, 0, 0}, {3, 0, 10, 11}, {4, 10, 10, 11}}, {{1, 2, 3}, {2, 4, 3}});
  EXPECT_EQ(m.Vertices(), 4 + 3 * 10);  // 1-3, 2-3 and 2-4, ten crossings each
  EXPECT_EQ(m.Faces(), 21 + 21);
}

TEST(BandMeshFill, PointIdsWithGapsNameTheirOwnVertices) {
  // Ids as left by removals or a file: vertex k is the k-th point by id.
  Filled m({{2, 0, 0, 1}, {5, 4, 0, 1}, {9, 0, 4, 1}, {12, 4, 4, 1}}, {{12, 9, 5}, {2, 5, 7}, {2, 5, 9}}, 1);
  EXPECT_EQ(m.skipped, 1);  // point 7 does not exist
  ASSERT_EQ(m.Faces(), 2);
  EXPECT_EQ(m.Face(0)->m_pVertex[0], m.Vertex(3));
  EXPECT_EQ(m.Face(0)->m_pVertex[1], m.Vertex(2));
  EXPECT_EQ(m.Face(0)->m_pVertex[2], m.Vertex(1));
  EXPECT_EQ(m.Face(1)->m_pVertex[0], m.Vertex(0));
  EXPECT_EQ(m.Face(1)->m_pVertex[2], m.Vertex(2));
  EXPECT_EQ(m.Face(1)->m_pVertex[2]->m_dY, 4.0);
}

TEST(BandMeshFill, EverySliceKeepsItsTrianglesWinding) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> xy(0, 100), z(-20, 40);
  for (int round = 0; round < 200; ++round) {
    std::vector<Point> pts;
    for (int i = 1; i <= 3; ++i) pts.push_back({i, xy(rng), xy(rng), z(rng)});
    Filled m(pts, {{1, 2, 3}}, 7);
    const Point &a = pts[0], &b = pts[1], &c = pts[2];
    double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
    double wx = c.x - a.x, wy = c.y - a.y, wz = c.z - a.z;
    double nx = uy * wz - uz * wy, ny = uz * wx - ux * wz, nz = ux * wy - uy * wx;
    for (int i = 0; i < m.Faces(); ++i) EXPECT_GE(WindingAgainst(m.Face(i), nx, ny, nz), 0) << round << "/" << i;
  }
}

TEST(BandMeshFill, RefillingDeletesWhatTheMeshHeld) {
  CQzMesh3d mesh;
  mesh.m_arrVertex.Add(new CQzMeshVertex(9, 9, 9));
  mesh.m_arrFace.Add(new CQzMeshFace(mesh.m_arrVertex[0], mesh.m_arrVertex[0], mesh.m_arrVertex[0]));
  qz::BandMeshFill fill(&mesh);
  EXPECT_EQ(mesh.m_arrVertex.GetSize(), 0);
  EXPECT_EQ(mesh.m_arrFace.GetSize(), 0);
  EXPECT_EQ(fill.GetRange().x, 0.0);
}

}  // namespace
