// The CIS/2 exchange object, the reading of a file up to the import of its
// analysis or design model, and the unit factors.
#include "frame/exchange/analysis/ImpExpSTEP.h"

#include <optional>

#include "frame/exchange/analysis/StepTypeCounts.h"
#include "frame/manager/QzEttManage.h"
#include "frame/manager/SectionNameScope.h"
#include "platform/step/Cis2Schema.h"
#include "platform/step/Library.h"
#include "platform/step/RoseCursor.h"
#include "platform/step/RoseDesign.h"

namespace {

const double kDefaultLengthFactor = 0.001;
// A conversion-based unit may be defined on another; a file whose units
// refer to each other in a ring stops here.
const int kMaxConversionDepth = 8;

// The prefixes as this system has always read them: FEMTO and ATTO stand for
// centimetres and feet in the files it exchanges, not for their SI values.
double PrefixFactor(const CString& prefix) {
  if (prefix == "KILO") return 1000.0;
  if (prefix == "CENTI") return 0.01;
  if (prefix == "MILLI") return 0.001;
  if (prefix == "FEMTO") return 0.01;
  if (prefix == "ATTO") return 0.304788;
  return 1.0;
}

double UnitValue(cis2::named_unit* unit, double lengthFactor, int depth) {
  if (unit == nullptr) return lengthFactor;
  if (auto* si = step::Cast<cis2::si_unit>(unit)) return PrefixFactor(si->prefix());
  auto* converted = step::Cast<cis2::conversion_based_unit>(unit);
  if (converted == nullptr) return 1.0;
  cis2::measure_with_unit* factor = converted->conversion_factor();
  if (factor == nullptr || !factor->value_component().IsSet() || depth >= kMaxConversionDepth) return 1.0;
  const cis2::unit base = factor->unit_component();
  const double baseValue =
      !base.IsSet() ? lengthFactor
                    : (base.is_named_unit() ? UnitValue(base._named_unit(), lengthFactor, depth + 1) : 1.0);
  return factor->value_component().Real() * baseValue;
}

}  // namespace

CImpExpSTEP::CImpExpSTEP(CQzEttManage* model, LONG nameColumn)
    : m_pManage(model),
      m_pSectionDB(model != nullptr ? model->m_pSectionDB : nullptr),
      m_dLengthFactor(kDefaultLengthFactor),
      m_nColumnAngleType(0),
      m_nNameColumn(nameColumn),
      m_vBasePoint(0.0, 0.0, 0.0),
      m_mapSectionName(10),
      m_mapSectionStandard(10),
      m_mapPart(10) {}

CImpExpSTEP::~CImpExpSTEP() = default;

void CImpExpSTEP::SetColumnAngleType(LONG type) { m_nColumnAngleType = type; }

void CImpExpSTEP::SetBasePoint(CVector point) {
  m_vBasePoint.x = point.x;
  m_vBasePoint.y = point.y;
  m_vBasePoint.z = point.z;
}

int CImpExpSTEP::Load(CString path, LONG mode, LONG) {
  cis2::RegisterSchema();
  if (RoseDesign* design = RoseDesign::Read(path)) {
    qz::ReportTypeCounts("CIS/2 import: records of types whose attribute layout is not known were skipped: %s",
                         design->GetUnreadCounts());
    RoseCursor cursor;
    cursor.Traverse(design);
    cursor.Domain<cis2::representation>();
    // The unit of the first representation's context is the file's length
    // unit; anything else keeps the factor.
    if (auto* first = step::Cast<cis2::representation>(cursor.Next())) {
      auto* context = step::Cast<cis2::global_unit_assigned_context>(first->context_of_items());
      if (context != nullptr && context->units().Count() > 0) {
        if (cis2::named_unit* unit = context->units().Get(0)._named_unit()) m_dLengthFactor = GetUnitValue(unit);
      }
    }
    // Sections are looked up by name once per profile: from a map while the
    // import runs.
    std::optional<qz::SectionNameScope> scope;
    if (m_pManage != nullptr) scope.emplace(*m_pManage);
    if (mode == 0) {
      ImpAnalysysNode(&cursor);
      ImpAnalysysElement(&cursor);
    } else if (mode == 1) {
      ImpManagedDataItem(&cursor);
    }
  }
  step::Release();
  return 1;
}

void CImpExpSTEP::ImpAnalysysNode(RoseCursor*) {}

void CImpExpSTEP::ImpAnalysysElement(RoseCursor*) {}

void CImpExpSTEP::ImpManagedDataItem(RoseCursor*) {}

double CImpExpSTEP::GetUnitValue(cis2::named_unit* unit) { return UnitValue(unit, m_dLengthFactor, 0); }
