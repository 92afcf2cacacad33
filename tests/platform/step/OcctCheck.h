// Open CASCADE's STEP reader as the independent check of the files the
// writer makes. STEPControl_Reader::ReadFile itself takes them: it reads the
// ISO 10303-21 structure of any schema and keeps the entities its own
// schemas lack as undefined entities. A file must give no syntax failure,
// as many entities as were written, the undefined ones named as we name
// them (complex ones complex), and the points, directions and placements
// Open CASCADE knows our coordinates.
#pragma once

class RoseDesign;

namespace qztest {

struct OcctCounts {
  int known = 0;      // points, directions and placements compared
  int undefined = 0;  // entities of types Open CASCADE does not know
};

// Reads the design's file (as its last Save wrote it) and compares.
OcctCounts ExpectOpenCascadeReads(const RoseDesign& design);

}  // namespace qztest
