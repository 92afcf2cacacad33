/*
 * Finds the length factor of a catalogue table, fills section records from its rows and sends
 * report lines to the main window. ReadCatalogueRow reads no unit itself, so the caller passes it
 * the factor that CatalogueLengthFactor gives for the same table.
 */
#include "frame/member/SectionCatalogue.h"

#include "database/QDB.h"
#include "database/QDBException.h"
#include "database/QDBRecordSet.h"
#include "database/QDBStatement.h"
#include "frame/exchange/analysis/ImpExpSTADD.h"
#include "frame/manager/QzEttManage.h"
#include "frame/member/QzSection.h"
#include "platform/afx/WinApp.h"
#include "platform/afx/Wnd.h"

namespace {

const char* const kCatalogueKey[] = {"Name", "Staad", "XSteel", "PDS", "PDMS"};
// The names stand in the row after an id and a series column.
const int kFirstNameColumn = 2;

}  // namespace

LPCTSTR qz::CatalogueKeyColumn(int slot) {
  return slot >= 0 && slot < CQzSection::NAME_COUNT ? kCatalogueKey[slot] : nullptr;
}

double qz::CatalogueLengthFactor(CQDB& catalogue, const CString& table) {
  CString unit = "millimeters";
  CQDBStatement query = catalogue.CompilePreparedQuery(" SELECT UNIT FROM [MASTER] WHERE CODE = ? ");
  query.Bind(1, table);
  CQDBRecordSet master = query.ExecQuery();
  if (!master.IsEOF()) unit = master.GetValueText(0);
  return CImpExpSTADD::GetUnitValue(unit);
}

void qz::ReadCatalogueRow(const CQDBRecordSet& row, CQzSection& section, double factor) {
  for (int n = 0; n < CQzSection::NAME_COUNT; ++n) section.SetName(n, row.GetValueText(kFirstNameColumn + n));
  section.SetSectionTypeByString(row.GetValueText(CString("TYPE")));
  const int jw1 = row.GetFieldIndex("JW1");
  // The check comes after the names and type are written, so a throw leaves the section with those
  // new and its old dimensions. Otherwise column jw1 + k feeds dimension k: with factor 0.001 a
  // stored 300 becomes 0.3.
  if (jw1 < 0) qz::ThrowQDBException(kQDBOwnError, "[DEFAULT SECTION DB] Field Access Error.");
  for (int k = 0; k < CQzSection::DIM_COUNT; ++k) section.SetSectionPropValue(k, row.GetValueDouble(jw1 + k) * factor);
}

void qz::SendImportReport(LPCTSTR text) {
  // SendMessage returns only after the window has handled the message, so the text may be a
  // caller's local string.
  AfxGetMainWnd()->SendMessage(WM_SECTION_NOT_IN_CATALOGUE, reinterpret_cast<WPARAM>(text), 0);
}

void qz::ReportSectionNotInCatalogue(LPCTSTR name) {
  CString text;
  text.Format("Section Name : %s Not Exist On DB !\r\n", name);
  SendImportReport(text);
}
