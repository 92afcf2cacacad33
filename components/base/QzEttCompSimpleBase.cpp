/*
 * Seats a post on a main part: the main part gives a mounting plane, the post gives a line, and
 * their crossing decides which end connects, where the plate sits and how much of the post is cut.
 * SetDataDefault fixes the connected end, the sizes and the bolt runs, which later compositions
 * read. ComposeComponent then derives the working point and the two plate axes before the plate
 * and bolts are built from them. Each step reads the plane and the line afresh from the referenced
 * parts, so a moved part is followed at the next composition.
 */
#include "components/base/QzEttCompSimpleBase.h"

#include <cmath>

#include "components/base/BaseConnectionSteps.h"
#include "components/connection/ConnectionSteps.h"
#include "frame/component/QzOptimizing.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzCutback.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "frame/plate/QzEttPlate.h"
#include "geometry/SpaceLines.h"
#include "platform/afx/Archive.h"

IMPLEMENT_DYNAMIC(CQzEttCompSimpleBase, CQzEttCompConnect)

namespace {

constexpr int kSimpleBaseSchema = 0;
constexpr LONG kSimpleBaseTableCode = 11;
constexpr LONG kSimpleBaseCategory = 9;
constexpr LONG kShapePost = 2;

// The crossing of the line with the plane; the zero vector when there is
// none (zero normal, line parallel to the plane).
CVector Cross(const CVector& planePoint, const CVector& normal, const CVector& linePoint, const CVector& dir) {
  CVector out;
  if (GetCrossLineToPlane(planePoint, normal, linePoint, dir, &out) == FALSE) return CVector();
  return out;
}

}  // namespace

// The qualified call runs this class's Init; during construction an override in a derived class
// would not be reached anyway.
CQzEttCompSimpleBase::CQzEttCompSimpleBase() { CQzEttCompSimpleBase::Init(); }

CQzEttCompSimpleBase::CQzEttCompSimpleBase(CQzEttManage* pManage) : CQzEttCompConnect(pManage) {
  CQzEttCompSimpleBase::Init();
}

// The connection part was reset by the base constructor; Init resets what
// this class gives a meaning to.
void CQzEttCompSimpleBase::Init() {
  m_nTypeConnectDB = kSimpleBaseTableCode;
  m_nEttType = ENT_COMPSIMPLEBASE;
  m_vWorkingPoint = CVector();
  m_vDirMember = CVector(1, 0, 0);
  m_vDirPlate = CVector(0, 1, 0);
  m_dLengthBasePlate = 0;
  m_dWidthBasePlate = 0;
  m_dThickBasePlate = 0;
  m_bAnchor = 0;
  m_dDiaBolt = 0;
  m_dLengthBolt = 0;
  m_nBoltOption = 0;
  m_bFixType = TRUE;
}

CQzEttCompSimpleBase& CQzEttCompSimpleBase::operator=(const CQzEttCompSimpleBase& src) {
  if (this == &src) return *this;
  CQzEttComponent::operator=(src);
  m_vDirPlate = src.m_vDirPlate;
  m_vDirMember = src.m_vDirMember;
  m_dLengthBasePlate = src.m_dLengthBasePlate;
  m_dWidthBasePlate = src.m_dWidthBasePlate;
  m_dThickBasePlate = src.m_dThickBasePlate;
  m_bAnchor = src.m_bAnchor;
  return *this;
}

void CQzEttCompSimpleBase::Serialize(CArchive& ar) {
  CQzEttCompConnect::Serialize(ar);
  if (ar.IsStoring()) {
    // The order of the fields is the record format, and the reading branch below must take them in
    // the same order, or each later value lands in the wrong field.
    ar << kSimpleBaseSchema << m_dLengthBasePlate << m_dWidthBasePlate << m_dThickBasePlate << m_bAnchor;
    return;
  }
  int schema = 0;
  ar >> schema >> m_dLengthBasePlate >> m_dWidthBasePlate >> m_dThickBasePlate >> m_bAnchor;
}

CQzEntityObj* CQzEttCompSimpleBase::Copy(int add) {
  auto* copy = new CQzEttCompSimpleBase();
  // Without this step no model holds the new object, and the caller is left as its owner.
  if (add != 0 && m_pManage != nullptr) m_pManage->AddEtt(copy, 1, 1);
  *copy = *this;
  return copy;
}

void CQzEttCompSimpleBase::SetMTOInfo() {
  qz::SetTakeOffMark(*this, kSimpleBaseCategory, "SBPLT_%d");
}

CQzEttElement* CQzEttCompSimpleBase::GetPost() const { return qz::AsMember(GetEntityOfReference(1)); }

bool CQzEttCompSimpleBase::HasReferences() const { return GetMainPart() != nullptr && GetPost() != nullptr; }

// ---------------------------------------------------------------------------
// Mounting plane and the post's line

