// The sample frame file of the base-plate run, read as the host reads it,
// stiffener fields and all. A line it cannot take must end in a false
// result with the line named; anything else is a finding.
#include <string>

#include "host/BaseplateFrame.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

// The records of data/baseplate/frame.txt.
const char kSampleFrame[] =
    "# The sample frame\n"
    "holes on\n"
    "member C1 COLUMN H-300X300X10X15 0 0 0 0 0 4\n"
    "member C2 COLUMN H-300X300X10X15 6 0 0 6 0 4 beta 90\n"
    "member C5 COLUMN P-216.3X6 3 2 0 3 2 4\n"
    "member B1 BEAM H-400X200X8X13 0 0 4 6 0 4\n"
    "member P1 POST H-150X150X7X10 3 0 4.22 3 0 5.22\n"
    "weld COLUMN_FLANGE BASEPLATE 1 1 0\n"
    "weld COLUMN_WEB HSTIFF 1 0 0\n"
    "base 23 C1\n"
    "base 23 C2\n"
    "base 74 C5\n"
    "base 43 B1 P1\n"
    "stiffeners C1 m_bStiffFlange=1 m_bStiffFlangeSide=1 m_bHStiff=1 m_arrOffsetStiffFlange=1,0.25 "
    "m_dHeightStiffFlange=0.2 m_dHeightStiffFlangeEdge=0.08 m_dHeightStiffFlangeSide=0.2 "
    "m_dHeightStiffFlangeSideEdge=0.08 m_dWidthStiffFlangeTop=0.04 m_dWidthStiffFlangeSideTop=0.03 "
    "m_dThickStiffFlange=0.012 m_dThickStiffFlangeSide=0.012 m_dThickHStiff=0.012 m_dGapStiffFlangeSide=0.02 "
    "m_dLevelHStiff=0.2\n";

}  // namespace

QZ_FUZZ_ENTRY(data, size) {
  const std::string& path = qzfuzz::WriteScratchFile(data, size, ".frame");
  qzhost::Frame frame;
  std::string error;
  qzhost::ReadFrame(path, frame, error);
  return 0;
}

QZ_FUZZ_SEEDS(out) {
  out.Add("sample", qzfuzz::TextBytes(kSampleFrame));
  // The run tests' frames: a column without a schedule row, a hidden
  // column, runs of flange stiffeners.
  out.Add("no-row",
          qzfuzz::TextBytes("member C1 COLUMN H-300X300X10X15 0 0 0 0 0 4\nmember C5 COLUMN P-216.3X6 3 2 0 3 2 4\n"
                            "base 74 C1\nbase 74 C5\n"));
  out.Add("hidden",
          qzfuzz::TextBytes("member C5 COLUMN P-216.3X6 3 2 0 3 2 4\nmember C6 COLUMN H-100X100X6X8 3 2 1 3 2 3\n"
                            "base 74 C5\nbase 23 C6\n"));
  out.Add("runs", qzfuzz::TextBytes("member C1 COLUMN H-300X300X10X15 0 0 0 0 0 4\nbase 23 C1\n"
                                    "stiffeners C1 m_bStiffFlange=1 m_arrOffsetStiffFlange=2,0.1;3,0.05;1,0\n"));
}
