/*
 * Sizes a round column's base plate from a schedule and composes it under the column's lower end.
 * The defaults turn schedule texts into metres and then into bolt points on a circle, which are
 * stored as points and not recomputed by a composition. ComposeComponent cuts the column first and
 * reads the working point from the cut end afterwards, so the plate fills the length removed. The
 * plate, anchors and stiffeners follow, since they are placed from that point and its axes.
 */
#include "components/base/QzEttCompTubularBasePlate.h"

#include <cmath>

#include "components/base/BaseConnectionSteps.h"
#include "components/connection/ConnectionSteps.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzCutback.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "geometry/TextFields.h"
#include "platform/afx/Archive.h"

IMPLEMENT_DYNAMIC(CQzEttCompTubularBasePlate, CQzEttCompConnect)

namespace {

constexpr int kTubularSchema = 1;
constexpr int kSpareGrowBy = 16;
constexpr LONG kTubularCategory = 11;

// The point p turned about the global Z axis through the origin.
CVector TurnAboutZ(const CVector& p, double degrees) {
  const double r = degrees * M_PI / 180.0;
  // The turn is passed as its cosine and sine, so 90 degrees is (0, 1), the pair
  // SetWorkingPointAndDirection writes out directly.
  return p.Rotate(CVector(), CVector(0, 0, 1), CDPoint(std::cos(r), std::sin(r)));
}

}  // namespace

namespace qz {

void ParseThicknessByHeight(const CString& text, double& thickness, double& height) {
  // Both results are cleared first, so a text that cannot be split leaves 0 and not the caller's
  // old values. "10X200" gives 0.01 and 0.2.
  thickness = 0;
  height = 0;
  CStringArray fields;
  if (SplitString(fields, text, 'X', CString("//"), FALSE) == FALSE) return;
  if (fields.GetSize() > 0) thickness = qz::Millimetres(fields.GetAt(0));
  if (fields.GetSize() > 1) height = qz::Millimetres(fields.GetAt(1));
}

}  // namespace qz

CQzEttCompTubularBasePlate::CQzEttCompTubularBasePlate() {
  // The list stays empty; only the step in which its storage grows is set.
  m_arrPointSpare.SetSize(0, kSpareGrowBy);
  CQzEttCompTubularBasePlate::Init();
}

CQzEttCompTubularBasePlate::CQzEttCompTubularBasePlate(CQzEttManage* pManage) : CQzEttCompConnect(pManage) {
  m_arrPointSpare.SetSize(0, kSpareGrowBy);
  CQzEttCompTubularBasePlate::Init();
}

CQzEttCompTubularBasePlate::~CQzEttCompTubularBasePlate() { m_arrPointSpare.RemoveAll(); }

// The connection part was reset by the base constructor; Init resets only
// what this class adds to it.
void CQzEttCompTubularBasePlate::Init() {
  m_nTypeConnectDB = DB_TUB_BASEPLATE;
  m_nEttType = ENT_COMPTUBULARBASEPLATE;
  m_dHeightStiff = 0;
  m_dHeightStiffEdge = 0;
  m_dWidthStiffTop = 0;
  m_dThickStiff = 0;
  m_nCountStiff = 0;
  m_dDiaBasePlate = 0;
  m_dThickBasePlate = 0;
  m_bFixType = TRUE;
}

CQzEttCompTubularBasePlate& CQzEttCompTubularBasePlate::operator=(const CQzEttCompTubularBasePlate& src) {
  if (this == &src) return *this;
  CQzEttCompConnect::operator=(src);
  // The points are copied one by one into this object's list, so the two plates do not share them.
  qz::CopyPoints(m_arrPointSpare, src.m_arrPointSpare);
  m_dHeightStiff = src.m_dHeightStiff;
  m_dHeightStiffEdge = src.m_dHeightStiffEdge;
  m_dWidthStiffTop = src.m_dWidthStiffTop;
  m_dThickStiff = src.m_dThickStiff;
  m_nCountStiff = src.m_nCountStiff;
  m_dDiaBasePlate = src.m_dDiaBasePlate;
  m_dThickBasePlate = src.m_dThickBasePlate;
  return *this;
}

