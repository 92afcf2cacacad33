/*
 * Reads a point file in one piece and parses it line by line, stopping at the first malformed line
 * and discarding the points gathered so far.
 */
#include "ground/PointList.h"

#include "ground/TinText.h"

namespace qz {

bool ReadPointList(const std::string& path, std::vector<GroundPoint>& points, std::string* error) {
  points.clear();
  std::string bytes;
  if (!ReadWholeFile(path, bytes)) {
    if (error != nullptr) *error = "cannot be read";
    return false;
  }
  TextLineReader lines(bytes);
  std::string_view line;
  std::vector<std::string_view> fields;
  while (lines.Next(line)) {
    SplitFields(line, fields);
    if (fields.empty()) continue;
    GroundPoint p;
    // The count is tested first, so the indexes 0 to 2 exist when the fields are parsed.
    if (fields.size() != 3 || !ParseDouble(fields[0], p.x) || !ParseDouble(fields[1], p.y) ||
        !ParseDouble(fields[2], p.z)) {
      if (error != nullptr) *error = "line " + std::to_string(lines.Number()) + " is not three numbers";
      points.clear();
      return false;
    }
    points.push_back(p);
  }
  return true;
}

}  // namespace qz
