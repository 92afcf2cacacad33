// CQzSimCom: incremental Delaunay triangulation of ground survey points in
// the horizontal plane (Bowyer-Watson style: the triangles whose circumcircle
// strictly contains a new point are removed and the hole is fanned around
// it; a point outside the border is joined to the border edges it sees).
// Elevations ride along.
//
// The results are those of a full scan of all points and all triangles per
// insertion; the scans are replaced by a hash of the rounded plan positions
// (duplicates) and a spatial index over the circumcircles (qz::CircleIndex),
// both kept in step with the maps on every path that changes them, so an
// insertion costs about the size of its cavity.
//
// In a thin working box (qz::GroundThinBox) the circles cannot tell which
// points they hold: there the test is made on the triangles' corners, the
// index files each triangle by what its circle covers of the box's strip,
// and a vertical direction is exactly vertical. The result is a valid
// Delaunay triangulation up to an aspect ratio of about 10^13; beyond it
// the direction angles that order a cavity's corners (doubles near a half
// and a whole turn) no longer tell neighbouring corners apart.
#pragma once

#include <string>
#include <vector>

#include "geometry/DPoint.h"
#include "ground/CircleIndex.h"
#include "ground/Circumcircle.h"
#include "ground/FlatMap.h"
#include "ground/IdMap.h"
#include "ground/PointKeySet.h"
#include "ground/Qzsimplex0.h"
#include "ground/Qzsimplex2.h"

class CCube;
class CDRect;
class CQzMesh3d;
class CVector;
class TopoDS_Compound;

class CQzSimCom {
 public:
  using PointMap = qz::IdMap<CQzsimplex0, false>;
  using TriangleMap = qz::IdMap<CQzsimplex2, true>;
  using CutList = qz::FlatMap<int, CQzsimplex2>;  // 1, 2, 3, ... -> copy of a cut triangle
  using AngleMap = qz::FlatMap<double, int>;      // direction angle -> point id
  using IdMap = qz::FlatMap<int, int>;

  CQzSimCom();
  CQzSimCom(const CQzSimCom&) = default;
  CQzSimCom& operator=(const CQzSimCom&) = default;
  CQzSimCom(CQzSimCom&&) = default;
  CQzSimCom& operator=(CQzSimCom&&) = default;
  ~CQzSimCom();

  void Initialize();
  void SetBoundryCube(const CCube& cube, double margin);
  void SetBoundryRect(const CDRect& rect, double z, double margin);
  void SetBoundryRectOrgin(CVector corners[4]);
  void New();
  void NewForImport(int width, int height);
  void AddPoint(double x, double y, double z);

  const PointMap& GetPointMap() const { return m_mapPoint; }
  const TriangleMap& GetTriangleMap() const { return m_mapTriangle; }
  int GetPLastID() const { return m_nPLastID; }
  int GetTLastID() const { return m_nTLastID; }
  double GetMinX() const { return m_dMinX; }
  double GetMaxX() const { return m_dMaxX; }
  double GetMinY() const { return m_dMinY; }
  double GetMaxY() const { return m_dMaxY; }
  double GetMinZ() const { return m_dMinZ; }
  double GetMaxZ() const { return m_dMaxZ; }
  bool GetChanged() const { return m_bChanged; }
  void SetChanged(bool changed) { m_bChanged = changed; }
  double GetTriangleRadius(int id) const;

  double pi() const { return qz::kGroundPi; }
  double riwi(double dy, double dx) const { return qz::GroundRiwi(dy, dx); }
  void CalcMid(int id);
  void AddTriangle(int a, int b, int c);
  void AddTriangleCut(int a, int b, int c, int id);
  void AddPointOfTriToClear(int id);
  void AddPointPolygon(int id, double x, double y);
  void AddPointPolygonBorder(int id, double x, double y);
  bool CheckBorder(int id, double x, double y, bool cut);
  void AddToBorder(int id);
  void MakeNewBorder();
  void AddNewTriangle(bool outside);

  // TIN files and point lists. Save, Export and Import report whether the
  // file could be written or read; Open and Import change nothing unless the
  // whole file is well formed. Numbers of points and extents must be finite.
  // A failed Open says why in error when given ("line 7 is not a point").
  bool Save(const std::string& path) const;
  bool Open(const std::string& path, std::string* error = nullptr);
  bool Export(const std::string& path) const;
  bool Import(const std::string& path);

  // Display meshes of the triangulation; both give (highest z, lowest z),
  // (0, 0) when there is nothing to measure. AddVertextAndFace fills the
  // scene mesh with the elevation bands of its band count and colour ramp
  // (points by ascending id, then the triangles' slices). AddVertextAndFaceSolid
  // makes a compound of one face per triangle; triangles without a face
  // (degenerate ones) are left out and counted in pnSkipped.
  CDPoint AddVertextAndFace(CQzMesh3d* mesh) const;
  CDPoint AddVertextAndFaceSolid(TopoDS_Compound& compound, int* pnSkipped = nullptr) const;

