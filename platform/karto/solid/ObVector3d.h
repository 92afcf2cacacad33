// CObVector3d: a three-dimensional outline object of the drawing library:
// two closed polygons (the top and the bottom outline of a plate) joined
// by ruled faces into a solid, and the distance between two such solids.
//
// The solid is made from the two point lists on first use and kept: fill
// the lists before the first distance query. A pair of lists from which no
// valid solid can be made (fewer than three distinct points, outlines that
// enclose no volume, a shape the checker rejects) makes an object that
// meets nothing.
#pragma once

#include <memory>

#include "geometry/VectorArray.h"
#include "platform/karto/DrawObject.h"

class TopoDS_Shape;

class CObVector3d : public CDrawObject {
 public:
  explicit CObVector3d(CDrawObject* parent);
  ~CObVector3d() override;

  // The solid's two outlines, in matching vertex order.
  CVectorArray m_arrPoint1;
  CVectorArray m_arrPoint2;

  // The minimum distance between the two solids: 0 when they touch, cross
  // or one holds the other; the largest double when either has no solid.
  // mode is not read.
  double GetDisPlate(CObVector3d* other, int mode);
  // Non-zero when the distance is 0 or below tolerance.
  long IsOverlapPlate(CObVector3d* other, double tolerance);

  // The solid, made on first use; null when the outlines make none.
  const TopoDS_Shape* GetSolid();

 private:
  bool m_bTried = false;
  std::unique_ptr<TopoDS_Shape> m_pSolid;
};
