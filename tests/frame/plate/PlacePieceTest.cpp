// Placing a regenerated piece: both vertex lists of the piece and of its
// hole piece move rigidly, so that a plate built from the base lists lies
// where the working lists say.
#include <gtest/gtest.h>

#include <cmath>

#include "frame/manager/QzEttManage.h"
#include "frame/plate/PlacePiece.h"
#include "frame/plate/QzEttPlate.h"
#include "frame/plate/QzPieceObject.h"

namespace {

bool Near(const CVector& a, const CVector& b) { return (a - b).GetLength() < 1e-12; }

// A 0.4 x 0.2 rectangle with a scallop at one corner and a hole piece of
// two circles, regenerated.
void MakePiece(CQzPieceObject& piece) {
  piece.AddElement(CDPoint(-0.2, 0.1), PT_SCALLOP, -1, 0.02);
  piece.AddElement(CDPoint(0.2, 0.1), PT_LINE, -1, 0.0);
  piece.AddElement(CDPoint(0.2, -0.1), PT_LINE, -1, 0.0);
  piece.AddElement(CDPoint(-0.2, -0.1), PT_LINE, -1, 0.0);
  auto* holes = new CQzPieceObject();
  holes->AddCircle(CDPoint(-0.1, 0), 0.01);
  holes->AddCircle(CDPoint(0.1, 0), 0.01);
  holes->SetSolid(0);
  piece.AddChildObj(holes);
  piece.RegenVertex();
}

// Where a drawing point goes: the origin onto o, x onto a, y onto b.
CVector Placed(const CVector& p, const CVector& o, const CVector& a, const CVector& b) {
  return o + a * p.x + b * p.y + a.Cross(b) * p.z;
}

TEST(PlacePiece, BothListsOfPieceAndHolePieceMoveRigidly) {
  const CVector o(2, 3, 1);
  const CVector a = CVector(0.6, 0.8, 0);
  const CVector b(-0.8, 0.6, 0);
  for (bool withHoles : {true, false}) {
    SCOPED_TRACE(withHoles);
    CQzPieceObject drawn;
    MakePiece(drawn);
    CQzPieceObject piece;
    MakePiece(piece);
    ASSERT_TRUE(piece.IsUseConvData()) << "the working list is current";
    ASSERT_GT(piece.m_arrPoint[1].GetSize(), piece.m_arrPoint[0].GetSize()) << "the scallop was expanded";
    qz::PlacePiece(piece, CVector(), o, CVector(1, 0, 0), a, CVector(0, 1, 0), b, withHoles);
    for (int list : {0, 1}) {
      for (INT_PTR i = 0; i < piece.m_arrPoint[list].GetSize(); ++i) {
        const CQzPiecePoint& was = drawn.m_arrPoint[list].ElementAt(i);
        const CQzPiecePoint& now = piece.m_arrPoint[list].ElementAt(i);
        EXPECT_TRUE(Near(CVector(now.x, now.y, now.z), Placed(CVector(was.x, was.y, was.z), o, a, b)))
            << list << " " << i;
      }
      for (INT_PTR i = 0; i < piece.GetChild(0)->m_arrPoint[list].GetSize(); ++i) {
        const CQzPiecePoint& was = drawn.GetChild(0)->m_arrPoint[list].ElementAt(i);
        const CQzPiecePoint& now = piece.GetChild(0)->m_arrPoint[list].ElementAt(i);
        const CVector want = withHoles ? Placed(CVector(was.x, was.y, was.z), o, a, b) : CVector(was.x, was.y, was.z);
        EXPECT_TRUE(Near(CVector(now.x, now.y, now.z), want)) << "hole list " << list << " " << i;
      }
    }
  }
}

TEST(PlacePiece, APlateFromThePlacedPieceLiesAtTheTarget) {
  CQzEttManage model(0, 0);
  model.m_nPlateSetting = 1;
  CQzPieceObject piece;
  MakePiece(piece);
  const CVector o(10, -4, 2);
  qz::PlacePiece(piece, CVector(), o, CVector(1, 0, 0), CVector(0, 1, 0), CVector(0, 1, 0), CVector(-1, 0, 0), true);
  CQzEttPlate plate(&model);
  plate.SetArray(&piece, 0.01);
  ASSERT_EQ(plate.m_arrBase.GetSize(), 4);
  EXPECT_TRUE(Near(plate.m_arrBase.GetAt(0), o + CVector(-0.1, -0.2, 0)));
  ASSERT_EQ(plate.m_arrPlateHole.GetSize(), 2);
  EXPECT_TRUE(Near(plate.m_arrPlateHole.GetAt(1).m_vCenter, o + CVector(0, 0.1, 0)));
}

}  // namespace
