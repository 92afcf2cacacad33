/*
 * Turns an element and its components into the bytes of the file form, appended to a buffer.
 * Append picks the encoding by element type and comes back through AppendHeader for components. An
 * encoding starts with Begin, which reserves the zeroed fixed part, goes on with its values, and
 * closes with Finish, which needs the range gathered on the way. Ranges travel outwards, from
 * vertex or curve to element to enclosing header. Word and component counts are filled in after
 * the components, once their size is known. Data that does not fit the form ends in an exception.
 */
#include "platform/dgn/DgnWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/dgn/DgnException.h"
#include "platform/dgn/DgnFile.h"
#include "platform/dgn/DgnLayout.h"
#include "platform/dgn/DgnNumbers.h"

namespace qz {

namespace {

using Bytes = std::vector<unsigned char>;
using dgn::ThrowDgnException;

constexpr double kPi = 3.14159265358979323846;
// Half a unit beyond the 32-bit range on both sides, for strict comparisons made before rounding:
// 2147483647.4 passes and rounds to 2147483647, while 2147483647.5 is refused because it would
// round to 2147483648.
constexpr double kInt32Low = -2147483648.5;
constexpr double kInt32High = 2147483647.5;

// The range of what an element covers, in stored positional units.
struct Range {
  // False until something is added; until then lo and hi are plain zeros and not a box around the
  // origin.
  bool set = false;
  double lo[3] = {0.0, 0.0, 0.0};
  double hi[3] = {0.0, 0.0, 0.0};

  // Widens the box by a cube of half-width radius around p. A vertex passes radius 0.
  void Add(const double p[3], double radius) {
    for (int i = 0; i < 3; ++i) {
      // The first point replaces the zeros whatever their value. Otherwise a box from 5 to 9 would
      // come out as 0 to 9.
      if (!set || p[i] - radius < lo[i]) lo[i] = p[i] - radius;
      if (!set || p[i] + radius > hi[i]) hi[i] = p[i] + radius;
    }
    set = true;
  }
  void Add(const Range& r) {
    // An empty range has to be skipped, or its zeros would pull the origin into this one.
    if (!r.set) return;
    Add(r.lo, 0.0);
    Add(r.hi, 0.0);
  }
};

// Rounds outwards, so the stored whole-number box still covers the real one: a low of 2.3 becomes
// 2, a high of 2.3 becomes 3. The clamp keeps the cast defined when a curve's sphere reaches past
// 32 bits. Flipping the sign bit makes unsigned order match signed order: -1 gives 0x7FFFFFFF, 0
// gives 0x80000000, 1 gives 0x80000001.
std::uint32_t RangeValue(double v, bool low) {
  v = low ? std::floor(v) : std::ceil(v);
  v = std::clamp(v, -2147483648.0, 2147483647.0);
  return static_cast<std::uint32_t>(static_cast<std::int32_t>(v)) ^ 0x80000000u;
}

// A value from -1 to 1 as a fraction of 2^31 - 1; false outside (a value a
// rounding step above 1 counts as 1).
bool Fraction(double v, std::int32_t& out) {
  // The finite test is needed for NaN, which would slip through the comparison with 1.
  if (!std::isfinite(v) || std::fabs(v) > 1.0 + 1e-9) return false;
  out = static_cast<std::int32_t>(std::llround(std::clamp(v, -1.0, 1.0) * kDgnFractionScale));
  return true;
}

// Solids and surfaces also have components but do not count here: AppendPointList may put the
// pieces of a split list straight into a chain or shape, not into those two.
bool IsComplexHeader(UINT type) { return type == dgn::kElementComplexChain || type == dgn::kElementComplexShape; }

class Encoder {
 public:
  // The origin is added to vertices and curve centres on the way out, so the element's coordinates
  // are taken relative to it.
  explicit Encoder(const dgn::IDgnFile& file) : m_origin(file.GetGlobalOrigin()) {}

