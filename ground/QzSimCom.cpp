#include "ground/QzSimCom.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "geometry/Cube.h"
#include "geometry/DPoint.h"
#include "geometry/Rotation.h"
#include "geometry/Vector.h"
#include "platform/afx/WinApp.h"
#include "platform/karto/DRect.h"

namespace {

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

const char kOutsideAndCut[] = "Der Punkt liegt au?rhalb und in mindestens einem Umkreis!";
const char kFirstPartOnce[] =
    "The first part of calculation can started only once. \nNow it's only possible to add points";

}  // namespace

CQzSimCom::CQzSimCom() { Initialize(); }

CQzSimCom::~CQzSimCom() { m_bChanged = false; }

void CQzSimCom::Initialize() {
  m_mapPoint.clear();
  m_mapTriangle.clear();
  m_mapCut.clear();
  m_mapRemove.clear();
  m_mapPolygon.clear();
  m_mapBorder.clear();
  m_nPLastID = 0;
  m_nTLastID = 0;
  m_dMinX = m_dMaxX = m_dMinY = m_dMaxY = m_dMinZ = m_dMaxZ = 0.0;
  m_dX0 = m_dY0 = m_dX1 = m_dY1 = 0.0;
  m_dCx = m_dCy = 0.0;
  m_bFirstPart = false;
  m_bChanged = true;
  m_keys.Clear();
  m_index.Clear();
  m_indexThin = m_indexAlongX = false;
  m_indexLo = m_indexHi = 0.0;
  m_bThin = false;
  m_polygonDirections.clear();
  BorderChanged();
}

void CQzSimCom::SetBoundryCube(const CCube& cube, double margin) {
  m_dX0 = cube.m_vMin.x;
  m_dY0 = cube.m_vMin.y;
  m_dX1 = cube.m_vMax.x;
  m_dY1 = cube.m_vMax.y;
  m_dMinX = m_dX0 - margin * (m_dX1 - m_dX0);
  m_dMaxX = m_dX1 + margin * (m_dX1 - m_dX0);
  m_dMinY = m_dY0 - margin * (m_dY1 - m_dY0);
  m_dMaxY = m_dY1 + margin * (m_dY1 - m_dY0);
  m_dMinZ = m_dMaxZ = std::min(cube.m_vMin.z, cube.m_vMax.z);
  m_bChanged = true;
}

void CQzSimCom::SetBoundryRect(const CDRect& rect, double z, double margin) {
  m_dX0 = rect.left;
  m_dY0 = rect.top;
  m_dX1 = rect.right;
  m_dY1 = rect.bottom;
  m_dMinX = m_dX0 - margin * (m_dX1 - m_dX0);
  m_dMaxX = m_dX1 + margin * (m_dX1 - m_dX0);
  m_dMinY = m_dY0 - margin * (m_dY1 - m_dY0);
  m_dMaxY = m_dY1 + margin * (m_dY1 - m_dY0);
  m_dMinZ = m_dMaxZ = z;
  m_bChanged = true;
}

void CQzSimCom::SetBoundryRectOrgin(CVector corners[4]) {
  CVector c[4] = {corners[0], corners[1], corners[2], corners[3]};
  // Turn the first edge onto the x axis about the vertical through corner 0,
  // then tip the rectangle level about the x axis through corner 0.
  CVector e = c[1] - c[0];
  double a = -std::asin(e.y / e.GetLength());
  for (int k = 1; k < 4; ++k) c[k] = GetRotatePoint3D(c[k], c[0], CVector(0, 0, 1), CDPoint(std::cos(a), std::sin(a)));
  CVector f = c[3] - c[0];
  double b = -std::asin(f.z / f.GetLength());
  for (int k = 1; k < 4; ++k) c[k] = GetRotatePoint3D(c[k], c[0], CVector(1, 0, 0), CDPoint(std::cos(b), std::sin(b)));
  for (int k = 1; k <= 4; ++k) ErasePoint(k);
  for (int k = 1; k <= 4; ++k) InsertPoint(CQzsimplex0(k, c[k - 1].x, c[k - 1].y, 0.0));
  // A thin box's index files triangles by their corners, some of which moved.
  if (m_indexThin) RebuildIndex();
  BorderChanged();
  m_bChanged = true;
}

