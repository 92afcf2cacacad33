/*
 * Holds the data of design-file elements in memory and checks each change before storing it.
 * Setters first require a file that is not open for reading, then an element type that has the
 * field, then a value in range; a failed check throws a DGN exception and leaves the element as it
 * was. Entities link components into a tree through AddComponent. Complete runs the check that
 * saving uses and then marks the element finished. Poles and arc data are scaled by the file's
 * unit factor when they are set, and the getters return the scaled values.
 */
#include "platform/dgn/DgnElement.h"

#include <cstring>

#include "platform/dgn/DgnException.h"
#include "platform/dgn/DgnFile.h"
#include "platform/dgn/DgnWriter.h"

namespace dgn {

namespace {

bool IsPointList(UINT type) {
  return type == kElementLine || type == kElementLineString || type == kElementShape || type == kElementBSplinePole;
}

// The most vertices whose six words each could fit one element's word count;
// a longer list cannot be written in any form.
constexpr UINT kMaxListPoints = 0xFFFFu / 6u;

// Which components a parent of each type takes.
bool TakesComponent(UINT parent, UINT child) {
  // Nesting is limited by this table: a solid takes a complex chain and the chain takes lines,
  // line strings and arcs, but a chain does not take another chain. Types not listed as parents
  // take nothing.
  switch (parent) {
    case kElementComplexChain:
    case kElementComplexShape:
      return child == kElementLine || child == kElementLineString || child == kElementArc;
    case kElementSolid:
      return child == kElementLine || child == kElementLineString || child == kElementShape ||
             child == kElementEllipse || child == kElementArc || child == kElementComplexChain ||
             child == kElementComplexShape;
    case kElementBSplineSurface:
      return child == kElementBSplinePole || child == kElementBSplineWeight;
    default:
      return false;
  }
}

}  // namespace

IElement::IElement(IDgnFile* file, UINT type) : m_pFile(file), m_nType(type) {
  // A line has its two points from the start, so SetPoint works on it without SetPointCount.
  if (type == kElementLine) m_points.resize(2);
}

IElement::~IElement() = default;

void IElement::CheckWritable() const {
  if (m_pFile->IsOpenedForReading()) {
    ThrowDgnException("the type-%u element belongs to a file opened for reading", m_nType);
  }
}

void IElement::CheckType(bool fits, const char* what) const {
  if (!fits) ThrowDgnException("a type-%u element has no %s", m_nType, what);
}

void IElement::SetLevel(UINT level) {
  CheckWritable();
  // The level is unsigned, so a negative argument arrives as a huge number and is refused here
  // too.
  if (level > kMaxLevel) ThrowDgnException("level %u is not between 0 and 63", level);
  m_nLevel = level;
}

void IElement::SetColor(LONG index) {
  CheckWritable();
  // Index -1 is accepted and stored as 0; other negative values are refused.
  if (index == -1) index = 0;
  if (index < 0 || index > 255) ThrowDgnException("colour index %ld is not between 0 and 255", index);
  m_nColor = index;
}

void IElement::SetProperties(WORD properties) {
  CheckWritable();
  // Replaces the whole word including the class in its low four bits, so a class set earlier is
  // lost: call SetClass afterwards.
  m_wProperties = properties;
}

void IElement::SetClass(UINT elementClass) {
  CheckWritable();
  if (elementClass > 15) ThrowDgnException("element class %u is not between 0 and 15", elementClass);
  // Only the low four bits change: properties 0x0A35 with class 4 become 0x0A34.
  m_wProperties = static_cast<WORD>((m_wProperties & ~0x000Fu) | elementClass);
}

double IElement::GetUnitDivisor() const { return m_pFile->GetUnitFactor(0); }

UINT IElement::GetPointCount() const {
  CheckType(IsPointList(m_nType), "point list");
  return static_cast<UINT>(m_points.size());
}

// Resizes the list, keeping the leading points that still fit. The limit depends on the type:
// exactly 2 for a line, kMaxElementVertices for a pole row, and for the others 65535 / 6 = 10922.
void IElement::SetPointCount(UINT count) {
  CheckWritable();
  CheckType(IsPointList(m_nType), "point list");
  if (m_nType == kElementLine && count != 2) ThrowDgnException("a line has two points, not %u", count);
  if (m_nType == kElementBSplinePole && count > kMaxElementVertices) {
    ThrowDgnException("a pole row holds at most 101 poles, not %u", count);
  }
  if (count > kMaxListPoints) ThrowDgnException("a point list of %u points does not fit a design file", count);
  m_points.resize(count);
}

DPoint3 IElement::GetPoint(UINT index) const {
  CheckType(IsPointList(m_nType), "point list");
  if (index >= m_points.size()) ThrowDgnException("point %u of %u", index, static_cast<UINT>(m_points.size()));
  return m_points[index];
}

void IElement::SetPoint(UINT index, const DPoint3& point) {
  CheckWritable();
  CheckType(IsPointList(m_nType), "point list");
  if (index >= m_points.size()) ThrowDgnException("point %u of %u", index, static_cast<UINT>(m_points.size()));
  DPoint3 p = point;
  // With a unit factor of 1000 a pole (1, 2, 0) is stored as (1000, 2000, 0), while a line's point
  // stays (1, 2, 0). GetPoint does not divide again, so writing back a pole that was read would
  // scale it twice.
  if (m_nType == kElementBSplinePole) {  // poles come in model units
    const double f = m_pFile->GetUnitFactor(0);
    p = DPoint3{p.x * f, p.y * f, p.z * f};
  }
  m_points[index] = p;
}

void IElement::GetArcData(GELA3& arc) const {
  // Arcs and ellipses share m_arc; the type check keeps one from being read as the other.
  CheckType(m_nType == kElementArc, "arc data");
  arc = m_arc;
}

void IElement::SetArcData(const GELA3& arc) {
  CheckWritable();
  CheckType(m_nType == kElementArc, "arc data");
  // The record is in model units; the file holds positional units.
  const double f = m_pFile->GetUnitFactor(0);
  // The whole record is copied first, then the lengths are overwritten with scaled values. Fields
  // other than the radii and the origin keep the caller's values.
  m_arc = arc;
  m_arc.primaryRadius = arc.primaryRadius * f;
  m_arc.secondaryRadius = arc.secondaryRadius * f;
  for (int i = 0; i < 3; ++i) m_arc.origin[i] = arc.origin[i] * f;
}

void IElement::GetEllipseData(GELA3& ellipse) const {
  CheckType(m_nType == kElementEllipse, "ellipse data");
  ellipse = m_arc;
}

void IElement::SetEllipseData(const GELA3& ellipse) {
  CheckWritable();
  CheckType(m_nType == kElementEllipse, "ellipse data");
  m_arc = ellipse;
}

UINT IElement::GetWeightCount() const {
  CheckType(m_nType == kElementBSplineWeight, "weights");
  return static_cast<UINT>(m_weights.size());
}

void IElement::SetWeightCount(UINT count) {
  CheckWritable();
  CheckType(m_nType == kElementBSplineWeight, "weights");
  if (count > kMaxWeights) ThrowDgnException("a weight row holds at most 101 weights, not %u", count);
  // Added weights start at 1.0, which leaves a pole's influence unchanged until SetWeight gives
  // another value.
  m_weights.resize(count, 1.0);
}

double IElement::GetWeight(UINT index) const {
  CheckType(m_nType == kElementBSplineWeight, "weights");
  if (index >= m_weights.size()) ThrowDgnException("weight %u of %u", index, static_cast<UINT>(m_weights.size()));
  return m_weights[index];
}

void IElement::SetWeight(UINT index, double weight) {
  CheckWritable();
  CheckType(m_nType == kElementBSplineWeight, "weights");
  if (index >= m_weights.size()) ThrowDgnException("weight %u of %u", index, static_cast<UINT>(m_weights.size()));
  m_weights[index] = weight;
}

void IElement::GetUVDescription(BYTE* block) const {
  CheckType(m_nType == kElementBSplineSurface, "surface description");
  // The caller's block must have room for all of m_uv; no size is passed, so none can be checked.
  // The other block getters and setters copy on the same terms.
  std::memcpy(block, m_uv, sizeof m_uv);
}

void IElement::SetUVDescription(const BYTE* block) {
  CheckWritable();
  CheckType(m_nType == kElementBSplineSurface, "surface description");
  std::memcpy(m_uv, block, sizeof m_uv);
}

void IElement::GetPoleKnotDescription(BYTE* block) const {
  CheckType(m_nType == kElementBSplineSurface, "surface description");
  std::memcpy(block, m_poleKnot, sizeof m_poleKnot);
}

void IElement::SetPoleKnotDescription(const BYTE* block) {
  CheckWritable();
  CheckType(m_nType == kElementBSplineSurface, "surface description");
  std::memcpy(m_poleKnot, block, sizeof m_poleKnot);
}

void IElement::Complete() {
  CheckWritable();
  // An exception here skips the next line, so an element that could not be saved is not marked
  // completed.
  qz::CheckDgnElement(*this);  // throws what saving would throw
  m_bCompleted = true;
}

// Every check comes before the first change, so a refused component leaves both elements
// untouched. An element has at most one parent, and both must belong to the same file.
void IEntity::AddComponent(IElement* component) {
  CheckWritable();
  if (component == nullptr) ThrowDgnException("no component given");
  if (component->m_pFile != m_pFile) ThrowDgnException("the component belongs to another file");
  if (component->m_pParent != nullptr) ThrowDgnException("the component already has a parent");
  // Walks from this entity up through its parents. Adding an ancestor, or the entity itself, would
  // close a loop in the tree, and walks like this one would not end.
  for (const IElement* e = this; e != nullptr; e = e->m_pParent) {
    if (e == component) ThrowDgnException("an element cannot be a component of itself");
  }
  if (!TakesComponent(m_nType, component->m_nType)) {
    ThrowDgnException("a type-%u element does not take a type-%u component", m_nType, component->m_nType);
  }
  // The list grows before the parent is set: if the allocation throws, the component still has no
  // parent and can be added again.
  m_components.push_back(component);
  component->m_pParent = this;
}

IElement* IEntity::GetComponent(UINT index) const {
  if (index >= m_components.size()) {
    ThrowDgnException("component %u of %u", index, static_cast<UINT>(m_components.size()));
  }
  return m_components[index];
}

// Stored as given, without a range check.
void ISolid::SetSolidType(BYTE type) {
  CheckWritable();
  m_nSolidType = type;
}

void ISolid::SetElementAttribute(LONG attribute) {
  CheckWritable();
  m_nElementAttribute = attribute;
}

void ISolid::SetAttributeWord(WORD word) {
  CheckWritable();
  m_wAttributeWord = word;
}

}  // namespace dgn
