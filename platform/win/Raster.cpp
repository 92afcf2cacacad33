/*
 * Paints rectangles, polygons and lines into 32-bit bitmaps in two stages. A Paint function first
 * marks the covered pixels as fill or outline in a Coverage mask clipped to the bitmap, and Apply
 * then combines the pen or brush colour with the marked pixels through Rop2. Thanks to the mask,
 * overlapping fills, edges and pen squares change a pixel once, which matters for operations such
 * as XOR that would undo themselves on a second pass.
 */
#include "platform/win/Raster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace qz {
namespace gdi {

namespace {

// The order of the values is a priority: Mark keeps the larger, so outline wins over fill
// whichever comes first.
enum : BYTE { kNone = 0, kFill = 1, kOutline = 2 };

// Which pixels of a box of the bitmap a primitive covers.
class Coverage {
 public:
  // The box [x0, x1) x [y0, y1), clipped to the bitmap.
  Coverage(const BitmapData& target, std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
    m_x0 = std::max<std::int64_t>(x0, 0);
    m_y0 = std::max<std::int64_t>(y0, 0);
    m_x1 = std::min<std::int64_t>(x1, target.width);
    m_y1 = std::min<std::int64_t>(y1, target.height);
    // A box wholly outside the bitmap leaves the mask empty; the painters return on Empty before
    // they use the bounds, which may then be reversed.
    if (m_x1 > m_x0 && m_y1 > m_y0) m_mask.assign(static_cast<size_t>((m_x1 - m_x0) * (m_y1 - m_y0)), kNone);
  }

  bool Empty() const { return m_mask.empty(); }
  std::int64_t X0() const { return m_x0; }
  std::int64_t X1() const { return m_x1; }
  std::int64_t Y0() const { return m_y0; }
  std::int64_t Y1() const { return m_y1; }

  void Mark(std::int64_t x, std::int64_t y, BYTE what) {
    if (x < m_x0 || x >= m_x1 || y < m_y0 || y >= m_y1) return;
    BYTE& m = m_mask[Index(x, y)];
    if (what > m) m = what;
  }
  void MarkRow(std::int64_t y, std::int64_t xa, std::int64_t xb, BYTE what) {  // [xa, xb)
    for (std::int64_t x = std::max(xa, m_x0); x < std::min(xb, m_x1); ++x) Mark(x, y, what);
  }

  void Apply(BitmapData& target, const PaintTools& tools) const {
    const DWORD pen = PixelOf(tools.penColor);
    const DWORD brush = PixelOf(tools.brushColor);
    for (std::int64_t y = m_y0; y < m_y1; ++y) {
      for (std::int64_t x = m_x0; x < m_x1; ++x) {
        const BYTE m = m_mask[Index(x, y)];
        if (m == kNone) continue;
        BYTE* p = target.Pixel32(static_cast<LONG>(x), static_cast<LONG>(y));
        const DWORD d = static_cast<DWORD>(p[0]) | static_cast<DWORD>(p[1]) << 8 | static_cast<DWORD>(p[2]) << 16;
        const DWORD v = Rop2(tools.rop2, m == kOutline ? pen : brush, d);
        p[0] = static_cast<BYTE>(v);
        p[1] = static_cast<BYTE>(v >> 8);
        p[2] = static_cast<BYTE>(v >> 16);
        p[3] = 0;
      }
    }
  }

 private:
  size_t Index(std::int64_t x, std::int64_t y) const {
    return static_cast<size_t>((y - m_y0) * (m_x1 - m_x0) + (x - m_x0));
  }

