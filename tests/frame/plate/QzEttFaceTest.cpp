// The face entity: boundary and mesh setters, assignment and copies, and
// its record against hand-written fixtures, with the repair of a damaged mesh.
#include "frame/plate/QzEttFace.h"

#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <gtest/gtest.h>

#include <TopoDS_Face.hxx>
#include <cmath>
#include <cstring>
#include <vector>

#include "frame/entity/CubeRange.h"
#include "frame/manager/QzEttManage.h"
#include "support/EntityRecordBytes.h"
#include "platform/afx/ArchiveException.h"
#include "platform/afx/MemFile.h"
#include "support/CatchException.h"
#include "support/MeshTriangle.h"
#include "support/PointList.h"

namespace {

using qztest::NewTriangle;
using qztest::Outline;
using qztest::RecordBytes;

// Plain copy of one mesh triangle's three point indexes, so a test can compare them after the face
// has changed.
struct Tri {
  int a, b, c;
};

// Reads the mesh into values. The static_cast has no runtime check, so this relies on
// m_arrTriangle holding nothing but CQzThreeNode objects.
std::vector<Tri> Triangles(const CQzEttFace& f) {
  std::vector<Tri> out;
  for (INT_PTR i = 0; i < f.m_arrTriangle.GetSize(); ++i) {
    const auto* t = static_cast<const CQzThreeNode*>(f.m_arrTriangle.GetAt(i));
    out.push_back({t->m_nNode1, t->m_nNode2, t->m_nNode3});
  }
  return out;
}

// Corners of the unit square, counter-clockwise seen from +z. (B - A) x (C - A) = (0, 0, 1), which
// is why the flat meshes below expect +z normals.
const CVector A(0, 0, 0), B(1, 0, 0), C(1, 1, 0), D(0, 1, 0);

TEST(QzEttFace, ConstructionValues) {
  const CQzEttFace f;
  EXPECT_EQ(f.m_nEttType, ENT_FACE);
  EXPECT_EQ(f.m_nIndex, -1);
  EXPECT_EQ(f.m_bSmooth, 1);
  EXPECT_EQ(f.m_bDgnShape, 1);
  EXPECT_EQ(f.m_bUnitMillimetre, 0);
  EXPECT_STREQ(f.GetRuntimeClass()->m_lpszClassName, "CQzEttFace");
}

TEST(QzEttFace, OutlineEdgesSkipRepeatedPoints) {
  CQzEttFace repeated;
  // Closing this outline gives five segments: AB, BB, BC, CD and DA. BB has no length and is
  // dropped, which leaves four.
  repeated.SetBoundaryArray(Outline({A, B, B, C, D}));
  EXPECT_EQ(repeated.GetBoundaryArray().GetSize(), 4) << "a repeated point makes no edge";
  CQzEttFace closed;
  closed.SetBoundaryArray(Outline({A, B, C, D, A}));
  ASSERT_EQ(closed.GetBoundaryArray().GetSize(), 4) << "nor a repeated closing point";
  for (INT_PTR i = 0; i < 4; ++i) EXPECT_GT(closed.GetBoundaryArray().GetAt(i).m_Curve.GetLength(), 0.0);
}

TEST(QzEttFace, SquareIsMeshedByTheFan) {
  CQzEttFace f;
  f.SetBoundaryArray(Outline({A, B, C, D}));
  const std::vector<Tri> t = Triangles(f);
  ASSERT_EQ(t.size(), 2u);
  EXPECT_TRUE(t[0].a == 0 && t[0].b == 1 && t[0].c == 2);
  EXPECT_TRUE(t[1].a == 0 && t[1].b == 2 && t[1].c == 3);
  ASSERT_EQ(f.m_arrVector.GetSize(), 4);
  const CVector corners[4] = {A, B, C, D};
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(f.m_arrVector.GetAt(i) == corners[i]) << i;
  // Six normals for four points: the count is three for each of the two triangles. The pentagon's
  // mesh differs, with as many normals as points.
  ASSERT_EQ(f.m_arrVectorNormal.GetSize(), 6);
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(f.m_arrVectorNormal.GetAt(i) == CVector(0, 0, 1)) << i;

  // The fan follows the chain, not the order the edges are stored in.
  CQzEttEdgeArray scrambled;
  // Walking the chain A, B, C, D takes the edges in stored order 0, 2, 1, 3, and every edge but
  // the first is stored against that direction. The chain can only be found by matching either end
  // of an edge.
  scrambled.Add(CQzEttEdge(A, B, 0));
  scrambled.Add(CQzEttEdge(D, C, 0));
  scrambled.Add(CQzEttEdge(C, B, 0));
  scrambled.Add(CQzEttEdge(A, D, 0));
  CQzEttFace g;
  g.GetBoundaryArray() = scrambled;
  // Writing through GetBoundaryArray() only replaces the edges, so the mesh has to be asked for
  // explicitly.
  g.SetVectorOnlyBound();
  ASSERT_EQ(g.m_arrVector.GetSize(), 4);
  EXPECT_TRUE(g.m_arrVector.GetAt(2) == C);
  CVectorArray sorted;
  g.GetSortedNodePointArray(sorted);
  ASSERT_EQ(sorted.GetSize(), 4);
  EXPECT_TRUE(sorted.GetAt(3) == D);
  CVectorArray nodes;
  g.GetNodeArray(nodes);
  EXPECT_EQ(nodes.GetSize(), 8) << "shared corners twice, in array order";
  // The stored edges give A, B, D, C, C, B, A, D, so entry 2 is the start of the second edge. In
  // the sorted list above, D is entry 3.
  EXPECT_TRUE(nodes.GetAt(2) == D);

  // The fan stops at four edges, and at a chain that does not close up.
  CQzEttFace five;
  five.GetBoundaryArray() = scrambled;
  // This edge meets both conditions at once: it is the fifth, and its far end (5, 5, 0) touches no
  // other edge.
  five.GetBoundaryArray().Add(CQzEttEdge(D, CVector(5, 5, 0), 0));
  five.SetVectorOnlyBound();
  EXPECT_EQ(five.m_arrVector.GetSize(), 0);
  CVectorArray none;
  five.GetSortedNodePointArray(none);
  EXPECT_EQ(none.GetSize(), 0);
}

// Half the length of the cross product of two sides. The result has no sign, so it says nothing
// about winding; A, B, D gives |(0, 0, 1)| / 2 = 0.5.
double TriangleArea(const CQzEttFace& f, LONG i) {
  CVector p[3];
  f.GetTriangleVector(p, i);
  return (p[1] - p[0]).Cross(p[2] - p[0]).GetLength() / 2;
}

TEST(QzEttFace, PentagonIsMeshedByOpenCascade) {
  CVectorArray pentagon;
  for (int k = 0; k < 5; ++k) {
    // Corners 72 degrees apart on a circle of radius 2 in the plane z = 4, turned by 0.1 radian.
    // The expected area is 5 / 2 * 2 * 2 * sin(72°), about 9.511.
    const double a = 2 * M_PI * k / 5 + 0.1;
    pentagon.Add(CVector(3 + 2 * std::cos(a), -1 + 2 * std::sin(a), 4));
  }
  CQzEttFace f;
  f.SetBoundaryArray(pentagon);
  EXPECT_EQ(f.GetBoundaryArray().GetSize(), 5);
  // Five corners need at least 5 - 2 = 3 triangles. The exact number is left to the mesher, so the
  // checks that follow use areas and directions, not indexes.
  ASSERT_GE(f.m_arrTriangle.GetSize(), 3);
  double sum = 0;
  for (LONG i = 0; i < f.m_arrTriangle.GetSize(); ++i) sum += TriangleArea(f, i);
  // A gap in the mesh would lower the sum and an overlap would raise it. The fabs is needed
  // because the summed triangle areas carry no sign.
  EXPECT_NEAR(sum, std::fabs(pentagon.GetArea(nullptr, TRUE)), 1e-9);
  const TopoDS_Face occ = CQzEttFace::GetTopoDS_Face(pentagon);
  ASSERT_FALSE(occ.IsNull());
  EXPECT_TRUE(BRepCheck_Analyzer(occ).IsValid());
  GProp_GProps props;
  BRepGProp::SurfaceProperties(occ, props);
  EXPECT_NEAR(sum, props.Mass(), 1e-9);
  ASSERT_EQ(f.m_arrVectorNormal.GetSize(), f.m_arrVector.GetSize());
  for (INT_PTR i = 0; i < f.m_arrVectorNormal.GetSize(); ++i) {
    EXPECT_NEAR(f.m_arrVectorNormal.GetAt(i).GetLength(), 1.0, 1e-12) << i;
    // The plane is horizontal, so z must be 1 or -1. Which of the two is left open here; the loop
    // below only asks that winding and normals agree.
    EXPECT_NEAR(std::fabs(f.m_arrVectorNormal.GetAt(i).z), 1.0, 1e-12) << i;
  }
  // The triangles wind about the normals they were given.
  for (int i = 0; i < f.m_arrTriangle.GetSize(); ++i) {
    CVector n[3];
    f.GetTriangleNormalVector(n, i);
    EXPECT_GT(f.GetNormal(i).Dot(n[0]), 0.99) << i;
  }

  // The same mesh again from the face's own boundary.
  const INT_PTR triangles = f.m_arrTriangle.GetSize();
  // The mesh must be replaced and not added to, so the triangle count has to stay the same.
  f.ResetBoundaryArray();
  EXPECT_EQ(f.m_arrTriangle.GetSize(), triangles);

  // A pentagon Open CASCADE cannot make a face of keeps its edges and has no mesh.
  CQzEttFace flat;
  // All five points lie on the x axis. Each segment, including the closing one from (4, 0, 0) back
  // to A, has a length and is kept, but together they enclose no area.
  flat.SetBoundaryArray(Outline({A, B, CVector(2, 0, 0), CVector(3, 0, 0), CVector(4, 0, 0)}));
  EXPECT_EQ(flat.GetBoundaryArray().GetSize(), 5);
  EXPECT_EQ(flat.m_arrTriangle.GetSize(), 0);
}

TEST(QzEttFace, EdgeArraySetterMeshes) {
  CQzEttEdgeArray edges;
  edges.Add(CQzEttEdge(A, B, 0));
  edges.Add(CQzEttEdge(B, C, 0));
  edges.Add(CQzEttEdge(C, A, 0));
  CQzEttFace f;
  f.SetBoundaryArray(edges);
  EXPECT_EQ(f.GetBoundaryArray().GetSize(), 3);
  ASSERT_EQ(f.m_arrTriangle.GetSize(), 1);
  EXPECT_NEAR(TriangleArea(f, 0), 0.5, 1e-12);
  // Its own boundary as the argument keeps the edges.
  f.SetBoundaryArray(f.GetBoundaryArray());
  // The argument is the member itself here, so a setter that emptied its array before reading the
  // argument would end with no edges.
  EXPECT_EQ(f.GetBoundaryArray().GetSize(), 3);
  EXPECT_EQ(f.m_arrTriangle.GetSize(), 1);
}

TEST(QzEttFace, ShapeSetters) {
  CQzEttFace hex;
  hex.SetRegularPolygon(CVector(1, 1, 0), CVector(0, 0, 1), 6, 2.0);
  // Point 0 is the centre and points 1 to 6 are the corners. Triangle i is (0, i + 1, i + 2), and
  // the last one wraps round to (0, 6, 1).
  EXPECT_EQ(hex.m_arrVector.GetSize(), 7);
  const std::vector<Tri> t = Triangles(hex);
  ASSERT_EQ(t.size(), 6u);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(t[i].a, 0);
    EXPECT_EQ(t[i].b, i + 1);
    EXPECT_EQ(t[i].c, i < 5 ? i + 2 : 1);
  }
  EXPECT_EQ(hex.m_arrVectorNormal.GetSize(), 7);
  EXPECT_EQ(hex.GetBoundaryArray().GetSize(), 6);
  // The corners run clockwise about the normal, so the fan's normals point down.
  EXPECT_NEAR(hex.m_arrVectorNormal.GetAt(0).z, -1.0, 1e-12);

