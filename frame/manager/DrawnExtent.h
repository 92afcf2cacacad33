// qz::DrawnExtent: where the display lists of the kinds whose drawing is
// known geometry can put anything, worked out from the entity itself, so
// that the pick index need not play their lists back to find out.
#pragma once

#include "geometry/Cube.h"

class CQzEntityObj;

namespace qz {

// A box (model coordinates, m_vMin to m_vMax) that holds every vertex and
// raster position that the entity's face and edge lists draw, under any
// drawing option: for a member, a plate or a bolt group of exactly those
// classes (the curved, multi-section and poly members draw pieces of their
// own). False for any other kind, and when the entity gives no point.
bool DrawnExtent(CQzEntityObj& entity, CCube& box);

}  // namespace qz
