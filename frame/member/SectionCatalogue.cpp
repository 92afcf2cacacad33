#include "frame/member/SectionCatalogue.h"

#include "database/QDBException.h"
#include "database/QDBRecordSet.h"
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

void qz::ReadCatalogueRow(const CQDBRecordSet& row, CQzSection& section, double factor) {
  for (int n = 0; n < CQzSection::NAME_COUNT; ++n) section.SetName(n, row.GetValueText(kFirstNameColumn + n));
  section.SetSectionTypeByString(row.GetValueText(CString("TYPE")));
  const int jw1 = row.GetFieldIndex("JW1");
  if (jw1 < 0) qz::ThrowQDBException(kQDBOwnError, "[DEFAULT SECTION DB] Field Access Error.");
  for (int k = 0; k < CQzSection::DIM_COUNT; ++k) section.SetSectionPropValue(k, row.GetValueDouble(jw1 + k) * factor);
}

void qz::ReportSectionNotInCatalogue(LPCTSTR name) {
  CString text;
  text.Format("Section Name : %s Not Exist On DB !\r\n", name);
  AfxGetMainWnd()->SendMessage(WM_SECTION_NOT_IN_CATALOGUE, reinterpret_cast<WPARAM>(static_cast<LPCTSTR>(text)), 0);
}
