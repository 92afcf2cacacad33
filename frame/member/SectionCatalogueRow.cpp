/*
 * Supplies the length factor of a catalogue table and copies one of its rows into a section,
 * scaling the dimensions by the factor the caller passes in.
 */
#include "frame/member/SectionCatalogueRow.h"

#include "database/QDB.h"
#include "database/QDBException.h"
#include "database/QDBRecordSet.h"
#include "database/QDBStatement.h"
#include "frame/exchange/analysis/ImpExpSTADD.h"
#include "frame/member/QzSection.h"

namespace qz {

double CatalogueLengthFactor(CQDB& catalogue, const CString& table) {
  CString unit = "millimeters";
  CQDBStatement query = catalogue.CompilePreparedQuery(" SELECT UNIT FROM [MASTER] WHERE CODE = ? ");
  query.Bind(1, table);
  CQDBRecordSet master = query.ExecQuery();
  if (!master.IsEOF()) unit = master.GetValueText(0);
  return CImpExpSTADD::GetUnitValue(unit);
}

void FillSectionFromCatalogueRow(CQzSection& section, const CQDBRecordSet& row, double factor) {
  for (int n = 0; n < CQzSection::NAME_COUNT; ++n) section.SetName(n, row.GetValueText(2 + n));
  section.SetSectionTypeByString(row.GetValueText(CString("TYPE")));
  // Only JW1 is looked up by name; the other eight dimensions are taken by position, so the nine
  // columns must stay adjacent and in order. A throw here leaves names and type already replaced.
  const int jw1 = row.GetFieldIndex("JW1");
  if (jw1 < 0) ThrowQDBException(kQDBOwnError, "[DEFAULT SECTION DB] Field Access Error.");
  for (int k = 0; k < CQzSection::DIM_COUNT; ++k) section.SetSectionPropValue(k, row.GetValueDouble(jw1 + k) * factor);
}

}  // namespace qz
