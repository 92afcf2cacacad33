// MeshColor: the RGBA bytes of a mesh vertex or face, white and opaque
// when new. Drawing tracks the colour in force by the record's address.
#pragma once

#include "platform/win/WinTypes.h"

namespace qz {

struct MeshColor {
  BYTE r = 255;
  BYTE g = 255;
  BYTE b = 255;
  BYTE a = 255;
};

}  // namespace qz