double CQzSimCom::GetTriangleRadius(int) const { return 0.0; }

// ---------------------------------------------------------------------------
// Map primitives: every change of the point and triangle maps goes through
// these, which keep the duplicate hash and the circle index in step.

void CQzSimCom::PointXY(int id, double& x, double& y) const {
  // A missing point reads as the origin, as a default record would.
  const CQzsimplex0* p = Point(id);
  x = p != nullptr ? p->getX() : 0.0;
  y = p != nullptr ? p->getY() : 0.0;
}

bool CQzSimCom::InsertPoint(const CQzsimplex0& point) {
  return InsertPoint(point, qz::PointKeySet::KeyOf(point.getX(), point.getY()));
}

bool CQzSimCom::InsertPoint(const CQzsimplex0& point, const qz::PointKeySet::Key& key) {
  if (!m_mapPoint.Insert(point.getID(), point)) return false;
  m_keys.Add(key);
  return true;
}

void CQzSimCom::ErasePoint(int id) {
  const CQzsimplex0* p = Point(id);
  if (p == nullptr) return;
  m_keys.Remove(p->getX(), p->getY());
  m_mapPoint.Erase(id);
}

bool CQzSimCom::InsertTriangle(const CQzsimplex2& triangle) {
  if (!m_mapTriangle.Insert(triangle.getID(), triangle)) return false;
  const qz::GroundCircle c = IndexCircle(triangle);
  m_index.Insert(triangle.getID(), c.mx, c.my, c.radius);
  return true;
}

void CQzSimCom::EraseTriangle(int id) {
  const CQzsimplex2* t = m_mapTriangle.Find(id);
  if (t == nullptr) return;
  const qz::GroundCircle c = IndexCircle(*t);
  m_index.Remove(id, c.mx, c.my, c.radius);
  m_mapTriangle.Erase(id);
}

void CQzSimCom::SetCircle(CQzsimplex2& triangle, const qz::GroundCircle& circle) {
  if (m_indexThin) {
    // Filed by its corners, which stay.
    triangle.setM(circle.mx, circle.my);
    triangle.setRadius(circle.radius);
    return;
  }
  m_index.Remove(triangle.getID(), triangle.getMx(), triangle.getMy(), triangle.getRadius());
  triangle.setM(circle.mx, circle.my);
  triangle.setRadius(circle.radius);
  m_index.Insert(triangle.getID(), circle.mx, circle.my, circle.radius);
}

qz::CircleIndex::Box CQzSimCom::IndexBox() const {
  qz::CircleIndex::Box box;
  box.minX = m_dMinX;
  box.minY = m_dMinY;
  box.maxX = m_dMaxX;
  box.maxY = m_dMaxY;
  return box;
}

bool CQzSimCom::ThinStrip(bool& alongX, double& lo, double& hi) const {
  const double w = m_dMaxX - m_dMinX, h = m_dMaxY - m_dMinY;
  if (!qz::GroundThinBox(w, h)) return false;
  alongX = w < h;
  lo = alongX ? m_dMinX : m_dMinY;
  hi = alongX ? m_dMaxX : m_dMaxY;
  return true;
}

qz::GroundCircle CQzSimCom::IndexCircle(const CQzsimplex2& t) const {
  if (!m_indexThin) return qz::GroundCircle{t.getMx(), t.getMy(), t.getRadius()};
  double x1, y1, x2, y2, x3, y3;
  PointXY(t.getP1(), x1, y1);
  PointXY(t.getP2(), x2, y2);
  PointXY(t.getP3(), x3, y3);
  return qz::GroundCircleInStrip(x1, y1, x2, y2, x3, y3, m_indexAlongX, m_indexLo, m_indexHi);
}

