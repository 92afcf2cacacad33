#include "ground/CircleIndex.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

namespace {

// Finest cells per circle held when the layout is made. The layout is made
// again when the circles have grown fourfold, so over its life a finest
// cell side is from about 1.4 to 2.8 times the point spacing (with about two
// circles per point), which holds most circles.
constexpr double kCellsPerCircle = 0.25;
constexpr double kMaxCells = double{1 << 22};
// Levels below this one file circles by their centre, the others by their square.
constexpr std::size_t kCentreLevels = 2;
// A square level takes a circle whose square touches at most this many cells
// a side. Finer cells keep queries from reading circles that pass far from
// the point; coarser ones keep filing cheap where large circles come and go
// with every point (points surveyed row by row, fanned to the far corners).
constexpr int kMaxSpan = 4;

void EraseId(std::vector<int32_t>& list, int id) {
  auto it = std::find(list.begin(), list.end(), id);
  if (it == list.end()) return;
  *it = list.back();
  list.pop_back();
}

}  // namespace

void CQzCircleIndex::Clear() {
  ++m_version;
  m_ox = m_oy = 0.0;
  m_requested = Box();
  m_levels.assign(1, Level());
  m_levels[0].cells.resize(1);
  m_levels[0].occupied.assign(1, 0);
  m_unbounded.clear();
  m_count = 0;
  m_builtFor = 0;
  m_changes = 0;
  m_built = false;
}

void CQzCircleIndex::Reset(const Box& box, std::size_t circles) {
  Clear();
  m_built = true;
  m_builtFor = circles;
  m_requested = box;
  double w = box.maxX - box.minX;
  double h = box.maxY - box.minY;
  // A box without area keeps the single cell of Clear: correct, only slow.
  if (!(std::isfinite(box.minX) && std::isfinite(box.minY) && std::isfinite(w) && std::isfinite(h) && w > 0 &&
        h > 0)) {
    return;
  }
  double cells = std::min(std::max(1.0, static_cast<double>(circles) * kCellsPerCircle), kMaxCells);
  // Square cells of the box's area divided by the count; on a thin box no
  // wider than the box is long divided by the count, so that neither axis
  // takes more cells than that (square cells of a 1000 x 1e-5 box would
  // otherwise be counted in the tens of millions, and far thinner boxes
  // overflow the int counts).
  double side = std::max(std::sqrt(w * h / cells), std::max(w, h) / cells);
  if (!(side > 0) || !std::isfinite(side)) return;
  m_ox = box.minX;
  m_oy = box.minY;
  m_levels.clear();
  for (;;) {
    Level level;
    level.side = side;
    level.inv = 1.0 / side;
    level.cols = static_cast<int>(std::min(std::max(1.0, std::ceil(w / side)), kMaxCells));
    level.rows = static_cast<int>(std::min(std::max(1.0, std::ceil(h / side)), kMaxCells));
    bool top = level.cols == 1 && level.rows == 1;
    if (top) level.inv = 0.0;  // one cell takes every circle
    level.cells.resize(static_cast<std::size_t>(level.cols) * level.rows);
    level.occupied.assign((level.cells.size() + 63) / 64, 0);
    m_levels.push_back(std::move(level));
    if (top) break;
    side *= 2;
  }
}

bool CQzCircleIndex::WantsRebuild(const Box& box, std::size_t circles) const {
  if (!m_built) return true;
  // Fourfold growth: each circle is filed again about a third of a time on average.
  if (circles > 4 * m_builtFor + 64) return true;
  // A moved box is taken up once the work since the last layout covers a new one.
  return !(box == m_requested) && m_changes > circles / 2 + 64;
}

