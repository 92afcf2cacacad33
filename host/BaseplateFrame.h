// The sample frame file of the base-plate run: one record per line, fields
// separated by blanks, '#' starts a comment (the format is documented at
// the top of data/baseplate/frame.txt).
#pragma once

#include <map>
#include <string>
#include <vector>

namespace qzhost {

struct FrameMember {
  int line = 0;
  std::string name, kind, section;
  double a[3] = {0, 0, 0};
  double b[3] = {0, 0, 0};
  double beta = 0;
};

struct FrameWeld {
  int line = 0;
  std::string part1, part2;
  int weld = 0, groove = 0, install = 0;
};

struct FrameBase {
  int line = 0;
  int kind = 0;
  std::vector<std::string> members;
};

struct FrameStiffeners {
  int line = 0;
  std::string member;
  std::vector<std::pair<std::string, std::string>> fields;
};

struct Frame {
  bool holes = false;
  std::vector<FrameMember> members;
  std::vector<FrameWeld> welds;
  std::vector<FrameBase> bases;
  std::vector<FrameStiffeners> stiffeners;
};

// Reads the file into frame; false with "PATH:LINE: reason" (or "PATH:
// reason") in error for a line it cannot read.
bool ReadFrame(const std::string& path, Frame& frame, std::string& error);

}  // namespace qzhost
