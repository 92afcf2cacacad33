/*
 * Keeps one ordered list of fields per style record and derives from it the bytes, the fills and
 * the comparisons that the style tests need. SlotsOf turns a record into addresses with factory
 * values, in the order the archive stores them. SetSlots writes through those addresses,
 * Mismatches reads through them, and MakeCase wraps both, with a byte builder and the record's
 * Serialize method, into one RecordCase. AllRecordCases holds the cases in the order
 * FactoryDefaultsFile joins them. A change to an archive layout has to be made in the matching
 * SlotsOf and in the size given to MakeCase.
 */
#include "components/style/StyleRecordLayouts.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

#include "support/RecordBytes.h"

namespace qztest {
namespace {

// Each call appends one or more slots and returns the list, so the order of the chained calls is
// the order of the bytes. A slot holds a bare address into the record passed in, so the slots must
// not outlive that record.
class SlotList {
 public:
  SlotList& I(int& v, double factory = 0) { return Add(&v, factory); }
  SlotList& D(double& v, double factory = 0) { return Add(&v, factory); }
  SlotList& P(CVector& p) { return D(p.x).D(p.y).D(p.z); }
  SlotList& Holes(_bolt_holes& h) { return I(h.first).I(h.second).I(h.third); }
  // Stored with the first two sizes swapped.
  SlotList& Item(_connection_item& c, double s1 = 0, double s2 = 0, double s3 = 0) {
    // The factory sizes stay with their fields while the order changes: an item given 1, 2, 3 is
    // stored as 2, 1, 3 after its int. With the offset an item takes 4 + 24 + 24 = 52 bytes.
    return I(c.enabled).D(c.size_2, s2).D(c.size_1, s1).D(c.size_3, s3).P(c.offset);
  }
  // Marks every slot added from here on, and nothing turns it off again. Version-1 fields
  // therefore have to be the last in a list.
  SlotList& V1() {
    m_v1 = true;
    return *this;
  }
  std::vector<Slot> slots;

