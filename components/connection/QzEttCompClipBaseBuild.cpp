// The clip-angle connection's composition: the beam's cutback at the
// support, the working point and axes, then each clip the flags ask for as
// a member of its angle section with the bolt groups of its two legs.
#include <cmath>

#include "components/base/BaseConnectionSteps.h"
#include "components/connection/ConnectionSteps.h"
#include "components/connection/QzEttCompClipBase.h"
#include "frame/component/QzEttBolts.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzCutback.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "frame/plate/QzEttPlate.h"
#include "geometry/SpaceLines.h"

namespace {

// Directions closer than this count as parallel in the support tests.
constexpr double kParallelTolerance = 0.01;
// The bolt length beyond the grip.
constexpr double kBoltExtra = 0.02;

// A null section gives all zeros, so the placement arithmetic still runs. In the web clips a runs
// along D on the beam web and b along N at the support. In the flange clips a stands along U at
// the support and b lies along D on the beam flange.
struct ClipDims {
  double a = 0, b = 0, t3 = 0, t4 = 0;
};
ClipDims DimsOf(const CQzSection* s) {
  ClipDims d;
  if (s == nullptr) return d;
  d.a = s->JW1;
  d.b = s->JW2;
  d.t3 = s->JW3;
  d.t4 = s->JW4;
  return d;
}

// The frame and sizes the bolt positions of a clip are laid out in.
struct ClipFrame {
  CVector wp, u, d, n;
  qz::SectionDims beam;
  ClipDims clip;
  double lw = 0, lf = 0;
};
// Recomputes n as U x D because the class's own Normal() is private and out of reach of a free
// function; the two must stay the same formula, or bolts would leave their clips.
ClipFrame FrameOf(const CQzEttCompClipBase& c, const CQzSection* clipSection, const CQzEttElement* beam) {
  ClipFrame f;
  f.wp = c.m_vWorkingPoint;
  f.u = c.m_vDirPlate;
  f.d = c.m_vDirMember;
  f.n = f.u.Cross(f.d);
  f.beam = qz::GetSectionDims(beam);
  f.clip = DimsOf(clipSection);
  f.lw = c.m_dLengthClipWeb;
  f.lf = c.m_dLengthClipFlange;
  return f;
}

}  // namespace

// On FALSE both outputs are left untouched, so a caller must test the result before reading them,
// as CreateCutback does through its && chain.
BOOL CQzEttCompClipBase::SupportPlane(CQzEttPlate& plate, CVector& point, CVector& normal) {
  const CVectorArray& outline = plate.GetVertex(1);
  if (outline.GetSize() == 0) return FALSE;
  point = outline.GetAt(0);
  normal = plate.GetNormal() * -1.0;
  return TRUE;
}

// Either sense of the web direction counts. The result picks both the cutback and the bolt grip,
// so the two agree: true means half the support's depth and its flange thickness, false half its
// web thickness and its whole web thickness.
bool CQzEttCompClipBase::WebAlongBeam(const CQzEttElement& support, const CQzEttElement& beam) {
  return CQzEntityObj::EQUAL_BothDirVec(support.GetDirectionWeb(), beam.GetDirection(FALSE), kParallelTolerance) !=
         FALSE;
}

void CQzEttCompClipBase::ComposeComponent() {
  if (m_pManage == nullptr) return;
  m_pManage->SetHistoryStart();
  // The order matters: clip centres and bolt origins are measured from the working point and axes,
  // so those must be set before any clip is made. Nothing returns between the history start and
  // end, which keeps the group closed.
  CreateCutback();
  SetWorkingPointAndDirection();
  if (m_bIsFarMid != 0) CreateFarClip(1, 1);
  // With a far clip present the near one gets no web bolts of its own: the far group's grip
  // already spans the web and both angles, and a second group would double the bolts.
  if (m_bIsNearMid != 0) CreateNearClip(1, m_bIsFarMid != 0 ? 0 : 1);
  if (m_bIsTopMid != 0) CreateTopClip(1, 1);
  if (m_bIsBottomMid != 0) CreateBottomClip(1, 1);
  SetMTOInfo();
  SetPropChild();
  m_pManage->SetHistoryEnd();
}