  // Appends the element (and its components) as a top-level element or a
  // component; returns how many elements it adds at its own level.
  UINT Append(Bytes& out, const dgn::IElement& e, bool component, Range& range) {
    switch (e.GetElementType()) {
      case dgn::kElementLine:
        return AppendLine(out, e, component, range);
      case dgn::kElementLineString:
      case dgn::kElementShape:
      case dgn::kElementBSplinePole:
        return AppendPointList(out, e, component, range);
      case dgn::kElementArc:
        return AppendArc(out, e, component, range);
      case dgn::kElementEllipse:
        return AppendEllipse(out, e, component, range);
      case dgn::kElementComplexChain:
      case dgn::kElementComplexShape:
      case dgn::kElementSolid:
      case dgn::kElementBSplineSurface:
        return AppendHeader(out, e, component, range);
      case dgn::kElementBSplineWeight:
        return AppendWeights(out, e, component);
      default:
        ThrowDgnException("element type %u is not written", e.GetElementType());
    }
  }

 private:
  // Appends the element's fixed part: the common header filled in, the rest 0.
  size_t Begin(Bytes& out, UINT type, size_t size, const dgn::IElement& style, bool component) {
    // The word count leaves out the element's first four bytes, so the largest element is 65535 *
    // 2 + 4 = 131074 bytes. The test comes before the buffer grows.
    if ((size - 4) / 2 > 0xFFFFu) ThrowDgnException("a type-%u element does not fit the 16-bit word count", type);
    const size_t start = out.size();
    out.resize(start + size, 0);
    unsigned char* p = out.data() + start;
    // Level and component bit share the first byte; the mask keeps a large level from spilling
    // into the bit.
    p[0] = static_cast<unsigned char>((style.GetLevel() & kDgnLevelMask) | (component ? kDgnComponentBit : 0u));
    p[1] = static_cast<unsigned char>(type);
    DgnWriteWord(p + 2, static_cast<std::uint16_t>((size - 4) / 2));
    // No attribute data follows: the attribute index points at the end.
    DgnWriteWord(p + kDgnAttributeIndex, static_cast<std::uint16_t>((size - 32) / 2));
    DgnWriteWord(p + kDgnProperties, style.GetProperties());
    p[kDgnColor] = static_cast<unsigned char>(style.GetColor());
    // An offset and not a pointer, because the buffer may move when later components are appended
    // to it.
    return start;
  }

  // Writes three lows, then three highs, four bytes each. It must run after the element's values
  // are written, since they build the range.
  void Finish(Bytes& out, size_t start, const Range& range) {
    unsigned char* p = out.data() + start + kDgnRange;
    for (int i = 0; i < 3; ++i) {
      DgnWriteUInt32(p + 4 * i, RangeValue(range.lo[i], true));
      DgnWriteUInt32(p + 12 + 4 * i, RangeValue(range.hi[i], false));
    }
  }

  void WriteVertex(unsigned char* p, const dgn::DPoint3& point, UINT type, Range& range) {
    const double v[3] = {point.x + m_origin.x, point.y + m_origin.y, point.z + m_origin.z};
    double stored[3];
    for (int i = 0; i < 3; ++i) {
      // Written as a negated "inside" test so that NaN, which fails both comparisons, is refused
      // too.
      if (!(v[i] > kInt32Low && v[i] < kInt32High)) {
        ThrowDgnException("a vertex of a type-%u element lies outside the file's 32-bit coordinates", type);
      }
      // The range takes the rounded value, the one that is in the file: 12.5 is stored as 13 and
      // the range covers 13.
      stored[i] = static_cast<double>(std::llround(v[i]));
      DgnWriteInt32(p + 4 * i, static_cast<std::int32_t>(stored[i]));
    }
    range.Add(stored, 0.0);
  }

  void WriteDouble(unsigned char* p, double v, UINT type) {
    if (!DgnWriteVaxDouble(p, v)) ThrowDgnException("a value of a type-%u element cannot be written as a double", type);
  }

  UINT AppendLine(Bytes& out, const dgn::IElement& e, bool component, Range& outer) {
    Range range;
    const size_t start = Begin(out, dgn::kElementLine, kDgnLineBytes, e, component);
    for (UINT i = 0; i < 2; ++i) {
      // A line has no vertex count; its two vertices start where the point-list elements keep
      // theirs.
      WriteVertex(out.data() + start + kDgnVertexCount + kDgnVertexBytes * i, e.GetPoint(i), dgn::kElementLine, range);
    }
    Finish(out, start, range);
    outer.Add(range);
    return 1;
  }

