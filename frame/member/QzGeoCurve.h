// CQzGeoCurve: the one geometric curve record of the model: a straight
// line, a circular arc or an elliptic arc in model space. It is the geometry
// of edges, wires and bar paths, and where model curves become Open CASCADE
// edges, OpenGL line strips and point lists.
//
// A circular arc is given by start, end, centre and normal and sweeps
// counter-clockwise about the normal from the start to the end (0 to just
// under a full turn). An elliptic arc is given by its centre, radii, start
// and sweep angles and orientation for point lists and DGN output; its Open
// CASCADE edge runs from its start to its end point along the arc its point
// list draws (plane and axes from the orientation, the way the sweep turns).
// One without an orientation (all zero) draws no points; its edge takes the
// plane of Unit(end - centre) × Unit(start - centre), which gives the arc of
// half a turn or more between its ends.
//
// Open CASCADE exceptions of the edge and wire builders reach the caller.
#pragma once

#include "frame/entity/Quaternion.h"
#include "geometry/DPoint.h"
#include "geometry/SimpleTypedArray.h"
#include "geometry/Vector.h"
#include "geometry/VectorArray.h"
#include "platform/afx/Object.h"
#include "platform/afx/PtrList.h"
#include "platform/afx/String.h"
#include "platform/win/WinTypes.h"

class TopoDS_Edge;
class TopoDS_Wire;

class CArchive;
namespace dgn {
struct GELA3;
}

class CQzGeoCurve : public CObject {
 public:
  enum { LINE = 0, ARC = 1, ELLIPSE = 2 };
  static constexpr double kEqualTolerance = 0.00001;

  CQzGeoCurve();
  CQzGeoCurve(const CVector& vStt, const CVector& vEnd);
  // A zero normal is replaced by Unit((centre - start) × (centre - end)).
  CQzGeoCurve(const CVector& vStt, const CVector& vEnd, const CVector& vCen, const CVector& vNormal);
  // Only the Open CASCADE curve type is taken from the edge.
  explicit CQzGeoCurve(const TopoDS_Edge& edge);
  CQzGeoCurve(const CQzGeoCurve& src);
  explicit CQzGeoCurve(const CQzGeoCurve* src);
  ~CQzGeoCurve() override = default;

  // A line from the origin to the origin with normal (0, 0, 1); angles and
  // orientation are left as they are.
  void Init();
  CQzGeoCurve& operator=(const CQzGeoCurve& src);
  // Points, radii, the first three orientation components and the angles
  // within 0.00001; info text, flags and curve type exactly. The normal is
  // not compared.
  int operator==(const CQzGeoCurve& other) const;
  int operator!=(const CQzGeoCurve& other) const { return operator==(other) ? 0 : 1; }

  void SetEdge(const CVector& vStt, const CVector& vEnd, int nPLine);
  void SetEdge(const CVector& vStt, const CVector& vEnd, const CVector& vCen, int nPLine);
  void SetEdge(const CVector& vStt, const CVector& vEnd, const CVector& vCen, double dMajor, double dMinor,
               int nPLine);

  // Schema 1: schema, type, start, end, centre, info, direction flag,
  // polyline flag, radii, orientation, angles, normal. Schema 0 has no
  // normal (reading leaves it as it is).
  void Serialize(CArchive& ar) override;

  double GetR() const;
  CVector GetNormal() const { return m_vNormal; }
  // The point halfway along the sweep.
  CVector GetVecMidDir() const;
  // Line: the midpoint. Arc: the point of the circle above the chord's
  // midpoint, on the side of the sweep; a semicircle gives its centre.
  // Elliptic arc: (0, 0, 0).
  CVector GetVecMid() const;
  // Line: its length. Arc: radius times the sweep. Elliptic arc: 0.
  double GetLength() const;
  // Appends the curve's points: line 2, arc 33, elliptic arc 21.
  void GetVectorArray(CVectorArray& arr) const;

  TopoDS_Edge GetTopoDS_Edge() const;
  // A line's edge, an arc as 32 straight edges through its points, an
  // elliptic arc's edge.
  TopoDS_Wire GetTopoDS_Wire() const;
  // Draws the curve at its coordinates less vOffset; the scale is not used.
  void DrawEdgeOne(const CVector& vOffset, double dScale) const;

