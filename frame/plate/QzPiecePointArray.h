// CQzPiecePointArray: the owning vertex list of a plate piece, with the
// list's plane normal and its solid, clockwise and bolt-hole settings. It
// turns its typed vertices into plain point lists (arcs expanded, circles
// as polygons or centres), measures its area and moves the piece from its
// drawing plane into the model.
//
// Its run-time class is CPtrArray's. Archive form: a 32-bit count, then x,
// y and z of each vertex; types, lengths, continue flags, settings and
// normal are not stored, and loading makes every vertex an ordinary
// connected corner.
#pragma once

#include "frame/plate/QzPiecePoint.h"
#include "geometry/DPoint.h"
#include "geometry/SimpleTypedArray.h"
#include "geometry/Vector.h"
#include "geometry/VectorArray.h"
#include "platform/karto/DRect.h"

class CQzPiecePointArray : public CSimpleTypedArray<CQzPiecePoint> {
 public:
  // List flags.
  enum { PIECE_SOLID = 0x2, PIECE_CLOCKWISE = 0x8, PIECE_BOLTHOLE = 0x800 };

  // Empty; solid and clockwise; normal (0, 0, 1).
  CQzPiecePointArray();
  CQzPiecePointArray(const CQzPiecePointArray& src);
  ~CQzPiecePointArray() override;
  // Deep copy of the vertices, with the flags and the normal.
  CQzPiecePointArray& operator=(const CQzPiecePointArray& src);
  CQzPiecePointArray& operator=(const CVectorArray& points) {
    SetVectorArray(points);
    return *this;
  }

  INT_PTR Add(const CQzPiecePoint& pt) { return qz::PtrArray::Add(new CQzPiecePoint(pt)); }
  // At an index up to the count (the count appends); beyond it throws
  // CInvalidArgException.
  void InsertAt(INT_PTR nIndex, const CQzPiecePoint& pt);
  void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1) { DeleteRange(nIndex, nCount); }
  void RemoveAll() { CSimpleTypedArray<CQzPiecePoint>::RemoveAll(); }
  // An index outside the list throws CInvalidArgException.
  CQzPiecePoint GetAt(INT_PTR nIndex) const { return *Element(nIndex); }
  CQzPiecePoint& ElementAt(INT_PTR nIndex) { return *Element(nIndex); }
  const CQzPiecePoint& ElementAt(INT_PTR nIndex) const { return *Element(nIndex); }

  void SetSolid(int bSolid) { SetFlag(PIECE_SOLID, bSolid); }
  int IsSolid() const { return m_nFlag & PIECE_SOLID; }
  void SetClockWise(int bClockWise) { SetFlag(PIECE_CLOCKWISE, bClockWise); }
  int IsClockWise() const { return m_nFlag & PIECE_CLOCKWISE; }
  void SetBoltHole(int bBoltHole) { SetFlag(PIECE_BOLTHOLE, bBoltHole); }
  int IsBoltHole() const { return m_nFlag & PIECE_BOLTHOLE; }

  // One ordinary connected vertex per point (the count follows the points);
  // flags and normal stay.
  void SetVectorArray(const CVectorArray& points);
  // The points of the vertices matching the mask, each arc expanded into
  // 2 to 10 segments about the normal. When no vertex matches: the centres
  // of all circles for a bolt-hole list, else the first circle as a polygon
  // of 6 to 20 points (clockwise about the normal for a clockwise list).
  void GetVectorArray(CVectorArray& out, __int64 mask) const;
  // The area of the outline and its centroid. Approximate: the expanded
  // outline as an unsigned fan of triangles from its first point. Exact:
  // the polygon of the outline vertices plus each arc's circular segment
  // (the segments do not move the centroid), or the circles' areas when
  // there is no outline vertex. Negative for a list that is not solid (a
  // hole); no area gives the centroid (0, 0, 0).
  double GetAreaInfo(CVector& centroid, int bExact) const;

  // Moves the vertices; the normal does not move.
  CQzPiecePointArray& Move(const CVector& v);
  // Turns the vertices about the axis through org by the angle (cos, sin),
  // and the normal about the same axis through the origin.
  CQzPiecePointArray& RotateAsAxis(const CVector& org, const CVector& axis, const CDPoint& cs);
  // Maps the frame (origin oFrom, normal nFrom, x direction xFrom) onto
  // (oTo, nTo, xTo): a move, a turn of the normal onto nTo, then a turn
  // about nTo that lays the x direction onto xTo.
  CQzPiecePointArray& Transform(const CVector& oFrom, const CVector& oTo, const CVector& nFrom, const CVector& nTo,
                                const CVector& xFrom, const CVector& xTo);
  // A piece lying flat, turned in plan so that its x axis runs along dir.
  CQzPiecePointArray& TransformForHori(const CVector& oFrom, const CVector& oTo, const CDPoint& dir);
  // A piece stood up (its y axis vertical), its x axis along dir in plan.
  CQzPiecePointArray& TransformForVert(const CVector& oFrom, const CVector& oTo, const CDPoint& dir);

  // Minimum x, maximum y, maximum x, minimum y of the outline points (mask
  // 3); four zeros for an empty outline.
  CDRect GetRect2DRange() const;

  int m_nFlag;
  CVector m_vNormal;

 private:
  void SetFlag(int bit, int on) { m_nFlag = on ? (m_nFlag | bit) : (m_nFlag & ~bit); }
};