  // Vertices first to last of the element as one line string, shape or pole row.
  void AppendVertices(Bytes& out, UINT type, const dgn::IElement& e, UINT first, UINT last, bool component,
                      Range& outer) {
    // The element's own range goes into its header first and is then merged into the caller's, so
    // neighbouring pieces do not widen each other's.
    Range range;
    const UINT count = last - first + 1;
    const size_t start = Begin(out, type, kDgnVertices + kDgnVertexBytes * count, e, component);
    DgnWriteWord(out.data() + start + kDgnVertexCount, static_cast<std::uint16_t>(count));
    for (UINT i = 0; i < count; ++i) {
      WriteVertex(out.data() + start + kDgnVertices + kDgnVertexBytes * i, e.GetPoint(first + i), type, range);
    }
    Finish(out, start, range);
    outer.Add(range);
  }

  UINT AppendPointList(Bytes& out, const dgn::IElement& e, bool component, Range& outer) {
    const UINT type = e.GetElementType();
    const UINT n = e.GetPointCount();
    if (n < 2) ThrowDgnException("a type-%u element needs at least two vertices, not %u", type, n);
    if (n <= dgn::kMaxElementVertices) {
      AppendVertices(out, type, e, 0, n - 1, component, outer);
      return 1;
    }
    // A longer list: line strings of at most 101 vertices, each starting
    // where the one before ends; inside a complex chain or shape they are its
    // own components, elsewhere they go into a complex chain (from a line
    // string) or complex shape (from a shape) of their own.
    const dgn::IEntity* parent = e.GetParent();
    // The parent decides whether the pieces can stand alone. In a chain or shape they join its
    // components directly, which avoids a complex element nested in another just for the split.
    const bool inChain = component && parent != nullptr && IsComplexHeader(parent->GetElementType());
    size_t header = 0;
    Range range;
    if (!inChain) {
      header = Begin(out, type == dgn::kElementShape ? dgn::kElementComplexShape : dgn::kElementComplexChain,
                     kDgnComplexBytes, e, component);
    }
    UINT parts = 0;
    // Stepping by 100 makes neighbours share a vertex: 250 vertices give 0-100, 100-200 and
    // 200-249. The condition first + 1 < n stops a piece with a single vertex: 201 vertices give
    // two pieces, as first = 200 ends the loop.
    for (UINT first = 0; first + 1 < n; first += dgn::kMaxElementVertices - 1, ++parts) {
      const UINT last = std::min(first + dgn::kMaxElementVertices - 1, n - 1);
      AppendVertices(out, dgn::kElementLineString, e, first, last, true, range);
    }
    outer.Add(range);
    // The enclosing header must count the pieces and not the one list they came from, so their
    // number is returned.
    if (inChain) return parts;
    FinishHeader(out, header, parts, range, type);
    return 1;
  }

  // The word count and component count of a complex header at start whose
  // components end at the end of out.
  void FinishHeader(Bytes& out, size_t start, UINT components, const Range& range, UINT type) {
    // Counts from the component count field to the end of the buffer, so nothing else may be
    // appended before this runs.
    const size_t words = (out.size() - (start + kDgnComponentCount)) / 2;
    if (words > 0xFFFFu || components > 0xFFFFu) {
      ThrowDgnException("a type-%u element with its components does not fit the 16-bit word count", type);
    }
    DgnWriteWord(out.data() + start + kDgnTotalWords, static_cast<std::uint16_t>(words));
    DgnWriteWord(out.data() + start + kDgnComponentCount, static_cast<std::uint16_t>(components));
    Finish(out, start, range);
  }

  // Where the two axes, the quaternion and the origin of an arc or an
  // ellipse lie in its element.
  struct ConicLayout {
    // Arcs and ellipses hold the same values at different byte offsets; this lets WriteConic serve
    // both.
    size_t primary, secondary, quaternion, origin;
  };

