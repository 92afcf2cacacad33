// The style parameter records: the nineteen plain records that parameterise
// the access-steel styles (handrails, stairs, cage ladders), their two nested
// parts, one entry of the component-to-section map and the header of a
// per-style file.
//
// Lengths are millimetres, angles degrees; ints are 32-bit switches and
// counts. Records are copied and cleared by assignment only: CVector has a
// virtual destructor, so no record is trivially copyable, and none may be
// memset or memcpy'd. A value-initialised record ({}) has every field 0.
//
// Field order is the archive order (see VrkRecordArchive.h) except for the
// two in-memory fields at the end of _handrail_type7 and _cage_ladder_type3,
// which no archive form holds.
#pragma once

#include "frame/component/BoltHoles.h"
#include "geometry/Vector.h"
#include "platform/win/WinTypes.h"

// One plate of a connection.
struct _connection_item {
  int enabled;
  double size_1;
  double size_2;
  double size_3;
  CVector offset;
};

// One support of a cage ladder: its switch and its position along the axis.
struct _cage_ladder_support {
  int on;
  double position;
};

struct _handrail_type1 {
  double max_piece_length;
  double max_post_spacing;
  int piece_gap_on;
  double piece_gap;
  double joint_rail_extension;
  int top_rail_on;
  double top_rail_height;
  int mid_bar_on;
  double mid_bar_height;
  int toe_plate_on;
  double toe_plate_level;
  double top_rail_offset;  // from version 1
  double mid_bar_offset;   // from version 1
  double toe_plate_offset; // from version 1
};

struct _handrail_type2 {
  double offset_y;
  double offset_z;
  int tos_tog_mode;
  double tos_tog_offset;
  double post_rotation;
  int socket_on;
  double socket_value;
  double value_8;
  int top_rail_offset_y_set;
  double top_rail_offset_y;
  int mid_bar_offset_y_set;
  double mid_bar_offset_y;
  int toe_plate_offset_y_set;
  double toe_plate_offset_y;
};

struct _handrail_type3 {
  int start_extra_on;
  double start_extra_1;
  double start_extra_2;
  int start_post_omitted;
  double start_margin;
  double start_rail_extension;
  int end_extra_on;
  double end_extra_1;
  double end_extra_2;
  int end_post_omitted;
  double end_margin;
  double end_rail_extension;
};

struct _handrail_type4 {
  int start_extra_on;
  double start_extra_1;
  double start_extra_2;
  int start_post_omitted;
  double start_margin;
  int end_extra_on;
  double end_extra_1;
  double end_extra_2;
  int end_post_omitted;
  double end_margin;
  double rail_extension;
};

struct _handrail_type5 {
  int posts_omitted;
  double top_rail_height;
  double lower_rail_height;
  double rail_extension;
  double value_5;  // from version 1
  double value_6;  // from version 1
  double value_7;  // from version 1
};

struct _handrail_type6 {
  double start_distance;
  double end_distance;
};

struct _handrail_type7 {
  double fMaxSpacingBwtPosts;
  int top_rail_on;
  double top_rail_height;
  int mid_bar_on;
  double mid_bar_height;
  int toe_plate_on;
  double toe_plate_level;
  int top_rail_option;
  double top_rail_option_length;
  int top_rail_option_2;
  double value_11;
  double top_rail_offset;   // from version 1
  double mid_bar_offset;    // from version 1
  double toe_plate_offset;  // from version 1
  // In memory only: whether the run ends turn back (the handrail's end
  // return). Not archived.
  int end_return;
};

struct _handrail_type8 {
  int post_value_1;
  int post_value_2;
};

struct _handrail_type9 {
  double value_1;
  int value_2;
  double value_3;
};

struct _handrail_type10 {
  int post_value_1;
  int post_value_2;
  int post_layout_value;
};

