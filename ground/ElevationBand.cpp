/*
 * Cuts a triangle to the part whose interpolated value lies in a band, and computes band levels
 * and colours. SliceBand sorts the corners by value, walks round the slice putting corners into a
 * Slicer, then merges repeats and restores the winding, in that order. The level and colour
 * functions share no state with the slicing.
 */
#include "ground/ElevationBand.h"

#include <algorithm>

namespace qz {

double BandLevel(double lo, double hi, int n, int i) {
  if (n == 1) return (lo + hi) / 2;
  // The product comes first, in doubles; i / (n - 1) alone would truncate. With lo = 10, hi = 20
  // and n = 5, index 2 gives 15.
  return lo + (hi - lo) * i / (n - 1);
}

namespace {

class Slicer {
 public:
  Slicer(const BandPoint* p, const double* v) : m_p(p), m_v(v) {}

  void Corner(int i) { Put(m_v[i], m_p[i].x, m_p[i].y, m_p[i].z); }
  // The point at level s on the edge from corner i to corner j; corner i
  // itself when the edge is level.
  void Cross(int i, int j, double s) {
    const BandPoint& a = m_p[i];
    if (m_v[i] == m_v[j]) {
      Put(s, a.x, a.y, a.z);
      return;
    }
    const BandPoint& b = m_p[j];
    double t = (s - m_v[i]) / (m_v[j] - m_v[i]);
    Put(s, a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z));
  }
  BandPolygon& Result() { return m_out; }

 private:
  void Put(double v, double x, double y, double z) {
    BandPolygon& o = m_out;
    o.v[o.n] = v;
    o.x[o.n] = x;
    o.y[o.n] = y;
    o.z[o.n] = z;
    ++o.n;
  }

  const BandPoint* m_p;
  const double* m_v;
  BandPolygon m_out;
};

bool SameCorner(const BandPolygon& o, int i, int j) { return o.x[i] == o.x[j] && o.y[i] == o.y[j] && o.z[i] == o.z[j]; }

void MergeRepeats(BandPolygon& o) {
  int kept = 0;
  for (int i = 0; i < o.n; ++i) {
    // Corners that differ by a rounding error both stay. As kept never passes i, the shift
    // overwrites nothing unread.
    if (kept > 0 && SameCorner(o, i, kept - 1)) continue;
    o.v[kept] = o.v[i];
    o.x[kept] = o.x[i];
    o.y[kept] = o.y[i];
    o.z[kept] = o.z[i];
    ++kept;
  }
  if (kept > 1 && SameCorner(o, kept - 1, 0)) --kept;
  o.n = kept;
}

struct Vec3 {
  double x, y, z;
};

Vec3 Normal(double ax, double ay, double az, double bx, double by, double bz, double cx, double cy, double cz) {
  double ux = bx - ax, uy = by - ay, uz = bz - az;
  double wx = cx - ax, wy = cy - ay, wz = cz - az;
  return {uy * wz - uz * wy, uz * wx - ux * wz, ux * wy - uy * wx};
}

// A negative dot product of the two normals means the slice turns against the triangle. Repeats
// must be merged first: one among the first three corners would give a zero normal and hide a
// reversal. The values are reversed too, to stay with their corners.
void KeepWinding(const BandPoint* p, BandPolygon& o) {
  if (o.n < 3) return;
  Vec3 na = Normal(p[0].x, p[0].y, p[0].z, p[1].x, p[1].y, p[1].z, p[2].x, p[2].y, p[2].z);
  Vec3 nb = Normal(o.x[0], o.y[0], o.z[0], o.x[1], o.y[1], o.z[1], o.x[2], o.y[2], o.z[2]);
  if (na.x * nb.x + na.y * nb.y + na.z * nb.z >= 0) return;
  std::reverse(o.v, o.v + o.n);
  std::reverse(o.x, o.x + o.n);
  std::reverse(o.y, o.y + o.n);
  std::reverse(o.z, o.z + o.n);
}

}  // namespace

