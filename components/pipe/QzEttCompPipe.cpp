/*
 * Holds a pipe run between an up end and a down end, each with a manhole record, a section and an
 * end record that the run allocates and frees itself. ComposeComponent clears the children, then
 * CreatePipe branches on the section kind of the down end and labels circular runs. Stored
 * positions stay unscaled, and the getters apply the model's unit factor whenever they are asked.
 * Serialize fixes the archive layout, in which the schema and the end types come before the fields
 * that depend on them.
 */
#include "components/pipe/QzEttCompPipe.h"

#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <TopoDS_Wire.hxx>
#include <gp_Pnt.hxx>

#include "components/pipe/FlatLabel.h"
#include "components/pipe/QzEttCompManhole.h"
#include "frame/auxiliary/QzEttText.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzSectionPipe.h"
#include "platform/afx/Archive.h"
#include "platform/afx/ArchiveExchange.h"

IMPLEMENT_DYNAMIC(CQzEttCompPipe, CQzEttComponent)

namespace {

constexpr int kPipeSchema = 2;

// The eight values of an end's manhole record that the pipe stores.
void SerializeManholeBlock(CArchive& ar, CQzEttCompManhole& m) {
  // Plain values are exchanged instead of calling the record's own Serialize. That would also
  // write the record's run list, and each run there would write its manhole records in turn, which
  // could lead back to this run.
  qz::Exchange(ar, m.m_dProjBottom, m.m_dThick, m.m_dThickPartition, m.m_vPos, m.m_dWidth, m.m_dWidthRoom1,
               m.m_dLength, m.m_dAngle);
}

}  // namespace

CQzEttCompPipe::CQzEttCompPipe() { CQzEttCompPipe::Init(); }

CQzEttCompPipe::CQzEttCompPipe(CQzEttManage* pManage) : CQzEttComponent(pManage) {
  CQzEttCompPipe::Init();
  m_pManage = pManage;
}

// The run is the sole owner of these six records. Deleting a manhole record frees only runs that
// record made by reading, not the other runs it lists.
CQzEttCompPipe::~CQzEttCompPipe() {
  delete m_pManholeUp;
  delete m_pManholeDown;
  delete m_pSectionUp;
  delete m_pSectionDown;
  delete m_pEndUp;
  delete m_pEndDown;
}

void CQzEttCompPipe::Init() {
  m_nEttType = ENT_COMPPIPE;
  // A second Init resets the records in place: the pipe keeps one set.
  if (m_pManholeUp == nullptr) {
    // All six records are created together, so the test on m_pManholeUp stands for the whole set.
    // The manhole constructor makes no runs, so this nesting ends here.
    m_pManholeUp = new CQzEttCompManhole();
    m_pManholeDown = new CQzEttCompManhole();
    m_pSectionUp = new CQzSectionPipe();
    m_pSectionDown = new CQzSectionPipe();
    m_pEndUp = new CQzSectionPipeEnd();
    m_pEndDown = new CQzSectionPipeEnd();
  } else {
    m_pManholeUp->Init();
    m_pManholeDown->Init();
    *m_pSectionUp = CQzSectionPipe();
    *m_pSectionDown = CQzSectionPipe();
    *m_pEndUp = CQzSectionPipeEnd();
    *m_pEndDown = CQzSectionPipeEnd();
  }
  m_bDoubleCir = m_bDitchTrap = m_bGrating = m_bNoLink = m_bConnection = m_bArc = 0;
  m_strSize.Empty();
  m_strKind.Empty();
  m_strNodeUp.Empty();
  m_strNodeDown.Empty();
  m_strText.Empty();
  m_nTypeUp = m_nTypeDown = 0;
  m_nSupportType = 1;
  // Both defaults are taken from the records, so these lines have to follow the block that creates
  // or resets them. A record value of 150 gives 0.15.
  m_dGapDouble = m_pEndUp->m_dValue[5] * 0.001;
  m_dPartition = m_pSectionUp->m_dValue[3] * 0.001;
  m_dHeightUp = m_dWidthUp = m_dThickUp = m_dHeightDown = m_dWidthDown = m_dThickDown = 0;
  m_dElevUp = m_dElevDown = m_dMiterUp = m_dMiterDown = m_dThickPipe = 0;
  m_dOffsetUp = m_dOffsetDown = 0;
  m_dExtraUp = m_dExtraDown = m_dExtra2Up = m_dExtra2Down = m_dExtra3 = 0;
  m_dConnThick = m_dConnPitch = m_dConnLength = 0;
  m_dHeightText = 0;
  m_hNodeUp = m_hNodeDown = 0;
  m_vPosUp = m_vPosDown = m_vColorText = CVector();
  m_vNormalArc = CVector(0, 0, 1);
}

