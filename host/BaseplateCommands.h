// The host's base-plate run: a frame read from a text file of our own, the
// three base-plate kinds placed on its columns and its post by picks and
// clicks through the connection placement action in an off-screen view, the
// stiffeners edited and the welds made, the model checked with Open CASCADE, saved,
// read back, checked again and rendered.
#pragma once

#include <string>
#include <vector>

namespace qzhost {

// qzhost baseplate [FRAME] [OUTDIR]: 0 when every check passed, 1 when a
// step or a check failed (the report names it), 2 for a usage error.
int RunBaseplate(const std::vector<std::string>& args);

}  // namespace qzhost
