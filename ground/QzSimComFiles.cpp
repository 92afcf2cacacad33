// The TIN text files and point lists of CQzSimCom.
#include <string_view>

#include "ground/PointList.h"
#include "ground/QzSimCom.h"
#include "ground/TinText.h"

namespace {

constexpr char kLineEnd[] = "\r\n";

// "x y z" of a point and the line end, as both the TIN and the point list write it.
void AppendCoordinates(std::string& out, const CQzsimplex0& p) {
  qz::AppendShortest(out, p.getX());
  out += ' ';
  qz::AppendShortest(out, p.getY());
  out += ' ';
  qz::AppendShortest(out, p.getZ());
  out += kLineEnd;
}

std::string AtLine(const qz::TextLineReader& lines, const char* what) {
  return "line " + std::to_string(lines.Number()) + " " + what;
}

}  // namespace

bool CQzSimCom::Save(const std::string& path) const {
  std::string out;
  out.reserve(64 + 48 * m_mapPoint.size() + 64 * m_mapTriangle.size());
  // Coordinates in the shortest form that reads back exactly; circles keep
  // their four-decimal rounding and six significant digits.
  qz::AppendShortest(out, m_dX0);
  out += ' ';
  qz::AppendShortest(out, m_dY0);
  out += ' ';
  qz::AppendShortest(out, m_dX1);
  out += ' ';
  qz::AppendShortest(out, m_dY1);
  out += kLineEnd;
  out += '@';
  out += kLineEnd;
  for (const auto& e : m_mapPoint) {
    const CQzsimplex0& p = e.second;
    qz::AppendInt(out, p.getID());
    out += ' ';
    AppendCoordinates(out, p);
  }
  out += '@';
  out += kLineEnd;
  for (const auto& e : m_mapTriangle) {
    const CQzsimplex2& t = e.second;
    for (int v : {t.getID(), t.getP1(), t.getP2(), t.getP3()}) {
      qz::AppendInt(out, v);
      out += ' ';
    }
    qz::AppendSixDigitsOrShortest(out, qz::RoundToFourDecimals(t.getMx()));
    out += ' ';
    qz::AppendSixDigitsOrShortest(out, qz::RoundToFourDecimals(t.getMy()));
    out += ' ';
    qz::AppendSixDigitsOrShortest(out, qz::RoundToFourDecimals(t.getRadius()));
    out += kLineEnd;
  }
  return qz::WriteWholeFile(path, out);
}

