// The numeric parts of the elevation-band fill: band levels, the part of a
// triangle that falls into a band, and the colour ramps of the bands.
#pragma once

#include "ground/MeshColor.h"

namespace qz {

struct BandPoint {
  double x, y, z;
};

// At most five corners: two on the lower side, three on the upper.
struct BandPolygon {
  int n = 0;
  double v[5];
  double x[5];
  double y[5];
  double z[5];
};

struct RampColor {
  double r, g, b;
};

// (lo + hi) / 2 for n = 1, else lo + (hi - lo) * i / (n - 1).
double BandLevel(double lo, double hi, int n, int i);

// The part of the triangle p[0..2] with corner values v[0..2] where the
// linearly interpolated value lies in [lo, hi]. A triangle wholly inside is
// returned as given; a cut slice has exact repeats of consecutive corners
// merged and keeps the triangle's winding. An empty polygon when the band
// misses the triangle or only touches its lowest corner from below.
BandPolygon SliceBand(const BandPoint p[3], const double v[3], double lo, double hi);

// The colour of band index i of count n under ramp type 0 .. 4 (t = i / n).
// A count of 0 takes t = 0; a type outside 0 .. 4 gives white.
RampColor ColorRamp(int i, int n, int type);

// The face bytes of a ramp colour: each channel truncated from c * 255, alpha 255.
MeshColor FaceColor(const RampColor& c);

}  // namespace qz
