// The solid entity: faces from shapes and outlines, sewing back into one
// Open CASCADE solid (checked by validity and volume), copies, the record and
// its bad counts, and the iterator the snapping worker reads.
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepGProp.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <GProp_GProps.hxx>
#include <TopExp_Explorer.hxx>
#include <gp_Pln.hxx>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

#include "frame/entity/CubeRange.h"
#include "frame/manager/QzEttManage.h"
#include "frame/manager/QzIterator.h"
#include "frame/member/QzEttSolid.h"
#include "platform/afx/ArchiveException.h"
#include "support/ArchiveBytes.h"
#include "support/CatchException.h"
#include "support/EntityRecordBytes.h"

namespace {

using qztest::RecordBytes;

// The box runs from (1, 2, 3) to (3, 5, 7) with volume 24. Three different sizes and a corner off
// the origin let swapped axes or a lost offset show.
TopoDS_Shape Box() { return BRepPrimAPI_MakeBox(gp_Pnt(1, 2, 3), 2.0, 3.0, 4.0).Shape(); }

double Volume(const TopoDS_Shape& s) {
  GProp_GProps props;
  // The result is signed by face orientation, and the tests here compare it without taking the
  // absolute value, so they also prove that a sewn solid faces outwards.
  BRepGProp::VolumeProperties(s, props);
  return props.Mass();
}

int Count(const TopoDS_Shape& s, TopAbs_ShapeEnum kind) {
  int n = 0;
  for (TopExp_Explorer e(s, kind); e.More(); e.Next()) ++n;
  return n;
}

CVectorArray Outline(const std::vector<CVector>& pts) {
  CVectorArray out;
  for (const CVector& p : pts) out.Add(p);
  return out;
}

// The corners of Box().
std::set<std::vector<double>> BoxCorners() {
  // Corners are matched by exact comparison, which works because these whole numbers are
  // represented exactly as doubles.
  std::set<std::vector<double>> corners;
  for (double x : {1.0, 3.0})
    for (double y : {2.0, 5.0})
      for (double z : {3.0, 7.0}) corners.insert({x, y, z});
  return corners;
}

TEST(QzEttSolid, BoxSewsBackIntoAValidSolidOfOneShell) {
  const CQzEttSolid solid(Box(), 0);
  EXPECT_EQ(solid.m_nEttType, ENT_SOLID);
  ASSERT_EQ(solid.GetFaceSize(), 6);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(solid.GetFaceBoundaryArray(i).GetSize(), 4) << i;

  // The entity keeps six separate faces, each with its own four edges. Sewing has to join the
  // coinciding edges before a single closed shell, and from it a solid, can result.
  const TopoDS_Shape sewn = solid.GetTopoDS_Shape();
  ASSERT_FALSE(sewn.IsNull());
  EXPECT_EQ(sewn.ShapeType(), TopAbs_SOLID);
  EXPECT_EQ(Count(sewn, TopAbs_SHELL), 1);
  EXPECT_EQ(Count(sewn, TopAbs_FACE), 6);
  EXPECT_TRUE(BRepCheck_Analyzer(sewn).IsValid());
  EXPECT_NEAR(Volume(sewn), Volume(Box()), 1e-9);
  EXPECT_NEAR(Volume(sewn), 24.0, 1e-9);

  // The range: every edge end and mesh corner, so the box's corners.
  CCubeRange range;
  const_cast<CQzEttSolid&>(solid).GetRange(range);
  EXPECT_TRUE(range.m_vMin == CVector(1, 2, 3));
  EXPECT_TRUE(range.m_vMax == CVector(3, 5, 7));
}

// The sewn solid bounds its inside whichever way the faces were given.
TEST(QzEttSolid, AClosedShellIsOrientedOutwards) {
  // Each outline runs counter-clockwise when seen from outside the unit cube, so its normal points
  // outwards. The first, for instance, turns from +y to +x and faces -z.
  const std::vector<std::vector<CVector>> outwards = {
      {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}, {{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}},
      {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}}, {{0, 1, 0}, {0, 1, 1}, {1, 1, 1}, {1, 1, 0}},
      {{0, 0, 0}, {0, 0, 1}, {0, 1, 1}, {0, 1, 0}}, {{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 0, 1}}};
  for (const bool reversed : {false, true}) {
    CQzEttSolid box;
    for (std::vector<CVector> corners : outwards) {
      // The loop works on a copy of each outline, so reversing it leaves the table intact.
      // Reversal turns all six normals inwards, and without reorientation the volume would come
      // out as -1.
      if (reversed) std::reverse(corners.begin(), corners.end());
      box.AddFace(Outline(corners));
    }
    const TopoDS_Shape sewn = box.GetTopoDS_Shape();
    ASSERT_EQ(sewn.ShapeType(), TopAbs_SOLID) << reversed;
    EXPECT_TRUE(BRepCheck_Analyzer(sewn).IsValid()) << reversed;
    EXPECT_NEAR(Volume(sewn), 1.0, 1e-9) << reversed;
  }
}

