/*
 * Keeps a base plate's data and runs its composition: member state, assignment, a versioned
 * record, schedule defaults and the steps that fit the plate to its column. SetDataDefault reads
 * the sizes first and works out the bolt runs from them. ComposeComponent then cuts the column
 * back, takes the working point and the plate axes from the shortened column, and calls the
 * builders, which place the children relative to that point. The steps share their results through
 * members, so their order matters, and they look the column up anew through GetColumn, which may
 * give null.
 */
#include "components/base/QzEttCompBasePlate.h"

#include "components/base/BaseConnectionSteps.h"
#include "components/connection/ConnectionSteps.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzCutback.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "platform/afx/Archive.h"

IMPLEMENT_DYNAMIC(CQzEttCompBasePlate, CQzEttCompConnect)

namespace {

// Written ahead of this class's fields. A new stored field needs a higher number here, a place at
// the end of the writing branch of Serialize and a gate of its own in the reading branch.
constexpr int kBasePlateSchema = 4;
constexpr int kOffsetGrowBy = 16;

}  // namespace

CQzEttCompBasePlate::CQzEttCompBasePlate() {
  m_arrOffsetStiffFlange.SetSize(0, kOffsetGrowBy);
  // The base constructor cannot reach this override, because the derived part does not exist yet
  // while it runs; hence the call here.
  CQzEttCompBasePlate::Init();
}

CQzEttCompBasePlate::CQzEttCompBasePlate(CQzEttManage* pManage) : CQzEttCompConnect(pManage) {
  m_arrOffsetStiffFlange.SetSize(0, kOffsetGrowBy);
  CQzEttCompBasePlate::Init();
}

CQzEttCompBasePlate::~CQzEttCompBasePlate() { m_arrOffsetStiffFlange.RemoveAll(); }

// The connection part was reset by the base constructor; Init resets only
// what this class adds to it.
void CQzEttCompBasePlate::Init() {
  m_nEttType = ENT_COMPBASEPLATE;
  m_nTypeConnectDB = DB_BASEPLATE;
  m_bFixType = TRUE;
  m_dGapStiffFlangeSide = 0;
  m_dWidthStiffFlangeTop = 0;
  m_dHeightStiffFlangeEdge = 0;
  m_dHeightStiffFlange = 0;
  m_dThickStiffFlange = 0;
  m_dWidthStiffFlangeSideTop = 0;
  m_dHeightStiffFlangeSideEdge = 0;
  m_dHeightStiffFlangeSide = 0;
  m_dThickStiffFlangeSide = 0;
  m_dThickHStiff = 0;
  m_dLevelHStiff = 0;
  m_dLengthBasePlate = 0;
  m_dWidthBasePlate = 0;
  m_dThickBasePlate = 0;
  m_bStiffFlange = FALSE;
  m_bStiffFlangeSide = FALSE;
  m_bHStiff = FALSE;
  m_dPitchBolt6 = 0;
  m_dGaugeBoltRow = 0;
  m_dEdgeDistBolt = 0;
  m_dPitchBolt4 = 0;
}

// Copy relies on this assignment: a field left out here would stay at its Init value in the copy.
CQzEttCompBasePlate& CQzEttCompBasePlate::operator=(const CQzEttCompBasePlate& src) {
  if (this == &src) return *this;
  CQzEttCompConnect::operator=(src);
  qz::CopyPoints(m_arrOffsetStiffFlange, src.m_arrOffsetStiffFlange);
  m_dGapStiffFlangeSide = src.m_dGapStiffFlangeSide;
  m_dWidthStiffFlangeTop = src.m_dWidthStiffFlangeTop;
  m_dHeightStiffFlangeEdge = src.m_dHeightStiffFlangeEdge;
  m_dHeightStiffFlange = src.m_dHeightStiffFlange;
  m_dThickStiffFlange = src.m_dThickStiffFlange;
  m_dWidthStiffFlangeSideTop = src.m_dWidthStiffFlangeSideTop;
  m_dHeightStiffFlangeSideEdge = src.m_dHeightStiffFlangeSideEdge;
  m_dHeightStiffFlangeSide = src.m_dHeightStiffFlangeSide;
  m_dThickStiffFlangeSide = src.m_dThickStiffFlangeSide;
  m_dThickHStiff = src.m_dThickHStiff;
  m_dLevelHStiff = src.m_dLevelHStiff;
  m_dLengthBasePlate = src.m_dLengthBasePlate;
  m_dWidthBasePlate = src.m_dWidthBasePlate;
  m_dThickBasePlate = src.m_dThickBasePlate;
  m_bStiffFlange = src.m_bStiffFlange;
  m_bStiffFlangeSide = src.m_bStiffFlangeSide;
  m_bHStiff = src.m_bHStiff;
  m_dPitchBolt6 = src.m_dPitchBolt6;
  m_dGaugeBoltRow = src.m_dGaugeBoltRow;
  m_dEdgeDistBolt = src.m_dEdgeDistBolt;
  m_dPitchBolt4 = src.m_dPitchBolt4;
  return *this;
}

