// The triangulation as a plain full scan: every insertion compares the new
// point with every held point and tests every triangle's circle, on ordered
// std::maps, written straight from the algorithm with no index and nothing
// shared with the library but the geometry's point rotation. The
// equivalence tests hold CQzSimCom to it, bit for bit.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "geometry/Vector.h"

namespace qztest {

struct RefPoint {
  int id = 0;
  double x = 0, y = 0, z = 0;
};

struct RefTriangle {
  int id = 0;
  int p1 = 0, p2 = 0, p3 = 0;
  int r1 = 0, r2 = 0, r3 = 0;
  double mx = 0, my = 0, radius = 0;
};

class ReferenceSimCom {
 public:
  ReferenceSimCom() { Initialize(); }

  void Initialize();
  void SetBox(double x0, double y0, double x1, double y1, double z, double margin);
  void New();
  void NewForImport(int width, int height);
  void SetBoundryRectOrgin(const CVector corners[4]);
  void AddPoint(double x, double y, double z);
  // Reads a TIN file the way the stream reader does (whitespace-separated values).
  void Open(const std::string& osPath);

  std::map<int, RefPoint> points;
  std::map<int, RefTriangle> triangles;
  std::map<int, RefTriangle> cut;
  std::map<double, int> polygon;
  std::map<double, int> border;
  std::map<double, int> preBorder;
  std::map<int, int> borderCount;
  std::map<int, int> removal;
  std::map<int, int> cutPoints;
  int lastPoint = 0;
  int lastTriangle = 0;
  double minX = 0, maxX = 0, minY = 0, maxY = 0, minZ = 0, maxZ = 0;
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  double cx = 0, cy = 0;
  bool firstPart = false;
  bool changed = true;
  bool thin = false;  // the box of the last insertion was thin
  std::vector<std::string> messages;

 private:
  // The direction angle; a zero dx becomes 1e-8 unless exactVertical.
  double Riwi(double dy, double dx, bool exactVertical = false) const;
  // The directions of the polygon and the border: in a thin box a vertical
  // one is exactly vertical. Circles keep Riwi's.
  double Direction(double dy, double dx) const { return Riwi(dy, dx, thin); }
  RefPoint At(int id) const;
  bool InCircleOfCorners(const RefTriangle& t, double x, double y) const;
  void CalcMid(int id);
  void AddTriangle(int a, int b, int c);
  void AddTriangleCut(int a, int b, int c);
  void AddPointPolygon(int id, double x, double y);
  void AddPointPolygonBorder(int id, double x, double y);
  bool CheckBorder(int id, double x, double y);
  void AddToBorder(int id);
  void MakeNewBorder();
  void AddNewTriangle();
};

}  // namespace qztest
