// The member's classification and exchange attributes, the section look-up
// of imported members in the model and the catalogue, and the tooltip.
#include <cmath>
#include <memory>

#include "database/QDB.h"
#include "frame/component/QzEttCompConnect.h"
#include "frame/component/QzOptimizing.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "frame/member/SectionCatalogue.h"
#include "platform/afx/MapEntries.h"

namespace {

// Horizontal and vertical by the direction's z, as everywhere in the member.
const double kAxisTolerance = 0.01;
// A plan direction this close (degrees) to an axis is not diagonal.
const double kBracingDegrees = 5.0;
// Written to m_nSdnfType by SetDataBeforeExportSdnf, always together with the matching m_sAttrName
// text; HBRACE and VBRACE share kSdnfBrace, so only the text tells them apart.
const LONG kSdnfColumn = 2;
const LONG kSdnfBeam = 6;
const LONG kSdnfBrace = 13;

// Indexed directly by m_nShapeType, so the order is fixed: entries 1 to 7 must stay in step with
// the colour table in SetDrawColorByShapeType, and the upper bound in GetShapeTypeString with the
// length of this one.
const char* const kShapeTypeText[] = {"UNKNOWN", "COLUMN", "POST", "GIRDER", "CANTILEVER", "BEAM", "VBRACE", "HBRACE"};

bool StartsWith(const CString& text, const char* prefix) {
  const int n = static_cast<int>(std::char_traits<char>::length(prefix));
  return text.GetLength() >= n && text.Left(n) == prefix;
}

// Degrees of (x, y) from +x, 0 to below 360; 0 for the zero vector.
double PlanDegrees(double x, double y) {
  if (x == 0.0 && y == 0.0) return 0.0;
  // atan2 gives -180 to 180, so the lower half-plane is shifted up by a turn: (0, -1) comes out as
  // -90 and becomes 270.
  double degrees = std::atan2(y, x) * 180.0 / M_PI;
  if (degrees < 0.0) degrees += 360.0;
  // A tiny negative angle plus 360 can round to exactly 360, which would break the "below 360"
  // promise.
  if (degrees >= 360.0) degrees -= 360.0;
  return degrees;
}

}  // namespace

CString CQzEttElement::GetShapeTypeString() const {
  if (m_nShapeType < 0 || m_nShapeType > 7) return CString();
  return kShapeTypeText[m_nShapeType];
}

// Grey for type 0 needs no model; the other colours are the model's. Without a model, or with a
// type outside 0 to 7, the old colour stays, but the member is still marked modified.
void CQzEttElement::SetDrawColorByShapeType() {
  if (m_nShapeType == 0) {
    SetDrawColor(0.5, 0.5, 0.5);
  } else if (m_pManage != nullptr && m_nShapeType > 0 && m_nShapeType <= 7) {
    const CQzEttManage& m = *m_pManage;
    // Starts at type 1, hence the index less one below: a GIRDER, type 3, takes colours[2].
    const CVector colours[] = {m.GetColorCulumn(), m.GetColorPost(),    m.GetColorGirder(),  m.GetColorCantilever(),
                               m.GetColorBeam(),   m.GetColorVBracing(), m.GetColorHBracing()};
    SetDrawColor(colours[m_nShapeType - 1]);
  }
  m_bModify = TRUE;
}

// A non-zero mode asks for a level member running diagonally in plan, mode 0 for one that is
// neither level nor upright. With mode 1 the direction (0.8, 0.6, 0) lies at about 36.9 degrees
// and counts as bracing; one at 3 degrees does not.
BOOL CQzEttElement::IsElementBracing(int mode) const {
  const CVector d = GetDirection(FALSE);
  if (mode != 0) {
    if (std::fabs(d.z) > kAxisTolerance) return FALSE;
    const double degrees = PlanDegrees(d.x, d.y);
    // 360 is listed beside 0 because the angle wraps: a direction at 358 degrees is 2 from the +x
    // axis but 358 from 0.
    for (double axis : {0.0, 90.0, 180.0, 270.0, 360.0})
      if (std::fabs(degrees - axis) <= kBracingDegrees) return FALSE;
    return TRUE;
  }
  if (std::fabs(d.z) <= kAxisTolerance) return FALSE;
  // Upright members are excluded whichever end is on top, so both signs of z are compared.
  if (EQUAL_Vec(d, CVector(0.0, 0.0, 1.0), kAxisTolerance) || EQUAL_Vec(d, CVector(0.0, 0.0, -1.0), kAxisTolerance))
    return FALSE;
  return TRUE;
}

