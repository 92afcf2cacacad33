/*
 * Turns the text of a stroke font into pen strokes in two steps. ReadHersheyFile joins a glyph's
 * wrapped lines before it splits the pairs into strokes, and ToShape later moves one glyph to its
 * left bound and baseline.
 */
#include "data/fonts/HersheyFont.h"

#include <fstream>
#include <stdexcept>

namespace qz::fonts {

std::vector<HersheyGlyph> ReadHersheyFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::vector<HersheyGlyph> glyphs;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(' ') == std::string::npos) continue;
    if (line.size() < 8) throw std::runtime_error(path + ": a glyph line shorter than its header");
    const int count = std::stoi(line.substr(5, 3));
    std::string pairs = line.substr(8);
    std::string more;
    // A count of 40 needs 80 characters, so lines are appended until they are there or the file
    // ends.
    while (static_cast<int>(pairs.size()) < 2 * count && std::getline(in, more)) {
      if (!more.empty() && more.back() == '\r') more.pop_back();
      pairs += more;
    }
    if (count < 1 || static_cast<int>(pairs.size()) < 2 * count) throw std::runtime_error(path + ": a glyph cut short");
    HersheyGlyph glyph;
    glyph.left = pairs[0] - 'R';
    glyph.right = pairs[1] - 'R';
    Stroke stroke;
    // Pair 0 holds the bounds, so vertices start at 1.
    for (int i = 1; i < count; ++i) {
      const char x = pairs[2 * i];
      const char y = pairs[2 * i + 1];
      if (x == ' ' && y == 'R') {
        if (!stroke.empty()) glyph.strokes.push_back(stroke);
        stroke.clear();
        continue;
      }
      stroke.push_back({x - 'R', y - 'R'});
    }
    // No pen lift needs to follow the last stroke, so it is stored here.
    if (!stroke.empty()) glyph.strokes.push_back(stroke);
    glyphs.push_back(std::move(glyph));
  }
  return glyphs;
}

StrokeGlyph ToShape(const HersheyGlyph& glyph, int baseline) {
  StrokeGlyph shape;
  shape.advance = glyph.right - glyph.left;
  for (const Stroke& stroke : glyph.strokes) {
    Stroke s;
    // With baseline 9, a file y of -12 becomes 21.
    for (const GridPoint& p : stroke) s.push_back({p.x - glyph.left, baseline - p.y});
    shape.strokes.push_back(std::move(s));
  }
  return shape;
}

}  // namespace qz::fonts
