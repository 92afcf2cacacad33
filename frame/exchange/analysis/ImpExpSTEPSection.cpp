// The sections of imported members: the section-name mapping file, and a
// member's section from a CIS/2 profile by name in the model, by the
// profile's own dimensions or from the section catalogue.
#include <initializer_list>
#include <memory>

#include "database/QDB.h"
#include "database/QDBException.h"
#include "database/QDBRecordSet.h"
#include "database/QDBStatement.h"
#include "frame/exchange/analysis/ImpExpSTEP.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzEttElement.h"
#include "frame/member/QzSection.h"
#include "frame/member/SectionCatalogue.h"
#include "geometry/XmlDocument.h"
#include "platform/afx/Archive.h"
#include "platform/afx/File.h"
#include "platform/step/Cis2Schema.h"

namespace {

// The placeholder of a profile that names no section: a flat bar whose
// first four dimensions are 0.1.
const double kPlaceholderDimension = 0.1;
const int kMappingBufferSize = 4096;
// Catalogue tables and their dimensions are in millimetres.
const double kCatalogueFactor = 0.001;
const char kDefaultStandard[] = "Japanese";

// The measure's value times factor; false for an unset measure, whose
// dimension is kept.
bool MeasureValue(const cis2::measure_with_unit* measure, double factor, double& value) {
  if (measure == nullptr || !measure->value_component().IsSet()) return false;
  value = measure->value_component().Real() * factor;
  return true;
}

// The type and the dimensions D1, D2 ... from the measures in that order;
// a null or unset measure keeps its dimension.
void SetShape(CQzSection& section, int type, std::initializer_list<const cis2::measure_with_unit*> measures,
              double factor) {
  section.SetSectionType(type);
  int index = 0;
  for (const cis2::measure_with_unit* measure : measures) {
    double value = 0.0;
    if (MeasureValue(measure, factor, value)) section.SetSectionPropValue(index, value);
    ++index;
  }
}

// The type and dimensions of a profile that carries them, in the order its
// types are tested (subtypes with their supertypes, the hollow circle before
// the circle); false for a profile of any other type.
bool SetFromProfile(CQzSection& section, cis2::section_profile* profile, double factor) {
  using namespace cis2;
  if (auto* p = step::Cast<section_profile_rectangle>(profile)) {
    SetShape(section, SECTION_RT, {p->overall_depth(), p->overall_width()}, factor);
  } else if (auto* p = step::Cast<section_profile_angle>(profile)) {
    SetShape(section, SECTION_L1, {p->depth(), p->width(), p->thickness(), p->thickness()}, factor);
  } else if (auto* p = step::Cast<section_profile_i_type>(profile)) {
    SetShape(section, SECTION_HB, {p->overall_depth(), p->overall_width(), p->flange_thickness(), p->web_thickness()},
             factor);
  } else if (auto* p = step::Cast<section_profile_circle_hollow>(profile)) {
    SetShape(section, SECTION_PP, {p->external_radius()}, factor);
    double radius = 0.0;
    double wall = 0.0;
    if (MeasureValue(p->external_radius(), factor, radius) && MeasureValue(p->wall_thickness(), factor, wall))
      section.SetSectionPropValue(1, radius - wall);
  } else if (auto* p = step::Cast<section_profile_circle>(profile)) {
    SetShape(section, SECTION_CC, {nullptr, p->external_radius()}, factor);
  } else if (auto* p = step::Cast<section_profile_channel>(profile)) {
    SetShape(section, SECTION_C1, {p->overall_depth(), p->flange_width(), p->flange_thickness(), p->web_thickness()},
             factor);
  } else {
    return false;
  }
  return true;
}

}  // namespace

BOOL CImpExpSTEP::LoadMappingFile(CString path, int parse) {
  CFile file;
  if (!file.Open(path, CFile::modeRead | CFile::shareDenyRead)) return FALSE;
  if (parse == 0) return TRUE;

  CString text;
  {
    CArchive ar(&file, CArchive::load, kMappingBufferSize);
    CString line;
    while (ar.ReadString(line)) text += line;
  }
  CXmlDocument document;
  document.Parse(text);
  CXmlElement* root = &document.m_RootElement;
  CXmlElement* standardSet = document.FindFirstChild(root, "SectionStandard");
  if (standardSet == nullptr) return TRUE;

  CXmlElement* standardElement = document.FindFirstChild(standardSet, "Standard");
  const CString standard = standardElement != nullptr ? standardElement->GetAttribute("externalname") : CString();
  CXmlElement* sections = document.FindFirstChild(standardSet, "Sections");
  if (sections == nullptr) return TRUE;
  for (CXmlElement* section = document.FindFirstChild(sections, "Section"); section != nullptr;
       section = document.FindNextChild(sections)) {
    const CString name = section->GetAttribute("name");
    m_mapSectionName.SetAt(name, section->GetAttribute("externalname"));
    m_mapSectionStandard.SetAt(name, standard);
  }
  return TRUE;
}

void CImpExpSTEP::ImpSubSubElementSectionProfile(CQzEttElement* member, cis2::section_profile* profile,
                                                 cis2::named_unit* unit) {
  if (profile == nullptr || member == nullptr || m_pManage == nullptr) return;
  const CString cis2Name = profile->item_name();
  CString name;
  if (!m_mapSectionName.Lookup(cis2Name, name)) name = cis2Name;
  const double factor = unit != nullptr ? GetUnitValue(unit) : m_dLengthFactor;

  CQzSection* section = m_pManage->GetSectionBySectionName(name);
  if (section == nullptr) {
    // Made whole before it joins the list: the model's name index of an
    // import takes a record's catalogue name when it is appended.
    auto made = std::make_unique<CQzSection>();
    made->SetSectionType(SECTION_RT);
    for (int k = 0; k < 4; ++k) made->SetSectionPropValue(k, kPlaceholderDimension);
    made->SetNameAll(name);
    if (!SetFromProfile(*made, profile, factor)) ImpSectionFromCatalogue(*made, cis2Name, name);
    section = m_pManage->AddSection(made.release());
  }
  if (profile->has_cardinal_point()) member->SetCardinalPoint(profile->cardinal_point(), 0);
  member->SetSection(section, 0);
}

void CImpExpSTEP::ImpSectionFromCatalogue(CQzSection& section, const CString& cis2Name, const CString& name) {
  if (m_pSectionDB == nullptr) return;
  CString table;
  if (!m_mapSectionStandard.Lookup(cis2Name, table) || table.IsEmpty()) table = kDefaultStandard;
  table.Replace("]", "]]");
  LPCTSTR column = qz::CatalogueKeyColumn(m_nNameColumn);
  if (column == nullptr) column = qz::CatalogueKeyColumn(0);
  try {
    // The name goes to the database only as a bound value; the table of the
    // mapping file only as a bracketed name.
    CString sql;
    sql.Format("SELECT * FROM [%s] WHERE [%s] = ?", static_cast<LPCTSTR>(table), column);
    CQDBStatement query = m_pSectionDB->CompilePreparedQuery(sql);
    query.Bind(1, name);
    CQDBRecordSet row = query.ExecQuery();
    if (row.IsEOF()) {
      qz::ReportSectionNotInCatalogue(name);
      return;
    }
    qz::ReadCatalogueRow(row, section, kCatalogueFactor);
  } catch (CQDBException* e) {
    // The section stays as far as it was set; the import goes on.
    e->Delete();
  }
}
