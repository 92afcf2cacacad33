// The handrail's entity record and the parameter records inside it. The
// records carry no version of their own: their later fields are gated on
// the entity schema (2 for the betas of types 1 and 7 and the options of
// type 5, 1 for the connection's last four ints).
#include "components/handrail/QzEttCompHandrail.h"
#include "components/style/HandrailPostLayout.h"
#include "components/style/HandrailRecordSet.h"
#include "components/style/RecordFieldArchiver.h"
#include "components/style/VrkDataCenter.h"
#include "frame/manager/QzEttManage.h"
#include "platform/afx/Archive.h"

namespace {

// Records read whole from the stream start from zero; the others are read
// over the current values SetVals put there.
template <class R>
R& Prepared(R*& r, int storing, bool zeroFirst) {
  // Creates the record on first use and keeps it in the caller's member, since r is a reference to
  // that pointer. The braces value-initialise it, so storing through a null pointer writes zeros
  // instead of failing.
  if (r == nullptr) r = new R{};
  // Only loading resets the record; storing must leave it alone, because its values are about to
  // be written.
  if (storing == 0 && zeroFirst) *r = R{};
  return *r;
}

// The serializer of the record kind a record pointer names.
using H = CQzEttCompHandrail;
// The last argument only selects the overload by its static type; its value is never used, so it
// may be null. Each serializer goes back to the member pointer itself, which Prepared may have to
// fill. A new record kind needs an overload here as well as its own serializer.
void SerializeRecord(H& h, CArchive& ar, int s, LONG v, _handrail_type1*) { h.SerializeHR_Type1(ar, s, v); }
void SerializeRecord(H& h, CArchive& ar, int s, LONG v, _handrail_type2*) { h.SerializeHR_Type2(ar, s, v); }
void SerializeRecord(H& h, CArchive& ar, int s, LONG v, _handrail_type3*) { h.SerializeHR_Type3(ar, s, v); }
void SerializeRecord(H& h, CArchive& ar, int s, LONG v, _handrail_type4*) { h.SerializeHR_Type4(ar, s, v); }
void SerializeRecord(H& h, CArchive& ar, int s, LONG v, _handrail_type5*) { h.SerializeHR_Type5(ar, s, v); }
void SerializeRecord(H& h, CArchive& ar, int s, LONG v, _handrail_type6*) { h.SerializeHR_Type6(ar, s, v); }
void SerializeRecord(H& h, CArchive& ar, int s, LONG v, _handrail_type7*) { h.SerializeHR_Type7(ar, s, v); }
void SerializeRecord(H& h, CArchive& ar, int s, LONG v, _handrail_type8*) { h.SerializeHR_Type8(ar, s, v); }
void SerializeRecord(H& h, CArchive& ar, int s, LONG v, _handrail_type9*) { h.SerializeHR_Type9(ar, s, v); }
void SerializeRecord(H& h, CArchive& ar, int s, LONG v, _handrail_type10*) { h.SerializeHR_Type10(ar, s, v); }
void SerializeRecord(H& h, CArchive& ar, int s, LONG v, _handrail_connection_1*) { h.SerializeHR_Conn1(ar, s, v); }

}  // namespace