bool CQzSimCom::HoldsPoint(const CQzsimplex2& t, double x, double y) const {
  if (!m_indexThin) return qz::GroundInCircle(x, y, t.getMx(), t.getMy(), t.getRadius());
  double x1, y1, x2, y2, x3, y3;
  PointXY(t.getP1(), x1, y1);
  PointXY(t.getP2(), x2, y2);
  PointXY(t.getP3(), x3, y3);
  return qz::GroundInCircleOfCorners(x, y, x1, y1, x2, y2, x3, y3);
}

void CQzSimCom::RebuildIndex() {
  m_indexThin = ThinStrip(m_indexAlongX, m_indexLo, m_indexHi);
  m_index.Rebuild(IndexBox(), m_mapTriangle.size(), [this](auto&& file) {
    for (const auto& entry : m_mapTriangle) {
      const qz::GroundCircle c = IndexCircle(entry.second);
      file(entry.first, c.mx, c.my, c.radius);
    }
  });
}

// ---------------------------------------------------------------------------
// Triangles and circles

void CQzSimCom::CalcMid(int id) {
  CQzsimplex2* t = m_mapTriangle.Find(id);
  if (t == nullptr) return;
  double x1, y1, x2, y2, x3, y3;
  PointXY(t->getP1(), x1, y1);
  PointXY(t->getP2(), x2, y2);
  PointXY(t->getP3(), x3, y3);
  SetCircle(*t, qz::GroundCircumcircle(x1, y1, x2, y2, x3, y3));
}

void CQzSimCom::AddTriangle(int a, int b, int c) {
  double x1, y1, x2, y2, x3, y3;
  PointXY(a, x1, y1);
  PointXY(b, x2, y2);
  PointXY(c, x3, y3);
  AddTriangleWithCircle(a, b, c, qz::GroundCircumcircle(x1, y1, x2, y2, x3, y3));
}

void CQzSimCom::AddTriangleWithCircle(int a, int b, int c, const qz::GroundCircle& circle) {
  // A file read with ids out of order may already hold the next ones.
  int id = ++m_nTLastID;
  while (m_mapTriangle.Find(id) != nullptr) id = ++m_nTLastID;
  CQzsimplex2 t(id, a, b, c);
  t.setM(circle.mx, circle.my);
  t.setRadius(circle.radius);
  InsertTriangle(t);
  m_bChanged = true;
}

void CQzSimCom::AddTriangleCut(int a, int b, int c, int) {
  int key = static_cast<int>(m_mapCut.size()) + 1;
  m_mapCut.Set(key, CQzsimplex2(key, a, b, c));
  AddPointOfTriToClear(a);
  AddPointOfTriToClear(b);
  AddPointOfTriToClear(c);
  m_bChanged = true;
}

void CQzSimCom::AddPointOfTriToClear(int id) { m_mapCutPoint.Insert(id, 0); }

// ---------------------------------------------------------------------------
// Cavity polygon and fan

void CQzSimCom::AddPointPolygon(int id, double x, double y) {
  m_bChanged = true;
  if (m_mapPolygon.ContainsValue(id)) return;
  double px, py;
  PointXY(id, px, py);
  qz::GroundDirection dir = qz::GroundDirectionIn(py - y, px - x, m_bThin);
  if (dir.angle != dir.angle) return;  // no order for an angle that is not a number
  std::ptrdiff_t at = m_mapPolygon.InsertAt(dir.angle, id);
  if (at >= 0) m_polygonDirections.insert(m_polygonDirections.begin() + at, PolygonDirection{px, py, x, y, dir});
}

const qz::GroundDirection* CQzSimCom::DirectionAt(std::size_t i, double ax, double ay) const {
  // Usable when seen from the fan's point, with the corner where it was.
  const PolygonDirection& d = m_polygonDirections[i];
  const CQzsimplex0* p = Point(m_mapPolygon[i].second);
  if (p == nullptr || !SameBits(d.ox, ax) || !SameBits(d.oy, ay) || !SameBits(d.px, p->getX()) ||
      !SameBits(d.py, p->getY())) {
    return nullptr;
  }
  // A thin box's vertical direction is not the one the circles are made with.
  if (d.dir.dx == 0) return nullptr;
  return &d.dir;
}

