// A strict check of an ISO 10303-21 exchange structure, written from the
// standard's grammar for the files this system writes and sharing nothing
// with the layer's reader: the keywords and sections in order, upper-case
// names, unique instance numbers, every reference defined, reals with a
// decimal point, only printable ASCII inside strings and only valid control
// directives. Tokens may be separated by spaces and line breaks only.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace qztest {

// One instance of the DATA sections: its number and its partial records
// (one for a simple instance), each as its keyword and parameter count.
struct ClearTextRecord {
  unsigned number = 0;
  std::vector<std::pair<std::string, size_t>> parts;
};

struct ClearTextCheck {
  std::vector<std::string> problems;  // empty: the text passes
  size_t instances = 0;
  size_t complexInstances = 0;
  std::vector<ClearTextRecord> records;  // in file order
};

ClearTextCheck CheckClearText(const std::string& text);

}  // namespace qztest