// The stream is purely positional: the loading half has to take the same values in the same order
// as the storing half writes them. A value added to one half must be added at the same place in
// the other.
void CQzEttCompHandrail::Serialize(CArchive& ar) {
  // The base record goes first because it restores the type, and GetVrkType decides further down
  // which parameter records follow.
  CQzEttComponent::Serialize(ar);
  if (ar.IsStoring()) {
    ar << static_cast<int>(kSchema);
    ar << m_vPos3.x << m_vPos3.y << m_vPos3.z;
    // No element count is written for the rail positions or the section names, so the sizes of
    // those two arrays are part of the stored format.
    for (const CVector& v : m_vRailPos) ar << v.x << v.y << v.z;
    for (const CVector* v : {&m_vLocalX, &m_vLocalY, &m_vLocalZ}) ar << v->x << v->y << v->z;
    ar << m_cPieceType << m_bSectionNameSet;
    for (const CString& name : m_strSectionName) ar << name;
    // The number of posts varies, so a count precedes the stations. It is cast to int because
    // INT_PTR changes width with the platform, and the loading half reads an int.
    ar << static_cast<int>(m_arrPostPos.GetSize());
    for (INT_PTR i = 0; i < m_arrPostPos.GetSize(); ++i) ar << qz::HeapDoubleAt(m_arrPostPos, i);
    ar << m_TextInfo.object_name << m_TextInfo.mto_category << m_TextInfo.type_code << m_TextInfo.mark;
    ar << m_TextInfo.top_rail_level << m_TextInfo.post_length << m_TextInfo.top_rail_length
       << m_TextInfo.weight_per_length << m_TextInfo.total_weight;
    SerializeHRVars(ar, 1, kSchema);
    return;
  }
  // The type read with the base record becomes the data centre's working
  // type, and the records are filled from its current set before the
  // stored values are read over them; no section is added to the model.
  if (m_pManage != nullptr) {
    if (CVrkDataCenter* dc = m_pManage->GetVrkDataCenter()) dc->m_nCurWorkingComponentType = GetVrkType();
  }
  m_bSyncCurStyle = 1;
  // Has to run before any value of this class is read, so that what the stream holds replaces what
  // this call fills in. The records read without zeroing also take their starting values from
  // here.
  SetValsFrom(false);
  int schema = 0;
  ar >> schema;
  // The gates in the record serializers therefore never see a number above kSchema. A lower number
  // is kept as it is, and it closes the gates of the fields that came later.
  if (schema > kSchema) schema = kSchema;
  ar >> m_vPos3.x >> m_vPos3.y >> m_vPos3.z;
  for (CVector& v : m_vRailPos) ar >> v.x >> v.y >> v.z;
  for (CVector* v : {&m_vLocalX, &m_vLocalY, &m_vLocalZ}) ar >> v->x >> v->y >> v->z;
  ar >> m_cPieceType >> m_bSectionNameSet;
  for (CString& name : m_strSectionName) ar >> name;
  int count = 0;
  ar >> count;
  // The count comes from the stream, so it is checked against the size of one station before the
  // loop starts allocating.
  ar.CheckCount(count, sizeof(double));
  for (int i = 0; i < count; ++i) {
    double station = 0.0;
    ar >> station;
    qz::AddHeapDouble(m_arrPostPos, station);
  }
  ar >> m_TextInfo.object_name >> m_TextInfo.mto_category >> m_TextInfo.type_code >> m_TextInfo.mark;
  ar >> m_TextInfo.top_rail_level >> m_TextInfo.post_length >> m_TextInfo.top_rail_length >>
      m_TextInfo.weight_per_length >> m_TextInfo.total_weight;
  // Passes the schema found in the stream, not kSchema, so that the gated fields are read only
  // where the writer stored them.
  SerializeHRVars(ar, 0, schema);
}

// Storing and loading share this one walk, with storing as the switch, so the order of the records
// cannot differ between them.
void CQzEttCompHandrail::SerializeHRVars(CArchive& ar, int storing, LONG schema) {
  // The type's records in their stored order; none for an unknown type.
  qz::ForHandrailTypeRecords(GetVrkType(), *this,
                             [&](auto* record) { SerializeRecord(*this, ar, storing, schema, record); });
}

void CQzEttCompHandrail::SerializeHR_Type1(CArchive& ar, int storing, LONG schema) {
  _handrail_type1& r = Prepared(m_pstHandrailType1, storing, true);
  qz::FieldArchiver f(ar, storing != 0, schema);
  // The order of these calls is the stored layout. Swapping two of them would still compile, but
  // existing data would then load into the wrong fields.
  f(r.max_piece_length), f(r.max_post_spacing), f(r.piece_gap_on), f(r.piece_gap), f(r.joint_rail_extension);
  f(r.top_rail_on), f(r.top_rail_height), f(r.mid_bar_on), f(r.mid_bar_height), f(r.toe_plate_on);
  f(r.toe_plate_level);
  // Gated fields stand last so that the eleven before them keep their places at any schema. With
  // schema 1 those eleven are read and these three stay at the zero Prepared gave them.
  f.From(2, r.top_rail_offset), f.From(2, r.mid_bar_offset), f.From(2, r.toe_plate_offset);
}

