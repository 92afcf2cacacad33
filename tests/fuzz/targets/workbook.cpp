// Workbooks: the bytes are a spreadsheet file that CXLControl::OpenXL opens
// (a zip package, its relationships and the workbook part), then its sheets
// are listed and one is made active, as the table store's check does. A
// file that is no workbook must end in a failed open; anything else is a
// finding.
#include "platform/win/OsPath.h"
#include "platform/xl/XLControl.h"
#include "tests/fuzz/FuzzTarget.h"
#include "tests/support/WorkbookParts.h"
#include "tests/support/ZipWriter.h"

namespace {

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
  out.Add("sheets", Package({{"_rels/.rels", qztest::kWorkbookRels}, {"xl/workbook.xml", qztest::kWorkbookPart}}));
  std::string moved = qztest::kWorkbookRels;
  moved.replace(moved.find("xl/workbook.xml"), 15, "/book/main.xml");
  out.Add("moved-part", Package({{"_rels/.rels", moved}, {"book/main.xml", qztest::kWorkbookPart}}));
  out.Add("no-relationships", Package({{"xl/workbook.xml", qztest::kWorkbookPart}}));
}