void CQzSimCom::FanTriangle(std::size_t prevAt, std::size_t curAt, int a, double ax, double ay) {
  int prev = m_mapPolygon[prevAt].second;
  int cur = m_mapPolygon[curAt].second;
  const qz::GroundDirection* toPrev = DirectionAt(prevAt, ax, ay);
  const qz::GroundDirection* toCur = DirectionAt(curAt, ax, ay);
  if (toPrev == nullptr || toCur == nullptr) {
    AddTriangle(prev, cur, a);
    return;
  }
  // The corner directions seen from the new point are the circle's angles
  // a31 and a32; a13 is a31 reversed and shares its atan.
  double x1 = m_polygonDirections[prevAt].px, y1 = m_polygonDirections[prevAt].py;
  double x2 = m_polygonDirections[curAt].px, y2 = m_polygonDirections[curAt].py;
  double a12 = qz::GroundRiwi(y2 - y1, x2 - x1);
  double a13 = qz::GroundDirectionOf(ay - y1, ax - x1, *toPrev).angle;
  AddTriangleWithCircle(prev, cur, a, qz::GroundCircleFromAngles(x1, y1, x2, y2, a12, a13, toPrev->angle, toCur->angle));
}

void CQzSimCom::AddNewTriangle(bool) {
  m_bChanged = true;
  if (m_mapPolygon.empty()) return;
  int a = m_nPLastID;
  const CQzsimplex0* newest = Point(a);
  double ax = newest != nullptr ? newest->getX() : 0.0;
  double ay = newest != nullptr ? newest->getY() : 0.0;
  // Making triangles leaves the polygon alone, so it is walked in place.
  std::size_t n = m_mapPolygon.size();
  for (std::size_t i = 1; i < n; ++i) FanTriangle(i - 1, i, a, ax, ay);
  FanTriangle(n - 1, 0, a, ax, ay);
}

// ---------------------------------------------------------------------------
// Border

void CQzSimCom::AddPointPolygonBorder(int id, double x, double y) {
  if (!m_mapBorder.ContainsValue(id)) {
    double key = qz::GroundRiwiIn(m_dCy - y, m_dCx - x, m_bThin);
    if (key == key && m_mapBorder.Insert(key, id)) BorderChanged();
  }
  for (const auto& e : m_mapBorder) {
    const CQzsimplex0* p = Point(e.second);
    if (p == nullptr) continue;
    if (p->getX() < m_dMinX) m_dMinX = p->getX();
    if (p->getY() < m_dMinY) m_dMinY = p->getY();
    if (p->getX() > m_dMaxX) m_dMaxX = p->getX();
    if (p->getY() > m_dMaxY) m_dMaxY = p->getY();
  }
  m_bChanged = true;
}

void CQzSimCom::AddToBorder(int id) {
  int* count = m_mapBorderCount.FindValue(id);
  if (count == nullptr) {
    m_mapBorderCount.Insert(id, 1);
  } else {
    *count = 2;
  }
}

void CQzSimCom::MakeNewBorder() {
  for (const auto& e : m_mapBorderCount) {
    if (e.second != 2) continue;
    for (std::size_t i = 0; i < m_mapBorder.size(); ++i) {
      if (m_mapBorder[i].second == e.first) {
        m_mapBorder.EraseAt(i);
        BorderChanged();
        break;
      }
    }
  }
}