void CQzEttCompClipBase::CreateCutback() {
  CQzEntityObj* support = GetEntityOfReference(0);
  CQzEttElement* beam = GetBeam();
  if (support == nullptr || beam == nullptr) return;
  CQzCutback cutback;
  // Zero length is the fallback. It stays for a plate without an outline, for a beam that never
  // crosses the plate's plane, and for a support that is neither member nor plate.
  cutback.SetLength(0);
  cutback.SetCutOv(CVector());
  const CVector along = beam->GetDirection(FALSE);
  if (CQzEttElement* member = qz::AsMember(support)) {
    cutback.SetCutOv(m_bConnectedAtStt ? along : along * -1.0);
    const qz::SectionDims s = qz::GetSectionDims(member);
    // The support's axis lies in its middle, so the beam loses half of what it meets. A support
    // 400 mm deep with a 13 mm web gives 200 mm at its flange and 6.5 mm at its web.
    cutback.SetLength(WebAlongBeam(*member, *beam) ? member->GetHeightSection() / 2.0 : s.tw / 2.0);
  } else if (auto* plate = dynamic_cast<CQzEttPlate*>(support)) {
    cutback.SetCutOv(plate->GetNormal() * -1.0);
    const CVector s1 = GetPosSectionPoint(beam, TRUE, 0, 0, 1);
    const CVector s0 = GetPosSectionPoint(beam, FALSE, 0, 0, 1);
    // d points out of the beam through its connected end, and e is that end, whichever end is
    // connected. The sign test below depends on this sense.
    const CVector d = m_bConnectedAtStt ? (s1 - s0).Unit() : (s0 - s1).Unit();
    const CVector e = m_bConnectedAtStt ? s1 : s0;
    CVector point, normal, cross;
    if (SupportPlane(*plate, point, normal) && GetCrossLineToPlane(point, normal, s1, d, &cross)) {
      const double dk[3] = {d.x, d.y, d.z};
      const double ik[3] = {cross.x, cross.y, cross.z};
      const double ek[3] = {e.x, e.y, e.z};
      // Picks the axis on which d is largest, so the comparison below never rests on a component
      // close to zero. The exact match is sound because largest is a copy of one of the three
      // magnitudes.
      const double largest = std::fmax(std::fabs(d.x), std::fmax(std::fabs(d.y), std::fabs(d.z)));
      int k = 0;
      while (k < 2 && std::fabs(dk[k]) != largest) ++k;
      const double distance = (e - cross).GetLength();
      if (dk[k] != 0.0) {
        // The cut is positive when the plane crosses the beam before its end, and negative when
        // the beam stops short. With the connected end at x = 0 and d = (-1, 0, 0), a plane at x =
        // 0.05 gives 0.05 and one at x = -0.02 gives -0.02.
        const bool cuts = (dk[k] > 0 && ik[k] < ek[k]) || (dk[k] < 0 && ik[k] > ek[k]);
        cutback.SetLength(cuts ? distance : -distance);
      }
    }
  }
  qz::RecordAndSetCutback(m_pManage, *beam, m_bConnectedAtStt, cutback);
  // The cutback changes the beam itself, not a child of the connection, so the beam's solid and
  // display are rebuilt here.
  beam->CreateSection3D();
  beam->RecreateCallList(-1);
}