void CQzEttCompHandrail::SerializeHR_Type2(CArchive& ar, int storing, LONG schema) {
  // Not zeroed before reading, so a member of the record that is missing from the list below keeps
  // its current value through a load.
  _handrail_type2& r = Prepared(m_pstHandrailType2, storing, false);
  qz::FieldArchiver f(ar, storing != 0, schema);
  f(r.offset_y), f(r.offset_z), f(r.tos_tog_mode), f(r.tos_tog_offset), f(r.post_rotation), f(r.socket_on);
  f(r.socket_value), f(r.value_8), f(r.top_rail_offset_y_set), f(r.top_rail_offset_y), f(r.mid_bar_offset_y_set);
  f(r.mid_bar_offset_y), f(r.toe_plate_offset_y_set), f(r.toe_plate_offset_y);
}

void CQzEttCompHandrail::SerializeHR_Type3(CArchive& ar, int storing, LONG schema) {
  _handrail_type3& r = Prepared(m_pstHandrailType3, storing, false);
  qz::FieldArchiver f(ar, storing != 0, schema);
  // Here each end has its own rail extension, stored with that end's group. Type 4 has the same
  // end groups without it and stores a single extension after both, so the two lists are not
  // interchangeable.
  f(r.start_extra_on), f(r.start_extra_1), f(r.start_extra_2), f(r.start_post_omitted), f(r.start_margin);
  f(r.start_rail_extension), f(r.end_extra_on), f(r.end_extra_1), f(r.end_extra_2), f(r.end_post_omitted);
  f(r.end_margin), f(r.end_rail_extension);
}

void CQzEttCompHandrail::SerializeHR_Type4(CArchive& ar, int storing, LONG schema) {
  _handrail_type4& r = Prepared(m_pstHandrailType4, storing, false);
  qz::FieldArchiver f(ar, storing != 0, schema);
  f(r.start_extra_on), f(r.start_extra_1), f(r.start_extra_2), f(r.start_post_omitted), f(r.start_margin);
  f(r.end_extra_on), f(r.end_extra_1), f(r.end_extra_2), f(r.end_post_omitted), f(r.end_margin);
  f(r.rail_extension);
}

void CQzEttCompHandrail::SerializeHR_Type5(CArchive& ar, int storing, LONG schema) {
  _handrail_type5& r = Prepared(m_pstHandrailType5, storing, true);
  qz::FieldArchiver f(ar, storing != 0, schema);
  f(r.posts_omitted), f(r.top_rail_height), f(r.lower_rail_height), f(r.rail_extension);
  // At a schema below 2 only the four values above are read, and these three load as zero.
  f.From(2, r.value_5), f.From(2, r.value_6), f.From(2, r.value_7);
}

void CQzEttCompHandrail::SerializeHR_Type6(CArchive& ar, int storing, LONG schema) {
  _handrail_type6& r = Prepared(m_pstHandrailType6, storing, false);
  qz::FieldArchiver f(ar, storing != 0, schema);
  f(r.start_distance), f(r.end_distance);
}

void CQzEttCompHandrail::SerializeHR_Type7(CArchive& ar, int storing, LONG schema) {
  // The end return is not stored: it keeps the value held before loading.
  const int endReturn = m_pstHandrailType7 != nullptr ? m_pstHandrailType7->end_return : 0;
  // On loading this zeroes the whole record, including end_return, which is why that value is
  // saved beforehand.
  _handrail_type7& r = Prepared(m_pstHandrailType7, storing, true);
  qz::FieldArchiver f(ar, storing != 0, schema);
  f(r.fMaxSpacingBwtPosts), f(r.top_rail_on), f(r.top_rail_height), f(r.mid_bar_on), f(r.mid_bar_height);
  f(r.toe_plate_on), f(r.toe_plate_level), f(r.top_rail_option), f(r.top_rail_option_length);
  f(r.top_rail_option_2), f(r.value_11);
  f.From(2, r.top_rail_offset), f.From(2, r.mid_bar_offset), f.From(2, r.toe_plate_offset);
  // Puts back what Prepared cleared: an end return of 1 before loading is 1 again here, although
  // the stream holds nothing for it. On storing, the line writes the same value back and changes
  // nothing.
  r.end_return = endReturn;
}

