// CQzEttEdgeArray: the owning array of edges. Every insertion stores a heap
// copy of the caller's edge, never the edge itself. Besides the owning-array
// operations it orders a set of edges into one chain (LinkArrange), builds an
// Open CASCADE wire from the edges, drops duplicates, moves and turns all
// edges, and turns DGN elements into edges.
//
// Record: int32 count, then that many edge records.
#pragma once

#include "frame/plate/QzEttEdge.h"
#include "geometry/SimpleTypedArray.h"

class TopoDS_Wire;

namespace dgn {
class IElement;
}

class CQzEttEdgeArray : public CSimpleTypedArray<CQzEttEdge> {
  DECLARE_DYNAMIC(CQzEttEdgeArray)
 public:
  CQzEttEdgeArray() = default;
  CQzEttEdgeArray(const CQzEttEdgeArray& src) : CSimpleTypedArray<CQzEttEdge>(src) {}
  explicit CQzEttEdgeArray(const CQzEttEdgeArray* src);
  ~CQzEttEdgeArray() override = default;

  // Both do nothing when other is this array.
  CQzEttEdgeArray& operator=(const CQzEttEdgeArray& other);
  CQzEttEdgeArray& operator+=(const CQzEttEdgeArray& other);

  INT_PTR Add(const CQzEttEdge& edge) { return qz::PtrArray::Add(new CQzEttEdge(edge)); }
  // A copy of the edge placed at index i (0 to the size), the later edges moved up.
  void InsertAt(INT_PTR i, const CQzEttEdge& edge) {
    qz::PtrArray::InsertAt(static_cast<int>(i), new CQzEttEdge(edge));
  }
  // A copy of edge i.
  CQzEttEdge GetAt(INT_PTR i) const { return *Element(i); }
  // The edge held in slot i, for changing it in place (the array keeps
  // owning it, so the slot itself is not handed out).
  CQzEttEdge* ElementAt(INT_PTR i) const { return Element(i); }
  void RemoveAt(INT_PTR i, INT_PTR count = 1) { DeleteRange(i, count); }

  // Loading resizes the array to the stored count (default edges appended,
  // surplus ones deleted from the end) and reads every record into one
  // temporary edge that is then assigned to the element.
  void Serialize(CArchive& ar) override;

  void Move(const CVector& move);
  void Rotate(const CVector& centre, const CVector& axis, CDPoint cosSin);
  // Keeps, in order, the first edge of every group of equal curves.
  void RemoveDuplicatedMember();

  // Orders the edges into one chain that starts with edge 0 as it is and
  // grows at its end: each step takes the lowest-index edge whose start, or
  // else whose end, lies within 0.00001 of the chain's end in every
  // coordinate, reversing it in the second case. 1 when every edge joined
  // the chain, which then replaces the array; 0 for an empty array and for a
  // break, after which the array holds only the edges never linked.
  int LinkArrange();

  // The wire of the edges' curves in array order (no linking here). Open
  // CASCADE exceptions reach the caller.
  TopoDS_Wire GetTopoDS_Wire() const;

  // Appends the edges of one DGN element, points as (p / the element's unit
  // divisor) × scale: a line (type 3), a line string's segments (4), a
  // shape's sides with the closing one unless the shape repeats its first
  // point (6, equal consecutive points give no edge), an arc (16) as an
  // elliptic arc whose orientation is the stored quaternion (q1, q2, q3,
  // q0). Other types give no edge.
  // With check set the lines and arcs keep the boundary's bookkeeping: the
  // first edge sets first (and started), every later edge either ends
  // within 0.1 of first in each coordinate, which closes the boundary (1 is
  // returned at once, the rest of a line string left out), or sets last.
  // Shapes stay out of it. With check set an element of another type
  // throws a heap CDgnException (a CException); so does a null element of
  // these types, whatever check says. 0 whenever the boundary did not close.
  int InsertDgnObject(UINT type, dgn::IElement* element, int& started, CVector& first, CVector& last, double scale,
                      int check);
};