void CQzEttCompClipBase::SetWorkingPointAndDirection() {
  CQzEttElement* beam = GetBeam();
  if (GetEntityOfReference(0) == nullptr || beam == nullptr) return;
  SetWorkingPoint(GetPosSectionPoint(beam, m_bConnectedAtStt, 0, 0, 1));
  const CVector along = beam->GetDirection(FALSE);
  // The sign is turned at the far end so that D leads from the support into the beam at both ends;
  // each clip offset along D relies on it.
  m_vDirMember = m_bConnectedAtStt ? along : along * -1.0;
  if (qz::GetSectionDims(beam).type != SECTION_HB) return;
  const CVectorArray outline = beam->GetSectionVertexArr(m_bConnectedAtStt);
  // The size test guards index 6. For other section types, or a shorter outline, m_vDirPlate keeps
  // the value it already had.
  if (outline.GetSize() > 6) m_vDirPlate = (outline.GetAt(6) - outline.GetAt(1)).Unit();
}

// ---------------------------------------------------------------------------
// Clips

void CQzEttCompClipBase::CreateFarClip(int flangeBolts, int webBolts) {
  const ClipDims c = DimsOf(m_pSecAtWeb);
  const double tw = qz::GetSectionDims(GetBeam()).tw;
  const CVector n = Normal();
  // Half the web plus half the leg puts the leg's edge on the web face. With tw = 8 mm and a 150 x
  // 100 angle the centre lies 54 mm along N and 75 mm along D.
  const CVector centre = m_vWorkingPoint + n * ((c.b + tw) / 2.0) + m_vDirMember * (c.a / 2.0);
  CreateClip(kFar, centre, m_vDirMember, n, m_vDirPlate * m_dLengthClipWeb, "CLIP_BASE_NEAR", flangeBolts, webBolts);
}

void CQzEttCompClipBase::CreateNearClip(int flangeBolts, int webBolts) {
  const ClipDims c = DimsOf(m_pSecAtWeb);
  const double tw = qz::GetSectionDims(GetBeam()).tw;
  const CVector n = Normal();
  const CVector centre = m_vWorkingPoint - n * ((c.b + tw) / 2.0) + m_vDirMember * (c.a / 2.0);
  // The axes go in as N, D where the far clip passes D, N, while the run stays along +U. The order
  // of the axes, not the run, is what turns the angle for this side.
  CreateClip(kNear, centre, n, m_vDirMember, m_vDirPlate * m_dLengthClipWeb, "CLIP_BASE_NEAR", flangeBolts,
             webBolts);
}

void CQzEttCompClipBase::CreateTopClip(int flangeBolts, int webBolts) {
  const ClipDims c = DimsOf(m_pSecAtFlange);
  const double h = qz::GetSectionDims(GetBeam()).h;
  // Here a stands up against the support, so it is a, not b, that joins the beam depth. With h =
  // 400 mm and a = 150 mm the centre is 275 mm above the working point.
  const CVector centre = m_vWorkingPoint + m_vDirPlate * ((c.a + h) / 2.0) + m_vDirMember * (c.b / 2.0);
  CreateClip(kTop, centre, m_vDirMember, m_vDirPlate, Normal() * m_dLengthClipFlange, "CLIP_BASE_TOP", flangeBolts,
             webBolts);
}

void CQzEttCompClipBase::CreateBottomClip(int flangeBolts, int webBolts) {
  const ClipDims c = DimsOf(m_pSecAtFlange);
  const double h = qz::GetSectionDims(GetBeam()).h;
  const CVector centre = m_vWorkingPoint - m_vDirPlate * ((c.a + h) / 2.0) + m_vDirMember * (c.b / 2.0);
  CreateClip(kBottom, centre, m_vDirMember, m_vDirPlate * -1.0, Normal() * m_dLengthClipFlange, "CLIP_BASE_BOTTOM",
             flangeBolts, webBolts);
}