bool CQzSimCom::CheckBorder(int id, double x, double y, bool) {
  const double pi = qz::kGroundPi;
  m_mapBorderCount.clear();
  bool result = false;
  std::size_t n = m_mapBorder.size();
  if (n >= 2 && (m_borderEdges.size() != n || m_borderEdgesThin != m_bThin)) {
    // Edge directions depend on the border alone: worked out once per border.
    m_borderEdges.clear();
    for (std::size_t i = 1; i < n; ++i) {
      double px, py, cx, cy;
      PointXY(m_mapBorder[i - 1].second, px, py);
      PointXY(m_mapBorder[i].second, cx, cy);
      m_borderEdges.push_back(qz::GroundRiwiIn(cy - py, cx - px, m_bThin));
    }
    double fx, fy, lx, ly;
    PointXY(m_mapBorder[0].second, fx, fy);
    PointXY(m_mapBorder[n - 1].second, lx, ly);
    m_borderEdges.push_back(qz::GroundRiwiIn(fy - ly, fx - lx, m_bThin));
    m_borderEdgesThin = m_bThin;
  }
  // Triangles made below leave the border alone, so the walk may read it in place.
  int first = n > 0 ? m_mapBorder[0].second : 0;
  for (std::size_t i = 1; i < n; ++i) {
    int prev = m_mapBorder[i - 1].second;
    int cur = m_mapBorder[i].second;
    double px, py;
    PointXY(prev, px, py);
    double a1 = qz::GroundRiwiIn(y - py, x - px, m_bThin);
    double a2 = m_borderEdges[i - 1];
    double d = (a1 > pi && a2 < pi) ? a2 + 2 * pi : a2;
    double turn = d - a1;
    if (0 < turn && turn < pi) {
      AddTriangle(id, prev, cur);
      AddToBorder(prev);
      AddToBorder(cur);
      result = true;
    }
    if (i == n - 1) {
      double cx, cy;
      PointXY(cur, cx, cy);
      a1 = qz::GroundRiwiIn(y - cy, x - cx, m_bThin);
      a2 = m_borderEdges[n - 1];
      d = (a1 > pi && a2 < pi / 2) ? a2 + 2 * pi : a2;
      turn = d - a1;
      if (0 < turn && turn < pi) {
        AddTriangle(id, first, cur);
        AddToBorder(first);
        AddToBorder(cur);
        result = true;
      }
    }
  }
  if (result) {
    MakeNewBorder();
    AddPointPolygonBorder(id, x, y);
  }
  return result;
}

// ---------------------------------------------------------------------------
// Seeding and insertion

void CQzSimCom::New() {
  if (m_mapPoint.size() <= 3) {
    AddPoint(m_dMinX, m_dMinY, m_dMinZ);
    AddPoint(m_dMaxX, m_dMinY, m_dMinZ);
    AddPoint(m_dMaxX, m_dMaxY, m_dMinZ);
    AddPoint(m_dMinX, m_dMaxY, m_dMinZ);
    m_bFirstPart = true;
  } else if (!m_bFirstPart) {
    AfxMessageBox(kFirstPartOnce, MB_OK);
  }
  m_bChanged = true;
}

void CQzSimCom::NewForImport(int width, int height) {
  Initialize();
  m_dMinX = m_dMinY = m_dX0 = m_dY0 = 0.0;
  m_dMaxX = m_dX1 = width;
  m_dMaxY = m_dY1 = height;
  m_dMinZ = m_dMaxZ = 0.0;
  AddPoint(0, 0, 0);
  AddPoint(width, 0, 0);
  AddPoint(0, height, 0);
  AddPoint(width, height, 0);
  // The rectangle as two triangles that know each other (a rectangle too
  // small to hold four distinct points keeps what the insertions made).
  if (m_mapPoint.size() == 4) {
    std::vector<int> ids;
    for (const auto& e : m_mapTriangle) ids.push_back(e.first);
    for (int id : ids) EraseTriangle(id);
    m_nTLastID = 0;
    AddTriangle(1, 2, 3);
    AddTriangle(2, 3, 4);
    m_mapTriangle.Find(1)->setAllRel(2, 0, 0);
    m_mapTriangle.Find(2)->setAllRel(0, 0, 1);
  }
  m_bFirstPart = true;
  m_bChanged = true;
}

