// The rectangular plate piece and its bolt grid, shared by the base-plate
// connections: bolt runs become cumulative positions from the plate corner
// at (-x, -y), and the plate is drawn centred on its piece's origin with
// its hole circles in the first child piece.
#pragma once

#include "geometry/DPointArray.h"
#include "geometry/VectorArray.h"

class CQzPieceObject;

namespace qz {

// Appends the perimeter points of the grid of the cumulative x and y
// positions of the two run lists, column by column with the rows inside;
// the interior points of the grid are skipped.
void AppendBoltGridPerimeter(const CDPointArray& runsX, const CDPointArray& runsY, CDPointArray& positions);

// Fills an empty piece with the corners (-length/2, width/2), (length/2,
// width/2), (length/2, -width/2), (-length/2, -width/2); with holes, a new
// first child piece of circles of holeRadius at (-length/2 + X, -width/2 +
// Y) for each of the positions, its list not solid. The plate's list runs
// clockwise; the piece is regenerated.
void FillRectanglePlatePiece(CQzPieceObject& piece, double length, double width, const CDPointArray* holes,
                             double holeRadius);

// The centres of the hole circles in the piece's first child piece; none
// when it has no child.
CVectorArray HoleCentres(const CQzPieceObject& piece);

}  // namespace qz