BOOL CQzEttCompSimpleBase::IsSubElmNearToMainElmUpper(CQzEttElement* main, CQzEttElement* post) {
  if (main == nullptr || post == nullptr) return FALSE;
  const CVector p = GetPosSectionPoint(post, TRUE, 0, 0, 1);
  const CVector upper = main->GetPointAtvArrSecRange(TRUE, 0);
  const CVector lower = main->GetPointAtvArrSecRange(TRUE, 5);
  // The comparison is strict, so a post equally far from both points counts as being at the lower
  // one. With the post at z 0.3 and the points at 0.2 and -0.2, the distances are 0.1 and 0.5 and
  // the upper one wins.
  return (p - upper).GetLength() < (p - lower).GetLength() ? TRUE : FALSE;
}

void CQzEttCompSimpleBase::GetMountingPlane(CVector& point, CVector& normal) {
  point = CVector();
  normal = CVector();
  CQzEntityObj* main = GetMainPart();
  if (CQzEttElement* member = qz::AsMember(main)) {
    const BOOL up = IsSubElmNearToMainElmUpper(member, GetPost());
    point = member->GetPointAtvArrSecRange(TRUE, up != FALSE ? 0 : 5);
    // The normal has to point to the side where the post stands, because the plate thickness and
    // the cut are both laid off along it; at the lower point the flange normal is therefore
    // reversed.
    normal = up != FALSE ? member->GetDirectionFlangeNormal() : member->GetDirectionFlangeNormal() * -1.0;
  } else if (auto* plate = dynamic_cast<CQzEttPlate*>(main)) {
    const CVectorArray& top = plate->GetVertex(1);
    if (top.GetSize() > 0) point = top.GetAt(0);
    normal = plate->GetNormal() * -1.0;
  }
}

void CQzEttCompSimpleBase::GetPostLine(CVector& a, CVector& b, CVector& dir) {
  CQzEttElement* post = GetPost();
  a = GetPosSectionPoint(post, TRUE, 0, 0, 1);
  b = GetPosSectionPoint(post, FALSE, 0, 0, 1);
  // Runs from the far end to the connected one, so it depends on m_bConnectedAtStt. CreateCutback
  // relies on this sense to tell an overshooting end from a short one.
  dir = m_bConnectedAtStt != FALSE ? (a - b).Unit() : (b - a).Unit();
}

// ---------------------------------------------------------------------------
// Defaults

void CQzEttCompSimpleBase::SetDataDefault() {
  if (!HasReferences()) return;
  CVector planePoint, normal, a, b, dir;
  GetMountingPlane(planePoint, normal);
  GetPostLine(a, b, dir);
  // The connected end is not settled yet, so dir may have either sign here; the crossing of a line
  // with a plane is the same for both.
  const CVector x = Cross(planePoint, normal, a, dir);
  // The end nearer the plane is the connected one, and a tie gives the post's end. This must be
  // known before the release lookup below, which asks about that end only.
  m_bConnectedAtStt = (x - a).GetLength() < (x - b).GetLength() ? TRUE : FALSE;
  const CQzOptimizing* optimizer = m_pManage != nullptr ? m_pManage->m_pOptimizing : nullptr;
  const bool hinge = optimizer != nullptr && optimizer->IsEndReleaseHinge(GetPost(), m_bConnectedAtStt) != FALSE;
  m_bFixType = hinge ? FALSE : TRUE;
  // The sizes come first because the bolt runs are fractions of them.
  SetDataDefaultDim();
  SetDataDefaultBoltArrange();
}

void CQzEttCompSimpleBase::SetDataDefaultDim() {
  m_dLengthBasePlate = 0.15;
  m_dWidthBasePlate = 0.08;
  m_dThickBasePlate = 0.005;
  m_dDiaBolt = 0.01;
  m_dLengthBolt = 0.4;
  m_bAnchor = 0;
}

void CQzEttCompSimpleBase::SetDataDefaultBoltArrange() {
  m_arrBoltArrangeX.RemoveAll();
  m_arrBoltArrangeY.RemoveAll();
  const double l = m_dLengthBasePlate;
  const double w = m_dWidthBasePlate;
  m_arrBoltArrangeX.Add(CDPoint(1, 0.2 * l));
  m_arrBoltArrangeX.Add(CDPoint(1, 0.6 * l));
  m_arrBoltArrangeY.Add(CDPoint(1, 0.2 * w));
  m_arrBoltArrangeY.Add(CDPoint(1, 0.6 * w));
  m_nBoltOption = 0;
}

// ---------------------------------------------------------------------------
// Composition

