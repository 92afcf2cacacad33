// Faces cut by an Open CASCADE shape and dropped onto its surfaces, checked
// by the areas and positions of the faces the model holds afterwards.
#include <gtest/gtest.h>

#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakeHalfSpace.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <Geom_Plane.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <gp_Pln.hxx>

#include <cmath>
#include <set>
#include <vector>

#include "frame/manager/QzEttManage.h"
#include "frame/manager/QzHistory.h"
#include "frame/member/QzEttSolid.h"
#include "frame/plate/QzEttEdgeArray.h"
#include "frame/plate/QzEttFace.h"
#include "frame/plate/QzEttPlate.h"
#include "geometry/VectorArray.h"
#include "platform/afx/MapEntries.h"
#include "support/HistoryReplay.h"

namespace {

CVectorArray Points(const std::vector<CVector>& points) {
  CVectorArray a;
  for (const CVector& p : points) a.Add(p);
  return a;
}

// A square face of side s at height h with its corner at the origin.
CQzEttFace* AddSquare(CQzEttManage& m, double s = 10.0, double h = 0.0) {
  return m.AddFace(Points({CVector(0, 0, h), CVector(s, 0, h), CVector(s, s, h), CVector(0, s, h)}));
}

TopoDS_Shape Box(double x1, double y1, double x2, double y2) {
  // The box spans z from -1 to 1, so its top and bottom stay clear of squares at heights from 0 to
  // 0.5, and a footprint of 1 by 1 has a volume of 2.
  return BRepPrimAPI_MakeBox(gp_Pnt(x1, y1, -1.0), gp_Pnt(x2, y2, 1.0)).Shape();
}

// A level planar face at height z over the rectangle.
TopoDS_Face Level(double z, double x1 = -1.0, double x2 = 11.0, double y1 = -1.0, double y2 = 11.0) {
  // Mind the order of the arguments: x1, x2, y1, y2 here, but corner by corner in Box. The
  // defaults reach 1 beyond a 10 by 10 square on every side, so each of its nodes has a point of
  // the surface straight above or below.
  return BRepBuilderAPI_MakeFace(gp_Pln(gp_Pnt(0, 0, z), gp_Dir(0, 0, 1)), x1, x2, y1, y2).Face();
}

std::vector<CQzEttFace*> Faces(const CQzEttManage& m) {
  std::vector<CQzEttFace*> faces;
  for (auto [key, value] : qz::Entries(m.m_mapEtt)) {
    auto* e = static_cast<CQzEntityObj*>(value);
    if (e->is(ENT_FACE)) faces.push_back(static_cast<CQzEttFace*>(e));
  }
  return faces;
}

std::set<DWORD> FaceHandles(const CQzEttManage& m) {
  std::set<DWORD> handles;
  for (CQzEttFace* f : Faces(m)) handles.insert(f->m_nHandle);
  return handles;
}

// The maps of made faces store each entity as both key and value; the check in the loop holds them
// to that, so reading the keys is enough.
std::set<void*> MapKeys(const CMapPtrToPtr& map) {
  std::set<void*> keys;
  for (auto [key, value] : qz::Entries(map)) {
    EXPECT_EQ(key, value);
    keys.insert(key);
  }
  return keys;
}

std::set<void*> FacePointers(const CQzEttManage& m) {
  std::set<void*> faces;
  for (CQzEttFace* f : Faces(m)) faces.insert(f);
  return faces;
}

double Area(const CQzEttFace& f) {
  // SurfaceProperties gives the area as the mass. The shape is rebuilt from the boundary edges, so
  // a hole counts only if the boundary really carries it.
  GProp_GProps props;
  BRepGProp::SurfaceProperties(f.GetTopoDS_Face_ByEdge(), props);
  return props.Mass();
}

double TotalArea(const CQzEttManage& m) {
  double a = 0.0;
  for (CQzEttFace* f : Faces(m)) a += Area(*f);
  return a;
}

CVector Centroid(const CQzEttFace& f) {
  CVectorArray nodes;
  f.GetNodeArray(nodes);
  CVector c;
  // The plain mean of the nodes, which for a triangle is its centroid and so lies inside it. The
  // face must have at least one node, because the sum is divided by their number.
  for (INT_PTR i = 0; i < nodes.GetSize(); ++i) c = c + nodes.GetAt(i);
  return c / static_cast<double>(nodes.GetSize());
}

// The array argument of the array forms.
struct Array : CPtrArray {
  explicit Array(const std::vector<CQzEntityObj*>& entities) {
    for (CQzEntityObj* e : entities) Add(e);
  }
};

int CountKind(const CQzEttManage& m, TYPE_ENTITY_OBJ kind) {
  int n = 0;
  for (auto [key, value] : qz::Entries(m.m_mapEtt)) n += static_cast<CQzEntityObj*>(value)->is(kind) ? 1 : 0;
  return n;
}

TEST(ModelShape, SplittingNeedsACoverOfTheFace) {
  CQzEttManage m(0, 0);
  CQzEttFace* triangle = m.AddFace(Points({CVector(0, 0, 0), CVector(1, 0, 0), CVector(0, 1, 0)}));
  CMapPtrToPtr made;
  EXPECT_FALSE(m.SpliteFace(triangle, &made)) << "three edges";

  // Four edges that do not chain: a triangle and a loose edge. Nothing can
  // stand for the face, so the caller keeps it.
  CQzEttFace loose;
  CQzEttEdgeArray edges;
  // The first three edges close a triangle and the fourth touches none of them, so the count of
  // four alone must not be taken for a quadrilateral.
  edges.Add(CQzEttEdge(CVector(0, 0, 0), CVector(1, 0, 0), 0));
  edges.Add(CQzEttEdge(CVector(1, 0, 0), CVector(0, 1, 0), 0));
  edges.Add(CQzEttEdge(CVector(0, 1, 0), CVector(0, 0, 0), 0));
  edges.Add(CQzEttEdge(CVector(5, 5, 0), CVector(6, 5, 0), 0));
  loose.SetBoundaryArray(edges);
  const int before = m.GetCountAllEtt();
  EXPECT_FALSE(m.SpliteFace(&loose, &made));
  EXPECT_EQ(m.GetCountAllEtt(), before);
  EXPECT_EQ(made.GetCount(), 0);

  // Four edges out of order and one reversed chain into a fan of two.
  CQzEttFace quad;
  quad.m_vDrawColor = CVector(0.3, 0.2, 0.1);
  quad.m_sBlockName = "GROUND";
  CQzEttEdgeArray shuffled;
  // From (2, 0) the chain has to pick the third edge and turn it round to reach (2, 1), then go on
  // with the second and the fourth. The loop is 2 by 1, so the two triangles add up to an area of
  // 2.
  shuffled.Add(CQzEttEdge(CVector(0, 0, 0), CVector(2, 0, 0), 0));
  shuffled.Add(CQzEttEdge(CVector(2, 1, 0), CVector(0, 1, 0), 0));
  shuffled.Add(CQzEttEdge(CVector(2, 1, 0), CVector(2, 0, 0), 0));
  shuffled.Add(CQzEttEdge(CVector(0, 1, 0), CVector(0, 0, 0), 0));
  quad.SetBoundaryArray(shuffled);
  const LONG records = m.m_arrHistory.GetSize();
  ASSERT_TRUE(m.SpliteFace(&quad, &made));
  ASSERT_EQ(made.GetCount(), 2);
  EXPECT_EQ(m.m_arrHistory.GetSize(), records + 2);
  double area = 0.0;
  for (auto [key, value] : qz::Entries(made)) {
    auto* t = static_cast<CQzEttFace*>(value);
    EXPECT_EQ(m.GetEtt(t->m_nHandle), t);
    EXPECT_EQ(t->GetBoundaryArray().GetSize(), 3);
    EXPECT_TRUE(t->m_vDrawColor == quad.m_vDrawColor);
    EXPECT_EQ(t->m_sBlockName, CString("GROUND"));
    EXPECT_TRUE(t->m_bModify);
    area += Area(*t);
  }
  EXPECT_NEAR(area, 2.0, 1e-9);
  EXPECT_EQ(quad.GetBoundaryArray().GetSize(), 4) << "the face split is left alone";
}

// The cuts of one 10 x 10 face, each in a fresh model: what stands for the
// face afterwards.
TEST(ModelShape, CutsReplaceTheFaceByPiecesWithoutTheCutArea) {
  struct Case {
    const char* name;
    TopoDS_Shape shape;
    double area;     // of the faces after the cut
    int pieces;      // -1: any number of mesh triangles
    int pieceEdges;  // boundary edges of each piece
  };
  // The plane x = y, with its normal in the xy plane. The point (10, 0, 0) picks the side x > y
  // for the solid, so the cut leaves the triangle above the diagonal.
  const gp_Pln diagonal(gp_Pnt(0, 0, 0), gp_Dir(1, -1, 0));
  const TopoDS_Shape belowDiagonal =
      BRepPrimAPI_MakeHalfSpace(BRepBuilderAPI_MakeFace(diagonal).Face(), gp_Pnt(10, 0, 0)).Solid();
  // The hole in the middle takes 2 x 2 = 4 off 100. Over half, the strip from x = 0 to 5 is left
  // with four edges and is split into two triangles; the half-space leaves a triangle, which is
  // kept as one piece.
  const Case cases[] = {
      {"misses", Box(20, 20, 22, 22), 100.0, 1, 4},
      {"through the middle", Box(4, 4, 6, 6), 96.0, -1, 3},
      {"over half", Box(5, -1, 15, 11), 50.0, 2, 3},
      {"half-space along the diagonal", belowDiagonal, 50.0, 1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CQzEttManage m(0, 0);
    CQzEttFace* face = AddSquare(m);
    face->m_vDrawColor = CVector(0.6, 0.5, 0.4);
    const DWORD original = face->m_nHandle;
    CMapPtrToPtr made;
    m.MakeHoleByShape(Array({face}), c.shape, 0, &made);
    const std::vector<CQzEttFace*> after = Faces(m);
    EXPECT_NEAR(TotalArea(m), c.area, 1e-6);
    if (c.pieces >= 0) {
      EXPECT_EQ(static_cast<int>(after.size()), c.pieces);
    }
    if (c.area == 100.0) {
      EXPECT_EQ(m.GetEtt(original), face) << "untouched";
      EXPECT_EQ(made.GetCount(), 0);
      continue;
    }
    EXPECT_EQ(m.GetEtt(original), nullptr);
    EXPECT_EQ(MapKeys(made), FacePointers(m)) << "the map holds exactly the pieces";
    // After the face's own create record: a create record for every piece
    // and the delete record that owns the original.
    std::set<DWORD> created;
    int deleted = 0;
    for (LONG i = 1; i < m.m_arrHistory.GetSize(); ++i) {
      const auto* r = static_cast<const CQzHistory*>(m.m_arrHistory.GetAt(i));
      if (r->m_nAction == CQzHistory::ACTION_CREATE) created.insert(r->m_nHandle);
      if (r->m_nAction == CQzHistory::ACTION_DELETE && r->m_nHandle == original && r->m_bOwnEtt) ++deleted;
    }
    // Equality also means that no piece was recorded as created and then replaced, since its
    // handle would be missing from the model.
    EXPECT_EQ(created, FaceHandles(m));
    EXPECT_EQ(deleted, 1);
    for (CQzEttFace* f : after) {
      EXPECT_EQ(f->GetBoundaryArray().GetSize(), c.pieceEdges);
      EXPECT_TRUE(f->m_vDrawColor == CVector(0.6, 0.5, 0.4));
      EXPECT_TRUE(f->m_bModify);
      // Only the case with the hole is judged by position, the one whose number of pieces is below
      // 0: the area alone could not tell where the pieces lie.
      const CVector centre = Centroid(*f);
      EXPECT_FALSE(c.pieces < 0 && centre.x > 4 && centre.x < 6 && centre.y > 4 && centre.y < 6)
          << "a triangle in the hole at " << centre.x << ", " << centre.y;
    }
  }
}

// A triangle with a round hole has four boundary edges (three sides and a
// circle) that do not chain: the piece is kept whole.
TEST(ModelShape, AFourEdgePieceThatDoesNotChainIsKept) {
  CQzEttManage m(0, 0);
  CQzEttFace* face = m.AddFace(Points({CVector(0, 0, 0), CVector(10, 0, 0), CVector(0, 10, 0)}));
  // The pin stands from z = -1 to 1 at (3, 3). Its radius of 1 keeps it clear of all three sides,
  // the slanted one being 4 / sqrt(2), about 2.8, away, so the hole is closed within the face.
  const TopoDS_Shape pin = BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(3, 3, -1), gp_Dir(0, 0, 1)), 1.0, 2.0).Shape();
  CMapPtrToPtr made;
  m.MakeHoleByShape(Array({face}), pin, 0, &made);
  const std::vector<CQzEttFace*> after = Faces(m);
  ASSERT_EQ(after.size(), 1u);
  const CQzEttEdgeArray& edges = after[0]->GetBoundaryArray();
  ASSERT_EQ(edges.GetSize(), 4) << "the setup: the circle is one edge";
  int circles = 0;
  for (INT_PTR i = 0; i < edges.GetSize(); ++i) {
    const CQzGeoCurve& c = edges.ElementAt(i)->m_Curve;
    // A closed curve starts where it ends. The three sides have a length of 10 or more and are
    // passed over.
    if ((c.m_vStt - c.m_vEnd).GetLength() > 1e-9) continue;
    ++circles;
    EXPECT_NEAR((c.m_vCen - CVector(3, 3, 0)).GetLength(), 0.0, 1e-9);
    EXPECT_NEAR((c.m_vStt - c.m_vCen).GetLength(), 1.0, 1e-9);
  }
  EXPECT_EQ(circles, 1);
  EXPECT_GT(after[0]->m_arrTriangle.GetSize(), 1) << "meshed with its hole";
  EXPECT_EQ(MapKeys(made), FacePointers(m));
}

