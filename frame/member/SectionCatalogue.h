// The section catalogue as the importers read it: the key column of each of
// a section's five name slots, the length unit of a table, the reading of a
// catalogue row into a section record, and the report of a name the
// catalogue lacks.
#pragma once

#include "platform/afx/String.h"

class CQDB;
class CQDBRecordSet;
class CQzSection;

namespace qz {

// "Name", "Staad", "XSteel", "PDS" and "PDMS" for the name slots 0 to 4;
// null for any other slot.
LPCTSTR CatalogueKeyColumn(int slot);

// Metres per length unit of the table: the UNIT of MASTER's first row whose
// CODE is the table name (bound), "millimeters" without one. The database's
// errors (no MASTER table) are thrown as CQDBException.
double CatalogueLengthFactor(CQDB& catalogue, const CString& table);

// The current row into the section: the five names from the row's third to
// seventh columns, the type from "TYPE", the nine dimensions from the nine
// columns starting at "JW1", each times factor. A row without "JW1" throws
// CQDBException "[DEFAULT SECTION DB] Field Access Error." once names and
// type are set.
void ReadCatalogueRow(const CQDBRecordSet& row, CQzSection& section, double factor);

// One line of an import's report to the main window, with
// WM_SECTION_NOT_IN_CATALOGUE (the text in wParam, 0 in lParam); dropped
// when the application has no main window.
void SendImportReport(LPCTSTR text);

// "Section Name : <name> Not Exist On DB !\r\n" by SendImportReport.
void ReportSectionNotInCatalogue(LPCTSTR name);

}  // namespace qz
