// The host's catalogue demonstration: a member gets its section from the
// shipped section catalogue by profile name.
#pragma once

namespace qzhost {

// Prints the section's names, type and dimensions in metres and the member's
// volume and weight; 0 when the catalogue beside the executable gave the
// section, 1 otherwise.
int DemoCatalogueMember();

}  // namespace qzhost
