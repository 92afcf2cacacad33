// Picture files for the image tests: a temporary folder, PPM sources for
// ImageMagick to convert, and the command runner that calls it.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/RunCommand.h"

namespace qztest {

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qzimage-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) m_path = pattern;
  }
  ~TempDir() {
    std::error_code ignored;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  std::string operator/(const std::string& name) const { return (std::filesystem::path(m_path) / name).string(); }

 private:
  std::string m_path;
};

// The exit status of the shell command; its standard output in *output.
inline int Run(const std::string& command, std::string* output = nullptr) {
  int status = -1;
  const std::string text = RunCommand(command, &status);
  if (status == -1) return -1;
  if (output != nullptr) *output = text;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Pixels as 0xRRGGBB, top row first.
struct Rgb {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

// Every pixel a different colour.
inline Rgb Distinct(int width, int height) {
  Rgb p{width, height, {}};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      p.pixels.push_back(
          static_cast<std::uint32_t>((10 + 40 * x) << 16 | (20 + 60 * y) << 8 | ((x * 7 + y * 31) & 0xFF)));
  return p;
}

inline void WritePpm(const std::string& path, const Rgb& p) {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << p.width << " " << p.height << "\n255\n";
  for (std::uint32_t v : p.pixels) {
    out.put(static_cast<char>(v >> 16));
    out.put(static_cast<char>(v >> 8));
    out.put(static_cast<char>(v));
  }
}

inline std::vector<unsigned char> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Converts with ImageMagick; fails the test when it cannot.
inline void Convert(const std::string& arguments) {
  std::string output;
  ASSERT_EQ(Run("convert " + arguments, &output), 0) << output;
}

}  // namespace qztest