// The six records are assigned through their pointers, so each run keeps the set it allocated.
// Copying the pointers would make two destructors free the same records.
CQzEttCompPipe& CQzEttCompPipe::operator=(const CQzEttCompPipe& src) {
  if (this == &src) return *this;
  CQzEttComponent::operator=(src);
  *m_pManholeUp = *src.m_pManholeUp;
  *m_pManholeDown = *src.m_pManholeDown;
  *m_pSectionUp = *src.m_pSectionUp;
  *m_pSectionDown = *src.m_pSectionDown;
  *m_pEndUp = *src.m_pEndUp;
  *m_pEndDown = *src.m_pEndDown;
  m_bDoubleCir = src.m_bDoubleCir;
  m_bDitchTrap = src.m_bDitchTrap;
  m_bGrating = src.m_bGrating;
  m_bNoLink = src.m_bNoLink;
  m_bConnection = src.m_bConnection;
  m_strSize = src.m_strSize;
  m_strKind = src.m_strKind;
  m_strNodeUp = src.m_strNodeUp;
  m_strNodeDown = src.m_strNodeDown;
  m_nTypeUp = src.m_nTypeUp;
  m_nTypeDown = src.m_nTypeDown;
  m_nSupportType = src.m_nSupportType;
  m_dGapDouble = src.m_dGapDouble;
  m_dElevUp = src.m_dElevUp;
  m_dElevDown = src.m_dElevDown;
  m_dThickPipe = src.m_dThickPipe;
  m_dHeightUp = src.m_dHeightUp;
  m_dWidthUp = src.m_dWidthUp;
  m_dThickUp = src.m_dThickUp;
  m_dHeightDown = src.m_dHeightDown;
  m_dWidthDown = src.m_dWidthDown;
  m_dThickDown = src.m_dThickDown;
  m_dPartition = src.m_dPartition;
  m_dMiterUp = src.m_dMiterUp;
  m_dMiterDown = src.m_dMiterDown;
  m_dExtraUp = src.m_dExtraUp;
  m_dExtraDown = src.m_dExtraDown;
  m_dExtra3 = src.m_dExtra3;
  m_vPosUp = src.m_vPosUp;
  m_vPosDown = src.m_vPosDown;
  m_dConnThick = src.m_dConnThick;
  m_dConnPitch = src.m_dConnPitch;
  m_dConnLength = src.m_dConnLength;
  m_hNodeUp = src.m_hNodeUp;
  m_hNodeDown = src.m_hNodeDown;
  m_dOffsetUp = src.m_dOffsetUp;
  m_dOffsetDown = src.m_dOffsetDown;
  m_dExtra2Up = src.m_dExtra2Up;
  m_dExtra2Down = src.m_dExtra2Down;
  m_bArc = src.m_bArc;
  m_vCenterArc = src.m_vCenterArc;
  m_vNormalArc = src.m_vNormalArc;
  return *this;
}

CQzEntityObj* CQzEttCompPipe::Copy(int add) {
  auto* copy = new CQzEttCompPipe(m_pManage);
  if (add != 0 && m_pManage != nullptr) m_pManage->AddEtt(copy, 1, 1);
  *copy = *this;
  return copy;
}

