// Reads a DXF file back with GDAL's ogrinfo (QZ_OGRINFO_PROGRAM) and hands
// back its features as GDAL's DXF driver sees them: layer, text, style and
// the geometry's points (with z where GDAL gives one) and rings. Arcs and
// circles come back stroked into line strings; a text comes back as a point
// with a LABEL style; a polyface mesh as a POLYHEDRALSURFACE Z of one
// polygon per face, with a BRUSH style (StyleValue("fc")).
#pragma once

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/RunCommand.h"

namespace qztest {

struct OgrPoint {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

struct OgrFeature {
  std::string layer;
  std::string text;
  std::string style;
  std::string geometry;  // the geometry's type word: LINESTRING, POINT, POLYHEDRALSURFACE ...
  std::vector<OgrPoint> points;                // every point, ring after ring
  std::vector<std::vector<OgrPoint>> rings;    // the innermost parenthesised lists

  // A value of the style, "a" in LABEL(..,a:45,..) gives "45"; empty when absent.
  std::string StyleValue(const std::string& key) const {
    for (size_t pos = style.find('('); pos != std::string::npos; pos = style.find(',', pos + 1)) {
      size_t start = pos + 1;
      if (style.compare(start, key.size() + 1, key + ":") != 0) continue;
      start += key.size() + 1;
      if (start < style.size() && style[start] == '"') {
        size_t end = style.find('"', start + 1);
        return style.substr(start + 1, end - start - 1);
      }
      size_t end = style.find_first_of(",)", start);
      return style.substr(start, end - start);
    }
    return {};
  }
  double StyleNumber(const std::string& key) const { return std::atof(StyleValue(key).c_str()); }

  // Half the extent in x of a stroked circle: its radius.
  double HalfWidth() const {
    double lo = points.at(0).x, hi = lo;
    for (const OgrPoint& p : points) {
      lo = std::fmin(lo, p.x);
      hi = std::fmax(hi, p.x);
    }
    return (hi - lo) / 2.0;
  }
};

struct OgrResult {
  int status = -1;
  std::string output;
  std::vector<OgrFeature> features;
};

// The point lists of well-known text: each innermost parenthesised list.
inline std::vector<std::vector<OgrPoint>> ParseOgrRings(const std::string& wkt) {
  std::vector<std::vector<OgrPoint>> rings;
  for (size_t open = wkt.find('('); open != std::string::npos; open = wkt.find('(', open + 1)) {
    const size_t close = wkt.find(')', open);
    if (close == std::string::npos) break;
    if (wkt.find('(', open + 1) < close) continue;
    std::stringstream items(wkt.substr(open + 1, close - open - 1));
    std::vector<OgrPoint> ring;
    for (std::string item; std::getline(items, item, ',');) {
      std::stringstream coords(item);
      OgrPoint p;
      coords >> p.x >> p.y;
      if (!(coords >> p.z)) p.z = 0.0;
      ring.push_back(p);
    }
    rings.push_back(ring);
  }
  return rings;
}

inline std::vector<OgrPoint> ParseOgrPoints(const std::string& wkt) {
  std::vector<OgrPoint> points;
  for (const std::vector<OgrPoint>& ring : ParseOgrRings(wkt)) points.insert(points.end(), ring.begin(), ring.end());
  return points;
}

inline OgrResult ReadOgrFeatures(const std::string& osPath) {
  OgrResult r;
  r.output = RunCommand(std::string(QZ_OGRINFO_PROGRAM) + " -ro -al -q '" + osPath + "'", &r.status);
  if (r.status == -1) return r;

  std::stringstream lines(r.output);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind("OGRFeature(", 0) == 0) {
      r.features.emplace_back();
      continue;
    }
    if (r.features.empty() || line.size() < 3 || line.compare(0, 2, "  ") != 0) continue;
    OgrFeature& f = r.features.back();
    std::string body = line.substr(2);
    if (body.rfind("Layer (String) = ", 0) == 0) {
      f.layer = body.substr(17);
    } else if (body.rfind("Text (String) = ", 0) == 0) {
      f.text = body.substr(16);
    } else if (body.rfind("Style = ", 0) == 0) {
      f.style = body.substr(8);
    } else if (body.find('(') != std::string::npos && body.find(" = ") == std::string::npos) {
      f.geometry = body.substr(0, body.find(' '));
      f.rings = ParseOgrRings(body);
      f.points = ParseOgrPoints(body);
    }
  }
  return r;
}

}  // namespace qztest
