// The DXF form of a drawing database, release 2000 (file version
// "AC1015"), ASCII, through the group-code writer of platform/dxf:
// - HEADER: $ACADVER "AC1015", $DWGCODEPAGE (the running services object's
//   code page, "ANSI_949" for the system's 949), $HANDSEED, $MEASUREMENT
//   and $TILEMODE;
// - TABLES: the symbol tables with their records; BLOCKS: every block with
//   its begin and end markers; ENTITIES: the entities of model space, then
//   those of paper space; OBJECTS: the root dictionary and what it holds,
//   the dictionaries and layouts;
// - every object with its handle (5; 105 for a dimension style), its owner
//   (330; 0 for the tables and the root dictionary, which the drawing
//   itself owns) and its subclass markers (100).
// Entities written: lines, arcs and polyface meshes. An arc is written in
// its object coordinate system: centre in that system, angles in degrees,
// and the extrusion (210) when its normal is not (0, 0, 1). A polyface mesh
// is a POLYLINE with flag 64 and its vertex and face counts, its VERTEX
// records (flags 192 for a vertex, 128 for a face record with its corners
// 71 to 74) and SEQEND.
// Colours: an index as group 62, by block 0, by layer no group. Release
// 2000 has no true colour: a true colour is written as the nearest index of
// the palette in group 62 and, as later releases keep it, in group 420
// (0xRRGGBB); GDAL reads 420 in an "AC1015" file.
// Texts are written in the system's ANSI code page (949); erased objects are
// left out; extended data is not written.
//
// Failures raise the kit's error: a database holding an entity of another
// kind, or a face record naming a vertex its mesh lacks, or a coordinate
// that is not finite (OdResult::InvalidInput), before anything is written;
// the stream's own errors. The services object's progress meter counts one
// step per object written.
#pragma once

class OdDbDatabase;
class OdStreamBuf;

namespace qz {

void WriteDxfDrawing(const OdDbDatabase& database, OdStreamBuf& stream);

}  // namespace qz
