// The section catalogue as the importers read it: the key column of each of
// a section's five name slots, the reading of a catalogue row into a section
// record, and the report of a name the catalogue lacks.
#pragma once

#include "platform/afx/String.h"

class CQDBRecordSet;
class CQzSection;

namespace qz {

// "Name", "Staad", "XSteel", "PDS" and "PDMS" for the name slots 0 to 4;
// null for any other slot.
LPCTSTR CatalogueKeyColumn(int slot);

// The current row into the section: the five names from the row's third to
// seventh columns, the type from "TYPE", the nine dimensions from the nine
// columns starting at "JW1", each times factor. A row without "JW1" throws
// CQDBException "[DEFAULT SECTION DB] Field Access Error." once names and
// type are set.
void ReadCatalogueRow(const CQDBRecordSet& row, CQzSection& section, double factor);

// "Section Name : <name> Not Exist On DB !\r\n" to the main window, with
// WM_SECTION_NOT_IN_CATALOGUE (the text in wParam, 0 in lParam); dropped
// when the application has no main window.
void ReportSectionNotInCatalogue(LPCTSTR name);

}  // namespace qz
