// CImpExpSTADD: the STAAD input-file exchange of a model. So far it holds
// the conversion of unit words to metres that the STAAD reader, the member's
// catalogue reader and the SDNF exchange share; the reader and the writer
// join it with the STAAD exchange itself.
#pragma once

#include "platform/afx/String.h"

class CImpExpSTADD {
 public:
  // Metres per unit: "feet" 0.304788, "meters" 1, "inches" 0.025399,
  // "millimeters" 0.001, "centimeters" 0.01, compared exactly (lower case);
  // any other text 1. The feet and inch factors are the system's own, not
  // 0.3048 and 0.0254: files and catalogues are read with these.
  static double GetUnitValue(CString unit);
};
