/*
 * Lays out a rectangular base plate as a piece centred on the origin, with its bolt holes as
 * circles in one child piece. FillRectanglePlatePiece makes that child and HoleCentres later reads
 * the centres back from it.
 */
#include "components/base/BasePlatePiece.h"

#include "frame/entity/QzEntityObj.h"
#include "frame/plate/QzPieceObject.h"
#include "geometry/DoubleArray.h"

namespace qz {

void AppendBoltGridPerimeter(const CDPointArray& runsX, const CDPointArray& runsY, CDPointArray& positions) {
  CDoubleArray xs;
  CDoubleArray ys;
  CQzEntityObj::ConvertOffsetPointArrayToOffsetDoubleArray(runsX, xs, 1);
  CQzEntityObj::ConvertOffsetPointArrayToOffsetDoubleArray(runsY, ys, 1);
  const INT_PTR n = xs.GetSize();
  const INT_PTR m = ys.GetSize();
  for (INT_PTR j = 0; j < n; ++j) {
    for (INT_PTR k = 0; k < m; ++k) {
      // Skips points inside the grid: 4 by 3 offsets keep 10 of 12. With two or fewer offsets
      // either way, no point is inside.
      if (j >= 1 && j <= n - 2 && k >= 1 && k <= m - 2) continue;
      positions.Add(CDPoint(*static_cast<double*>(xs[j]), *static_cast<double*>(ys[k])));
    }
  }
}

void FillRectanglePlatePiece(CQzPieceObject& piece, double length, double width, const CDPointArray* holes,
                             double holeRadius) {
  const double x = length / 2.0;
  const double y = width / 2.0;
  piece.AddElement(CDPoint(-x, y), PT_LINE, -1, 0.0);
  piece.AddElement(CDPoint(x, y), PT_LINE, -1, 0.0);
  piece.AddElement(CDPoint(x, -y), PT_LINE, -1, 0.0);
  piece.AddElement(CDPoint(-x, -y), PT_LINE, -1, 0.0);
  if (holes != nullptr) {
    auto* holePiece = new CQzPieceObject();
    for (INT_PTR i = 0; i < holes->GetSize(); ++i) {
      const CDPoint p = holes->GetAt(i);
      // Hole positions count from the corner (-x, -y): on a 0.4 by 0.3 plate, (0.05, 0.05) becomes
      // (-0.15, -0.1).
      holePiece->AddCircle(CDPoint(-x + p.x, -y + p.y), holeRadius);
    }
    holePiece->SetSolid(0);
    piece.AddChildObj(holePiece);
  }
  // Matches the corner order above, which runs clockwise from (-x, y).
  piece.SetClockWise(1);
  piece.RegenVertex();
}

CVectorArray HoleCentres(const CQzPieceObject& piece) {
  CVectorArray centres;
  // Reads the first child only; a piece without children gives an empty array.
  if (piece.GetChildCount() > 0) piece.GetChild(0)->GetPiecePointArray()->GetVectorArray(centres, kPieceCircle);
  return centres;
}

}  // namespace qz
