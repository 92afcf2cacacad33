// CQzCircleIndex: spatial index over the circumcircles of the triangulation.
// For a point it names a superset of the circles that strictly contain it;
// the caller decides with the exact test (GroundInCircle) on its own copy of
// each circle.
//
// Uniform grids over the working box, one per level, each level's cell twice
// the side of the one below; the finest cell is about twice a typical
// circle's diameter, from the box and the number of circles. Small circles
// (almost all of them) are filed once, in the cell holding the centre, on the
// finest of the first levels whose cell side is at least the diameter
// (widened outward past every rounding of the exact test): a point can lie in
// such a circle only if the centre is within half a cell, so a query reads
// the 2 x 2 cells around it on each of these levels. Larger circles (thin
// triangles along the outline of the points, whose circles reach out into
// the empty margin) are filed on the coarser levels in every cell their
// bounding square touches, at most 4 x 4, and a query reads one cell there.
// Circles that are not finite sit in a list that every query reads.
// Coordinates outside the box are clamped to the edge cells, which keeps the
// superset, since clamping is monotone. A cell keeps a few entries in place
// (a float copy of the circle for a first, conservative test) and more in an
// overflow list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ground/HugePageAllocator.h"

class CQzCircleIndex {
 public:
  struct Box {
    double minX = 0.0;
    double minY = 0.0;
    double maxX = 0.0;
    double maxY = 0.0;
    bool operator==(const Box& o) const {
      return minX == o.minX && minY == o.minY && maxX == o.maxX && maxY == o.maxY;
    }
  };

  CQzCircleIndex() { Clear(); }

  // Lays out the grids over the box for `circles` circles and files the
  // circles that forEach hands to its sink (id, mx, my, radius).
  template <class ForEach>
  void Rebuild(const Box& box, std::size_t circles, ForEach&& forEach) {
    Reset(box, circles);
    forEach([this](int id, double mx, double my, double radius) { Insert(id, mx, my, radius); });
    m_changes = 0;
  }
  void Clear();
  // Whether a fresh layout for this box and number of circles pays off now.
  bool WantsRebuild(const Box& box, std::size_t circles) const;

  void Insert(int id, double mx, double my, double radius);
  // Takes out a circle filed with exactly these values.
  void Remove(int id, double mx, double my, double radius);
  std::size_t size() const { return m_count; }

  // Appends the ids of circles that may strictly contain (x, y), each once,
  // in no particular order; every circle that does contain it is among them.
  void Candidates(double x, double y, std::vector<int>& ids) const;
  // Starts loading the cells that Candidates reads for (x, y).
  void Prefetch(double x, double y) const;

 private:
  struct Entry {
    float cx;     // centre relative to the grids' origin
    float cy;
    float reach;  // at least the radius, past every rounding
    int32_t id;
  };
  static constexpr int kInPlace = 15;
  struct alignas(64) Cell {
    uint32_t size = 0;      // entries, in place and overflowing
    int32_t overflow = -1;  // list in Level::overflow, or -1
    uint64_t unused = 0;
    Entry entries[kInPlace];
  };
  struct Level {
    double side = 0.0;
    double inv = 0.0;  // 1 / side, or 0 for a single cell
    int cols = 1;
    int rows = 1;
    std::size_t count = 0;
    std::vector<Cell, CQzHugePageAllocator<Cell>> cells;
    std::vector<uint64_t> occupied;  // bit per cell holding entries: queries skip empty cells unread
    bool Occupied(std::size_t cell) const { return (occupied[cell >> 6] >> (cell & 63)) & 1; }
    void Mark(std::size_t cell, bool on) {
      uint64_t bit = uint64_t{1} << (cell & 63);
      occupied[cell >> 6] = on ? occupied[cell >> 6] | bit : occupied[cell >> 6] & ~bit;
    }
    std::vector<std::vector<Entry>> overflow;
  };
  struct Placement {
    int level;  // -1: the list of unbounded circles
    int col0, col1, row0, row1;
    Entry entry;
  };

  void Reset(const Box& box, std::size_t circles);
  static int Clamp(double c, int n) {
    if (!(c >= 0)) return 0;
    if (c >= n) return n - 1;
    return static_cast<int>(c);
  }
  Placement Place(int id, double mx, double my, double radius) const;
  // Writes the ids of the cell's entries that may hold (qx, qy) to out; their number.
  static std::size_t Scan(const Level& level, const Cell& cell, double qx, double qy, int* out);
  struct Read {
    uint32_t level;
    uint32_t cell;
  };
  static constexpr std::size_t kMaxReads = 64;
  // The cells a query for (x, y) reads: worked out by Prefetch and kept for
  // the Candidates call that follows, unless the index changed in between.
  struct Reads {
    double x = 0.0, y = 0.0;
    uint64_t version = ~uint64_t{0};
    std::size_t n = 0;
    Read cells[kMaxReads];
  };
  void FindReads(double x, double y, Reads& reads) const;
  static void Add(Level& level, std::size_t cell, const Entry& e);
  static void Erase(Level& level, std::size_t cell, int id);

  double m_ox = 0.0;  // the grids' origin
  double m_oy = 0.0;
  Box m_requested;    // the box the layout was asked for
  std::vector<Level> m_levels;
  std::vector<int32_t> m_unbounded;
  std::size_t m_count = 0;
  std::size_t m_builtFor = 0;  // circles the layout was made for
  std::size_t m_changes = 0;   // insertions and removals since the layout
  bool m_built = false;
  uint64_t m_version = 0;  // counts changes, for m_reads
  mutable Reads m_reads;
};
