// Reads a DXF file back with GDAL's ogrinfo (QZ_OGRINFO_PROGRAM) and hands
// back its features as GDAL's DXF driver sees them: layer, text, style and
// the geometry's points. Arcs and circles come back stroked into line
// strings; a text comes back as a point with a LABEL style.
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
};

struct OgrFeature {
  std::string layer;
  std::string text;
  std::string style;
  std::string geometry;  // the geometry's type word: LINESTRING, POINT ...
  std::vector<OgrPoint> points;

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

inline std::vector<OgrPoint> ParseOgrPoints(const std::string& wkt) {
  std::vector<OgrPoint> points;
  size_t open = wkt.find('(');
  if (open == std::string::npos) return points;
  std::string inner = wkt.substr(open + 1, wkt.rfind(')') - open - 1);
  std::stringstream items(inner);
  std::string item;
  while (std::getline(items, item, ',')) {
    std::stringstream coords(item);
    OgrPoint p;
    coords >> p.x >> p.y;
    points.push_back(p);
  }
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
      f.points = ParseOgrPoints(body);
    }
  }
  return r;
}

}  // namespace qztest
