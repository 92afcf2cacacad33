// Placing a piece drawn in its own plane into the model. A plate is built
// from the piece's base list and its hole piece's base list, while the
// regeneration has made the working lists current, so placing moves both
// lists of each; moving only one would leave the plate at the drawing's
// origin. The motion is rigid, so nothing is regenerated afterwards.
#pragma once

#include "geometry/Vector.h"

class CQzPieceObject;

namespace qz {

// Both vertex lists of piece by CQzPiecePointArray::Transform (origin
// oFrom onto oTo, axis aFrom onto aTo, then axis bFrom into the plane of aTo
// and bTo); with withHolePiece, both lists of its first child too (when it
// has one).
void PlacePiece(CQzPieceObject& piece, const CVector& oFrom, const CVector& oTo, const CVector& aFrom,
                const CVector& aTo, const CVector& bFrom, const CVector& bTo, bool withHolePiece);

}  // namespace qz
