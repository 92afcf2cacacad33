// CQzEttElementArc: a structural member whose axis is a circular arc, entity
// kind 39. Its start and end points lie on a circle about the centre, in the
// plane of the normal; the arc runs counter-clockwise about the normal from
// the start to the end. It is drawn as a chain of straight sub-members along
// the arc (one per segment), its solid is the start section revolved about
// the arc's axis, and it keeps an arc record in the layout the ZRT exporter
// writes.
//
// Centre and normal, with the member's start and end points, are the primary
// data; the rest of the arc record is derived and refreshed by
// SetAllDataByCenter, which must run again after the ends or the centre
// change and before the record is read (SetCenter runs it).
//
// Record: the member's record, then int32 schema 2, the record's start and
// end points, start angle, sweep angle, the two radii, the normal, six
// reserved doubles (written 0, skipped), the centre, a reserved int32 (read
// from schema 1 on) and the segment count (read from schema 2 on). The
// rotation matrix is not stored. A stored segment count outside 2 to
// kMaxSegments is repaired and noted.
#pragma once

#include "frame/member/QzEttElement.h"

class CQzEttElementArc : public CQzEttElement {
  DECLARE_DYNAMIC(CQzEttElementArc)
 public:
  // The arc record, in the ZRT exporter's layout.
  struct ZRTarc {
    CVector m_vStt;             // the start point at the last SetAllDataByCenter
    CVector m_vEnd;             // the end point at the last SetAllDataByCenter
    double m_dSttAngle = 0.0;   // always 0
    double m_dSweepAngle = 0.0;  // radians, 0 to below 2π
    double m_dRadius1 = 0.0;    // |start - centre|
    double m_dRadius2 = 0.0;    // equal to the first radius
    double m_dMatrix[9] = {};   // 3 × 3 rotation, row by row
    CVector m_vCenter;
    CVector m_vNormal;  // unit normal of the arc plane
  };

  static constexpr int kDefaultSegments = 20;
  // The finest drawing a file may ask for: every list build makes one
  // sub-member per segment, so a larger stored count would stall the views,
  // and at 1000 a whole circle's chords stray from it by 5e-6 of the radius.
  static constexpr int kMaxSegments = 1000;

  CQzEttElementArc();
  explicit CQzEttElementArc(CQzEttManage* pManage);
  CQzEttElementArc(const CQzEttElementArc&) = delete;
  ~CQzEttElementArc() override = default;

  // Kind 39, a zero normal, 20 segments.
  void InitData();

  // The member's assignment and the whole arc record; not the segment count.
  CQzEttElementArc& operator=(const CQzEttElementArc& src);
  CQzEntityObj* Copy(int add) override;

  // Arc geometry.
  // Stores the centre and the normal (its unit vector; a normal of exactly
  // zero becomes Unit((start - centre) × (end - centre))), then
  // SetAllDataByCenter.
  void SetCenter(const CVector& centre, const CVector& normal);
  // Refreshes the record's points, angles, radii and matrix from the ends,
  // the centre and the normal.
  void SetAllDataByCenter();
  CVector GetNormalArc() const { return m_ZRTarc.m_vNormal; }
  // |start - centre|.
  double GetRadus() const;
  // The signed angle (cos, sin) from start - centre to end - centre about
  // the normal. It hides the member's static GetBetweenAngle(a, b, n):
  // inside this class that one is called by its qualified name.
  CDPoint GetBetweenAngle() const;
  // The radius times the sweep angle.
  double GetLengthArc() const;
  // The tangent at the start pointing along the arc, and at the end pointing
  // back along it, from the ends rounded to m_nToleranceLevel decimals.
  CVector GetDirStt(BOOL offset) const override;
  CVector GetDirEnd(BOOL offset) const override;
  // Fills r's rotation matrix from this member's own record.
  void GetZRTArcVector(ZRTarc& r) const;
  // A second way of filling r's matrix (single precision) and r's normal
  // from this member's own record; nothing calls it.
  void GetRotMatrix(ZRTarc& r) const;
  // The angle brought into (-H, H] with the rounded T = 6.28318530718 and
  // H = 3.14159265359 of the stored records.
  static double GetFr180Nega180Rad(double angle);

  // Transforms and editing.
  // The centre, then the member.
  void Move(const CVector& v) override;
  // The centre times the factor, then the member's Translate (which leaves
  // the member's own end points unscaled).
  void Translate(double factor) override;
  // The member, the centre about the line through centre along axis, and
  // the normal about the axis through the origin.
  void Rotate(const CVector& centre, const CVector& axis, CDPoint cosSin) override;
  // Moves the start (start set) or end onto the circle through the other
  // end, at the target's angle about the centre; target becomes that point.
  // The node there (or none) becomes that end's. Then the rebuild. The
  // picked point is not used and the record is not refreshed.
  void MoveOnePoint(CVector picked, CVector& target, int start) override;
  // The centre, then the arc's midpoint.
  void GetSnapMoveAllPointArray(CVectorArray& points) override;

  // Outlines, solid and drawing.
  // Appends the segment count + 1 points of the arc; the last is the end
  // point itself.
  void GetArcPointArray(CVectorArray& points) const;
  // Makes sub the straight sub-member of segment index of the arc points:
  // mitred against its neighbours on the planes bisecting the chords, the
  // member's start cutback on the first segment and its end cutback on the
  // last, this member's start section; its outlines built.
  void GetBeam(CQzEttElement& sub, const CVectorArray& points, long index) const;
  // The first sub-member's start outline, or the last one's end outline.
  CVectorArray GetSectionVertexArr(BOOL start) const override;
  CVectorArray GetSectionFPVertexArr(BOOL start) const override;
  // The start outlines only, placed square to the tangent at the start.
  void CreateSection3D() override;
  // The start outline's face revolved about the arc's axis by the sweep;
  // empty for a zero normal or without a start outline. Open CASCADE
  // exceptions reach the caller.
  TopoDS_Shape GetSolidSection() override;
  // Every segment's sub-member drawn: its outline (outline set, the caps
  // at the two ends of the arc as asked) or its shaded body.
  void DrawElementArc(int outline, int startCap, int endCap) const;
  // The body only (no analytic line, number, cutback marks or release
  // points), whatever drawing option 4 says; the outline list is not drawn
  // while the model draws directly.
  BOOL ExcuteCallList(CALL_LIST_TYPE type, UINT mode, LONG view) override;

  // Quantities along the arc: area × arc length; girth × arc length plus the
  // two end faces. 0 without a start section.
  double GetVolume(int flag) override;
  double GetWeight(int perLength, double density) override;
  double GetSurfaceArea(int flag) override;

  void Serialize(CArchive& ar) override;

  ZRTarc m_ZRTarc;
  int m_nSegment;  // straight sub-members drawn; at least 2

 protected:
  BOOL IsStartOutlineOnly() const override { return TRUE; }
};
