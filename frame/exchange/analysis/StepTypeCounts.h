// The one message box in which the CIS/2 exchange names the records the STEP
// layer could not read or write, by type: "coord_system_cartesian_3d (2),
// gridline (6)".
#pragma once

#include <map>
#include <string>

namespace qz {

// Shows format with the counts in its %s; nothing for no counts.
void ReportTypeCounts(const char* format, const std::map<std::string, int>& counts);

}  // namespace qz
