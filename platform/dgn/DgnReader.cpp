/*
 * Decodes the bytes of a design file into the elements of an IDgnFile and checks the structure on
 * the way. The control block comes first, because its global origin is subtracted from the
 * coordinates decoded after it. Then ReadElement runs from m_pos until the end marker, calling
 * itself for the components of complex headers with a limit that keeps them inside their parent. A
 * failure leaves its reason in m_error and returns false up through all levels, and Read then
 * drops the elements gathered so far.
 */
#include "platform/dgn/DgnReader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#include "platform/dgn/DgnFile.h"
#include "platform/dgn/DgnLayout.h"
#include "platform/dgn/DgnNumbers.h"

namespace qz {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The headers with a 16-bit word count followed by a component count. The B-spline surface header
// is left out because its word count has 32 bits and it is read without a component count.
bool HasComponentCount(UINT type) {
  return type == dgn::kElementComplexChain || type == dgn::kElementComplexShape || type == dgn::kElementSurface ||
         type == dgn::kElementSolid;
}

// For example, 32,400,000 units / 360000 = 90 degrees, which gives π/2.
double AngleFromUnits(double units) { return units / kDgnAngleUnitsPerDegree * kPi / 180.0; }

// The element's name in a message: its type and where it starts.
CString Where(UINT type, size_t offset) {
  CString s;
  s.Format("the type-%u element at byte %u", type, static_cast<UINT>(offset));
  return s;
}

}  // namespace

bool DgnReader::Read(const std::vector<unsigned char>& data, dgn::IDgnFile& file, CString& error) {
  DgnReader reader(data, file);
  file.m_bRead = true;
  bool ok = reader.ReadControlBlock();
  while (ok) {
    if (reader.m_pos + 2 > data.size()) {
      ok = reader.Fail("the file ends without its end marker");
    } else if (data[reader.m_pos] == 0xFF && data[reader.m_pos + 1] == 0xFF) {
      break;
    } else {
      ok = reader.ReadElement(data.size(), 0, nullptr, true, false);
    }
  }
  if (!ok) {
    file.m_elements.clear();
    error = reader.m_error;
  }
  return ok;
}

// Arcs and ellipses hold the same fields at different offsets, so the caller passes the offsets
// and must have checked the record's size. The global origin is taken off the centre but not off
// the axes, which are lengths.
void DgnReader::ReadConic(const unsigned char* p, size_t primary, size_t secondary, size_t quaternion, size_t origin,
                          dgn::GELA3& arc) const {
  arc.primaryRadius = DgnReadVaxDouble(p + primary);
  arc.secondaryRadius = DgnReadVaxDouble(p + secondary);
  for (int i = 0; i < 4; ++i) arc.quat[i] = DgnReadInt32(p + quaternion + 4 * i) / kDgnFractionScale;
  for (int i = 0; i < 3; ++i) arc.origin[i] = DgnReadVaxDouble(p + origin + 8 * i) - m_origin[i];
}

bool DgnReader::Fail(const char* what) {
  // The first message stays, as it lies nearest the cause.
  if (m_error.IsEmpty()) m_error = what;
  return false;
}

bool DgnReader::ReadControlBlock() {
  const unsigned char* p = m_data.data();
  if (m_data.size() < 4 || (p[1] & 0x7Fu) != dgn::kElementControlBlock) {
    return Fail("the file does not start with a design file's control block");
  }
  // The word count leaves out the first 4 bytes: 766 words make 4 + 1532 = 1536 bytes. The minimum
  // size tested next covers the fixed offsets read below.
  const size_t size = 4 + 2 * static_cast<size_t>(DgnReadWord(p + 2));
  if (size < kDgnControlBlockMinBytes || size > m_data.size()) return Fail("the control block is cut short");
  if ((p[kDgnDimensionByte] & kDgn3DBit) == 0) return Fail("the file is a 2D design file");
  const std::int32_t subPerMaster = DgnReadInt32(p + kDgnSubPerMaster);
  const std::int32_t uorPerSub = DgnReadInt32(p + kDgnUorPerSub);
  if (subPerMaster <= 0 || uorPerSub <= 0) return Fail("the control block holds no units");
  auto name = [&](size_t at) {
    // A two-character name fills its field and has no terminator there, so one is added.
    char text[3] = {static_cast<char>(p[at]), static_cast<char>(p[at + 1]), '\0'};
    return CString(text);
  };
  m_file.m_strMasterUnit = name(kDgnMasterUnitName);
  m_file.m_strSubUnit = name(kDgnSubUnitName);
  m_file.m_nSubPerMaster = subPerMaster;
  m_file.m_nUorPerSub = uorPerSub;
  // The origin must be set before any element with coordinates is read, as vertices and centres
  // are taken relative to it.
  for (int i = 0; i < 3; ++i) m_origin[i] = DgnReadVaxDouble(p + kDgnGlobalOrigin + 8 * i);
  m_file.m_origin = dgn::DPoint3{m_origin[0], m_origin[1], m_origin[2]};
  // The control block itself is the first element read.
  return ReadElement(m_data.size(), 0, nullptr, true, false);
}

