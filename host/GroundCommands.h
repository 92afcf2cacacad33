// The host's ground commands: triangulating a survey point list into a TIN.
#pragma once

#include <string>
#include <vector>

namespace qzhost {

// qzhost tin POINTS.xyz OUT.tin
int RunTin(const std::vector<std::string>& args);
// Triangulates a point list (OS paths) and saves the TIN; prints counts and
// time, or a message on standard error. 0 on success, 1 on failure.
int TriangulatePointList(const std::string& pointsPath, const std::string& tinPath);

}  // namespace qzhost