void CQzSimCom::AddPoint(double x, double y, double z) {
  m_mapCut.clear();
  m_mapRemove.clear();
  m_mapPolygon.clear();
  m_polygonDirections.clear();
  m_mapBorderCount.clear();
  m_mapCutPoint.clear();
  // The position's hash slot and the index cells around the point are
  // loaded together while the small maps are reset.
  qz::PointKeySet::Key key = qz::PointKeySet::KeyOf(x, y);
  m_keys.Prefetch(key);
  m_index.Prefetch(x, y);
  m_mapPreBorder = m_mapBorder;

  if (m_keys.Contains(key)) return;
  // The box as it is now decides for the whole insertion.
  bool alongX = false;
  double lo = 0.0, hi = 0.0;
  const bool thin = ThinStrip(alongX, lo, hi);
  m_bThin = thin;

  // A file read with ids out of order may already hold the next ones.
  int id = ++m_nPLastID;
  while (Point(id) != nullptr) id = ++m_nPLastID;
  InsertPoint(CQzsimplex0(id, x, y, z), key);
  std::size_t held = m_mapPoint.size();
  if (held < 3) return;
  if (held == 3) {
    // The reference centre and the first border come from the three points held.
    auto it = m_mapPoint.begin();
    const CQzsimplex0& p1 = (it++)->second;
    const CQzsimplex0& p2 = (it++)->second;
    const CQzsimplex0& p3 = it->second;
    m_dCx = (p1.getX() + p2.getX() + p3.getX()) * 0.3333333333333333;
    m_dCy = (p1.getY() + p2.getY() + p3.getY()) * 0.3333333333333333;
    AddPointPolygonBorder(p1.getID(), p1.getX(), p1.getY());
    AddPointPolygonBorder(p2.getID(), p2.getX(), p2.getY());
    AddPointPolygonBorder(p3.getID(), p3.getX(), p3.getY());
    AddTriangle(p1.getID(), p2.getID(), p3.getID());
    return;
  }

  // Every triangle whose circle strictly contains the point, by ascending
  // id. The index follows the box between thin and not and the strip of a
  // thin one; a point off a thin box's strip is tested against every
  // triangle.
  if (thin != m_indexThin || (thin && (alongX != m_indexAlongX || lo != m_indexLo || hi != m_indexHi)) ||
      m_index.WantsRebuild(IndexBox(), m_mapTriangle.size())) {
    RebuildIndex();
  }
  m_found.clear();
  const double across = alongX ? x : y;
  if (thin && !(across >= lo && across <= hi)) {
    for (const auto& e : m_mapTriangle) m_found.push_back(e.first);
  } else {
    m_index.Candidates(x, y, m_found);
  }
  // The records and then their corners are loaded together before they are read.
  for (int tid : m_found) m_mapTriangle.Prefetch(tid);
  for (int tid : m_found) m_mapTriangle.PrefetchRecord(tid);
  std::size_t hits = 0;
  for (int tid : m_found) {
    const CQzsimplex2& t = *m_mapTriangle.Find(tid);
    if (!HoldsPoint(t, x, y)) continue;
    m_found[hits++] = tid;
    m_mapPoint.Prefetch(t.getP1());
    m_mapPoint.Prefetch(t.getP2());
    m_mapPoint.Prefetch(t.getP3());
  }
  m_found.resize(hits);
  std::sort(m_found.begin(), m_found.end());
  bool cut = false;
  int count = 0;
  for (int tid : m_found) {
    const CQzsimplex2 t = *m_mapTriangle.Find(tid);
    ++count;
    cut = true;
    AddTriangleCut(t.getP1(), t.getP2(), t.getP3(), tid);
    AddPointPolygon(t.getP1(), x, y);
    AddPointPolygon(t.getP2(), x, y);
    AddPointPolygon(t.getP3(), x, y);
    if (m_bFirstPart) m_mapRemove.Append(count, tid);
  }

  bool outside = CheckBorder(id, x, y, cut);
  if (m_bFirstPart) {
    if (!outside) {
      for (const auto& e : m_mapRemove) EraseTriangle(e.second);
      AddNewTriangle(false);
    } else if (cut) {
      AddNewTriangle(true);
      AfxMessageBox(kOutsideAndCut, MB_OK);
    }
  }
  m_bChanged = true;
}
