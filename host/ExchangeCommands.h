// The host's exchange commands: analysis files read into a model and
// written back from it.
#pragma once

#include <string>
#include <vector>

namespace qzhost {

// qzhost exchange staad IN OUT: reads the STAAD file IN into a new model,
// selects every member, writes OUT (metres, unscaled) and prints the
// model's counts. qzhost exchange sap IN OUT does the same with SAP2000
// text input files. 0 on success, 1 when a file cannot be read or written,
// 2 for wrong arguments.
int RunExchange(const std::vector<std::string>& args);

}  // namespace qzhost