BOOL CQzEttElement::IsCantilever() const {
  if (m_pManage == nullptr || m_pManage->m_pOptimizing == nullptr) return FALSE;
  CQzOptimizing& optimizing = *m_pManage->m_pOptimizing;
  auto* self = const_cast<CQzEttElement*>(this);
  const bool onStart = optimizing.GetElementVertAtPoint(GetPosStt(FALSE, FALSE)) != nullptr;
  const bool onEnd = optimizing.GetElementVertAtPoint(GetPosEnd(FALSE, FALSE)) != nullptr;
  // Support at exactly one end is not enough: GetElementConnected must also find nothing, asked
  // with 0 when the start is the supported end and with 1 when it is the end. Members supported at
  // both ends or at neither fall through to FALSE.
  if (onStart && !onEnd) return optimizing.GetElementConnected(self, 0, 0, 0) == nullptr ? TRUE : FALSE;
  if (!onStart && onEnd) return optimizing.GetElementConnected(self, 1, 0, 0) == nullptr ? TRUE : FALSE;
  return FALSE;
}

// Only the section type is derived from the name; the text itself is not stored. An empty name
// leaves the type alone, and a name that matches no prefix gives SECTION_RT.
void CQzEttElement::SetSTAADSectionNameAndType(const CString& name) {
  if (m_pSection == nullptr) return;
  if (!name.IsEmpty()) {
    int type = SECTION_RT;
    // Longer prefixes must be tested before the single letters they begin with: "WT6" is a tee
    // while "W12" is an H section, "Cir20" a round bar while "C200" is a channel, "PL10" a
    // rectangle while "P100" is a pipe. The tests are case-sensitive.
    if (StartsWith(name, "WT")) {
      type = SECTION_CT;
    } else if (name[0] == 'D') {
      type = SECTION_CC;
    } else if (name[0] == 'H' || name[0] == 'W') {
      type = SECTION_HB;
    } else if (StartsWith(name, "Cir")) {
      type = SECTION_CC;
    } else if (StartsWith(name, "PL")) {
      type = SECTION_RT;
    } else if (name[0] == 'P') {
      type = SECTION_PP;
    } else if (name[0] == 'C') {
      type = SECTION_C1;
    } else if (name[0] == 'L') {
      type = SECTION_L1;
    }
    m_pSection->SetSectionType(type);
  }
  m_bModify = TRUE;
}

// A number that is already set is kept, so repeated exports give the same one. Otherwise the low
// 16 bits of the index fill the upper half: index 3 gives 196608 plus ENT_ELEMENT.
void CQzEttElement::SetDataBeforeExportSdnf(int mode) {
  // In 32 bits, as the exchange number is: an index from 0x8000 on gives a
  // negative number, never an overflow.
  if (m_nSdnfNumber == 0)
    m_nSdnfNumber = static_cast<LONG>(static_cast<DWORD>(m_nIndex & 0xFFFF) * 65536u + static_cast<DWORD>(ENT_ELEMENT));
  switch (GetShapeTypeSimple()) {
    case 0:
      m_sAttrName = "COLUMN";
      m_nSdnfType = kSdnfColumn;
      break;
    case 1:
      // The simple shape type does not separate level beams from level braces, so the plan
      // direction decides.
      if (IsElementBracing(1)) {
        m_sAttrName = "HBRACE";
        m_nSdnfType = kSdnfBrace;
      } else {
        m_sAttrName = "BEAM";
        m_nSdnfType = kSdnfBeam;
      }
      break;
    default:
      m_sAttrName = "VBRACE";
      m_nSdnfType = kSdnfBrace;
      break;
  }
  SetOrientationVectorByBetaAngle(mode);
  m_bModify = TRUE;
}

// The column is checked here against NAME_COUNT, so callers may pass any value and get an empty
// string when it is out of range or there is no section.
CString CQzEttElement::GetSectionName(int column) const {
  if (m_pSection == nullptr || column < 0 || column >= CQzSection::NAME_COUNT) return CString();
  return m_pSection->GetName(column);
}

// Searches the model's whole entity map and returns the first connection that holds this member as
// reference 1 and whose end code equals endCode; null when there is none.
CQzEttCompConnect* CQzEttElement::GetConnection(LONG endCode) const {
  if (m_pManage == nullptr) return nullptr;
  for (auto [handle, value] : qz::Entries(m_pManage->m_mapEtt)) {
    auto* e = static_cast<CQzEntityObj*>(value);
    if (!e->IsConnection()) continue;
    auto* connection = dynamic_cast<CQzEttCompConnect*>(e);
    if (connection != nullptr && connection->GetEntityOfReference(1) == this &&
        connection->IsConnectedAtSttSubElm() == endCode) {
      return connection;
    }
  }
  return nullptr;
}