// Both branches must keep the same field order, since the values are stored without names to find
// them by. The base record comes first, then the schema number that decides the gates on reading.
void CQzEttCompBasePlate::Serialize(CArchive& ar) {
  CQzEttCompConnect::Serialize(ar);
  if (ar.IsStoring()) {
    ar << kBasePlateSchema;
    qz::WritePoints(ar, m_arrOffsetStiffFlange);
    ar << m_dHeightStiffFlange << m_dHeightStiffFlangeEdge << m_dWidthStiffFlangeTop << m_dThickStiffFlange
       << m_dLevelHStiff << m_dThickHStiff << m_dLengthBasePlate << m_dWidthBasePlate << m_dThickBasePlate;
    ar << m_bStiffFlange << m_bStiffFlangeSide << m_bHStiff;
    ar << m_dThickStiffFlangeSide << m_dHeightStiffFlangeSide << m_dHeightStiffFlangeSideEdge
       << m_dGapStiffFlangeSide << m_dWidthStiffFlangeSideTop;
    return;
  }
  int schema = 0;
  ar >> schema;
  // Cleared for schema 0 too, whose records hold no offset list, so that no runs survive from
  // before the load.
  m_arrOffsetStiffFlange.RemoveAll();
  if (schema > 0) qz::ReadPoints(ar, m_arrOffsetStiffFlange);
  // Records below schema 4 carry four more doubles at this place; they are read and dropped to
  // bring the stream to the stiffener sizes.
  double dropped = 0;
  if (schema < 4) {
    for (int i = 0; i < 4; ++i) ar >> dropped;
  }
  ar >> m_dHeightStiffFlange >> m_dHeightStiffFlangeEdge >> m_dWidthStiffFlangeTop >> m_dThickStiffFlange >>
      m_dLevelHStiff >> m_dThickHStiff >> m_dLengthBasePlate >> m_dWidthBasePlate >> m_dThickBasePlate;
  int flag = 0;
  ar >> flag;
  m_bStiffFlange = flag != 0 ? TRUE : FALSE;
  ar >> flag;
  m_bStiffFlangeSide = flag != 0 ? TRUE : FALSE;
  ar >> flag;
  m_bHStiff = flag != 0 ? TRUE : FALSE;
  // Records below schema 4 also hold two integers after the three flags, read past so that the
  // values behind them line up.
  if (schema < 4) ar >> flag >> flag;
  // What an older record lacks keeps the value Init gives it.
  m_dThickStiffFlangeSide = 0;
  m_dHeightStiffFlangeSide = 0;
  m_dHeightStiffFlangeSideEdge = 0;
  m_dGapStiffFlangeSide = 0;
  m_dWidthStiffFlangeSideTop = 0;
  // The gates follow the order of the writing branch. A schema 3 record, for example, gives the
  // thickness and both heights and leaves the gap and the top width at 0; a schema 1 record gives
  // none of the five.
  if (schema > 1) ar >> m_dThickStiffFlangeSide;
  if (schema > 2) ar >> m_dHeightStiffFlangeSide >> m_dHeightStiffFlangeSideEdge;
  if (schema > 3) ar >> m_dGapStiffFlangeSide >> m_dWidthStiffFlangeSideTop;
}

// With add 0, or without a manager, the copy is not added to the model here and is simply handed
// to the caller.
CQzEntityObj* CQzEttCompBasePlate::Copy(int add) {
  auto* copy = new CQzEttCompBasePlate(m_pManage);
  if (add != 0 && m_pManage != nullptr) m_pManage->AddEtt(copy, 1, 1);
  *copy = *this;
  return copy;
}

CQzEttElement* CQzEttCompBasePlate::GetColumn() const { return qz::AsMember(GetEntityOfReference(0)); }

void CQzEttCompBasePlate::SetMTOInfo() {
  qz::SetTakeOffMark(*this, 0, "BPLT_%d");
  CQzEttElement* column = GetColumn();
  m_stMTOInfo.m_sSectionMain = column != nullptr ? column->GetSectionName(0) : CString();
  m_stMTOInfo.m_sSectionConnect = "";
}