void CQzEttCompSimpleBase::ComposeComponent() {
  if (m_pManage == nullptr) return;
  m_pManage->SetHistoryStart();
  if (!HasReferences()) {
    // The group opened above must be closed on this path too.
    m_pManage->SetHistoryEnd();
    return;
  }
  // Comes before the plate and bolts, which are placed by the working point and the axes it sets.
  SetWorkingPointAndDirection();
  CreateCutback();
  CreatePlate();
  CreateBolt();
  SetMTOInfo();
  SetPropChild();
  m_pManage->SetHistoryEnd();
}

void CQzEttCompSimpleBase::SetWorkingPointAndDirection() {
  if (!HasReferences()) return;
  CQzEttElement* post = GetPost();
  CVector planePoint, normal, a, b, dir;
  GetMountingPlane(planePoint, normal);
  GetPostLine(a, b, dir);
  SetWorkingPoint(Cross(planePoint, normal, a, dir));
  const CVectorArray outline = post->GetSectionVertexArr(TRUE);
  CVectorArray q;
  // Each outline point slides along the post onto the plane, so an inclined post gets the axis of
  // its footprint there and not that of its square section.
  for (INT_PTR i = 0; i < outline.GetSize(); ++i) q.Add(Cross(planePoint, normal, outline.GetAt(i), dir));
  auto along = [&q](INT_PTR from, INT_PTR to, CVector& axis) {
    // An outline too short for the chosen edge leaves the axis as it was, and so does a section
    // type not listed below.
    if (q.GetSize() > from && q.GetSize() > to) axis = (q.GetAt(to) - q.GetAt(from)).Unit();
  };
  const CQzSection* section = post->GetSection();
  switch (section != nullptr ? section->GetSectionType() : SECTION_NONE) {
    case SECTION_HB:
      along(3, 4, m_vDirMember);
      break;
    case SECTION_L1:
      along(4, 5, m_vDirMember);
      break;
    case SECTION_C1:
    case SECTION_CT:
      along(0, 1, m_vDirMember);
      break;
    default:
      break;
  }
  // With a unit x lying in the plane, x × (N × x) gives N back, so PlateNormal agrees with the
  // mounting normal and the plate grows towards the post.
  m_vDirPlate = normal.Cross(m_vDirMember);
}

void CQzEttCompSimpleBase::CreateCutback() {
  if (!HasReferences()) return;
  CQzEttElement* post = GetPost();
  CVector planePoint, normal, a, b, dir;
  GetMountingPlane(planePoint, normal);
  // These end points ignore any cutback already on the post, so composing again measures from the
  // same place and the cuts do not add up.
  GetPostLine(a, b, dir);
  const CVector x = Cross(planePoint, normal, a, dir);
  const BOOL atStart = m_bConnectedAtStt;
  const CVector e = atStart != FALSE ? a : b;

  // The signed overshoot of the connected end beyond the plane, measured
  // along dir's strongest axis.
  const double ax = std::fabs(dir.x);
  const double ay = std::fabs(dir.y);
  const double az = std::fabs(dir.z);
  const double largest = std::fmax(ax, std::fmax(ay, az));
  // Before and beyond are told apart on the axis where the post runs most; on a weak axis the two
  // coordinates could be almost equal and the sign would hang on rounding.
  const int k = ax == largest ? 0 : (ay >= az ? 1 : 2);
  const double dk = k == 0 ? dir.x : (k == 1 ? dir.y : dir.z);
  const double xk = k == 0 ? x.x : (k == 1 ? x.y : x.z);
  const double ek = k == 0 ? e.x : (k == 1 ? e.y : e.z);
  const double distance = (e - x).GetLength();
  // Positive when the end has passed the plane, negative when it stops short. For a post running
  // down, dir.z is -1: with the plane at z 0 and the end at -0.1 this becomes 0.1, with the end at
  // 0.1 it becomes -0.1.
  double overshoot = 0;
  if (dk > 0) {
    overshoot = xk < ek ? distance : -distance;
  } else if (dk < 0) {
    overshoot = xk > ek ? distance : -distance;
  }

  const CVector top = Cross(planePoint + normal * m_dThickBasePlate, normal, a, dir);
  // The plate thickness measured along the post, which is more than m_dThickBasePlate when the
  // post is inclined.
  const double y = (x - top).GetLength();
  CQzEttElement* mainMember = qz::AsMember(GetMainPart());
  // For a main member of this shape, half its section height takes the place of the measured
  // overshoot. Otherwise, with y 0.005, an overshoot of 0.1 cuts 0.105, while an end 0.1 short
  // gives -0.095 and the post grows.
  const double length = mainMember != nullptr && mainMember->GetShapeType() == kShapePost
                            ? mainMember->GetHeightSection() / 2.0 + y
                            : y + overshoot;
  CQzCutback cutback;
  cutback.SetLength(length);
  cutback.SetCutOv(normal * -1.0);
  qz::RecordAndSetCutback(m_pManage, *post, atStart, cutback);
  // Follows the cutback, since the solid is to be rebuilt with the new cut.
  post->CreateSection3D();
  post->RecreateCallList(-1);
}