bool CQzSimCom::Open(const std::string& path, std::string* error) {
  std::string bytes;
  auto fail = [error](const std::string& why) {
    if (error != nullptr) *error = why;
    return false;
  };
  if (!qz::ReadWholeFile(path, bytes)) return fail("cannot be read");

  // Read into a fresh triangulation; this one is replaced only by a whole, consistent file.
  CQzSimCom fresh;
  fresh.m_bFirstPart = true;
  int section = 0;
  qz::TextLineReader lines(bytes);
  std::string_view line;
  std::vector<std::string_view> f;
  while (lines.Next(line)) {
    qz::SplitFields(line, f);
    if (f.empty()) continue;
    if (f.size() == 1 && f[0] == "@") {
      if (++section == 4) break;
      continue;
    }
    if (section == 0) {
      if (f.size() != 4 || !qz::ParseDouble(f[0], fresh.m_dX0) || !qz::ParseDouble(f[1], fresh.m_dY0) ||
          !qz::ParseDouble(f[2], fresh.m_dX1) || !qz::ParseDouble(f[3], fresh.m_dY1)) {
        return fail(AtLine(lines, "is not the extent (four finite numbers)"));
      }
    } else if (section == 1) {
      int id;
      double x, y, z;
      if (f.size() != 4 || !qz::ParseInt(f[0], id) || !qz::ParseDouble(f[1], x) || !qz::ParseDouble(f[2], y) ||
          !qz::ParseDouble(f[3], z)) {
        return fail(AtLine(lines, "is not a point (an id and three finite numbers)"));
      }
      if (id == 1) {
        fresh.m_dMinX = fresh.m_dMaxX = x;
        fresh.m_dMinY = fresh.m_dMaxY = y;
        fresh.m_dMinZ = fresh.m_dMaxZ = z;
      } else {
        if (x < fresh.m_dMinX) fresh.m_dMinX = x;
        if (x > fresh.m_dMaxX) fresh.m_dMaxX = x;
        if (y < fresh.m_dMinY) fresh.m_dMinY = y;
        if (y > fresh.m_dMaxY) fresh.m_dMaxY = y;
        if (z < fresh.m_dMinZ) fresh.m_dMinZ = z;
        if (z > fresh.m_dMaxZ) fresh.m_dMaxZ = z;
      }
      fresh.InsertPoint(CQzsimplex0(id, x, y, z));  // the first line of an id wins
      fresh.m_nPLastID = id;
    } else if (section == 2) {
      int id, p1, p2, p3;
      double mx, my, radius;
      if (f.size() != 7 || !qz::ParseInt(f[0], id) || !qz::ParseInt(f[1], p1) || !qz::ParseInt(f[2], p2) ||
          !qz::ParseInt(f[3], p3) || !qz::ParseAnyDouble(f[4], mx) || !qz::ParseAnyDouble(f[5], my) ||
          !qz::ParseAnyDouble(f[6], radius)) {
        return fail(AtLine(lines, "is not a triangle (an id, three point ids and its circle)"));
      }
      // Circles are taken as written; the index is laid out once all are read.
      CQzsimplex2* t = fresh.m_mapTriangle.Find(id);
      if (t == nullptr) {
        fresh.m_mapTriangle.Insert(id, CQzsimplex2(id, p1, p2, p3));
        t = fresh.m_mapTriangle.Find(id);
      }
      t->setM(mx, my);
      t->setRadius(radius);
      fresh.m_nTLastID = id;
    } else {
      int id, r1, r2, r3;
      if (f.size() != 4 || !qz::ParseInt(f[0], id) || !qz::ParseInt(f[1], r1) || !qz::ParseInt(f[2], r2) ||
          !qz::ParseInt(f[3], r3)) {
        return fail(AtLine(lines, "is not a triangle's neighbours (four ids)"));
      }
      if (CQzsimplex2* t = fresh.m_mapTriangle.Find(id)) t->setAllRel(r1, r2, r3);
    }
  }
  if (section < 2) return fail("has no point or no triangle section");
  for (const auto& e : fresh.m_mapTriangle) {
    const CQzsimplex2& t = e.second;
    if (fresh.Point(t.getP1()) == nullptr || fresh.Point(t.getP2()) == nullptr || fresh.Point(t.getP3()) == nullptr) {
      return fail("triangle " + std::to_string(t.getID()) + " names a point the file does not hold");
    }
  }
  fresh.RebuildIndex();
  fresh.m_bChanged = true;
  // Initialize leaves the inspection copies of the last insertion alone.
  fresh.m_mapPreBorder = m_mapPreBorder;
  fresh.m_mapBorderCount = m_mapBorderCount;
  fresh.m_mapCutPoint = m_mapCutPoint;
  *this = std::move(fresh);
  return true;
}

bool CQzSimCom::Export(const std::string& path) const {
  std::string out;
  int counter = 1;
  for (const auto& e : m_mapPoint) {
    // The four seed corners are not survey points.
    if (counter++ <= 4) continue;
    const CQzsimplex0& p = e.second;
    AppendCoordinates(out, p);
  }
  return qz::WriteWholeFile(path, out);
}

bool CQzSimCom::Import(const std::string& path) {
  std::vector<qz::GroundPoint> points;
  if (!qz::ReadPointList(path, points)) return false;
  for (const qz::GroundPoint& p : points) {
    // Only points strictly inside the working box; duplicates drop out in AddPoint.
    if (m_dMinX < p.x && p.x < m_dMaxX && m_dMinY < p.y && p.y < m_dMaxY) AddPoint(p.x, p.y, p.z);
  }
  m_bChanged = true;
  return true;
}