  CVectorArray tooFew;
  tooFew.Add(CVector());
  tooFew.Add(B);
  // Two points are too few for three sides. The exception has to come before the old mesh is
  // touched, so hex still has its seven points.
  EXPECT_TRUE(qztest::CatchException<CException>([&] { hex.SetRegularPolygon(tooFew, 3); }));
  EXPECT_EQ(hex.m_arrVector.GetSize(), 7) << "nothing changed";

  CQzEttFace rect;
  rect.SetRectangle(A, B, C, D);
  const std::vector<Tri> r = Triangles(rect);
  ASSERT_EQ(r.size(), 2u);
  // The second triangle starts at corner 2, giving (2, 3, 0), where the fan made by
  // SetBoundaryArray gives (0, 2, 3) for the same square.
  EXPECT_TRUE(r[1].a == 2 && r[1].b == 3 && r[1].c == 0);
  EXPECT_EQ(rect.GetBoundaryArray().GetSize(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(rect.m_arrVectorNormal.GetAt(i) == CVector(0, 0, 1)) << i;

  // Triangle and rectangle edges go after the boundary already there.
  rect.SetTriangle(A, B, D);
  // The edges add up to 4 + 3 = 7, while the mesh is replaced and holds just the new triangle's
  // three points.
  EXPECT_EQ(rect.GetBoundaryArray().GetSize(), 7);
  EXPECT_EQ(rect.m_arrVector.GetSize(), 3);

  // Normals weigh the triangles by their area.
  CQzEttFace bent;
  bent.m_arrVector = Outline({A, B, D, CVector(0, 0, 2)});
  bent.m_arrTriangle.Add(NewTriangle(0, 1, 2));  // area 0.5 about +z
  bent.m_arrTriangle.Add(NewTriangle(0, 3, 1));  // area 1 about +y
  bent.CalcVectorNormal();
  // The cross products at point 0 are (0, 0, 1) and (0, 2, 0), which sum to (0, 2, 1). Equal
  // weights would give (0, 1, 1) instead, and the dot product would be about 0.949.
  EXPECT_NEAR(bent.m_arrVectorNormal.GetAt(0).Dot(CVector(0, 2, 1).Unit()), 1.0, 1e-12);
  EXPECT_EQ(bent.m_arrVectorNormal.GetSize(), 4);

  CCubeRange range;
  hex.GetRange(range);
  EXPECT_NEAR(range.m_vMax.x, 3.0, 1e-12);
  hex.Clear();
  // Array sizes are not negative, so a total of zero means that each of the four arrays is empty.
  EXPECT_EQ(hex.GetBoundaryArray().GetSize() + hex.m_arrVector.GetSize() + hex.m_arrTriangle.GetSize() +
                hex.m_arrVectorNormal.GetSize(),
            0);
}

TEST(QzEttFace, AssignmentSumAndCopy) {
  CQzEttFace square;
  square.SetBoundaryArray(Outline({A, B, C, D}));
  CQzEttFace tri;
  tri.SetTriangle(A, B, D);
  square += tri;
  const std::vector<Tri> t = Triangles(square);
  ASSERT_EQ(t.size(), 3u);
  // The added triangle's indexes 0, 1, 2 are shifted by the four points already there. Points
  // become 4 + 3 = 7, normals 6 + 3 = 9 and edges 4 + 3 = 7.
  EXPECT_TRUE(t[2].a == 4 && t[2].b == 5 && t[2].c == 6);
  EXPECT_EQ(square.m_arrVector.GetSize(), 7);
  EXPECT_EQ(square.m_arrVectorNormal.GetSize(), 9);
  EXPECT_EQ(square.GetBoundaryArray().GetSize(), 7);
  // Adding a face to itself leaves it as it was: still 7 points, not 14.
  square += square;
  EXPECT_EQ(square.m_arrVector.GetSize(), 7);

  CQzEttManage m(0, 0);
  auto* source = new CQzEttFace(&m);
  source->SetTriangle(A, B, D);
  source->m_bSmooth = 0;
  source->m_bDgnShape = 0;
  source->SetDrawColor(1, 0, 0);
  source->m_sAttr1 = "name";
  // The test does not delete source once it is in the model. The result of Copy(0) stays outside
  // the model and is deleted by the caller below; the result of Copy(1) is in the model and is
  // not.
  m.AddEtt(source, 0, 0);
  // Supplies the draw colour of a new face under the same manager. Copy carries the mesh and both
  // flags over, but not the colour or m_sAttr1.
  const CQzEttFace fresh(&m);
  CQzEntityObj* copy = source->Copy(0);
  auto* face = dynamic_cast<CQzEttFace*>(copy);
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(m.GetEtt(face->m_nHandle), nullptr) << "not in the model";
  EXPECT_EQ(face->m_pManage, &m);
  EXPECT_TRUE(face->m_vDrawColor == fresh.m_vDrawColor);
  EXPECT_EQ(face->m_sAttr1, "");
  EXPECT_EQ(face->m_bSmooth, 0);
  EXPECT_EQ(face->m_bDgnShape, 0);
  EXPECT_EQ(face->m_arrTriangle.GetSize(), 1);
  delete copy;

  CQzEntityObj* added = source->Copy(1);
  EXPECT_EQ(m.GetEtt(added->m_nHandle), added);
  EXPECT_EQ(m.GetCount(ENT_FACE), 2);

  // The copy constructors take the face, not the entity.
  const CQzEttFace byRef(*source);
  // Unlike Copy, which keeps the manager, the copy constructor leaves it null while still taking
  // the geometry.
  EXPECT_EQ(byRef.m_pManage, nullptr);
  EXPECT_EQ(byRef.m_arrVector.GetSize(), 3);
  const CQzEttFace byPtr(source);
  EXPECT_EQ(byPtr.GetBoundaryArray().GetSize(), 3);
}

// ---------------------------------------------------------------------------
// Records

// A face of one edge, three points, three normals and one triangle naming
// the points a, b, c.
RecordBytes FaceRecord(int index, int a, int b, int c, int normals = 3) {
  RecordBytes r;
  qztest::EntityBase(r, ENT_FACE, index, 0x11110050u + index);
  r.Put(0).Put(index);  // schema, index
  r.Put(1);             // one boundary edge
  // The edge is nested as a full entity with its own base and curve, followed by two integers of
  // its own. StructuralDamageThrows computes an offset from this layout, so the two must change
  // together.
  qztest::EntityBase(r, ENT_EDGE, -1, 0);
  qztest::CurveRecord(r, 0, CVector(0, 0, 0), CVector(1, 0, 0), CVector(), CVector(0, 0, 1));
  r.Put(0).Put(-1);
  r.Put(3).Point(0, 0, 0).Point(1, 0, 0).Point(0, 1, 0);
  // The count written always matches the normals that follow, so a value other than 3 disagrees
  // with the points but leaves the record readable to its end.
  r.Put(normals);
  for (int i = 0; i < normals; ++i) r.Point(0, 0, 1);
  r.Put(1).Put(0).Put(a).Put(b).Put(c);
  return r.Put(0);  // m_bDgnShape
}

TEST(QzEttFace, RecordAgainstFixture) {
  const RecordBytes fixture = FaceRecord(4, 0, 1, 2);
  CQzEttFace loaded;
  ASSERT_EQ(qztest::LoadBytes(loaded, fixture.b), 0u);
  EXPECT_EQ(loaded.m_nIndex, 4);
  EXPECT_EQ(loaded.m_bDgnShape, 0);
  EXPECT_EQ(loaded.m_bSmooth, 1);
  EXPECT_EQ(loaded.m_bUnitMillimetre, 0);
  EXPECT_EQ(loaded.GetBoundaryArray().GetSize(), 1);
  EXPECT_EQ(loaded.m_arrVector.GetSize(), 3);
  EXPECT_EQ(loaded.m_arrVectorNormal.GetSize(), 3);
  const std::vector<Tri> t = Triangles(loaded);
  ASSERT_EQ(t.size(), 1u);
  EXPECT_TRUE(t[0].a == 0 && t[0].b == 1 && t[0].c == 2);
  // Storing the loaded face must give back the same bytes, which ties the writer to the same
  // layout as the reader.
  EXPECT_EQ(qztest::StoreBytes(loaded), fixture.b);

  // Stored and loaded, the two flags that are not stored come back as a
  // new face has them.
  CQzEttFace f;
  f.SetTriangle(A, B, D);
  f.m_bSmooth = 0;
  f.m_bUnitMillimetre = 1;
  CQzEttFace again;
  ASSERT_EQ(qztest::LoadBytes(again, qztest::StoreBytes(f)), 0u);
  EXPECT_EQ(again.m_bSmooth, 1);
  EXPECT_EQ(again.m_bUnitMillimetre, 0);
  EXPECT_EQ(again.m_arrTriangle.GetSize(), 1);
}

TEST(QzEttFace, DamagedMeshIsDroppedAndNoted) {
  struct Case {
    const char* name;
    RecordBytes record;
  };
  // Each record breaks one rule about the mesh values while its counts match its bytes, so loading
  // can go on to the end and repair the face instead of throwing.
  const std::vector<Case> cases = {
      {"a triangle names point 7 of 3", FaceRecord(1, 0, 7, 2)},
      {"a negative point", FaceRecord(1, -1, 1, 2)},
      {"fewer normals than points", FaceRecord(1, 0, 1, 2, 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CQzEttFace f;
    int repairs = 0;
    std::vector<CString> texts;
    const ULONGLONG left = qztest::LoadWith(c.record.b, [&](CArchive& ar) {
      f.Serialize(ar);
      // Copied out inside the callback, where the archive is at hand; the checks run after the
      // load has finished.
      repairs = ar.GetRepairCount();
      texts = ar.GetRepairTexts();
    });
    EXPECT_EQ(left, 0u) << "the whole record is read";
    EXPECT_EQ(f.GetBoundaryArray().GetSize(), 1) << "the boundary stays";
    // One bad index or a short normal list costs the whole mesh, not just the triangle concerned.
    EXPECT_EQ(f.m_arrVector.GetSize() + f.m_arrVectorNormal.GetSize() + f.m_arrTriangle.GetSize(), 0);
    // This flag follows the mesh in the record and is 1 in a new face, so reading 0 shows that
    // loading went on correctly past the damage.
    EXPECT_EQ(f.m_bDgnShape, 0);
    EXPECT_EQ(repairs, 1);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].Find("face 1"), -1) << texts[0].GetString();
  }

  // Several damaged faces in one load: all counted, the first texts kept.
  qztest::Bytes many;
  // Two more than the limit on texts, so the number of repairs and the number of texts kept must
  // differ.
  const int count = CArchive::kRepairTextsKept + 2;
  for (int i = 0; i < count; ++i) {
    const RecordBytes r = FaceRecord(i, 0, 1, 9);
    many.insert(many.end(), r.b.begin(), r.b.end());
  }
  int repairs = 0;
  std::vector<CString> texts;
  qztest::LoadWith(many, [&](CArchive& ar) {
    for (int i = 0; i < count; ++i) {
      CQzEttFace f;
      f.Serialize(ar);
    }
    repairs = ar.GetRepairCount();
    texts = ar.GetRepairTexts();
  });
  EXPECT_EQ(repairs, count);
  ASSERT_EQ(texts.size(), static_cast<size_t>(CArchive::kRepairTextsKept));
  EXPECT_NE(texts[0].Find("face 0"), -1);
  // Index 3 needs kRepairTextsKept to be at least 4. Each face has its loop number as index, so
  // the texts show that the earliest are kept, in order.
  EXPECT_NE(texts[3].Find("face 3"), -1);
}

TEST(QzEttFace, StructuralDamageThrows) {
  // A point count beyond the bytes left, and a record cut short.
  const qztest::Bytes ok = FaceRecord(2, 0, 1, 2).b;
  CQzEttFace sized;
  // The point count sits after the entity base, schema, index and boundary.
  RecordBytes head;
  qztest::EntityBase(head, ENT_FACE, 2, 0x11110052u);
  RecordBytes edge;
  qztest::EntityBase(edge, ENT_EDGE, -1, 0);
  qztest::CurveRecord(edge, 0, CVector(0, 0, 0), CVector(1, 0, 0), CVector(), CVector(0, 0, 1));
  // Face base, then 8 bytes for schema and index, 4 for the edge count, the edge's base and curve,
  // and 8 for the edge's two closing integers.
  const size_t countAt = head.b.size() + 8 + 4 + edge.b.size() + 8;
  qztest::Bytes huge = ok;
  const int tooMany = 1 << 28;
  // Overwrites the four count bytes in place, so the record keeps its length but claims
  // 268,435,456 points.
  std::memcpy(huge.data() + countAt, &tooMany, sizeof tooMany);
  auto e = qztest::CatchException<CArchiveException>([&] { qztest::LoadBytes(sized, huge); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->m_cause, CArchiveException::endOfFile);
  EXPECT_EQ(sized.m_arrVector.GetSize(), 0) << "nothing allocated for the count";

  // Six bytes take away the final flag and half of the triangle's last index, so the data ends in
  // the middle of an integer.
  qztest::Bytes cut(ok.begin(), ok.end() - 6);
  CQzEttFace shortFace;
  EXPECT_TRUE(qztest::CatchException<CArchiveException>([&] { qztest::LoadBytes(shortFace, cut); }));
}

}  // namespace
