// Workbooks: the bytes are a spreadsheet file that CXLControl::OpenXL opens
// (a zip package, its relationships and the workbook part), then its sheets
// are listed and one is made active, as the table store's check does. A
// file that is no workbook must end in a failed open; anything else is a
// finding.
#include "platform/win/OsPath.h"
#include "platform/xl/XLControl.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/support/ZipWriter.h"

namespace {

const char kRels[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
    "Target=\"xl/workbook.xml\"/></Relationships>";

const char kWorkbook[] =
    u8"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
    "<!-- <sheet name=\"NotASheet\"/> -->"
    "<sheets><sheet name=\"Pipe\" sheetId=\"1\" r:id=\"rId1\"/>"
    "<sheet name=\"Ditch &amp; Manhole\" sheetId=\"2\" r:id=\"rId2\"/>"
    "<sheet name=\"\xea\xb7\x9c\xea\xb2\xa9\" sheetId=\"3\" r:id=\"rId3\"/></sheets></workbook>";

qzfuzz::Bytes Package(const qztest::ZipParts& parts) {
  const std::string& path = qzfuzz::WriteScratchFile(nullptr, 0, ".seed.xlsx");
  if (!qztest::WriteZip(path, parts)) return {};
  return qzfuzz::ReadWholeFile(path);
}

}  // namespace

QZ_FUZZ_ENTRY(data, size) {
  const std::string& path = qzfuzz::WriteScratchFile(data, size, ".xlsx");
  CXLControl xl(0);
  if (xl.OpenXL(qz::FromOsPath(path).c_str(), "")) {
    for (int i = 0; i < xl.GetSheetCount(); ++i) xl.GetSheetName(i);
    xl.SetActiveSheet("Pipe");
    xl.GetActiveSheet();
    xl.QuitXL();
  }
  qzfuzz::ForgetMessageBoxes();
  return 0;
}

QZ_FUZZ_SEEDS(out) {
  out.Add("sheets", Package({{"_rels/.rels", kRels}, {"xl/workbook.xml", kWorkbook}}));
  std::string moved = kRels;
  moved.replace(moved.find("xl/workbook.xml"), 15, "/book/main.xml");
  out.Add("moved-part", Package({{"_rels/.rels", moved}, {"book/main.xml", kWorkbook}}));
  out.Add("no-relationships", Package({{"xl/workbook.xml", kWorkbook}}));
}
