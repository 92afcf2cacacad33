// BandMeshFill: fills a scene mesh from triangulated ground, coloured by
// elevation. The height range of the points is cut into the mesh's band
// count of equal bands; each triangle is cut into its slices per band and
// each slice becomes faces (a fan) in the band's ramp colour.
//
// The points come first, each once; the triangles then name them by id, in
// any order and with gaps in the ids. Corners of slices that are not the
// triangle's own corners are shared through a key of their position to three
// decimals, so neighbouring triangles' crossings on a common edge meet.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "geometry/DPoint.h"

class CQzMesh3d;
class CQzMeshVertex;

namespace qz {

class BandMeshFill {
 public:
  // Whatever vertices and faces the mesh held are deleted.
  explicit BandMeshFill(CQzMesh3d* pMesh);

  // A vertex at the point, its value the elevation.
  void AddPoint(int id, double x, double y, double z);
  // FALSE, and nothing added, when a corner names no point.
  BOOL AddTriangle(int p1, int p2, int p3);

  // (highest z, lowest z) of the points; (0, 0) without points.
  CDPoint GetRange() const { return m_nPoints == 0 ? CDPoint() : CDPoint(m_dHighZ, m_dLowZ); }
  int GetSkippedTriangles() const { return m_nSkipped; }

 private:
  CQzMeshVertex* SharedVertex(double x, double y, double z);

  CQzMesh3d* m_pMesh;
  std::unordered_map<int, CQzMeshVertex*> m_mapPoint;     // point id -> its vertex
  std::unordered_map<std::string, CQzMeshVertex*> m_mapKey;  // "%.3f,%.3f,%.3f" -> added vertex
  int m_nPoints = 0;
  int m_nSkipped = 0;
  double m_dLowZ = 0.0;
  double m_dHighZ = 0.0;
};

}  // namespace qz