  // The axes, quaternion and origin of the record at their places; the
  // range is a sphere around the centre, which covers the curve whatever
  // its plane.
  void WriteConic(unsigned char* p, const dgn::GELA3& arc, const ConicLayout& at, UINT type, Range& range) {
    WriteDouble(p + at.primary, arc.primaryRadius, type);
    WriteDouble(p + at.secondary, arc.secondaryRadius, type);
    for (int i = 0; i < 4; ++i) {
      std::int32_t q;
      if (!Fraction(arc.quat[i], q)) {
        ThrowDgnException("the quaternion component %g of a type-%u element is not between -1 and 1", arc.quat[i],
                          type);
      }
      DgnWriteInt32(p + at.quaternion + 4 * i, q);
    }
    // The centre is moved by the global origin like a vertex, but stays a double and is not
    // rounded.
    const double origin[3] = {arc.origin[0] + m_origin.x, arc.origin[1] + m_origin.y, arc.origin[2] + m_origin.z};
    for (int i = 0; i < 3; ++i) WriteDouble(p + at.origin + 8 * i, origin[i], type);
    // Radii may be negative, hence the absolute values. Radii 5 and 3 around 0 give a box from -5
    // to 5 on all three axes.
    range.Add(origin, std::max(std::fabs(arc.primaryRadius), std::fabs(arc.secondaryRadius)));
  }

  UINT AppendArc(Bytes& out, const dgn::IElement& e, bool component, Range& outer) {
    dgn::GELA3 arc;
    e.GetArcData(arc);
    const size_t start = Begin(out, dgn::kElementArc, kDgnArcBytes, e, component);
    unsigned char* p = out.data() + start;
    const double toUnits = 180.0 / kPi * kDgnAngleUnitsPerDegree;
    const double startUnits = arc.startAngle * toUnits;
    const double sweepUnits = arc.sweepAngle * toUnits;
    // The sweep's magnitude must stay at or below 0x7FFFFFFF after rounding, which leaves the top
    // bit free for its sign. The negated tests also refuse NaN.
    if (!(startUnits > kInt32Low && startUnits < kInt32High) || !(std::fabs(sweepUnits) < kInt32High)) {
      ThrowDgnException("an arc angle does not fit the file's 32-bit angles");
    }
    DgnWriteInt32(p + kDgnArcStart, static_cast<std::int32_t>(std::llround(startUnits)));
    // The sweep is stored as sign and magnitude.
    const std::uint32_t magnitude = static_cast<std::uint32_t>(std::llround(std::fabs(sweepUnits)));
    // A sweep of -90 units becomes 0x8000005A. One that rounds to zero is written without the
    // sign, so there is no negative zero.
    DgnWriteUInt32(p + kDgnArcSweep, sweepUnits < 0.0 && magnitude != 0 ? (magnitude | 0x80000000u) : magnitude);
    Range range;
    WriteConic(p, arc, {kDgnArcPrimary, kDgnArcSecondary, kDgnArcQuaternion, kDgnArcOrigin}, dgn::kElementArc, range);
    Finish(out, start, range);
    outer.Add(range);
    return 1;
  }

  UINT AppendEllipse(Bytes& out, const dgn::IElement& e, bool component, Range& outer) {
    dgn::GELA3 ellipse;
    e.GetEllipseData(ellipse);
    const size_t start = Begin(out, dgn::kElementEllipse, kDgnEllipseBytes, e, component);
    Range range;
    WriteConic(out.data() + start, ellipse,
               {kDgnEllipsePrimary, kDgnEllipseSecondary, kDgnEllipseQuaternion, kDgnEllipseOrigin},
               dgn::kElementEllipse, range);
    Finish(out, start, range);
    outer.Add(range);
    return 1;
  }

