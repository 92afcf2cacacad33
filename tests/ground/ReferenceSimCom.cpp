/*
 * Builds a triangulation point by point, as the yardstick for the library's own. AddPoint drives
 * it: it drops duplicates, collects the triangles whose circle holds the new point, lets
 * CheckBorder join the point to the outer border, and then refills the hole with a fan of
 * triangles around the point. The steps pass their results through the shared maps, which AddPoint
 * empties at the start of an insertion, so they depend on its order. Hits are replaced once
 * firstPart is set by New, NewForImport or Open; before that, insertions just extend the border.
 * Results are compared bit for bit, so even an algebraically equal rewrite of a formula can break
 * the match.
 */
#include "ground/ReferenceSimCom.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "geometry/DPoint.h"
#include "geometry/Rotation.h"

namespace qztest {

namespace {

const double kPi = 4 * std::atan(1.0);

// Rounds up, not to nearest: 3.000001 and 3.000004 both become 3.00001 and count as equal, while
// 3.0 stays 3.0 and differs from both.
double RoundUp5(double v) { return std::ceil(std::pow(10.0, 5) * v) / std::pow(10.0, 5); }

}  // namespace

// messages survives, so texts gathered before a reopen still count in the comparison. borderCount,
// cutPoints and preBorder are left too; the next AddPoint resets them.
void ReferenceSimCom::Initialize() {
  points.clear();
  triangles.clear();
  cut.clear();
  removal.clear();
  polygon.clear();
  border.clear();
  lastPoint = lastTriangle = 0;
  minX = maxX = minY = maxY = minZ = maxZ = 0;
  x0 = y0 = x1 = y1 = 0;
  cx = cy = 0;
  firstPart = false;
  thin = false;
  changed = true;
}

void ReferenceSimCom::SetBox(double bx0, double by0, double bx1, double by1, double z, double margin) {
  x0 = bx0;
  y0 = by0;
  x1 = bx1;
  y1 = by1;
  // The margin is a share of each side: 0 to 1000 with 0.1 gives -100 to 1100.
  minX = x0 - margin * (x1 - x0);
  maxX = x1 + margin * (x1 - x0);
  minY = y0 - margin * (y1 - y0);
  maxY = y1 + margin * (y1 - y0);
  minZ = maxZ = z;
  changed = true;
}

// Direction as an angle from 0 up to 2 pi, counter-clockwise from the x axis; a zero vector gives
// 0. For dy = 1, dx = -1, atan gives -pi/4 and the last line turns it into 3 pi/4.
double ReferenceSimCom::Riwi(double dy, double dx, bool exactVertical) const {
  if (dx == 0 && dy == 0) return 0;
  // The nudge avoids dividing by zero, but distorts directions whose dy is itself near 1e-8. With
  // exactVertical the division gives an infinity, and atan makes that exactly a quarter turn.
  if (dx == 0 && dy != 0 && !exactVertical) dx = 1e-8;
  double t = std::atan(dy / dx);
  if (dx >= 0) return dy >= 0 ? t : t + 2 * kPi;
  return kPi + t;
}

// The sign of the in-circle determinant about (x, y), with the corners'
// turn; corners in line hold nothing.
bool ReferenceSimCom::InCircleOfCorners(const RefTriangle& t, double x, double y) const {
  const RefPoint a = At(t.p1), b = At(t.p2), c = At(t.p3);
  const long double m[3][2] = {{(long double)a.x - x, (long double)a.y - y},
                               {(long double)b.x - x, (long double)b.y - y},
                               {(long double)c.x - x, (long double)c.y - y}};
  const long double turn = (m[1][0] - m[0][0]) * (m[2][1] - m[0][1]) - (m[1][1] - m[0][1]) * (m[2][0] - m[0][0]);
  if (turn == 0) return false;
  long double det = 0;
  for (int i = 0; i < 3; ++i) {
    const int j = (i + 1) % 3, k = (i + 2) % 3;
    det += (m[i][0] * m[i][0] + m[i][1] * m[i][1]) * (m[j][0] * m[k][1] - m[j][1] * m[k][0]);
  }
  // A clockwise triangle flips the determinant's sign, hence the two cases. Corners (1,0), (0,1),
  // (-1,0) about (0,0) give turn 2 and det 2: inside. A point on the circle gives 0 and counts as
  // outside, like the strict comparison in AddPoint.
  return turn > 0 ? det > 0 : det < 0;
}

// An unknown id yields a point at the origin with id 0 and adds nothing to the map.
RefPoint ReferenceSimCom::At(int id) const {
  auto it = points.find(id);
  return it == points.end() ? RefPoint() : it->second;
}

// Finds the circumcircle from angles: the side p1-p2 and the angle opposite it, at p3, give the
// radius by the law of sines, and beta is the angle at p1 between that side and the centre. For
// (0,0), (1,0), (0,1), g3 and beta are about pi/4 and the radius about 0.707, so the centre is
// about (0.5, 0.5). The triangle must already be in the map.
void ReferenceSimCom::CalcMid(int id) {
  RefTriangle& t = triangles[id];
  RefPoint p1 = At(t.p1), p2 = At(t.p2), p3 = At(t.p3);
  double l = std::sqrt((p2.x - p1.x) * (p2.x - p1.x) + (p2.y - p1.y) * (p2.y - p1.y));
  double a12 = Riwi(p2.y - p1.y, p2.x - p1.x);
  double a13 = Riwi(p3.y - p1.y, p3.x - p1.x);
  double a31 = Riwi(p1.y - p3.y, p1.x - p3.x);
  double a32 = Riwi(p2.y - p3.y, p2.x - p3.x);
  // s is 1 when p3 lies counter-clockwise of p2 seen from p1, also across the zero direction: a12
  // = 6.2 and a13 = 0.1 differ by 6.1, more than pi, so s is 1.
  double s = ((a13 > a12 && a13 - a12 <= kPi) || (a13 <= a12 && a12 - a13 > kPi)) ? 1 : -1;
  double g1 = std::fabs(a13 - a12);
  if (g1 > kPi) g1 = 2 * kPi - g1;
  double g3 = std::fabs(a32 - a31);
  if (g3 > kPi) g3 = 2 * kPi - g3;
  double r = l / (2 * std::sin(g3));
  double beta = std::acos((l / 2) / r);
  double c = a12 + s * beta;
  // With an obtuse angle at p3, the centre lies on the other side of p1-p2 from p3.
  if (g1 <= kPi / 2 && g3 > kPi / 2) c = a12 - s * beta;
  t.mx = p1.x + r * std::cos(c);
  t.my = p1.y + r * std::sin(c);
  t.radius = r;
}

void ReferenceSimCom::AddTriangle(int a, int b, int c) {
  int id = ++lastTriangle;
  RefTriangle t;
  t.id = id;
  t.p1 = a;
  t.p2 = b;
  t.p3 = c;
  // Inserted before CalcMid, which looks the triangle up by its id.
  triangles.insert({id, t});
  CalcMid(id);
  changed = true;
}

void ReferenceSimCom::AddTriangleCut(int a, int b, int c) {
  // Numbered from 1 within one insertion, not by triangle id; the circle is left at 0.
  int key = static_cast<int>(cut.size()) + 1;
  RefTriangle t;
  t.id = key;
  t.p1 = a;
  t.p2 = b;
  t.p3 = c;
  cut[key] = t;
  cutPoints.insert({a, 0});
  cutPoints.insert({b, 0});
  cutPoints.insert({c, 0});
  changed = true;
}

void ReferenceSimCom::AddPointPolygon(int id, double x, double y) {
  changed = true;
  // Neighbouring hit triangles share corners, so a corner may arrive more than once.
  for (const auto& e : polygon) {
    if (e.second == id) return;
  }
  RefPoint p = At(id);
  // Keyed by direction from the new point, the corners iterate counter-clockwise, which is the
  // order AddNewTriangle needs. Of two corners in the same direction, the first is kept.
  double key = Direction(p.y - y, p.x - x);
  // NaN has no place in the map's ordering and would corrupt lookups.
  if (std::isnan(key)) return;
  polygon.insert({key, id});
}

void ReferenceSimCom::AddPointPolygonBorder(int id, double x, double y) {
  bool held = false;
  for (const auto& e : border) held = held || e.second == id;
  if (!held) {
    // The key is the direction from the point to the centre, half a turn from the usual one, which
    // still sorts the border counter-clockwise. It needs cx and cy, fixed when the third point
    // arrives.
    double key = Direction(cy - y, cx - x);
    if (!std::isnan(key)) border.insert({key, id});
  }
  for (const auto& e : border) {
    auto it = points.find(e.second);
    if (it == points.end()) continue;
    const RefPoint& p = it->second;
    if (p.x < minX) minX = p.x;
    if (p.y < minY) minY = p.y;
    if (p.x > maxX) maxX = p.x;
    if (p.y > maxY) maxY = p.y;
  }
  changed = true;
}

void ReferenceSimCom::AddToBorder(int id) {
  auto it = borderCount.find(id);
  if (it == borderCount.end()) {
    borderCount[id] = 1;
  } else {
    it->second = 2;
  }
}

// A point on two newly covered edges is now enclosed. If the new point sees edges A-B and B-C, B
// has count 2 and leaves the border, while A and C stay.
void ReferenceSimCom::MakeNewBorder() {
  for (const auto& c : borderCount) {
    if (c.second != 2) continue;
    for (auto it = border.begin(); it != border.end(); ++it) {
      if (it->second == c.first) {
        border.erase(it);
        break;
      }
    }
  }
}

// Walks the border's edges, joins the new point to those it sees from outside, and returns whether
// there were any. An edge is seen when its direction is less than half a turn counter-clockwise of
// the direction to the point.
bool ReferenceSimCom::CheckBorder(int id, double x, double y) {
  borderCount.clear();
  bool result = false;
  int first = 0, prev = 0;
  bool started = false;
  std::size_t i = 0;
  for (auto it = border.begin(); it != border.end(); ++it, ++i) {
    int cur = it->second;
    if (!started) {
      first = prev = cur;
      started = true;
      continue;
    }
    RefPoint p = At(prev), c = At(cur);
    double a1 = Direction(y - p.y, x - p.x);
    double a2 = Direction(c.y - p.y, c.x - p.x);
    double d = a2;
    // Carries the comparison across the zero direction: a1 = 6.0 and a2 = 0.5 give d of about
    // 6.78, a difference of 0.78.
    if (a1 > kPi && a2 < kPi) d = a2 + 2 * kPi;
    if (0 < d - a1 && d - a1 < kPi) {
      AddTriangle(id, prev, cur);
      AddToBorder(prev);
      AddToBorder(cur);
      result = true;
    }
    // The last entry also closes the ring back to the first.
    if (i == border.size() - 1) {
      RefPoint f = At(first);
      a1 = Direction(y - c.y, x - c.x);
      a2 = Direction(f.y - c.y, f.x - c.x);
      d = a2;
      if (a1 > kPi && a2 < kPi / 2) d = a2 + 2 * kPi;
      if (0 < d - a1 && d - a1 < kPi) {
        AddTriangle(id, first, cur);
        AddToBorder(first);
        AddToBorder(cur);
        result = true;
      }
    }
    prev = cur;
  }
  // The border changes after the walk, once the counts are complete; erasing during it could
  // invalidate the iterator.
  if (result) {
    MakeNewBorder();
    AddPointPolygonBorder(id, x, y);
  }
  return result;
}

// Joins each pair of neighbouring polygon corners to lastPoint, then closes the ring, so four
// corners give four triangles.
void ReferenceSimCom::AddNewTriangle() {
  changed = true;
  if (polygon.empty()) return;
  int a = lastPoint;
  int prev = 0;
  bool started = false;
  for (const auto& e : polygon) {
    if (started) AddTriangle(prev, e.second, a);
    prev = e.second;
    started = true;
  }
  AddTriangle(polygon.rbegin()->second, polygon.begin()->second, a);
}

void ReferenceSimCom::New() {
  if (points.size() <= 3) {
    AddPoint(minX, minY, minZ);
    AddPoint(maxX, minY, minZ);
    AddPoint(maxX, maxY, minZ);
    AddPoint(minX, maxY, minZ);
    // Set after the corners are in, so that seeding itself removes and refills nothing.
    firstPart = true;
  } else if (!firstPart) {
    messages.push_back("The first part of calculation can started only once. \nNow it's only possible to add points");
  }
  changed = true;
}

void ReferenceSimCom::NewForImport(int width, int height) {
  Initialize();
  minX = minY = x0 = y0 = 0;
  maxX = x1 = width;
  maxY = y1 = height;
  minZ = maxZ = 0;
  AddPoint(0, 0, 0);
  AddPoint(width, 0, 0);
  AddPoint(0, height, 0);
  AddPoint(width, height, 0);
  // A zero width or height makes corners coincide; AddPoint drops those, and the fixed pair of
  // triangles is not built.
  if (points.size() == 4) {
    triangles.clear();
    lastTriangle = 0;
    AddTriangle(1, 2, 3);
    AddTriangle(2, 3, 4);
    triangles[1].r1 = 2;
    triangles[2].r3 = 1;
  }
  firstPart = true;
  changed = true;
}

// Turns the rectangle about its first corner, first around z to bring the first edge along x, then
// around x to level the edge to the fourth corner. The second angle is taken from corners already
// turned. Points 1 to 4 are overwritten with z = 0, while triangles keep their stored circles.
void ReferenceSimCom::SetBoundryRectOrgin(const CVector corners[4]) {
  CVector c[4] = {corners[0], corners[1], corners[2], corners[3]};
  CVector e = c[1] - c[0];
  double a = -std::asin(e.y / e.GetLength());
  for (int k = 1; k < 4; ++k) c[k] = GetRotatePoint3D(c[k], c[0], CVector(0, 0, 1), CDPoint(std::cos(a), std::sin(a)));
  CVector f = c[3] - c[0];
  double b = -std::asin(f.z / f.GetLength());
  for (int k = 1; k < 4; ++k) c[k] = GetRotatePoint3D(c[k], c[0], CVector(1, 0, 0), CDPoint(std::cos(b), std::sin(b)));
  for (int k = 1; k <= 4; ++k) points.erase(k);
  for (int k = 1; k <= 4; ++k) points[k] = RefPoint{k, c[k - 1].x, c[k - 1].y, 0};
  changed = true;
}

void ReferenceSimCom::AddPoint(double x, double y, double z) {
  cut.clear();
  removal.clear();
  polygon.clear();
  borderCount.clear();
  cutPoints.clear();
  // Taken before the duplicate check, so a rejected point also leaves the current border here and
  // the working lists empty.
  preBorder = border;
  for (const auto& e : points) {
    if (RoundUp5(e.second.x) == RoundUp5(x) && RoundUp5(e.second.y) == RoundUp5(y)) return;
  }
  // A box at least 10^6 times longer than it is wide is thin: circles are
  // tested by the triangle's corners there.
  const double w = maxX - minX, h = maxY - minY;
  const double longer = std::max(w, h), shorter = std::min(w, h);
  // 1000 x 1e-5 gives 10 against 1000, so it is thin; 1000 x 1.001e-3 gives 1001 and is not. A box
  // never set has longer = 0 and is not thin.
  thin = longer > 0 && !(shorter * 1e6 > longer);
  int id = ++lastPoint;
  points.insert({id, RefPoint{id, x, y, z}});
  if (points.size() < 3) return;
  if (points.size() == 3) {
    auto it = points.begin();
    RefPoint p1 = (it++)->second;
    RefPoint p2 = (it++)->second;
    RefPoint p3 = it->second;
    // The centre must be set before the border calls, whose keys are measured from it. Later
    // points do not move it, so existing keys stay valid.
    cx = (p1.x + p2.x + p3.x) * 0.3333333333333333;
    cy = (p1.y + p2.y + p3.y) * 0.3333333333333333;
    AddPointPolygonBorder(p1.id, p1.x, p1.y);
    AddPointPolygonBorder(p2.id, p2.x, p2.y);
    AddPointPolygonBorder(p3.id, p3.x, p3.y);
    AddTriangle(p1.id, p2.id, p3.id);
    return;
  }
  bool wasCut = false;
  int count = 0;
  for (const auto& e : triangles) {
    const RefTriangle& t = e.second;
    if (thin ? InCircleOfCorners(t, x, y) : std::sqrt((y - t.my) * (y - t.my) + (x - t.mx) * (x - t.mx)) < t.radius) {
      ++count;
      wasCut = true;
      RefTriangle copy = t;
      AddTriangleCut(copy.p1, copy.p2, copy.p3);
      AddPointPolygon(copy.p1, x, y);
      AddPointPolygon(copy.p2, x, y);
      AddPointPolygon(copy.p3, x, y);
      // Noted now and erased later, because the loop is still iterating over triangles.
      if (firstPart) removal[count] = copy.id;
    }
  }
  // Runs after the circle scan, as it adds triangles that have the new point as a corner and must
  // not be tested against it.
  bool outside = CheckBorder(id, x, y);
  if (firstPart) {
    if (!outside) {
      for (const auto& e : removal) triangles.erase(e.second);
      AddNewTriangle();
    } else if (wasCut) {
      // For a point outside the border, the hit triangles stay in the map although removal lists
      // them, and the fan is added on top.
      AddNewTriangle();
      messages.push_back("Der Punkt liegt au?rhalb und in mindestens einem Umkreis!");
    }
  }
  changed = true;
}

void ReferenceSimCom::Open(const std::string& osPath) {
  // The border and centre are not in the file, so the border stays empty. With three or more
  // points read, CheckBorder then finds no edges and later points are handled as inside.
  Initialize();
  firstPart = true;
  std::ifstream in(osPath, std::ios::binary);
  int section = 0;
  while (in) {
    in >> std::ws;
    // An '@' ends a section: box, points, triangles with their circles, then neighbours. The
    // fourth ends the reading.
    if (in.peek() == '@') {
      in.get();
      if (++section == 4) break;
      continue;
    }
    if (section == 0) {
      if (!(in >> x0 >> y0 >> x1 >> y1)) break;
    } else if (section == 1) {
      RefPoint p;
      if (!(in >> p.id >> p.x >> p.y >> p.z)) break;
      if (p.id == 1) {
        minX = maxX = p.x;
        minY = maxY = p.y;
        minZ = maxZ = p.z;
      } else {
        if (p.x < minX) minX = p.x;
        if (p.x > maxX) maxX = p.x;
        if (p.y < minY) minY = p.y;
        if (p.y > maxY) maxY = p.y;
        if (p.z < minZ) minZ = p.z;
        if (p.z > maxZ) maxZ = p.z;
      }
      points.insert({p.id, p});
      // Takes the last id read, not the highest, so points must be listed in ascending order for
      // new ids to stay unique.
      lastPoint = p.id;
    } else if (section == 2) {
      RefTriangle t;
      if (!(in >> t.id >> t.p1 >> t.p2 >> t.p3 >> t.mx >> t.my >> t.radius)) break;
      auto held = triangles.insert({t.id, t});
      // The circle comes from the file instead of CalcMid, so later insertions test against the
      // rounded values that were saved. A repeated id keeps its first corners but takes the newer
      // circle.
      held.first->second.mx = t.mx;
      held.first->second.my = t.my;
      held.first->second.radius = t.radius;
      lastTriangle = t.id;
    } else {
      int id, r1, r2, r3;
      if (!(in >> id >> r1 >> r2 >> r3)) break;
      auto it = triangles.find(id);
      if (it != triangles.end()) {
        it->second.r1 = r1;
        it->second.r2 = r2;
        it->second.r3 = r3;
      }
    }
  }
  changed = true;
}

}  // namespace qztest