struct _handrail_connection_1 {
  _connection_item base_plate;
  int base_plate_bolts_on;
  double base_plate_bolt_diameter;
  double base_plate_bolt_length;
  int base_plate_bolt_layout;
  _bolt_holes base_plate_holes_1;
  _bolt_holes base_plate_holes_2;
  _connection_item bent_plate_1;
  int bent_plate_1_bolts_on;
  double bent_plate_1_bolt_diameter;
  double bent_plate_1_bolt_length;
  int bent_plate_1_bolt_layout;
  _bolt_holes bent_plate_1_holes;
  int bent_plate_1_option;  // archived last, after toe_plate_value_3
  _connection_item bent_plate_2;
  int bent_plate_2_bolts_on;
  double bent_plate_2_bolt_diameter;
  double bent_plate_2_bolt_length;
  int bent_plate_2_bolt_layout;
  _bolt_holes bent_plate_2_holes;
  int bent_plate_2_option;
  _connection_item bent_plate_3;
  int bent_plate_3_bolts_on;
  double bent_plate_3_bolt_diameter;
  double bent_plate_3_bolt_length;
  int bent_plate_3_bolt_layout;
  _bolt_holes bent_plate_3_holes_1;
  _bolt_holes bent_plate_3_holes_2;
  int bent_plate_3_bolts_2_on;
  double bent_plate_3_bolt_diameter_2;
  double bent_plate_3_bolt_length_2;
  int bent_plate_3_bolt_layout_2;
  _bolt_holes bent_plate_3_holes_3;
  int socket_bolts_on;
  double socket_bolt_diameter;
  double socket_bolt_length;
  int socket_bolt_layout;
  _bolt_holes socket_holes;
  _connection_item toe_plate_connection;
  int toe_plate_bolts_on;
  double toe_plate_bolt_diameter;
  double toe_plate_bolt_length;
  int toe_plate_bolt_layout;
  _bolt_holes toe_plate_holes;
  int toe_plate_value_1;
  int toe_plate_value_2;
  int toe_plate_value_3;
};

struct _stair_type1 {
  int footing_on;
  double footing_size_1;
  double footing_size_2;
  int vertical_stringer_on;
  double vertical_stringer_length;
  double stringer_leg_1;
  double stringer_leg_2;
  double stair_width;
  int landing_on;
  double landing_length;
  double tread_top_allowance;
};

struct _stair_type2 {
  int landing_1_on;
  double landing_1_length;
  double tread_bottom_allowance;
  double stair_width;
  double stringer_leg_1;
  double stringer_leg_2;
  int landing_2_on;
  double landing_2_length;
  double tread_top_allowance;
};

struct _stair_type3 {
  int reference_mode;
  double tread_going;
  double tread_rise;
  double first_tread_height;
  int value_5;
  int tread_count;
  int stringer_cutback_on;
  int stringer_cutback_kind;
  int reference_option_1;
  int reference_option_2;
  CVector reference_point;
};

struct _stair_connection_1 {
  int end_b_on;
  int end_b_kind;
  int end_a_on;
  int end_a_kind;
  int option_1_on;
  int option_2_on;
  int option_1_value;
  int option_2_value;
  _connection_item conn1_plate;
  double conn1_value_1;
  double conn1_value_2;
  double conn1_value_3;
  double conn1_value_4;
  int conn1_bolts_on;
  double conn1_bolt_diameter;
  double conn1_bolt_length;
  int conn1_bolt_layout;
  _bolt_holes conn1_holes_1;
  _bolt_holes conn1_holes_2;
  double conn2_value_1;
  double conn2_value_2;
  int conn2_bolts_on;
  double conn2_bolt_diameter;
  double conn2_bolt_length;
  int conn2_bolt_layout;
  _bolt_holes conn2_holes_1;
  _bolt_holes conn2_holes_2;
  int conn2_bolts_2_on;
  double conn2_bolt_diameter_2;
  double conn2_bolt_length_2;
  int conn2_bolt_layout_2;
  _bolt_holes conn2_holes_3;
  _bolt_holes conn2_holes_4;
  _connection_item conn2_plate;
  double conn3_a_value_1;
  double conn3_b_value_1;
  double conn3_a_value_2;
  double conn3_b_value_2;
  double conn3_a_value_3;
  double conn3_b_value_3;
  int conn3_a_bolts_on;
  double conn3_a_bolt_diameter;
  double conn3_a_bolt_length;
  int conn3_a_bolt_layout;
  int conn3_b_bolts_on;
  double conn3_b_bolt_diameter;
  double conn3_b_bolt_length;
  int conn3_b_bolt_layout;
  int conn3_a_value_4;
  int conn3_b_value_4;
  _bolt_holes conn3_a_holes;
  _bolt_holes conn3_b_holes;
  _connection_item conn3_plates[2];  // end A, then end B
  int end_a_value;
  int end_b_value;
  double conn4_a_value;
  double conn4_b_value;
  _bolt_holes conn4_a_holes;
  _bolt_holes conn4_b_holes;
  double extra_numbers[12];
  int extra_ints[12];
};

