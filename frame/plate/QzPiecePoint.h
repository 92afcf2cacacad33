// CQzPiecePoint: one vertex of a plate piece's outline, drawn in the
// piece's own plane. Its type flags say what the vertex is: an ordinary
// corner, the end of an arc (length = the arc's signed height), a circle
// centre (length = radius), or a control corner that asks for a corner
// treatment (length = its radius or chamfer length). Control corners carry
// no PT_LINE or PT_ARC bit, so outline masks skip them; the treatment puts
// the real outline points right after them.
//
// In the archive a vertex is its x, y and z only; a loaded vertex is an
// ordinary connected corner.
#pragma once

#include "geometry/DPoint.h"
#include "geometry/SimpleTypedArray.h"
#include "geometry/Vector.h"
#include "platform/afx/Archive.h"
#include "platform/win/WinTypes.h"

// Vertex type flags. 0x4 has no name: a vertex of exactly that type marks
// its piece as holding an arc, and nothing else reads it.
constexpr __int64 PT_LINE = 0x1;
constexpr __int64 PT_ARC = 0x2;
constexpr __int64 PT_SCALLOP = 0x8;
constexpr __int64 PT_CHAMFER = 0x10;
constexpr __int64 PT_SETBACK_NEXT = 0x20;
constexpr __int64 PT_SETBACK_PREV = 0x40;
constexpr __int64 PT_CIRCLE = 0x80;
constexpr __int64 PT_DONE = 0x100;  // consumed by a treatment; matches no mask in use
constexpr __int64 PT_FILLET = 0x400;
constexpr __int64 PT_BREAK = 0x1000;

namespace qz {

// The type masks in use. A vertex matches a mask when its type and the mask
// share a bit.
constexpr __int64 kPieceOutline = PT_LINE | PT_ARC;                      // 3
constexpr __int64 kPieceOutlineCircle = PT_LINE | PT_ARC | PT_CIRCLE;    // 0x83
constexpr __int64 kPieceCircle = PT_CIRCLE;                              // 0x80
constexpr __int64 kPieceTreatment = PT_SCALLOP | PT_CHAMFER | PT_SETBACK_NEXT | PT_SETBACK_PREV;  // 0x78

}  // namespace qz

class CQzPiecePoint : public CVector {
 public:
  // (0, 0, 0), PT_LINE, length 0, continued.
  CQzPiecePoint();
  CQzPiecePoint(const CDPoint& pt, int bContinue);
  CQzPiecePoint(const CDPoint& pt, __int64 type, double length, int bContinue);
  CQzPiecePoint(const CQzPiecePoint&) = default;
  CQzPiecePoint& operator=(const CQzPiecePoint&) = default;
  // Takes the position only; type, length and continue stay.
  CQzPiecePoint& operator=(const CVector& v);
  ~CQzPiecePoint() override = default;

  CDPoint GetPoint() const { return CDPoint(x, y); }
  // x and y; z stays.
  void SetPoint(const CDPoint& pt) { SetXY(pt); }

  __int64 GetType() const { return m_nType; }
  void SetType(__int64 type) { m_nType = type; }
  void AddType(__int64 type) { m_nType |= type; }
  // The kind's parameter (arc height, radius, chamfer length), not the
  // vector's length.
  double GetLength() const { return m_dLength; }
  void SetLength(double length) { m_dLength = length; }
  int IsContinue() const { return m_bContinue; }
  void SetEnd() { m_bContinue = 0; }

  // The type shares a bit with the mask.
  bool Matches(__int64 mask) const { return (m_nType & mask) != 0; }

  __int64 m_nType;
  double m_dLength;
  int m_bContinue;  // 0: no edge leads from the previous vertex to this one
};

namespace qz {

template <>
struct ArchiveElement<CQzPiecePoint> {
  static constexpr ULONGLONG kMinBytes = 24;
  static void Store(CArchive& ar, CQzPiecePoint& e) { ar << e.x << e.y << e.z; }
  static void Load(CArchive& ar, CQzPiecePoint& e) {
    CQzPiecePoint loaded;
    ar >> loaded.x >> loaded.y >> loaded.z;
    e = loaded;
  }
};

}  // namespace qz