TEST(QzEttSolid, FacesThatDoNotCloseComeBackAsACompoundAndOneFaceAsItself) {
  CQzEttSolid apart;
  apart.AddFace(Outline({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}));
  // A gap of 4 separates this square from the first, so sewing finds no common edge and cannot
  // close a shell.
  apart.AddFace(Outline({{5, 0, 0}, {6, 0, 0}, {6, 1, 0}, {5, 1, 0}}));
  const TopoDS_Shape two = apart.GetTopoDS_Shape();
  ASSERT_FALSE(two.IsNull());
  EXPECT_EQ(two.ShapeType(), TopAbs_COMPOUND);
  EXPECT_EQ(Count(two, TopAbs_FACE), 2);

  CQzEttSolid one;
  one.AddFace(Outline({{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {0, 1, 0}}));
  const TopoDS_Shape face = one.GetTopoDS_Shape();
  ASSERT_FALSE(face.IsNull());
  EXPECT_EQ(face.ShapeType(), TopAbs_FACE);

  EXPECT_TRUE(CQzEttSolid().GetTopoDS_Shape().IsNull()) << "no faces, no shape";
}

TEST(QzEttSolid, FaceListOperations) {
  CQzEttSolid solid(Box(), 1);
  EXPECT_EQ(solid.m_bUnitMillimetre, 1);
  // The unit flag given to the solid's constructor has to reach each face it makes.
  for (int i = 0; i < solid.GetFaceSize(); ++i) EXPECT_EQ(solid.GetFace(i)->m_bUnitMillimetre, 1);
  solid.SetTopoDS_Shape(Box());
  EXPECT_EQ(solid.GetFaceSize(), 12) << "SetTopoDS_Shape appends";

  solid.RemoveAll();
  EXPECT_EQ(solid.GetFaceSize(), 0);
  solid.AddFace(Outline({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}));
  // The raw pointer is handed to the solid and must not be deleted here. The later insertion at 1
  // moves this face from position 1 to position 2 without replacing the object.
  auto* own = new CQzEttFace();
  solid.AddFace(own);
  solid.InsertFace(1, Outline({{0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}}));
  ASSERT_EQ(solid.GetFaceSize(), 3);
  EXPECT_EQ(solid.GetFaceBoundaryArray(0).GetSize(), 3);
  EXPECT_EQ(solid.GetFaceBoundaryArray(1).GetSize(), 4) << "inserted at 1";
  EXPECT_EQ(solid.GetFace(2), own) << "the face itself, owned from then on";
  EXPECT_EQ(solid.GetFace(1)->m_arrTriangle.GetSize(), 2) << "meshed as SetBoundaryArray meshes";
}

TEST(QzEttSolid, CopiesHaveTheirOwnFacesAndANewSolidsLook) {
  CQzEttManage model(0, 0);
  auto* solid = new CQzEttSolid(Box(), 0);
  solid->SetDrawColor(0.1, 0.2, 0.3);
  solid->m_nDgnGraphicAttribute = 7;
  solid->m_nDgnElementAttribute = 0x12345;
  model.AddEtt(solid, 0, 0);

  // With 1 the copy is registered in the model, which can then delete it. With 0, further down, it
  // only points to the model and stays the caller's to delete.
  auto* copy = static_cast<CQzEttSolid*>(solid->Copy(1));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(model.GetEtt(copy->m_nHandle), copy) << "added to the model";
  EXPECT_NE(copy->m_nHandle, solid->m_nHandle);
  EXPECT_EQ(model.IsEmptyUndo(), 0) << "with a create record";
  EXPECT_EQ(copy->GetFaceSize(), 6);
  EXPECT_EQ(copy->m_nDgnGraphicAttribute, 7);
  EXPECT_EQ(copy->m_nDgnElementAttribute, 0x12345);
  EXPECT_TRUE(copy->GetDrawColor() == CQzEttSolid().GetDrawColor()) << "the entity base is a new solid's";
  for (int i = 0; i < 6; ++i) {
    EXPECT_NE(copy->GetFace(i), solid->GetFace(i));
    EXPECT_EQ(copy->GetFace(i)->m_nHandle, 0u) << "faces of the solid alone, not of the model";
  }
  // Deleting the copy leaves the first solid's faces whole.
  model.DeleteEtt(copy, 0, 0, 1);
  // Had the copy shared its face objects, deleting it would have left this solid with dangling
  // pointers. Six faces and a volume of 24 show that the copy was deep.
  ASSERT_EQ(solid->GetFaceSize(), 6);
  EXPECT_NEAR(Volume(solid->GetTopoDS_Shape()), 24.0, 1e-9);

  auto* loose = static_cast<CQzEttSolid*>(solid->Copy(0));
  EXPECT_EQ(model.GetEtt(loose->m_nHandle), nullptr);
  EXPECT_EQ(loose->m_pManage, &model);
  delete loose;

  // Assignment copies the faces, not the entity base part.
  CQzEttSolid target;
  // The face already present must disappear on assignment; appending would give 7 faces instead of
  // 6.
  target.AddFace(Outline({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}));
  target = *solid;
  EXPECT_EQ(target.GetFaceSize(), 6);
  EXPECT_FALSE(target.GetDrawColor() == solid->GetDrawColor());
  // Self-assignment needs its own check, because clearing the target's faces before copying would
  // also empty the source.
  target = target;
  EXPECT_EQ(target.GetFaceSize(), 6);
}

TEST(QzEttSolid, IteratorHandsOutTheBoundaryPoints) {
  CQzEttSolid solid(Box(), 0);
  CQzIterator it;
  int marker = 0;
  // The marker is a foreign entry that reveals whether the list was touched. Mode 1 leaves it in
  // place, while mode 0 clears the list before filling it, giving 48 entries and not 49.
  it.m_list.AddTail(&marker);
  solid.GetIterator(it, 1);
  ASSERT_EQ(it.m_list.GetCount(), 1) << "a non-zero mode leaves the list alone";
  EXPECT_EQ(it.m_list.GetHead(), &marker);

  solid.GetIterator(it, 0);
  // Points are not merged: the box has 8 corners, but each is handed out again for every edge end
  // that meets it on every face.
  ASSERT_EQ(it.m_list.GetCount(), 6 * 8) << "4 edges of 2 ends per face";
  // Each item is the address of a stored boundary point, face by face.
  POSITION pos = it.m_list.GetHeadPosition();
  const std::set<std::vector<double>> corners = BoxCorners();
  for (int f = 0; f < 6; ++f) {
    const CQzEttEdgeArray& edges = solid.GetFaceBoundaryArray(f);
    for (INT_PTR k = 0; k < edges.GetSize(); ++k) {
      const CQzGeoCurve& c = edges.ElementAt(k)->m_Curve;
      // Within an edge the start comes before the end. Pointers are compared, not coordinates,
      // because a reader of the list must see the solid's own storage.
      for (const CVector* stored : {&c.m_vStt, &c.m_vEnd}) {
        const auto* item = static_cast<const CVector*>(it.m_list.GetNext(pos));
        ASSERT_EQ(item, stored);
        EXPECT_EQ(corners.count({item->x, item->y, item->z}), 1u);
      }
    }
  }
  // Moving the solid moves the points in place: the addresses stay valid.
  const auto* first = static_cast<const CVector*>(it.m_list.GetHead());
  const CVector before = *first;
  solid.Move(CVector(1, 0, 0));
  EXPECT_TRUE(*first == before + CVector(1, 0, 0));
}

// ---------------------------------------------------------------------------
// Records

// A face of one edge (0,0,0)-(1,0,0), three points with normals and one
// triangle, m_bDgnShape 0.
RecordBytes& OneFace(RecordBytes& r, int index) {
  // The reader takes values strictly in sequence, and each list is preceded by its count, so the
  // order of these calls is the record format. The face's index is written twice, in the entity
  // base and again in the face's own part.
  qztest::EntityBase(r, ENT_FACE, index, 0);
  r.Put(0).Put(index);
  r.Put(1);
  qztest::EntityBase(r, ENT_EDGE, -1, 0);
  qztest::CurveRecord(r, 0, CVector(0, 0, 0), CVector(1, 0, 0), CVector(), CVector(0, 0, 1));
  r.Put(0).Put(-1);
  r.Put(3).Point(0, 0, 0).Point(1, 0, 0).Point(0, 1, 0);
  r.Put(3).Point(0, 0, 1).Point(0, 0, 1).Point(0, 0, 1);
  r.Put(1).Put(0).Put(0).Put(1).Put(2);
  return r.Put(0);
}

RecordBytes SolidRecord(int faces) {
  RecordBytes r;
  qztest::EntityBase(r, ENT_SOLID, 8, 0x11110042u);
  // Only the count is written; the caller appends the face records. That lets a test announce a
  // number of faces that does not match what follows.
  r.Put(0).Put(8).Put(faces);
  return r;
}

TEST(QzEttSolid, RecordAgainstFixture) {
  RecordBytes fixture = SolidRecord(1);
  OneFace(fixture, 3);
  CQzEttSolid loaded;
  loaded.m_bUnitMillimetre = 1;
  ASSERT_EQ(qztest::LoadBytes(loaded, fixture.b), 0u);
  EXPECT_EQ(loaded.m_nIndex, 8);
  EXPECT_EQ(loaded.m_nHandle, 0x11110042u);
  ASSERT_EQ(loaded.GetFaceSize(), 1);
  EXPECT_EQ(loaded.GetFace(0)->m_nIndex, 3);
  EXPECT_EQ(loaded.GetFace(0)->m_arrTriangle.GetSize(), 1);
  EXPECT_EQ(loaded.GetFace(0)->m_bDgnShape, 0);
  EXPECT_EQ(qztest::StoreBytes(loaded), fixture.b);

  // A box stored and loaded into a new solid: its faces, but the flags
  // that are not stored at a new solid's values.
  CQzEttSolid box(Box(), 0);
  // All three values differ from a new solid's 0, so finding 0 after the reload shows that they
  // are not part of the record.
  box.m_bUnitMillimetre = 1;
  box.m_nDgnGraphicAttribute = 3;
  box.m_nDgnElementAttribute = 4;
  CQzEttSolid again;
  ASSERT_EQ(qztest::LoadBytes(again, qztest::StoreBytes(box)), 0u);
  ASSERT_EQ(again.GetFaceSize(), 6);
  EXPECT_EQ(again.m_bUnitMillimetre, 0);
  EXPECT_EQ(again.m_nDgnGraphicAttribute, 0);
  EXPECT_EQ(again.m_nDgnElementAttribute, 0);
  EXPECT_NEAR(Volume(again.GetTopoDS_Shape()), 24.0, 1e-9);

  // Loading a shorter list into a solid with more faces drops the rest.
  ASSERT_EQ(qztest::LoadBytes(again, fixture.b), 0u);
  EXPECT_EQ(again.GetFaceSize(), 1);
}

TEST(QzEttSolid, BadFaceCounts) {
  // A negative count keeps the faces and reads no face record.
  RecordBytes negative = SolidRecord(-1);
  OneFace(negative, 3);
  CQzEttSolid solid(Box(), 0);
  RecordBytes face;
  const ULONGLONG faceBytes = OneFace(face, 3).b.size();
  // LoadBytes returns the number of bytes left unread, which is why a complete load gives 0. Here
  // exactly one face record must remain, so its length is measured from a separately built one.
  EXPECT_EQ(qztest::LoadBytes(solid, negative.b), faceBytes);
  EXPECT_EQ(solid.GetFaceSize(), 6);

  // A count above the bytes left throws before any face is made.
  RecordBytes huge = SolidRecord(1 << 24);
  OneFace(huge, 3);
  CQzEttSolid target;
  auto e = qztest::CatchException<CArchiveException>([&] { qztest::LoadBytes(target, huge.b); });
  ASSERT_TRUE(e);
  EXPECT_EQ(e->m_cause, CArchiveException::endOfFile);
  EXPECT_EQ(target.GetFaceSize(), 0);

  // A record cut short inside its face throws too.
  RecordBytes cut = SolidRecord(1);
  OneFace(cut, 3);
  // The count of 1 is plausible, so the failure has to come from reading the face itself. Ten
  // bytes remove the closing flag, the triangle's last number and half of the one before it.
  cut.b.resize(cut.b.size() - 10);
  EXPECT_TRUE(qztest::CatchException<CArchiveException>([&] { qztest::LoadBytes(target, cut.b); }));
}

}  // namespace
