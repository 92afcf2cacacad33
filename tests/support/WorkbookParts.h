// The parts of a small workbook package: the package relationship to its
// workbook part, and a workbook of three sheets (one named with "&", one in
// Korean, and a commented-out one that is no sheet).
#pragma once

namespace qztest {

inline const char* const kWorkbookRels =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
    "Target=\"xl/workbook.xml\"/></Relationships>";

// UTF-8 on disk whatever the execution character set: u8.
inline const char* const kWorkbookPart =
    u8"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
    "<!-- <sheet name=\"NotASheet\"/> -->"
    "<sheets><sheet name=\"Pipe\" sheetId=\"1\" r:id=\"rId1\"/>"
    "<sheet name=\"Ditch &amp; Manhole\" sheetId=\"2\" r:id=\"rId2\"/>"
    "<sheet name=\"규격\" sheetId=\"3\" r:id=\"rId3\"/></sheets></workbook>";

}  // namespace qztest
