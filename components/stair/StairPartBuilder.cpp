/*
 * Turns a stair's reference frame into footing plate, stringers and treads. Points come in
 * relative to the stair's local origin, gain the frame's offset, and go to the stair as beams or
 * an attached plate. The stringer pairs returned here are what the caller later passes to the join
 * and measuring helpers, which use no frame of their own. The tread builder derives its step from
 * the frame's slope and stringer depth, so both must be set beforehand.
 */
#include "components/stair/StairPartBuilder.h"

#include <cmath>
#include <utility>

#include "frame/component/QzEttComponent.h"
#include "frame/member/QzEttElement.h"
#include "frame/plate/QzEttPlate.h"
#include "geometry/VectorArray.h"
#include "platform/afx/WinApp.h"

namespace qz {

StairPartBuilder::StairPartBuilder(CQzEttComponent& stair, const Frame& frame, SnapNode snapNode)
    : m_stair(stair), m_frame(frame), m_snapNode(std::move(snapNode)) {}

CQzEttPlate* StairPartBuilder::Footing(const CString& mark, const CVector& foot, double t, double w, double overhang,
                                       double& length) const {
  const Frame& f = m_frame;
  const CVector down(0, 0, -t / 2);
  const CVector a = foot + f.y * overhang + down;
  // Y points left, so subtracting it reaches out beyond the right line: a width of 0.9 and an
  // overhang of 0.1 give a length of 1.1.
  const CVector b = foot + f.width - f.y * overhang + down;
  length = (b - a).GetLength();
  if (t == 0.0 || w == 0.0 || length == 0.0) return nullptr;
  const CVector halfW = f.x * (w / 2);
  const CVector halfT = f.z * (t / 2);
  // Adding halfT back cancels the drop in a and b, so the top face lies at foot's height. The
  // corners run round the rectangle, and the bottom array repeats their order.
  const CVector corners[] = {a - halfW + halfT, a + halfW + halfT, b + halfW + halfT, b - halfW + halfT};
  CVectorArray top;
  CVectorArray bottom;
  for (const CVector& c : corners) {
    const CVector p = c + f.offset + m_stair.m_vLocalOrigin;  // the model point
    top.Add(p);
    bottom.Add(p - CVector(0, 0, t));
  }
  auto* plate = new CQzEttPlate(m_stair.m_pManage);
  plate->SetArray(top, bottom);
  plate->m_nMaterial = CQzEttPlate::MATERIAL_CONCRETE;
  plate->SetEntityMark(mark);
  m_stair.AttachEtt(plate, 1, 1);
  return plate;
}

StairPair StairPartBuilder::Stringers(CQzSection* section, const CString& mark, const CVector& start,
                                      const CVector& end, double betaLeft, double betaRight,
                                      std::initializer_list<CVector> nodes) const {
  const Frame& f = m_frame;
  StairPair pair;
  const auto side = [&](int s, const CVector& edge, double beta) {
    CQzEttElement* member =
        m_stair.SetBeam(section, mark, start + edge + f.offset, end + edge + f.offset, beta, 0.0, 0.0);
    // Nodes are requested even when no member came back. The callback must not be empty if nodes
    // are given, since calling an empty std::function throws.
    for (const CVector& node : nodes) m_snapNode(s, node + edge + f.offset);
    return member;
  };
  pair.left = side(0, f.edgeL, betaLeft);
  pair.right = side(1, f.edgeR, betaRight);
  return pair;
}

void StairPartBuilder::JoinPairs(const StairPair& previous, const StairPair& next, Join join) {
  if (!previous.Both()) return;
  if (next.left != nullptr) join(previous.left, next.left);
  if (next.right != nullptr) join(previous.right, next.right);
}

bool StairPartBuilder::PlanLengthAndHeight(const StairPair& pair, double& length, double& height) {
  if (pair.right == nullptr) return false;
  const CVector axis = pair.right->GetPosEnd(FALSE, FALSE) - pair.right->GetPosStt(FALSE, FALSE);
  length = std::sqrt(axis.x * axis.x + axis.y * axis.y) * 1000;
  height = std::fabs(axis.z) * 1000;
  return true;
}

bool StairPartBuilder::BuildTreads(CQzSection* section, const CString& mark, const Treads& treads, double& going,
                                   double& rise) const {
  if (treads.count <= 0) {
    AfxMessageBox("Can't create the treads. Number of Treads shall be over zero!", MB_OK);
    return false;
  }
  const Frame& f = m_frame;
  const bool first = treads.firstRise > 0.0;
  // The climb from the last tread to the top is a rise without a tread, hence the extra one. A
  // separate first rise is taken out of the height instead: with 10 treads to 2.2 m, 2.2 / 11 and
  // (2.2 - 0.2) / 10 both give 0.2.
  const int rises = first ? treads.count : treads.count + 1;
  const double height = treads.topExtra + treads.flightTop - (treads.firstRise + treads.bottomExtra);
  const double r = height / rises;
  const double g = r / std::tan(f.slope);
  // The stringer's axis lies this far along X from the reference line at the same height; a depth
  // of 0.2 at 30 degrees gives 0.2.
  const double start = (f.depth / 2) / std::sin(f.slope);
  const double firstRun = first ? treads.firstRise / std::tan(f.slope) : 0.0;
  // Tested before going and rise are assigned, so a refused flight leaves the caller's values
  // alone and places no tread.
  if (!std::isfinite(r) || !std::isfinite(g) || !std::isfinite(start) || !std::isfinite(firstRun)) return false;
  going = g;
  rise = r;
  const CVector step = f.x * g + f.z * r;
  const CVector base = treads.landing ? f.x * treads.landingLength + f.z * treads.bottomExtra : CVector();
  // Lowered by half the tread's depth, so that the upper face, not the axis, lies at the step's
  // height.
  CVector p = base + f.x * start - f.z * (treads.depth / 2);
  for (int i = 0; i < treads.count; ++i) {
    p = first && i == 0 ? p + f.x * firstRun + f.z * treads.firstRise : p + step;
    m_stair.SetBeam(section, mark, p + f.offset, p + f.offset + f.width, 90.0, 0.0, 0.0);
  }
  return true;
}

}  // namespace qz
