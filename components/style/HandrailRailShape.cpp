/*
 * Works out and builds a rail that leaves a line, runs beside it and returns. RailLegLength turns
 * a square distance into a length along an oblique leg, and BuildRailShape places three beams from
 * such a length and closes the two corners. It multiplies a by legLength as given, so a must be a
 * unit vector for the leg to have that length.
 */
#include "components/style/HandrailRailShape.h"

#include <cmath>

#include "frame/component/QzEttComponent.h"

namespace qz {

bool RailLegLength(CVector a, CVector b, double reach, double& length) {
  // The cross product of two unit vectors has the sine of their angle as its length. At 30 degrees
  // a reach of 0.3 needs a leg of 0.6.
  const double sine = a.Unit().Cross(b.Unit()).GetLength();
  // Parallel directions give no corner: the leg would never reach.
  if (sine < 1e-9) return false;
  length = reach / sine;
  return std::isfinite(length);
}

void BuildRailShape(CQzEttComponent& component, CQzSection* section, const RailShapeMarks& marks, CVector o,
                    CVector a, double legLength, CVector middle, double radius, bool bent) {
  const CVector cornerA = o + a * legLength;
  const CVector cornerC = cornerA + middle;
  const CVector end = o + middle;
  if (!bent) {
    CQzEttElement* first = component.SetBeam(section, marks.firstLeg, o, cornerA, 0.0, 0.0, 0.0);
    CQzEttElement* second = component.SetBeam(section, marks.middle, cornerA, cornerC, 0.0, 0.0, 0.0);
    CQzEttElement* third = component.SetBeam(section, marks.lastLeg, cornerC, end, 0.0, 0.0, 0.0);
    // A corner is joined only when both of its beams were made.
    if (first != nullptr && second != nullptr) CQzEttComponent::JoinElementsByCutback(first, second);
    if (second != nullptr && third != nullptr) CQzEttComponent::JoinElementsByCutback(second, third);
    return;
  }
  // Each straight member stops short of the corner by the tangent length, where the arc takes
  // over; at a square corner that length equals the radius. The middle member is shortened at both
  // ends.
  const double tA = component.GetLengthOfTangentialLine(o, cornerA, cornerC, radius);
  const double tC = component.GetLengthOfTangentialLine(cornerA, cornerC, end, radius);
  component.SetBeam(section, marks.firstLeg, o, cornerA, 0.0, 0.0, tA);
  component.SetBeam(section, marks.middle, cornerA, cornerC, 0.0, tA, tC);
  component.SetBeam(section, marks.lastLeg, cornerC, end, 0.0, tC, 0.0);
  double tangent = 0.0;
  component.SetArcBeam2(nullptr, section, marks.arc, o, cornerA, cornerC, CVector(), radius, tangent, 0.0,
                        CVector(1.0, 0.0, 0.0));
  component.SetArcBeam2(nullptr, section, marks.arc, cornerA, cornerC, end, CVector(), radius, tangent, 0.0,
                        CVector(1.0, 0.0, 0.0));
}

}  // namespace qz
