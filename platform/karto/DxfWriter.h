// The DXF writer of a drawing: release 12 ASCII, with a header naming code
// page 949 (the bytes of our texts), the line type, layer and text style
// tables, and the entities: LINE, ARC (centre, radius and counter-clockwise
// angles from the three points; three points on one line make a LINE from
// the first to the last), CIRCLE, TEXT (height, rotation, horizontal
// justification with its alignment point) and POLYLINE with its VERTEX
// and SEQEND records. Colour -1 is written as "by layer" (no colour group).
// The groups go through the group-code writer of platform/dxf.
#pragma once

#include <string>

#include "platform/win/WinTypes.h"

class CKartoBase;

namespace qz {

// The whole file as text, lines ending in "\r\n" as DXF files from Windows
// programs do. A coordinate, size or angle that is not finite throws
// CInvalidArgException, as no reader could take it.
std::string DxfText(const CKartoBase& drawing);

// Writes DxfText to the file. Nothing is created when the drawing cannot be
// written; a file that cannot be opened throws CFileException.
void WriteDxf(const CKartoBase& drawing, LPCTSTR path);

}  // namespace qz