// run: the clip's whole length along its axis; the member goes from
// centre - run / 2 to centre + run / 2, oriented by the view's user
// coordinate system of the two axes.
void CQzEttCompClipBase::CreateClip(LONG kind, const CVector& centre, const CVector& axis1, const CVector& axis2,
                                    const CVector& run, const char* mark, int flangeBolts, int webBolts) {
  CQzSection* section = ClipSection(kind);
  if (GetEntityOfReference(0) == nullptr || GetBeam() == nullptr || section == nullptr || m_pManage == nullptr) {
    return;
  }
  // The member takes its orientation from the user coordinate system in force when it is made, so
  // this is set just before SetBeam and reset straight after, before the bolts are created.
  m_pManage->SetUCS(centre, axis1, axis2, 0);
  CQzEttElement* clip = SetBeam(section, mark, centre - run / 2.0, centre + run / 2.0, 0, 0, 0);
  m_pManage->ResetUCS(0);
  if (clip != nullptr) {
    clip->CreateSection3D();
    clip->RecreateCallList(-1);
  }
  // The bolts are laid out from the frame and the section, not from the new member, so they do not
  // depend on clip.
  if (flangeBolts != 0) CreateBolt(kind);
  if (webBolts != 0) CreateBoltWeb(kind);
}

// ---------------------------------------------------------------------------
// Bolts

void CQzEttCompClipBase::SetPos3DBolt(LONG kind, CVector& origin, CVectorArray& positions) const {
  positions.RemoveAll();
  const ClipFrame f = FrameOf(*this, ClipSection(kind), GetBeam());
  CVector ax, ay;  // the model directions of x and y
  switch (kind) {
    case kFar:
      // Starts at the clip's upper end on the web face. With lw = 200 mm and tw = 8 mm, the 2D
      // point (0.02, 0.04) lands 24 mm along N and 60 mm along U from the working point.
      origin = f.wp + f.u * (f.lw / 2.0) + f.n * (f.beam.tw / 2.0) + f.d * f.clip.t4;
      ax = f.n, ay = f.u * -1.0;
      break;
    case kNear:
      // Both U and N are reversed against the far side, which is a half turn about D and not a
      // mirror image: an uneven spacing along the clip counts from the bottom here and from the
      // top there.
      origin = f.wp - f.u * (f.lw / 2.0) - f.n * (f.beam.tw / 2.0) + f.d * f.clip.t4;
      ax = f.n * -1.0, ay = f.u;
      break;
    case kTop:
      origin = f.wp - f.n * (f.lf / 2.0) + f.u * (f.beam.h / 2.0 + f.clip.t3) + f.d * f.clip.t4;
      ax = f.u, ay = f.n;
      break;
    case kBottom:
      // x is counted upwards from the leg's lower tip, while the top clip counts it from just
      // above the leg on the flange. Both grow along +U.
      origin = f.wp - f.n * (f.lf / 2.0) - f.u * (f.beam.h / 2.0 + f.clip.a) + f.d * f.clip.t4;
      ax = f.u, ay = f.n;
      break;
    default:
      return;
  }
  PlaceBolts(kind, 1, origin, ax, ay, positions);
}

// The web-leg rows of the web clips start at the far end of the leg on the
// beam web (its first dimension) and step back towards the support.
void CQzEttCompClipBase::SetPos3DBoltWeb(LONG kind, CVector& origin, CVectorArray& positions) const {
  positions.RemoveAll();
  const ClipFrame f = FrameOf(*this, ClipSection(kind), GetBeam());
  CVector ay;
  switch (kind) {
    case kFar:
      origin = f.wp + f.u * (f.lw / 2.0) + f.d * f.clip.a + f.n * (f.beam.tw / 2.0 + f.clip.t3);
      ay = f.u * -1.0;
      break;
    case kNear:
      origin = f.wp - f.u * (f.lw / 2.0) + f.d * f.clip.a - f.n * (f.beam.tw / 2.0 + f.clip.t3);
      ay = f.u;
      break;
    case kTop:
      // On the flange clips the leg along the beam is b, so the rows step back from b and not from
      // a as on the web clips.
      origin = f.wp - f.n * (f.lf / 2.0) + f.u * (f.beam.h / 2.0 + f.clip.t3) + f.d * f.clip.b;
      ay = f.n;
      break;
    case kBottom:
      origin = f.wp - f.n * (f.lf / 2.0) - f.u * (f.beam.h / 2.0 + f.clip.t3) + f.d * f.clip.b;
      ay = f.n;
      break;
    default:
      return;
  }
  PlaceBolts(kind, 0, origin, f.d * -1.0, ay, positions);
}