void CQzEttCompPipe::Serialize(CArchive& ar) {
  CQzEttComponent::Serialize(ar);
  m_pSectionUp->Serialize(ar);
  m_pSectionDown->Serialize(ar);
  m_pEndUp->Serialize(ar);
  m_pEndDown->Serialize(ar);
  // Storing writes 2, and reading replaces it with the number in the file. Schema 0 has neither of
  // the two conditional fields, schema 1 has only m_bArc, and schema 2 has both. A field that is
  // skipped keeps the run's present value, which after Init is (0, 0, 1) for m_vNormalArc and 0
  // for m_bArc.
  int schema = kPipeSchema;
  double reserved = 0.0;  // written as 0, dropped when read
  qz::Exchange(ar, schema, m_bNoLink, m_bDoubleCir, m_bDitchTrap, m_bGrating);
  qz::Exchange(ar, m_strSize, m_strKind, m_strNodeUp, m_strNodeDown);
  qz::Exchange(ar, m_nSupportType, m_nTypeUp, m_nTypeDown, m_dGapDouble, reserved);
  qz::Exchange(ar, m_dElevUp, m_dElevDown);
  // The down end goes width first and the up end height first. This order is the stored layout;
  // making the two lines alike would swap width and height when existing archives are read.
  qz::Exchange(ar, m_dWidthDown, m_dHeightDown, m_dThickDown);
  qz::Exchange(ar, m_dHeightUp, m_dWidthUp, m_dThickUp);
  qz::Exchange(ar, m_dPartition, m_dMiterUp, m_dMiterDown, m_dExtraUp, m_dExtraDown);
  qz::Exchange(ar, m_vCenterArc);
  // A later schema reads as the known one.
  if (schema >= 2) qz::Exchange(ar, m_vNormalArc);
  qz::Exchange(ar, m_vPosUp, m_vPosDown, m_vDirUp, m_vDirDown, m_vCutDown, m_vCutUp);
  qz::Exchange(ar, m_dConnThick, m_dConnPitch, m_dConnLength, m_bConnection);
  qz::Exchange(ar, m_hNodeUp, m_hNodeDown, m_dOffsetUp, m_dOffsetDown);
  qz::Exchange(ar, m_dExtra2Up, m_dExtra2Down, m_dExtra3);
  // The end types were exchanged above, so reading takes the same branches as storing did. An end
  // of another type has no block in the archive, and its record stays as it was.
  if (IsTypeManhole(m_nTypeUp)) SerializeManholeBlock(ar, *m_pManholeUp);
  if (IsTypeManhole(m_nTypeDown)) SerializeManholeBlock(ar, *m_pManholeDown);
  for (CString& text : m_itemPipe.m_strText) qz::Exchange(ar, text);
  for (double& value : m_itemPipe.m_dValue) qz::Exchange(ar, value);
  if (schema >= 1) qz::Exchange(ar, m_bArc);
}

void CQzEttCompPipe::ComposeComponent(int history) {
  // Deletion and rebuilding lie between one history start and its end, so an early return added
  // here must still reach SetHistoryEnd. Without a model both calls are skipped.
  if (m_pManage != nullptr) m_pManage->SetHistoryStart();
  DeleteChildEtts(history);
  DeleteCallList(-1);
  CreatePipe(history);
  if (m_pManage != nullptr) m_pManage->SetHistoryEnd();
  SetPropChild();
}

void CQzEttCompPipe::CreatePipe(int history) {
  const CVector down = GetPosPipeUpDn(0);
  const CVector up = GetPosPipeUpDn(1);
  TopoDS_Wire wire;
  BRepBuilderAPI_MakeEdge edge(gp_Pnt(down.x, down.y, down.z), gp_Pnt(up.x, up.y, up.z));
  // Open CASCADE makes no edge between coincident points, and asking for it then would throw. The
  // wire stays null in that case and is still passed on, so the functions below have to expect a
  // null wire.
  if (edge.IsDone()) wire = BRepBuilderAPI_MakeWire(edge.Edge()).Wire();
  // The down section alone decides. Only kind 0 gets a label, and a kind outside 0 to 2 adds
  // nothing after the old children are gone.
  switch (m_pSectionDown->m_nKind) {
    case 0:
      CreateCircular(wire, history);
      CreateText();
      break;
    case 1:
      CreateDitch(wire, history);
      break;
    case 2:
      CreateTrench(wire, history);
      break;
    default:
      break;
  }
}

void CQzEttCompPipe::CreateText() {
  CQzEttText* text = nullptr;
  ForEachChild([&text](CQzEntityObj* child) {
    if (child->is(ENT_TEXT)) text = static_cast<CQzEttText*>(child);
  });
  if (text == nullptr) {
    CString label;
    // Kind "Steel" and size "8" give "[Steel Pipe 8'']". The casts are needed because a variadic
    // call has to receive plain character pointers.
    label.Format("[%s Pipe %s'']", static_cast<const char*>(m_strKind), static_cast<const char*>(m_strSize));
    // A label already in m_strText wins over the one built above, so a later change of kind or
    // size does not reach it until m_strText is emptied.
    if (m_strText.IsEmpty()) {
      m_strText = label;
      m_vColorText = CVector(0, 0, 0);
      m_dHeightText = 0.2;
    }
    text = new CQzEttText();
    AttachEtt(text, 1, 1);
  }
  const double length = (GetPosUp() - GetPosDown()).GetLength();
  // The middle is found by going half the length from the down end along m_vDirDown, which
  // therefore has to be a unit vector pointing to the up end. From (0, 0, 0) to (10, 0, 0) with
  // direction (1, 0, 0) the label stands at (5, 0, 0).
  qz::SetFlatLabel(text, m_strText, GetPosDown() + m_vDirDown * (length * 0.5), m_dHeightText, m_vColorText);
}