  void Move(const CVector& v);
  // Turns start, end and centre about the line through org along the unit
  // axis; an arc's normal turns with them (about axis through the origin),
  // and an elliptic arc's orientation takes the turn too. Lines keep their normal.
  void RotateAsAxis(const CVector& org, const CVector& axis, const CDPoint& angle);
  // A plan turn of start, end and centre about org, and of an arc's normal
  // and an elliptic arc's orientation about z; nothing for an angle of (0, 0).
  void Rotate(const CDPoint& org, const CDPoint& angle);
  // Swaps the ends; an arc's direction flag toggles, its normal stays.
  void Reverse();
  // An arc's ends moved to stt and end, the arc staying a circle: it keeps
  // its sweep and its normal (squared to the new chord when an end left
  // the arc's plane), and its centre follows from the two ends. A closed
  // arc, whose ends do not fix a centre, moves its centre with the start.
  // Other curves only take the ends.
  void MoveArcEnds(const CVector& stt, const CVector& end);

  // Clipping to z between bottom and top (x between minimum and maximum):
  // 0, unchanged, when the curve lies wholly outside; otherwise the ends
  // beyond the band move onto its planes along the start-end line, and 1.
  int TrimByZ(double dTop, double dBottom);
  int TrimByX(double dMin, double dMax);
  // The plan skew of bar paths: start, end and centre move along the
  // direction by their distance from the base times the factor's cosine,
  // forwards on the left of the base line and backwards on its right.
  void Skew(CDPoint base, CDPoint dir, CDPoint factor);
  // The DGN arc record in model units. An elliptic arc (both radii set)
  // passes its own angles, radii and orientation. A circular arc is laid
  // into the record's plane by the rotation that takes its normal (the
  // stored one; Unit(u × v) of the radius directions when that is zero) onto
  // z: about y when the normal has no y component, else about normal × z.
  void GetDgnArcData(dgn::GELA3* pArc) const;

  // 1 and the crossing of the line (L0, D) with the plane (P0, N), or 0 for
  // a zero normal or a line parallel to the plane; a line point on the
  // plane is the crossing.
  static int GetNumberMatchPlaneAndLine1(CVector P0, CVector N, CVector L0, CVector D, CVector& out);
  // The start turned about the centre by half the counter-clockwise sweep
  // about the normal.
  static CVector GetHalfPointOfArc(const CVector& vStt, const CVector& vEnd, const CVector& vCen,
                                   const CVector& vNormal);
  // Inserts the arc's bisection points after pos, down to nMaxDepth levels
  // (31 points for 5 levels), as heap CVectors the caller deletes.
  static void LoopAddListVector(CPtrList& list, int nMaxDepth, int nDepth, const CVector& vNormal,
                                const CVector& vStt, const CVector& vEnd, const CVector& vCen, POSITION pos);

  int m_nType;
  CVector m_vCen;
  CVector m_vEnd;
  CVector m_vStt;
  CVector m_vNormal;
  CString m_strInfo;
  int m_bDirection;  // toggled by Reverse for arcs; stored and compared
  int m_nPLine;      // non-zero for the curves of one polyline
  double m_dMajorRadius;
  double m_dMinorRadius;
  int m_nOccCurveType;  // GeomAbs_CurveType of the edge the curve came from; not stored
  double m_dSttAngle;
  double m_dSweepAngle;
  QUATERNION m_qOrient;

 private:
  // The counter-clockwise sweep about the normal, 0 to 2π.
  static double SweepAngle(const CVector& vStt, const CVector& vEnd, const CVector& vCen, const CVector& vNormal);
  // An elliptic arc's orientation followed by the turn about the axis
  // through the origin; nothing for the other types.
  void TurnOrientation(const CVector& axis, const CDPoint& angle);
  // TrimByZ (axis 2) and TrimByX (axis 0) with the upper bound first.
  int TrimAlong(int axis, double dUpper, double dLower);
  // Moves an end onto the plane where the coordinate on axis is bound, along
  // the line from the current start towards the end.
  void ClipEnd(CVector& end, int axis, double bound) const;
};

namespace qz {
// The fewest bytes of a curve record (schema 0, empty info text): the count
// check of curve arrays.
template <>
struct ArchiveElement<CQzGeoCurve> {
  static constexpr ULONGLONG kMinBytes = 153;
  static void Store(CArchive& ar, CQzGeoCurve& e) { e.Serialize(ar); }
  static void Load(CArchive& ar, CQzGeoCurve& e) {
    CQzGeoCurve temp;
    temp.Serialize(ar);
    e = temp;
  }
};
}  // namespace qz
