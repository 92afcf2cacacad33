/*
 * Applies one from-to motion to the point lists of a piece and, on request, to those of its hole
 * piece, so that both keep their position relative to each other.
 */
#include "frame/plate/PlacePiece.h"

#include "frame/plate/QzPieceObject.h"

namespace qz {

namespace {

void PlaceLists(CQzPieceObject& piece, const CVector& oFrom, const CVector& oTo, const CVector& aFrom,
                const CVector& aTo, const CVector& bFrom, const CVector& bTo) {
  for (CQzPiecePointArray& list : piece.m_arrPoint) list.Transform(oFrom, oTo, aFrom, aTo, bFrom, bTo);
}

}  // namespace

void PlacePiece(CQzPieceObject& piece, const CVector& oFrom, const CVector& oTo, const CVector& aFrom,
                const CVector& aTo, const CVector& bFrom, const CVector& bTo, bool withHolePiece) {
  PlaceLists(piece, oFrom, oTo, aFrom, aTo, bFrom, bTo);
  // Only child 0 is moved; further children stay where they are.
  if (withHolePiece && piece.GetChildCount() > 0) PlaceLists(*piece.GetChild(0), oFrom, oTo, aFrom, aTo, bFrom, bTo);
}

}  // namespace qz