// Does not clear the list; both callers empty it first. An empty 2D grid therefore yields an empty
// list.
void CQzEttCompClipBase::PlaceBolts(LONG kind, int flangeLeg, const CVector& origin, const CVector& ax,
                                    const CVector& ay, CVectorArray& positions) const {
  CDPointArray points;
  GetBoltsPosition2D(points, kind, flangeLeg);
  for (INT_PTR i = 0; i < points.GetSize(); ++i) {
    positions.Add(origin + ax * points.GetAt(i).x + ay * points.GetAt(i).y);
  }
}

void CQzEttCompClipBase::CreateBolt(LONG kind) {
  CQzEntityObj* support = GetEntityOfReference(0);
  CQzEttElement* beam = GetBeam();
  if (support == nullptr || beam == nullptr) return;
  CVector origin;
  CVectorArray positions;
  SetPos3DBolt(kind, origin, positions);
  const double t3 = DimsOf(ClipSection(kind)).t3;
  double grip = 0;
  double length = 0;
  if (CQzEttElement* member = qz::AsMember(support)) {
    const qz::SectionDims s = qz::GetSectionDims(member);
    // The bolt passes through the support's flange or web and one angle leg. A 15 mm flange with a
    // 9 mm leg gives a grip of 24 mm and a length of 44 mm.
    grip = t3 + (WebAlongBeam(*member, *beam) ? s.tf : s.tw);
    length = grip + kBoltExtra;
  } else if (auto* plate = dynamic_cast<CQzEttPlate*>(support)) {
    grip = plate->m_dThickness + t3;
    length = grip + kBoltExtra;
  }
  CQzEttBolts* bolts = qz::NewBolts(positions, m_vDirMember, m_dDiaBolt, length, grip, 0);
  qz::AttachPart(*this, bolts, "CLIP_BASE_FLANGE_BOLT");
}

void CQzEttCompClipBase::CreateBoltWeb(LONG kind) {
  CQzEttElement* beam = GetBeam();
  if (GetEntityOfReference(0) == nullptr || beam == nullptr) return;
  CVector origin;
  CVectorArray positions;
  SetPos3DBoltWeb(kind, origin, positions);
  const qz::SectionDims b = qz::GetSectionDims(beam);
  const double t3 = DimsOf(ClipSection(kind)).t3;
  const CVector n = Normal();
  CVector axis;
  double grip = b.tw + t3;
  switch (kind) {
    case kFar:
      axis = n;
      // The far group clamps both angles when the near one is present: an 8 mm web and 9 mm legs
      // give 26 mm instead of 17. This must match the condition under which ComposeComponent drops
      // the near group.
      if (m_bIsNearMid != 0) grip = b.tw + 2.0 * t3;
      break;
    case kNear:
      axis = n * -1.0;
      break;
    case kTop:
      axis = m_vDirPlate;
      grip = b.tf + t3;
      break;
    default:
      axis = m_vDirPlate * -1.0;
      grip = b.tf + t3;
      break;
  }
  // Uses the web-leg diameter for all four kinds; the bolts into the support take m_dDiaBolt in
  // CreateBolt.
  CQzEttBolts* bolts = qz::NewBolts(positions, axis, m_dBoltDiaAtWeb, grip + kBoltExtra, grip, 0);
  qz::AttachPart(*this, bolts, "CLIP_BASE_WEB_BOLT");
}
