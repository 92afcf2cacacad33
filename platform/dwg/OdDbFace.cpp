/*
 * Reads and writes a face's corners, checking the index before the array is touched.
 */
#include "platform/dwg/OdDbFace.h"

#include "platform/dwg/DwgKit.h"

void OdDbFace::getVertexAt(int index, OdGePoint3d& point) const {
  // On a bad index the caller's point keeps its value.
  if (index < 0 || index > 3) qz::ThrowOdError(OdResult::InvalidInput);
  point = m_corners[index];
}

void OdDbFace::setVertexAt(int index, const OdGePoint3d& point) {
  if (index < 0 || index > 3) qz::ThrowOdError(OdResult::InvalidInput);
  m_corners[index] = point;
}