 private:
  template <class T>
  SlotList& Add(T* at, double factory) {
    slots.push_back({at, factory, m_v1});
    return *this;
  }
  bool m_v1 = false;
};

// With the 4-byte version this is 100 bytes. The three doubles after V1 make up 24 of them, so a
// version-0 record ends after toe_plate_level at 76.
std::vector<Slot> SlotsOf(_handrail_type1& r) {
  SlotList s;
  s.D(r.max_piece_length, 3750).D(r.max_post_spacing, 1500).I(r.piece_gap_on, 1).D(r.piece_gap, 100);
  s.D(r.joint_rail_extension, 40).I(r.top_rail_on, 1).D(r.top_rail_height, 1100).I(r.mid_bar_on, 1);
  s.D(r.mid_bar_height, 600).I(r.toe_plate_on, 1).D(r.toe_plate_level, 15);
  s.V1().D(r.top_rail_offset).D(r.mid_bar_offset).D(r.toe_plate_offset);
  return s.slots;
}

std::vector<Slot> SlotsOf(_handrail_type2& r) {
  SlotList s;
  s.D(r.offset_y).D(r.offset_z).I(r.tos_tog_mode).D(r.tos_tog_offset).D(r.post_rotation).I(r.socket_on, 1);
  s.D(r.socket_value, 125).D(r.value_8).I(r.top_rail_offset_y_set).D(r.top_rail_offset_y);
  s.I(r.mid_bar_offset_y_set).D(r.mid_bar_offset_y).I(r.toe_plate_offset_y_set).D(r.toe_plate_offset_y);
  return s.slots;
}

std::vector<Slot> SlotsOf(_handrail_type3& r) {
  SlotList s;
  s.I(r.start_extra_on).D(r.start_extra_1).D(r.start_extra_2).I(r.start_post_omitted).D(r.start_margin, 20);
  s.D(r.start_rail_extension, 60).I(r.end_extra_on).D(r.end_extra_1).D(r.end_extra_2).I(r.end_post_omitted);
  s.D(r.end_margin, 20).D(r.end_rail_extension, 60);
  return s.slots;
}

// Unlike type 3, the rail extension is a single value at the end instead of one inside each end's
// group, which makes the record 8 bytes shorter, 76 against 84.
std::vector<Slot> SlotsOf(_handrail_type4& r) {
  SlotList s;
  s.I(r.start_extra_on).D(r.start_extra_1).D(r.start_extra_2).I(r.start_post_omitted).D(r.start_margin, 20);
  s.I(r.end_extra_on).D(r.end_extra_1).D(r.end_extra_2).I(r.end_post_omitted).D(r.end_margin, 20);
  s.D(r.rail_extension, 50);
  return s.slots;
}

std::vector<Slot> SlotsOf(_handrail_type5& r) {
  SlotList s;
  s.I(r.posts_omitted).D(r.top_rail_height, 1100).D(r.lower_rail_height, 600).D(r.rail_extension, 50);
  s.V1().D(r.value_5).D(r.value_6).D(r.value_7);
  return s.slots;
}

std::vector<Slot> SlotsOf(_handrail_type6& r) {
  SlotList s;
  s.D(r.start_distance).D(r.end_distance);
  return s.slots;
}

// end_return is left out because the archive does not hold it; InMemoryField hands it out
// separately so that a load can be checked not to touch it.
std::vector<Slot> SlotsOf(_handrail_type7& r) {
  SlotList s;
  s.D(r.fMaxSpacingBwtPosts, 1500).I(r.top_rail_on, 1).D(r.top_rail_height, 1100).I(r.mid_bar_on, 1);
  s.D(r.mid_bar_height, 600).I(r.toe_plate_on, 1).D(r.toe_plate_level, 15).I(r.top_rail_option);
  s.D(r.top_rail_option_length, 150).I(r.top_rail_option_2, 1).D(r.value_11, 50);
  s.V1().D(r.top_rail_offset).D(r.mid_bar_offset).D(r.toe_plate_offset);
  return s.slots;
}

std::vector<Slot> SlotsOf(_handrail_type8& r) {
  SlotList s;
  s.I(r.post_value_1).I(r.post_value_2);
  return s.slots;
}

std::vector<Slot> SlotsOf(_handrail_type9& r) {
  SlotList s;
  s.D(r.value_1, 150).I(r.value_2, 1).D(r.value_3, 50);
  return s.slots;
}

std::vector<Slot> SlotsOf(_handrail_type10& r) {
  SlotList s;
  s.I(r.post_value_1).I(r.post_value_2).I(r.post_layout_value, 5);
  return s.slots;
}

// Every factory value here is 0, so factory values alone cannot show two swapped fields of the
// same kind. Only values that depend on the slot index can.
std::vector<Slot> SlotsOf(_handrail_connection_1& r) {
  SlotList s;
  s.Item(r.base_plate).I(r.base_plate_bolts_on).D(r.base_plate_bolt_diameter).D(r.base_plate_bolt_length);
  s.I(r.base_plate_bolt_layout).Holes(r.base_plate_holes_1).Holes(r.base_plate_holes_2);
  s.Item(r.bent_plate_1).I(r.bent_plate_1_bolts_on).D(r.bent_plate_1_bolt_diameter).D(r.bent_plate_1_bolt_length);
  s.I(r.bent_plate_1_bolt_layout).Holes(r.bent_plate_1_holes);
  // bent_plate_1_option is not here: it is stored last.
  s.Item(r.bent_plate_2).I(r.bent_plate_2_bolts_on).D(r.bent_plate_2_bolt_diameter).D(r.bent_plate_2_bolt_length);
  s.I(r.bent_plate_2_bolt_layout).Holes(r.bent_plate_2_holes).I(r.bent_plate_2_option);
  s.Item(r.bent_plate_3).I(r.bent_plate_3_bolts_on).D(r.bent_plate_3_bolt_diameter).D(r.bent_plate_3_bolt_length);
  s.I(r.bent_plate_3_bolt_layout).Holes(r.bent_plate_3_holes_1).Holes(r.bent_plate_3_holes_2);
  s.I(r.bent_plate_3_bolts_2_on).D(r.bent_plate_3_bolt_diameter_2).D(r.bent_plate_3_bolt_length_2);
  s.I(r.bent_plate_3_bolt_layout_2).Holes(r.bent_plate_3_holes_3);
  s.I(r.socket_bolts_on).D(r.socket_bolt_diameter).D(r.socket_bolt_length).I(r.socket_bolt_layout);
  s.Holes(r.socket_holes);
  s.Item(r.toe_plate_connection).I(r.toe_plate_bolts_on).D(r.toe_plate_bolt_diameter);
  s.D(r.toe_plate_bolt_length).I(r.toe_plate_bolt_layout).Holes(r.toe_plate_holes);
  s.I(r.toe_plate_value_1).I(r.toe_plate_value_2).I(r.toe_plate_value_3);
  s.I(r.bent_plate_1_option);
  return s.slots;
}

std::vector<Slot> SlotsOf(_stair_type1& r) {
  SlotList s;
  s.I(r.footing_on, 1).D(r.footing_size_1, 150).D(r.footing_size_2, 125).I(r.vertical_stringer_on, 1);
  s.D(r.vertical_stringer_length, 100).D(r.stringer_leg_1, 2700).D(r.stringer_leg_2, 3000);
  s.D(r.stair_width, 600).I(r.landing_on, 1).D(r.landing_length, 500).D(r.tread_top_allowance, 5);
  return s.slots;
}

std::vector<Slot> SlotsOf(_stair_type2& r) {
  SlotList s;
  s.I(r.landing_1_on, 1).D(r.landing_1_length, 500).D(r.tread_bottom_allowance, 5).D(r.stair_width, 600);
  s.D(r.stringer_leg_1, 2700).D(r.stringer_leg_2, 3000).I(r.landing_2_on, 1).D(r.landing_2_length, 500);
  s.D(r.tread_top_allowance, 5);
  return s.slots;
}

std::vector<Slot> SlotsOf(_stair_type3& r) {
  SlotList s;
  s.I(r.reference_mode).D(r.tread_going).D(r.tread_rise).D(r.first_tread_height).I(r.value_5, 1);
  s.I(r.tread_count, 10).I(r.stringer_cutback_on).I(r.stringer_cutback_kind).I(r.reference_option_1, 1);
  s.I(r.reference_option_2).P(r.reference_point);
  return s.slots;
}

// The order is irregular and has to be kept: end b precedes end a in the switches, but a precedes
// b in conn3 and later; conn1_plate leads its group while conn2_plate closes it; and the conn3
// numbers alternate between a and b.
std::vector<Slot> SlotsOf(_stair_connection_1& r) {
  SlotList s;
  s.I(r.end_b_on).I(r.end_b_kind).I(r.end_a_on).I(r.end_a_kind).I(r.option_1_on).I(r.option_2_on);
  s.I(r.option_1_value).I(r.option_2_value);
  s.Item(r.conn1_plate).D(r.conn1_value_1).D(r.conn1_value_2).D(r.conn1_value_3).D(r.conn1_value_4);
  s.I(r.conn1_bolts_on).D(r.conn1_bolt_diameter).D(r.conn1_bolt_length).I(r.conn1_bolt_layout);
  s.Holes(r.conn1_holes_1).Holes(r.conn1_holes_2);
  s.D(r.conn2_value_1).D(r.conn2_value_2).I(r.conn2_bolts_on).D(r.conn2_bolt_diameter).D(r.conn2_bolt_length);
  s.I(r.conn2_bolt_layout).Holes(r.conn2_holes_1).Holes(r.conn2_holes_2).I(r.conn2_bolts_2_on);
  s.D(r.conn2_bolt_diameter_2).D(r.conn2_bolt_length_2).I(r.conn2_bolt_layout_2).Holes(r.conn2_holes_3);
  s.Holes(r.conn2_holes_4).Item(r.conn2_plate);
  s.D(r.conn3_a_value_1).D(r.conn3_b_value_1).D(r.conn3_a_value_2).D(r.conn3_b_value_2);
  s.D(r.conn3_a_value_3).D(r.conn3_b_value_3);
  s.I(r.conn3_a_bolts_on).D(r.conn3_a_bolt_diameter).D(r.conn3_a_bolt_length).I(r.conn3_a_bolt_layout);
  s.I(r.conn3_b_bolts_on).D(r.conn3_b_bolt_diameter).D(r.conn3_b_bolt_length).I(r.conn3_b_bolt_layout);
  s.I(r.conn3_a_value_4).I(r.conn3_b_value_4).Holes(r.conn3_a_holes).Holes(r.conn3_b_holes);
  s.Item(r.conn3_plates[0]).Item(r.conn3_plates[1]);
  s.I(r.end_a_value).I(r.end_b_value).D(r.conn4_a_value).D(r.conn4_b_value);
  s.Holes(r.conn4_a_holes).Holes(r.conn4_b_holes);
  // The arrays set their own lengths here. The fields above and the version take 612 bytes, so the
  // two arrays must fill the other 144 for the 756 given to MakeCase.
  for (double& v : r.extra_numbers) s.D(v);
  for (int& v : r.extra_ints) s.I(v);
  return s.slots;
}

std::vector<Slot> SlotsOf(_cage_ladder_type1& r) {
  SlotList s;
  s.I(r.footing_on, 1).D(r.footing_size_1, 200).D(r.footing_size_2).D(r.ladder_width, 400);
  s.I(r.first_rung_base_on).D(r.first_rung_base).D(r.first_rung_min_height, 200);
  s.D(r.first_rung_max_height, 400).D(r.first_rung_height, 300).D(r.rung_spacing, 300).I(r.rung_option);
  s.I(r.top_option_1).D(r.top_value_1).I(r.top_option_2).D(r.top_value_2).D(r.top_value_3).D(r.top_value_4);
  s.I(r.top_option_3).D(r.top_value_5).I(r.top_option_4).D(r.top_value_6).I(r.base_offset_on).D(r.base_offset);
  s.D(r.side_rail_value_1).D(r.side_rail_value_2).D(r.ladder_min_height, 4.0).D(r.ladder_max_height, 9.0);
  s.D(r.ladder_angle).P(r.reference_point);
  return s.slots;
}

std::vector<Slot> SlotsOf(_cage_ladder_type2& r) {
  SlotList s;
  s.I(r.cage_kind, 2).D(r.cage_value_1, 1200).D(r.cage_value_2).I(r.vertical_bar_option_1);
  s.D(r.vertical_bar_value_1).I(r.vertical_bar_option_2).D(r.vertical_bar_value_2).D(r.cage_value_3, 400);
  s.D(r.cage_width, 400).D(r.cage_value_4, 200).D(r.vertical_bar_angle_1, 45).D(r.vertical_bar_angle_2, 90);
  s.I(r.vertical_bar_option_3).D(r.vertical_bar_value_3);
  const double sections[14] = {2400, 0, 0, 0, 2400, 0, 0, 0, 0, 2400, 0, 0, 0, 0};
  // The constant 14 has to match the length of section_values; the 2400 entries are at indexes 0,
  // 4 and 9. These doubles take 112 of the record's 220 bytes.
  for (int i = 0; i < 14; ++i) s.D(r.section_values[i], sections[i]);
  s.V1().I(r.vertical_bar_option_4).I(r.vertical_bar_option_5);
  return s.slots;
}

std::vector<Slot> SlotsOf(_cage_ladder_type3& r) {
  SlotList s;
  s.I(r.hoop_kind).D(r.hoop_size_1, 500).I(r.hoop_option_1).I(r.hoop_option_2).D(r.hoop_size_2, 500);
  s.D(r.hoop_value_1).D(r.hoop_size_3).D(r.hoop_value_2).D(r.hoop_size_4).D(r.hoop_value_3);
  return s.slots;
}

std::vector<Slot> SlotsOf(_cage_ladder_connection_1& r) {
  SlotList s;
  s.D(r.first_support_position, 200).I(r.support_option_1, 1).I(r.support_option_2, 1).D(r.support_value);
  s.D(r.support_length, 200).D(r.support_bolt_offset).I(r.support_bolts_on).D(r.support_bolt_diameter);
  s.D(r.support_bolt_length).I(r.support_option_3);
  // Each support adds an int and a double, 12 bytes. The other fields and the version take 252, so
  // the size of 372 calls for ten supports.
  for (_cage_ladder_support& support : r.supports) s.I(support.on).D(support.position);
  s.I(r.bottom_kind).I(r.bottom_connection_1_on, 1).D(r.bottom_cutback_1, 10).I(r.bottom_connection_2_on, 1);
  s.D(r.bottom_cutback_2, 10).D(r.bottom_bolt_offset).I(r.bottom_bolts_1_on).D(r.bottom_bolt_diameter_1, 16);
  s.D(r.bottom_bolt_length_1).I(r.bottom_bolt_layout_1).I(r.bottom_bolts_2_on).D(r.bottom_bolt_diameter_2, 16);
  s.D(r.bottom_bolt_length_2).I(r.bottom_bolt_layout_2).Holes(r.bottom_holes_2);
  s.Item(r.bottom_plate, 120, 120, 6).I(r.bottom_bolts_3_on).D(r.bottom_bolt_diameter_3, 16);
  s.D(r.bottom_bolt_length_3).I(r.bottom_bolt_layout_3).Holes(r.bottom_holes_3);
  return s.slots;
}

// The in-memory fields no archive holds.
int* InMemoryField(_handrail_type7& r) { return &r.end_return; }
int* InMemoryField(_cage_ladder_type3& r) { return &r.safety_bar_on; }
// Chosen for the records without an overload of their own, because a plain function beats a
// template on an equal match. The null tells the load check that there is nothing to guard.
template <class R>
int* InMemoryField(R&) {
  return nullptr;
}

template <class R>
void SetSlots(R& r, Values values) {
  std::vector<Slot> slots = SlotsOf(r);
  for (size_t i = 0; i < slots.size(); ++i) {
    // Int slots get the value cut to a whole number, while Mismatches compares with the uncut one,
    // so values for int slots have to be whole.
    const double v = values.Of(slots[i], i);
    if (int* const* p = std::get_if<int*>(&slots[i].at))
      **p = static_cast<int>(v);
    else
      *std::get<double*>(slots[i].at) = v;
  }
}

// "" when every slot (of those that version 0 holds, or all) has its value;
// the version-1 slots are compared with kept when only the others were read.
template <class R>
std::string Mismatches(R& r, Values values, bool versionZero = false, Values kept = Values::Factory()) {
  std::vector<Slot> slots = SlotsOf(r);
  std::ostringstream out;
  for (size_t i = 0; i < slots.size(); ++i) {
    // After a version-0 load the slots marked fromVersion1 were not in the bytes, so they must
    // still hold what was there before, the kept values. The index goes into Of so that a value
    // can depend on its place.
    const double want = versionZero && slots[i].fromVersion1 ? kept.Of(slots[i], i) : values.Of(slots[i], i);
    const double got = std::holds_alternative<int*>(slots[i].at) ? *std::get<int*>(slots[i].at)
                                                                 : *std::get<double*>(slots[i].at);
    // No tolerance is needed: the doubles are stored bit for bit, and an int is exact as a double.
    if (got != want) out << " slot " << i << ": " << got << " not " << want << ";";
  }
  return out.str();
}

// R is deduced from both member pointers and the Serialize method, so a row in the table that
// mixes two record types does not compile.
template <class R>
RecordCase MakeCase(const char* name, int version, size_t size, LONG bit, R CVrkDefault::*inDefaults,
                    R CVrkDataCenter::*inCurrent, void (CVrkDefault::*serialize)(CArchive&, R*)) {
  RecordCase c{name, version, size, bit, {}, {}, {}, {}, {}, {}};
  // Writes the bytes by hand instead of through Serialize, so the product code is checked against
  // something independent. The record exists only to give SlotsOf addresses; the values come from
  // Of.
  c.fixture = [](int v, Values values) {
    R r{};
    std::vector<Slot> slots = SlotsOf(r);
    RecordBytes b;
    b.Put<int>(v);
    for (size_t i = 0; i < slots.size(); ++i) {
      if (v == 0 && slots[i].fromVersion1) continue;
      if (std::holds_alternative<int*>(slots[i].at))
        b.Put<int>(static_cast<int>(values.Of(slots[i], i)));
      else
        b.Put<double>(values.Of(slots[i], i));
    }
    return b.b;
  };
  c.defaultsMismatch = [inDefaults](CVrkDefault& d, Values values) { return Mismatches(d.*inDefaults, values); };
  c.currentMismatch = [inCurrent](CVrkDataCenter& dc, Values values) { return Mismatches(dc.*inCurrent, values); };
  c.setCurrent = [inCurrent](CVrkDataCenter& dc, Values values) { SetSlots(dc.*inCurrent, values); };
  // The fresh record is passed by address, so the CVrkDefault only lends its method and its own
  // copy of the record is not what gets written.
  c.store = [serialize](Values values) {
    R r{};
    SetSlots(r, values);
    CVrkDefault d;
    return StoreWith([&](CArchive& ar) { (d.*serialize)(ar, &r); });
  };
  c.load = [serialize](const Bytes& bytes, Values expected, bool versionZero) {
    R r{};
    // Fills every slot first, so a field the load skips keeps its old value and shows up as a
    // mismatch instead of passing as 0.
    SetSlots(r, Values::Sentinel(99));
    int* memory = InMemoryField(r);
    if (memory != nullptr) *memory = 4242;
    CVrkDefault d;
    const ULONGLONG left = LoadWith(bytes, [&](CArchive& ar) { (d.*serialize)(ar, &r); });
    std::string out = Mismatches(r, expected, versionZero, Values::Sentinel(99));
    if (memory != nullptr && *memory != 4242) out += " in-memory field changed;";
    // Bytes left over mean the load read less than the record holds, which equal fields alone
    // would not show.
    if (left != 0) out += " " + std::to_string(left) + " bytes left;";
    return out;
  };
  return c;
}

}  // namespace

const std::vector<RecordCase>& AllRecordCases() {
  using D = CVrkDefault;
  using C = CVrkDataCenter;
  // Built on the first call and kept for the whole run, so the references handed out stay valid.
  // The size includes the 4-byte version: type 6 has two doubles, 4 + 8 + 8 = 20. The bits start
  // at 0x4 and double with each row.
  static const std::vector<RecordCase> cases = {
      MakeCase("_handrail_type1", 1, 100, 0x4, &D::m_stHandrailType1, &C::m_stCurHandrailType1, &D::SerializeHR_Type1),
      MakeCase("_handrail_type2", 0, 96, 0x8, &D::m_stHandrailType2, &C::m_stCurHandrailType2, &D::SerializeHR_Type2),
      MakeCase("_handrail_type3", 0, 84, 0x10, &D::m_stHandrailType3, &C::m_stCurHandrailType3, &D::SerializeHR_Type3),
      MakeCase("_handrail_type4", 0, 76, 0x20, &D::m_stHandrailType4, &C::m_stCurHandrailType4, &D::SerializeHR_Type4),
      MakeCase("_handrail_type5", 1, 56, 0x40, &D::m_stHandrailType5, &C::m_stCurHandrailType5, &D::SerializeHR_Type5),
      MakeCase("_handrail_type6", 0, 20, 0x80, &D::m_stHandrailType6, &C::m_stCurHandrailType6, &D::SerializeHR_Type6),
      MakeCase("_handrail_type7", 1, 96, 0x100, &D::m_stHandrailType7, &C::m_stCurHandrailType7, &D::SerializeHR_Type7),
      MakeCase("_handrail_type8", 0, 12, 0x200, &D::m_stHandrailType8, &C::m_stCurHandrailType8, &D::SerializeHR_Type8),
      MakeCase("_handrail_type9", 0, 24, 0x400, &D::m_stHandrailType9, &C::m_stCurHandrailType9, &D::SerializeHR_Type9),
      MakeCase("_handrail_type10", 0, 16, 0x800, &D::m_stHandrailType10, &C::m_stCurHandrailType10,
               &D::SerializeHR_Type10),
      MakeCase("_handrail_connection_1", 0, 560, 0x1000, &D::m_stHandrailConn1, &C::m_stCurHandrailConn1,
               &D::SerializeHR_Conn1),
      MakeCase("_stair_type1", 0, 80, 0x2000, &D::m_stStairType1, &C::m_stCurStairType1, &D::SerializeST_Type1),
      MakeCase("_stair_type2", 0, 68, 0x4000, &D::m_stStairType2, &C::m_stCurStairType2, &D::SerializeST_Type2),
      MakeCase("_stair_type3", 0, 80, 0x8000, &D::m_stStairType3, &C::m_stCurStairType3, &D::SerializeST_Type3),
      MakeCase("_stair_connection_1", 0, 756, 0x10000, &D::m_stStairConn1, &C::m_stCurStairConn1,
               &D::SerializeST_Conn1),
      MakeCase("_cage_ladder_type1", 0, 220, 0x20000, &D::m_stCageLadderType1, &C::m_stCurCageLadderType1,
               &D::SerializeCL_Type1),
      MakeCase("_cage_ladder_type2", 1, 220, 0x40000, &D::m_stCageLadderType2, &C::m_stCurCageLadderType2,
               &D::SerializeCL_Type2),
      MakeCase("_cage_ladder_type3", 0, 72, 0x80000, &D::m_stCageLadderType3, &C::m_stCurCageLadderType3,
               &D::SerializeCL_Type3),
      MakeCase("_cage_ladder_connection_1", 0, 372, 0x100000, &D::m_stCageLadderConn1, &C::m_stCurCageLadderConn1,
               &D::SerializeCL_Conn1),
  };
  return cases;
}

const RecordCase& RecordCaseNamed(const std::string& name) {
  for (const RecordCase& c : AllRecordCases())
    if (name == c.name) return c;
  // An unknown name throws instead of returning a null, so a mistyped name fails at once.
  throw std::invalid_argument("no record case " + name);
}

Bytes FactoryDefaultsFile() {
  Bytes file;
  for (const RecordCase& c : AllRecordCases()) {
    // Each record is written at the version its case names, with no header or separator between
    // them, so the file can only be read in this order. The sizes in the table add up to 3008
    // bytes.
    Bytes record = c.fixture(c.version, Values::Factory());
    file.insert(file.end(), record.begin(), record.end());
  }
  return file;
}

}  // namespace qztest
