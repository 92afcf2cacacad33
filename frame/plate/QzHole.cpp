/*
 * Holds one hole of a plate as a ring of corner points along with the values it was made from. The
 * setters store centre, normal and sizes, then a create method computes the ring. Round and
 * slotted holes both end up with 16 corners and the same type. The ring is stored with the hole,
 * so loading does not compute it again.
 */
#include "frame/plate/QzHole.h"

#include <utility>

#include "frame/entity/QzEntityObj.h"
#include "platform/afx/Archive.h"

namespace {

constexpr int kHoleSchema = 0;
constexpr int kCircleCorners = 16;
constexpr double kArcStepDegrees = 22.5;

}  // namespace

CQzHole::CQzHole() : m_nType(HOLE_OUTLINE), m_nFlag(1), m_dRadius(0.0), m_dSlotLength(0.0) {}

// Delegates to the default constructor so that the members have values before the assignment.
CQzHole::CQzHole(const CQzHole& src) : CQzHole() { *this = src; }

CQzHole& CQzHole::operator=(const CQzHole& src) {
  if (this == &src) return *this;
  m_arrVertex = src.m_arrVertex;
  m_nFlag = src.m_nFlag;
  m_sName = src.m_sName;
  m_nType = src.m_nType;
  m_vCenter = src.m_vCenter;
  m_vNormal = src.m_vNormal;
  m_dRadius = src.m_dRadius;
  m_dSlotLength = src.m_dSlotLength;
  m_arrVertex2 = src.m_arrVertex2;
  return *this;
}

CQzHole::~CQzHole() {
  m_arrVertex.RemoveAll();
  m_arrVertex2.RemoveAll();
}

// Reading must follow the writing order exactly. m_arrVertex2 is not stored and keeps its content
// on load.
void CQzHole::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << kHoleSchema;
    m_arrVertex.Serialize(ar);
    ar << m_nFlag << m_sName << m_nType << m_vCenter << m_vNormal << m_dRadius << m_dSlotLength;
    return;
  }
  int schema = 0;
  ar >> schema;
  m_arrVertex.Serialize(ar);
  ar >> m_nFlag >> m_sName >> m_nType >> m_vCenter >> m_vNormal >> m_dRadius >> m_dSlotLength;
}

void CQzHole::SetCircleHole(CVector centre, CVector normal, double radius) {
  m_vCenter = centre;
  m_vNormal = normal;
  m_dRadius = radius;
  CreateCircleHole();
}

void CQzHole::SetExpansionCircleHole(CVector centre, CVector normal, CVector dir, double radius, double slotLength) {
  m_vCenter = centre;
  m_vNormal = normal;
  m_dRadius = radius;
  m_dSlotLength = slotLength;
  CreateExpansionCircleHole(dir);
}

void CQzHole::CreateCircleHole() {
  m_nType = HOLE_CIRCLE;
  CQzEntityObj::GetVecArrRegularPolygon(m_arrVertex, m_vCenter, m_vNormal, kCircleCorners, m_dRadius);
  m_arrVertex.RemoveAt(0);  // the centre
}

// dir is used as given, so it must have unit length and lie square to the normal.
void CQzHole::CreateExpansionCircleHole(const CVector& dir) {
  m_nType = HOLE_CIRCLE;
  m_arrVertex.RemoveAll();
  m_arrVertex.Add(m_vCenter);
  // The slot length is measured over both round ends: length 50 and radius 10 give h = 15, so the
  // ends reach 25 from the centre.
  const double h = m_dSlotLength * 0.5 - m_dRadius;
  const CVector side = dir.Cross(m_vNormal);
  const CVector c1 = m_vCenter - dir * h;
  const CVector c2 = m_vCenter + dir * h;
  // Each end arc from its start point clockwise to 157.5 degrees; the
  // straight sides join one arc's last point to the other's start.
  for (const auto& [arcCentre, start] : {std::pair{c1, c1 + side * m_dRadius}, std::pair{c2, c2 - side * m_dRadius}}) {
    m_arrVertex.Add(start);
    for (int k = 1; k <= 7; ++k) {
      m_arrVertex.Add(start.Rotate(arcCentre, m_vNormal, CDPoint::FromDegree(-k * kArcStepDegrees)));
    }
  }
  m_arrVertex.RemoveAt(0);  // the centre
}

// Shifts the outline along its own normal. out is emptied first and so must not be the same array
// as outline.
void CQzHole::GetVertexs(CVectorArray& out, const CVectorArray& outline, double distance) {
  out.RemoveAll();
  const CVector normal = outline.GetNormal(0);
  for (INT_PTR i = 0; i < outline.GetSize(); ++i) out.Add(outline.GetAt(i) + normal * distance);
}
