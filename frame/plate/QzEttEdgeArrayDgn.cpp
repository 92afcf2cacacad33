// CQzEttEdgeArray::InsertDgnObject: the lines, line strings, shapes and arcs
// of a DGN design file as edges in model units.
#include "frame/plate/QzEttEdgeArray.h"

#include <cmath>

#include "frame/entity/Quaternion.h"
#include "platform/dgn/DgnElement.h"
#include "platform/dgn/DgnException.h"

namespace {

// A boundary comes back to its first point within this, per coordinate.
const double kCloseTolerance = 0.1;

// Both points are already in model units, so the tolerance does not depend on the design file's
// unit divisor.
bool Closes(const CVector& end, const CVector& first) {
  return std::fabs(end.x - first.x) <= kCloseTolerance && std::fabs(end.y - first.y) <= kCloseTolerance &&
         std::fabs(end.z - first.z) <= kCloseTolerance;
}

// Design-file points into model units.
class ModelPoints {
 public:
  ModelPoints(const dgn::IElement& element, double scale)
      : m_element(element), m_dDivisor(element.GetUnitDivisor()), m_dScale(scale) {}

  CVector Point(UINT i) const { return Model(m_element.GetPoint(i)); }
  // With a divisor of 1000 and a scale of 10, a stored 2500 becomes 25.
  CVector Model(const dgn::DPoint3& p) const {
    return CVector(p.x / m_dDivisor * m_dScale, p.y / m_dDivisor * m_dScale, p.z / m_dDivisor * m_dScale);
  }
  double Length(double value) const { return value / m_dDivisor * m_dScale; }

 private:
  const dgn::IElement& m_element;
  double m_dDivisor;
  double m_dScale;
};

CQzEttEdge ArcEdge(const dgn::IElement& element, const ModelPoints& units) {
  dgn::GELA3 arc;
  element.GetArcData(arc);
  const CVector centre = units.Model(dgn::DPoint3{arc.origin[0], arc.origin[1], arc.origin[2]});
  const double major = units.Length(arc.primaryRadius);
  const double minor = units.Length(arc.secondaryRadius);
  // The ends are worked out in the ellipse's own plane, centred on its origin, then rotated and
  // placed. With radii 2 and 1, start 0 and sweep pi/2 they are (2, 0, 0) and (0, 1, 0).
  const double endAngle = arc.startAngle + arc.sweepAngle;
  const CVector localStt(major * std::cos(arc.startAngle), minor * std::sin(arc.startAngle), 0.0);
  const CVector localEnd(major * std::cos(endAngle), minor * std::sin(endAngle), 0.0);
  // The record keeps the scalar first; the rotation maps the arc's plane
  // onto the model.
  const QUATERNION rotation(arc.quat[1], arc.quat[2], arc.quat[3], arc.quat[0]);
  CQzEttEdge edge(rotation.GetTransformVector(localStt, centre), rotation.GetTransformVector(localEnd, centre), centre,
                  major, minor, 0);
  // The stored angles are kept because the end points alone are ambiguous: a sweep of 2 pi gives
  // the same start and end as no sweep at all.
  edge.m_Curve.m_dSttAngle = arc.startAngle;
  edge.m_Curve.m_dSweepAngle = arc.sweepAngle;
  edge.m_Curve.m_qOrient = rotation;
  return edge;
}

}  // namespace

int CQzEttEdgeArray::InsertDgnObject(UINT type, dgn::IElement* element, int& started, CVector& first, CVector& last,
                                     double scale, int check) {
  const bool known = type == dgn::kElementLine || type == dgn::kElementLineString || type == dgn::kElementShape ||
                     type == dgn::kElementArc;
  // Tested before the pointer, so an unknown type with check 0 returns 0 even when the element is
  // null.
  if (!known) {
    if (check != 0) dgn::ThrowDgnException("a type-%u element is not a line, line string, shape or arc", type);
    return 0;
  }
  if (element == nullptr) dgn::ThrowDgnException("no type-%u element given", type);
  const ModelPoints units(*element, scale);

  // Appends the edge and keeps the bookkeeping: true when it closes the boundary.
  auto append = [&](const CQzEttEdge& edge) {
    // Added before any bookkeeping, so the edge that closes the boundary is in the array too.
    Add(edge);
    if (check == 0) return false;
    const CQzGeoCurve& c = edge.m_Curve;
    // The first edge returns before the closing test, so a first line shorter than 0.1 does not
    // close the boundary on itself. started is never cleared here; a caller beginning another
    // boundary has to zero it.
    if (started == 0) {
      first = c.m_vStt;
      started = 1;
      last = c.m_vEnd;
      return false;
    }
    // On closing, last keeps the end of the edge before the closing one.
    if (Closes(c.m_vEnd, first)) return true;
    last = c.m_vEnd;
    return false;
  };

  switch (type) {
    case dgn::kElementLine:
      return append(CQzEttEdge(units.Point(0), units.Point(1), 0)) ? 1 : 0;
    case dgn::kElementLineString: {
      const UINT n = element->GetPointCount();
      // Written as i + 1 < n because n is unsigned: n - 1 would wrap round for an element without
      // points.
      for (UINT i = 0; i + 1 < n; ++i) {
        if (append(CQzEttEdge(units.Point(i), units.Point(i + 1), 0))) return 1;
      }
      return 0;
    }
    case dgn::kElementShape: {
      // Shapes are closed already and keep out of the bookkeeping.
      CVectorArray points;
      const UINT n = element->GetPointCount();
      for (UINT i = 0; i < n; ++i) points.Add(units.Point(i));
      // i runs up to n so that the last side leads back to point 0. Five points with the fifth
      // repeating the first give four edges, since the side from the fifth to the first has equal
      // ends and is dropped; four distinct corners also give four, the last one being the closing
      // side.
      for (UINT i = 1; i <= n; ++i) {
        const CVector p = points.GetAt(i - 1);
        const CVector q = points.GetAt(i < n ? i : 0);
        if (!(p == q)) Add(CQzEttEdge(p, q, 0));
      }
      return 0;
    }
    // Only arcs get here, as the test of known types has turned away the rest.
    default:
      return append(ArcEdge(*element, units)) ? 1 : 0;
  }
}