// Every piece comes with a create record and the original goes with a
// delete record, in one group: one undo gives back the face, one redo the pieces.
TEST(ModelShape, OneUndoTakesTheWholeCutBack) {
  CQzEttManage m(0, 0);
  AddSquare(m);
  // Both squares lie within the height of the box, so one call cuts two faces and still has to
  // make a single group.
  AddSquare(m, 10.0, 0.5);
  const LONG records = m.m_arrHistory.GetSize();
  const std::set<DWORD> before = FaceHandles(m);
  // Through the middle of both: mesh triangles.
  m.MakeHoleByShape(Array({Faces(m)[0], Faces(m)[1]}), Box(4, 4, 6, 6), 0, nullptr);
  // A second cut, recorded apart.
  const LONG afterFirst = m.m_arrHistory.GetSize();
  const std::set<DWORD> pieces = FaceHandles(m);
  std::vector<CQzEntityObj*> current;
  for (CQzEttFace* f : Faces(m)) current.push_back(f);
  // Over half of them: the triangles across x = 5 leave triangles (kept
  // whole) and four-edge pieces (split in two).
  m.MakeHoleByShape(Array(current), Box(5, -1, 15, 11), 0, nullptr);
  const std::set<DWORD> cut2 = FaceHandles(m);
  ASSERT_NE(cut2, pieces);
  // Per square, the left half of 50 lacks the part of the hole from x = 4 to 5, which is 1 x 2 =
  // 2.
  EXPECT_NEAR(TotalArea(m), 2 * 48.0, 1e-6);

  for (LONG i = records; i < m.m_arrHistory.GetSize(); ++i) {
    const auto* r = static_cast<const CQzHistory*>(m.m_arrHistory.GetAt(i));
    EXPECT_TRUE(r->m_nAction == CQzHistory::ACTION_CREATE || r->m_nAction == CQzHistory::ACTION_DELETE);
    // The start flag may stand only on the first record of each cut and the end flag only on the
    // last, which makes two groups that follow each other without a gap.
    EXPECT_EQ(r->m_bStart != FALSE, i == records || i == afterFirst) << i;
    EXPECT_EQ(r->m_bEnd != FALSE, i == afterFirst - 1 || i == m.m_arrHistory.GetSize() - 1) << i;
  }

  // One object serves all four steps, so that each redo goes on from where the undos stopped.
  qztest::UndoReplay replay(m);
  EXPECT_GT(replay.Undo(), 0);
  EXPECT_EQ(FaceHandles(m), pieces);
  EXPECT_GT(replay.Undo(), 0);
  EXPECT_EQ(FaceHandles(m), before);
  EXPECT_NEAR(TotalArea(m), 200.0, 1e-6);
  replay.Redo();
  EXPECT_EQ(FaceHandles(m), pieces);
  replay.Redo();
  EXPECT_EQ(FaceHandles(m), cut2);
}