  std::int64_t m_x0 = 0, m_y0 = 0, m_x1 = 0, m_y1 = 0;
  std::vector<BYTE> m_mask;
};

// The pen's square around a line pixel: offsets lo .. hi on both axes.
struct Stamp {
  // An even width has its extra pixel on the low side: width 3 gives -1 .. 1, width 2 gives -1 ..
  // 0. Widths below 1 count as 1.
  explicit Stamp(int width) {
    const int w = std::max(width, 1);
    lo = -(w / 2);
    hi = lo + w - 1;
  }
  int lo;
  int hi;
};

// Marks the pen squares along the one-pixel line a-b (b itself only when
// withEnd). Pixel i of n steps along the longer axis lies at
// a + i on that axis and at a + round(i * d / n) on the other, halves rounded
// up, so that only the steps that can reach the box are walked.
void MarkLine(Coverage& c, const Stamp& s, POINT a, POINT b, bool withEnd) {
  const std::int64_t dx = static_cast<std::int64_t>(b.x) - a.x;
  const std::int64_t dy = static_cast<std::int64_t>(b.y) - a.y;
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const std::int64_t major = xMajor ? std::llabs(dx) : std::llabs(dy);
  const std::int64_t minor = xMajor ? std::llabs(dy) : std::llabs(dx);
  const int majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
  const int minorStep = (xMajor ? dy : dx) < 0 ? -1 : 1;
  const std::int64_t start = xMajor ? a.x : a.y;
  const std::int64_t minorStart = xMajor ? a.y : a.x;
  // Steps whose squares can touch the box along the major axis.
  const std::int64_t boxLo = (xMajor ? c.X0() : c.Y0()) - s.hi;
  const std::int64_t boxHi = (xMajor ? c.X1() : c.Y1()) - 1 - s.lo;
  std::int64_t first = 0, last = withEnd ? major : major - 1;
  if (majorStep > 0) {
    first = std::max(first, boxLo - start);
    last = std::min(last, boxHi - start);
  } else {
    // Walking down, along is start - i, so the upper box bound limits the first step and the lower
    // one the last.
    first = std::max(first, start - boxHi);
    last = std::min(last, start - boxLo);
  }
  for (std::int64_t i = first; i <= last; ++i) {
    const std::int64_t along = start + majorStep * i;
    // Integer form of round(minor * i / major): from (0,0) to (5,2) the y values are 0, 0, 1, 1,
    // 2, 2. Halves go away from a, so the same line walked from b can take other pixels. A single
    // point has major 0 and must not divide.
    const std::int64_t across =
        major == 0 ? minorStart : minorStart + minorStep * ((2 * minor * i + major) / (2 * major));
    const std::int64_t x = xMajor ? along : across;
    const std::int64_t y = xMajor ? across : along;
    for (int oy = s.lo; oy <= s.hi; ++oy)
      for (int ox = s.lo; ox <= s.hi; ++ox) c.Mark(x + ox, y + oy, kOutline);
  }
}

bool Paints(const BitmapData& target) { return target.bitsPixel == 32 && target.width > 0 && target.height > 0; }

}  // namespace

// r runs from 1 to 16, and r - 1 is a truth table with one bit for each pair of pen and
// destination bit. r = 13 gives 12, bits 4 and 8, which is the pen itself; r = 7 gives 6, bits 2
// and 4, which is pen XOR destination. The final mask clears the top byte that the complements
// set.
DWORD Rop2(int r, DWORD pen, DWORD destination) {
  const DWORD t = static_cast<DWORD>(r - 1);
  const DWORD p = pen, d = destination;
  DWORD v = 0;
  if (t & 1) v |= ~p & ~d;
  if (t & 2) v |= ~p & d;
  if (t & 4) v |= p & ~d;
  if (t & 8) v |= p & d;
  return v & 0x00FFFFFF;
}

// Swaps red and blue: a COLORREF keeps red in the low byte, the bitmap keeps blue there, so pure
// red 0x0000FF becomes 0xFF0000.
DWORD PixelOf(COLORREF color) {
  return static_cast<DWORD>(GetBValue(color)) | static_cast<DWORD>(GetGValue(color)) << 8 |
         static_cast<DWORD>(GetRValue(color)) << 16;
}

COLORREF ColorOf(DWORD pixel) {
  return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

void PaintRectangle(BitmapData& target, const PaintTools& tools, LONG left, LONG top, LONG right, LONG bottom) {
  if (!Paints(target)) return;
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  if (left == right || top == bottom) return;
  const Stamp s(tools.penWidth);
  Coverage c(target, static_cast<std::int64_t>(left) + s.lo, static_cast<std::int64_t>(top) + s.lo,
             static_cast<std::int64_t>(right) + s.hi, static_cast<std::int64_t>(bottom) + s.hi);
  if (c.Empty()) return;
  if (tools.brush) {
    // Without a pen the fill is one pixel smaller each way, as on Windows.
    const LONG r = tools.pen ? right : right - 1;
    const LONG b = tools.pen ? bottom : bottom - 1;
    for (LONG y = top; y < b; ++y) c.MarkRow(y, left, r, kFill);
  }
  if (tools.pen) {
    LONG x0 = left, y0 = top, x1 = right - 1, y1 = bottom - 1;
    if (tools.insideFrame) {
      // Moves the line inwards so the pen squares stay within the frame: left 10, right 20 and
      // width 3 put it at 11 and 18, covering 10 to 19. The max keeps the sides from crossing in a
      // rectangle narrower than the pen.
      x0 -= s.lo;
      y0 -= s.lo;
      x1 = std::max(x0, x1 - s.hi);
      y1 = std::max(y0, y1 - s.hi);
    }
    const POINT corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    for (int i = 0; i < 4; ++i) MarkLine(c, s, corners[i], corners[(i + 1) % 4], true);
  }
  c.Apply(target, tools);
}

void PaintPolygon(BitmapData& target, const PaintTools& tools, const POINT* points, int count) {
  if (!Paints(target) || count < 2) return;
  LONG minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
  for (int i = 1; i < count; ++i) {
    minX = std::min(minX, points[i].x);
    maxX = std::max(maxX, points[i].x);
    minY = std::min(minY, points[i].y);
    maxY = std::max(maxY, points[i].y);
  }
  const Stamp s(tools.penWidth);
  Coverage c(target, static_cast<std::int64_t>(minX) + s.lo, static_cast<std::int64_t>(minY) + s.lo,
             static_cast<std::int64_t>(maxX) + s.hi + 1, static_cast<std::int64_t>(maxY) + s.hi + 1);
  if (c.Empty()) return;
  if (tools.brush) {
    std::vector<double> crossings;
    for (std::int64_t y = c.Y0(); y < c.Y1(); ++y) {
      // Row centres lie half-way between integer vertices, so a vertex is never hit exactly and a
      // horizontal edge never counts, which also keeps the divisor below from being zero.
      const double yc = static_cast<double>(y) + 0.5;
      crossings.clear();
      for (int i = 0; i < count; ++i) {
        const POINT& p = points[i];
        const POINT& q = points[(i + 1) % count];
        if ((p.y <= yc && yc < q.y) || (q.y <= yc && yc < p.y)) {
          crossings.push_back(p.x + (yc - p.y) * (static_cast<double>(q.x) - p.x) / (static_cast<double>(q.y) - p.y));
        }
      }
      std::sort(crossings.begin(), crossings.end());
      // Sorted crossings are taken in pairs, so a row is inside from the first to the second and
      // outside up to the third. Crossings at 0 and 4 fill pixels 0 to 3.
      for (size_t k = 0; k + 1 < crossings.size(); k += 2) {
        // Pixels whose centre x + 0.5 lies in [xa, xb).
        const auto xa = static_cast<std::int64_t>(std::ceil(crossings[k] - 0.5));
        const auto xb = static_cast<std::int64_t>(std::ceil(crossings[k + 1] - 0.5));
        c.MarkRow(y, xa, xb, kFill);
      }
    }
  }
  if (tools.pen) {
    for (int i = 0; i < count; ++i) MarkLine(c, s, points[i], points[(i + 1) % count], true);
  }
  c.Apply(target, tools);
}

void PaintLine(BitmapData& target, const PaintTools& tools, POINT from, POINT to) {
  if (!Paints(target) || !tools.pen) return;
  const Stamp s(tools.penWidth);
  Coverage c(target, static_cast<std::int64_t>(std::min(from.x, to.x)) + s.lo,
             static_cast<std::int64_t>(std::min(from.y, to.y)) + s.lo,
             static_cast<std::int64_t>(std::max(from.x, to.x)) + s.hi + 1,
             static_cast<std::int64_t>(std::max(from.y, to.y)) + s.hi + 1);
  if (c.Empty()) return;
  // The end pixel is left out, so joined segments of a one-pixel pen do not paint their joint
  // twice; a line from a point to itself paints nothing.
  MarkLine(c, s, from, to, false);
  c.Apply(target, tools);
}

}  // namespace gdi
}  // namespace qz
