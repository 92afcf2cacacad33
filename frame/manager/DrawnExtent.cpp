#include "frame/manager/DrawnExtent.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "frame/component/QzEttBolts.h"
#include "frame/member/QzEttElement.h"
#include "frame/plate/QzEttPlate.h"

namespace qz {

namespace {

// The member number's raster position lies this far above its axis.
const double kNumberLift = 0.2;
// A grating's hatch lies this far above its lower face.
const double kHatchLift = 0.005;

class Extent {
 public:
  void Add(const CVector& p) {
    if (m_any) {
      m_box.m_vMin = CVector(std::min(m_box.m_vMin.x, p.x), std::min(m_box.m_vMin.y, p.y), std::min(m_box.m_vMin.z, p.z));
      m_box.m_vMax = CVector(std::max(m_box.m_vMax.x, p.x), std::max(m_box.m_vMax.y, p.y), std::max(m_box.m_vMax.z, p.z));
    } else {
      m_box.m_vMin = m_box.m_vMax = p;
      m_any = true;
    }
  }
  void Add(const CVectorArray& points) {
    for (INT_PTR i = 0; i < points.GetSize(); ++i) Add(points.GetAt(i));
  }
  bool Give(double pad, CCube& box) const {
    if (!m_any) return false;
    box.m_vMin = m_box.m_vMin - CVector(pad, pad, pad);
    box.m_vMax = m_box.m_vMax + CVector(pad, pad, pad);
    return true;
  }

 private:
  CCube m_box;
  bool m_any = false;
};

// The analytic lines of a member and of its merged sub-members.
void AddAxes(const CQzEttElement& member, Extent& extent, int depth) {
  extent.Add(member.GetPosStt(FALSE, FALSE));
  extent.Add(member.GetPosEnd(FALSE, FALSE));
  if (depth > 8) return;  // a damaged record's loop of merged members
  for (int i = 0; i < member.GetMergedElementSize(); ++i) {
    if (const CQzEttElement* sub = member.GetMergedElement(i)) AddAxes(*sub, extent, depth + 1);
  }
}

// The body, outline and fire proofing lie within the section outlines; a
// double section's second member is the first turned half a turn about one
// of its edges, and shortened ends move the outlines a section height in:
// both within two section sizes of the outlines. Then the analytic lines,
// the number above the axis's middle and the cutback marks (a rectangle of
// the section's width and height from the cut point).
bool MemberExtent(CQzEttElement& member, CCube& box) {
  Extent extent;
  extent.Add(member.m_vArrSectionStt);
  extent.Add(member.m_vArrSectionEnd);
  extent.Add(member.m_vArrSectionFPStt);
  extent.Add(member.m_vArrSectionFPEnd);
  AddAxes(member, extent, 0);
  const CVector middle = (member.GetPosStt(FALSE, FALSE) + member.GetPosEnd(FALSE, FALSE)) / 2.0;
  extent.Add(middle + CVector(0.0, 0.0, kNumberLift));
  const double height = member.GetHeightSection();
  const double width = member.GetWidthSection();
  const CVector web = member.GetDirectionWeb() * height;
  const CVector flange = member.GetDirectionFlange() * width;
  for (BOOL start : {TRUE, FALSE}) {
    if (member.GetLengthCutback(start) == 0.0) continue;
    const CVector p = start ? member.GetPosStt(TRUE, TRUE) : member.GetPosEnd(TRUE, TRUE);
    for (const CVector& c : {p, p + flange, p + web, p + flange + web}) extent.Add(c);
  }
  return extent.Give(2.0 * std::max(std::fabs(height), std::fabs(width)), box);
}

// The faces, sides, hatch, outlines and hole loops lie within the outlines
// and the holes, moved at most a thickness along the plate (the hatch a
// little above its lower face).
bool PlateExtent(CQzEttPlate& plate, CCube& box) {
  Extent extent;
  for (const CVectorArray* outline : {&plate.m_arrTop, &plate.m_arrBottom, &plate.m_arrVertexTop,
                                      &plate.m_arrVertexBottom, &plate.m_arrBase}) {
    extent.Add(*outline);
  }
  for (INT_PTR h = 0; h < plate.m_arrPlateHole.GetSize(); ++h) {
    const CQzHole& hole = plate.m_arrPlateHole.ElementAt(h);
    extent.Add(hole.m_arrVertex);
    extent.Add(hole.m_arrVertex2);
  }
  return extent.Give(std::fabs(plate.m_dThickness) + kHatchLift, box);
}

// Every bolt's prisms reach along the axis, either way, no further than
// head, shank and nut together, and across no further than the largest of
// their sizes.
bool BoltsExtent(CQzEttBolts& bolts, CCube& box) {
  Extent extent;
  extent.Add(bolts.m_arrPosBolt);
  const double along = std::fabs(bolts.m_dHeightHead) + std::fabs(bolts.m_dLengthBolt) + std::fabs(bolts.m_dLengthNut) +
                       CQzEttBolts::kAnchorShankRise + CQzEttBolts::kNutThickness;
  const double across =
      2.0 * std::max({std::fabs(bolts.m_dSizeHead), std::fabs(bolts.m_dSizeShank), std::fabs(bolts.m_dSizeNut)});
  return extent.Give(along + across, box);
}

}  // namespace

bool DrawnExtent(CQzEntityObj& entity, CCube& box) {
  const std::type_info& type = typeid(entity);
  if (type == typeid(CQzEttElement)) return MemberExtent(static_cast<CQzEttElement&>(entity), box);
  if (type == typeid(CQzEttPlate)) return PlateExtent(static_cast<CQzEttPlate&>(entity), box);
  if (type == typeid(CQzEttBolts)) return BoltsExtent(static_cast<CQzEttBolts&>(entity), box);
  return false;
}

}  // namespace qz
