// The plate piece object: defaults, copying, children, vertex editing with
// its face shifts, navigation and the band outline.
#include "frame/plate/QzPieceObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "frame/plate/QzPieceData.h"
#include "support/RecordBytes.h"
#include "geometry/Arc.h"
#include "geometry/Unfold.h"

namespace {

using qztest::LoadBytes;
using qztest::RecordBytes;
using qztest::StoreBytes;

// A piece of PT_LINE vertices at the points.
void AddLines(CQzPieceObject& piece, const std::vector<CDPoint>& points) {
  for (const CDPoint& p : points) piece.AddElement(p, PT_LINE, -1, 0.0);
}

std::vector<std::pair<LONG, LONG>> Faces(const CQzPieceObject& piece) {
  std::vector<std::pair<LONG, LONG>> faces;
  // Lists each face as (start, end), so that a whole set of shifts can be compared at once.
  for (LONG f = 0; f < piece.GetFaceNum(); ++f) faces.emplace_back(piece.GetSttFace(f), piece.GetEndFace(f));
  return faces;
}

using FaceList = std::vector<std::pair<LONG, LONG>>;

TEST(QzPieceObject, Defaults) {
  CQzPieceObject piece;
  EXPECT_EQ(piece.m_nFlag, 0x10 | 0x100);
  EXPECT_NE(piece.Is2Dim(), 0);
  EXPECT_NE(piece.IsLeft(), 0);
  EXPECT_EQ(piece.HaveArc(), 0);
  EXPECT_EQ(piece.GetUseConvData(), 0);
  EXPECT_EQ(piece.GetLayer(), -1);
  EXPECT_EQ(piece.GetLineColor(), -1);
  EXPECT_EQ(piece.m_nCursorLow, -1);
  EXPECT_EQ(piece.m_nCursorHigh, -1);
  EXPECT_EQ(piece.m_nCursorDir, 1);
  EXPECT_EQ(piece.m_dScaleHor, 1.0);
  EXPECT_EQ(piece.m_dScaleVer, 1.0);
  EXPECT_EQ(piece.m_nValue3, 1);
  EXPECT_EQ(piece.GetPieceData(), nullptr);
  // A static member shared by all pieces, so code that changes it affects the pieces of other
  // tests too.
  EXPECT_EQ(CQzPieceObject::m_bUsePieceLayer, 1);
  EXPECT_TRUE(piece.IsTopPiece());
  EXPECT_FALSE(piece.HasChild());
  EXPECT_NE(piece.IsSolid(), 0);
  EXPECT_NE(piece.IsClockWise(), 0);
}

TEST(QzPieceObject, InsertionAndRemovalShiftTheFaces) {
  CQzPieceObject piece;
  AddLines(piece, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  // Neighbouring faces share a vertex, and the last one ends at 0, back at the start of the
  // outline. The shifts below have to keep both properties.
  piece.SetFaceRange(0, 1);
  piece.SetFaceRange(1, 3);
  piece.SetFaceRange(3, 0);

  piece.AddElement(CDPoint(5, 5), PT_LINE, 4, 0.0);
  EXPECT_EQ(piece.GetObjSize(), 5);
  EXPECT_EQ(Faces(piece), (FaceList{{0, 1}, {1, 3}, {3, 0}})) << "appending at the count leaves the faces";

  // The index is the new vertex's own place. The bounds 1 and 3 become 2 and 4, while 0 lies below
  // the index and stays.
  piece.AddElement(CDPoint(0.5, 0), PT_LINE, 1, 0.0);
  EXPECT_EQ(piece.GetPoint(1).x, 0.5);
  EXPECT_EQ(Faces(piece), (FaceList{{0, 2}, {2, 4}, {4, 0}})) << "every bound at or above 1 moves up";

  // The removed vertex was the shared end of faces 0 and 1. Both bounds drop to 1, so the faces
  // still meet at one vertex.
  piece.RemoveElement(2);
  EXPECT_EQ(piece.GetPoint(2).y, 1.0);
  EXPECT_EQ(Faces(piece), (FaceList{{0, 1}, {1, 3}, {3, 0}})) << "every bound at or above 2 moves down";

  // Unlike AddElement, this takes the index of the vertex before the new one. The new vertex lands
  // at 2, and the bound at 1 moves along to it.
  piece.InsertElement(1, CDPoint(7, 7), PT_LINE, 0);  // after vertex 1; faces at 1 shift
  EXPECT_EQ(piece.GetPoint(2).x, 7.0);
  EXPECT_EQ(Faces(piece), (FaceList{{0, 2}, {2, 4}, {4, 0}}));
  piece.InsertElement(99, CDPoint(8, 8), PT_LINE, 1);  // past the end: appended
  EXPECT_EQ(piece.GetLastPointObj()->x, 8.0);

  // Face 1 starts at vertex 2, so the new vertex becomes 3. The bounds at 2 move up as well, which
  // makes the new vertex the shared end of faces 0 and 1.
  piece.InsertElementOnFace(1, 0, CDPoint(9, 9), PT_CIRCLE, 1);  // right after the face's start
  EXPECT_EQ(piece.GetPoint(3).x, 9.0);
  EXPECT_EQ(Faces(piece), (FaceList{{0, 3}, {3, 5}, {5, 0}}));
  piece.InsertElementOnFace(2, 1, CDPoint(6, 6), PT_LINE, 0);  // end 0: one before the end of the list
  EXPECT_EQ(piece.GetPoint(piece.GetObjSize() - 2).x, 6.0);

  // For GetVertexSu a type of 0 counts all vertices, while GetObjSizeByPType treats it as a bit
  // mask that nothing matches.
  EXPECT_EQ(piece.GetVertexSu(0), piece.GetObjSize());
  EXPECT_EQ(piece.GetVertexSu(PT_CIRCLE), 1);
  EXPECT_EQ(piece.GetObjSizeByPType(0), 0) << "no type shares a bit with 0";
}

TEST(QzPieceObject, VertexKinds) {
  CQzPieceObject piece;
  piece.AddElement(CDPoint(0, 0), PT_LINE | PT_ARC, -1, 0.0);
  EXPECT_EQ(piece.HaveArc(), 0) << "only a type of exactly 2 or 4 marks an arc";
  // This overload takes a radius and stores the arc's height, which is what GetRadius returns. A
  // radius of 1 over a chord of 2 gives a height of 1; a negative radius, as below, gives a
  // negative height.
  piece.AddElement(CDPoint(2, 0), 1.0, -1, PT_ARC);
  EXPECT_NE(piece.HaveArc(), 0);
  EXPECT_DOUBLE_EQ(piece.GetRadius(1), 1.0) << "a half circle over a chord of 2";
  piece.AddElement(CDPoint(4, 0), -2.0, -1, PT_ARC);
  EXPECT_DOUBLE_EQ(piece.GetRadius(2), -GetArcHeight(CDPoint(2, 0), CDPoint(4, 0), 2.0));

  CQzPieceObject arc;
  // Centre (1, 1), radius 2, from 0 to 90 degrees: the vertices are (3, 1) and (1, 3). The height
  // stored with the second is 2 - 2 * cos(45 degrees) = 2 - sqrt(2), about 0.586.
  arc.AddElement(CDPoint(1, 1), 2.0, 0.0, 90.0, -1);
  ASSERT_EQ(arc.GetObjSize(), 2);
  EXPECT_NEAR(arc.GetPoint(0).x, 3.0, 1e-12);
  EXPECT_NEAR(arc.GetPoint(1).y, 3.0, 1e-12);
  EXPECT_EQ(arc.GetPTType(1), PT_ARC);
  EXPECT_NEAR(arc.GetRadius(1), 2.0 - std::sqrt(2.0), 1e-12);

  CQzPiecePoint* hole = piece.AddCircle(CDPoint(1, 1), 0.25);
  EXPECT_EQ(hole->GetType(), PT_CIRCLE);
  EXPECT_EQ(hole->IsContinue(), 0);
  piece.SetEnd();
  piece.SetEnd(CDPoint(3, 3), PT_LINE, 0.5);
  EXPECT_EQ(piece.GetLastPointObj()->GetType(), PT_LINE);
  EXPECT_EQ(piece.IsContinue(piece.GetUpperBound()), 0);
  piece.AddType(0, PT_BREAK);
  EXPECT_EQ(piece.IsPTType(0, PT_BREAK), 1);

  CDPointArray all;
  piece.GetPointArray(all);
  EXPECT_EQ(all.GetSize(), piece.GetObjSize());
}

TEST(QzPieceObject, Navigation) {
  CQzPieceObject piece;
  // Lines at 0, 2, 4 and 5, circles at 1 and 3. The points all coincide because the searches go by
  // type.
  const __int64 types[] = {PT_LINE, PT_CIRCLE, PT_LINE, PT_CIRCLE, PT_LINE, PT_LINE};
  for (__int64 t : types) piece.AddElement(CDPoint(0, 0), t, -1, 0.0);

  // Type 0 accepts any vertex, and the last argument is the number of matches to step: from 4, the
  // second circle back is vertex 1.
  EXPECT_EQ(piece.GetPrevIdx(0, 0, 1), 5);
  EXPECT_EQ(piece.GetNextIdx(5, 0, 1), 0);
  EXPECT_EQ(piece.GetPrevIdx(4, PT_CIRCLE, 1), 3);
  EXPECT_EQ(piece.GetPrevIdx(4, PT_CIRCLE, 2), 1);
  EXPECT_EQ(piece.GetPrevIdx(1, PT_CIRCLE, 1), 3) << "past 0: the last vertex that matches";
  EXPECT_EQ(piece.GetPrevIdx(1, PT_LINE, 1), 0);
  EXPECT_EQ(piece.GetPrevIdx(0, PT_LINE, 1), 5) << "the last index when it matches";
  EXPECT_EQ(piece.GetNextIdx(5, PT_CIRCLE, 1), 1) << "past the end: the first vertex that matches";
  // Without a match the search still returns an index, 0 going forward and 5 going back, so the
  // result alone does not prove that the type was found.
  EXPECT_EQ(piece.GetNextIdx(5, PT_BREAK, 1), 0) << "no vertex matches";
  EXPECT_EQ(piece.GetPrevIdx(0, PT_BREAK, 1), 5);
  EXPECT_EQ(piece.GetNextIdx(0, PT_CIRCLE, 2), 3);

  // GetPFirst stores the type, the bounds and the cursor that the GetPNext calls below rely on, so
  // it has to come before them.
  EXPECT_EQ(piece.GetPFirst(PT_LINE, 0, 5), 0);
  EXPECT_EQ(piece.GetPNext(2), 4) << "two matching vertices on";
  EXPECT_EQ(piece.m_nCursorIdx, 4);
  EXPECT_EQ(piece.GetPNext(0), 4) << "no step";
  EXPECT_EQ(piece.GetPNext(1), 5);
  EXPECT_EQ(piece.GetPNext(1), 0) << "wraps round";
  // The two Fix calls look one match ahead and one back from vertex 0 without moving the cursor,
  // which is still 0 afterwards.
  EXPECT_EQ(piece.GetPFixNext(), 2);
  EXPECT_EQ(piece.GetPFixPrev(), 5);
  EXPECT_EQ(piece.m_nCursorIdx, 0);

  EXPECT_EQ(piece.GetPFirst(PT_LINE, 1, 3), 2) << "vertex 1 is a circle";
  EXPECT_EQ(piece.GetPNext(1), -1) << "the next line lies past the bounds";
  EXPECT_EQ(piece.m_nCursorIdx, 2) << "a -1 is not kept";
  // GetPLast also turns the direction round: the GetPNext that follows goes from 5 down to 4.
  EXPECT_EQ(piece.GetPLast(0, 0, 5), 5);
  EXPECT_EQ(piece.GetPNext(1), 4);
  piece.AddType(5, PT_BREAK);
  EXPECT_EQ(piece.GetPFirst(PT_BREAK, 0, 5), 5);
  EXPECT_EQ(piece.GetPNext(1), -1) << "round the list back to the start";
}

TEST(QzPieceObject, PieceData) {
  struct Case {
    LONG kind;
    __int64 type;
  };
  // Kinds 3 and -1 lie just outside the range with types of its own, and both fall back to
  // PT_LINE.
  for (const Case& c : {Case{0, PT_SCALLOP}, Case{1, PT_CHAMFER}, Case{2, PT_CHAMFER}, Case{3, PT_LINE},
                        Case{-1, PT_LINE}}) {
    EXPECT_EQ(CQzPieceData::GetPTypeByScallop(c.kind), c.type) << c.kind;
  }
  CQzPieceData data;
  EXPECT_EQ(StoreBytes(data), RecordBytes().Put(0).b);
  // LoadBytes returns the number of bytes left unread: two int32 values are 8 bytes, and the load
  // takes 4.
  EXPECT_EQ(LoadBytes(data, RecordBytes().Put(7).Put(1).b), 4u) << "one int32 read and ignored";

  // data is a local variable, so the piece must point to it without deleting it.
  CQzPieceObject piece(&data, 5, 6, 7);
  EXPECT_EQ(piece.GetPieceData(), &data);
  EXPECT_EQ(piece.m_nValue1, 5);
  EXPECT_EQ(piece.m_nValue3, 7);
}

TEST(QzPieceObject, AssignmentKeepsTheTargetsChildren) {
  CQzPieceData data;
  // The source is given values that a new piece does not have, so members skipped by the
  // assignment can be told from copied ones.
  CQzPieceObject src(&data, 1, 2, 3);
  AddLines(src, {{0, 0}, {1, 0}, {1, 1}});
  src.SetFaceRange(0, 2);
  src.SetLayer(4);
  src.SetLineColor(5);
  src.SetClockWise(0);
  src.ResizeByHVScale(1, 3.0);
  src.SetIgnoreAngle(1);
  src.AddChildObj(new CQzPieceObject());
  src.AddChildObj(new CQzPieceObject());
  // Fills the second list and makes it active, so the assignment has two lists to copy.
  src.RegenVertex();

  CQzPieceObject target;
  // One child here against two in the source: a count of 1 afterwards rules out both taking over
  // and adding the source's children.
  target.AddChildObj(new CQzPieceObject());
  target = src;
  EXPECT_EQ(target.GetChildCount(), 1) << "the target's own child stays, the source's are not taken";
  EXPECT_EQ(target.GetObjSize(), 3);
  EXPECT_EQ(target.GetObjSizeOrg(), 3);
  EXPECT_EQ(target.GetLayer(), 4);
  EXPECT_EQ(target.GetLineColor(), 5);
  EXPECT_EQ(target.GetUseConvData(), 1);
  EXPECT_EQ(target.IsClockWise(), 0) << "the lists keep their settings";
  EXPECT_EQ(Faces(target), (FaceList{{0, 2}}));
  EXPECT_EQ(target.m_nValue1, 1);
  EXPECT_EQ(target.m_nValue2, 2);
  EXPECT_EQ(target.m_nValue3, 1) << "not copied";
  EXPECT_EQ(target.m_dScaleHor, 1.0);
  EXPECT_EQ(target.GetPieceData(), nullptr);
  EXPECT_EQ(target.GetIgnoreAngle(), 0);
  src.SetPoint(0, CDPoint(9, 9));
  EXPECT_EQ(target.GetPoint(0).x, 0.0) << "deep copies";
}

TEST(QzPieceObject, ChildrenAddedEitherWayAreFreedOnce) {
  auto* parent = new CQzPieceObject();
  auto* added = new CQzPieceObject();
  auto* hung = new CQzPieceObject();
  parent->AddChildObj(added);
  // SetParentObj links both ways: the parent lists the child, and the child knows its parent.
  // AddChildObj makes the first link but not the second, so a child added that way still counts as
  // a top piece.
  hung->SetParentObj(parent);
  EXPECT_EQ(parent->GetChildCount(), 2);
  EXPECT_EQ(added->GetParent(), nullptr) << "AddChildObj leaves the child's parent";
  EXPECT_TRUE(added->IsTopPiece());
  EXPECT_EQ(hung->GetParent(), parent);
  EXPECT_EQ(parent->GetChild(1), hung);
  delete parent;  // the sanitizer build reports a double free here

  CQzPieceObject keeper;
  CQzPieceObject loose;
  keeper.AddChildObj(&loose);
  // loose lives on the stack, and a piece deletes the children it still lists. The list therefore
  // has to be emptied before keeper is destroyed.
  keeper.RemoveAllChildObj();
  EXPECT_FALSE(keeper.HasChild()) << "forgotten, not deleted";
}

TEST(QzPieceObject, ActiveList) {
  CQzPieceObject piece;
  AddLines(piece, {{0, 0}, {1, 0}});
  piece.RegenVertex();
  EXPECT_EQ(piece.GetUseConvData(), 1);
  // Edits go to the active list, here the one built by RegenVertex, so the base list keeps its two
  // vertices.
  piece.AddElement(CDPoint(2, 2), PT_LINE, -1, 0.0);
  EXPECT_EQ(piece.GetObjSize(), 3);
  EXPECT_EQ(piece.GetObjSizeOrg(), 2);
  // Being solid is a setting of the list and not of the piece: it is cleared on the active list,
  // and the base list is still solid after the switch.
  piece.SetSolid(0);
  piece.ToggleConv();
  EXPECT_EQ(piece.GetObjSize(), 2) << "the base list again";
  EXPECT_NE(piece.IsSolid(), 0);
  // The vertex added to the second list is lost here: the size is 2 again, not 3.
  piece.RegenVertex();
  EXPECT_EQ(piece.GetObjSize(), 2) << "rebuilt from the base list";
}

TEST(QzPieceObject, BandOutlineFromAZigZag) {
  // Two rails of a strip folded along x = 1, given alternately.
  CVectorArray zigzag;
  for (CVector p : {CVector(0, 0, 0), CVector(0, 1, 0), CVector(1, 0, 0), CVector(1, 1, 0), CVector(2, 0, 1),
                    CVector(2, 1, 1)})
    zigzag.Add(p);
  CDPointArray flat;
  // The reference for the comparison: the same points flattened but still alternating between the
  // rails.
  UnfoldVectorArray(zigzag, flat);

  CQzPieceObject band;
  band.SetFaceRange(7, 8);  // replaced
  band.SetApplyVectorArray(&zigzag);
  ASSERT_EQ(band.GetObjSize(), 6);
  // The outline runs out along the odd-numbered rail (1, 3, 5), crosses over, and comes back along
  // the even-numbered one (4, 2, 0). The faces are the two rails and the two short ends between
  // them.
  const int order[] = {1, 3, 5, 4, 2, 0};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(band.GetPoint(i).x, flat.GetAt(order[i]).x) << i;
    EXPECT_EQ(band.GetPoint(i).y, flat.GetAt(order[i]).y) << i;
  }
  EXPECT_EQ(Faces(band), (FaceList{{0, 2}, {2, 3}, {3, 5}, {5, 0}}));
  EXPECT_EQ(band.IsClockWise(), 0);
  // This edge joins (1, 1, 0) and (2, 1, 1), which are sqrt(2) apart in space.
  EXPECT_NEAR((band.GetPoint(2) - band.GetPoint(1)).GetLength(), std::sqrt(2.0), 1e-12)
      << "the fold is flattened with its lengths";

  CVectorArray odd;
  for (CVector p : {CVector(0, 0, 0), CVector(0, 1, 0), CVector(1, 0, 0), CVector(1, 1, 0), CVector(2, 0, 0)})
    odd.Add(p);
  CQzPieceObject five;
  five.SetApplyVectorArray(&odd);
  // The order is 1, 3, then 4, 2, 0: the last point belongs to the even-numbered rail, so x is 2
  // at place 2 and 0 at place 4.
  ASSERT_EQ(five.GetObjSize(), 5) << "an odd count keeps every point once";
  EXPECT_EQ(five.GetPoint(2).x, 2.0);
  EXPECT_EQ(five.GetPoint(4).x, 0.0);

  CQzPieceObject few;
  CVectorArray two;
  two.Add(CVector(0, 0, 0));
  two.Add(CVector(1, 0, 0));
  few.SetApplyVectorArray(&two);
  EXPECT_EQ(few.GetObjSize(), 0);
  EXPECT_EQ(few.GetFaceNum(), 0) << "no band, no faces";
}

}  // namespace