// Only the down direction is tested, so a run whose m_vDirDown is still zero is invalid even when
// its two end positions differ.
int CQzEttCompPipe::IsValid() const { return m_vDirDown.IsZero() ? 0 : 1; }

// Adds six rows after the base class's rows, with the up end as start and the down end as end. The
// positions are the stored ones without the unit factor. %g keeps six significant digits, so
// 1234567.8 shows as 1.23457e+06.
CString CQzEttCompPipe::GetTooltipPropInfoTable() {
  CString text;
  text.Format(
      "%s<tr><td>%s</td><td align=right>%g</td></tr>\n<tr><td>%s</td><td align=right>%g</td></tr>\n"
      "<tr><td>%s</td><td align=right>%g</td></tr>\n<tr><td>%s</td><td align=right>%g</td></tr>\n"
      "<tr><td>%s</td><td align=right>%g</td></tr>\n<tr><td>%s</td><td align=right>%g</td></tr>\n",
      static_cast<const char*>(CQzEntityObj::GetTooltipPropInfoTable()), "Start Pos East", m_vPosUp.x,
      "Start Pos North", m_vPosUp.y, "Start Pos EL", m_vPosUp.z, "End Pos East", m_vPosDown.x, "End Pos North",
      m_vPosDown.y, "End Pos EL", m_vPosDown.z);
  return text;
}

CVector CQzEttCompPipe::GetPosPipeUpDn(int up) const { return up != 0 ? GetPosUp() : GetPosDown(); }

void CQzEttCompPipe::CreateCircular(const TopoDS_Wire&, int) {}
void CQzEttCompPipe::CreateDitch(const TopoDS_Wire&, int) {}
void CQzEttCompPipe::CreateTrench(const TopoDS_Wire&, int) {}
int CQzEttCompPipe::GetIsMatchSeg(int) const { return 0; }

// With a factor of 1000, 2.5 becomes 2500; without a model the value passes unchanged. Pass only
// unscaled values, or the factor is applied twice.
double CQzEttCompPipe::GetValueMulUnitExp(double value) const {
  return m_pManage != nullptr ? value * m_pManage->m_dUnitFactor : value;
}

// Scaled on each call, so the result must not be stored back into m_vPosUp.
CVector CQzEttCompPipe::GetPosUp() const {
  return m_pManage != nullptr ? m_vPosUp * m_pManage->m_dUnitFactor : m_vPosUp;
}

CVector CQzEttCompPipe::GetPosDown() const {
  return m_pManage != nullptr ? m_vPosDown * m_pManage->m_dUnitFactor : m_vPosDown;
}

int CQzEttCompPipe::IsTypeTrench() const { return m_pSectionUp->m_nKind == 2 ? 1 : 0; }

int CQzEttCompPipe::IsDitchEnd(int up) const {
  return (up != 0 ? m_pSectionUp : m_pSectionDown)->m_bDitchEnd != 0 ? 1 : 0;
}

// Returns half the width, scaled. A width of 0.8 in the end record gives 0.4 before scaling. A
// width of 0 means the manhole's room decides: one room 1.2 wide with 0.1 walls gives (1.2 - 0.2)
// / 2 = 0.5 when the segment does not match. With neither a width nor a manhole the result is 0.
double CQzEttCompPipe::GetWidthDitchEnd(const CQzEttCompManhole* manhole, int up) const {
  const double own = (up != 0 ? m_pEndUp : m_pEndDown)->m_dValue[11];
  double half = own / 2;
  if (own == 0 && manhole != nullptr)
    half = (GetIsMatchSeg(up) != 0 ? manhole->GetLengthRoom() : manhole->GetWidthRoom()) / 2;
  return GetValueMulUnitExp(half);
}

// Returns the full height, unlike the half width above. An end record value of 0 means not given,
// and the run's own height at that end is used.
double CQzEttCompPipe::GetHeightDitchEnd(int up) const {
  double height = (up != 0 ? m_pEndUp : m_pEndDown)->m_dValue[12];
  if (height == 0) height = up != 0 ? m_dHeightUp : m_dHeightDown;
  return GetValueMulUnitExp(height);
}
