#include "host/GroundCommands.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "ground/PointList.h"
#include "ground/QzSimCom.h"
#include "platform/karto/DRect.h"
#include "platform/win/OsPath.h"

namespace qzhost {

int TriangulatePointList(const std::string& pointsPath, const std::string& tinPath) {
  std::vector<qz::GroundPoint> points;
  std::string error;
  if (!qz::ReadPointList(qz::FromOsPath(pointsPath), points, &error)) {
    std::fprintf(stderr, "qzhost tin: %s: %s\n", pointsPath.c_str(), error.c_str());
    return 1;
  }
  if (points.empty()) {
    std::fprintf(stderr, "qzhost tin: %s holds no points\n", pointsPath.c_str());
    return 1;
  }
  double x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0, z0 = points[0].z;
  for (const qz::GroundPoint& p : points) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
    z0 = std::min(z0, p.z);
  }
  // The working box is made from the extent: without width or depth its
  // seed corners coincide and every triangle would be degenerate.
  if (x1 == x0 || y1 == y0) {
    std::fprintf(stderr, "qzhost tin: %s: the points span no area (%s); a TIN needs points apart in x and in y\n",
                 pointsPath.c_str(),
                 x1 == x0 && y1 == y0 ? "all at one position" : (x1 == x0 ? "all at one x" : "all at one y"));
    return 1;
  }
  // The working box is the points' extent widened by a tenth on every side,
  // so that every point lies inside the seeded corners.
  auto start = std::chrono::steady_clock::now();
  CQzSimCom tin;
  tin.SetBoundryRect(CDRect(x0, y0, x1, y1), z0, 0.1);
  tin.New();
  for (const qz::GroundPoint& p : points) tin.AddPoint(p.x, p.y, p.z);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!tin.Save(qz::FromOsPath(tinPath))) {
    std::fprintf(stderr, "qzhost tin: cannot write %s\n", tinPath.c_str());
    return 1;
  }
  std::printf("%s: %zu points read, %zu points and %zu triangles in the TIN (4 seed corners), triangulated in %.3f s\n",
              tinPath.c_str(), points.size(), tin.GetPointMap().size(), tin.GetTriangleMap().size(), seconds);
  return 0;
}

int RunTin(const std::vector<std::string>& args) {
  if (args.size() != 2) {
    std::fputs("usage: qzhost tin POINTS.xyz OUT.tin\n", stderr);
    return 2;
  }
  return TriangulatePointList(args[0], args[1]);
}

}  // namespace qzhost
