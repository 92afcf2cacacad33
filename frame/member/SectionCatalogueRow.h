// Reading sections from the section catalogue (DEFAULT.SECQDB): the length
// unit of a catalogue table and one table row as a section. Shared by the
// importers that look profiles up by name.
#pragma once

#include "platform/afx/String.h"

class CQDB;
class CQDBRecordSet;
class CQzSection;

namespace qz {

// Metres per length unit of the table: the UNIT of MASTER's first row whose
// CODE is the table name (bound), "millimeters" without one. The database's
// errors (no MASTER table) are thrown as CQDBException.
double CatalogueLengthFactor(CQDB& catalogue, const CString& table);

// The row's columns 2 to 6 as the five names, its TYPE column as the type
// and the nine values from the column JW1 on, times factor, as the
// dimensions. A row without JW1 throws CQDBException (kQDBOwnError).
void FillSectionFromCatalogueRow(CQzSection& section, const CQDBRecordSet& row, double factor);

}  // namespace qz