CQzCircleIndex::Placement CQzCircleIndex::Place(int id, double mx, double my, double radius) const {
  Placement p{-1, 0, 0, 0, 0, Entry{0, 0, 0, id}};
  if (!(std::isfinite(mx) && std::isfinite(my) && std::isfinite(radius))) return p;
  double rx = mx - m_ox;
  double ry = my - m_oy;
  // The exact test can hold only within radius * (1 + 4 eps) of the centre;
  // the float copy gets a margin past its own rounding.
  double reach = radius * (1 + 1e-9) + 1e-150;
  // (1e-6 is far above the float rounding of centre and radius, 6e-8 relative.)
  double floatReach = reach * (1 + 1e-6) + (std::fabs(rx) + std::fabs(ry)) * 1e-6 + 1e-30;
  p.entry.cx = static_cast<float>(rx);
  p.entry.cy = static_cast<float>(ry);
  p.entry.reach = static_cast<float>(floatReach);
  if (!(std::isfinite(p.entry.cx) && std::isfinite(p.entry.cy) && std::isfinite(p.entry.reach))) return p;
  std::size_t l = 0;
  for (; l < kCentreLevels && l + 1 < m_levels.size(); ++l) {
    const Level& level = m_levels[l];
    if (2 * reach <= level.side) {
      p.level = static_cast<int>(l);
      p.col0 = p.col1 = Clamp(rx * level.inv, level.cols);
      p.row0 = p.row1 = Clamp(ry * level.inv, level.rows);
      return p;
    }
  }
  // The square, widened past the rounding of its edges.
  double wide = reach + (std::fabs(mx) + std::fabs(my)) * 1e-14;
  double lox = (mx - wide) - m_ox, hix = (mx + wide) - m_ox;
  double loy = (my - wide) - m_oy, hiy = (my + wide) - m_oy;
  for (; l < m_levels.size(); ++l) {
    const Level& level = m_levels[l];
    p.col0 = Clamp(lox * level.inv, level.cols);
    p.col1 = Clamp(hix * level.inv, level.cols);
    p.row0 = Clamp(loy * level.inv, level.rows);
    p.row1 = Clamp(hiy * level.inv, level.rows);
    if ((p.col1 - p.col0 < kMaxSpan && p.row1 - p.row0 < kMaxSpan) || l + 1 == m_levels.size()) break;
  }
  p.level = static_cast<int>(l);
  return p;
}

void CQzCircleIndex::Add(Level& level, std::size_t at, const Entry& e) {
  Cell& cell = level.cells[at];
  if (cell.size == 0) level.Mark(at, true);
  if (cell.size < kInPlace) {
    cell.entries[cell.size++] = e;
    return;
  }
  if (cell.overflow < 0) {
    cell.overflow = static_cast<int32_t>(level.overflow.size());
    level.overflow.emplace_back();
  }
  level.overflow[cell.overflow].push_back(e);
  ++cell.size;
}

void CQzCircleIndex::Erase(Level& level, std::size_t at, int id) {
  Cell& cell = level.cells[at];
  std::vector<Entry>* extra = cell.overflow >= 0 ? &level.overflow[cell.overflow] : nullptr;
  std::size_t inPlace = std::min<std::size_t>(cell.size, kInPlace);
  bool found = false;
  for (std::size_t i = 0; i < inPlace && !found; ++i) {
    if (cell.entries[i].id != id) continue;
    // The cell's last entry fills the hole.
    if (extra != nullptr && !extra->empty()) {
      cell.entries[i] = extra->back();
      extra->pop_back();
    } else {
      cell.entries[i] = cell.entries[cell.size - 1];
    }
    found = true;
  }
  for (std::size_t i = 0; extra != nullptr && i < extra->size() && !found; ++i) {
    if ((*extra)[i].id != id) continue;
    (*extra)[i] = extra->back();
    extra->pop_back();
    found = true;
  }
  if (!found) return;
  if (--cell.size == 0) level.Mark(at, false);
}

void CQzCircleIndex::Insert(int id, double mx, double my, double radius) {
  ++m_version;
  ++m_count;
  ++m_changes;
  Placement p = Place(id, mx, my, radius);
  if (p.level < 0) {
    m_unbounded.push_back(id);
    return;
  }
  Level& level = m_levels[p.level];
  ++level.count;
  for (int row = p.row0; row <= p.row1; ++row) {
    for (int col = p.col0; col <= p.col1; ++col) {
      Add(level, static_cast<std::size_t>(row) * level.cols + col, p.entry);
    }
  }
}

void CQzCircleIndex::Remove(int id, double mx, double my, double radius) {
  ++m_version;
  --m_count;
  ++m_changes;
  Placement p = Place(id, mx, my, radius);
  if (p.level < 0) {
    EraseId(m_unbounded, id);
    return;
  }
  Level& level = m_levels[p.level];
  --level.count;
  for (int row = p.row0; row <= p.row1; ++row) {
    for (int col = p.col0; col <= p.col1; ++col) {
      Erase(level, static_cast<std::size_t>(row) * level.cols + col, id);
    }
  }
}

