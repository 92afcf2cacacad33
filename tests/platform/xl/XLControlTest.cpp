/*
 * Opens workbooks written on the spot as zip packages of chosen parts and checks the sheet list,
 * the active sheet and the refusals. The fixture's helpers write into its temporary folder and
 * return the path in the system's form, which is what the control is given. A failed open has to
 * leave the control closed, even when a workbook was open before.
 */
#include "platform/xl/XLControl.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/win/OsPath.h"
#include "support/TempFolderFixture.h"
#include "support/WorkbookParts.h"
#include "support/ZipWriter.h"

namespace {

const char* const kRels = qztest::kWorkbookRels;
const char* const kWorkbook = qztest::kWorkbookPart;

class XLControlTest : public qztest::TempFolderFixture {
 protected:
  XLControlTest() : TempFolderFixture("qzxl") {}

  // The system-form path of a zip package of the given parts.
  CString WriteZip(const char* name, const qztest::ZipParts& parts) {
    // The file is written under its native path; only the returned path is converted.
    std::string os = m_dir + "/" + name;
    EXPECT_TRUE(qztest::WriteZip(os, parts));
    return qz::FromOsPath(os).c_str();
  }
  CString WriteBytes(const char* name, const std::string& bytes) {
    std::string os = m_dir + "/" + name;
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the path is handed out.
    std::ofstream(os, std::ios::binary) << bytes;
    return qz::FromOsPath(os).c_str();
  }
};

TEST_F(XLControlTest, OpensWorkbookAndFindsItsSheets) {
  CString path = WriteZip("sizes.xlsx", {{"_rels/.rels", kRels}, {"xl/workbook.xml", kWorkbook}});
  CXLControl xl(0);
  ASSERT_TRUE(xl.OpenXL(path, ""));
  ASSERT_EQ(xl.GetSheetCount(), 3);  // the commented-out sheet is no sheet
  EXPECT_STREQ(xl.GetSheetName(1), "Ditch & Manhole");
  EXPECT_STREQ(xl.GetSheetName(2), "규격");  // UTF-8 in the part, code page 949 here
  EXPECT_STREQ(xl.GetActiveSheet(), "Pipe");

  EXPECT_TRUE(xl.SetActiveSheet("규격"));
  // Sheet names match in any case, but the active name keeps the workbook's spelling, Pipe.
  EXPECT_TRUE(xl.SetActiveSheet("pipe"));
  EXPECT_STREQ(xl.GetActiveSheet(), "Pipe");
  // Only the whole name counts: Manhole is part of Ditch & Manhole and is still refused, and the
  // active sheet stays as it was.
  EXPECT_FALSE(xl.SetActiveSheet("Manhole"));
  EXPECT_STREQ(xl.GetActiveSheet(), "Pipe");

  xl.QuitXL();
  EXPECT_FALSE(xl.IsOpen());
  EXPECT_FALSE(xl.SetActiveSheet("Pipe"));

  EXPECT_TRUE(xl.OpenXL(path, "Ditch & Manhole"));
  EXPECT_STREQ(xl.GetActiveSheet(), "Ditch & Manhole");
  // An unknown sheet name fails the whole open and also closes the workbook opened just above.
  EXPECT_FALSE(xl.OpenXL(path, "Manhole"));
  EXPECT_FALSE(xl.IsOpen());
}

TEST_F(XLControlTest, WorkbookPartIsFoundThroughThePackageRelationship) {
  std::string rels = kRels;
  // The 15 characters are the length of xl/workbook.xml. The new target starts with a slash, so it
  // counts from the package root and names the part stored as book/main.xml.
  rels.replace(rels.find("xl/workbook.xml"), 15, "/book/main.xml");
  CXLControl xl;
  EXPECT_TRUE(xl.OpenXL(WriteZip("moved.xlsx", {{"_rels/.rels", rels}, {"book/main.xml", kWorkbook}}), ""));
}

TEST_F(XLControlTest, FilesThatAreNoReadableWorkbookNeverOpen) {
  std::string truncated(kWorkbook);
  // Cuts the part inside an attribute name, just after r:i, so the XML stops in the middle of a
  // tag while the zip around it stays whole.
  truncated.resize(truncated.find("r:id=\"rId2\"") + 3);
  std::string noSheets = "<workbook><sheets></sheets></workbook>";
  const struct {
    const char* what;
    CString path;
  } cases[] = {
      {"missing file", qz::FromOsPath(m_dir + "/none.xlsx").c_str()},
      {"not a zip", WriteBytes("text.xlsx", "PK\x03\x04 but nothing of a zip after it")},
      {"empty file", WriteBytes("empty.xlsx", "")},
      {"no workbook part", WriteZip("parts.xlsx", {{"_rels/.rels", kRels}, {"xl/other.xml", kWorkbook}})},
      {"cut workbook part", WriteZip("cut.xlsx", {{"xl/workbook.xml", truncated}})},
      {"no sheets", WriteZip("nosheet.xlsx", {{"xl/workbook.xml", noSheets}})},
      {"other root", WriteZip("other.xlsx", {{"xl/workbook.xml", "<worksheet><sheet name=\"A\"/></worksheet>"}})},
      {"empty path", ""},
  };
  for (const auto& c : cases) {
    // A fresh control for each case, so that no result depends on the file tried before.
    CXLControl xl;
    EXPECT_FALSE(xl.OpenXL(c.path, "")) << c.what;
    EXPECT_FALSE(xl.IsOpen()) << c.what;
    EXPECT_EQ(xl.GetSheetCount(), 0) << c.what;
  }
}

}  // namespace
