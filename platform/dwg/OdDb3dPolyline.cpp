/*
 * Appends a vertex by inserting it at the index just past the last one, handing over its
 * ownership.
 */
#include "platform/dwg/OdDb3dPolyline.h"

OdDbObjectId OdDb3dPolyline::appendVertex(std::unique_ptr<OdDb3dPolylineVertex> vertex) {
  return insertVertex(vertices().size(), std::move(vertex));
}