// ---------------------------------------------------------------------------
// Defaults

void CQzEttCompBasePlate::SetDataDefault() {
  // The sizes must come first: the bolt arrangement reads the plate length and width, the bolt
  // count and the pitches that this step sets.
  SetDataDefaultDim();
  SetDataDefaultBoltArrange();
  SetDataDefaultConnection();
}

void CQzEttCompBasePlate::SetDataDefaultDim() {
  CQzEttElement* column = GetColumn();
  // Without a column the height counts as 0, so the fallback plate is 0.4 by 0.5. With a height of
  // 0.3 it is 0.7 by 0.8.
  const double height = column != nullptr ? column->GetHeightSection() : 0.0;
  // In the table's order; an empty text takes the default.
  struct Column {
    const char* name;
    double* field;
    double fallback;
  };
  const Column columns[] = {
      {"C", &m_dLengthBasePlate, height + 0.4}, {"D", &m_dWidthBasePlate, height + 0.5},
      {"E", &m_dPitchBolt4, 0.0},               {"F", &m_dPitchBolt6, 0.0},
      {"G", &m_dGaugeBoltRow, 0.0},             {"J", &m_dEdgeDistBolt, 0.0},
      {"t3", &m_dThickBasePlate, 0.006},        {"DIA", &m_dDiaBolt, 0.02},
  };
  for (const Column& c : columns) *c.field = qz::ScheduleMetres(c.name, column, DB_BASEPLATE, c.fallback);
  const CString count = GetConnectionSchedule("QTY", column, DB_BASEPLATE);
  // An empty text means 2 bolts. Text that does not start with a number becomes 0 through atol,
  // and the bolt arrangement then adds no x run.
  m_nCountBoltRow = count.IsEmpty() ? 2 : static_cast<LONG>(std::atol(count.GetString()));
}

// Each run is (count, spacing), and the first one is the distance from the plate edge to the first
// bolt line. The old runs are removed first, so repeated calls do not pile up.
void CQzEttCompBasePlate::SetDataDefaultBoltArrange() {
  m_arrBoltArrangeX.RemoveAll();
  m_arrBoltArrangeY.RemoveAll();
  const double c = m_dLengthBasePlate;
  CQzEttElement* column = GetColumn();
  const CQzSection* section = column != nullptr ? column->GetSection() : nullptr;
  // An angle column takes its single centre anchor whatever m_nCountBoltRow says; the count itself
  // is left as it was.
  if (section != nullptr && section->GetSectionType() == SECTION_L1) {
    m_arrBoltArrangeX.Add(CDPoint(1, c / 2.0));
    m_arrBoltArrangeY.Add(CDPoint(1, m_dWidthBasePlate / 2.0));
  } else {
    switch (m_nCountBoltRow) {
      case 2:
        m_arrBoltArrangeX.Add(CDPoint(1, c / 2.0));
        break;
      case 4:
        // Half the remaining length goes before the first column, which centres the pair. With c =
        // 0.7 and a pitch of 0.3 the runs 0.2 and 0.3 put the columns at 0.2 and 0.5.
        m_arrBoltArrangeX.Add(CDPoint(1, (c - m_dPitchBolt4) / 2.0));
        m_arrBoltArrangeX.Add(CDPoint(1, m_dPitchBolt4));
        break;
      case 6:
        // m_dPitchBolt6 spans the outer columns, with the third midway. With c = 0.7 and a pitch
        // of 0.4 the columns fall at 0.15, 0.35 and 0.55.
        m_arrBoltArrangeX.Add(CDPoint(1, (c - m_dPitchBolt6) / 2.0));
        m_arrBoltArrangeX.Add(CDPoint(2, m_dPitchBolt6 / 2.0));
        break;
      // Other counts get no x run, only the two y rows below.
      default:
        break;
    }
    // The first row lies m_dEdgeDistBolt from the edge and the second m_dGaugeBoltRow further on.
    // The rows are centred only if twice the edge distance plus the gauge equals the plate width.
    m_arrBoltArrangeY.Add(CDPoint(1, m_dEdgeDistBolt));
    m_arrBoltArrangeY.Add(CDPoint(1, m_dGaugeBoltRow));
  }
  m_nBoltOption = 0;
}

