// CImpExpZRT: the plant-design text exchange of a model. So far it holds
// the bolt prism builder that the bolt group's DGN output shares with the
// text export; the reader and the writer join it with the exchange itself.
#pragma once

#include "geometry/Vector.h"

class CQzEttPlate;

class CImpExpZRT {
 public:
  // Shapes the scratch plate as a regular prism: its top outline the
  // polygon of sides corners and size (centre to corner) about position in
  // the plane normal to direction, its bottom outline the same about
  // position + unit(direction) × thickness, both without their centre
  // points. When the top outline is not empty the vertex count becomes its
  // point count and the thickness the distance between the first points of
  // the two outlines. Nothing else of the plate changes; it is neither added
  // to a model nor rebuilt.
  static void GetQzPlateInBolts(CQzEttPlate* plate, CVector position, CVector direction, int sides, double size,
                                double thickness);
};