  // The bookkeeping of the last insertion, for inspection.
  const CutList& GetCutList() const { return m_mapCut; }
  const AngleMap& GetPolygon() const { return m_mapPolygon; }
  const AngleMap& GetBorder() const { return m_mapBorder; }
  const AngleMap& GetPreviousBorder() const { return m_mapPreBorder; }
  const IdMap& GetBorderCount() const { return m_mapBorderCount; }
  const IdMap& GetRemoveList() const { return m_mapRemove; }
  const IdMap& GetCutPoints() const { return m_mapCutPoint; }
  double GetX0() const { return m_dX0; }
  double GetY0() const { return m_dY0; }
  double GetX1() const { return m_dX1; }
  double GetY1() const { return m_dY1; }
  double GetCenterX() const { return m_dCx; }
  double GetCenterY() const { return m_dCy; }
  bool GetFirstPart() const { return m_bFirstPart; }

 private:
  // The direction from a cavity's new point to a polygon corner, kept beside
  // each polygon entry so that the fan reuses it for its circles.
  struct PolygonDirection {
    double px, py;  // the corner
    double ox, oy;  // the point it was seen from
    qz::GroundDirection dir;
  };

  const CQzsimplex0* Point(int id) const { return m_mapPoint.Find(id); }
  void PointXY(int id, double& x, double& y) const;
  bool InsertPoint(const CQzsimplex0& point);
  bool InsertPoint(const CQzsimplex0& point, const qz::PointKeySet::Key& key);
  void ErasePoint(int id);
  bool InsertTriangle(const CQzsimplex2& triangle);
  void EraseTriangle(int id);
  void SetCircle(CQzsimplex2& triangle, const qz::GroundCircle& circle);
  // AddTriangle with the circle already worked out from the same corners.
  void AddTriangleWithCircle(int a, int b, int c, const qz::GroundCircle& circle);
  void FanTriangle(std::size_t prev, std::size_t cur, int a, double ax, double ay);
  const qz::GroundDirection* DirectionAt(std::size_t i, double ax, double ay) const;
  qz::CircleIndex::Box IndexBox() const;
  // The strip of a thin working box: along x (a box long in y) or y, and its
  // bounds across; false for a box that is not thin.
  bool ThinStrip(bool& alongX, double& lo, double& hi) const;
  // What the circle index files a triangle by: its circle, or in a thin box
  // the circle GroundCircleInStrip gives for the strip the index was laid
  // out for.
  qz::GroundCircle IndexCircle(const CQzsimplex2& triangle) const;
  // Whether the triangle's circle strictly holds the point: by its circle,
  // or in a thin box by its corners.
  bool HoldsPoint(const CQzsimplex2& triangle, double x, double y) const;
  void RebuildIndex();
  void BorderChanged() { m_borderEdges.clear(); }

  PointMap m_mapPoint;
  TriangleMap m_mapTriangle;
  CutList m_mapCut;
  AngleMap m_mapPolygon;
  AngleMap m_mapBorder;
  AngleMap m_mapPreBorder;
  IdMap m_mapBorderCount;
  IdMap m_mapRemove;
  IdMap m_mapCutPoint;
  int m_nPLastID = 0;
  int m_nTLastID = 0;
  double m_dMinX = 0.0;
  double m_dMaxX = 0.0;
  double m_dMinY = 0.0;
  double m_dMaxY = 0.0;
  double m_dMinZ = 0.0;
  double m_dMaxZ = 0.0;
  double m_dX0 = 0.0;
  double m_dY0 = 0.0;
  double m_dX1 = 0.0;
  double m_dY1 = 0.0;
  double m_dCx = 0.0;
  double m_dCy = 0.0;
  bool m_bFirstPart = false;
  bool m_bChanged = true;

  // Mirrors of the maps that stand in for the full scans.
  qz::PointKeySet m_keys;          // rounded plan positions of m_mapPoint
  qz::CircleIndex m_index;         // circumcircles of m_mapTriangle
  // The strip the index was laid out for, when the box was thin then.
  bool m_indexThin = false;
  bool m_indexAlongX = false;
  double m_indexLo = 0.0;
  double m_indexHi = 0.0;
  std::vector<PolygonDirection> m_polygonDirections;  // parallel to m_mapPolygon
  std::vector<double> m_borderEdges;  // direction of each border edge prev -> cur, then of the closing edge
  bool m_borderEdgesThin = false;     // taken in a thin box
  bool m_bThin = false;               // the box of the insertion under way is thin
  std::vector<int> m_found;           // scratch: triangles of the current cut
};
