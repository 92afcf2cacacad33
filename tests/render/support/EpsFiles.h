// What the EPS tests read back: the file's lines, its primitives, the
// ghostscript raster of it, and feedback buffers made by hand.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gl/OpenGL.h"
#include "tests/support/ImageFiles.h"

namespace qztest {

// The file's lines without their "\r\n" ends.
inline std::vector<std::string> EpsLines(const std::string& osPath) {
  std::vector<std::string> lines;
  std::ifstream in(osPath, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The lines the primitives wrote (blank lines left out): after the
// background's rectfill, up to "grestore".
inline std::vector<std::string> EpsPrimitives(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < lines.size() && lines[i].find("rectfill") == std::string::npos) ++i;
  for (++i; i < lines.size() && lines[i] != "grestore"; ++i) {
    if (!lines[i].empty()) out.push_back(lines[i]);
  }
  return out;
}

inline int CountEnding(const std::vector<std::string>& lines, const std::string& end) {
  int n = 0;
  for (const std::string& l : lines) {
    n += l.size() >= end.size() && l.compare(l.size() - end.size(), end.size(), end) == 0 ? 1 : 0;
  }
  return n;
}

// Ghostscript's exit status for the file, rasterised at 72 dpi (one point a
// pixel) into png.
inline int Ghostscript(const std::string& eps, const std::string& png) {
  std::string output;
  const int rc = Run("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -dEPSCrop -sOutputFile='" + png + "' '" + eps +
                         "'",
                     &output);
  EXPECT_EQ(rc, 0) << output;
  return rc;
}

// A picture read with ImageMagick, as 0xRRGGBB top row first.
inline Rgb ReadPicture(const std::string& path, const std::string& work) {
  Rgb picture;
  std::string output;
  if (Run("convert '" + path + "' -depth 8 'ppm:" + work + "'", &output) != 0) return picture;
  std::vector<unsigned char> bytes = ReadBytes(work);
  std::istringstream head(std::string(bytes.begin(), bytes.end()));
  std::string magic;
  int max = 0;
  head >> magic >> picture.width >> picture.height >> max;
  if (magic != "P6" || max != 255) return Rgb{};
  const size_t start = static_cast<size_t>(head.tellg()) + 1;
  const size_t n = static_cast<size_t>(picture.width) * picture.height;
  if (bytes.size() < start + n * 3) return Rgb{};
  for (size_t i = 0; i < n; ++i) {
    const unsigned char* p = bytes.data() + start + i * 3;
    picture.pixels.push_back(static_cast<std::uint32_t>(p[0] << 16 | p[1] << 8 | p[2]));
  }
  return picture;
}

// Feedback tokens of GL_3D_COLOR made by hand.
struct FedVertex {
  float x, y, z, r, g, b;
};

inline void PutVertex(std::vector<float>& buffer, const FedVertex& v) {
  buffer.insert(buffer.end(), {v.x, v.y, v.z, v.r, v.g, v.b, 1.0f});
}

inline std::vector<float> FedPolygon(std::initializer_list<FedVertex> vertices) {
  std::vector<float> buffer{static_cast<float>(GL_POLYGON_TOKEN), static_cast<float>(vertices.size())};
  for (const FedVertex& v : vertices) PutVertex(buffer, v);
  return buffer;
}

inline std::vector<float> FedLine(const FedVertex& a, const FedVertex& b) {
  std::vector<float> buffer{static_cast<float>(GL_LINE_TOKEN)};
  PutVertex(buffer, a);
  PutVertex(buffer, b);
  return buffer;
}

inline std::vector<float> FedOne(GLenum token, const FedVertex& v) {
  std::vector<float> buffer{static_cast<float>(token)};
  PutVertex(buffer, v);
  return buffer;
}

inline std::vector<float> Joined(std::initializer_list<std::vector<float>> parts) {
  std::vector<float> all;
  for (const std::vector<float>& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

}  // namespace qztest
