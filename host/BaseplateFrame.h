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

// One field of a stiffeners line, read and checked: a length in metres, a
// switch (1 or 0), or the runs (count, spacing) of the flange stiffeners.
struct StiffenerField {
  enum Kind { kLength, kFlag, kRuns };
  std::string name;
  Kind kind = kLength;
  double value = 0;
  std::vector<std::pair<double, double>> runs;
};

struct FrameStiffeners {
  int line = 0;
  std::string member;
  std::vector<StiffenerField> fields;
};

// The most flange stiffeners one stiffeners line may place, over all its runs.
constexpr double kMaxFlangeStiffeners = 100;

struct Frame {
  bool holes = false;
  std::vector<FrameMember> members;
  std::vector<FrameWeld> welds;
  std::vector<FrameBase> bases;
  std::vector<FrameStiffeners> stiffeners;
};

// Reads the file into frame; false with "PATH:LINE: reason" (or "PATH:
// reason") in error for a line it cannot read or a frame without members.
// A member must have length; a stiffener thickness must be above 0 and a
// gap or spacing at least 0.
bool ReadFrame(const std::string& path, Frame& frame, std::string& error);

}  // namespace qzhost