// Cuts in a row with one map: it follows the current pieces; a component
// then drops them with that map as the source.
TEST(ModelShape, TheMapFollowsCutsInARowAndFeedsTheDrop) {
  CQzEttManage m(0, 0);
  CQzEttFace* ground = AddSquare(m);
  ground->m_sBlockName = "GROUND";
  // It lies exactly on the ground square, so both boxes would hit it as well and only the block
  // name keeps it whole.
  CQzEttFace* other = AddSquare(m);
  other->m_sBlockName = "OTHER";
  CMapPtrToPtr made;
  m.MakeHoleByShape(CString("GROUND"), Box(4, 4, 6, 6), 0, &made);
  // This box clears the strip from x = 0 to 2, 20 in area and apart from the hole. Pieces of the
  // first cut that it replaces must leave the map and their successors enter it.
  m.MakeHoleByShape(CString("GROUND"), Box(-1, -1, 2, 11), 0, &made);
  std::set<void*> ground_faces;
  for (CQzEttFace* f : Faces(m)) {
    if (f != other) ground_faces.insert(f);
  }
  EXPECT_EQ(MapKeys(made), ground_faces);
  EXPECT_EQ(m.GetEtt(other->m_nHandle), other) << "another block is not cut";
  for (void* f : ground_faces) EXPECT_EQ(static_cast<CQzEttFace*>(f)->m_sBlockName, CString("GROUND"));
  EXPECT_NEAR(TotalArea(m), 100.0 + 100.0 - 4.0 - 20.0, 1e-6);

  const TopoDS_Face top = Level(-2.0);
  m.DropFaceByShape(CString("GROUND"), top, 0.0, &made, 1);
  for (void* f : ground_faces) {
    CVectorArray nodes;
    static_cast<CQzEttFace*>(f)->GetNodeArray(nodes);
    for (INT_PTR i = 0; i < nodes.GetSize(); ++i) EXPECT_NEAR(nodes.GetAt(i).z, -2.0, 1e-9);
  }
  EXPECT_NEAR(Centroid(*other).z, 0.0, 1e-12) << "not in the source map";
}

