// Helpers of the design-file tests: bytes from hex text, files written
// through the layer, GDAL's ogrinfo and ogr2ogr run on them and ogrinfo's
// features parsed back.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dgn/DgnElement.h"
#include "platform/dgn/DgnFile.h"
#include "tests/support/RunCommand.h"

namespace qztest {

// Bytes of hex text; spaces and line breaks are ignored.
inline std::string HexBytes(const std::string& hex) {
  std::string digits;
  for (char c : hex) {
    if (c != ' ' && c != '\n') digits += c;
  }
  std::string out;
  for (size_t i = 0; i + 1 < digits.size(); i += 2) {
    out += static_cast<char>(std::stoi(digits.substr(i, 2), nullptr, 16));
  }
  return out;
}

// One feature of `ogrinfo -al`: its element type, level and colour fields,
// and its geometry's kind ("LINESTRING Z", "POLYGON Z", ...) with the points
// of each innermost coordinate list.
struct DgnOgrFeature {
  int type = -1;
  int level = -1;
  int color = -1;
  std::string kind;
  std::vector<std::vector<dgn::DPoint3>> parts;
};

inline std::vector<dgn::DPoint3> ParseCoordinates(const std::string& text) {
  std::vector<dgn::DPoint3> points;
  std::stringstream list(text);
  std::string item;
  while (std::getline(list, item, ',')) {
    std::istringstream in(item);
    dgn::DPoint3 p;
    in >> p.x >> p.y >> p.z;
    points.push_back(p);
  }
  return points;
}

inline std::vector<DgnOgrFeature> ParseOgrInfo(const std::string& text) {
  std::vector<DgnOgrFeature> features;
  std::istringstream in(text);
  std::string line;
  auto field = [&](const char* name, int& out) {
    const std::string key = std::string("  ") + name + " (Integer) = ";
    if (line.rfind(key, 0) == 0) out = std::atoi(line.c_str() + key.size());
  };
  while (std::getline(in, line)) {
    if (line.rfind("OGRFeature(", 0) == 0) {
      features.emplace_back();
      continue;
    }
    if (features.empty()) continue;
    DgnOgrFeature& f = features.back();
    field("Type", f.type);
    field("Level", f.level);
    field("ColorIndex", f.color);
    for (const char* kind : {"LINESTRING Z", "POLYGON Z", "MULTILINESTRING Z", "POINT Z"}) {
      const std::string key = std::string("  ") + kind + " (";
      if (line.rfind(key, 0) != 0) continue;
      f.kind = kind;
      // Every innermost parenthesised list is one part.
      size_t open = std::string::npos;
      for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '(') open = i;
        if (line[i] == ')' && open != std::string::npos) {
          f.parts.push_back(ParseCoordinates(line.substr(open + 1, i - open - 1)));
          open = std::string::npos;
        }
      }
    }
  }
  return features;
}

// ogrinfo's report of every feature of the file; fails the test when GDAL
// does not open it or reports an error.
inline std::vector<DgnOgrFeature> OgrInfoFeatures(const std::string& osPath) {
  int status = -1;
  const std::string out = RunCommand(std::string(QZ_OGRINFO_PROGRAM) + " -ro -al '" + osPath + "'", &status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_NE(out.find("using driver `DGN' successful"), std::string::npos) << out;
  EXPECT_EQ(out.find("ERROR"), std::string::npos) << out;
  return ParseOgrInfo(out);
}

// Every element of an enumeration, in order.
inline std::vector<dgn::IElement*> AllRecords(const dgn::IDgnFile& file) {
  std::vector<dgn::IElement*> all;
  dgn::IEnumRecords records = file.GetRecords(0);
  records.Reset();
  while (dgn::IElement* e = records.Next()) all.push_back(e);
  return all;
}

// A new element of the type with level and colour set.
inline dgn::IElement* NewElement(dgn::IDgnFile& file, UINT type, UINT level = 1, LONG color = 2) {
  dgn::IElement* e = file.CreateElement(type, 0);
  e->SetLevel(level);
  e->SetColor(color);
  return e;
}

// A completed line from a to b, in positional units.
inline dgn::IElement* NewLine(dgn::IDgnFile& file, const dgn::DPoint3& a, const dgn::DPoint3& b, UINT level = 1,
                              LONG color = 2) {
  dgn::IElement* e = NewElement(file, dgn::kElementLine, level, color);
  e->SetPoint(0, a);
  e->SetPoint(1, b);
  e->Complete();
  return e;
}

// A completed point list of the type (line string, shape, pole row).
inline dgn::IElement* NewPointList(dgn::IDgnFile& file, UINT type, const std::vector<dgn::DPoint3>& points,
                                   UINT level = 1, LONG color = 2) {
  dgn::IElement* e = NewElement(file, type, level, color);
  e->SetPointCount(static_cast<UINT>(points.size()));
  for (UINT i = 0; i < points.size(); ++i) e->SetPoint(i, points[i]);
  e->Complete();
  return e;
}

inline dgn::DPoint3 Scaled(const dgn::DPoint3& p, double f) { return dgn::DPoint3{p.x * f, p.y * f, p.z * f}; }

}  // namespace qztest