// Works on the member passed in, not on this object. The model's own sections are tried first and
// the catalogue only when none matches; if neither has the profile, the member keeps the section
// it had.
void CQzEttElement::ImportSdnfElementSectionDB(CQzEttElement* member, int column) {
  if (member == nullptr || member->m_pManage == nullptr) return;
  if (column < 0 || column >= CQzSection::NAME_COUNT) return;
  CQzEttManage& model = *member->m_pManage;
  const CString profile = member->GetAttrProfile();

  for (int i = 0; i < model.m_arrSection.GetSize(); ++i) {
    CQzSection* section = static_cast<CQzSection*>(model.m_arrSection.GetAt(i));
    // The whole name must be equal, and the first match in array order wins.
    if (profile == section->GetName(column)) {
      member->SetSection(section, 0);
      return;
    }
  }

  if (model.m_pSectionDB == nullptr) return;
  CQDB& catalogue = *model.m_pSectionDB;
  try {
    // The table name is one of the fixed names GetCurrentDBTableName gives,
    // never outside text; the profile goes in as a bound value.
    const CString table = model.GetCurrentDBTableName();
    // Read before the row, because ReadCatalogueRow needs the factor to fill the section.
    const double factor = qz::CatalogueLengthFactor(catalogue, table);

    CString sql;
    // Table and column names cannot be bound as parameters, so they are formatted into the text.
    // The column was range-checked on entry, before CatalogueKeyColumn is asked for its name.
    sql.Format(" SELECT * FROM [%s] WHERE [%s]=? ", static_cast<LPCTSTR>(table), qz::CatalogueKeyColumn(column));
    CQDBStatement query = catalogue.CompilePreparedQuery(sql);
    query.Bind(1, profile);
    CQDBRecordSet row = query.ExecQuery();
    if (row.IsEOF()) return;

    // The unique_ptr frees the section if reading the row throws; release() hands it over only
    // once it is filled.
    auto section = std::make_unique<CQzSection>();
    qz::ReadCatalogueRow(row, *section, factor);
    // The member gets the pointer AddSection returns, not the one passed to it.
    member->SetSection(model.AddSection(section.release()), 0);
  } catch (CQDBException* e) {
    // A catalogue without what is needed leaves the member as it was.
    e->Delete();
  }
}

// The text ends after the last row with the table still open, so further rows can be appended to
// it.
CString CQzEttElement::GetTooltipPropInfoTable() {
  const CString name = GetShapeTypeString();
  const CString section = m_pSection != nullptr ? CString(m_pSection->GetName(0)) : CString();
  const CString tos = GetStringTOS();
  CString text;
  if (IsVert()) {
    // Format takes variable arguments, so each string is passed as an explicit character pointer;
    // temporaries live until the statement ends.
    text.Format(
        "<center><h2>%s</h2><br><hr color=blue></center><br>\n<table border=1 bordercolor=red>\n"
        "<tr><td>Section</td><td align=right>%s</td></tr>\n<tr><td>TOS</td><td align=right>%s</td></tr>\n"
        "<tr><td>Grid Section</td><td align=right>%s</td></tr>\n<tr><td>Grid EL</td><td align=right>%s</td></tr>\n",
        static_cast<LPCTSTR>(name), static_cast<LPCTSTR>(section), static_cast<LPCTSTR>(tos),
        static_cast<LPCTSTR>(GetMarkGridSection()), static_cast<LPCTSTR>(GetMarkGridElevation()));
  } else {
    // Members that are not upright show the z of their start point in place of the grid marks. %g
    // keeps six significant digits, so 12345.678 appears as 12345.7.
    text.Format(
        "<center><h2>%s</h2><br><hr color=blue></center><br>\n<table border=1 bordercolor=red>\n"
        "<tr><td>Section</td><td align=right>%s</td></tr>\n<tr><td>TOS</td><td align=right>%s</td></tr>\n"
        "<tr><td>EL</td><td align=right>%g</td></tr>\n",
        static_cast<LPCTSTR>(name), static_cast<LPCTSTR>(section), static_cast<LPCTSTR>(tos),
        GetPosStt(FALSE, FALSE).z);
  }
  return text;
}
