/*
 * Loads the whole stream into memory, refuses DWG and binary DXF by their first bytes, then runs
 * the group reader to the end of the data. The kit must be running, since errors are raised
 * through its session. The database returned holds the default contents.
 */
#include "platform/dwg/DxfDrawingReader.h"

#include <cstring>
#include <vector>

#include "platform/dwg/DwgKit.h"
#include "platform/dwg/OdDbDatabase.h"
#include "platform/dwg/OdStreamBuf.h"
#include "platform/dxf/GroupReader.h"

namespace qz {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "AC1015" and the like: the start of every DWG file.
bool IsDwg(const std::vector<char>& bytes) {
  return bytes.size() >= 6 && bytes[0] == 'A' && bytes[1] == 'C' && IsDigit(bytes[2]) && IsDigit(bytes[3]) &&
         IsDigit(bytes[4]) && IsDigit(bytes[5]);
}

bool IsBinaryDxf(const std::vector<char>& bytes) {
  static constexpr char kSentinel[] = "AutoCAD Binary DXF";
  // Leaves out the terminating zero, so 18 characters are compared.
  constexpr std::size_t n = sizeof kSentinel - 1;
  return bytes.size() >= n && std::memcmp(bytes.data(), kSentinel, n) == 0;
}

}  // namespace

std::unique_ptr<OdDbDatabase> ReadDxfDrawing(OdStreamBuf& stream, OdDbHostAppServices& services,
                                             const std::string& fileName) {
  stream.seek(0, OdStreamBuf::SeekFrom::Begin);
  std::vector<char> bytes(static_cast<std::size_t>(stream.length()));
  if (!bytes.empty()) stream.getBytes(bytes.data(), bytes.size());
  if (IsDwg(bytes) || IsBinaryDxf(bytes)) ThrowOdError(OdResult::UnsupportedFormat, fileName);

  dxf::GroupReader reader(bytes.data(), bytes.size());
  try {
    // The groups are not kept; the pass brings damage to light, with its line, before a database
    // is created.
    for (dxf::Group group; reader.Next(group);) {
    }
  } catch (const dxf::FormatError& e) {
    ThrowOdError(OdResult::DamagedDxf, fileName, e.Line());
  }
  auto database = std::make_unique<OdDbDatabase>(services);
  database->createDefaultContents(OdDb::kEnglish);
  return database;
}

}  // namespace qz
