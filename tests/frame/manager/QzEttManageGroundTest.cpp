// The ground surface as scene meshes (survey-point triangulation, the
// resampled grid and its interpolation), the scene's range, the plane
// mapping and the mesh files read into the model.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "frame/auxiliary/QzEttJoint.h"
#include "frame/auxiliary/QzEttTin.h"
#include "frame/entity/CubeRange.h"
#include "frame/entity/QzEntityObjTreeItem.h"
#include "frame/exchange/drawing/QzEtt3DSObject.h"
#include "frame/manager/QzEttManage.h"
#include "frame/manager/QzProgressBar.h"
#include "ground/QzMap.h"
#include "ground/QzMesh3d.h"
#include "platform/afx/WinApp.h"
#include "platform/afx/Wnd.h"
#include "support/ExpectVector.h"
#include "support/ProgressRecorder.h"
#include "support/StudioChunks.h"

namespace {

using qztest::ExpectNear;

using Report = qztest::ProgressReport;

// The bar closing is kept as "<close>".
struct RecordingWnd : qztest::ProgressRecordingWnd {
  RecordingWnd() : ProgressRecordingWnd("<close>") {}
};

// A model whose first view is in use with the range box given.
struct GroundModel {
  // The range is cleared before both corners go in, so it is exactly the box given. The default
  // box is 10 by 10 and flat at height 0.
  explicit GroundModel(CVector low = CVector(0, 0, 0), CVector high = CVector(10, 10, 0)) {
    m.m_View[0].m_pRenderWnd = &m;  // in use; never drawn
    m.m_nCurView = 0;
    m.m_View[0].m_rangeModel.Clear();
    m.m_View[0].m_rangeModel.Apply(low);
    m.m_View[0].m_rangeModel.Apply(high);
  }
  // This body runs before m is destroyed, so the manager is torn down with the view no longer
  // pointing back at it.
  ~GroundModel() { m.m_View[0].m_pRenderWnd = nullptr; }
  // The cast is unchecked and the index is passed straight on, so callers assert the scene's
  // object count first.
  CQzMesh3d* Mesh(int i) { return static_cast<CQzMesh3d*>(m.m_MeshScene.GetObjectAt(i)); }
  CQzEttManage m{0, 0};
};

// Finds a vertex by address, not by position, since stacked vertices could share coordinates.
// Gives -1 when the mesh does not hold the pointer.
int IndexOf(const CQzMesh3d& mesh, const CQzMeshVertex* v) {
  for (int i = 0; i < mesh.m_arrVertex.GetSize(); ++i)
    if (mesh.m_arrVertex[i] == v) return i;
  return -1;
}

// The scene operations ran: modes, neighbour links, face normals of the
// valid faces and unit vertex normals. A mesh of two faces per grid square
// has only valid faces; the banded fill of a triangulation stacks slices
// on shared edges, whose faces are not all valid.
void ExpectPrepared(const CQzMesh3d& mesh, bool allValid) {
  EXPECT_EQ(mesh.m_nColorMode, 1);
  EXPECT_EQ(mesh.m_nNormalMode, 0);
  int valid = 0;
  for (int i = 0; i < mesh.m_arrFace.GetSize(); ++i) {
    const CQzMeshFace* f = mesh.m_arrFace[i];
    if (allValid) {
      EXPECT_TRUE(f->IsValid()) << i;
    }
    // An invalid face may occur only when allValid is false, and then nothing more is asked of it.
    if (!f->IsValid()) continue;
    ++valid;
    for (const CQzMeshFace* n : f->m_pNeighbour) {
      if (n != nullptr) {
        EXPECT_TRUE(n->HasNeighbour(f)) << "linked both ways";
      }
    }
    // A zero normal is accepted beside a unit one. The tolerance of 1e-6 leaves room for float
    // rounding.
    const float length = f->m_vNormal.GetLength();
    EXPECT_TRUE(length == 0.0f || std::fabs(length - 1.0f) < 1e-6f) << i;
  }
  // Without this a mesh with no valid face would pass, because the loop above would have checked
  // nothing.
  EXPECT_GT(valid, 0);
  for (int i = 0; i < mesh.m_arrVertex.GetSize(); ++i) {
    const CQzMeshVertex* v = mesh.m_arrVertex[i];
    // A vertex that no face uses has no face normals to draw on, so its own normal is not checked.
    if (v->GetFaceCount() == 0) continue;
    const float length = v->m_vNormal.GetLength();
    EXPECT_TRUE(length == 0.0f || std::fabs(length - 1.0f) < 1e-6f) << i;
  }
}

TEST(GroundMesh, SurveyPointsReportProgressAndMakeAPreparedMesh) {
  RecordingWnd main;
  CWinApp app;
  app.m_pMainWnd = &main;
  GroundModel g;
  std::mt19937 rng(7);
  // Positions stay at least 0.5 inside the 10 by 10 box, so no survey point coincides with one of
  // its corners.
  std::uniform_real_distribution<double> at(0.5, 9.5), height(1, 4);
  for (int i = 0; i < 200; ++i) {
    // Every fourth entity is a survey point, 50 of the 200. The nodes between them are there to be
    // passed over, yet they count in the total that the progress text shows.
    if (i % 4 == 1)
      g.m.AddTin(-1, CVector(at(rng), at(rng), height(rng)), "");
    else
      g.m.AddJoint(-1, CVector(i, 0, 50), "", 0);
  }
  EXPECT_EQ(g.m.MakeTriangleGround(), 1);
  app.m_pMainWnd = nullptr;
  // One opening report, one for each of the 50 survey points and one for the closing make 52.
  ASSERT_GE(main.got.size(), 52u);
  EXPECT_EQ(main.got[0].text, "Making Triangle Face...");
  EXPECT_EQ(main.got[0].value, 0);
  EXPECT_EQ(main.got[1].text, "Reading Tin Point... 1/200");
  EXPECT_EQ(main.got[1].value, 0);
  EXPECT_EQ(main.got[50].text, "Reading Tin Point... 50/200");
  EXPECT_EQ(main.got[50].value, 24) << "49 × 100 / 200 truncated";
  EXPECT_EQ(main.got[51].text, "<close>");

  ASSERT_EQ(g.m.m_MeshScene.GetObjectCount(), 1);
  const CQzMesh3d& mesh = *g.Mesh(0);
  EXPECT_GE(mesh.m_arrVertex.GetSize(), 54) << "the points, the four corners and the band crossings";
  double low = 1e9, high = -1e9;
  for (int i = 0; i < mesh.m_arrVertex.GetSize(); ++i) {
    low = std::min(low, mesh.m_arrVertex[i]->m_dZ);
    high = std::max(high, mesh.m_arrVertex[i]->m_dZ);
  }
  // The fill hands over (highest, lowest), stored as they come.
  EXPECT_EQ(mesh.m_dMinValue, high);
  EXPECT_EQ(mesh.m_dMaxValue, low);
  EXPECT_GT(mesh.m_arrFace.GetSize(), 0);
  ExpectPrepared(mesh, false);
}

TEST(GroundMesh, WithoutSurveyPointsTheSeedCornersMakeTheMesh) {
  // The box has different lowest and highest heights, 2 and 5, so the check below can tell which
  // one the corners take.
  GroundModel g(CVector(0, 0, 2), CVector(10, 10, 5));
  // A node is not a survey point for this triangulation: its height 1 must not appear, and no
  // fifth vertex may come from it.
  g.m.AddJoint(-1, CVector(1, 1, 1), "", 0);
  g.m.MakeTriangleGround();
  ASSERT_EQ(g.m.m_MeshScene.GetObjectCount(), 1);
  const CQzMesh3d& mesh = *g.Mesh(0);
  ASSERT_EQ(mesh.m_arrVertex.GetSize(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(mesh.m_arrVertex[i]->m_dZ, 2.0) << "the box's lowest height";
  // Every band holds the whole flat triangles, stacked on the same corners.
  EXPECT_GE(mesh.m_arrFace.GetSize(), 2);
  EXPECT_EQ(mesh.m_nColorMode, 1);
  EXPECT_EQ(mesh.m_nNormalMode, 0);
}

TEST(GroundMesh, PlaneMapping) {
  CQzEttManage m(0, 0);
  const CVector v(1, 2, 3);
  // The coordinate across the chosen plane moves to z and the other two keep their order: for
  // plane 0, (1, 2, 3) becomes (2, 3, 1).
  ExpectNear(m.VecToXyMapping(0, v), CVector(2, 3, 1));
  ExpectNear(m.VecToXyMapping(1, v), CVector(1, 3, 2));
  ExpectNear(m.VecToXyMapping(2, v), CVector(1, 2, 3));
  // A plane number outside 0 to 2 gives the zero vector rather than the input.
  ExpectNear(m.VecToXyMapping(7, v), CVector(0, 0, 0));
  ExpectNear(m.VecToXyMapping(static_cast<unsigned char>(0x102), v), CVector(1, 2, 3));  // the low byte
}

// The weighting as a sort of every distance would give it.
double SortedInterpolation(const std::vector<CVector>& samples, const CVector& cell) {
  std::vector<double> d;
  for (const CVector& s : samples) d.push_back((s.x - cell.x) * (s.x - cell.x) + (s.y - cell.y) * (s.y - cell.y));
  // A sample exactly on the cell would divide by zero below, so its height is returned at once. Of
  // several such samples the first in the list wins.
  for (size_t i = 0; i < samples.size(); ++i)
    if (d[i] == 0.0) return samples[i].z;
  // Only a copy is sorted, because d[i] must go on matching samples[i] in the summing loop.
  std::vector<double> sorted = d;
  CQzMap::QuickSort(sorted.data(), static_cast<int>(sorted.size()));
  // The limit is the 16th smallest distance. With fewer than 16 samples it is infinite, so all of
  // them count.
  const double threshold = sorted.size() >= 16 ? sorted[15] : HUGE_VAL;
  double sum = 0, total = 0;
  bool any = false;
  for (size_t i = 0; i < samples.size(); ++i) {
    // The strict comparison drops the 16th nearest and whatever ties with it. If the 16 nearest
    // are all equally far, nothing is left and the cell keeps its height.
    if (!(d[i] < threshold)) continue;
    sum += samples[i].z / d[i];
    total += 1.0 / d[i];
    any = true;
  }
  return any ? sum / total : cell.z;
}

// Owns the nodes and lends their raw pointers to the list, which frees nothing. The object must
// therefore outlive each use of its list.
struct Samples {
  explicit Samples(const std::vector<CVector>& points) {
    for (const CVector& p : points) {
      joints.push_back(std::make_unique<CQzEttJoint>(-1, p));
      list.AddTail(joints.back().get());
    }
  }
  std::vector<std::unique_ptr<CQzEttJoint>> joints;
  CPtrList list;
};

TEST(GroundInterpolation, EveryCellAsTheFullSortGivesIt) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> at(-2, 12), z(0, 30);
  std::uniform_int_distribution<int> lattice(0, 10);
  struct Case {
    const char* name;
    int count;
    bool onLattice;  // many equal distances to the grid points
  };
  // The counts lie on both sides of the 16-sample limit: 9 takes every sample, while with 16 the
  // farthest one and its ties drop out.
  for (const Case& c : {Case{"random", 400, false}, Case{"lattice ties", 300, true}, Case{"few", 9, false},
                        Case{"sixteen", 16, true}}) {
    std::vector<CVector> points;
    // Adding 0.5 keeps lattice samples off whole-number coordinates, so distances repeat often
    // without a sample landing on such a point.
    for (int i = 0; i < c.count; ++i)
      points.emplace_back(c.onLattice ? lattice(rng) + 0.5 : at(rng), c.onLattice ? lattice(rng) + 0.5 : at(rng), z(rng));
    Samples s(points);
    CQzMap grid(11, 11);
    grid.MakeGridLine(CDRect(0, 0, 10, 10));
    for (int k = 0; k < grid.GetCellCount(); ++k) grid.GetCell(k).z = -7;
    CQzEttManage m(0, 0);
    m.DoInterpolation(&s.list, &grid);
    int differing = 0;
    for (int k = 0; k < grid.GetCellCount(); ++k) {
      CVector cell = grid.GetCell(k);
      // The interpolation has overwritten the height, so the starting value -7 is put back for the
      // reference, which returns it when no sample qualifies.
      cell.z = -7;
      // The comparison is exact, so the terms must also be summed in list order; another order
      // could round differently.
      if (grid.GetCell(k).z != SortedInterpolation(points, cell)) ++differing;
    }
    EXPECT_EQ(differing, 0) << c.name;
  }
}

TEST(GroundInterpolation, TheSixteenthNearestAndAllTiedWithItStayOut) {
  const CVector cell(0, 0, 0);
  struct Case {
    const char* name;
    int nearCount;      // samples with z 1 nearest the cell
    bool tiedAtFifteen; // the 15th and 16th nearest at one distance (z 1000)
  };
  for (const Case& c : {Case{"15 of 20 used", 15, false}, Case{"14 used with a tie", 14, true}}) {
    std::vector<CVector> points;
    // These samples sit at x = 1.00, 1.01 and so on, all nearer than the samples of height 1000. A
    // single one of those in the sum would pull the result well away from 1.
    for (int i = 0; i < c.nearCount; ++i) points.emplace_back(1 + 0.01 * i, 0, 1);
    // With 14 near samples, the 15th and 16th smallest squared distances are both 4. The limit is
    // then 4 and both tied samples stay out, leaving 14.
    if (c.tiedAtFifteen) {
      points.emplace_back(0, 2, 1000);
      points.emplace_back(0, -2, 1000);
    }
    while (points.size() < 20) points.emplace_back(3 + static_cast<double>(points.size()), 0, 1000);
    Samples s(points);
    CQzMap grid(1, 1);
    grid.MakeGridLine(CDRect(0, 0, 0, 0));
    CQzEttManage m(0, 0);
    m.DoInterpolation(&s.list, &grid);
    EXPECT_NEAR(grid.GetCell(0).z, 1.0, 1e-12) << c.name;
  }
  // A sample on the cell point gives its height; no sample leaves the cell.
  Samples on({CVector(5, 5, 9), CVector(0, 0, 4), CVector(0, 0, 6)});
  Samples none({});
  CQzMap grid(1, 1);
  grid.MakeGridLine(CDRect(0, 0, 0, 0));
  CQzEttManage m(0, 0);
  m.DoInterpolation(&on.list, &grid);
  // Two samples lie on the cell point, with heights 4 and 6, and the one earlier in the list
  // decides.
  EXPECT_EQ(grid.GetCell(0).z, 4.0);
  grid.GetCell(0).z = 3;
  m.DoInterpolation(&none.list, &grid);
  EXPECT_EQ(grid.GetCell(0).z, 3.0);
}

TEST(GroundGridMesh, VerticesRowByRowAndTwoFacesPerSquare) {
  struct Case {
    LONG a, b;
    // Two faces for each square between the grid points, 2(a - 1)(b - 1): 10 by 2 gives 2 × 9 × 1
    // = 18, and a single row or column gives none.
    int faces;
  };
  for (const Case& c : {Case{3, 3, 8}, Case{1, 5, 0}, Case{0, 0, 0}, Case{10, 2, 18}, Case{2, 3, 4}}) {
    GroundModel g;
    // Here nodes supply the heights, unlike in the triangulation above. Being only two, both weigh
    // in at each grid point, so results lie between 5 and 7.
    g.m.AddJoint(-1, CVector(2, 3, 5), "", 0);
    g.m.AddJoint(-1, CVector(8, 1, 7), "", 0);
    g.m.MakeTriangleGroundRect(c.a, c.b);
    ASSERT_EQ(g.m.m_MeshScene.GetObjectCount(), 1);
    const CQzMesh3d& mesh = *g.Mesh(0);
    // A 1 by 5 grid still has its five vertices though it has no face, and a 0 by 0 grid adds an
    // empty mesh to the scene.
    const LONG vertices = c.a >= 1 && c.b >= 1 ? c.a * c.b : 0;
    ASSERT_EQ(mesh.m_arrVertex.GetSize(), vertices) << c.a << "x" << c.b;
    ASSERT_EQ(mesh.m_arrFace.GetSize(), c.faces) << c.a << "x" << c.b;
    int f = 0;
    for (LONG r = 0; r + 1 < c.b; ++r)
      for (LONG col = 0; col + 1 < c.a; ++col, f += 2) {
        auto v = [&](LONG rr, LONG cc) { return static_cast<int>(rr * c.a + cc); };
        // In a 3 by 3 grid the square at row 1, column 0 gives faces 3, 6, 7 and 3, 7, 4. They
        // share the diagonal 3 to 7 and run round in the same direction.
        const int first[3] = {v(r, col), v(r + 1, col), v(r + 1, col + 1)};
        const int second[3] = {v(r, col), v(r + 1, col + 1), v(r, col + 1)};
        for (int j = 0; j < 3; ++j) {
          EXPECT_EQ(IndexOf(mesh, mesh.m_arrFace[f]->m_pVertex[j]), first[j]);
          EXPECT_EQ(IndexOf(mesh, mesh.m_arrFace[f + 1]->m_pVertex[j]), second[j]);
        }
      }
    for (int i = 0; i < mesh.m_arrVertex.GetSize(); ++i) {
      const CQzMeshVertex* p = mesh.m_arrVertex[i];
      EXPECT_EQ(p->m_dValue, p->m_dZ);
      EXPECT_GT(p->m_dZ, 4.99) << "interpolated between the nodes";
    }
    // A mesh without faces would fail the check for at least one valid face, so it is left out.
    if (c.faces > 0) ExpectPrepared(mesh, true);
  }
}

TEST(GroundFiles, MeshRangeAndFailedReads) {
  GroundModel g(CVector(0, 0, 0), CVector(1, 1, 1));
  // The scene takes the mesh over, and the local pointer is kept only to look at it after the
  // failed read.
  auto* mesh = new CQzMesh3d;
  mesh->m_arrVertex.Add(new CQzMeshVertex(-3, 0.5, 0.5));
  mesh->m_arrVertex.Add(new CQzMeshVertex(0.5, 7, -2));
  g.m.m_MeshScene.AddObject(mesh);
  g.m.SetMeshRange();
  // Each axis widens by itself and never shrinks: x and z take their minimum from the mesh, y
  // keeps the box's 0.
  ExpectNear(g.m.m_View[0].m_rangeModel.m_vMin, CVector(-3, 0, -2));
  ExpectNear(g.m.m_View[0].m_rangeModel.m_vMax, CVector(1, 7, 1));

  g.m.LoadWRLFile("/nonexistent/ground.wrl");
  EXPECT_EQ(g.m.m_MeshScene.GetObjectCount(), 1) << "nothing added";
  EXPECT_EQ(mesh->m_nColorMode, 0) << "the scene is not prepared";
  g.m.Load3DSFile("/nonexistent/plant.3ds", CVector(20, -5, 3));
  EXPECT_EQ(g.m.m_list3DS.GetCount(), 0);
  ExpectNear(g.m.m_View[0].m_rangeModel.m_vMin, CVector(-3, -5, -2));
  ExpectNear(g.m.m_View[0].m_rangeModel.m_vMax, CVector(20, 7, 3));  // grown by the insertion point
}

TEST(GroundFiles, AStudioFileIsKeptAndFiledAndWidensTheRangeAtItsPlace) {
  GroundModel g(CVector(0, 0, 0), CVector(1, 1, 1));
  const std::string path =
      (std::filesystem::temp_directory_path() / ("qzground-" + std::to_string(getpid()) + ".3ds")).string();
  // The temporary stream closes at the end of this statement, so the whole file is on disk before
  // it is loaded.
  std::ofstream(path, std::ios::binary) << qztest::StudioFile(
      {qztest::MeshObject("Tank", qztest::Vertices({{-1, 0, 0}, {2, 3, 0}, {0, 0, 5}}), qztest::Faces({{0, 1, 2}}))});
  g.m.Load3DSFile(path.c_str(), CVector(10, 0, 0));
  // Removed before the first assertion, so a failing check leaves no file behind.
  std::filesystem::remove(path);
  ASSERT_EQ(g.m.m_list3DS.GetCount(), 1);
  auto* root = static_cast<CQzEtt3DSObject*>(g.m.m_list3DS.GetHead());
  EXPECT_EQ(root->m_vInsertPoint, CVector(10, 0, 0));
  EXPECT_EQ(root->m_sFileName, path.c_str());
  // The root stands for the file and carries its name and place; the objects read from it follow
  // along m_pNext.
  ASSERT_NE(root->m_pNext, nullptr);
  EXPECT_EQ(root->m_pNext->m_sName, "Tank");
  CQzEntityObjTreeItem* item = g.m.m_TreeRoot.GetChildItem("");
  ASSERT_NE(item, nullptr);
  EXPECT_NE(item->GetObjectList().Find(static_cast<CQzEntityItem*>(root)), nullptr);
  ExpectNear(g.m.m_View[0].m_rangeModel.m_vMin, CVector(0, 0, 0));
  // The vertices are shifted by the insertion point: x runs from 9 to 12, and 12 exceeds the box's
  // 1, while the minimum stays at the box's 0.
  ExpectNear(g.m.m_View[0].m_rangeModel.m_vMax, CVector(12, 3, 5));
}

}  // namespace