BandPolygon SliceBand(const BandPoint p[3], const double v[3], double lo, double hi) {
  // Corner indexes by ascending value; adjacent exchanges keep equal values in order.
  int s[3] = {0, 1, 2};
  for (int pass = 0; pass < 2; ++pass)
    for (int k = 0; k + 1 < 3 - pass; ++k)
      if (v[s[k + 1]] < v[s[k]]) std::swap(s[k], s[k + 1]);
  const int L = s[0], M = s[1], H = s[2];
  const double vL = v[L], vM = v[M], vH = v[H];

  Slicer sl(p, v);
  if (vL > hi || lo > vH) return sl.Result();
  if (lo <= vL && vH <= hi) {
    for (int i = 0; i < 3; ++i) sl.Corner(i);
    return sl.Result();
  }

  // The outline starts on edge L-H, passes M's side and returns to L-H. Values 0, 10, 20 with band
  // 5 to 15 give L-H at 5, L-M at 5, M, M-H at 15 and L-H at 15: five corners, which fills
  // BandPolygon.
  if (vL >= lo) {
    sl.Corner(L);
  } else {
    sl.Cross(L, H, lo);
    if (vM >= lo)
      sl.Cross(L, M, lo);
    else
      sl.Cross(M, H, lo);
  }
  // Discards the corner already put when the band ends at the lowest value; a triangle level at hi
  // was returned whole above.
  if (hi == vL) return BandPolygon();
  if (hi < vM) {
    sl.Cross(L, M, hi);
    sl.Cross(L, H, hi);
  } else {
    if (vM >= lo) sl.Corner(M);
    if (hi < vH) {
      sl.Cross(M, H, hi);
      sl.Cross(L, H, hi);
    } else {
      sl.Corner(H);
    }
  }
  BandPolygon& out = sl.Result();
  // Fewer than three corners can remain, as when lo equals vH.
  MergeRepeats(out);
  KeepWinding(p, out);
  return out;
}

RampColor ColorRamp(int i, int n, int type) {
  const double t = n == 0 ? 0.0 : static_cast<double>(i) / n;
  switch (type) {
    case 0:  // blue, cyan, green, yellow, red
      if (t < 0.25) return {0, 4 * t, 1};
      if (t < 0.5) return {0, 1, 2 - 4 * t};
      if (t < 0.75) return {4 * t - 2, 1, 0};
      return {1, 4 - 4 * t, 0};
    case 1:  // the reverse of type 0
      if (t < 0.25) return {1, 4 * t, 0};
      if (t < 0.5) return {2 - 4 * t, 1, 0};
      if (t < 0.75) return {0, 1, 4 * t - 2};
      return {0, 4 - 4 * t, 1};
    case 2:  // green, cyan, blue, magenta, red, yellow, white
      // The cut lies just above 1/6, so 6 * t can pass 1 slightly; Channel clamps that.
      if (t < 0.166666667) return {0, 1, 6 * t};
      if (t < 0.333333333) return {0, 2 - 6 * t, 1};
      if (t < 0.5) return {6 * t - 2, 0, 1};
      if (t < 0.6666666667) return {1, 0, 4 - 6 * t};
      if (t < 0.833333333) return {1, 6 * t - 4, 0};
      return {1, 1, 6 * t - 5};
    case 3:  // blue to cyan, then yellow to red
      if (t < 0.5) return {0, 2 * t, 1};
      return {1, 2 - 2 * t, 0};
    case 4:  // grey from black to white
      return {t, t, t};
    default:
      return {1, 1, 1};
  }
}

namespace {
// Ramp channels lie in 0 .. 1 up to rounding; anything beyond is held at the
// ends instead of wrapping round a byte.
BYTE Channel(double c) {
  // A NaN ends as 0, because max keeps its first argument when the comparison fails.
  int v = static_cast<int>(std::min(1.0, std::max(0.0, c)) * 255);
  return static_cast<BYTE>(v);
}
}  // namespace

MeshColor FaceColor(const RampColor& c) {
  MeshColor out;
  out.r = Channel(c.r);
  out.g = Channel(c.g);
  out.b = Channel(c.b);
  out.a = 255;
  return out;
}

}  // namespace qz
