#include "data/fonts/StrokeGlyph.h"

#include <cstdlib>

namespace qz::fonts {

namespace {

const int kMaxStep = 127;

// The displacement as steps that each fit a signed byte, none of them (0, 0)
// unless the displacement is.
std::vector<GridPoint> Steps(int dx, int dy) {
  const int longest = std::abs(dx) > std::abs(dy) ? std::abs(dx) : std::abs(dy);
  const int parts = longest == 0 ? 1 : (longest + kMaxStep - 1) / kMaxStep;
  std::vector<GridPoint> steps;
  int doneX = 0;
  int doneY = 0;
  for (int i = 1; i <= parts; ++i) {
    // Rounded positions along the line keep every step on it.
    const int x = static_cast<int>(static_cast<long long>(dx) * i / parts);
    const int y = static_cast<int>(static_cast<long long>(dy) * i / parts);
    steps.push_back({x - doneX, y - doneY});
    doneX = x;
    doneY = y;
  }
  return steps;
}

uint8_t Byte(int v) { return static_cast<uint8_t>(static_cast<int8_t>(v)); }

void MoveBy(std::vector<uint8_t>& out, int dx, int dy) {
  if (dx == 0 && dy == 0) return;
  for (const GridPoint& s : Steps(dx, dy)) {
    out.push_back(8);
    out.push_back(Byte(s.x));
    out.push_back(Byte(s.y));
  }
}

}  // namespace

void CleanStrokes(StrokeGlyph& glyph, bool dropCollinear) {
  std::vector<Stroke> kept;
  for (const Stroke& stroke : glyph.strokes) {
    Stroke clean;
    for (const GridPoint& p : stroke) {
      if (!clean.empty() && clean.back() == p) continue;
      if (dropCollinear && clean.size() >= 2) {
        const GridPoint& a = clean[clean.size() - 2];
        const GridPoint& b = clean.back();
        const long long cross = static_cast<long long>(b.x - a.x) * (p.y - b.y) -
                                static_cast<long long>(b.y - a.y) * (p.x - b.x);
        const long long dot = static_cast<long long>(b.x - a.x) * (p.x - b.x) +
                              static_cast<long long>(b.y - a.y) * (p.y - b.y);
        if (cross == 0 && dot > 0) clean.pop_back();
      }
      clean.push_back(p);
    }
    if (clean.size() >= 2) kept.push_back(std::move(clean));
  }
  glyph.strokes = std::move(kept);
}

std::vector<uint8_t> EncodeGlyph(const StrokeGlyph& glyph) {
  std::vector<uint8_t> out;
  GridPoint pen;
  for (const Stroke& stroke : glyph.strokes) {
    if (stroke.size() < 2) continue;
    out.push_back(2);
    MoveBy(out, stroke[0].x - pen.x, stroke[0].y - pen.y);
    out.push_back(1);
    out.push_back(9);
    for (size_t i = 1; i < stroke.size(); ++i) {
      for (const GridPoint& s : Steps(stroke[i].x - stroke[i - 1].x, stroke[i].y - stroke[i - 1].y)) {
        if (s.x == 0 && s.y == 0) continue;  // (0, 0) would end the list
        out.push_back(Byte(s.x));
        out.push_back(Byte(s.y));
      }
    }
    out.push_back(0);
    out.push_back(0);
    pen = stroke.back();
  }
  out.push_back(2);
  MoveBy(out, glyph.advance - pen.x, -pen.y);
  out.push_back(0);
  return out;
}

}  // namespace qz::fonts