TEST(ModelShape, BlockNamesSelectionReferencedFilesAndTheSolid) {
  CQzEttManage m(0, 0);
  CQzEttFace* a = AddSquare(m);
  a->m_sBlockName = "A";
  CQzEttFace* b = AddSquare(m, 10.0, 0.5);
  b->m_sBlockName = "B";
  // At 0.2 it would be cut like the other two; only its file index of 2 keeps it out.
  CQzEttFace* referenced = AddSquare(m, 10.0, 0.2);
  referenced->m_nFileIndex = 2;
  auto* plate = new CQzEttPlate();
  m.AddPlate(-1, plate, 0);
  const int entities = m.GetCountAllEtt();

  // The third argument asks for the cutting shape to be stored as a solid, which happens even when
  // no face is hit.
  m.MakeHoleByShape(CString(""), Box(20, 20, 21, 21), 1, nullptr);
  EXPECT_EQ(m.GetCountAllEtt(), entities + 1) << "a shape that misses still becomes a solid";
  ASSERT_EQ(CountKind(m, ENT_SOLID), 1);
  for (auto [key, value] : qz::Entries(m.m_mapEtt)) {
    auto* e = static_cast<CQzEntityObj*>(value);
    if (!e->is(ENT_SOLID)) continue;
    GProp_GProps props;
    BRepGProp::VolumeProperties(static_cast<CQzEttSolid*>(e)->GetTopoDS_Shape(), props);
    EXPECT_NEAR(props.Mass(), 2.0, 1e-9) << "the cutting box itself";
  }

  m.MakeHoleByShape(CString(""), Box(5, -1, 15, 11), 1, nullptr);
  EXPECT_EQ(CountKind(m, ENT_SOLID), 2) << "once per call, whatever the number of faces";
  // The delete record owns the removed face, so its handle can still be read here.
  EXPECT_EQ(m.GetEtt(a->m_nHandle), nullptr) << "an empty block name takes every face";
  EXPECT_EQ(m.GetEtt(b->m_nHandle), nullptr);
  EXPECT_EQ(m.GetEtt(referenced->m_nHandle), referenced) << "a face of a referenced file stays";
  EXPECT_NEAR(Area(*referenced), 100.0, 1e-9);
  EXPECT_EQ(m.GetEtt(plate->m_nHandle), plate);
  // The referenced face and two triangles for each of the two cut squares; the plate does not
  // count as a face.
  EXPECT_EQ(CountKind(m, ENT_FACE), 1 + 2 + 2) << "no pieces beside the referenced face";

  CQzEttManage s(0, 0);
  CQzEttFace* picked = AddSquare(s);
  CQzEttFace* unpicked = AddSquare(s, 10.0, 1.0);
  picked->SetSelection(1);
  s.MakeHoleByShapeOnSelection(CString(""), Box(5, -1, 15, 11), 0, nullptr);
  EXPECT_EQ(s.GetEtt(picked->m_nHandle), nullptr);
  EXPECT_EQ(s.GetEtt(unpicked->m_nHandle), unpicked);
  s.MakeHoleByShapeOnSelection(CString("NONE"), Box(5, -1, 15, 11), 0, nullptr);
  EXPECT_EQ(s.GetEtt(unpicked->m_nHandle), unpicked);

  // A null shape cuts nothing and raises nothing.
  const int faces = CountKind(s, ENT_FACE);
  s.MakeHoleByShape(CString(""), TopoDS_Shape(), 0, nullptr);
  EXPECT_EQ(CountKind(s, ENT_FACE), faces);
}

