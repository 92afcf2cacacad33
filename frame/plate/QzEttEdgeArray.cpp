/*
 * Owns a list of heap-allocated edges and works on them as a set: copying, storing, moving,
 * dropping equal ones and chaining them end to end. Removing duplicates and chaining collect
 * copies in a local array and bring them back through = or +=, so pointers taken from ElementAt do
 * not survive them. Loading instead reuses the edges already held.
 */
#include "frame/plate/QzEttEdgeArray.h"

#include <TopoDS_Wire.hxx>
#include <cmath>

#include "frame/member/QzEttWire.h"
#include "platform/afx/Archive.h"

IMPLEMENT_DYNAMIC(CQzEttEdgeArray, CObject)

namespace {

const double kLinkTolerance = 0.00001;

// The chain test: every coordinate within the tolerance, bounds included.
bool Meets(const CVector& a, const CVector& b) {
  // A box test, not a distance: a gap of 0.000009 on all three axes passes, although the points
  // are about 0.0000156 apart.
  return std::fabs(a.x - b.x) <= kLinkTolerance && std::fabs(a.y - b.y) <= kLinkTolerance &&
         std::fabs(a.z - b.z) <= kLinkTolerance;
}

}  // namespace

CQzEttEdgeArray::CQzEttEdgeArray(const CQzEttEdgeArray* src) {
  if (src != nullptr) *this = *src;
}

CQzEttEdgeArray& CQzEttEdgeArray::operator=(const CQzEttEdgeArray& other) {
  if (this == &other) return *this;
  RemoveAll();
  *this += other;
  return *this;
}

CQzEttEdgeArray& CQzEttEdgeArray::operator+=(const CQzEttEdgeArray& other) {
  // Without this test the loop would never catch up with a size that grows by one on each Add.
  if (this == &other) return *this;
  for (INT_PTR i = 0; i < other.GetSize(); ++i) Add(*other.Element(i));
  return *this;
}

void CQzEttEdgeArray::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << static_cast<int>(GetSize());
    for (INT_PTR i = 0; i < GetSize(); ++i) Element(i)->Serialize(ar);
    return;
  }
  int count = 0;
  ar >> count;
  ar.CheckCount(count, qz::ArchiveElement<CQzEttEdge>::kMinBytes);
  while (GetSize() < count) qz::PtrArray::Add(new CQzEttEdge());
  if (GetSize() > count) DeleteRange(count, GetSize() - count);
  qz::PtrArray::SetSize(count, kGrowBy);
  // Serialize leaves the tag alone, so going through this fresh edge gives every loaded element
  // tag 0, reused elements included.
  CQzEttEdge temp;
  for (INT_PTR i = 0; i < count; ++i) {
    temp.Serialize(ar);
    *Element(i) = temp;
  }
}

void CQzEttEdgeArray::Move(const CVector& move) {
  for (INT_PTR i = 0; i < GetSize(); ++i) Element(i)->Move(move);
}

void CQzEttEdgeArray::Rotate(const CVector& centre, const CVector& axis, CDPoint cosSin) {
  for (INT_PTR i = 0; i < GetSize(); ++i) Element(i)->Rotate(centre, axis, cosSin);
}

void CQzEttEdgeArray::RemoveDuplicatedMember() {
  if (GetSize() == 0) return;
  CQzEttEdgeArray kept;
  for (INT_PTR i = 0; i < GetSize(); ++i) {
    const CQzEttEdge& e = *Element(i);
    bool seen = false;
    for (INT_PTR k = 0; k < kept.GetSize() && !seen; ++k) seen = *kept.Element(k) == e;
    if (!seen) kept.Add(e);
  }
  *this = kept;
}

int CQzEttEdgeArray::LinkArrange() {
  if (GetSize() == 0) return 0;
  CQzEttEdgeArray chain;
  chain.Add(*Element(0));
  RemoveAt(0);
  while (GetSize() > 0) {
    // Read anew in each round, after any reversal, so with edges 0-1, 3-2 and 2-1 along x the
    // third is turned to 1-2 and its new end 2 then takes the second, turned to 2-3.
    const CVector end = chain.Element(chain.GetSize() - 1)->m_Curve.m_vEnd;
    INT_PTR taken = -1;
    for (INT_PTR i = 0; i < GetSize() && taken < 0; ++i) {
      CQzEttEdge& c = *Element(i);
      if (Meets(end, c.m_Curve.m_vStt)) {
        taken = i;
      } else if (Meets(end, c.m_Curve.m_vEnd)) {
        c.m_Curve.Reverse();
        // CQzGeoCurve::Reverse keeps the normal, which would leave the same
        // points describing the complementary arc; negating it keeps the arc.
        if (c.m_Curve.m_nType == CQzGeoCurve::ARC) c.m_Curve.m_vNormal = -c.m_Curve.m_vNormal;
        taken = i;
      }
    }
    if (taken < 0) return 0;  // the chain goes; the unlinked edges stay
    chain.Add(*Element(taken));
    RemoveAt(taken);
  }
  *this += chain;
  // Success does not mean a closed loop: the last end is never compared with the first start.
  return 1;
}

TopoDS_Wire CQzEttEdgeArray::GetTopoDS_Wire() const {
  CQzEttWire wire;
  wire.SetEdgeArray(*this);
  return wire.m_arrCurve.GetTopoDS_Wire();
}