void CQzEttCompHandrail::SerializeHR_Type8(CArchive& ar, int storing, LONG schema) {
  _handrail_type8& r = Prepared(m_pstHandrailType8, storing, false);
  qz::FieldArchiver f(ar, storing != 0, schema);
  f(r.post_value_1), f(r.post_value_2);
}

void CQzEttCompHandrail::SerializeHR_Type9(CArchive& ar, int storing, LONG schema) {
  _handrail_type9& r = Prepared(m_pstHandrailType9, storing, false);
  qz::FieldArchiver f(ar, storing != 0, schema);
  f(r.value_1), f(r.value_2), f(r.value_3);
}

void CQzEttCompHandrail::SerializeHR_Type10(CArchive& ar, int storing, LONG schema) {
  _handrail_type10& r = Prepared(m_pstHandrailType10, storing, false);
  qz::FieldArchiver f(ar, storing != 0, schema);
  f(r.post_value_1), f(r.post_value_2), f(r.post_layout_value);
}

void CQzEttCompHandrail::SerializeHR_Conn1(CArchive& ar, int storing, LONG schema) {
  // The connection is read over its current values, so a gated field that is skipped keeps the
  // current value instead of becoming zero as in types 1, 5 and 7.
  _handrail_connection_1& r = Prepared(m_pstHandrailConn1, storing, false);
  qz::FieldArchiver f(ar, storing != 0, schema);
  f(r.base_plate), f(r.base_plate_bolts_on), f(r.base_plate_bolt_diameter), f(r.base_plate_bolt_length);
  f(r.base_plate_bolt_layout), f(r.base_plate_holes_1), f(r.base_plate_holes_2);
  f(r.bent_plate_1), f(r.bent_plate_1_bolts_on), f(r.bent_plate_1_bolt_diameter), f(r.bent_plate_1_bolt_length);
  f(r.bent_plate_1_bolt_layout), f(r.bent_plate_1_holes);
  f(r.bent_plate_2), f(r.bent_plate_2_bolts_on), f(r.bent_plate_2_bolt_diameter), f(r.bent_plate_2_bolt_length);
  // Bent plate 2's bolt count is not stored: the slot holds bent plate 1's
  // again, and bent plate 2's keeps the value held before loading.
  f(r.bent_plate_1_bolt_layout), f(r.bent_plate_2_holes), f(r.bent_plate_2_option);
  f(r.bent_plate_3), f(r.bent_plate_3_bolts_on), f(r.bent_plate_3_bolt_diameter), f(r.bent_plate_3_bolt_length);
  f(r.bent_plate_3_bolt_layout), f(r.bent_plate_3_holes_1), f(r.bent_plate_3_holes_2);
  f(r.bent_plate_3_bolts_2_on), f(r.bent_plate_3_bolt_diameter_2), f(r.bent_plate_3_bolt_length_2);
  f(r.bent_plate_3_bolt_layout_2), f(r.bent_plate_3_holes_3);
  f(r.socket_bolts_on), f(r.socket_bolt_diameter), f(r.socket_bolt_length), f(r.socket_bolt_layout);
  f(r.socket_holes);
  f(r.toe_plate_connection), f(r.toe_plate_bolts_on), f(r.toe_plate_bolt_diameter), f(r.toe_plate_bolt_length);
  f(r.toe_plate_bolt_layout), f(r.toe_plate_holes);
  // Schema 0 data ends before these four, which then stay as they were before the load.
  f.From(1, r.toe_plate_value_1), f.From(1, r.toe_plate_value_2), f.From(1, r.bent_plate_1_option);
  f.From(1, r.toe_plate_value_3);
}
