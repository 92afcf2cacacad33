// Plate records of each schema laid out by hand, after the entity base
// record: the fixtures of the plate's record tests.
#pragma once

#include <vector>

#include "frame/plate/QzHole.h"
#include "geometry/Vector.h"
#include "support/ArchiveBytes.h"
#include "support/EntityRecordBytes.h"

namespace qztest {

struct PlateFixture {
  int schema = 4;
  int index = 3;
  int grating = 0;
  std::vector<CVector> base, top, bottom;
  double thickness = 0.5;   // stored; older schemas rebuild it from the faces
  int vertexCount = 4;
  int material = 1;
  int zrt = 5;
  std::vector<int> cornerTypes;  // with value 0.1 each
  int offsetMode = 2;
  int slotted = 1;
  int roundHoles = 0;  // round holes of radius 0.05 at (0.5, 0.5, 0)
};

inline RecordBytes& Outline(RecordBytes& r, const std::vector<CVector>& points) {
  r.Put(static_cast<int>(points.size()));
  for (const CVector& p : points) r.Point(p.x, p.y, p.z);
  return r;
}

inline RecordBytes PlateRecord(const PlateFixture& f) {
  RecordBytes r;
  EntityBase(r, 4, f.index, 0x11110042u);
  r.Put(f.schema).Put(f.index).Put(f.grating);
  if (f.schema > 2) Outline(r, f.base);
  Outline(r, f.top);
  Outline(r, f.bottom);
  r.Put(7).Put(21).Put(22).Put(23).Text("PL1").Put(26).Text("sdnf").Text("SM490");  // SDNF id and values, texts
  r.Put(f.thickness).Put(f.vertexCount).Put(0.125).Put(2).Put(0.25).Put(0.75);      // offset distance, shape, points
  r.Put(2.0).Put(3.0).Put(0.5).Put(0.25).Put(f.material).Text("PLATE");              // texture scale and origin
  r.Put(f.roundHoles);
  for (int h = 0; h < f.roundHoles; ++h) {
    CQzHole hole;
    hole.SetCircleHole(CVector(0.5, 0.5, 0), CVector(0, 0, 1), 0.05);
    const Bytes b = StoreBytes(hole);
    r.b.insert(r.b.end(), b.begin(), b.end());
  }
  if (f.schema > 0) r.Put(f.zrt);
  if (f.schema > 1) {
    r.Put(static_cast<int>(f.cornerTypes.size()));
    for (int type : f.cornerTypes) r.Put(type).Put(0.1).Put(0.0).Put(0.0).Put(0.0);
  }
  if (f.schema > 2) r.Put(f.offsetMode);
  if (f.schema > 3) r.Put(f.slotted).Point(1, 0, 0).Put(0.04);
  return r;
}

// The unit square at height z.
inline std::vector<CVector> Square(double z) { return {{0, 0, z}, {1, 0, z}, {1, 1, z}, {0, 1, z}}; }

}  // namespace qztest
