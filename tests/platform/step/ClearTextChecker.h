// A strict check of an ISO 10303-21 exchange structure, written from the
// standard's grammar for the files this system writes and sharing nothing
// with the layer's reader: the keywords and sections in order, upper-case
// names, unique instance numbers, every reference defined, reals with a
// decimal point, only printable ASCII inside strings and only valid control
// directives. Tokens may be separated by spaces and line breaks only.
#pragma once

#include <string>
#include <vector>

namespace qztest {

struct ClearTextCheck {
  std::vector<std::string> problems;  // empty: the text passes
  size_t instances = 0;
  size_t complexInstances = 0;
};

ClearTextCheck CheckClearText(const std::string& text);

}  // namespace qztest
