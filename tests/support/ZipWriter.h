// Writes a zip package of named parts with libzip, for tests that need a
// workbook file of their own.
#pragma once

#include <zip.h>

#include <string>
#include <utility>
#include <vector>

namespace qztest {

using ZipParts = std::vector<std::pair<std::string, std::string>>;

// False when libzip could not write the file.
inline bool WriteZip(const std::string& osPath, const ZipParts& parts) {
  int error = 0;
  zip_t* z = zip_open(osPath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (z == nullptr) return false;
  for (const auto& part : parts) {
    zip_source_t* src = zip_source_buffer(z, part.second.data(), part.second.size(), 0);
    if (src == nullptr || zip_file_add(z, part.first.c_str(), src, ZIP_FL_ENC_UTF_8) < 0) {
      zip_source_free(src);
      zip_discard(z);
      return false;
    }
  }
  return zip_close(z) == 0;
}

// The smallest workbook: a package relationship to xl/workbook.xml and that
// part listing the sheets (names in UTF-8, written as given).
inline bool WriteWorkbook(const std::string& osPath, const std::vector<std::string>& utf8SheetNames) {
  std::string sheets;
  int id = 1;
  for (const auto& name : utf8SheetNames) {
    sheets += "<sheet name=\"" + name + "\" sheetId=\"" + std::to_string(id) + "\" r:id=\"rId" + std::to_string(id) +
              "\"/>";
    ++id;
  }
  return WriteZip(osPath,
                  {{"_rels/.rels",
                    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                    "<Relationship Id=\"rId1\" "
                    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
                    "Target=\"xl/workbook.xml\"/></Relationships>"},
                   {"xl/workbook.xml",
                    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                    "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                    "<sheets>" + sheets + "</sheets></workbook>"}});
}

}  // namespace qztest