// The height every node of a 10 x 10 face at z = 0 takes.
TEST(ModelShape, DropOntoSurfaces) {
  BRep_Builder builder;
  TopoDS_Compound two;
  builder.MakeCompound(two);
  builder.Add(two, Level(3.0));
  builder.Add(two, Level(2.0));
  // The last level surface in the explorer's order of the compound.
  double lastZ = 0.0;
  // The expected height is read off in the explorer's order instead of being assumed from the
  // order of Add. Level puts the plane's origin at height z, and that origin is the surface point
  // at (0, 0).
  for (TopExp_Explorer ex(two, TopAbs_FACE); ex.More(); ex.Next()) {
    lastZ = BRep_Tool::Surface(TopoDS::Face(ex.Current()))->Value(0.0, 0.0).Z();
  }
  // The plane z = x. From the node (10, 0, 0) the nearest point is (5, 0, 5), while the point
  // straight above it is (10, 0, 10).
  const TopoDS_Shape sloping =
      BRepBuilderAPI_MakeFace(gp_Pln(gp_Pnt(0, 0, 0), gp_Dir(-1, 0, 1)), -20, 20, -20, 20).Face();
  struct Case {
    const char* name;
    TopoDS_Shape shape;
    double offset;
    int highest;
    double z;
  };
  // The height is that of the surface plus the offset: 2.0 - 0.3 = 1.7 and 2.0 + 0.5 = 2.5. In the
  // last case the surface lies from 20 to 30, beyond the nodes, and they keep their z of 0.
  const Case cases[] = {
      {"one level surface", Level(2.0), 0.0, 0, 2.0},
      {"offset below it", Level(2.0), -0.3, 0, 1.7},
      {"highest of one", Level(2.0), 0.5, 1, 2.5},
      {"two, the last wins", two, 0.0, 0, lastZ},
      {"two, the higher wins", two, 0.0, 1, 3.0},
      {"a surface that misses the nodes", Level(2.0, 20, 30, 20, 30), 0.0, 1, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CQzEttManage m(0, 0);
    CQzEttFace* face = AddSquare(m);
    face->m_bModify = FALSE;
    auto* plate = new CQzEttPlate();
    m.AddPlate(-1, plate, 0);
    const LONG records = m.m_arrHistory.GetSize();
    // The plate is passed first, so it has to be skipped without ending the walk.
    m.DropFaceByShape(Array({plate, face}), c.shape, c.offset, c.highest);
    CVectorArray nodes;
    face->GetNodeArray(nodes);
    for (INT_PTR i = 0; i < nodes.GetSize(); ++i) EXPECT_NEAR(nodes.GetAt(i).z, c.z, 1e-9);
    for (INT_PTR i = 0; i < face->m_arrVector.GetSize(); ++i) {
      EXPECT_NEAR(face->m_arrVector.GetAt(i).z, c.z, 1e-9) << "the mesh follows";
    }
    EXPECT_FALSE(face->m_bModify);
    // A drop writes no record, so an undo cannot take it back.
    EXPECT_EQ(m.m_arrHistory.GetSize(), records);
  }
  // On a sloping surface the nearest point lies off the vertical: nothing moves.
  CQzEttManage m(0, 0);
  CQzEttFace* face = AddSquare(m);
  m.DropFaceByShape(Array({face}), sloping, 0.0, 0);
  m.DropFaceByShape(Array({face}), sloping, 0.0, 1);
  CVectorArray nodes;
  face->GetNodeArray(nodes);
  for (INT_PTR i = 0; i < nodes.GetSize(); ++i) EXPECT_EQ(nodes.GetAt(i).z, 0.0);
}

TEST(ModelShape, DropByBlockNameOverTheModel) {
  CQzEttManage m(0, 0);
  CQzEttFace* a = AddSquare(m);
  a->m_sBlockName = "A";
  CQzEttFace* b = AddSquare(m);
  b->m_sBlockName = "B";
  // This form takes the source map before the highest flag; with a null map the faces are sought
  // in the whole model.
  m.DropFaceByShape(CString("A"), Level(1.0), 0.0, nullptr, 0);
  EXPECT_NEAR(Centroid(*a).z, 1.0, 1e-9);
  EXPECT_NEAR(Centroid(*b).z, 0.0, 1e-12);
  // The empty name takes both faces. Face a goes from 1 to 4 and not to 5: the drop sets the
  // height instead of adding to it.
  m.DropFaceByShape(CString(""), Level(4.0), 0.0, nullptr, 1);
  EXPECT_NEAR(Centroid(*a).z, 4.0, 1e-9);
  EXPECT_NEAR(Centroid(*b).z, 4.0, 1e-9);
}

}  // namespace