void CQzEttCompTubularBasePlate::Serialize(CArchive& ar) {
  CQzEttCompConnect::Serialize(ar);
  if (ar.IsStoring()) {
    ar << kTubularSchema;
    // The point list stands between the schema number and the sizes, and reading has to keep that
    // place: the list is of variable length, so a misplaced read would shift everything behind it.
    qz::WritePoints(ar, m_arrPointSpare);
    ar << m_dHeightStiff << m_dHeightStiffEdge << m_dWidthStiffTop << m_dThickStiff << m_nCountStiff << m_dDiaBasePlate
       << m_dThickBasePlate;
    return;
  }
  int schema = 0;
  ar >> schema;
  qz::ReadPoints(ar, m_arrPointSpare);
  ar >> m_dHeightStiff >> m_dHeightStiffEdge >> m_dWidthStiffTop >> m_dThickStiff >> m_nCountStiff >> m_dDiaBasePlate >>
      m_dThickBasePlate;
}

CQzEntityObj* CQzEttCompTubularBasePlate::Copy(int add) {
  auto* copy = new CQzEttCompTubularBasePlate(m_pManage);
  if (add != 0 && m_pManage != nullptr) m_pManage->AddEtt(copy, 1, 1);
  *copy = *this;
  return copy;
}

CQzEttElement* CQzEttCompTubularBasePlate::GetColumn() const { return qz::AsMember(GetEntityOfReference(0)); }

void CQzEttCompTubularBasePlate::SetMTOInfo() {
  qz::SetTakeOffMark(*this, kTubularCategory, "TBPLT_%d");
  CQzEttElement* column = GetColumn();
  // A missing column clears the text, so no name from an earlier column is left behind.
  m_stMTOInfo.m_sSectionMain = column != nullptr ? column->GetSectionName(0) : CString();
  m_stMTOInfo.m_sSectionConnect = "";
}

// ---------------------------------------------------------------------------
// Defaults

void CQzEttCompTubularBasePlate::SetDataDefault() {
  // Has to run before the bolt layout, which needs the plate diameter and the bolt count set here.
  SetDataDefaultDim();
  SetDataDefaultBoltArrange();
  SetDataDefaultConnection();
}

void CQzEttCompTubularBasePlate::SetDataDefaultDim() {
  CQzEttElement* column = GetColumn();
  const double height = column != nullptr ? column->GetHeightSection() : 0.0;
  // The last argument is the value used when the schedule has none: a column 0.3 high gets a plate
  // of 0.7, and without a column 0.4 remains.
  m_dDiaBasePlate = qz::ScheduleMetres("C", column, DB_TUB_BASEPLATE, height + 0.4);
  m_dThickBasePlate = qz::ScheduleMetres("t", column, DB_TUB_BASEPLATE, 0.006);
  qz::ParseThicknessByHeight(GetConnectionSchedule("txL", column, DB_TUB_BASEPLATE), m_dThickStiff, m_dHeightStiff);
  const CString count = GetConnectionSchedule("QTY", column, DB_TUB_BASEPLATE);
  // An empty text means four. A text that does not start with a number becomes 0, and the bolt
  // layout then places nothing.
  m_nCountStiff = count.IsEmpty() ? 4 : static_cast<int>(std::atol(count.GetString()));
  m_nCountBoltRow = m_nCountStiff;
  m_dDiaBolt = qz::ScheduleMetres("DIA", column, DB_TUB_BASEPLATE, 0.02);
}

