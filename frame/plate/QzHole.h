// CQzHole: one hole through a plate, given by its outline (kind 0) or made
// round or slotted from a centre, a normal and a radius (kind 1). Hole
// records live inside their plate; they are not entities.
//
// Archive form (schema 0, not checked on reading): schema, outline (count,
// then x, y, z per point), flag, name, kind, centre, normal, radius, slot
// length. The second outline is a working copy the plate's drawing fills
// for the other face: assignment copies it, the archive never holds it.
#pragma once

#include "geometry/SimpleTypedArray.h"
#include "geometry/Vector.h"
#include "geometry/VectorArray.h"
#include "platform/afx/String.h"

class CArchive;

class CQzHole {
 public:
  enum { HOLE_OUTLINE = 0, HOLE_CIRCLE = 1 };

  CQzHole();
  CQzHole(const CQzHole& src);
  CQzHole& operator=(const CQzHole& src);
  virtual ~CQzHole();
  virtual void Serialize(CArchive& ar);

  // A round hole: the 16 points of the circle about centre, the first along
  // the regular polygon's first corner direction, each next one 22.5
  // degrees clockwise about the normal. The slot length stays.
  void SetCircleHole(CVector centre, CVector normal, double radius);
  // A slotted hole along the unit direction dir in the plate plane: two
  // half-circles of the radius whose centres lie slotLength / 2 - radius
  // either side of the centre, 16 points clockwise about the normal. The
  // direction is not kept.
  void SetExpansionCircleHole(CVector centre, CVector normal, CVector dir, double radius, double slotLength);

  // out = every point of outline moved by distance along the outline's
  // polygon normal at vertex 0.
  static void GetVertexs(CVectorArray& out, const CVectorArray& outline, double distance);

  // Fields, in declaration order.
  int m_nType;               // HOLE_OUTLINE or HOLE_CIRCLE
  CVectorArray m_arrVertex;  // the outline in the plate's reference plane, closed implicitly
  int m_nFlag;               // stored and copied only
  CString m_sName;           // stored and copied only
  CVector m_vCenter;
  CVector m_vNormal;
  double m_dRadius;
  double m_dSlotLength;      // overall length, end to end
  CVectorArray m_arrVertex2; // the outline at the other face; never stored

 private:
  void CreateCircleHole();
  void CreateExpansionCircleHole(const CVector& dir);
};

namespace qz {

// The fewest bytes of a hole's archive form, for the count checks of the hole list.
template <>
struct ArchiveElement<CQzHole> {
  static constexpr ULONGLONG kMinBytes = 4 + 4 + 4 + 1 + 4 + 24 + 24 + 8 + 8;
  static void Store(CArchive& ar, CQzHole& e) { e.Serialize(ar); }
  static void Load(CArchive& ar, CQzHole& e) {
    CQzHole temp;
    temp.Serialize(ar);
    e = temp;
  }
};

}  // namespace qz
