// CQzEttEdge: one boundary curve held as a model entity of kind 10. It wraps
// exactly one CQzGeoCurve so that curves can travel through the entity
// machinery (copies, records, display lists); far more often it is a plain
// value: the boundary of a face, the profile and path of an extruded solid,
// the path of a poly-beam. An edge joins the model only where a caller adds
// it.
//
// Record: the entity base record, the curve record (schema 1), int32 schema
// 0, int32 per-kind index. The tag is not stored.
#pragma once

#include "frame/entity/QzEntityObj.h"
#include "frame/member/QzGeoCurve.h"

class CQzEttEdge : public CQzEntityObj {
  DECLARE_DYNAMIC(CQzEttEdge)
 public:
  CQzEttEdge();
  explicit CQzEttEdge(CQzEttManage* pManage);
  // A line.
  CQzEttEdge(const CVector& vStt, const CVector& vEnd, LONG nTag);
  // A circular arc; a normal of exactly (0, 0, 0) becomes
  // Unit((start - centre) × (end - centre)).
  CQzEttEdge(const CVector& vStt, const CVector& vEnd, const CVector& vCen, const CVector& vNormal, LONG nTag);
  // An elliptic arc.
  CQzEttEdge(const CVector& vStt, const CVector& vEnd, const CVector& vCen, double dMajor, double dMinor,
             LONG nTag);
  explicit CQzEttEdge(const CQzGeoCurve& curve);
  // The copies have no model: operator= copies no identity.
  CQzEttEdge(const CQzEttEdge& src);
  explicit CQzEttEdge(const CQzEttEdge* src);
  CQzEttEdge(const CQzEttEdge* src, LONG);
  ~CQzEttEdge() override = default;

  // The entity base part, the curve, the tag and the per-kind index.
  CQzEttEdge& operator=(const CQzEttEdge& src);
  // The curves compared (CQzGeoCurve::operator==); nothing else.
  int operator==(const CQzEttEdge& other) const { return m_Curve == other.m_Curve; }

  // Each starts again from Init (so the per-kind index is -1 again), then
  // sets the curve with polyline flag 0; the arc form takes the normal (0, 0, 1).
  void SetEdge(const CVector& vStt, const CVector& vEnd, LONG nTag);
  void SetEdge(const CVector& vStt, const CVector& vEnd, const CVector& vCen, LONG nTag);
  void SetEdge(const CVector& vStt, const CVector& vEnd, const CVector& vCen, double dMajor, double dMinor,
               LONG nTag);

  // Swaps the ends and negates the normal, so an arc keeps its shape and
  // runs the other way; the curve's direction flag stays (unlike
  // CQzGeoCurve::Reverse).
  void Reverse();

  // The two end points only (an arc's bulge is left out).
  void GetRange(CCubeRange& range) override;
  void Move(const CVector& move) override;
  // CQzGeoCurve::RotateAsAxis.
  void Rotate(const CVector& centre, const CVector& axis, CDPoint cosSin) override;
  // One list, the first of the view's pair, serves list types 0 and 1: the
  // curve drawn unlit less the view's centre. 0 when the view's depth band
  // rejects the edge, else 1 (other list types draw nothing).
  BOOL ExcuteCallList(CALL_LIST_TYPE type, UINT mode, LONG view) override;
  void Serialize(CArchive& ar) override;

  CQzGeoCurve m_Curve;
  LONG m_nTag;  // nothing reads it; copied, not stored

 private:
  // Kind 10, a fresh curve, per-kind index -1, tag 0.
  void Init();
};

namespace qz {
// The fewest bytes of an edge record: the schema-0 entity base record (156),
// the schema-0 curve record and the two int32 of the edge.
template <>
struct ArchiveElement<CQzEttEdge> {
  static constexpr ULONGLONG kMinBytes = 156 + ArchiveElement<CQzGeoCurve>::kMinBytes + 8;
  static void Store(CArchive& ar, CQzEttEdge& e) { e.Serialize(ar); }
  static void Load(CArchive& ar, CQzEttEdge& e) {
    CQzEttEdge temp;
    temp.Serialize(ar);
    e = temp;
  }
};
}  // namespace qz