struct _cage_ladder_type1 {
  int footing_on;
  double footing_size_1;
  double footing_size_2;
  double ladder_width;
  int first_rung_base_on;
  double first_rung_base;
  double first_rung_min_height;
  double first_rung_max_height;
  double first_rung_height;
  double rung_spacing;
  int rung_option;
  int top_option_1;
  double top_value_1;
  int top_option_2;
  double top_value_2;
  double top_value_3;
  double top_value_4;
  int top_option_3;
  double top_value_5;
  int top_option_4;
  double top_value_6;
  int base_offset_on;
  double base_offset;
  double side_rail_value_1;
  double side_rail_value_2;
  double ladder_min_height;  // metres
  double ladder_max_height;  // metres
  double ladder_angle;
  CVector reference_point;
};

struct _cage_ladder_type2 {
  int cage_kind;
  double cage_value_1;
  double cage_value_2;
  int vertical_bar_option_1;
  double vertical_bar_value_1;
  int vertical_bar_option_2;
  double vertical_bar_value_2;
  double cage_value_3;
  double cage_width;
  double cage_value_4;
  double vertical_bar_angle_1;
  double vertical_bar_angle_2;
  int vertical_bar_option_3;
  double vertical_bar_value_3;
  double section_values[14];
  int vertical_bar_option_4;  // from version 1
  int vertical_bar_option_5;  // from version 1
};

struct _cage_ladder_type3 {
  int hoop_kind;
  double hoop_size_1;
  int hoop_option_1;
  int hoop_option_2;
  double hoop_size_2;
  double hoop_value_1;
  double hoop_size_3;
  double hoop_value_2;
  double hoop_size_4;
  double hoop_value_3;
  // In memory only: whether the ladder gets a safety bar. Not archived.
  int safety_bar_on;
};

struct _cage_ladder_connection_1 {
  double first_support_position;
  int support_option_1;
  int support_option_2;
  double support_value;
  double support_length;
  double support_bolt_offset;
  int support_bolts_on;
  double support_bolt_diameter;
  double support_bolt_length;
  int support_option_3;
  _cage_ladder_support supports[10];
  int bottom_kind;
  int bottom_connection_1_on;
  double bottom_cutback_1;
  int bottom_connection_2_on;
  double bottom_cutback_2;
  double bottom_bolt_offset;
  int bottom_bolts_1_on;
  double bottom_bolt_diameter_1;
  double bottom_bolt_length_1;
  int bottom_bolt_layout_1;
  int bottom_bolts_2_on;
  double bottom_bolt_diameter_2;
  double bottom_bolt_length_2;
  int bottom_bolt_layout_2;
  _bolt_holes bottom_holes_2;
  _connection_item bottom_plate;
  int bottom_bolts_3_on;
  double bottom_bolt_diameter_3;
  double bottom_bolt_length_3;
  int bottom_bolt_layout_3;
  _bolt_holes bottom_holes_3;
};

// One entry of a component-to-section map: which catalogue section a named
// part of a style uses. Texts hold at most 19 bytes and a terminating zero.
struct _match_component_to_section {
  LONG style;
  char component[20];
  char section[20];
};

// The header of a per-style file.
struct _vrk_component_data_header {
  LONG style;
  LONG mask;
  LONG count;
  char text_1[128];
  char text_2[128];
};
