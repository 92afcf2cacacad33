// Point list files: one point a line, "x y z" (three numbers, no id, no
// header), as Export writes and Import reads them.
#pragma once

#include <string>
#include <vector>

namespace qz {

struct GroundPoint {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

// Reads every point of the file (blank lines are skipped). False for a file
// that cannot be read or a line that is not three numbers; `error` then says
// which ("cannot be read", "line 7 is not three numbers"), and `points` is
// left empty.
bool ReadPointList(const std::string& path, std::vector<GroundPoint>& points, std::string* error = nullptr);

}  // namespace qz