  // Writes the header first, lets the components follow it, then returns to fill in sizes and
  // range. Positions are worked out from start each time because the components make the buffer
  // grow.
  UINT AppendHeader(Bytes& out, const dgn::IElement& e, bool component, Range& outer) {
    const UINT type = e.GetElementType();
    const bool surface = type == dgn::kElementBSplineSurface;
    const size_t start = Begin(out, type, surface ? kDgnSurfaceBytes : kDgnComplexBytes, e, component);
    if (surface) {
      e.GetUVDescription(out.data() + start + kDgnSurfaceUV);
      e.GetPoleKnotDescription(out.data() + start + kDgnSurfacePoleKnot);
    } else if (const dgn::ISolid* solid = e.AsSolid()) {
      out[start + kDgnSolidType] = solid->GetSolidType();
      DgnWriteInt32(out.data() + start + kDgnSolidAttribute, solid->GetElementAttribute());
      DgnWriteWord(out.data() + start + kDgnSolidWord, solid->GetAttributeWord());
    }
    const dgn::IEntity* entity = e.AsEntity();
    Range range;
    UINT components = 0;
    for (UINT i = 0; i < entity->GetComponentCount(); ++i) {
      // Adds what Append returns and not 1: a 250-vertex line string in a chain counts as three
      // components, while a nested complex element counts as one.
      components += Append(out, *entity->GetComponent(i), true, range);
    }
    if (surface) {
      // A surface has one 32-bit word count, taken from its UV field to the end of its components,
      // and gets no component count here.
      DgnWriteUInt32(out.data() + start + kDgnSurfaceWords,
                     static_cast<std::uint32_t>((out.size() - (start + kDgnSurfaceUV)) / 2));
      Finish(out, start, range);
    } else {
      FinishHeader(out, start, components, range, type);
    }
    outer.Add(range);
    return 1;
  }

  UINT AppendWeights(Bytes& out, const dgn::IElement& e, bool component) {
    const UINT n = e.GetWeightCount();
    if (n == 0) ThrowDgnException("a weight row needs at least one weight");
    const size_t start = Begin(out, dgn::kElementBSplineWeight, kDgnWeights + 4 * n, e, component);
    for (UINT i = 0; i < n; ++i) {
      std::int32_t w;
      if (!Fraction(e.GetWeight(i), w)) ThrowDgnException("weight %g is not between -1 and 1", e.GetWeight(i));
      DgnWriteInt32(out.data() + start + kDgnWeights + 4 * i, w);
    }
    // Weights have no position, so the row stores an empty range (0x80000000 in all six values)
    // and adds nothing to its parent's.
    Finish(out, start, Range());
    return 1;
  }

  dgn::DPoint3 m_origin;
};

}  // namespace

void AppendDgnElement(Bytes& out, const dgn::IElement& element) {
  Range range;
  // An element with a parent gets the component bit even when encoded by itself. The range and the
  // returned count are dropped, as no header encloses it here.
  Encoder(*element.GetFile()).Append(out, element, element.GetParent() != nullptr, range);
}

void CheckDgnElement(const dgn::IElement& element) {
  // A scratch buffer takes whatever was encoded before a throw, so no caller's buffer is left with
  // part of an element.
  Bytes scratch;
  AppendDgnElement(scratch, element);
}

Bytes DgnControlBlock(const dgn::IDgnFile& file) {
  Bytes b(kDgnControlBlockBytes, 0);
  // Level 8 with the component bit, type 9, the words of 1536 bytes.
  b[0] = 0xC8;
  b[1] = dgn::kElementControlBlock;
  DgnWriteWord(b.data() + 2, static_cast<std::uint16_t>((kDgnControlBlockBytes - 4) / 2));
  DgnWriteInt32(b.data() + kDgnSubPerMaster, file.GetSubUnitsPerMasterUnit());
  DgnWriteInt32(b.data() + kDgnUorPerSub, file.GetPositionalUnitsPerSubUnit());
  const CString master = file.GetMasterUnitName();
  const CString sub = file.GetSubUnitName();
  // The unit name fields take two bytes; a one-character name leaves the second byte 0 from the
  // initial fill.
  std::memcpy(b.data() + kDgnMasterUnitName, master.GetString(), std::min<size_t>(2, master.GetLength()));
  std::memcpy(b.data() + kDgnSubUnitName, sub.GetString(), std::min<size_t>(2, sub.GetLength()));
  b[kDgnDimensionByte] = static_cast<unsigned char>(kDgn3DBit);
  const dgn::DPoint3 o = file.GetGlobalOrigin();
  const double origin[3] = {o.x, o.y, o.z};
  for (int i = 0; i < 3; ++i) DgnWriteVaxDouble(b.data() + kDgnGlobalOrigin + 8 * i, origin[i]);
  return b;
}

}  // namespace qz
