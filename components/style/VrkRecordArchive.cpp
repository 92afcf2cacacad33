/*
 * Writes and reads the style records field by field, so the file form does not depend on how the
 * structs lie in memory. Each record has one Fields overload that lists its members for both
 * directions, and the order in that list is the file order. ArchiveRecord puts a version number
 * ahead of the fields, taken from StoredVersion when storing; ArchiveRecordFields leaves the
 * number out and takes version and direction from its caller. A new record type needs a Fields and
 * a StoredVersion overload plus the public functions.
 */
#include "components/style/VrkRecordArchive.h"

#include "components/style/RecordFieldArchiver.h"

namespace qz {
namespace {

// The field lists, one per record.
void Fields(FieldArchiver& f, _handrail_type1& r) {
  // The comma operator evaluates left to right, so the calls reach the archive in the order
  // written, here and in the lists below. Swapping two fields, or adding one in the middle, makes
  // files written earlier read wrongly from that point on.
  f(r.max_piece_length), f(r.max_post_spacing), f(r.piece_gap_on), f(r.piece_gap), f(r.joint_rail_extension);
  f(r.top_rail_on), f(r.top_rail_height), f(r.mid_bar_on), f(r.mid_bar_height), f(r.toe_plate_on);
  f(r.toe_plate_level);
  // Fields tied to version 1 stand last and go through FromVersion1, while StoredVersion gives 1
  // for this type. The two belong together: the records that use FromVersion1 are exactly those
  // with stored version 1, namely handrail types 1, 5 and 7 and cage ladder type 2.
  f.FromVersion1(r.top_rail_offset), f.FromVersion1(r.mid_bar_offset), f.FromVersion1(r.toe_plate_offset);
}

void Fields(FieldArchiver& f, _handrail_type2& r) {
  f(r.offset_y), f(r.offset_z), f(r.tos_tog_mode), f(r.tos_tog_offset), f(r.post_rotation), f(r.socket_on);
  // Each _set member is stored directly ahead of the offset of the same name.
  f(r.socket_value), f(r.value_8), f(r.top_rail_offset_y_set), f(r.top_rail_offset_y), f(r.mid_bar_offset_y_set);
  f(r.mid_bar_offset_y), f(r.toe_plate_offset_y_set), f(r.toe_plate_offset_y);
}

void Fields(FieldArchiver& f, _handrail_type3& r) {
  // Six values for the start, then the same six for the end.
  f(r.start_extra_on), f(r.start_extra_1), f(r.start_extra_2), f(r.start_post_omitted), f(r.start_margin);
  f(r.start_rail_extension), f(r.end_extra_on), f(r.end_extra_1), f(r.end_extra_2), f(r.end_post_omitted);
  f(r.end_margin), f(r.end_rail_extension);
}

void Fields(FieldArchiver& f, _handrail_type4& r) {
  // Unlike type 3 this has five values per end and a single rail_extension at the close, eleven in
  // all, so the two lists cannot be exchanged.
  f(r.start_extra_on), f(r.start_extra_1), f(r.start_extra_2), f(r.start_post_omitted), f(r.start_margin);
  f(r.end_extra_on), f(r.end_extra_1), f(r.end_extra_2), f(r.end_post_omitted), f(r.end_margin);
  f(r.rail_extension);
}

void Fields(FieldArchiver& f, _handrail_type5& r) {
  f(r.posts_omitted), f(r.top_rail_height), f(r.lower_rail_height), f(r.rail_extension);
  // The versioned fields again stand behind all the unversioned ones.
  f.FromVersion1(r.value_5), f.FromVersion1(r.value_6), f.FromVersion1(r.value_7);
}

void Fields(FieldArchiver& f, _handrail_type6& r) { f(r.start_distance), f(r.end_distance); }

void Fields(FieldArchiver& f, _handrail_type7& r) {
  // From top_rail_on to toe_plate_level the order is that of type 1, but type 1 has five fields
  // ahead of this run and this type has one.
  f(r.fMaxSpacingBwtPosts), f(r.top_rail_on), f(r.top_rail_height), f(r.mid_bar_on), f(r.mid_bar_height);
  f(r.toe_plate_on), f(r.toe_plate_level), f(r.top_rail_option), f(r.top_rail_option_length);
  f(r.top_rail_option_2), f(r.value_11);
  // Eleven fields stand ahead of these three. A further unversioned field between them would shift
  // the three in files already written.
  f.FromVersion1(r.top_rail_offset), f.FromVersion1(r.mid_bar_offset), f.FromVersion1(r.toe_plate_offset);
}

void Fields(FieldArchiver& f, _handrail_type8& r) { f(r.post_value_1), f(r.post_value_2); }

void Fields(FieldArchiver& f, _handrail_type9& r) { f(r.value_1), f(r.value_2), f(r.value_3); }

void Fields(FieldArchiver& f, _handrail_type10& r) {
  f(r.post_value_1), f(r.post_value_2), f(r.post_layout_value);
}

void Fields(FieldArchiver& f, _handrail_connection_1& r) {
  // The plate groups share one pattern: plate, bolt switch, diameter, length, layout, holes. Extra
  // members follow that run, as bent_plate_2_option does; the socket group has no plate and starts
  // at its bolt switch.
  f(r.base_plate), f(r.base_plate_bolts_on), f(r.base_plate_bolt_diameter), f(r.base_plate_bolt_length);
  f(r.base_plate_bolt_layout), f(r.base_plate_holes_1), f(r.base_plate_holes_2);
  f(r.bent_plate_1), f(r.bent_plate_1_bolts_on), f(r.bent_plate_1_bolt_diameter), f(r.bent_plate_1_bolt_length);
  f(r.bent_plate_1_bolt_layout), f(r.bent_plate_1_holes);
  f(r.bent_plate_2), f(r.bent_plate_2_bolts_on), f(r.bent_plate_2_bolt_diameter), f(r.bent_plate_2_bolt_length);
  f(r.bent_plate_2_bolt_layout), f(r.bent_plate_2_holes), f(r.bent_plate_2_option);
  f(r.bent_plate_3), f(r.bent_plate_3_bolts_on), f(r.bent_plate_3_bolt_diameter), f(r.bent_plate_3_bolt_length);
  f(r.bent_plate_3_bolt_layout), f(r.bent_plate_3_holes_1), f(r.bent_plate_3_holes_2);
  // The third bent plate has a second bolt set, and holes_3 follows that set, apart from holes_1
  // and holes_2.
  f(r.bent_plate_3_bolts_2_on), f(r.bent_plate_3_bolt_diameter_2), f(r.bent_plate_3_bolt_length_2);
  f(r.bent_plate_3_bolt_layout_2), f(r.bent_plate_3_holes_3);
  f(r.socket_bolts_on), f(r.socket_bolt_diameter), f(r.socket_bolt_length), f(r.socket_bolt_layout);
  f(r.socket_holes);
  f(r.toe_plate_connection), f(r.toe_plate_bolts_on), f(r.toe_plate_bolt_diameter), f(r.toe_plate_bolt_length);
  f(r.toe_plate_bolt_layout), f(r.toe_plate_holes), f(r.toe_plate_value_1), f(r.toe_plate_value_2);
  f(r.toe_plate_value_3);
  // Its place as the last field is part of the file form; moving it up to the other bent_plate_1
  // members would shift everything stored after them.
  f(r.bent_plate_1_option);  // out of its declared place
}

void Fields(FieldArchiver& f, _stair_type1& r) {
  f(r.footing_on), f(r.footing_size_1), f(r.footing_size_2), f(r.vertical_stringer_on);
  f(r.vertical_stringer_length), f(r.stringer_leg_1), f(r.stringer_leg_2), f(r.stair_width), f(r.landing_on);
  f(r.landing_length), f(r.tread_top_allowance);
}

void Fields(FieldArchiver& f, _stair_type2& r) {
  // The width stands ahead of the two stringer legs here, while stair type 1 stores it behind
  // them.
  f(r.landing_1_on), f(r.landing_1_length), f(r.tread_bottom_allowance), f(r.stair_width), f(r.stringer_leg_1);
  f(r.stringer_leg_2), f(r.landing_2_on), f(r.landing_2_length), f(r.tread_top_allowance);
}

void Fields(FieldArchiver& f, _stair_type3& r) {
  f(r.reference_mode), f(r.tread_going), f(r.tread_rise), f(r.first_tread_height), f(r.value_5);
  f(r.tread_count), f(r.stringer_cutback_on), f(r.stringer_cutback_kind), f(r.reference_option_1);
  f(r.reference_option_2), f(r.reference_point);
}

void Fields(FieldArchiver& f, _stair_connection_1& r) {
  // End b is stored ahead of end a here, while the end values near the close of the list go a
  // first. Both orders are part of the file form, so they cannot be evened out.
  f(r.end_b_on), f(r.end_b_kind), f(r.end_a_on), f(r.end_a_kind), f(r.option_1_on), f(r.option_2_on);
  f(r.option_1_value), f(r.option_2_value);
  f(r.conn1_plate), f(r.conn1_value_1), f(r.conn1_value_2), f(r.conn1_value_3), f(r.conn1_value_4);
  f(r.conn1_bolts_on), f(r.conn1_bolt_diameter), f(r.conn1_bolt_length), f(r.conn1_bolt_layout);
  f(r.conn1_holes_1), f(r.conn1_holes_2);
  // The second connection has its plate at the very end, behind both bolt sets, where the first
  // has it in front.
  f(r.conn2_value_1), f(r.conn2_value_2), f(r.conn2_bolts_on), f(r.conn2_bolt_diameter), f(r.conn2_bolt_length);
  f(r.conn2_bolt_layout), f(r.conn2_holes_1), f(r.conn2_holes_2), f(r.conn2_bolts_2_on);
  f(r.conn2_bolt_diameter_2), f(r.conn2_bolt_length_2), f(r.conn2_bolt_layout_2), f(r.conn2_holes_3);
  f(r.conn2_holes_4), f(r.conn2_plate);
  // Values 1 to 3 alternate between a and b. The bolts do not: all four members of a come before
  // the four of b. With value_4 the alternation starts again.
  f(r.conn3_a_value_1), f(r.conn3_b_value_1), f(r.conn3_a_value_2), f(r.conn3_b_value_2);
  f(r.conn3_a_value_3), f(r.conn3_b_value_3);
  f(r.conn3_a_bolts_on), f(r.conn3_a_bolt_diameter), f(r.conn3_a_bolt_length), f(r.conn3_a_bolt_layout);
  f(r.conn3_b_bolts_on), f(r.conn3_b_bolt_diameter), f(r.conn3_b_bolt_length), f(r.conn3_b_bolt_layout);
  f(r.conn3_a_value_4), f(r.conn3_b_value_4), f(r.conn3_a_holes), f(r.conn3_b_holes), f(r.conn3_plates);
  f(r.end_a_value), f(r.end_b_value), f(r.conn4_a_value), f(r.conn4_b_value), f(r.conn4_a_holes);
  f(r.conn4_b_holes), f(r.extra_numbers), f(r.extra_ints);
}

void Fields(FieldArchiver& f, _cage_ladder_type1& r) {
  f(r.footing_on), f(r.footing_size_1), f(r.footing_size_2), f(r.ladder_width), f(r.first_rung_base_on);
  f(r.first_rung_base), f(r.first_rung_min_height), f(r.first_rung_max_height), f(r.first_rung_height);
  // The top options do not all have the same number of values behind them: options 1, 3 and 4 have
  // one each, option 2 has three.
  f(r.rung_spacing), f(r.rung_option), f(r.top_option_1), f(r.top_value_1), f(r.top_option_2);
  f(r.top_value_2), f(r.top_value_3), f(r.top_value_4), f(r.top_option_3), f(r.top_value_5);
  f(r.top_option_4), f(r.top_value_6), f(r.base_offset_on), f(r.base_offset), f(r.side_rail_value_1);
  f(r.side_rail_value_2), f(r.ladder_min_height), f(r.ladder_max_height), f(r.ladder_angle);
  f(r.reference_point);
}

void Fields(FieldArchiver& f, _cage_ladder_type2& r) {
  f(r.cage_kind), f(r.cage_value_1), f(r.cage_value_2), f(r.vertical_bar_option_1), f(r.vertical_bar_value_1);
  f(r.vertical_bar_option_2), f(r.vertical_bar_value_2), f(r.cage_value_3), f(r.cage_width);
  f(r.cage_value_4), f(r.vertical_bar_angle_1), f(r.vertical_bar_angle_2), f(r.vertical_bar_option_3);
  // section_values goes through a single call as a whole, although the factory defaults set only
  // some of its slots.
  f(r.vertical_bar_value_3), f(r.section_values);
  // The only versioned fields among the stair and cage ladder records.
  f.FromVersion1(r.vertical_bar_option_4), f.FromVersion1(r.vertical_bar_option_5);
}

void Fields(FieldArchiver& f, _cage_ladder_type3& r) {
  // hoop_size_2 is the fifth field, split from hoop_size_1 by two options; from there on sizes and
  // values alternate.
  f(r.hoop_kind), f(r.hoop_size_1), f(r.hoop_option_1), f(r.hoop_option_2), f(r.hoop_size_2);
  f(r.hoop_value_1), f(r.hoop_size_3), f(r.hoop_value_2), f(r.hoop_size_4), f(r.hoop_value_3);
}

void Fields(FieldArchiver& f, _cage_ladder_connection_1& r) {
  f(r.first_support_position), f(r.support_option_1), f(r.support_option_2), f(r.support_value);
  f(r.support_length), f(r.support_bolt_offset), f(r.support_bolts_on), f(r.support_bolt_diameter);
  f(r.support_bolt_length), f(r.support_option_3), f(r.supports), f(r.bottom_kind);
  f(r.bottom_connection_1_on), f(r.bottom_cutback_1), f(r.bottom_connection_2_on), f(r.bottom_cutback_2);
  // The first bolt set has no holes member in this list; the second and third each end with one.
  f(r.bottom_bolt_offset), f(r.bottom_bolts_1_on), f(r.bottom_bolt_diameter_1), f(r.bottom_bolt_length_1);
  f(r.bottom_bolt_layout_1), f(r.bottom_bolts_2_on), f(r.bottom_bolt_diameter_2), f(r.bottom_bolt_length_2);
  // bottom_plate is a structure with members of its own, passed in one call, so its inner order is
  // not decided in this list.
  f(r.bottom_bolt_layout_2), f(r.bottom_holes_2), f(r.bottom_plate), f(r.bottom_bolts_3_on);
  f(r.bottom_bolt_diameter_3), f(r.bottom_bolt_length_3), f(r.bottom_bolt_layout_3), f(r.bottom_holes_3);
}

// The version each record's style-file form stores.
int StoredVersion(const _handrail_type1&) { return 1; }
// 0 goes with a list that has no FromVersion1 field. Adding a first such field to a record means
// returning 1 here as well, or the stored number could not tell files with the field from files
// without it.
int StoredVersion(const _handrail_type2&) { return 0; }
int StoredVersion(const _handrail_type3&) { return 0; }
int StoredVersion(const _handrail_type4&) { return 0; }
// Goes with value_5 to value_7.
int StoredVersion(const _handrail_type5&) { return 1; }
int StoredVersion(const _handrail_type6&) { return 0; }
// Goes with the three offsets at the end of the type 7 list.
int StoredVersion(const _handrail_type7&) { return 1; }
int StoredVersion(const _handrail_type8&) { return 0; }
int StoredVersion(const _handrail_type9&) { return 0; }
int StoredVersion(const _handrail_type10&) { return 0; }
int StoredVersion(const _handrail_connection_1&) { return 0; }
int StoredVersion(const _stair_type1&) { return 0; }
int StoredVersion(const _stair_type2&) { return 0; }
int StoredVersion(const _stair_type3&) { return 0; }
int StoredVersion(const _stair_connection_1&) { return 0; }
int StoredVersion(const _cage_ladder_type1&) { return 0; }
// Goes with vertical_bar_option_4 and vertical_bar_option_5.
int StoredVersion(const _cage_ladder_type2&) { return 1; }
int StoredVersion(const _cage_ladder_type3&) { return 0; }
int StoredVersion(const _cage_ladder_connection_1&) { return 0; }

// The version stands directly ahead of the fields. Storing writes the number from StoredVersion;
// loading replaces it with the one from the file, so an older record is read by its own version.
template <class R>
void Archive(CArchive& ar, R& r) {
  int version = StoredVersion(r);
  if (ar.IsStoring()) {
    ar << version;
  } else {
    ar >> version;
    // A number above 1 is read with the version 1 list: 3 becomes 1, while 0 and 1 stay as they
    // are.
    if (version > 1) version = 1;
  }
  FieldArchiver f(ar, version);
  // The overload is chosen at compile time by the record type, so a record without a field list
  // does not compile.
  Fields(f, r);
}

// Uses the same field lists but puts no version number into the archive. Direction and version
// come from the caller, and the version is used as given, without the limit to 1 that Archive
// applies.
template <class R>
void ArchiveFields(CArchive& ar, R& r, bool storing, int version) {
  FieldArchiver f(ar, storing, version);
  Fields(f, r);
}

}  // namespace

// The templates are private to this source, so these overloads are how callers reach them; each
// one fixes a single record type.
void ArchiveRecord(CArchive& ar, _handrail_type1& r) { Archive(ar, r); }
void ArchiveRecord(CArchive& ar, _handrail_type2& r) { Archive(ar, r); }
void ArchiveRecord(CArchive& ar, _handrail_type3& r) { Archive(ar, r); }
void ArchiveRecord(CArchive& ar, _handrail_type4& r) { Archive(ar, r); }
void ArchiveRecord(CArchive& ar, _handrail_type5& r) { Archive(ar, r); }
void ArchiveRecord(CArchive& ar, _handrail_type6& r) { Archive(ar, r); }
void ArchiveRecord(CArchive& ar, _handrail_type7& r) { Archive(ar, r); }
void ArchiveRecord(CArchive& ar, _handrail_type8& r) { Archive(ar, r); }
void ArchiveRecord(CArchive& ar, _handrail_type9& r) { Archive(ar, r); }
void ArchiveRecord(CArchive& ar, _handrail_type10& r) { Archive(ar, r); }
void ArchiveRecord(CArchive& ar, _handrail_connection_1& r) { Archive(ar, r); }
void ArchiveRecord(CArchive& ar, _stair_type1& r) { Archive(ar, r); }
void ArchiveRecord(CArchive& ar, _stair_type2& r) { Archive(ar, r); }
void ArchiveRecord(CArchive& ar, _stair_type3& r) { Archive(ar, r); }
void ArchiveRecord(CArchive& ar, _stair_connection_1& r) { Archive(ar, r); }
void ArchiveRecord(CArchive& ar, _cage_ladder_type1& r) { Archive(ar, r); }
void ArchiveRecord(CArchive& ar, _cage_ladder_type2& r) { Archive(ar, r); }
void ArchiveRecord(CArchive& ar, _cage_ladder_type3& r) { Archive(ar, r); }
void ArchiveRecord(CArchive& ar, _cage_ladder_connection_1& r) { Archive(ar, r); }

// Nothing in the archive tells the version here, so the caller has to keep it elsewhere and pass
// the same one for loading that was used for storing.
void ArchiveRecordFields(CArchive& ar, _handrail_type1& r, bool storing, int version) {
  ArchiveFields(ar, r, storing, version);
}
void ArchiveRecordFields(CArchive& ar, _handrail_type2& r, bool storing, int version) {
  ArchiveFields(ar, r, storing, version);
}
void ArchiveRecordFields(CArchive& ar, _handrail_type3& r, bool storing, int version) {
  ArchiveFields(ar, r, storing, version);
}
void ArchiveRecordFields(CArchive& ar, _handrail_type4& r, bool storing, int version) {
  ArchiveFields(ar, r, storing, version);
}
void ArchiveRecordFields(CArchive& ar, _handrail_type5& r, bool storing, int version) {
  ArchiveFields(ar, r, storing, version);
}
void ArchiveRecordFields(CArchive& ar, _handrail_type6& r, bool storing, int version) {
  ArchiveFields(ar, r, storing, version);
}
void ArchiveRecordFields(CArchive& ar, _handrail_type7& r, bool storing, int version) {
  ArchiveFields(ar, r, storing, version);
}
void ArchiveRecordFields(CArchive& ar, _handrail_type8& r, bool storing, int version) {
  ArchiveFields(ar, r, storing, version);
}
void ArchiveRecordFields(CArchive& ar, _handrail_type9& r, bool storing, int version) {
  ArchiveFields(ar, r, storing, version);
}
void ArchiveRecordFields(CArchive& ar, _handrail_type10& r, bool storing, int version) {
  ArchiveFields(ar, r, storing, version);
}
void ArchiveRecordFields(CArchive& ar, _handrail_connection_1& r, bool storing, int version) {
  ArchiveFields(ar, r, storing, version);
}
void ArchiveRecordFields(CArchive& ar, _stair_type1& r, bool storing, int version) {
  ArchiveFields(ar, r, storing, version);
}
void ArchiveRecordFields(CArchive& ar, _stair_type2& r, bool storing, int version) {
  ArchiveFields(ar, r, storing, version);
}
void ArchiveRecordFields(CArchive& ar, _stair_type3& r, bool storing, int version) {
  ArchiveFields(ar, r, storing, version);
}
void ArchiveRecordFields(CArchive& ar, _stair_connection_1& r, bool storing, int version) {
  ArchiveFields(ar, r, storing, version);
}
void ArchiveRecordFields(CArchive& ar, _cage_ladder_type1& r, bool storing, int version) {
  ArchiveFields(ar, r, storing, version);
}
// One of the four record types with FromVersion1 fields, together with handrail types 1, 5 and 7,
// so the version passed in bears on the end of its list.
void ArchiveRecordFields(CArchive& ar, _cage_ladder_type2& r, bool storing, int version) {
  ArchiveFields(ar, r, storing, version);
}
void ArchiveRecordFields(CArchive& ar, _cage_ladder_type3& r, bool storing, int version) {
  ArchiveFields(ar, r, storing, version);
}
void ArchiveRecordFields(CArchive& ar, _cage_ladder_connection_1& r, bool storing, int version) {
  ArchiveFields(ar, r, storing, version);
}

}  // namespace qz