void CQzEttCompBasePlate::SetDataDefaultConnection() {
  m_dRadiusScallop = 0.02;
  m_dGapEdge = 0.02;
  m_dLengthBolt = 0.4;
  m_dWidthStiffFlangeTop = 0;
  m_dHeightStiffFlangeEdge = 0;
  m_dHeightStiffFlange = 0;
  m_dThickStiffFlange = 0;
  m_dWidthStiffFlangeSideTop = 0;
  m_dHeightStiffFlangeSideEdge = 0;
  m_dHeightStiffFlangeSide = 0;
  m_dThickStiffFlangeSide = 0;
  m_dThickHStiff = 0;
  m_dLevelHStiff = 0;
}

// ---------------------------------------------------------------------------
// Composition

void CQzEttCompBasePlate::ComposeComponent() {
  if (m_pManage == nullptr) return;
  // Every way out after this call must pass SetHistoryEnd, or the group would stay open; the early
  // return below closes it for that reason.
  m_pManage->SetHistoryStart();
  CQzEttElement* column = GetColumn();
  if (column == nullptr || column->GetSection() == nullptr) {
    m_pManage->SetHistoryEnd();
    return;
  }
  const bool lowerStart = qz::StartIsLower(*column) != FALSE;
  SetVertexAtFrame(lowerStart ? column->GetPosStt(TRUE, FALSE) : column->GetPosEnd(TRUE, FALSE));
  // The cutback has to precede the working point, which is taken at the cut end, and both must
  // precede the builders, which place their parts from that point and the plate axes.
  CreateCutback();
  SetWorkingPointAndDirection();
  CreatePlate();
  CreateBolt();
  // The stiffener builders rely on the flanges and web of an H section, so their flags have no
  // effect on other column shapes.
  if (column->GetSection()->GetSectionType() == SECTION_HB) {
    if (m_bStiffFlange) CreateStiffnerAtFlange();
    if (m_bStiffFlangeSide) CreateStiffnerAtFlangeSide();
    if (m_bHStiff) CreatePieceObjHStiffner();
  }
  SetMTOInfo();
  SetPropChild();
  m_pManage->SetHistoryEnd();
}

void CQzEttCompBasePlate::CreateCutback() {
  CQzEttElement* column = GetColumn();
  if (column == nullptr) return;
  CQzCutback cutback;
  // Shortening the column by the plate thickness makes room for the plate beneath it: a plate of
  // 0.006 takes up the last 0.006 of an upright column.
  cutback.SetLength(m_dThickBasePlate);
  qz::RecordAndSetCutback(m_pManage, *column, qz::StartIsLower(*column), cutback);
  column->CreateSection3D();
  column->RecreateCallList(-1);
}

void CQzEttCompBasePlate::SetWorkingPointAndDirection() {
  CQzEttElement* column = GetColumn();
  if (column == nullptr) return;
  const CVector start = column->GetPosStt(TRUE, TRUE);
  const CVector end = column->GetPosEnd(TRUE, TRUE);
  SetWorkingPoint(start.z > end.z ? end : start);
  const CQzSection* section = column->GetSection();
  const int type = section != nullptr ? section->GetSectionType() : SECTION_NONE;
  const CVectorArray outline = column->GetSectionVertexArr(TRUE);
  // Gives the unit direction between two outline vertices, or a zero vector when the outline has
  // too few points; the zero case is caught by the IsZero test below.
  auto along = [&outline](INT_PTR from, INT_PTR to) {
    return outline.GetSize() > from && outline.GetSize() > to ? (outline.GetAt(to) - outline.GetAt(from)).Unit()
                                                               : CVector();
  };
  bool axesFromSection = true;
  switch (type) {
    case SECTION_HB:
      m_vDirMember = along(10, 9);
      break;
    case SECTION_L1:
      m_vDirMember = along(0, 5);
      break;
    case SECTION_C1:
      m_vDirMember = along(0, 1);
      break;
    default:
      axesFromSection = false;
      break;
  }
  // A plate without axes would collapse when it is placed: a new base plate
  // on a column of another shape takes the global X axis.
  if (m_vDirMember.IsZero()) {
    m_vDirMember = CVector(1, 0, 0);
  } else if (!axesFromSection) {
    // A column of another shape keeps the axes it already has, so composing again does not turn
    // the plate back to global X.
    return;
  }
  // The pair is (cosine, sine), so (0, 1) is a quarter turn about global Z: a member direction of
  // (1, 0, 0) gives a plate direction of (0, 1, 0).
  m_vDirPlate = m_vDirMember.Rotate(CVector(), CVector(0, 0, 1), CDPoint(0, 1));
}