void CQzEttCompTubularBasePlate::SetDataDefaultBoltArrange() {
  const LONG n = m_nCountBoltRow;
  // A count read from the schedule: none or an absurd one lays out nothing.
  if (n < 1 || n > kMaxCount) return;
  CQzEttElement* column = GetColumn();
  const CQzSection* section = column != nullptr ? column->GetSection() : nullptr;
  const double dc = section != nullptr ? section->JW1 : 0.0;
  // For a pipe of 0.3, a plate of 0.7 and no clearance this is (0.3 + 0.2) / 2 = 0.25, halfway
  // between the pipe face at 0.15 and the plate edge at 0.35.
  const double radius = (dc + ((m_dDiaBasePlate - dc) / 2.0 - m_dGapEdge)) / 2.0;
  const double pitch = 360.0 / static_cast<double>(n);
  // Half a pitch off the x axis: four bolts have a pitch of 90 degrees and stand at 45, -45, -135
  // and -225.
  const CVector first = TurnAboutZ(CVector(radius, 0, 0), pitch / 2.0);
  m_arrBoltArrangeX.Add(CDPoint(first.x, first.y));
  for (LONG i = 1; i < n; ++i) {
    // Turned from the first point each time and not from the previous one, so rounding does not
    // build up around the circle.
    const CVector p = TurnAboutZ(first, -pitch * static_cast<double>(i));
    m_arrBoltArrangeX.Add(CDPoint(p.x, p.y));
  }
}

void CQzEttCompTubularBasePlate::SetDataDefaultConnection() {
  m_dRadiusScallop = 0.02;
  m_dGapEdge = 0;
  m_dHeightStiffEdge = 0.05;
  m_dWidthStiffTop = 0.02;
  m_dLengthBolt = 0.4;
  m_nCountStiff = 4;
}

// ---------------------------------------------------------------------------
// Composition

void CQzEttCompTubularBasePlate::ComposeComponent() {
  if (m_pManage == nullptr) return;
  m_pManage->SetHistoryStart();
  CQzEttElement* column = GetColumn();
  // The section pointer is tested before its type is read, and a refused column still closes the
  // history group.
  if (column == nullptr || column->GetSection() == nullptr || column->GetSection()->GetSectionType() != SECTION_PP) {
    m_pManage->SetHistoryEnd();
    return;
  }
  const bool lowerStart = qz::StartIsLower(*column) != FALSE;
  // The frame vertex is the lower end taken before this composition's cut, unlike the working
  // point, which is read after it.
  SetVertexAtFrame(lowerStart ? column->GetPosStt(TRUE, FALSE) : column->GetPosEnd(TRUE, FALSE));
  // Must come before the working point, which takes the cut end. With a vertical column's foot at
  // z 0 and a plate of 0.02, the working point is at 0.02 and the plate hangs down to 0.
  CreateCutback();
  SetWorkingPointAndDirection();
  CreatePlate();
  CreateBolt();
  CreateStiffner();
  SetMTOInfo();
  SetPropChild();
  m_pManage->SetHistoryEnd();
}

void CQzEttCompTubularBasePlate::CreateCutback() {
  CQzEttElement* column = GetColumn();
  if (column == nullptr) return;
  CQzCutback cutback;
  cutback.SetLength(m_dThickBasePlate);
  // The cut goes to the same lower end that ComposeComponent chose for the frame vertex, by the
  // same test.
  qz::RecordAndSetCutback(m_pManage, *column, qz::StartIsLower(*column), cutback);
  column->CreateSection3D();
}

void CQzEttCompTubularBasePlate::SetWorkingPointAndDirection() {
  CQzEttElement* column = GetColumn();
  if (column == nullptr) return;
  const CVector start = column->GetPosStt(TRUE, TRUE);
  const CVector end = column->GetPosEnd(TRUE, TRUE);
  // The lower end is chosen again by height, here on the cut positions; at equal heights the start
  // is taken.
  SetWorkingPoint(start.z > end.z ? end : start);
  const CVectorArray outline = column->GetSectionVertexArr(TRUE);
  const INT_PTR k = outline.GetSize();
  // The last point and the one half the list earlier face each other on a closed round outline:
  // with 33 points these are 32 and 16. An empty outline keeps the previous axis.
  if (k > 0) m_vDirMember = (outline.GetAt(k - 1) - outline.GetAt((k - 1) / 2)).Unit();
  // A quarter turn about the global Z axis, so x (1, 0, 0) gives y (0, 1, 0).
  m_vDirPlate = m_vDirMember.Rotate(CVector(), CVector(0, 0, 1), CDPoint(0, 1));
}
