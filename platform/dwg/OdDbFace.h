// The DWG kit's 3D face: four corners, 0 to 3, in world coordinates (a
// triangle repeats its third corner).
#pragma once

#include "platform/dwg/OdDbEntity.h"
#include "platform/dwg/OdGePoint3d.h"

class OdDbFace : public OdDbEntity {
 public:
  OdDbFace() = default;

  // A corner outside 0 to 3 raises the kit's error (OdResult::InvalidInput).
  void getVertexAt(int index, OdGePoint3d& point) const;
  void setVertexAt(int index, const OdGePoint3d& point);

 private:
  OdGePoint3d m_corners[4];
};