std::size_t CQzCircleIndex::Scan(const Level& level, const Cell& cell, double qx, double qy, int* out) {
  int* o = out;
  auto test = [&](const Entry& e) {
    double dx = qx - e.cx;
    double dy = qy - e.cy;
    double reach = e.reach;
    if (dx * dx + dy * dy <= reach * reach) *o++ = e.id;
  };
  std::size_t inPlace = std::min<std::size_t>(cell.size, kInPlace);
  for (std::size_t i = 0; i < inPlace; ++i) test(cell.entries[i]);
  if (cell.size > kInPlace) {
    for (const Entry& e : level.overflow[cell.overflow]) test(e);
  }
  return static_cast<std::size_t>(o - out);
}

void CQzCircleIndex::FindReads(double x, double y, Reads& reads) const {
  reads.x = x;
  reads.y = y;
  reads.version = m_version;
  double qx = x - m_ox;
  double qy = y - m_oy;
  // A centre within half a cell of the point, widened past the rounding of
  // the centre's own cell, lies in the cells read on the centre levels.
  double slack = (std::fabs(x) + std::fabs(y)) * 1e-14;
  std::size_t n = 0;
  for (std::size_t l = 0; l < m_levels.size() && n + 4 <= kMaxReads; ++l) {
    const Level& level = m_levels[l];
    if (level.count == 0) continue;
    if (l < kCentreLevels && l + 1 < m_levels.size()) {
      double half = level.side * 0.5 * (1 + 1e-9) + slack;
      int col0 = Clamp(((x - half) - m_ox) * level.inv, level.cols);
      int col1 = Clamp(((x + half) - m_ox) * level.inv, level.cols);
      int row0 = Clamp(((y - half) - m_oy) * level.inv, level.rows);
      int row1 = Clamp(((y + half) - m_oy) * level.inv, level.rows);
      for (int row = row0; row <= row1; ++row) {
        for (int col = col0; col <= col1; ++col) {
          std::size_t cell = static_cast<std::size_t>(row) * level.cols + col;
          if (level.Occupied(cell)) reads.cells[n++] = Read{static_cast<uint32_t>(l), static_cast<uint32_t>(cell)};
        }
      }
    } else {
      std::size_t cell = static_cast<std::size_t>(Clamp(qy * level.inv, level.rows)) * level.cols +
                         Clamp(qx * level.inv, level.cols);
      if (level.Occupied(cell)) reads.cells[n++] = Read{static_cast<uint32_t>(l), static_cast<uint32_t>(cell)};
    }
  }
  reads.n = n;
}

void CQzCircleIndex::Prefetch(double x, double y) const {
  FindReads(x, y, m_reads);
  for (std::size_t i = 0; i < m_reads.n; ++i) {
    const char* c = reinterpret_cast<const char*>(&m_levels[m_reads.cells[i].level].cells[m_reads.cells[i].cell]);
    for (std::size_t b = 0; b < sizeof(Cell); b += 64) __builtin_prefetch(c + b);
  }
}

void CQzCircleIndex::Candidates(double x, double y, std::vector<int>& ids) const {
  if (!(m_reads.version == m_version && std::memcmp(&m_reads.x, &x, sizeof x) == 0 &&
        std::memcmp(&m_reads.y, &y, sizeof y) == 0)) {
    FindReads(x, y, m_reads);
  }
  std::size_t base = ids.size();
  std::size_t most = m_unbounded.size();
  for (std::size_t i = 0; i < m_reads.n; ++i) most += m_levels[m_reads.cells[i].level].cells[m_reads.cells[i].cell].size;
  ids.resize(base + most);
  int* out = ids.data() + base;
  out = std::copy(m_unbounded.begin(), m_unbounded.end(), out);
  double qx = x - m_ox;
  double qy = y - m_oy;
  for (std::size_t i = 0; i < m_reads.n; ++i) {
    const Level& level = m_levels[m_reads.cells[i].level];
    out += Scan(level, level.cells[m_reads.cells[i].cell], qx, qy, out);
  }
  ids.resize(static_cast<std::size_t>(out - ids.data()));
}
