// The archive form of the style parameter records: a 32-bit version, then
// the fields in declaration order (ints 4 bytes, doubles 8, points as x, y,
// z, arrays element after element). A _connection_item is stored as
// enabled, size_2, size_1, size_3, offset; bent_plate_1_option of
// _handrail_connection_1 is stored last.
//
// Loading reads the fields stored from version 1 only when the stored
// version is above 0 (they keep their values otherwise); any higher version
// reads as 1. The in-memory fields (end_return, safety_bar_on) are never
// stored or read. A short stream throws CArchiveException with the fields
// read so far already changed, so callers load into scratch copies.
#pragma once

#include "components/style/VrkRecords.h"

class CArchive;

namespace qz {

void ArchiveRecord(CArchive& ar, _handrail_type1& r);
void ArchiveRecord(CArchive& ar, _handrail_type2& r);
void ArchiveRecord(CArchive& ar, _handrail_type3& r);
void ArchiveRecord(CArchive& ar, _handrail_type4& r);
void ArchiveRecord(CArchive& ar, _handrail_type5& r);
void ArchiveRecord(CArchive& ar, _handrail_type6& r);
void ArchiveRecord(CArchive& ar, _handrail_type7& r);
void ArchiveRecord(CArchive& ar, _handrail_type8& r);
void ArchiveRecord(CArchive& ar, _handrail_type9& r);
void ArchiveRecord(CArchive& ar, _handrail_type10& r);
void ArchiveRecord(CArchive& ar, _handrail_connection_1& r);
void ArchiveRecord(CArchive& ar, _stair_type1& r);
void ArchiveRecord(CArchive& ar, _stair_type2& r);
void ArchiveRecord(CArchive& ar, _stair_type3& r);
void ArchiveRecord(CArchive& ar, _stair_connection_1& r);
void ArchiveRecord(CArchive& ar, _cage_ladder_type1& r);
void ArchiveRecord(CArchive& ar, _cage_ladder_type2& r);
void ArchiveRecord(CArchive& ar, _cage_ladder_type3& r);
void ArchiveRecord(CArchive& ar, _cage_ladder_connection_1& r);

// The same field lists without the leading version: the caller gives the
// direction and the version the fields are read by (an entity record that
// carries its own schema number).
void ArchiveRecordFields(CArchive& ar, _handrail_type1& r, bool storing, int version);
void ArchiveRecordFields(CArchive& ar, _handrail_type2& r, bool storing, int version);
void ArchiveRecordFields(CArchive& ar, _handrail_type3& r, bool storing, int version);
void ArchiveRecordFields(CArchive& ar, _handrail_type4& r, bool storing, int version);
void ArchiveRecordFields(CArchive& ar, _handrail_type5& r, bool storing, int version);
void ArchiveRecordFields(CArchive& ar, _handrail_type6& r, bool storing, int version);
void ArchiveRecordFields(CArchive& ar, _handrail_type7& r, bool storing, int version);
void ArchiveRecordFields(CArchive& ar, _handrail_type8& r, bool storing, int version);
void ArchiveRecordFields(CArchive& ar, _handrail_type9& r, bool storing, int version);
void ArchiveRecordFields(CArchive& ar, _handrail_type10& r, bool storing, int version);
void ArchiveRecordFields(CArchive& ar, _handrail_connection_1& r, bool storing, int version);
void ArchiveRecordFields(CArchive& ar, _stair_type1& r, bool storing, int version);
void ArchiveRecordFields(CArchive& ar, _stair_type2& r, bool storing, int version);
void ArchiveRecordFields(CArchive& ar, _stair_type3& r, bool storing, int version);
void ArchiveRecordFields(CArchive& ar, _stair_connection_1& r, bool storing, int version);
void ArchiveRecordFields(CArchive& ar, _cage_ladder_type1& r, bool storing, int version);
void ArchiveRecordFields(CArchive& ar, _cage_ladder_type2& r, bool storing, int version);
void ArchiveRecordFields(CArchive& ar, _cage_ladder_type3& r, bool storing, int version);
void ArchiveRecordFields(CArchive& ar, _cage_ladder_connection_1& r, bool storing, int version);

}  // namespace qz