// Reads the element at m_pos and, for a complex header, its components. limit is the byte offset
// that the element may not pass: the end of the data at the top, the end of the parent's word
// count below. With keep false the element is checked in the same way but not stored. Each
// successful call moves m_pos on by at least 4 bytes, so the callers' loops end.
bool DgnReader::ReadElement(size_t limit, int depth, dgn::IEntity* parent, bool keep, bool component) {
  const size_t start = m_pos;
  if (start + 4 > limit) return Fail("an element header runs past the end of its space");
  const unsigned char* p = m_data.data() + start;
  const UINT type = p[1] & 0x7Fu;
  const size_t size = 4 + 2 * static_cast<size_t>(DgnReadWord(p + 2));
  if (size > limit - start) {
    m_error = Where(type, start) + " runs past the end of its space";
    return false;
  }
  if (component && (p[0] & kDgnComponentBit) == 0) {
    m_error = Where(type, start) + " should be a component of the complex element before it";
    return false;
  }
  // A deleted header passes keep = false on to its components, so they are left out with it.
  keep = keep && (p[1] & kDgnDeletedBit) == 0;
  auto tooShort = [&] {
    m_error = Where(type, start) + " is too short for its data";
    return false;
  };
  // Elements shorter than the common header keep the default colour and properties instead of
  // reading bytes of the next element.
  const bool graphic = size >= kDgnHeaderBytes;
  const bool header = HasComponentCount(type) || type == dgn::kElementBSplineSurface;

  // The object is built even for a deleted element, because decoding into it is also the check; it
  // is freed on return if not kept.
  std::unique_ptr<dgn::IElement> element;
  if (type == dgn::kElementSolid) {
    element.reset(new dgn::ISolid(&m_file));
  } else if (header) {
    element.reset(new dgn::IEntity(&m_file, type));
  } else {
    element.reset(new dgn::IElement(&m_file, type));
  }
  dgn::IElement& e = *element;
  e.m_nLevel = p[0] & kDgnLevelMask;
  if (graphic) {
    e.m_nColor = p[kDgnColor];
    e.m_wProperties = DgnReadWord(p + kDgnProperties);
  }
  e.m_bCompleted = true;
  e.m_points.clear();

  auto vertex = [&](size_t at) {
    return dgn::DPoint3{DgnReadInt32(p + at) - m_origin[0], DgnReadInt32(p + at + 4) - m_origin[1],
                        DgnReadInt32(p + at + 8) - m_origin[2]};
  };
  switch (type) {
    case dgn::kElementLine:
      if (size < kDgnLineBytes) return tooShort();
      e.m_points = {vertex(kDgnVertexCount), vertex(kDgnVertexCount + kDgnVertexBytes)};
      break;
    case dgn::kElementLineString:
    case dgn::kElementShape:
    case dgn::kElementBSplinePole: {
      if (size < kDgnVertices) return tooShort();
      const size_t n = DgnReadWord(p + kDgnVertexCount);
      // Dividing the space avoids a product of the unchecked count: 74 bytes hold (74 - 38) / 12 =
      // 3 vertices. Bytes left over after the vertices are allowed.
      if (n > (size - kDgnVertices) / kDgnVertexBytes) return tooShort();
      e.m_points.reserve(n);
      for (size_t i = 0; i < n; ++i) e.m_points.push_back(vertex(kDgnVertices + kDgnVertexBytes * i));
      break;
    }
    case dgn::kElementArc: {
      if (size < kDgnArcBytes) return tooShort();
      e.m_arc.startAngle = AngleFromUnits(DgnReadInt32(p + kDgnArcStart));
      // Read unsigned because bit 31 is only the sign: 0x80000000 plus 32,400,000 means -90
      // degrees, which a two's complement reading would get wrong.
      const std::uint32_t sweep = DgnReadUInt32(p + kDgnArcSweep);  // sign and magnitude
      const double magnitude = AngleFromUnits(static_cast<double>(sweep & 0x7FFFFFFFu));
      e.m_arc.sweepAngle = (sweep & 0x80000000u) != 0 ? -magnitude : magnitude;
      ReadConic(p, kDgnArcPrimary, kDgnArcSecondary, kDgnArcQuaternion, kDgnArcOrigin, e.m_arc);
      break;
    }
    case dgn::kElementEllipse:
      if (size < kDgnEllipseBytes) return tooShort();
      e.m_arc.startAngle = 0.0;
      e.m_arc.sweepAngle = 2.0 * kPi;
      ReadConic(p, kDgnEllipsePrimary, kDgnEllipseSecondary, kDgnEllipseQuaternion, kDgnEllipseOrigin, e.m_arc);
      break;
    case dgn::kElementBSplineWeight: {
      if (size < kDgnWeights) return tooShort();
      // The weights run up to the attribute data, where the index says.
      size_t end = size;
      // The index counts words from byte 32: index 22 gives byte 76, so (76 - 36) / 4 = 10
      // weights. An index outside the element is ignored and the weights run to its end.
      const size_t attributes = 32 + 2 * static_cast<size_t>(DgnReadWord(p + kDgnAttributeIndex));
      if (attributes >= kDgnWeights && attributes < size) end = attributes;
      const size_t n = (end - kDgnWeights) / 4;
      e.m_weights.reserve(n);
      for (size_t i = 0; i < n; ++i) e.m_weights.push_back(DgnReadInt32(p + kDgnWeights + 4 * i) / kDgnFractionScale);
      break;
    }
    case dgn::kElementBSplineSurface: {
      // Other programs' headers may be shorter than ours: what is missing of
      // the two blocks reads as 0.
      const size_t uvEnd = std::min(size, kDgnSurfaceUV + sizeof e.m_uv);
      if (uvEnd > kDgnSurfaceUV) std::memcpy(e.m_uv, p + kDgnSurfaceUV, uvEnd - kDgnSurfaceUV);
      const size_t pkEnd = std::min(size, kDgnSurfacePoleKnot + sizeof e.m_poleKnot);
      if (pkEnd > kDgnSurfacePoleKnot) std::memcpy(e.m_poleKnot, p + kDgnSurfacePoleKnot, pkEnd - kDgnSurfacePoleKnot);
      break;
    }
    case dgn::kElementSolid: {
      dgn::ISolid& solid = static_cast<dgn::ISolid&>(e);
      // Each field is read only if the header reaches that far; otherwise it keeps its default of
      // 0.
      if (size > kDgnSolidType) solid.m_nSolidType = p[kDgnSolidType];
      if (size >= kDgnSolidAttribute + 4) solid.m_nElementAttribute = DgnReadInt32(p + kDgnSolidAttribute);
      if (size >= kDgnSolidWord + 2) solid.m_wAttributeWord = DgnReadWord(p + kDgnSolidWord);
      break;
    }
    default:
      break;  // no values read (control elements and other types)
  }

  dgn::IEntity* entity = nullptr;
  // Storing the header before its components gives the file order that enumeration relies on. As
  // m_elements grows it moves the owning pointers, not the elements, so entity and the parent
  // links stay valid during the recursion.
  if (keep) {
    entity = element->AsEntity();
    element->m_pParent = parent;
    if (parent != nullptr) parent->m_components.push_back(element.get());
    m_file.m_elements.push_back(std::move(element));
  }
  // Moves past the header alone; its components start here.
  m_pos = start + size;
  if (!header) return true;

  // The components that the header's word count covers.
  if (depth >= kMaxNesting) {
    m_error = Where(type, start) + " is nested too deep";
    return false;
  }
  const bool surface = type == dgn::kElementBSplineSurface;
  const size_t countAt = surface ? kDgnSurfaceWords : kDgnTotalWords;
  // Four bytes cover either form: the surface's 32-bit word count, or the 16-bit word count and
  // component count.
  if (size < countAt + 4) return tooShort();
  // The word count counts the words after itself: the rest of the header and
  // every component.
  const size_t words = surface ? DgnReadUInt32(p + countAt) : DgnReadWord(p + countAt);
  const size_t countEnd = start + countAt + (surface ? 4 : 2);
  const size_t headerEnd = start + size;
  // The count must stay within the limit and at least reach the header's own end. A 48-byte chain
  // header with one 60-byte line has (10 + 60) / 2 = 35 words, ending at 38 + 70 = 108 = 48 + 60.
  if (words > (limit - countEnd) / 2 || countEnd + 2 * words < headerEnd) {
    m_error = Where(type, start) + " has a word count past the end of its space";
    return false;
  }
  const size_t end = countEnd + 2 * words;
  if (surface) {
    // Components are read until the space is used up; none can pass end, so the loop stops exactly
    // there.
    while (m_pos < end) {
      if (!ReadElement(end, depth + 1, entity, keep, true)) return false;
    }
  } else {
    const size_t count = DgnReadWord(p + kDgnComponentCount);
    for (size_t i = 0; i < count; ++i) {
      if (m_pos >= end) {
        m_error = Where(type, start) + " claims more components than follow it";
        return false;
      }
      if (!ReadElement(end, depth + 1, entity, keep, true)) return false;
    }
    // Component count and word count must agree, or the next element would be read from the wrong
    // place.
    if (m_pos != end) {
      m_error = Where(type, start) + " has a word count that its components do not fill";
      return false;
    }
  }
  return true;
}

}  // namespace qz
