// Reading a drawing: ASCII DXF files of any release from 12 on.
//
// The content decides, not the file's name: a file that begins with a DWG
// version text ("AC" and four digits, such as "AC1015") and a binary DXF
// file are refused with the kit's error OdResult::UnsupportedFormat before
// anything else is read. Every group of the file is read with the
// group-code reader of platform/dxf; a damaged file raises
// OdResult::DamagedDxf with the line the damage was found at. The file's
// name goes into the errors.
#pragma once

#include <memory>
#include <string>

class OdDbDatabase;
class OdDbHostAppServices;
class OdStreamBuf;

namespace qz {

// Deferred: the file's header, tables, blocks and entities read into the database, which holds the default contents until then, completed by issue 123.
std::unique_ptr<OdDbDatabase> ReadDxfDrawing(OdStreamBuf& stream, OdDbHostAppServices& services,
                                             const std::string& fileName);

}  // namespace qz
